#include "Source/PatternEditor/UnRe/UnReAdjustPatternBlockBorder.h"

namespace Quilvane {

UnReAdjustPatternBlockBorder::UnReAdjustPatternBlockBorder(Editor2D* editor, PatternBlockBorderMap borders)
    : UnReFunctionCloth(editor)
{
}

void UnReAdjustPatternBlockBorder::Print(FILE* stream) const {}

void UnReAdjustPatternBlockBorder::UndoChange(Editor2D* editor) {}

void UnReAdjustPatternBlockBorder::RedoChange(Editor2D* editor) {}

void UnReAdjustPatternBlockBorder::Exchange() {}

} // namespace Quilvane
