// The 2D window's commands that add points at line crossings, turn a picked
// point into a segment point and give a segment a typed length.

#include <vector>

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

// The one line selected over all patterns and their inner shapes, with its
// shape; null when none or several are.
Line* OnlySelectedLine(PatternEditor& editor, Shape2D*& owner)
{
    Line* found = nullptr;
    owner = nullptr;
    auto scan = [&](Shape2D* shape) {
        for (Line* line : shape->GetLineList()) {
            if (line == nullptr || !line->IsSelected())
                continue;
            if (found != nullptr)
                return false;
            found = line;
            owner = shape;
        }
        return true;
    };
    for (Shape2D* pattern : editor.GetPatterns()) {
        if (pattern == nullptr || !scan(pattern))
            return nullptr;
        std::vector<Shape2D*> inner;
        pattern->CollectInnerShapes(inner);
        for (Shape2D* shape : inner)
            if (shape != nullptr && !scan(shape))
                return nullptr;
    }
    return found;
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
    // A click of the edit tool leaves the line it chose selected but no
    // current shape behind: that one selected line is meant.
    if (line == nullptr) {
        Shape2D* owner = nullptr;
        if (Line* selected = OnlySelectedLine(*editor, owner)) {
            shape = owner;
            line = selected;
        }
    }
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
