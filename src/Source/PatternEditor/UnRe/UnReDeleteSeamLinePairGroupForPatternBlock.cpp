/*
 * Undoes and redoes the removal of seam groups that pattern blocks also list as connections. The
 * record keeps one list for the editor and one for each block, and Exchange swaps them all in the
 * same step so that editor and blocks agree. The lists passed in must be those from before the
 * removal, since the first undo swaps them in. The selection of the side reached is applied last.
 */
#include "Source/PatternEditor/UnRe/UnReDeleteSeamLinePairGroupForPatternBlock.h"

#include <cstdio>
#include <utility>

#include "Source/Common/KqAssert.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Pattern/PatternBlock.h"
#include "Source/PatternEditor/UnRe/UndoRecordViews.h"

namespace Quilvane {

UnReDeleteSeamLinePairGroupForPatternBlock::UnReDeleteSeamLinePairGroupForPatternBlock(
    Editor2D* editor, const SeamLinePairGroupList& groups, std::vector<BlockEntry> blockEntries,
    std::vector<SelectedElement> selectionBefore, std::vector<SelectedElement> selectionAfter)
    : UnReFunctionCloth(editor)
    , groups(groups)
    , blockEntries(std::move(blockEntries))
    , selectionBefore(std::move(selectionBefore))
    , selectionAfter(std::move(selectionAfter))
{
    // The kept lists only borrow the groups: the pools delete them.
    this->groups.SetOwnsItems(false);
    // The member is named through this because the parameter of the same name has been moved from;
    // the same holds for selectionAfter below.
    for (BlockEntry& entry : this->blockEntries)
        entry.second.SetOwnsItems(false);
    UndoRecordViews::ShowElement(UndoRecordViews::FirstElement(this->selectionAfter));
}

void UnReDeleteSeamLinePairGroupForPatternBlock::Print(FILE* stream) const
{
    std::fprintf(stream, "O %s\n", "UnReDeleteSeamLinePairGroupForPatternBlock");
}

void UnReDeleteSeamLinePairGroupForPatternBlock::UndoChange(Editor2D* editor)
{
    Exchange(editor, true);
}

void UnReDeleteSeamLinePairGroupForPatternBlock::RedoChange(Editor2D* editor)
{
    Exchange(editor, false);
}

// The swaps are the same in both directions; undo only chooses which selection to restore. Calling
// it twice therefore brings the lists back to where they were.
void UnReDeleteSeamLinePairGroupForPatternBlock::Exchange(Editor2D* editor, bool undo)
{
    // With an editor of another kind this swap is skipped, but the blocks below are still
    // exchanged.
    if (auto* patternEditor = dynamic_cast<PatternEditor*>(editor))
        patternEditor->GetSeamLinePairGroups().SwapWith(groups);
    for (BlockEntry& entry : blockEntries) {
        kqAssert(entry.first != nullptr, "UndoFunctions", __LINE__);
        // Tested again after the assertion, so that an entry without a block is skipped wherever
        // the assertion lets execution go on.
        if (entry.first != nullptr)
            entry.first->GetPatternConnections().SwapWith(entry.second);
    }
    if (Library* library = Library::GetInstance())
        library->ClearSelection();
    // The old selection is cleared first, so that only the recorded entries end up selected.
    const std::vector<SelectedElement>& selection = undo ? selectionBefore : selectionAfter;
    for (const SelectedElement& entry : selection)
        entry.ApplyToElement();
    UndoRecordViews::ShowElement(UndoRecordViews::FirstElement(selection));
}

} // namespace Quilvane
