#include <algorithm>
#include <memory>
#include <set>
#include <vector>

#include "Source/Ingredient/Element/UtilityForLinkedPrimitive.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Simulate/Controller.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Line/PointList.h"
#include "Source/PatternEditor/Line/ThickParametricLine.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "Source/PatternEditor/UnRe/UnReChangeLineType.h"
#include "Source/PatternEditor/UnRe/UnReMergeLine.h"
#include "Source/PatternEditor/UnRe/UnReMultipleOperations.h"
#include "Source/PatternEditor/UnRe/UnReSelection.h"

namespace Quilvane {

namespace {

// The line takes the type and the new control points, on its linked lines
// too. Its store takes the old points as well as the new ones, so that the
// line alone owns every point it showed: undo shows the old ones again, and
// the record, which may outlive the line, is handed none to delete.
void RetypeLine(Line& line, int type, const PointList& points)
{
    line.AdoptControlPoints();
    line.SetTypeLinked(type, points, true);
    line.AdoptControlPoints();
}

// Into the caller's group when there is one, else a step of its own.
void AddOrPush(PatternEditor& editor, UnReMultipleOperations* group, std::unique_ptr<UnReFunction> record)
{
    if (group)
        group->Add(std::move(record));
    else
        editor.AddUndo(std::move(record));
}

// An end of a dependent line laid on a line that a merge replaces, with
// where it stood, so that it can be laid on the merged line.
struct MovingEnd {
    PatternEditor::LineDependent dependent;
    vec2 position{0.0f, 0.0f};
};

// The merged line that took the place of the dependent's line: the new line
// itself on the merged shape, its linked copy on a twin.
Line* MergedLineFor(const MovingEnd& end, const std::vector<std::pair<Line*, Line*>>& pairs, Shape2D* shape)
{
    const PatternEditor::LineDependent& dependent = end.dependent;
    Shape2D* onShape = dependent.line ? dependent.line->GetShape() : nullptr;
    for (const auto& [replaced, merged] : pairs) {
        if (replaced == dependent.outlineLine)
            return merged;
        if (onShape && onShape != shape && IsLinkedPrimitive<Line>(replaced, dependent.outlineLine))
            return Line::FindLinkedLineInShape(merged, onShape);
    }
    return nullptr;
}

// Lays each moving end on its merged line at the nearest place to where it
// stood; the entries hold the old line and ratio for undo.
std::vector<UnReMergeLine::Reattachment> LayEndsOnMergedLines(const std::vector<MovingEnd>& ends,
                                                              const std::vector<std::pair<Line*, Line*>>& pairs,
                                                              Shape2D* shape)
{
    std::vector<UnReMergeLine::Reattachment> entries;
    for (const MovingEnd& end : ends) {
        const PatternEditor::LineDependent& dependent = end.dependent;
        UnReMergeLine::Reattachment entry;
        entry.group = dependent.group;
        if (dependent.line) {
            Line* merged = MergedLineFor(end, pairs, shape);
            if (!merged)
                continue;
            vec2 nearest(0.0f, 0.0f);
            float ratio = 0.0f;
            merged->GetNearestPoint(end.position, nearest, ratio);
            entry.parametricLine = dependent.line;
            entry.line = dependent.outlineLine;
            entry.ratio = dependent.parameter;
            entry.atStart = dependent.atStart;
            if (dependent.atStart) {
                dependent.line->SetStartLine(merged);
                dependent.line->SetStartRatio(ratio);
            } else {
                dependent.line->SetEndLine(merged);
                dependent.line->SetEndRatio(ratio);
            }
        } else if (!entry.group) {
            continue;
        }
        entries.push_back(entry);
    }
    std::vector<SeamLinePairGroup*> rebuilt;
    for (const UnReMergeLine::Reattachment& entry : entries) {
        if (entry.group && std::find(rebuilt.begin(), rebuilt.end(), entry.group) == rebuilt.end()) {
            entry.group->RebuildSeamLinePairs();
            rebuilt.push_back(entry.group);
        }
    }
    return entries;
}

} // namespace

void PatternEditor::CollectShapesWithSelectedPoints(std::vector<Shape2D*>& shapes)
{
    const auto gather = [&](Shape2D* shape) {
        if (shape && shape->HasSelectedPoint() && std::find(shapes.begin(), shapes.end(), shape) == shapes.end())
            shapes.push_back(shape);
    };
    for (Shape2D* pattern : GetPatterns()) {
        gather(pattern);
        std::vector<Shape2D*> inner;
        if (pattern)
            pattern->CollectInnerShapes(inner);
        for (Shape2D* shape : inner)
            gather(shape);
    }
}

void PatternEditor::ConvertToCurvePoints()
{
    std::vector<Shape2D*> shapes;
    CollectShapesWithSelectedPoints(shapes);
    if (shapes.empty())
        return;

    auto group = std::make_unique<UnReMultipleOperations>(this, QString());
    for (Shape2D* shape : shapes) {
        if (!MergeLinesAtSelectedPoints(shape, 2, group.get(), true)) {
            group->Undo(this);
            group.reset();
            if (Controller* controller = Library::GetInstance()->GetClothController())
                controller->SetActive(false);
            return;
        }
    }
    if (group->Count() > 0)
        AddUndo(std::move(group));
}

bool PatternEditor::MergeLinesAtSelectedPoints(Shape2D* shape, int mergeMode, UnReMultipleOperations* group,
                                               bool checkValidity)
{
    if (!shape)
        return false;
    Library* library = Library::GetInstance();
    std::vector<SelectedElement> before;
    library->CollectSelectedElements(before);

    std::vector<Point*> selected;
    for (Point* point : shape->GetPointList()) {
        if (point && point->IsSelected())
            selected.push_back(point);
    }
    // What ends on the lines about to go, and where, before they go.
    std::vector<LineDependent> dependents;
    CollectSelectedEndLineDependents(dependents, shape);
    std::vector<MovingEnd> ends;
    for (const LineDependent& dependent : dependents) {
        MovingEnd end{dependent};
        if (dependent.outlineLine)
            end.position = dependent.outlineLine->EvaluateAt(dependent.parameter);
        ends.push_back(end);
    }

    auto snapshot = std::make_unique<UndoShapePointLine>(shape);
    auto newLines = std::make_unique<LineList>(true);
    std::vector<Line*> merged;
    std::vector<std::pair<Line*, Line*>> pairs;
    std::vector<std::pair<Point*, float>> pointParameters;
    if (!shape->MergeLinesAtSelectedPoints(selected, merged, pairs, mergeMode, pointParameters))
        return false;
    newLines->assign(merged.begin(), merged.end());

    // The shapes own what they show now; what left the outline is the
    // record's.
    std::vector<UndoShapePointLine*> ring;
    GetInstanceTwins<UndoShapePointLine>(snapshot.get(), ring);
    for (UndoShapePointLine* member : ring) {
        if (Shape2D* changed = member->GetShape())
            changed->SyncOwningCopies();
    }
    std::vector<std::vector<UnReMergeLine::Reattachment>> reattachments;
    reattachments.push_back(LayEndsOnMergedLines(ends, pairs, shape));

    std::vector<SelectedElement> after;
    library->CollectSelectedElements(after);
    UnReMergeLine::Snapshots snapshots;
    snapshots.push_back(std::move(snapshot));
    std::vector<std::unique_ptr<LineList>> lineLists;
    lineLists.push_back(std::move(newLines));
    auto record = std::make_unique<UnReMergeLine>(this, std::vector<Shape2D*>{shape}, std::move(snapshots),
                                                  std::vector<std::unique_ptr<PointList>>(1), std::move(lineLists),
                                                  std::move(reattachments), std::move(before), std::move(after));

    auto* pattern = dynamic_cast<Pattern*>(shape->GetOwnerPattern());
    if (checkValidity && pattern && !pattern->IsOutlineValid(true, true)) {
        // The outline and the moved ends go back; the record dies undone and
        // takes the merged lines with it.
        record->Undo(this);
        return false;
    }
    AddOrPush(*this, group, std::move(record));
    return true;
}

void PatternEditor::CollectCubicSplineCurves(std::vector<Line*>& lines, std::vector<Shape2D*>& shapes)
{
    std::vector<Pattern*> patterns;
    for (Shape2D* shape : GetPatterns())
        if (auto* pattern = dynamic_cast<Pattern*>(shape))
            patterns.push_back(pattern);
    // The editor keeps no dummy shapes of its own: the patterns' are
    // collected with each pattern.
    std::vector<Line*> curves;
    std::vector<Shape2D*> owners;
    CollectCurvesWithSelectedControlPoints({}, patterns, curves, owners);
    // Only Bezier curves become cubic splines.
    for (size_t i = 0; i < curves.size() && i < owners.size(); ++i) {
        if (curves[i] && curves[i]->GetType() == 3) {
            lines.push_back(curves[i]);
            shapes.push_back(owners[i]);
        }
    }
}

void PatternEditor::ConvertToCubicSpline()
{
    std::vector<Line*> lines;
    std::vector<Shape2D*> shapes;
    CollectCubicSplineCurves(lines, shapes);
    if (lines.size() == shapes.size())
        ConvertBezierLinesToCurves(lines, shapes, nullptr);
}

void PatternEditor::ConvertBezierLinesToCurves(const std::vector<Line*>& lines, const std::vector<Shape2D*>& shapes,
                                               UnReMultipleOperations* group)
{
    UnReChangeLine::Snapshots snapshots;
    std::vector<Shape2D*> changed;
    for (size_t i = 0; i < lines.size() && i < shapes.size(); ++i) {
        Line* line = lines[i];
        if (!line || line->GetType() != 3)
            continue;
        snapshots.push_back(std::make_unique<UndoLine>(line, shapes[i]));
        std::vector<vec2> positions;
        line->CollectShapePoints(positions);
        PointList points(false);
        for (const vec2& position : positions)
            points.push_back(new Point(position, false, 2));
        RetypeLine(*line, points.empty() ? 0 : 2, points);
        if (std::find(changed.begin(), changed.end(), shapes[i]) == changed.end())
            changed.push_back(shapes[i]);
    }
    for (Shape2D* shape : changed)
        if (shape)
            shape->RebuildGeometryWithTwins(true, true);
    if (snapshots.empty())
        return;
    AddOrPush(*this, group, std::make_unique<UnReChangeLineType>(this, std::move(snapshots), std::vector<PointList>{}));
}

bool PatternEditor::ConvertLineToBezier(Line* line, UnReMultipleOperations* group)
{
    if (!line || line->GetType() == 3)
        return false;
    Library* library = Library::GetInstance();
    std::vector<SelectedElement> before;
    library->CollectSelectedElements(before);
    Shape2D* shape = GetCurrentShape();
    UnReChangeLine::Snapshots snapshots;
    snapshots.push_back(std::make_unique<UndoLine>(line, shape));

    PointList handles(false);
    handles.push_back(new Point(line->GetStartPoint()->GetPosition2D(), true, 3));
    handles.push_back(new Point(line->GetEndPoint()->GetPosition2D(), true, 3));

    library->ClearSelection();
    line->SelectUnlessLinkedSelected();
    std::vector<SelectedElement> after;
    library->CollectSelectedElements(after);
    AddOrPush(*this, group, std::make_unique<UnReSelection>(this, std::move(before), std::move(after)));

    RetypeLine(*line, 3, handles);
    if (shape)
        shape->RebuildGeometryWithTwins(true, true);
    AddOrPush(*this, group, std::make_unique<UnReChangeLineType>(this, std::move(snapshots), std::vector<PointList>{}));
    return true;
}

} // namespace Quilvane
