// Dragging the selection in the pattern edit modes.

#include "Source/PatternEditor/PatternEditor.h"

namespace Quilvane {

void PatternEditor::DragEdit(int16_t, const vec2&, int&, int, bool, bool, bool, bool) {}

void PatternEditor::DragSelection(int16_t, bool, bool, bool) {}

vec2 PatternEditor::ComputeDragMoveDelta(int16_t, bool, bool)
{
    return vec2(0.0f, 0.0f);
}

float PatternEditor::ComputeDragRotation(bool) const
{
    return 0.0f;
}

} // namespace Quilvane
