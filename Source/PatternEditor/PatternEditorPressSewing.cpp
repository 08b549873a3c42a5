// The press in the sewing modes.

#include "Source/PatternEditor/PatternEditor.h"

namespace Quilvane {

void PatternEditor::PressSegmentSewing(int16_t, int&) {}

void PatternEditor::PressFreeSewing(int16_t, const vec2&, int&) {}

void PatternEditor::PressEditSewing(const vec2&, const vec2&, int&) {}

} // namespace Quilvane
