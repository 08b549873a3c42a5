// The line's edge grid: its sampled segments bucketed by cell for
// proximity queries that do not grow with the number of segments.

#include <algorithm>
#include <cmath>

#include "Source/Common/SaturatingCast.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/LineHelpers.h"
#include "Source/PatternEditor/Line/Point.h"

namespace Quilvane {

using namespace LineDetail;

void Line::BuildEdgeGrid(float cellSize, const mat3& transform)
{
    if (sampledPoints.empty())
        return;
    edgeGrid.Clear();
    // Room in each bucket grows with the cell: larger cells hold more segments.
    const int step = std::max(5, SaturatingCast<int>(std::trunc(cellSize) * 5.0f));
    edgeGrid.Init(static_cast<int>(std::min<size_t>(sampledPoints.size(), INT32_MAX)), step);

    std::vector<vec2> points;
    points.reserve(sampledPoints.size());
    for (const Point* point : sampledPoints)
        points.push_back(Map2D(transform, point->GetPosition2D()));

    std::vector<vec2> minima;
    std::vector<vec2> maxima;
    minima.reserve(points.size());
    maxima.reserve(points.size());
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        const vec2& a = points[i];
        const vec2& b = points[i + 1];
        minima.emplace_back(std::min(a.x, b.x) - 1.0f, std::min(a.y, b.y) - 1.0f);
        maxima.emplace_back(std::max(a.x, b.x) + 1.0f, std::max(a.y, b.y) + 1.0f);
    }
    edgeGrid.SetCellSize(cellSize);
    edgeGrid.InsertPolyline(points, minima, maxima);
}

} // namespace Quilvane
