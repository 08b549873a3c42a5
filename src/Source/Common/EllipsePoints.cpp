/*
 * Turns a centre and a corner into twelve points, four cubic Bézier quarters, with one kind per
 * point; the last quarter leads back to the first point, which is not repeated.
 */
#include "Source/Common/EllipsePoints.h"

#include <cmath>

#include "Simulation/Base/VectorMath.h"

namespace Quilvane {

void BuildEllipsePoints(const vec2& centre, const vec2& corner, std::vector<vec2>& points, std::vector<int32_t>& types,
                        bool alternative)
{
    points.clear();
    types.clear();
    const float dx = corner.x - centre.x;
    const float dy = corner.y - centre.y;
    const float radius = std::hypot(dx, dy);
    // With centre (0, 0) and corner (3, 4) the circle has radius 5, the ellipse half axes 3 and 4.
    const float rx = alternative ? std::fabs(dx) : radius;
    const float ry = alternative ? std::fabs(dy) : radius;
    // The negated comparisons reject NaN too; both lists are already empty here.
    if (!(rx > 1e-5f) || !(ry > 1e-5f) || !std::isfinite(rx) || !std::isfinite(ry))
        return;
    // The handle length that makes a cubic quarter closest to the arc.
    constexpr float kQuarter = 0.5522847498f;
    const vec2 axisPoints[4] = {vec2(rx, 0.0f), vec2(0.0f, ry), vec2(-rx, 0.0f), vec2(0.0f, -ry)};
    // The counter-clockwise tangent at each of them, handle-long.
    const vec2 tangents[4] = {vec2(0.0f, ry * kQuarter), vec2(-rx * kQuarter, 0.0f), vec2(0.0f, -ry * kQuarter),
                              vec2(rx * kQuarter, 0.0f)};
    for (int i = 0; i < 4; ++i) {
        const int next = (i + 1) % 4;
        const vec2 from = centre + axisPoints[i];
        const vec2 to = centre + axisPoints[next];
        points.push_back(from);
        types.push_back(0);
        points.push_back(from + tangents[i]);
        types.push_back(3);
        // This handle lies against the tangent at the end point, so neighbouring quarters join
        // smoothly.
        points.push_back(to - tangents[next]);
        types.push_back(3);
    }
}

} // namespace Quilvane
