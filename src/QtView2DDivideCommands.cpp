// The 2D window's commands that divide internal shapes and refit curves.
// Each is an undo step of its own, named by the operation.

#include "QtView2D.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Shape/Shape2D.h"

namespace Quilvane {

void QtView2D::OnCutInternal()
{
    PatternEditor* editor = m_PatternEditor;
    if (editor == nullptr)
        return;
    Shape2D* current = editor->GetCurrentShape();
    if (current == nullptr)
        return;
    if (current->GetPickedPoint() != nullptr)
        editor->DivideInternal(0);
    else if (current->GetPickedLine() != nullptr)
        editor->DivideInternal(1);
}

void QtView2D::OnOptimizeCurveFit()
{
    PatternEditor* editor = m_PatternEditor;
    if (editor == nullptr)
        return;
    editor->OptimizeAllCurvePoints(false, nullptr);
}

} // namespace Quilvane
