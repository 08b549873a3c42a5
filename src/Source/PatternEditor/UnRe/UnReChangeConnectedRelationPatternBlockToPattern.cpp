#include "Source/PatternEditor/UnRe/UnReChangeConnectedRelationPatternBlockToPattern.h"

namespace Quilvane {

UnReChangeConnectedRelationPatternBlockToPattern::UnReChangeConnectedRelationPatternBlockToPattern(
    Editor2D* editor, PatternBlockLinkState entries)
    : UnReFunctionCloth(editor)
{
}

void UnReChangeConnectedRelationPatternBlockToPattern::Print(FILE* stream) const {}

void UnReChangeConnectedRelationPatternBlockToPattern::UndoChange(Editor2D* editor) {}

void UnReChangeConnectedRelationPatternBlockToPattern::RedoChange(Editor2D* editor) {}

void UnReChangeConnectedRelationPatternBlockToPattern::Exchange() {}

} // namespace Quilvane
