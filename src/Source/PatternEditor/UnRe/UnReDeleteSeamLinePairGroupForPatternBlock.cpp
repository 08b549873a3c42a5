#include "Source/PatternEditor/UnRe/UnReDeleteSeamLinePairGroupForPatternBlock.h"

namespace Quilvane {

UnReDeleteSeamLinePairGroupForPatternBlock::UnReDeleteSeamLinePairGroupForPatternBlock(
    Editor2D* editor, const SeamLinePairGroupList& groups, std::vector<BlockEntry> blockEntries,
    std::vector<SelectedElement> selectionBefore, std::vector<SelectedElement> selectionAfter)
    : UnReFunctionCloth(editor)
{
}

void UnReDeleteSeamLinePairGroupForPatternBlock::Print(FILE* stream) const {}

void UnReDeleteSeamLinePairGroupForPatternBlock::UndoChange(Editor2D* editor) {}

void UnReDeleteSeamLinePairGroupForPatternBlock::RedoChange(Editor2D* editor) {}

void UnReDeleteSeamLinePairGroupForPatternBlock::Exchange(bool undo) {}

} // namespace Quilvane
