// The 2D window's internal lines at an angle to a segment and the points
// added where a thick line starts or ends on the outline.

#include <QDialog>

#include "Dialog/DialogCreateRightAngleInnerShape.h"
#include "ProgramContexts.h"
#include "QtView2D.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/ParametricLine.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Shape/Shape2D.h"

namespace Quilvane {

// Returns 0 when there is no editor, no current shape or a negative start index, and 1 once the
// dialog has been shown, even if the user cancels it. The caller therefore can't tell from the
// result whether a line was added.
int QtView2D::AddAngledInternalLine(int kind)
{
    PatternEditor* editor = m_PatternEditor;
    Shape2D* shape = editor != nullptr ? editor->GetCurrentShape() : nullptr;
    if (shape == nullptr || editor->FindPerpendicularLineStart() < 0)
        return 0;
    RecordSenderAction();
    // A current shape that is not a Pattern counts as internal; the dialog and the editor call
    // both receive this flag.
    const bool internalShape = dynamic_cast<Pattern*>(shape) == nullptr;
    {
        // The inner block destroys the dialog before the selection is cleared and the view
        // redrawn.
        DialogCreateRightAngleInnerShape dialog(ProgramDialogContext(), GetMainWindow(), editor, kind, internalShape,
                                                shape->GetPickedPoint() != nullptr);
        if (dialog.exec() == QDialog::Accepted) {
            PatternEditor::PerpendicularLineParameters parameters = dialog.GetParameters();
            editor->AddPerpendicularInternalLine(kind, parameters, internalShape, false);
        }
    }
    // Runs after a cancel as well, so no selection, preview points or picked segments carry over
    // into the next command.
    editor->ClearSelectionLists();
    editor->GetPerpendicularPreviewPoints().clear();
    editor->ClearPickedSegments();
    Library::GetInstance()->ClearCurrentAction();
    Refresh();
    return 1;
}

// The three handlers differ only in the kind they pass: 0 here, then 1 and 2. Their check repeats
// the helper's, which also spares the redraw when nothing can start.
void QtView2D::OnAddInternalLineAsAngleAxisX()
{
    if (m_PatternEditor == nullptr || m_PatternEditor->FindPerpendicularLineStart() < 0)
        return;
    AddAngledInternalLine(0);
    Refresh();
}

void QtView2D::OnAddInternalLineAsAngleAxisY()
{
    if (m_PatternEditor == nullptr || m_PatternEditor->FindPerpendicularLineStart() < 0)
        return;
    AddAngledInternalLine(1);
    Refresh();
}

void QtView2D::OnAddInternalLineAsAngleLocal()
{
    if (m_PatternEditor == nullptr || m_PatternEditor->FindPerpendicularLineStart() < 0)
        return;
    AddAngledInternalLine(2);
    Refresh();
}

// Borrows the shape's pick to add the point: it aims the pick at the line where the parametric
// line starts or ends, then calls AddPointAtPick.
void QtView2D::AddPointAtParametricLineEnd(bool start)
{
    PatternEditor* editor = m_PatternEditor;
    if (editor == nullptr)
        return;
    ParametricLine* line = editor->GetCurrentParametricLine();
    Shape2D* pick = editor->GetPickedShape();
    if (line == nullptr || pick == nullptr)
        return;
    Line* target = start ? line->GetStartLine() : line->GetEndLine();
    // The pick can only point at a line of its own shape.
    if (target == nullptr || line->GetShape() != pick)
        return;
    RecordSenderAction();
    // Saved before the pick is overwritten below.
    const vec2 savedPosition = pick->GetPickedPointStart();
    Line* savedLine = pick->GetPickedLine();
    const float savedParameter = pick->GetPickedLineParam();

    const float ratio = start ? line->GetStartRatio() : line->GetEndRatio();
    pick->SetPickedLine(target);
    pick->SetPickedLineParam(ratio);
    // Line, parameter and position must agree: with a ratio of 0.25, the position is the target
    // evaluated at 0.25.
    pick->SetPickedPointStart(target->EvaluateAt(ratio));
    // Only a failed add puts the old line and parameter back, while the position is restored
    // either way.
    if (!editor->AddPointAtPick()) {
        pick->SetPickedLine(savedLine);
        pick->SetPickedLineParam(savedParameter);
    }
    pick->SetPickedPointStart(savedPosition);
    Refresh();
    Library::GetInstance()->ClearCurrentAction();
}

void QtView2D::OnAddPointSplitLineOnStartPoint()
{
    AddPointAtParametricLineEnd(true);
}

void QtView2D::OnAddPointSplitLineOnEndPoint()
{
    AddPointAtParametricLineEnd(false);
}

} // namespace Quilvane
