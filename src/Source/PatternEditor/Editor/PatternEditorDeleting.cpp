/*
 * Carries out the editor's deletions and turns them into undo records. DeleteClothItems is the
 * main path: it selects the buttons on doomed patterns, takes snapshots, lets RemoveSelectedItems
 * empty the garment's lists, adds what the caller had dropped before, breaks links and puts the
 * records in one group. RecordRemoval is the shorter path, for removals done by a callback; both
 * end in MakeRemovalRecord. What leaves the garment is gathered in a second ClothItems, which the
 * record takes over for undo. Snapshots have to be taken before the removal they cover.
 */
#include <algorithm>
#include <memory>
#include <vector>

#include <QCoreApplication>

#include "Source/Cloth/Trim/ButtonArbiter.h"
#include "Source/Cloth/Trim/Piping.h"
#include "Source/Cloth/Trim/TrimObject.h"
#include "Source/Cloth/Trim/Zipper.h"
#include "Source/Ingredient/Element/SelectedElement.h"
#include "Source/Ingredient/Element/UtilityForLinkedPrimitive.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/Instance.h"
#include "Source/Ingredient/Mesh/Symmetry.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Fabric/FabricLibrary.h"
#include "Source/PatternEditor/Garment/GarmentMeasure.h"
#include "Source/PatternEditor/Garment/HierarchyDeposit.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Pattern/PatternBlockManager.h"
#include "Source/PatternEditor/Sewing/Basting.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "Source/PatternEditor/Sewing/TackLinePair.h"
#include "Source/PatternEditor/Shape/CutLineShape.h"
#include "Source/PatternEditor/UnRe/UnReChangePatternAndRelatedToPattern.h"
#include "Source/PatternEditor/UnRe/UnReMultipleOperations.h"
#include "Source/PatternEditor/UnRe/UndoPatternAndShape.h"
#include "Source/PatternEditor/UnRe/UndoShapePointLine.h"

