/*
 * Undoes and redoes the removal of seam groups by swapping the editor's whole group list with the
 * one kept here. The constructor runs after the removal and finds the removed groups by comparing
 * the old list with the editor's present one. It takes a reference on each, which the destructor
 * gives back. As every swap reverses the last, undo and redo must alternate.
 */
#include "Source/PatternEditor/UnRe/UnReDeleteSeamLinePairGroup.h"

#include <algorithm>

#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Garment/ClothItems.h"
#include "Source/PatternEditor/Sewing/TLinePairExchange.h"
#include "Source/PatternEditor/UnRe/UndoRecordViews.h"

namespace Quilvane {

namespace {

// Null when the Library has no pattern editor items; callers must test for it.
SeamLinePairGroupList* EditorGroups()
{
    ClothItems* items = Library::GetInstance()->GetPatternEditorItems();
    return items ? &items->GetSeamLinePairGroups() : nullptr;
}

} // namespace

UnReDeleteSeamLinePairGroup::UnReDeleteSeamLinePairGroup(Editor2D* editor, const SeamLinePairGroupList& listBefore,
                                                         std::vector<SelectedElement> selectionBefore,
                                                         std::vector<SelectedElement> selectionAfter)
    : UnReFunctionCloth(editor, QString())
    , before(std::move(selectionBefore))
    , after(std::move(selectionAfter))
{
    other.assign(listBefore.begin(), listBefore.end());
    other.SetOwnsItems(listBefore.OwnsItems());
    const SeamLinePairGroupList* now = EditorGroups();
    for (SeamLinePairGroup* group : other) {
        // With A, B and C before and A and C now, only B is kept as removed. Without an editor
        // list, every group that is not null counts as removed.
        if (group && (!now || std::find(now->begin(), now->end(), group) == now->end())) {
            removed.push_back(group);
            group->IncreaseReferCount();
        }
    }
    UndoRecordViews::ShowElement(UndoRecordViews::FirstElement(after));
}

UnReDeleteSeamLinePairGroup::~UnReDeleteSeamLinePairGroup()
{
    // Undone, the groups are the editor's again. Done, a group that nothing
    // else holds exists only in this record and goes with it, as the purge
    // of unreferenced groups would take it.
    const SeamLinePairGroupList* shown = EditorGroups();
    // The record's own reference goes first, so that a count of 0 means no other holder is left. A
    // group still in the editor's list is spared even at 0.
    for (SeamLinePairGroup* group : removed) {
        group->DecreaseReferCount();
        const bool listed = shown && std::find(shown->begin(), shown->end(), group) != shown->end();
        if (OwnsRemovedItems() && !listed && group->GetReferCount() == 0)
            delete group;
    }
    // Neither list owns a group.
    other.SetOwnsItems(false);
}

void UnReDeleteSeamLinePairGroup::Exchange()
{
    SeamLinePairGroupList* groups = EditorGroups();
    if (!groups)
        return;
    // Afterwards the kept list holds what the editor showed until now, ready for the opposite
    // step.
    groups->SwapWith(other);
}

void UnReDeleteSeamLinePairGroup::UndoChange(Editor2D* /*editor*/)
{
    Exchange();
    UndoRecordViews::RestoreAndShow(before);
}

void UnReDeleteSeamLinePairGroup::RedoChange(Editor2D* /*editor*/)
{
    Exchange();
    UndoRecordViews::RestoreAndShow(after);
}

int UnReDeleteSeamLinePairGroup::PostUpdate()
{
    // The removed groups are the same after undo and redo, so their shapes are marked in both
    // directions, at the level GetUpdateLevel returns.
    for (SeamLinePairGroup* group : removed)
        TLinePairExchange::MarkGroupShapes(*group, 5);
    return GetUpdateLevel();
}

} // namespace Quilvane
