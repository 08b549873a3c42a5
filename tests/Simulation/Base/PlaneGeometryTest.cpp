/*
 * Checks the 2D geometry functions: closest points, intersections, triangle weights, curvature,
 * ray crossings and spline coefficients. Most return a result or a success flag and write further
 * values through reference arguments, so the tests also pin what those arguments hold after a
 * failed call. Degenerate input such as repeated points, parallel lines or NaN must give defined
 * results.
 */
#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "Simulation/Base/PlaneGeometry.h"

using namespace Quilvane;

TEST(PlaneGeometry, ClosestPointClampsToTheSegment)
{
    // s receives the position along the segment as a fraction of its length. The point (4, 3)
    // projects to 4 / 10 = 0.4, while (12, 3) would give 1.2 and is clamped to 1.
    float s = -1.0f;
    vec2 q = ClosestPointOnSegment2D(vec2(0, 0), vec2(10, 0), vec2(4, 3), s);
    EXPECT_FLOAT_EQ(q.x, 4.0f);
    EXPECT_FLOAT_EQ(q.y, 0.0f);
    EXPECT_FLOAT_EQ(s, 0.4f);
    q = ClosestPointOnSegment2D(vec2(0, 0), vec2(10, 0), vec2(12, 3), s);
    EXPECT_FLOAT_EQ(q.x, 10.0f);
    EXPECT_FLOAT_EQ(s, 1.0f);
    // A zero-length segment uses the direction (1, 0).
    q = ClosestPointOnSegment2D(vec2(1, 1), vec2(1, 1), vec2(-3, 5), s);
    EXPECT_FLOAT_EQ(q.x, 1.0f);
    EXPECT_FLOAT_EQ(s, 0.0f);
    EXPECT_FLOAT_EQ(PointSegmentDistance2D(vec2(0, 0), vec2(10, 0), vec2(5, -2)), 2.0f);
}

TEST(PlaneGeometry, LineIntersectionRejectsParallelLines)
{
    // The 7s are marker values: a rejected parallel pair must leave s as the caller set it.
    float s = 7.0f, t = 7.0f;
    EXPECT_FALSE(LineLineIntersectParams2D(vec2(0, 0), vec2(1, 0), vec2(0, 1), vec2(1, 1), s, t));
    EXPECT_FLOAT_EQ(s, 7.0f);
    ASSERT_TRUE(LineLineIntersectParams2D(vec2(0, 0), vec2(10, 0), vec2(5, -5), vec2(5, 5), s, t));
    EXPECT_FLOAT_EQ(s, 0.5f);
    EXPECT_FLOAT_EQ(t, 0.5f);
}

TEST(PlaneGeometry, SegmentIntersectionAcceptsTouchingEnds)
{
    float s = 0.0f, t = 0.0f;
    // The segments meet at (10, 0), the very end of the first, so the limit s = 1 is included.
    EXPECT_TRUE(SegmentSegmentIntersectParams2D(vec2(0, 0), vec2(10, 0), vec2(10, -1), vec2(10, 1), s, t));
    EXPECT_FLOAT_EQ(s, 1.0f);
    EXPECT_FALSE(SegmentSegmentIntersectParams2D(vec2(0, 0), vec2(10, 0), vec2(11, -1), vec2(11, 1), s, t));
    EXPECT_FLOAT_EQ(s, 1.1f); // written even when outside
    vec2 p(0, 0);
    // Each ray is given by its start and a second point. The line x = -2 lies behind the first
    // start and is refused, while x = 3 is accepted although it lies beyond the second point.
    EXPECT_FALSE(RayRayIntersection2D(vec2(0, 0), vec2(1, 0), vec2(-2, -1), vec2(-2, 1), p));
    EXPECT_TRUE(RayRayIntersection2D(vec2(0, 0), vec2(1, 0), vec2(3, -1), vec2(3, 1), p));
    EXPECT_FLOAT_EQ(p.x, 3.0f);
}

