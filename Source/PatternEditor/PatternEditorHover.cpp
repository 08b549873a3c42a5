/*
 * Passes Reset on to Editor2D; refreshing the selected points and hovering change nothing here.
 */
#include "Source/PatternEditor/PatternEditor.h"

namespace Quilvane {

void PatternEditor::Reset()
{
    Editor2D::Reset();
}

void PatternEditor::RefreshSelectedPoints() {}

void PatternEditor::UpdateHover(const vec2& /*point*/, int& /*cursor*/, bool /*keepSelection*/) {}

} // namespace Quilvane