namespace Quilvane {

namespace {

// A removed pattern left its ring of linked copies: undo puts it back
// beside a member that stayed, redo takes it out again.
class InstanceUnlinkRecord : public UnReFunction {
public:
    // The neighbour is the ring's next member at this moment, and it may be removed later in the
    // same deletion. In a ring of A, B and C that loses A and then B, A's record names B and B's
    // names C, so B has to be linked to C again before A is linked to B.
    InstanceUnlinkRecord(Editor2D* editor, Shape2D* pattern)
        : UnReFunction(editor, UnReKindCloth, QString())
        , pattern(pattern)
        , neighbour(static_cast<Instance*>(pattern)->GetNext())
    {
    }

protected:
    void UndoChange(Editor2D* /*editor*/) override { static_cast<Instance*>(pattern)->LinkWith(neighbour); }
    void RedoChange(Editor2D* /*editor*/) override { static_cast<Instance*>(pattern)->Unlink(false); }

private:
    // Both pointers are borrowed: the record frees neither, so the two objects have to outlive it.
    Shape2D* pattern;
    Instance* neighbour;
};

template <class T>
bool Holds(const std::vector<T*>& list, const T* item)
{
    return std::find(list.begin(), list.end(), item) != list.end();
}

// The items of kind T that the caller's own removals took out of the
// garment since the snapshot: they belong to the removal as well.
template <class T>
void CollectDropped(const ClothItems& snapshot, ClothItems& garment, ClothItems& removed)
{
    const std::vector<T*>& before = snapshot.GetKindItems<T>();
    if (before.empty())
        return;
    const std::vector<T*>& now = garment.GetKindItems<T>();
    std::vector<T*>& out = removed.GetKindItems<T>();
    // With Z1 and Z2 in the snapshot and only Z2 still in the garment, Z1 is added. The last test
    // keeps out an item listed already, such as a piping that PruneDanglingItems has moved.
    for (T* item : before)
        if (item && !Holds(now, item) && !Holds(out, item))
            out.push_back(item);
}

// Taken out of a garment list, an item gives back the reference that list
// held on it; the record's lists hold their own.
void DropListReference(Element* item)
{
    // The test keeps the count from dropping below zero for an item that no list had counted.
    if (item && item->GetReferCount() > 0)
        item->DecreaseReferCount();
}

// The items of a list that lie on a removed pattern move to the removed
// set's list, in their order.
template <class List, class Item>
void MoveItemsOnPatterns(List& from, std::vector<Item*>& to, const std::vector<Shape2D*>& gone)
{
    // The test does the moving as well, so an item is listed as removed exactly when it leaves the
    // garment's list. Null entries stay where they are.
    std::erase_if(from, [&](Item* item) {
        if (!item || !item->LiesOnAnyPattern(gone))
            return false;
        to.push_back(item);
        return true;
    });
}

bool RemovedAnything(ClothItems& removed)
{
    // Bastings, tacks and cut lines are not asked about by name: PruneDanglingItems moves them
    // only when a pattern was removed, and the first test sees that pattern.
    if (!removed.GetPatterns().empty() || !removed.GetSeamLinePairGroups().empty() ||
        !removed.GetPatternBlocks().GetBlocks().empty() || !removed.GetSubLayers().empty())
        return true;
    for (const std::unique_ptr<ElementKindList>& kind : removed.GetKindLists())
        if (kind && kind->GetCount() > 0)
            return true;
    return false;
}

} // namespace

// A shape goes when it is wholly selected, or when losing its selected points and lines would
// leave too few points to form it. Nothing is removed here.
bool PatternEditor::IsSelectedForDeletion(Shape2D& shape)
{
    if (shape.IsWhollySelected(false))
        return true;
    // With no point or line selected the answer is no, and the test below, which disturbs the
    // point indices, need not run.
    if (!shape.HasSelectedPoint() && !shape.HasSelectedLine())
        return false;
    const bool collapses = shape.DeletionLeavesTooFewPoints();
    // The test marks the doomed points through their list indices.
    shape.GetPointList().UpdatePointIndices();
    return collapses;
}

// Defined here, where the snapshot types are complete, as destroying them through their unique_ptr
// requires.
PatternEditor::InnerItemRemoval::InnerItemRemoval() = default;
PatternEditor::InnerItemRemoval::~InnerItemRemoval() = default;

// The exact opposite of the test by which RemoveSelectedItems takes patterns out. The two have to
// change together, or a pattern could be removed and also stripped of its inner items. A locked
// pattern counts as staying, so its selected inner items can still go.
std::vector<Pattern*> PatternEditor::CollectStayingPatterns()
{
    std::vector<Pattern*> out;
    for (Shape2D* shape : GetPatterns()) {
        auto* pattern = dynamic_cast<Pattern*>(shape);
        if (pattern && (pattern->IsLocked() || !IsSelectedForDeletion(*pattern)))
            out.push_back(pattern);
    }
    return out;
}

void PatternEditor::RemoveSelectedInnerItems(const std::vector<Pattern*>& patterns, InnerItemRemoval& inner)
{
    // The lists may hold snapshots already, since DeletePatterns fills them before its deletion
    // comes through here again. Only entries added by this call are worked on: with 2 pattern
    // snapshots held and 1 captured now, the loop below handles index 2 alone.
    const size_t firstPattern = inner.patternSnapshots.size();
    const size_t firstShape = inner.shapeSnapshots.size();
    for (Pattern* pattern : patterns)
        if (pattern)
            pattern->CaptureSelectedInnerItems(inner.patternSnapshots, inner.shapeSnapshots);

    // Each snapshot ring covers a pattern with its twins: every member
    // loses its own selected items.
    for (size_t i = firstPattern; i < inner.patternSnapshots.size(); ++i) {
        std::vector<UndoPatternAndShape*> ring;
        GetInstanceTwins<UndoPatternAndShape>(inner.patternSnapshots[i].get(), ring);
        for (UndoPatternAndShape* member : ring) {
            Pattern* pattern = member ? member->GetPattern() : nullptr;
            if (!pattern)
                continue;
            pattern->RemoveSelectedInternalShapes(*member);
            pattern->RemoveLinkedInternalShapes(*member, true, true);
            pattern->RemoveSelectedPrintTextures(*member);
            pattern->RemoveSelectedDummyShapes(*member);
            pattern->RemoveSelectedAnnotations(*member);
        }
    }

    // Decided for all before the first removal, which could change the
    // answer of a twin.
    std::vector<bool> stays;
    for (size_t i = firstShape; i < inner.shapeSnapshots.size(); ++i) {
        Shape2D* shape = inner.shapeSnapshots[i]->GetShape();
        stays.push_back(shape && shape->IsNotWhollySelected());
    }
    for (size_t i = firstShape; i < inner.shapeSnapshots.size(); ++i) {
        // The answers count from 0 while i starts at firstShape: with firstShape 2, snapshot 2
        // reads answer 0.
        if (!stays[i - firstShape])
            continue;
        UndoShapePointLine* head = inner.shapeSnapshots[i].get();
        std::vector<UndoShapePointLine*> ring;
        GetInstanceTwins<UndoShapePointLine>(head, ring);
        for (UndoShapePointLine* member : ring)
            if (member && member->GetShape())
                member->GetShape()->RemoveSelectedPoints(*member);
        // Runs once, after the whole ring has lost its points. The head's shape needs no null
        // test, as its answer is true only for a shape that exists.
        head->GetShape()->RebuildGeometryWithTwins(true, true);
    }
}

void PatternEditor::RestoreInnerItems(InnerItemRemoval& inner)
{
    // In the reverse order of the removal; each swap hands back the lists
    // captured before it.
    for (auto it = inner.shapeSnapshots.rbegin(); it != inner.shapeSnapshots.rend(); ++it)
        (*it)->SwapAll();
    for (auto it = inner.patternSnapshots.rbegin(); it != inner.patternSnapshots.rend(); ++it)
        UndoPatternAndShape::SwapAll(it->get());
    if (inner.hierarchyBefore)
        inner.hierarchyBefore->Restore();
    // Emptied so that the same removal cannot be restored twice; a second round of swaps would
    // bring the removed state back.
    inner.shapeSnapshots.clear();
    inner.patternSnapshots.clear();
    inner.hierarchyBefore.reset();
}

// Has to run before the first item leaves the garment. The hierarchy is returned, while the fabric
// list is copied into the caller's argument.
std::unique_ptr<HierarchyDeposit> PatternEditor::TakeRemovalSnapshots(FabricLibrary& fabrics)
{
    auto hierarchy = std::make_unique<HierarchyDeposit>(this);
    Library::GetInstance()->CopyFabricList(fabrics);
    return hierarchy;
}

// Runs the callback between the snapshots and the making of the record. The callback has to take
// the items out of the editor's lists and also put them in the removed set. A record comes back
// even when nothing was removed, so a caller that wants no empty step tests beforehand, as
// RemoveZippers does.
std::unique_ptr<UnReFunction> PatternEditor::RecordRemoval(const QString& text, bool clearSelection,
                                                           const std::function<void(ClothItems& removed)>& remove)
{
    std::vector<SelectedElement> before;
    Library::GetInstance()->CollectSelectedElements(before);
    const ClothItems snapshot(*this);
    FabricLibrary fabrics;
    std::unique_ptr<HierarchyDeposit> hierarchy = TakeRemovalSnapshots(fabrics);
    ClothItems removed;
    remove(removed);
    return MakeRemovalRecord(text, snapshot, std::move(before), std::move(hierarchy), fabrics, removed,
                             SymmetryPairVector(), clearSelection);
}

// To be called once the removal is done, because the later selection and hierarchy are read from
// the editor as it stands. The fabrics and the inner snapshots are moved into the record, so the
// caller cannot use them afterwards.
std::unique_ptr<UnReFunction> PatternEditor::MakeRemovalRecord(const QString& text, const ClothItems& before,
                                                               std::vector<SelectedElement> selectionBefore,
                                                               std::unique_ptr<HierarchyDeposit> hierarchyBefore,
                                                               FabricLibrary& fabrics, const ClothItems& removed,
                                                               const SymmetryPairVector& brokenPairs,
                                                               bool clearSelection, InnerItemRemoval* inner)
{
    Library* library = Library::GetInstance();
    // Cleared before the later selection is collected, so that the removed items are not recorded
    // as selected after the step.
    if (clearSelection)
        library->ClearSelection();
    UnReChangePatternAndRelatedToPattern::Parts parts;
    parts.text = text;
    parts.selectionBefore = std::move(selectionBefore);
    library->CollectSelectedElements(parts.selectionAfter);
    parts.hierarchyBefore = std::move(hierarchyBefore);
    parts.hierarchyAfter = std::make_unique<HierarchyDeposit>(this);
    parts.exchangedItems.AssignFrom(before, true);
    parts.removedItems.AppendAll(removed);
    parts.exchangedFabrics = std::move(fabrics);
    // Undo links the broken twins again after the lists are back; redo
    // breaks them once more.
    parts.pairsBefore = brokenPairs;
    // The removal's own hierarchy is not taken here: DeleteClothItems has already passed it in as
    // hierarchyBefore.
    if (inner) {
        parts.patternSnapshots = std::move(inner->patternSnapshots);
        parts.shapeSnapshots = std::move(inner->shapeSnapshots);
        parts.blockSnapshots = std::move(inner->blockSnapshots);
    }
    return std::make_unique<UnReChangePatternAndRelatedToPattern>(this, std::move(parts));
}

// For callers that have removed nothing inside the patterns themselves. The empty InnerItemRemoval
// still gathers what this deletion takes out there.
void PatternEditor::DeleteClothItems(const ClothItems& snapshot, std::vector<SelectedElement>& selectionBefore,
                                     UnReMultipleOperations* parent)
{
    InnerItemRemoval none;
    DeleteClothItems(snapshot, selectionBefore, parent, none);
}

// Deletes what is selected. The snapshot shows the garment before the caller took anything out
// itself, so that pipings, zippers and trims missing since then are recorded too. selectionBefore
// may be overwritten. The finished group goes to the parent or, without one, to the undo stack.
void PatternEditor::DeleteClothItems(const ClothItems& snapshot, std::vector<SelectedElement>& selectionBefore,
                                     UnReMultipleOperations* parent, InnerItemRemoval& inner)
{
    Library* library = Library::GetInstance();
    // The snapshots below name shapes by their child positions.
    UpdateChildIndices(0);
    const QString text = QCoreApplication::translate("PatternEditor", "Delete");
    auto group = std::make_unique<UnReMultipleOperations>(this, text);

    std::vector<Shape2D*> doomed;
    for (Shape2D* pattern : GetPatterns())
        if (pattern && !pattern->IsLocked() && IsSelectedForDeletion(*pattern))
            doomed.push_back(pattern);
    // keep is true, so the buttons and button holes on doomed patterns are only selected here; the
    // removal further down finds them through that selection.
    DeleteButtons(doomed, false, true, group.get());
    // The group now holds a selection change of its own, so the main record has to start from the
    // selection after it and not from the caller's.
    if (group->Count() > 0) {
        selectionBefore.clear();
        library->CollectSelectedElements(selectionBefore);
    }

    FabricLibrary fabrics;
    std::unique_ptr<HierarchyDeposit> hierarchyBefore = TakeRemovalSnapshots(fabrics);
    // The caller's removal inside the patterns came before this one.
    if (inner.hierarchyBefore)
        hierarchyBefore = std::move(inner.hierarchyBefore);
    ClothItems removed;
    RemoveSelectedItems(removed, inner);
    // These come after RemoveSelectedItems, so that what it has moved is found in the removed set
    // and not listed twice.
    CollectDropped<Piping>(snapshot, *this, removed);
    CollectDropped<Zipper>(snapshot, *this, removed);
    CollectDropped<TrimObject>(snapshot, *this, removed);

    // Inner items and block sewing can change while no whole item is listed as removed, so their
    // snapshots count as a change too.
    if (RemovedAnything(removed) || !inner.IsEmpty() || !inner.blockSnapshots.empty()) {
        // The links of each removed pattern are broken before the main
        // record, so that undo restores them after the lists.
        SymmetryPairVector broken;
        for (Shape2D* pattern : removed.GetPatterns()) {
            if (!pattern)
                continue;
            // Broken symmetry pairs are gathered in one vector for the main record, while an
            // instance link gets a record of its own below.
            if (dynamic_cast<Pattern*>(pattern->GetPartner()))
                static_cast<Symmetry*>(pattern)->Unlink(broken);
            if (static_cast<Instance*>(pattern)->IsLinked()) {
                // Made before the unlinking, because its constructor reads the neighbour from the
                // ring.
                auto record = std::make_unique<InstanceUnlinkRecord>(this, pattern);
                static_cast<Instance*>(pattern)->Unlink(false);
                group->Add(std::move(record));
            }
        }
        group->Add(MakeRemovalRecord(text, snapshot, selectionBefore, std::move(hierarchyBefore), fabrics, removed,
                                     broken, true, &inner));
    }
    ResetSelectionView();

    // Nothing was selected, dropped or changed, so neither the parent nor the undo stack gets a
    // step.
    if (group->Count() == 0)
        return;
    if (parent)
        parent->Add(std::move(group));
    else
        AddUndo(group.release());
}

void PatternEditor::RemoveSelectedItems(ClothItems& removed, InnerItemRemoval& inner)
{
    // One test decides both what is listed as removed and what leaves the
    // garment: a locked pattern stays, and so do its links.
    PatternList& patterns = GetPatterns();
    // Walks a copy, since the loop erases from the list itself.
    for (Shape2D* pattern : std::vector<Shape2D*>(patterns.begin(), patterns.end())) {
        if (!pattern || pattern->IsLocked() || !IsSelectedForDeletion(*pattern))
            continue;
        removed.GetPatterns().push_back(pattern);
        pattern->DetachFromParent();
        patterns.erase(std::find(patterns.begin(), patterns.end(), pattern));
        // The garment's reference is given back last, once the pattern is noted as removed and off
        // the list that held it.
        DropListReference(pattern);
    }

    // Wholly selected blocks leave the modular design, which detaches them;
    // the removed set keeps them for undo.
    PatternBlockManager& design = GetPatternBlocks();
    // Noted beforehand, because a block that has left the design can no longer be found there.
    std::vector<PatternBlock*> doomedBlocks;
    for (PatternBlock* block : design.GetBlocks())
        if (block && block->IsWhollySelected(false))
            doomedBlocks.push_back(block);
    if (!doomedBlocks.empty())
        design.RemoveFullySelectedBlocks();
    for (PatternBlock* block : doomedBlocks) {
        // The design decides for itself which blocks go; one that it still holds has stayed and
        // must not be listed as removed.
        if (design.GetBlocks().Contains(block))
            continue;
        removed.GetPatternBlocks().GetBlocks().push_back(block);
        DropListReference(block);
    }
    if (!removed.GetPatterns().empty())
        design.RemovePatterns(std::vector<Shape2D*>(removed.GetPatterns().begin(), removed.GetPatterns().end()));

    RemoveSelectedInnerItems(CollectStayingPatterns(), inner);
    // Works from the list of removed patterns, so it has to follow the loop that fills it.
    PruneDanglingItems(removed);
    // Block sewing that lay on a removed pattern or line goes too.
    if (design.HasBlocks())
        design.RemoveBrokenConnections(inner.blockSnapshots);
}

// Moves sewing, pipings, sub-layers and the other kinds below to the removed set when they hang on
// a removed pattern, so that they do not stay behind without it. RemoveZippers uses it as well,
// for the teeth patterns it takes out.
void PatternEditor::PruneDanglingItems(ClothItems& removed)
{
    const std::vector<Shape2D*> gone(removed.GetPatterns().begin(), removed.GetPatterns().end());
    if (gone.empty())
        return;
    const auto isGone = [&gone](const Shape2D* pattern) { return Holds(gone, pattern); };

    SeamLinePairGroupList& groups = GetSeamLinePairGroups();
    for (SeamLinePairGroup* group : std::vector<SeamLinePairGroup*>(groups.begin(), groups.end())) {
        if (!group || !group->UsesAnyPattern(gone))
            continue;
        removed.GetSeamLinePairGroups().push_back(group);
        groups.erase(std::find(groups.begin(), groups.end(), group));
        DropListReference(group);
        // The editor must not go on naming a group that has left the garment as its current one.
        if (currentSeamLinePairGroup == group)
            currentSeamLinePairGroup = nullptr;
    }

    std::vector<Piping*>& pipings = GetKindItems<Piping>();
    std::vector<Piping*>& removedPipings = removed.GetKindItems<Piping>();
    std::erase_if(pipings, [&](Piping* piping) {
        // The removed list holds no null pattern, so a piping whose pattern is null is not taken
        // for gone and stays.
        if (!piping || !isGone(piping->GetPattern()))
            return false;
        removedPipings.push_back(piping);
        return true;
    });

    std::erase_if(GetSubLayers(), [&](const SubLayer& layer) {
        // Losing either of its two patterns is enough for a sub-layer to go.
        if (!isGone(layer.GetMainPattern()) && !isGone(layer.GetSubPattern()))
            return false;
        removed.GetSubLayers().push_back(layer);
        return true;
    });

    MoveItemsOnPatterns(GetBastings(), removed.GetBastings(), gone);
    MoveItemsOnPatterns(GetTackLinePairs(), removed.GetTackLinePairs(), gone);
    MoveItemsOnPatterns(GetKindItems<ButtonArbiter>(), removed.GetKindItems<ButtonArbiter>(), gone);
    MoveItemsOnPatterns(GetGarmentMeasures(), removed.GetGarmentMeasures(), gone);
    MoveItemsOnPatterns(GetCutLineShapes(), removed.GetCutLineShapes(), gone);
    MoveItemsOnPatterns(GetKindItems<TrimObject>(), removed.GetKindItems<TrimObject>(), gone);
}

void PatternEditor::RemoveInvalidZippers(UnReMultipleOperations* group)
{
    // Gathered first, because RemoveZippers erases from the very list that this loop walks.
    std::vector<Zipper*> invalid;
    for (Zipper* zipper : GetKindItems<Zipper>())
        if (zipper && !zipper->IsIntact())
            invalid.push_back(zipper);
    if (!invalid.empty())
        RemoveZippers(invalid, group);
}

void PatternEditor::RemoveZippers(const std::vector<Zipper*>& zippers, UnReMultipleOperations* group)
{
    std::vector<Zipper*>& list = GetKindItems<Zipper>();
    // Tested here because RecordRemoval would make a record even if none of the zippers were in
    // the garment.
    if (std::none_of(zippers.begin(), zippers.end(), [&list](const Zipper* zipper) { return Holds(list, zipper); }))
        return;
    std::unique_ptr<UnReFunction> record = RecordRemoval(QString(), true, [&](ClothItems& removed) {
        PatternList& patterns = GetPatterns();
        for (Zipper* zipper : zippers) {
            // Also passes over a zipper named twice, which has left the list by the second time.
            if (!Holds(list, zipper))
                continue;
            zipper->Deselect();
            for (int side = 0; side < Zipper::kSideCount; ++side) {
                Pattern* teeth = zipper->GetTeethPattern(side);
                auto at = std::find(patterns.begin(), patterns.end(), teeth);
                // A side whose teeth pattern is null or already out of the garment is skipped, and
                // the zipper itself still goes.
                if (teeth == nullptr || at == patterns.end())
                    continue;
                removed.GetPatterns().push_back(teeth);
                teeth->DetachFromParent();
                patterns.erase(at);
                DropListReference(teeth);
            }
            std::erase(list, zipper);
            removed.GetKindItems<Zipper>().push_back(zipper);
        }
        // Comes after the teeth patterns are listed, so that the sewing and other items on them go
        // in the same record.
        PruneDanglingItems(removed);
    });
    if (group)
        group->Add(std::move(record));
    else
        AddUndo(record.release());
}

void PatternEditor::DeleteSeamLinePairGroups(UnReMultipleOperations* parent, bool includeTwins)
{
    SeamLinePairGroupList& groups = GetSeamLinePairGroups();
    if (!groups.AnySelected())
        return;
    // The garment-change record, not the seam groups' own one: it keeps the
    // references of the counted lists, so a discarded deletion frees its
    // groups.
    std::unique_ptr<UnReFunction> record = RecordRemoval(QString(), true, [&](ClothItems& removed) {
        // Takes a plain function pointer, so the tests passed to it cannot capture anything. Like
        // the other loops that erase, it walks a copy of the list.
        const auto take = [&](bool (*doomed)(const SeamLinePairGroup*)) {
            for (SeamLinePairGroup* group : std::vector<SeamLinePairGroup*>(groups.begin(), groups.end())) {
                if (!group || !doomed(group))
                    continue;
                removed.GetSeamLinePairGroups().push_back(group);
                groups.erase(std::find(groups.begin(), groups.end(), group));
                DropListReference(group);
            }
        };
        // The selected groups leave first, but they keep their selection until this callback has
        // returned. The second pass relies on that to find the groups linked to them.
        take([](const SeamLinePairGroup* group) { return group->IsSelected(); });
        if (includeTwins)
            take([](const SeamLinePairGroup* group) { return group->AnyLinkedSelected(true, true, false); });
        currentSeamLinePairGroup = nullptr;
    });
    if (parent)
        parent->Add(std::move(record));
    else
        AddUndo(record.release());
}

void PatternEditor::ClearSelectionLists()
{
    ClearTransformSelection();
    activeSelectionIndex = -1;
}

void PatternEditor::ResetSelectionView()
{
    // Adds nothing of its own, so a change to ClearSelectionLists reaches the callers of both
    // methods.
    ClearSelectionLists();
}

// Drops both of the editor's pointers to a group, so that neither goes on naming it. Only the
// address is compared; the group itself is not read.
void PatternEditor::ForgetSewingGroup(const SeamLinePairGroup* group)
{
    if (!group)
        return;
    if (currentSeamLinePairGroup == group)
        currentSeamLinePairGroup = nullptr;
    if (pickedSeamLinePairGroup == group)
        pickedSeamLinePairGroup = nullptr;
}

} // namespace Quilvane
