/*
 * Converts lines between curve types and records each conversion for undo. Both directions follow
 * the same order: snapshot the line, swap its type and control points while keeping the old ones,
 * rebuild the affected shapes, then file a record built from the snapshots and old points. The
 * record joins the caller's group when one is passed and otherwise becomes its own undo step.
 */
#include <algorithm>
#include <memory>
#include <set>
#include <vector>

#include "Source/Ingredient/Library.h"
#include "Source/PatternEditor/Line.h"
#include "Source/PatternEditor/Pattern.h"
#include "Source/PatternEditor/PatternEditor.h"
#include "Source/PatternEditor/Point.h"
#include "Source/PatternEditor/PointList.h"
#include "Source/PatternEditor/Shape2D.h"
#include "Source/PatternEditor/UnReChangeLineType.h"
#include "Source/PatternEditor/UnReMultipleOperations.h"
#include "Source/PatternEditor/UnReSelection.h"

namespace Quilvane {

namespace {

// The line takes the type and the new control points, on its linked lines
// too, and keeps the new points in its store. Its old control points are
// handed back for the undo record.
PointList RetypeLine(Line& line, int type, const PointList& points)
{
    // Copied before SetTypeLinked, which puts the new points in place of these.
    PointList old(false);
    old.assign(line.GetControlPoints().begin(), line.GetControlPoints().end());
    line.SetTypeLinked(type, points, true);
    line.AdoptControlPoints();
    return old;
}

// Into the caller's group when there is one, else a step of its own.
void AddOrPush(PatternEditor& editor, UnReMultipleOperations* group, std::unique_ptr<UnReFunction> record)
{
    if (group)
        group->Add(std::move(record));
    else
        editor.AddUndo(std::move(record));
}

} // namespace

void PatternEditor::ConvertToCubicSpline()
{
    std::vector<Pattern*> patterns;
    for (Shape2D* shape : GetPatterns())
        if (auto* pattern = dynamic_cast<Pattern*>(shape))
            patterns.push_back(pattern);
    std::vector<Line*> lines;
    std::vector<Shape2D*> shapes;
    // The editor keeps no dummy shapes of its own: the patterns' are
    // collected with each pattern.
    CollectCurvesWithSelectedControlPoints({}, patterns, lines, shapes);
    // The two lists are paired by index, line i belonging to shape i, so lists of unequal length
    // are not converted.
    if (lines.size() == shapes.size())
        ConvertBezierLinesToCurves(lines, shapes, nullptr);
}

// Converts lines of type 3 only and skips null entries. If no line qualifies, no undo record is
// made.
void PatternEditor::ConvertBezierLinesToCurves(const std::vector<Line*>& lines, const std::vector<Shape2D*>& shapes,
                                               UnReMultipleOperations* group)
{
    UnReChangeLine::Snapshots snapshots;
    std::vector<PointList> removed;
    std::vector<Shape2D*> changed;
    for (size_t i = 0; i < lines.size() && i < shapes.size(); ++i) {
        Line* line = lines[i];
        if (!line || line->GetType() != 3)
            continue;
        // Must precede RetypeLine, or the snapshot would hold the converted line. Snapshots and
        // removed grow together, so equal indices refer to the same line.
        snapshots.push_back(std::make_unique<UndoLine>(line, shapes[i]));
        std::vector<vec2> positions;
        line->CollectShapePoints(positions);
        PointList points(false);
        for (const vec2& position : positions)
            points.push_back(new Point(position, false, 2));
        // The collected shape points become the control points of a type 2 line; a line that
        // yields none becomes type 0.
        removed.push_back(RetypeLine(*line, points.empty() ? 0 : 2, points));
        // Each shape is listed once, so three converted lines of one shape cause a single rebuild
        // after all of them have changed.
        if (std::find(changed.begin(), changed.end(), shapes[i]) == changed.end())
            changed.push_back(shapes[i]);
    }
    for (Shape2D* shape : changed)
        if (shape)
            shape->RebuildGeometryWithTwins(true, true);
    if (snapshots.empty())
        return;
    AddOrPush(*this, group, std::make_unique<UnReChangeLineType>(this, std::move(snapshots), std::move(removed)));
}

// Returns false, with nothing changed, for a null line or one already of type 3.
bool PatternEditor::ConvertLineToBezier(Line* line, UnReMultipleOperations* group)
{
    if (!line || line->GetType() == 3)
        return false;
    Library* library = Library::GetInstance();
    std::vector<SelectedElement> before;
    library->CollectSelectedElements(before);
    // The line is paired with the editor's current shape, not with one looked up from the line, so
    // that shape must be the line's owner for the rebuild to reach it.
    Shape2D* shape = GetCurrentShape();
    UnReChangeLine::Snapshots snapshots;
    snapshots.push_back(std::make_unique<UndoLine>(line, shape));

    PointList handles(false);
    // The control points start on the line's ends: a line from (0, 0) to (10, 0) gets handles at
    // exactly those two positions.
    handles.push_back(new Point(line->GetStartPoint()->GetPosition2D(), true, 3));
    handles.push_back(new Point(line->GetEndPoint()->GetPosition2D(), true, 3));

    library->ClearSelection();
    line->SelectUnlessLinkedSelected();
    std::vector<SelectedElement> after;
    library->CollectSelectedElements(after);
    // The selection change is filed before the type change. Without a group they are two separate
    // undo steps.
    AddOrPush(*this, group, std::make_unique<UnReSelection>(this, std::move(before), std::move(after)));

    std::vector<PointList> removed;
    removed.push_back(RetypeLine(*line, 3, handles));
    if (shape)
        shape->RebuildGeometryWithTwins(true, true);
    AddOrPush(*this, group, std::make_unique<UnReChangeLineType>(this, std::move(snapshots), std::move(removed)));
    return true;
}

} // namespace Quilvane
