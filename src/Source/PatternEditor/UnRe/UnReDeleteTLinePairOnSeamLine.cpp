/*
 * Undo record for T-line pairs removed from seam groups, built once the removal is done. It keeps
 * the pair lists of the state not in effect and swaps them with the groups' lists on each undo or
 * redo, so the two must alternate.
 */
#include "Source/PatternEditor/UnRe/UnReDeleteTLinePairOnSeamLine.h"

#include "Source/PatternEditor/UnRe/UndoRecordViews.h"

namespace Quilvane {

UnReDeleteTLinePairOnSeamLine::UnReDeleteTLinePairOnSeamLine(
    Editor2D* editor, const std::vector<SeamLinePairGroup*>& groups, std::vector<SeamLineStitchPairList> otherState,
    std::vector<SelectedElement> selectionBefore, std::vector<SelectedElement> selectionAfter, int thickLineType)
    : UnReFunctionCloth(editor, QString())
    , exchange(thickLineType, groups, std::move(otherState))
    , before(std::move(selectionBefore))
    , after(std::move(selectionAfter))
{
    UndoRecordViews::ShowElement(UndoRecordViews::FirstElement(after));
}

void UnReDeleteTLinePairOnSeamLine::UndoChange(Editor2D* /*editor*/)
{
    exchange.Exchange();
    UndoRecordViews::RestoreAndShow(before);
}

void UnReDeleteTLinePairOnSeamLine::RedoChange(Editor2D* /*editor*/)
{
    exchange.Exchange();
    UndoRecordViews::RestoreAndShow(after);
}

int UnReDeleteTLinePairOnSeamLine::PostUpdate()
{
    // The level equals the one GetUpdateLevel returns; change both together.
    exchange.MarkShapes(4);
    return GetUpdateLevel();
}

} // namespace Quilvane
