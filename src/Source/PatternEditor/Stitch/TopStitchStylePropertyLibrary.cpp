#include "Source/PatternEditor/Stitch/TopStitchStylePropertyLibrary.h"

namespace Quilvane {

TopStitchStylePropertyLibrary::TopStitchStylePropertyLibrary(bool ownsItems,
                                                             SuperVector<TopStitchStyleProperty*>* companion)
    : ElementPointerLibrary<TopStitchStyleProperty>(ownsItems, companion)
{
}

void TopStitchStylePropertyLibrary::UpdateUsedBySelection()
{
    SuperVector<TopStitchStyleProperty*>* list = GetCompanion();
    if (list == nullptr)
        return;
    for (TopStitchStyleProperty* style : *list) {
        if (style != nullptr)
            style->SetUsedBySelection(false);
    }
}

void TopStitchStylePropertyLibrary::UpdateUsed()
{
    for (TopStitchStyleProperty* style : *this) {
        if (style != nullptr)
            style->SetUsed(false);
    }
}

} // namespace Quilvane
