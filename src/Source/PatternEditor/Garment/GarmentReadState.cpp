/*
 * Bundles the state kept during a garment read, together with the selection and hierarchy after
 * it, into the parts of an undo record.
 */
#include "Source/PatternEditor/Garment/GarmentReadState.h"

#include <utility>

#include "Source/Ingredient/Library/Library.h"

namespace Quilvane {

UnReChangePatternAndRelatedToPattern::Parts
GarmentReadState::TakeRecordParts(const QString& text, const ClothItems& newItems,
                                  std::unique_ptr<HierarchyDeposit> hierarchyAfter)
{
    UnReChangePatternAndRelatedToPattern::Parts parts;
    parts.text = text;
    // Call this once per read, after the read has settled the selection, because line order alone
    // does not fix selectionAfter: it is whatever the library reports now.
    parts.selectionBefore = std::move(selectionBefore);
    Library::GetInstance()->CollectSelectedElements(parts.selectionAfter);
    parts.hierarchyBefore = std::move(hierarchyBefore);
    parts.hierarchyAfter = std::move(hierarchyAfter);
    parts.exchangedItems.AssignFrom(snapshot, true);
    parts.addedItems.AppendAll(newItems);
    parts.exchangedFabrics = fabricsBefore;
    return parts;
}

} // namespace Quilvane
