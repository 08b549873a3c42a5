// The stitches' share of the colourway switch.
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Garment/ClothItems.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"

namespace Quilvane {

// Does nothing when there are no pattern editor items.
void Library::RefreshStitchLayersForColorway()
{
    ClothItems* items = GetPatternEditorItems();
    if (items == nullptr)
        return;
    // A null entry is passed over, so the groups after it are still refreshed.
    for (SeamLinePairGroup* group : items->GetSeamLinePairGroups()) {
        if (group != nullptr)
            group->RefreshColorway();
    }
}

} // namespace Quilvane
