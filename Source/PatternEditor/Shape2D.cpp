/*
 * Keeps a shape's outline and the data derived from it. Each appended point or line enters a
 * working list and an owning store, which must stay in step. RefreshLines renews indices, curve
 * points and outline parameters, and the crossing search tests a temporary line against the
 * outline.
 */
#include "Source/PatternEditor/Shape2D.h"

#include "Source/PatternEditor/Line.h"
#include "Source/PatternEditor/LineHelpers.h"

namespace Quilvane {

Shape2D::Shape2D() = default;

Shape2D::~Shape2D()
{
    // The working lists are emptied before the stores delete the same objects, so they never hold
    // freed pointers.
    listLine.Clear(false);
    lineStore.Clear(true);
    listPoint.Clear(false);
    pointStore.Clear(true);
    DetachLinksBeforeDestruction(this, this);
}

Point* Shape2D::AppendOutlinePoint(Point* point)
{
    listPoint.push_back(point);
    pointStore.push_back(point);
    return point;
}

Line* Shape2D::AppendOutlineLine(Line* line)
{
    listLine.push_back(line);
    lineStore.push_back(line);
    return line;
}

void Shape2D::RefreshLines()
{
    listLine.UpdateLineIndices();
    listLine.UpdateCurvePoints();
    listLine.UpdateOutlineParameters(GetWorldMatrix());
}

bool Shape2D::FindFirstOutlineCrossing(const vec2& from, const vec2& to, vec2& out) const
{
    Point start(from, false);
    Point end(to, false);
    Line probe(&start, &end, false, ElementOrigin());
    LineParameterSet set;
    probe.IntersectWithShapeOutline(this, LineDetail::Identity(), set);
    if (set.empty())
        return false;
    out = probe.EvaluateAt(*set.begin());
    return true;
}

} // namespace Quilvane
