// The 2D window's commands that add points at line crossings, turn a picked
// point into a segment point and give a segment a typed length.

#include "Dialog/DialogChangeLength.h"
#include "ProgramContexts.h"
#include "QtView2D.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Shape/Shape2D.h"

namespace Quilvane {

namespace {

// The shape's picked line when it is still one of its lines, else its only
// line; null otherwise.
Line* LengthLine(Shape2D* shape)
{
    const LineList& lines = shape->GetLineList();
    Line* picked = shape->GetPickedLine();
    for (Line* line : lines)
        if (line != nullptr && line == picked)
            return line;
    return lines.size() == 1 ? lines[0] : nullptr;
}

} // namespace

void QtView2D::OnAddPointAtIntersection()
{
    RunShapeCommand([](PatternEditor& editor) { editor.AddPointsAtIntersections(); }, true);
}

void QtView2D::OnConvertToSegmentPoint()
{
    RunShapeCommand([](PatternEditor& editor) { editor.ConvertToSegmentPoint(); }, true);
}

void QtView2D::OnChangeLength()
{
    PatternEditor* editor = GetPatternEditor();
    if (editor == nullptr)
        return;
    Shape2D* shape = editor->GetCurrentShape();
    if (shape == nullptr)
        shape = editor->GetCurrentPatternIfValid();
    Line* line = shape != nullptr ? LengthLine(shape) : nullptr;
    if (line == nullptr || line->GetStartPoint() == nullptr || line->GetEndPoint() == nullptr)
        return;

    editor->BeginLengthPreview(shape, line);
    bool accepted = false;
    float length = 0.0f;
    int location = 0;
    {
        // Every run starts on the start point.
        DialogChangeLength dialog(ProgramDialogContext(), GetMainWindow(), line->GetLength(shape->GetWorldMatrix()), 0);
        accepted = dialog.exec() == QDialog::Accepted;
        length = dialog.GetLength();
        location = dialog.GetLocation();
    }
    // The preview goes before the change is made for good.
    editor->EndLengthPreview();
    if (accepted) {
        RecordSenderAction();
        editor->ChangeLength(shape, line, length, location, true);
        Library::GetInstance()->ClearCurrentAction();
    }
    editor->ClearSelectionLists();
    Refresh();
}

} // namespace Quilvane
