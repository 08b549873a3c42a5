// The mouse release of the 2D window and the auto-pan.

#include "Source/PatternEditor/PatternEditor.h"

namespace Quilvane {

int PatternEditor::OnMouseRelease(const vec2&, Shape2D*, bool, const vec2&, int&, bool)
{
    return 0;
}

} // namespace Quilvane
