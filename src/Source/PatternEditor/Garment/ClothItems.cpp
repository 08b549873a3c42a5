/*
 * Keeps the contents of a garment as a set of pointer lists, some typed members and some keyed by
 * element kind, and copies, appends, swaps and frees them together. Patterns, seam groups and
 * their block counterparts carry reference counts. AppendAll takes references on what it adds,
 * CollectNewItems takes none, and Clear and AssignFrom change counts only when their flag says so.
 * DeleteAll deletes items such as bastings and measures itself, then calls ReleaseAll, which gives
 * the counted references back and has the Library free what nothing holds.
 */
#include "Source/PatternEditor/Garment/ClothItems.h"

#include <algorithm>
#include <utility>

#include "Source/Common/KqAssert.h"
#include "Source/Ingredient/Element/ElementKindRegistry.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/PatternReleaseBatch.h"
#include "Source/PatternEditor/Fabric/PrintTexture.h"
#include "Source/PatternEditor/Garment/GarmentMeasure.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/Basting.h"
#include "Source/PatternEditor/Sewing/TackLinePair.h"

namespace Quilvane {

namespace {

// Names the source in the assert of DeleteAll.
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
    // Compares lengths, not items: with three entries in first and five in second, entries 3 and 4
    // are added. A second list that is no longer than first adds nothing.
    for (size_t i = first.size(); i < second.size(); ++i)
        to.push_back(second[i]);
}

// Null entries are allowed in the lists and passed over.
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

// Null entries do no harm, as deleting null does nothing, but an item must not be listed twice or
// it would be deleted twice.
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
    // The list's ownership flag is not touched by this, so AssignFrom sets it in a step of its
    // own.
    to.List::Base::assign(from.begin(), from.end());
}

} // namespace

ClothItems::ClothItems()
{
    const ElementKindRegistry& registry = ElementKindRegistry::GetInstance();
    // Makes one list for each kind registered so far; kinds that come later get theirs from
    // GetOrMakeKindList.
    for (const std::string& key : registry.GetGarmentListKeys())
        kindLists.push_back(registry.CreateGarmentList(key));
}

ClothItems::ClothItems(const ClothItems& other)
    : listPattern(other.listPattern)
    , listSeamLinePairGroup(other.listSeamLinePairGroup)
    , listBasting(other.listBasting)
    , listTackLine(other.listTackLine)
    , listSubLayer(other.listSubLayer)
    , listCutLineShape(other.listCutLineShape)
    , mapPatternBlockManager(other.mapPatternBlockManager)
    , list3DGarmentMeasure(other.list3DGarmentMeasure)
{
    // A copy never owns: the items stay with the original's owner.
    listSeamLinePairGroup.SetOwnsItems(false);
    // The flags came over with the lists in the initialisers, so they have to be switched off
    // afterwards.
    listCutLineShape.SetOwnsItems(false);
    // Cloned, because the keyed lists are held by unique_ptr and each container needs list objects
    // of its own.
    for (const std::unique_ptr<ElementKindList>& list : other.kindLists)
        kindLists.push_back(list->Clone());
}

ClothItems::~ClothItems()
{
    // The containers are non-owning by design; drop the pointers without
    // touching the items whatever flag a swap or assignment left behind.
    listPattern.Reset();
    listSeamLinePairGroup.Base::clear();
    listCutLineShape.Base::clear();
}

ElementKindList* ClothItems::FindKindList(std::string_view listKey)
{
    // A plain search by key. Entries are dereferenced untested, so a null list must not get into
    // kindLists.
    for (const std::unique_ptr<ElementKindList>& list : kindLists) {
        if (list->GetKey() == listKey)
            return list.get();
    }
    return nullptr;
}

const ElementKindList* ClothItems::FindKindList(std::string_view listKey) const
{
    // The cast lets both versions share one search, which changes nothing in the container.
    return const_cast<ClothItems*>(this)->FindKindList(listKey);
}

