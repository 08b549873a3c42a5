// The 2D window's commands that split lines or add points to outlines.

#include "QtView2D.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"

namespace Quilvane {

void QtView2D::OnSnapToInnerPointAndAddPoint()
{
    RunShapeCommand([](PatternEditor& editor) { editor.SnapToInnerPoint(true); }, false);
}

} // namespace Quilvane
