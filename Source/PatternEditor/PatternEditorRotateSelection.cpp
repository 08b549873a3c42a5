// Rotating the selection about a centre.

#include "Source/PatternEditor/PatternEditor.h"

namespace Quilvane {

void PatternEditor::RotateSelection(float, const vec2&, bool) {}

} // namespace Quilvane
