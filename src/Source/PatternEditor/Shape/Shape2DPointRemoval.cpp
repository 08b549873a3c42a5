// Taking the selected points out of a shape's outline, for the deletion of
// the selection: the lines around each removed run become one.

#include <algorithm>
#include <vector>

#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "Source/PatternEditor/UnRe/UndoShapePointLine.h"

namespace Quilvane {

namespace {

bool HasSelectedControlPoint(const LineList& lines)
{
    for (const Line* line : lines) {
        if (!line)
            continue;
        for (const Point* point : line->GetControlPoints())
            if (point && point->IsSelected())
                return true;
    }
    return false;
}

} // namespace

bool Shape2D::IsNotWhollySelected()
{
    if (!HasSelectedPoint() && !HasSelectedLine() && !HasSelectedControlPoint(listLine))
        return true;
    const bool collapses = DeletionLeavesTooFewPoints();
    // The test marks the doomed points through their list indices.
    listPoint.UpdatePointIndices();
    return !collapses;
}

void Shape2D::RemoveSelectedPoints(UndoShapePointLine& snapshot)
{
    // Doomed points (selected, or an end of a selected line) come back
    // marked with the point count as their index.
    const bool collapses = DeletionLeavesTooFewPoints();
    const uint32_t mark = static_cast<uint32_t>(listPoint.size());
    const auto doomed = [mark](const Point* point) { return !point || point->GetListIndex() == mark; };
    bool any = false;
    for (const Point* point : listPoint)
        any = any || doomed(point);
    if (collapses || !any) {
        listPoint.UpdatePointIndices();
        return;
    }

    const bool closed = listLine.IsClosed();
    const size_t count = listLine.size();
    std::vector<Line*> kept;
    for (size_t i = 0; i < count; ++i) {
        Line* line = listLine[i];
        if (!line || doomed(line->GetStartPoint()))
            continue;
        // The line takes over the run of lines up to the next point that
        // stays; an open outline's trailing run has none and goes.
        size_t last = i;
        while (doomed(listLine[last]->GetEndPoint())) {
            if (last + 1 == count && !closed)
                break;
            last = (last + 1) % count;
            if (last == i || !listLine[last])
                break;
        }
        Point* end = listLine[last]->GetEndPoint();
        if (doomed(end))
            continue;
        if (end != line->GetEndPoint()) {
            // The snapshot hands the line its former ends back on undo.
            UndoLinePoint entry;
            entry.lineIndex = i;
            entry.startPoint = line->GetStartPoint();
            entry.endPoint = line->GetEndPoint();
            entry.controlPoints.assign(line->GetControlPoints().begin(), line->GetControlPoints().end());
            snapshot.AddLinePoint(entry);
            line->SetEndPoint(end);
        }
        kept.push_back(line);
    }

    std::vector<Point*> points;
    for (Point* point : listPoint)
        if (!doomed(point))
            points.push_back(point);
    // The working lists only: the stores keep the removed items for the
    // snapshot that brings them back.
    listPoint.assign(points.begin(), points.end());
    listLine.assign(kept.begin(), kept.end());
    RenumberOutline();
}

Line* Shape2D::FindSingleSelectedCurvePointLine() const
{
    Line* found = nullptr;
    for (Line* line : listLine) {
        if (!line)
            continue;
        const PointList& controls = line->GetControlPoints();
        const bool curvePointSelected = std::any_of(controls.begin(), controls.end(),
                                                    [](const Point* point) { return point && point->IsSelected(); });
        if (!curvePointSelected && !line->IsSelected())
            continue;
        if (found)
            return nullptr;
        if (!curvePointSelected || (line->GetType() != 3 && line->IsSelected()))
            return nullptr;
        found = line;
    }
    return found;
}

} // namespace Quilvane
