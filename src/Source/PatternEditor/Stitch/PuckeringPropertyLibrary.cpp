#include "Source/PatternEditor/Stitch/PuckeringPropertyLibrary.h"

namespace Quilvane {

PuckeringPropertyLibrary::PuckeringPropertyLibrary(bool ownsItems, SuperVector<PuckeringProperty*>* companion)
    : ElementPointerLibrary<PuckeringProperty>(ownsItems, companion)
{
}

void PuckeringPropertyLibrary::UpdateUsedBySelection()
{
    SuperVector<PuckeringProperty*>* list = GetCompanion();
    if (list == nullptr)
        return;
    for (PuckeringProperty* style : *list) {
        if (style != nullptr)
            style->SetUsedBySelection(false);
    }
}

void PuckeringPropertyLibrary::UpdateUsed()
{
    for (PuckeringProperty* style : *this) {
        if (style != nullptr)
            style->SetUsed(false);
    }
}

} // namespace Quilvane
