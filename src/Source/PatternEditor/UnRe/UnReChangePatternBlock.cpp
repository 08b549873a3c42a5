/*
 * Undo record for a change to a pattern block and the items around it. Undo and redo each restore
 * one of two hierarchy deposits and then run the shared Apply, which swaps the editor's items, the
 * line ends and the block's connections with the copies held here. After each call the record
 * holds the state the document no longer shows, so undo and redo have to alternate. The selection
 * is different: it is set from fixed before and after lists.
 */
#include "Source/PatternEditor/UnRe/UnReChangePatternBlock.h"

#include <cstdio>
#include <utility>

#include "Source/Common/KqAssert.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/Editor2D.h"
#include "Source/PatternEditor/Garment/HierarchyDeposit.h"
#include "Source/PatternEditor/Line/ParametricLine.h"
#include "Source/PatternEditor/Pattern/PatternBlock.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "Source/PatternEditor/UnRe/UndoRecordViews.h"

namespace Quilvane {

UnReChangePatternBlock::UnReChangePatternBlock(Editor2D* editor, std::unique_ptr<HierarchyDeposit> depositBefore,
                                               std::unique_ptr<HierarchyDeposit> depositAfter,
                                               std::vector<SelectedElement> selectionBefore,
                                               std::vector<SelectedElement> selectionAfter,
                                               const ClothItems& savedItems, const ClothItems& ownedItems,
                                               PatternBlock* block, const SeamLinePairGroupList& groups,
                                               const SeamLinePairGroupList& releasedGroups,
                                               std::vector<ParametricLineForUndo> lineEnds)
    : UnReFunctionCloth(editor)
    , depositBefore(std::move(depositBefore))
    , depositAfter(std::move(depositAfter))
    , selectionBefore(std::move(selectionBefore))
    , selectionAfter(std::move(selectionAfter))
    , savedItems(savedItems)
    , groups(groups)
    , lineEnds(std::move(lineEnds))
    , block(block)
{
    // Read through this-> because the parameters of the same names have been moved from and are
    // null by now.
    kqAssert(this->depositBefore != nullptr && this->depositAfter != nullptr, "UndoFunctions", __LINE__);
    // The record holds one reference of each owned pattern and group, given
    // back when it is destroyed.
    this->ownedItems.AssignFrom(ownedItems, true);
    // The released groups may still be held by a block or another record:
    // the record keeps them alive by a reference of its own instead of
    // deleting them outright, and the pool deletes the ones left unheld.
    for (SeamLinePairGroup* group : releasedGroups) {
        // Null entries are dropped here, so the member list may be shorter than the one passed in.
        if (group == nullptr)
            continue;
        group->IncreaseReferCount();
        this->releasedGroups.push_back(group);
    }
    UndoRecordViews::ShowElement(UndoRecordViews::FirstElement(this->selectionAfter));
}

UnReChangePatternBlock::~UnReChangePatternBlock()
{
    kqAssert(depositBefore != nullptr && depositAfter != nullptr, "UndoFunctions", __LINE__);
    ownedItems.DeleteAll();
    // Noted before the list is emptied, because the purge below still has to know whether there
    // was anything to release.
    const bool anyReleased = !releasedGroups.empty();
    for (SeamLinePairGroup* group : releasedGroups) {
        if (group != nullptr && group->GetReferCount() > 0)
            group->DecreaseReferCount();
    }
    // The references have gone back one by one in the loop above, so the base container's clear is
    // called by name just to empty the list.
    releasedGroups.Base::clear();
    if (anyReleased) {
        // Must come after the loop: a group can be purged as unheld once this record's reference
        // is gone.
        if (Library* library = Library::GetInstance())
            library->PurgeReleased(false, true);
    }
}

void UnReChangePatternBlock::Print(FILE* stream) const
{
    std::fprintf(stream, "O %s\n", "UnReChangePatternBlock");
}

// Exchanges the held state with the document's. The same swaps serve both directions; the flag
// decides nothing but which selection is put back.
void UnReChangePatternBlock::Apply(Editor2D* editor, bool undo)
{
    if (editor != nullptr)
        savedItems.SwapWith(*editor);

    // The present ends of all lines are captured before the loop below overwrites any of them. For
    // example, with a start ratio of 0.2 held and 0.5 on the line, the line gets 0.2 and 0.5 is
    // held for the next call.
    std::vector<ParametricLineForUndo> current;
    current.reserve(lineEnds.size());
    for (const ParametricLineForUndo& entry : lineEnds)
        current.emplace_back(entry.GetParametricLine());
    for (const ParametricLineForUndo& entry : lineEnds) {
        ParametricLine* line = entry.GetParametricLine();
        if (line == nullptr)
            continue;
        // Shape and direction are passed back as the line has them, so nothing but the ends
        // changes.
        line->Set(line->GetShape(), entry.GetStartLine(), entry.GetEndLine(), entry.GetStartRatio(),
                  entry.GetEndRatio(), line->GetDirection(), false);
    }
    lineEnds = std::move(current);

    // Cleared before the entries are applied, so that what was selected until now does not stay
    // selected beside them.
    if (Library* library = Library::GetInstance())
        library->ClearSelection();
    if (block != nullptr)
        block->GetPatternConnections().SwapWith(groups);

    const std::vector<SelectedElement>& selection = undo ? selectionBefore : selectionAfter;
    for (const SelectedElement& entry : selection)
        entry.ApplyToElement();
    UndoRecordViews::ShowElement(UndoRecordViews::FirstElement(selection));
}

void UnReChangePatternBlock::UndoChange(Editor2D* editor)
{
    if (depositBefore != nullptr)
        depositBefore->Restore();
    Apply(editor, true);
}

void UnReChangePatternBlock::RedoChange(Editor2D* editor)
{
    if (depositAfter != nullptr)
        depositAfter->Restore();
    Apply(editor, false);
}

} // namespace Quilvane
