// The press in the shape drawing modes and in the point-adding mode.

#include "Source/PatternEditor/PatternEditor.h"

namespace Quilvane {

void PatternEditor::PressDrawShape(int16_t, const vec2&, int&) {}

void PatternEditor::PressAddPoint(const vec2&, int&) {}

bool PatternEditor::AddPointOnPickedSegment()
{
    return false;
}

} // namespace Quilvane
