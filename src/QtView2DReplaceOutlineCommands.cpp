// Replace as Pattern Outline: a pattern's selected outline run redrawn along
// the selected lines of one of its internal shapes.

#include "QtView2D.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"

namespace Quilvane {

void QtView2D::OnSelectedSwapLine()
{
    RunShapeCommand([](PatternEditor& editor) { editor.ReplaceAsPatternOutline(); }, false, true);
}

} // namespace Quilvane
