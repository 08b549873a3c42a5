#include "Source/Ingredient/SelectingTool3D.h"

#include <algorithm>
#include <cfloat>

#include "Simulation/Base/PlaneGeometry.h"
#include "Source/Common/KqAssert.h"

namespace Quilvane {

namespace {

constexpr const char* kSource = "Source/Ingredient/SelectingTool3D";

} // namespace

const vec2& SelectingTool3D::GetLastPoint() const
{
    kqAssert(!points.empty(), kSource, __LINE__);
    return points.empty() ? currentPoint : points.back();
}

void SelectingTool3D::GetBounds(vec2& min, vec2& max) const
{
    min = vec2(FLT_MAX, FLT_MAX);
    max = vec2(-FLT_MAX, -FLT_MAX);
    const auto widen = [&](const vec2& p) {
        min = vec2(std::min(min.x, p.x), std::min(min.y, p.y));
        max = vec2(std::max(max.x, p.x), std::max(max.y, p.y));
    };
    for (const vec2& p : points)
        widen(p);
    widen(currentPoint);
}

void SelectingTool3D::MakeRectanglePolygon()
{
    if (mode != kRectangle || points.empty())
        return;
    const vec2 first = points.front();
    const float x0 = std::min(first.x, currentPoint.x);
    const float x1 = std::max(first.x, currentPoint.x);
    const float y0 = std::min(first.y, currentPoint.y);
    const float y1 = std::max(first.y, currentPoint.y);
    points = {vec2(x0, y0), vec2(x1, y0), vec2(x1, y1), vec2(x0, y1)};
}

bool SelectingTool3D::IsInside(const vec2& point) const
{
    if (points.size() < 3)
        return false;
    return IsInsideByRayParity(point, [this](const auto& visit) {
        for (size_t i = 0; i < points.size(); ++i)
            visit(points[i], points[(i + 1) % points.size()]);
    });
}

void SelectingTool3D::SelectPoints(const std::vector<std::vector<vec2>>& positions,
                                   std::set<std::pair<int32_t, int32_t>>& out)
{
    MakeRectanglePolygon();
    out.clear();
    for (size_t i = 0; i < positions.size(); ++i)
        for (size_t j = 0; j < positions[i].size(); ++j)
            if (IsInside(positions[i][j]))
                out.insert({static_cast<int32_t>(i), static_cast<int32_t>(j)});
}

} // namespace Quilvane