ElementKindList* ClothItems::GetOrMakeKindList(std::string_view listKey)
{
    if (ElementKindList* list = FindKindList(listKey))
        return list;
    // A kind registered after this container was made.
    std::unique_ptr<ElementKindList> list = ElementKindRegistry::GetInstance().CreateGarmentList(listKey);
    // The registry made no list for this key. Callers get null and skip the kind.
    if (!list)
        return nullptr;
    kindLists.push_back(std::move(list));
    // The pointer stays good when kindLists grows later, since the vector moves the unique_ptr and
    // not the list behind it.
    return kindLists.back().get();
}

void ClothItems::AppendAll(const ClothItems& other)
{
    // The old sizes mark where the appended part starts for the loops at the end. With 3 patterns
    // here and 2 appended, only entries 3 and 4 gain a reference.
    const size_t patternStart = listPattern.size();
    const size_t groupStart = listSeamLinePairGroup.size();
    const size_t blockPatternStart = mapPatternBlockManager.GetBlocks().size();
    const size_t blockGroupStart = mapPatternBlockManager.GetBlockConnections().size();

    listPattern.insert(listPattern.end(), other.listPattern.begin(), other.listPattern.end());
    AppendList(listSeamLinePairGroup, other.listSeamLinePairGroup);
    AppendList(listSubLayer, other.listSubLayer);
    AppendList(listBasting, other.listBasting);
    AppendList(listTackLine, other.listTackLine);
    AppendList(listCutLineShape, other.listCutLineShape);
    PatternBlockList& blockPatterns = mapPatternBlockManager.GetBlocks();
    blockPatterns.insert(blockPatterns.end(), other.mapPatternBlockManager.GetBlocks().begin(),
                         other.mapPatternBlockManager.GetBlocks().end());
    AppendList(mapPatternBlockManager.GetBlockConnections(), other.mapPatternBlockManager.GetBlockConnections());
    AppendList(list3DGarmentMeasure, other.list3DGarmentMeasure);
    for (size_t i = 0; i < other.kindLists.size(); ++i) {
        // Indexed: a list made here may grow kindLists, which other may be.
        const ElementKindList& from = *other.kindLists[i];
        if (ElementKindList* to = GetOrMakeKindList(from.GetKey()))
            to->AppendFrom(from, 0);
    }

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
    SeamLinePairGroupList& blockGroups = mapPatternBlockManager.GetBlockConnections();
    for (size_t i = blockGroupStart; i < blockGroups.size(); ++i) {
        if (blockGroups[i])
            blockGroups[i]->IncreaseReferCount();
    }
}

// Adds what second has beyond first, list by list. This relies on second having grown from first
// by appending, so that the shared items fill the front of each list. The items gain no reference
// here; a caller that keeps them can use ChangeItemReferences.
void ClothItems::CollectNewItems(const ClothItems& first, const ClothItems& second)
{
    AppendTail(listPattern, first.listPattern, second.listPattern);
    AppendTail(listSeamLinePairGroup, first.listSeamLinePairGroup, second.listSeamLinePairGroup);
    AppendTail(listSubLayer, first.listSubLayer, second.listSubLayer);
    AppendTail(listBasting, first.listBasting, second.listBasting);
    AppendTail(listTackLine, first.listTackLine, second.listTackLine);
    AppendTail(listCutLineShape, first.listCutLineShape, second.listCutLineShape);
    AppendTail(mapPatternBlockManager.GetBlocks(), first.mapPatternBlockManager.GetBlocks(),
               second.mapPatternBlockManager.GetBlocks());
    AppendTail(mapPatternBlockManager.GetBlockConnections(), first.mapPatternBlockManager.GetBlockConnections(),
               second.mapPatternBlockManager.GetBlockConnections());
    AppendTail(list3DGarmentMeasure, first.list3DGarmentMeasure, second.list3DGarmentMeasure);
    for (size_t i = 0; i < second.kindLists.size(); ++i) {
        const ElementKindList& from = *second.kindLists[i];
        const ElementKindList* before = first.FindKindList(from.GetKey());
        // A kind that first has no list for counts as empty there, so its entries are taken from
        // index 0 on.
        if (ElementKindList* to = GetOrMakeKindList(from.GetKey()))
            to->AppendFrom(from, before != nullptr ? before->GetCount() : 0);
    }
}

