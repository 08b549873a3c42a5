// The circle and ellipse outline of the circle tools: four points on the
// axes with two cubic handles each, the curve through the handles on the
// circle within a small fraction of the radius.

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "Simulation/Base/VectorMath.h"
#include "Source/Common/EllipsePoints.h"

using namespace Quilvane;

namespace {

// The cubic from a over the handles b, c to d at t.
vec2 Cubic(const vec2& a, const vec2& b, const vec2& c, const vec2& d, float t)
{
    const float u = 1.0f - t;
    return a * (u * u * u) + b * (3.0f * u * u * t) + c * (3.0f * u * t * t) + d * (t * t * t);
}

TEST(EllipsePoints, FourAxisPointsWithTwoHandlesEachLieOnTheCircleOrEllipse)
{
    struct Case {
        vec2 corner;
        bool alternative;
        float rx, ry;
    };
    const Case cases[] = {
        // A circle through the corner: radius 5 from (3, 4).
        {vec2(13.0f, 24.0f), false, 5.0f, 5.0f},
        // The ellipse of the corner's offsets.
        {vec2(4.0f, 23.0f), true, 6.0f, 3.0f},
    };
    const vec2 centre(10.0f, 20.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alternative);
        std::vector<vec2> points;
        std::vector<int32_t> types;
        BuildEllipsePoints(centre, c.corner, points, types, c.alternative);
        ASSERT_EQ(points.size(), 12u);
        const std::vector<int32_t> expectedTypes{0, 3, 3, 0, 3, 3, 0, 3, 3, 0, 3, 3};
        EXPECT_EQ(types, expectedTypes);
        EXPECT_NEAR(points[0].x, centre.x + c.rx, 1e-4f);
        EXPECT_NEAR(points[3].y, centre.y + c.ry, 1e-4f);
        EXPECT_NEAR(points[6].x, centre.x - c.rx, 1e-4f);
        EXPECT_NEAR(points[9].y, centre.y - c.ry, 1e-4f);
        // Each quarter, the last one closing back onto the first point.
        for (size_t q = 0; q < 4; ++q) {
            const vec2& end = points[(3 * q + 3) % 12];
            for (float t : {0.25f, 0.5f, 0.75f}) {
                const vec2 p = Cubic(points[3 * q], points[3 * q + 1], points[3 * q + 2], end, t) - centre;
                const float onEllipse = (p.x / c.rx) * (p.x / c.rx) + (p.y / c.ry) * (p.y / c.ry);
                EXPECT_NEAR(onEllipse, 1.0f, 1e-3f) << q << " " << t;
            }
        }
    }
}

TEST(EllipsePoints, AFlatSpanGivesNothing)
{
    std::vector<vec2> points{vec2(1.0f, 1.0f)};
    std::vector<int32_t> types{0};
    BuildEllipsePoints(vec2(0, 0), vec2(5.0f, 0.0f), points, types, true);
    EXPECT_TRUE(points.empty());
    EXPECT_TRUE(types.empty());
    BuildEllipsePoints(vec2(0, 0), vec2(0, 0), points, types, false);
    EXPECT_TRUE(points.empty());
}

} // namespace
