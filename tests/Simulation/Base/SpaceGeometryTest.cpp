#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Simulation/Base/SpaceGeometry.h"

using namespace Quilvane;

TEST(SpaceGeometry, ClampBarycentric)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float third = 1.0f / 3.0f;
    struct Case {
        float in[3];
        float out[3];
    };
    const Case cases[] = {
        {{0.2f, 0.3f, 0.5f}, {0.2f, 0.3f, 0.5f}}, // inside: unchanged
        {{1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}}, // a corner stays exactly a corner
        {{-0.5f, 0.75f, 0.75f}, {0.0f, 0.5f, 0.5f}}, // outside one edge: onto it
        {{1.5f, -0.25f, -0.25f}, {1.0f, 0.0f, 0.0f}}, // beyond a corner: the corner
        {{0.5f, 0.5f, 0.5f}, {third, third, third}}, // renormalised
        {{0.0f, 0.0f, 0.0f}, {third, third, third}}, // nothing positive: the centre
        {{nan, 1.0f, 1.0f}, {0.0f, 0.5f, 0.5f}}, // NaN counts as nothing
        {{nan, nan, nan}, {third, third, third}},
    };
    for (const Case& c : cases) {
        float w0 = c.in[0], w1 = c.in[1], w2 = c.in[2];
        ClampBarycentric(w0, w1, w2);
        EXPECT_FLOAT_EQ(w0, c.out[0]) << c.in[0] << " " << c.in[1] << " " << c.in[2];
        EXPECT_FLOAT_EQ(w1, c.out[1]);
        EXPECT_FLOAT_EQ(w2, c.out[2]);
    }
}

TEST(SpaceGeometry, ClosestPointOnSegment3D)
{
    float s = -1.0f;
    vec3 p = ClosestPointOnSegment3D(vec3(0, 0, 0), vec3(10, 0, 0), vec3(4, 3, -2), s);
    EXPECT_FLOAT_EQ(s, 0.4f);
    EXPECT_FLOAT_EQ(p.x, 4.0f);
    EXPECT_EQ(p.y, 0.0f);
    p = ClosestPointOnSegment3D(vec3(0, 0, 0), vec3(10, 0, 0), vec3(-4, 3, 0), s);
    EXPECT_EQ(s, 0.0f);
    EXPECT_EQ(p.x, 0.0f);
    p = ClosestPointOnSegment3D(vec3(0, 0, 0), vec3(10, 0, 0), vec3(14, 0, 0), s);
    EXPECT_EQ(s, 1.0f);
    EXPECT_EQ(p.x, 10.0f);
    // A segment of no length: its start, never 0/0.
    p = ClosestPointOnSegment3D(vec3(1, 2, 3), vec3(1, 2, 3), vec3(5, 5, 5), s);
    EXPECT_EQ(s, 0.0f);
    EXPECT_EQ(p.z, 3.0f);
}