TEST(PlaneGeometry, BarycentricWeightsInsideOutsideAndDegenerate)
{
    const vec2 a(0, 0), b(10, 0), c(0, 10);
    vec3 w;
    // The weights belong to a, b and c in that order: y = 2 / 10, z = 3 / 10 and x = 1 - 0.5. A
    // true result only means the triangle is usable, as the outside point below also succeeds.
    ASSERT_TRUE(BarycentricWeights2D(a, b, c, vec2(2, 3), w));
    EXPECT_FLOAT_EQ(w.x, 0.5f);
    EXPECT_FLOAT_EQ(w.y, 0.2f);
    EXPECT_FLOAT_EQ(w.z, 0.3f);
    // Outside the triangle a weight is negative.
    ASSERT_TRUE(BarycentricWeights2D(a, b, c, vec2(15, -5), w));
    EXPECT_FLOAT_EQ(w.y, 1.5f);
    EXPECT_FLOAT_EQ(w.z, -0.5f);

    // A short edge, collinear corners and a corner that is not a number give (1, 0, 0).
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const vec2 degenerate[][3] = {
        {a, vec2(1e-7f, 0), c}, {a, b, vec2(10, 1e-7f)}, {a, b, vec2(20, 0)}, {a, b, vec2(nan, 1)}};
    for (const auto& t : degenerate) {
        // Reset before each case so that the fallback weights must come from the failing call
        // itself.
        w = vec3(7, 7, 7);
        EXPECT_FALSE(BarycentricWeights2D(t[0], t[1], t[2], vec2(1, 1), w));
        EXPECT_EQ(w.x, 1.0f);
        EXPECT_EQ(w.y, 0.0f);
        EXPECT_EQ(w.z, 0.0f);
    }
}

TEST(PlaneGeometry, SignedCurvatureFollowsTheTurn)
{
    // The three points lie on a circle of radius 0.7071, and curvature is its reciprocal. A left
    // turn is positive, a right turn negative.
    EXPECT_NEAR(SignedCurvature2D(vec2(0, 0), vec2(1, 0), vec2(1, 1)), 1.0f / 0.70710678f, 1e-5f);
    EXPECT_LT(SignedCurvature2D(vec2(0, 0), vec2(1, 0), vec2(1, -1)), 0.0f);
    EXPECT_EQ(SignedCurvature2D(vec2(0, 0), vec2(1, 0), vec2(2, 0)), 0.0f);
    EXPECT_EQ(SignedCurvature2D(vec2(0, 0), vec2(0, 0), vec2(2, 1)), 0.0f);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(SignedCurvature2D(vec2(nan, 0), vec2(1, 0), vec2(2, 1)), 0.0f);
}

TEST(PlaneGeometry, RayCrossingsCountLeftwardAndMarkTouches)
{
    bool touched = false;
    // The ray runs left from the query point (5, 0), so an edge at x = 0 counts and one at x = 10
    // does not.
    EXPECT_TRUE(CrossesHorizontalRay(vec2(0, -1), vec2(0, 1), vec2(5, 0), touched));
    EXPECT_FALSE(CrossesHorizontalRay(vec2(10, -1), vec2(10, 1), vec2(5, 0), touched));
    EXPECT_FALSE(touched);
    // This edge starts at the height of the query point, which must raise the flag; the crossing
    // result itself is not checked.
    CrossesHorizontalRay(vec2(0, 0), vec2(0, 1), vec2(5, 0), touched);
    EXPECT_TRUE(touched);
    touched = false;
    // The vertical ray runs downward: the edge lies at y = 0, below the point (0, 5).
    EXPECT_TRUE(CrossesVerticalRay(vec2(-1, 0), vec2(1, 0), vec2(0, 5), touched));
    EXPECT_FALSE(touched);
}

TEST(PlaneGeometry, SplinePassesThroughItsPoints)
{
    const std::vector<vec2> points{vec2(0, 0), vec2(10, 5), vec2(20, 0), vec2(35, 10)};
    std::vector<vec2> chords, a, b;
    SplineCoefficients(points, chords, a, b);
    ASSERT_EQ(chords.size(), 3u);
    for (size_t i = 0; i < chords.size(); ++i) {
        // S_i(1) = P_i + d_i is the next point; the tangents are continuous.
        EXPECT_FLOAT_EQ(chords[i].x, points[i + 1].x - points[i].x);
        if (i + 1 < chords.size()) {
            // b[i] is the tangent at the end of a segment and a[i + 1] the one at the start of the
            // next. Both are normalised because only their directions have to match.
            EXPECT_NEAR(b[i].x / std::hypot(b[i].x, b[i].y), a[i + 1].x / std::hypot(a[i + 1].x, a[i + 1].y), 1e-4f);
        }
    }
    // Two points are too few for a spline, and the three chords left by the previous call must be
    // cleared.
    SplineCoefficients({vec2(0, 0), vec2(1, 1)}, chords, a, b);
    EXPECT_TRUE(chords.empty());
    // Repeated points do not divide by zero.
    SplineCoefficients({vec2(0, 0), vec2(0, 0), vec2(5, 5)}, chords, a, b);
    for (const vec2& t : a)
        EXPECT_TRUE(std::isfinite(t.x) && std::isfinite(t.y));
}
