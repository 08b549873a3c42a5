/*
 * Gathers the pointers that make up a garment: patterns, seam line groups, trims, tack lines, cut
 * lines and pattern block items. Only the patterns and groups, in the garment's own lists and in
 * the block manager, are counted by reference here; the other lists hold plain pointers, though
 * tack line pairs keep a use count of their own. AppendAll and AssignFrom can take references,
 * Clear and ReleaseAll give them back, and DeleteAll deletes trims as well. Copying, swapping and
 * collecting new items leave the counts alone, so a caller must know which container holds
 * references.
 */
#include "Source/PatternEditor/ClothItems.h"

#include <algorithm>
#include <utility>

#include "Source/Common/KqAssert.h"
#include "Source/Ingredient/Library.h"
#include "Source/PatternEditor/Basting.h"
#include "Source/Cloth/Trim/Binding.h"
#include "Source/Cloth/Trim/ButtonArbiter.h"
#include "Source/Cloth/Trim/ButtonHole.h"
#include "Source/PatternEditor/GarmentMeasure.h"
#include "Source/PatternEditor/Pattern.h"
#include "Source/Cloth/Trim/Piping.h"
#include "Source/PatternEditor/TackLinePair.h"
#include "Source/Cloth/Trim/TrimObject.h"
#include "Source/Cloth/Trim/Zipper.h"

