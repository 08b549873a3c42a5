#include "Source/PatternEditor/UnRe/UnReChangePatternBlockShape.h"

namespace Quilvane {

UnReChangePatternBlockShape::UnReChangePatternBlockShape(Editor2D* editor, std::vector<Entry> entries)
    : UnReFunctionCloth(editor)
{
}

UnReChangePatternBlockShape::~UnReChangePatternBlockShape() {}

void UnReChangePatternBlockShape::Print(FILE* stream) const {}

void UnReChangePatternBlockShape::UndoChange(Editor2D* editor) {}

void UnReChangePatternBlockShape::RedoChange(Editor2D* editor) {}

void UnReChangePatternBlockShape::Exchange(Entry& entry) {}

} // namespace Quilvane