// Covers the four counted lists and no others. An item that stands in a list twice is counted
// twice, once for each entry.
void ClothItems::ChangeItemReferences(bool increase)
{
    ChangeReferences(listPattern, increase);
    ChangeReferences(listSeamLinePairGroup, increase);
    ChangeReferences(mapPatternBlockManager.GetBlocks(), increase);
    ChangeReferences(mapPatternBlockManager.GetBlockConnections(), increase);
}

void ClothItems::Clear(bool release)
{
    // References have to be given back while the lists still hold the pointers. Without release
    // the caller must have taken over the references or never held any.
    if (release)
        ChangeItemReferences(false);
    listPattern.Clear(false);
    listSeamLinePairGroup.Base::clear();
    listBasting.clear();
    listTackLine.clear();
    listSubLayer.clear();
    listCutLineShape.Base::clear();
    mapPatternBlockManager.GetBlocks().Base::clear();
    mapPatternBlockManager.GetBlockConnections().Base::clear();
    list3DGarmentMeasure.clear();
    for (const std::unique_ptr<ElementKindList>& list : kindLists)
        list->Clear();
}

// Replaces the whole contents. References on the items replaced are not given back here, so a
// container that holds some has to release them first, unless they move elsewhere as in SwapWith.
void ClothItems::AssignFrom(const ClothItems& other, bool addReference)
{
    // Nothing needs copying onto itself, but the references asked for are still taken.
    if (&other == this) {
        if (addReference)
            ChangeItemReferences(true);
        return;
    }
    // Pointers, sizes and the index maps.
    listPattern = other.listPattern;
    CopyPointers(listSeamLinePairGroup, other.listSeamLinePairGroup);
    // Unlike the copy constructor, an assignment takes over the ownership flags as they are.
    listSeamLinePairGroup.SetOwnsItems(other.listSeamLinePairGroup.OwnsItems());
    listBasting = other.listBasting;
    listTackLine = other.listTackLine;
    listSubLayer = other.listSubLayer;
    CopyPointers(listCutLineShape, other.listCutLineShape);
    listCutLineShape.SetOwnsItems(other.listCutLineShape.OwnsItems());
    mapPatternBlockManager = other.mapPatternBlockManager;
    list3DGarmentMeasure = other.list3DGarmentMeasure;
    // The keyed lists are matched in two passes. If this container has kinds a and b and the other
    // has b and c, the first pass clears a and copies b, and the second adds a clone of c.
    for (const std::unique_ptr<ElementKindList>& list : kindLists) {
        if (const ElementKindList* from = other.FindKindList(list->GetKey()))
            list->AssignFrom(*from);
        else
            list->Clear();
    }
    for (const std::unique_ptr<ElementKindList>& from : other.kindLists) {
        if (FindKindList(from->GetKey()) == nullptr)
            kindLists.push_back(from->Clone());
    }
    // Done after the copying, so that the counts of the new items go up and not those of the old
    // ones.
    if (addReference)
        ChangeItemReferences(true);
}

void ClothItems::SwapWith(ClothItems& editor)
{
    if (&editor == this)
        return;
    // The temporary keeps the other side's pointers while that side is overwritten. Its copy
    // constructor turns ownership off, so both flags are read from the original here and set on
    // this container at the end; otherwise they would be lost.
    ClothItems temporary(editor);
    const bool groupsOwned = editor.listSeamLinePairGroup.OwnsItems();
    const bool cutLinesOwned = editor.listCutLineShape.OwnsItems();
    // No references are taken in either direction: each one stays with its pointer and changes
    // container with it.
    editor.AssignFrom(*this, false);
    AssignFrom(temporary, false);
    listSeamLinePairGroup.SetOwnsItems(groupsOwned);
    listCutLineShape.SetOwnsItems(cutLinesOwned);
}

