/*
 * Checks ray, segment and triangle helpers on small layouts whose answers can be read off the
 * coordinates. Functions with several results return them through reference arguments, and the
 * tests check those alongside the return value. Degenerate shapes, such as a triangle with a
 * repeated corner or a segment of no length, sit beside the ordinary cases.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "Simulation/Base/RayGeometry.h"

using namespace Quilvane;

namespace {

TEST(RayGeometryTest, RayHitsTriangleInFrontOnly)
{
    const vec3 a(0, 0, 0), b(10, 0, 0), c(0, 10, 0);
    float u = -1, v = -1, t = -1;
    ASSERT_TRUE(RayTriangleIntersectPoints(a, b, c, vec3(2, 3, 5), vec3(0, 0, -1), u, v, t));
    // The ray meets the plane at (2, 3, 0), so u = 2/10 weighs b, v = 3/10 weighs c, and t is the
    // drop of 5.
    EXPECT_FLOAT_EQ(u, 0.2f);
    EXPECT_FLOAT_EQ(v, 0.3f);
    EXPECT_FLOAT_EQ(t, 5.0f);
    // From below, through the back face.
    EXPECT_TRUE(RayTriangleIntersectPoints(a, b, c, vec3(2, 3, -5), vec3(0, 0, 1), u, v, t));
    // Behind the origin, outside, parallel, degenerate.
    EXPECT_FALSE(RayTriangleIntersectPoints(a, b, c, vec3(2, 3, 5), vec3(0, 0, 1), u, v, t));
    // u and v are both 0.8, each valid alone, but their sum of 1.6 puts the point beyond the
    // slanted edge.
    EXPECT_FALSE(RayTriangleIntersectPoints(a, b, c, vec3(8, 8, 5), vec3(0, 0, -1), u, v, t));
    EXPECT_FALSE(RayTriangleIntersectPoints(a, b, c, vec3(2, 3, 5), vec3(1, 0, 0), u, v, t));
    EXPECT_FALSE(RayTriangleIntersectPoints(a, b, b, vec3(2, 0, 5), vec3(0, 0, -1), u, v, t));
}

TEST(RayGeometryTest, LineSegmentDistanceGivesBothParameters)
{
    float s = 0, e = 0;
    // Crossing above the segment's middle.
    EXPECT_FLOAT_EQ(LineSegmentDistance3D(vec3(5, -5, 3), vec3(0, 1, 0), vec3(0, 0, 0), vec3(10, 0, 0), s, e), 3.0f);
    // s is the distance along the unit line direction, from y = −5 to 0, while e is a fraction of
    // the segment.
    EXPECT_FLOAT_EQ(s, 5.0f);
    EXPECT_FLOAT_EQ(e, 0.5f);
    // Beyond the segment end: clamped to it.
    EXPECT_FLOAT_EQ(LineSegmentDistance3D(vec3(14, -5, 0), vec3(0, 1, 0), vec3(0, 0, 0), vec3(10, 0, 0), s, e), 4.0f);
    EXPECT_FLOAT_EQ(e, 1.0f);
    // Parallel: the start pairs with the line.
    EXPECT_FLOAT_EQ(LineSegmentDistance3D(vec3(0, 2, 0), vec3(1, 0, 0), vec3(3, 0, 0), vec3(9, 0, 0), s, e), 2.0f);
    EXPECT_FLOAT_EQ(s, 3.0f);
    // A point segment.
    EXPECT_FLOAT_EQ(LineSegmentDistance3D(vec3(0, 0, 0), vec3(1, 0, 0), vec3(4, 3, 0), vec3(4, 3, 0), s, e), 3.0f);
    EXPECT_FLOAT_EQ(s, 4.0f);
}

TEST(RayGeometryTest, FlattenTriangleKeepsEdgeLengths)
{
    vec2 q0, q1, q2;
    // The edges from the first corner have lengths 3 and 4 and meet at a right angle.
    FlattenTriangle(vec3(1, 1, 1), vec3(1, 1, 4), vec3(1, 5, 1), q0, q1, q2);
    EXPECT_FLOAT_EQ(q1.x, 3.0f);
    EXPECT_FLOAT_EQ(q1.y, 0.0f);
    EXPECT_NEAR(q2.x, 0.0f, 1e-6f);
    // Only the size is checked, so the third corner may land on either side of the x axis.
    EXPECT_FLOAT_EQ(std::fabs(q2.y), 4.0f);
    // Degenerate: collinear corners lie along x.
    FlattenTriangle(vec3(0, 0, 0), vec3(2, 0, 0), vec3(5, 0, 0), q0, q1, q2);
    EXPECT_FLOAT_EQ(q2.x, 5.0f);
}

TEST(RayGeometryTest, BarycentricSnapRoundsNearZeroAndOne)
{
    // The first two weights are 5e-7 from 0 and 1, inside the 1e-6 tolerance; 0.25 must stay
    // untouched.
    vec3 w(5e-7f, 1.0f - 5e-7f, 0.25f);
    BarycentricSnap(1e-6f, w);
    EXPECT_EQ(w.x, 0.0f);
    EXPECT_EQ(w.y, 1.0f);
    EXPECT_EQ(w.z, 0.25f);
}

} // namespace