namespace Quilvane {

namespace {

constexpr const char* kSource = "Source/PatternEditor/ClothItems";

template <typename List>
void AppendList(List& to, const List& from)
{
    to.insert(to.end(), from.begin(), from.end());
}

// The entries of second at or beyond the length of first's list.
template <typename List>
void AppendTail(List& to, const List& first, const List& second)
{
    // Goes by position, not by pointer: with 3 entries in first and 5 in second, entries 3 and 4
    // are appended. When second is the shorter list, nothing is.
    for (size_t i = first.size(); i < second.size(); ++i)
        to.push_back(second[i]);
}

// An item listed twice is counted twice, so references have to be given back over the same entries
// they were taken for. Null entries are passed over.
template <typename List>
void ChangeReferences(const List& list, bool increase)
{
    for (auto* item : list) {
        if (!item)
            continue;
        if (increase)
            item->IncreaseReferCount();
        else
            item->DecreaseReferCount();
    }
}

// Deleting a null entry does nothing, but a pointer may stand in the list only once, or it would
// be deleted again. The list is emptied so that no dangling pointer stays behind.
template <typename Item>
void DeleteItems(std::vector<Item*>& list)
{
    for (Item* item : list)
        delete item;
    list.clear();
}

// A list of pointers copied as plain pointers (base vector only).
template <typename List>
void CopyPointers(List& to, const List& from)
{
    // The qualified call goes to the base's assign and brings over the entries alone, which is why
    // AssignFrom sets the owns-items flag in a separate step.
    to.List::Base::assign(from.begin(), from.end());
}

} // namespace

ClothItems::ClothItems() = default;

// Takes no references for the copied pointers. Such a copy must not be given to Clear(true) or
// ReleaseAll unless ChangeItemReferences(true) was called on it first, or the counts would drop
// once too often.
ClothItems::ClothItems(const ClothItems& other)
    : listPattern(other.listPattern),
      listSeamLinePairGroup(other.listSeamLinePairGroup),
      listPiping(other.listPiping),
      listZipper(other.listZipper),
      listBinding(other.listBinding),
      listBasting(other.listBasting),
      listTackLine(other.listTackLine),
      listSubLayer(other.listSubLayer),
      listButtonArbiter(other.listButtonArbiter),
      listCutLineShape(other.listCutLineShape),
      mapPatternBlockManager(other.mapPatternBlockManager),
      list3DGarmentMeasure(other.list3DGarmentMeasure),
      listTrimObject(other.listTrimObject)
{
    // A copy never owns: the items stay with the original's owner.
    listSeamLinePairGroup.SetOwnsItems(false);
    listCutLineShape.SetOwnsItems(false);
}

// No count is lowered in this body, so a container that holds references has to give them back
// through Clear(true) or ReleaseAll before it goes away.
ClothItems::~ClothItems()
{
    // The containers are non-owning by design; drop the pointers without
    // touching the items whatever flag a swap or assignment left behind.
    listPattern.Reset();
    listSeamLinePairGroup.Base::clear();
    listCutLineShape.Base::clear();
}

// Puts the other container's entries behind the present ones, list by list, and takes one
// reference for each pattern and seam line group added. Entries that were here before keep the
// count they had.
void ClothItems::AppendAll(const ClothItems& other)
{
    // The sizes must be read before the inserts, because they mark where the new entries begin.
    // With 4 patterns here and 3 in other, patternStart is 4 and entries 4 to 6 gain a reference.
    const size_t patternStart = listPattern.size();
    const size_t groupStart = listSeamLinePairGroup.size();
    const size_t blockPatternStart = mapPatternBlockManager.GetPatterns().size();
    const size_t blockGroupStart = mapPatternBlockManager.GetSeamLinePairGroups().size();

    listPattern.insert(listPattern.end(), other.listPattern.begin(), other.listPattern.end());
    AppendList(listSeamLinePairGroup, other.listSeamLinePairGroup);
    AppendList(listSubLayer, other.listSubLayer);
    AppendList(listPiping, other.listPiping);
    AppendList(listZipper, other.listZipper);
    AppendList(listBinding, other.listBinding);
    AppendList(listBasting, other.listBasting);
    AppendList(listTackLine, other.listTackLine);
    AppendList(listButtonArbiter, other.listButtonArbiter);
    AppendList(listCutLineShape, other.listCutLineShape);
    PatternList& blockPatterns = mapPatternBlockManager.GetPatterns();
    blockPatterns.insert(blockPatterns.end(), other.mapPatternBlockManager.GetPatterns().begin(),
                         other.mapPatternBlockManager.GetPatterns().end());
    AppendList(mapPatternBlockManager.GetSeamLinePairGroups(), other.mapPatternBlockManager.GetSeamLinePairGroups());
    AppendList(list3DGarmentMeasure, other.list3DGarmentMeasure);
    AppendList(listTrimObject, other.listTrimObject);

    // Only what was appended gains a reference (other may be this).
    for (size_t i = patternStart; i < listPattern.size(); ++i) {
        if (listPattern[i])
            listPattern[i]->IncreaseReferCount();
    }
    for (size_t i = groupStart; i < listSeamLinePairGroup.size(); ++i) {
        if (listSeamLinePairGroup[i])
            listSeamLinePairGroup[i]->IncreaseReferCount();
    }
    for (size_t i = blockPatternStart; i < blockPatterns.size(); ++i) {
        if (blockPatterns[i])
            blockPatterns[i]->IncreaseReferCount();
    }
    SeamLinePairGroupList& blockGroups = mapPatternBlockManager.GetSeamLinePairGroups();
    for (size_t i = blockGroupStart; i < blockGroups.size(); ++i) {
        if (blockGroups[i])
            blockGroups[i]->IncreaseReferCount();
    }
}

// Finds what was added between two states of a garment. This works only if second began with the
// same entries as first and grew at the end; a removal or reordering would shift the positions.
// The results are appended to this container without references.
void ClothItems::CollectNewItems(const ClothItems& first, const ClothItems& second)
{
    AppendTail(listPattern, first.listPattern, second.listPattern);
    AppendTail(listSeamLinePairGroup, first.listSeamLinePairGroup, second.listSeamLinePairGroup);
    AppendTail(listSubLayer, first.listSubLayer, second.listSubLayer);
    AppendTail(listPiping, first.listPiping, second.listPiping);
    AppendTail(listZipper, first.listZipper, second.listZipper);
    AppendTail(listBinding, first.listBinding, second.listBinding);
    AppendTail(listBasting, first.listBasting, second.listBasting);
    AppendTail(listTackLine, first.listTackLine, second.listTackLine);
    AppendTail(listButtonArbiter, first.listButtonArbiter, second.listButtonArbiter);
    AppendTail(listCutLineShape, first.listCutLineShape, second.listCutLineShape);
    AppendTail(mapPatternBlockManager.GetPatterns(), first.mapPatternBlockManager.GetPatterns(),
               second.mapPatternBlockManager.GetPatterns());
    AppendTail(mapPatternBlockManager.GetSeamLinePairGroups(), first.mapPatternBlockManager.GetSeamLinePairGroups(),
               second.mapPatternBlockManager.GetSeamLinePairGroups());
    AppendTail(list3DGarmentMeasure, first.list3DGarmentMeasure, second.list3DGarmentMeasure);
    AppendTail(listTrimObject, first.listTrimObject, second.listTrimObject);
}

// These four lists are the ones under reference counting. AppendAll and ReleaseAll handle the same
// four, so a list added here needs its counterpart in both.
void ClothItems::ChangeItemReferences(bool increase)
{
    ChangeReferences(listPattern, increase);
    ChangeReferences(listSeamLinePairGroup, increase);
    ChangeReferences(mapPatternBlockManager.GetPatterns(), increase);
    ChangeReferences(mapPatternBlockManager.GetSeamLinePairGroups(), increase);
}

// Empties the container and deletes no item itself. With release false the counts stay as they
// are, which suits a container that never took references.
void ClothItems::Clear(bool release)
{
    // The counts have to be lowered while the lists still hold the pointers; after the clearing
    // there would be nothing to walk over.
    if (release)
        ChangeItemReferences(false);
    listPattern.Clear(false);
    listSeamLinePairGroup.Base::clear();
    listPiping.clear();
    listZipper.clear();
    listBinding.clear();
    listBasting.clear();
    listTackLine.clear();
    listSubLayer.clear();
    listButtonArbiter.clear();
    listCutLineShape.Base::clear();
    mapPatternBlockManager.Clear();
    list3DGarmentMeasure.clear();
    listTrimObject.clear();
}

// Replaces the contents. References held for the old entries are not given back in this method, so
// a container that has some needs Clear(true) beforehand.
void ClothItems::AssignFrom(const ClothItems& other, bool addReference)
{
    // Assigning a container to itself leaves the lists alone but still adds the requested
    // references, as a further holder would expect.
    if (&other == this) {
        if (addReference)
            ChangeItemReferences(true);
        return;
    }
    // Pointers, sizes and the index maps.
    listPattern = other.listPattern;
    CopyPointers(listSeamLinePairGroup, other.listSeamLinePairGroup);
    listSeamLinePairGroup.SetOwnsItems(other.listSeamLinePairGroup.OwnsItems());
    listPiping = other.listPiping;
    listZipper = other.listZipper;
    listBinding = other.listBinding;
    listBasting = other.listBasting;
    listTackLine = other.listTackLine;
    listSubLayer = other.listSubLayer;
    listButtonArbiter = other.listButtonArbiter;
    CopyPointers(listCutLineShape, other.listCutLineShape);
    listCutLineShape.SetOwnsItems(other.listCutLineShape.OwnsItems());
    mapPatternBlockManager = other.mapPatternBlockManager;
    list3DGarmentMeasure = other.list3DGarmentMeasure;
    listTrimObject = other.listTrimObject;
    if (addReference)
        ChangeItemReferences(true);
}

// Exchanges the contents of the two containers without touching the counts: every pointer merely
// changes its container, so the number of references to it stays the same.
void ClothItems::SwapWith(ClothItems& editor)
{
    if (&editor == this)
        return;
    // The editor's contents must be saved before they are overwritten. The copy constructor turns
    // the owns-items flags off in the temporary, so the editor's real flags are read separately.
    ClothItems temporary(editor);
    const bool groupsOwned = editor.listSeamLinePairGroup.OwnsItems();
    const bool cutLinesOwned = editor.listCutLineShape.OwnsItems();
    editor.AssignFrom(*this, false);
    AssignFrom(temporary, false);
    // AssignFrom has just copied the temporary's false flags; this puts back the ones the editor
    // had.
    listSeamLinePairGroup.SetOwnsItems(groupsOwned);
    listCutLineShape.SetOwnsItems(cutLinesOwned);
}

// Ends the life of the garment's items. Trims, measures and cut lines are deleted outright, tack
// line pairs only when their last user lets go, and patterns and seam line groups are left to the
// library through ReleaseAll.
void ClothItems::DeleteAll()
{
    DeleteItems(listPiping);
    DeleteItems(listZipper);
    DeleteItems(listBasting);
    DeleteItems(listBinding);
    DeleteItems(list3DGarmentMeasure);
    DeleteItems(listButtonArbiter);
    // The shapes are deleted here whatever the list's owns-items flag says, and the base clear
    // then drops the pointers.
    for (CutLineShape* shape : listCutLineShape)
        delete shape;
    listCutLineShape.Base::clear();
    DeleteItems(listTrimObject);
    for (TackLinePair* pair : listTackLine) {
        if (!pair)
            continue;
        // A pair in a container is in use; a count of 0 means a holder
        // released it twice.
        kqAssert(pair->GetUseCount() > 0, kSource, __LINE__);
        // A pair used by two holders goes from 2 to 1 and lives on; one used only here goes from 1
        // to 0 and is deleted.
        pair->DecreaseUseCount();
        if (pair->GetUseCount() == 0)
            delete pair;
    }
    listTackLine.clear();
    ReleaseAll();
}

// Gives back the references to patterns and seam line groups, through the library for the
// garment's own lists and directly for the block items. Whether an item is then deleted depends on
// its other holders.
void ClothItems::ReleaseAll()
{
    Library* library = Library::GetInstance();
    // Release through copies: a purge may delete an item while it is still
    // listed here.
    const std::vector<Shape2D*> patterns(listPattern.begin(), listPattern.end());
    const std::vector<SeamLinePairGroup*> groups(listSeamLinePairGroup.begin(), listSeamLinePairGroup.end());
    const std::vector<Shape2D*> blockPatterns(mapPatternBlockManager.GetPatterns().begin(),
                                              mapPatternBlockManager.GetPatterns().end());
    const std::vector<SeamLinePairGroup*> blockGroups(mapPatternBlockManager.GetSeamLinePairGroups().begin(),
                                                      mapPatternBlockManager.GetSeamLinePairGroups().end());
    // The lists are emptied before the first release, so that nothing reached from the library can
    // find a pointer here to an item already deleted.
    listPattern.Clear(false);
    listSeamLinePairGroup.Base::clear();
    mapPatternBlockManager.GetPatterns().Clear(false);
    mapPatternBlockManager.GetSeamLinePairGroups().Base::clear();

    for (Shape2D* shape : patterns) {
        // The pattern is detached from its controller first, since it may no longer exist after
        // the release.
        if (auto* pattern = dynamic_cast<Pattern*>(shape))
            pattern->SetClothController(nullptr);
        library->ReleasePattern(shape);
    }
    for (SeamLinePairGroup* group : groups)
        library->ReleaseSeamLinePairGroup(group);
    // Block items are not in the library's pattern and group lists; only the
    // block list is purged.
    bool anyBlockItem = false;
    // All block counts are lowered before the single purge below, so the purge sees the final
    // counts of patterns and groups together.
    for (Shape2D* shape : blockPatterns) {
        if (!shape)
            continue;
        if (auto* pattern = dynamic_cast<Pattern*>(shape))
            pattern->SetClothController(nullptr);
        shape->DecreaseReferCount();
        anyBlockItem = true;
    }
    for (SeamLinePairGroup* group : blockGroups) {
        if (!group)
            continue;
        group->DecreaseReferCount();
        anyBlockItem = true;
    }
    // Without a block item no count has changed, and the purge is skipped.
    if (anyBlockItem)
        library->PurgePatternBlocks();
}

// Appends to out without clearing it, in list order. Only the garment's own pattern list is
// searched, not the block patterns; the cast drops null entries and shapes that are not patterns.
void ClothItems::CollectButtonHeads(std::vector<Pattern*>& out) const
{
    for (Shape2D* shape : listPattern) {
        auto* pattern = dynamic_cast<Pattern*>(shape);
        if (pattern && pattern->IsButtonHead())
            out.push_back(pattern);
    }
}

// Button holes are prints lying on patterns, so the search goes through each pattern's print list.
// Results follow the pattern order and then the print order, and out keeps what it already held.
void ClothItems::CollectButtonHoles(std::vector<ButtonHole*>& out) const
{
    for (Shape2D* shape : listPattern) {
        auto* pattern = dynamic_cast<Pattern*>(shape);
        if (!pattern)
            continue;
        for (PrintTexture* print : pattern->listPrintTexture) {
            if (auto* hole = dynamic_cast<ButtonHole*>(print))
                out.push_back(hole);
        }
    }
}

} // namespace Quilvane