// For the container that holds the garment's real items, not for a copy: cut line shapes are
// deleted whatever the ownership flag of their list says.
void ClothItems::DeleteAll()
{
    for (const std::unique_ptr<ElementKindList>& list : kindLists)
        list->DeleteItems();
    DeleteItems(listBasting);
    DeleteItems(list3DGarmentMeasure);
    for (CutLineShape* shape : listCutLineShape)
        delete shape;
    listCutLineShape.Base::clear();
    for (TackLinePair* pair : listTackLine) {
        if (!pair)
            continue;
        // A pair in a container is in use; a count of 0 means a holder
        // released it twice.
        kqAssert(pair->GetUseCount() > 0, kSource, __LINE__);
        // Gives up this container's use of the pair. A count of 1 drops to 0 and the pair is
        // deleted; a count of 2 drops to 1 and the pair is left to its other holder.
        pair->DecreaseUseCount();
        if (pair->GetUseCount() == 0)
            delete pair;
    }
    listTackLine.clear();
    ReleaseAll();
}

void ClothItems::ReleaseAll()
{
    Library* library = Library::GetInstance();
    // Release through copies: a purge may delete an item while it is still
    // listed here.
    const std::vector<Shape2D*> patterns(listPattern.begin(), listPattern.end());
    const std::vector<SeamLinePairGroup*> groups(listSeamLinePairGroup.begin(), listSeamLinePairGroup.end());
    const std::vector<Shape2D*> blockPatterns(mapPatternBlockManager.GetBlocks().begin(),
                                              mapPatternBlockManager.GetBlocks().end());
    const std::vector<SeamLinePairGroup*> blockGroups(mapPatternBlockManager.GetBlockConnections().begin(),
                                                      mapPatternBlockManager.GetBlockConnections().end());
    // Emptied before the first release, so that code run by a purge finds no dying item in these
    // lists.
    listPattern.Clear(false);
    listSeamLinePairGroup.Base::clear();
    mapPatternBlockManager.GetBlocks().Clear(false);
    mapPatternBlockManager.GetBlockConnections().Base::clear();

    {
        const PatternReleaseBatch batch;
        for (Shape2D* shape : patterns) {
            // The controller is detached before the release, since the pattern may be gone
            // afterwards. Shapes that are not patterns, and null entries, fail the cast and skip
            // this step.
            if (auto* pattern = dynamic_cast<Pattern*>(shape))
                pattern->SetClothController(nullptr);
            library->ReleasePattern(shape);
        }
        for (SeamLinePairGroup* group : groups)
            library->ReleaseSeamLinePairGroup(group);
    }
    // Block items are not in the library's pattern and group lists; only the
    // block list is purged.
    bool anyBlockItem = false;
    for (Shape2D* shape : blockPatterns) {
        if (!shape)
            continue;
        if (auto* pattern = dynamic_cast<Pattern*>(shape))
            pattern->SetClothController(nullptr);
        // Only lowers the count; the purge below does the freeing, once for all the block items.
        shape->DecreaseReferCount();
        anyBlockItem = true;
    }
    for (SeamLinePairGroup* group : blockGroups) {
        if (!group)
            continue;
        group->DecreaseReferCount();
        anyBlockItem = true;
    }
    // The blocks first: their connections lose the blocks' references as
    // they go, and the group pool then frees what nothing holds.
    if (anyBlockItem) {
        // Skipped when no block item gave up a reference.
        library->PurgePatternBlocks();
        library->PurgeReleased(false, true);
    }
}

// Appends to out without clearing it, so results can be gathered from several containers. A null
// entry makes the cast yield null and is passed over.
void ClothItems::CollectButtonHeads(std::vector<Pattern*>& out) const
{
    for (Shape2D* shape : listPattern) {
        auto* pattern = dynamic_cast<Pattern*>(shape);
        if (pattern && pattern->IsButtonHead())
            out.push_back(pattern);
    }
}

void ClothItems::CollectButtonHoles(std::vector<PrintTexture*>& out) const
{
    for (Shape2D* shape : listPattern) {
        auto* pattern = dynamic_cast<Pattern*>(shape);
        if (!pattern)
            continue;
        // The prints are looked up on the patterns, as the container has no list of button holes.
        // The results follow the order of the patterns and, within a pattern, of its prints; out
        // keeps what it held.
        for (PrintTexture* print : pattern->listPrintTexture) {
            if (print && print->IsButtonHole())
                out.push_back(print);
        }
    }
}

} // namespace Quilvane
