// Which point a point sits next to, and the connected runs of a shape's
// lines, for the snapping and tracing tools.

#include <algorithm>
#include <cmath>
#include <vector>

#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/LineList.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Line/PointList.h"
#include "Source/PatternEditor/Shape/Shape2D.h"

namespace Quilvane {

namespace {

// The kind of a Bezier handle point.
constexpr int kBezierHandleKind = 3;

// The handle's or curve point's neighbour on its own line.
Point* ControlPointNeighbour(const Line& line, size_t index)
{
    const PointList& controls = line.GetControlPoints();
    if (controls[index]->GetKind() == kBezierHandleKind)
        return 2 * index < controls.size() ? line.GetStartPoint() : line.GetEndPoint();
    return index == 0 ? line.GetStartPoint() : controls[index - 1];
}

} // namespace

// The neighbour counts only when this returns true: a point found to be its own neighbour returns
// false with the pointer still set and the distance 0.
bool Shape2D::GetNeighbourPoint(const Point* point, Point*& neighbour, float& distance) const
{
    neighbour = nullptr;
    distance = 0.0f;
    if (!point)
        return false;
    if (point->GetKind() == 0) {
        if (const Line* line = listLine.FindLineStartingAt(point))
            neighbour = line->GetEndPoint();
    } else {
        for (const Line* line : listLine) {
            const PointList& controls = line->GetControlPoints();
            const auto at = std::find(controls.begin(), controls.end(), point);
            if (at != controls.end()) {
                neighbour = ControlPointNeighbour(*line, static_cast<size_t>(at - controls.begin()));
                break;
            }
        }
    }
    if (!neighbour || neighbour == point)
        return false;
    const vec2& a = point->GetPosition2D();
    const vec2& b = neighbour->GetPosition2D();
    distance = std::hypot(b.x - a.x, b.y - a.y);
    return true;
}

// Appends to the list without clearing it. A new run starts wherever a line does not begin at the
// very point object the previous one ended on, so two points at equal positions still break a run.
void Shape2D::CollectLineChains(std::vector<LineChainRecord>& out)
{
    LineChainRecord* run = nullptr;
    for (Line* line : listLine) {
        if (!line)
            continue;
        if (!run || run->end != line->GetStartPoint()) {
            out.push_back(LineChainRecord{this, LineList(), line->GetStartPoint(), nullptr});
            // Taken again after each push_back, which may move the records.
            run = &out.back();
        }
        run->lines.push_back(line);
        run->end = line->GetEndPoint();
    }
}

} // namespace Quilvane
