// The 2D window's command that extends and trims internal lines to their
// pattern's outline.

#include "QtView2D.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"

namespace Quilvane {

void QtView2D::OnSnapToInnerPoint()
{
    RunShapeCommand([](PatternEditor& editor) { editor.SnapToInnerPoint(); }, false);
}

} // namespace Quilvane
