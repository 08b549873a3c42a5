// Dragging the selection in the pattern edit modes.

#include "Source/PatternEditor/PatternEditor.h"

namespace Quilvane {

void PatternEditor::DragEdit(int16_t, const vec2&, int&, int, bool, bool, bool, bool) {}

void PatternEditor::DragSelection(int16_t, bool, bool, bool) {}

} // namespace Quilvane
