// A pattern's box with its outer seam allowances: their offset outlines lie
// outside the pattern's own outline.

#include <vector>

#include "Source/PatternEditor/Shape/Shape2D.h"
#include "Source/PatternEditor/Shape/Shape2DHelpers.h"

namespace Quilvane {

using namespace ShapeDetail;

namespace {

SeamAllowanceOutlineSource seamAllowanceOutlineSource = nullptr;

} // namespace

void SetSeamAllowanceOutlineSource(SeamAllowanceOutlineSource source)
{
    seamAllowanceOutlineSource = source;
}

void Shape2D::ExtendBoundsBySeamAllowance()
{
    if (GetType() != kPatternType || !IsPattern() || !seamAllowanceOutlineSource)
        return;
    const mat3 world = GetWorldMatrix();
    std::vector<vec2> points;
    for (const ThickParametricLine* line : listOuterSeamAllowanceLine) {
        if (!line)
            continue;
        points.clear();
        seamAllowanceOutlineSource(*line, points);
        for (const vec2& point : points)
            bounds.Extend(Map2D(world, point));
    }
}

} // namespace Quilvane
