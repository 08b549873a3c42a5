// Geometric tests on lines, crossings and split parameters.

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "LineFixtures.h"
#include "Source/PatternEditor/Shape/Shape2D.h"

using namespace Quilvane;
using namespace QuilvanixTest;

// Checks how lines meet other lines, shapes, rays and points, and at which parameters they would
// be split. Straight lines are worked on by their two ends and curves by their samples, so many
// cases come in both forms, and some use a curve that has no samples at all. Matrices passed to a
// call place the lines, which lets a test move them apart without touching a point. Crossing
// parameters gather in an ordered set that the tests clear between searches.
TEST(LineGeometry, ConsecutiveLinesNeitherCrossNorTouch)
{
    LineSet set;
    Point* a = set.AddPoint(0, 0);
    Point* b = set.AddPoint(10, 0);
    Point* c = set.AddPoint(12, 8);
    Line* ab = set.AddLine(a, b);
    Line* bc = set.AddLine(b, c);
    EXPECT_FALSE(ab->IntersectsLine(bc, IdentityMatrix(), IdentityMatrix()));
    EXPECT_FALSE(ab->TouchesLine(bc, IdentityMatrix(), IdentityMatrix()));
    // The curve meets ab in their common end b alone, and that contact must count neither as a
    // crossing nor as a touch.
    Line* curve = set.AddLine(b, c, 2, {vec2(13, 3)});
    EXPECT_FALSE(ab->IntersectsLine(curve, IdentityMatrix(), IdentityMatrix()));
    EXPECT_FALSE(ab->TouchesLine(curve, IdentityMatrix(), IdentityMatrix()));
}

TEST(LineGeometry, SharedEndsDoNotHideACrossingElsewhere)
{
    LineSet set;
    Point* a = set.AddPoint(0, 0);
    Point* b = set.AddPoint(40, 0);
    Line* up = set.AddLine(a, b, 2, {vec2(10, 10), vec2(30, -10)});
    // The controls mirror those of the other curve in y = 0, so the two change sides and cross
    // between x = 10 and x = 30. Leaving out the shared ends must not leave out this crossing.
    Line* down = set.AddLine(a, b, 2, {vec2(10, -10), vec2(30, 10)});
    EXPECT_TRUE(up->IntersectsLine(down, IdentityMatrix(), IdentityMatrix()));

    // Two straight lines on top of each other, different point objects.
    Line* first = set.AddLine(set.AddPoint(0, 5), set.AddPoint(10, 5));
    Line* second = set.AddLine(set.AddPoint(0, 5), set.AddPoint(10, 5));
    EXPECT_TRUE(first->IntersectsLine(second, IdentityMatrix(), IdentityMatrix()));
    EXPECT_TRUE(first->TouchesLine(second, IdentityMatrix(), IdentityMatrix()));
    // Moved apart by the transforms they no longer meet.
    EXPECT_FALSE(first->IntersectsLine(second, IdentityMatrix(), TranslationMatrix(0, 3)));
    // The matrix opens a gap of 3, which is inside the distance of 3.5.
    EXPECT_TRUE(first->IntersectsLineWithin(second, IdentityMatrix(), TranslationMatrix(0, 3), 3.5f));
}

TEST(LineGeometry, SelfIntersection)
{
    LineSet set;
    Point* p = set.AddPoint(0, 0);
    // Start and end are the same point object, and closing the loop there is no self-intersection.
    Line* loop = set.AddLine(p, p, 2, {vec2(20, 0), vec2(20, 20), vec2(0, 20)});
    EXPECT_FALSE(loop->IsSelfIntersecting());
    // The run from (0, 0) to (20, 20) and the one from (20, 0) to (0, 20) cross near (10, 10).
    Line* eight = set.AddLine(set.AddPoint(0, 0), set.AddPoint(0, 20), 2, {vec2(20, 20), vec2(20, 0)});
    EXPECT_TRUE(eight->IsSelfIntersecting());
    EXPECT_FALSE(set.AddLine(set.AddPoint(0, 0), set.AddPoint(5, 5))->IsSelfIntersecting());
}

TEST(LineGeometry, OverlapNeedsThreeCloseSamplesInARow)
{
    LineSet set;
    Line* base = set.AddLine(set.AddPoint(0, 0), set.AddPoint(100, 0));
    // Four samples lie 0.05 from the base, but the one at y = 5 splits them into two runs of two,
    // one short of the three needed.
    Line* broken = set.AddSampledLine({vec2(0, 0.05f), vec2(10, 0.05f), vec2(20, 5), vec2(30, 0.05f), vec2(40, 0.05f)});
    EXPECT_FALSE(base->OverlapsLine(broken, IdentityMatrix()));
    Line* along = set.AddSampledLine({vec2(0, 0.05f), vec2(10, 0.05f), vec2(20, 0.05f), vec2(30, 5)});
    EXPECT_TRUE(base->OverlapsLine(along, IdentityMatrix()));
    // With the matrix the lines are about 1 apart, too far for any sample to be close.
    EXPECT_FALSE(base->OverlapsLine(along, TranslationMatrix(0, 1)));
}

TEST(LineGeometry, BoundingBoxUsesCurvePointsOnly)
{
    LineSet set;
    Line* bezier =
        set.AddLine(set.AddPoint(0, 0), set.AddPoint(10, 0), 3, {vec2(2, 5), vec2(8, 5), vec2(50, 50), vec2(60, -70)});
    vec2 min(0, 0), max(0, 0);
    bezier->GetBoundingBox(min, max, ScaleMatrix(2.0f), vec2(0, 0), vec2(0, 0), false, false);
    EXPECT_VEC2_NEAR(min, 0.0f, 0.0f, 0.0f);
    // Scaled by 2, the end (10, 0) gives x = 20 and the controls at y = 5 give y = 10. The last
    // two controls, (50, 50) and (60, -70), would widen the box in both directions and are left
    // out.
    EXPECT_VEC2_NEAR(max, 20.0f, 10.0f, 0.0f);
    // With the first flag set the box spans just the two points passed in, (1, 2) and (-3, 4);
    // even the line's end at x = 10 no longer counts.
    bezier->GetBoundingBox(min, max, IdentityMatrix(), vec2(1, 2), vec2(-3, 4), true, false);
    EXPECT_VEC2_NEAR(min, -3.0f, 2.0f, 0.0f);
    EXPECT_VEC2_NEAR(max, 1.0f, 4.0f, 0.0f);
}

TEST(LineGeometry, RayCrossingCounts)
{
    LineSet set;
    Line* straight = set.AddLine(set.AddPoint(0, -5), set.AddPoint(0, 5));
    bool touched = false;
    // The ray runs towards smaller x: from x = 3 it meets the line at x = 0, from x = -3 it does
    // not.
    EXPECT_EQ(straight->CountHorizontalCrossings(vec2(3, 0), touched), 1u);
    EXPECT_EQ(straight->CountHorizontalCrossings(vec2(-3, 0), touched), 0u);
    EXPECT_FALSE(touched);
    Line* wave = set.AddSampledLine({vec2(0, 0), vec2(5, 5), vec2(10, -5), vec2(15, 5)});
    // The ray runs towards smaller y. At x = 7 the wave is on its way from (5, 5) to (10, -5), at
    // y = 1, and so below the point.
    EXPECT_EQ(wave->CountVerticalCrossings(vec2(7, 10), touched), 1u);
    // All three pieces of the wave pass y = 1 left of x = 20.
    EXPECT_EQ(wave->CountHorizontalCrossings(vec2(20, 1), touched), 3u);
    // At y = 5 the ray passes right through the samples (5, 5) and (15, 5). A count is ambiguous
    // there, so only the flag is checked.
    wave->CountHorizontalCrossings(vec2(20, 5), touched);
    EXPECT_TRUE(touched);
}

TEST(LineGeometry, ClosenessTests)
{
    LineSet set;
    Line* line = set.AddLine(set.AddPoint(0, 0), set.AddPoint(10, 0), 2, {vec2(5, 0.05f)});
    EXPECT_TRUE(line->IsNearEndPoint(vec2(0.05f, 0)));
    EXPECT_TRUE(line->IsNearEnd(vec2(9.95f, 0)));
    EXPECT_FALSE(line->IsNearStart(vec2(9.95f, 0)));
    EXPECT_TRUE(line->IsParameterNearPoint(IdentityMatrix(), 0.5f)); // the control point
    EXPECT_FALSE(line->IsParameterNearEndPoint(IdentityMatrix(), 0.5f));
    // Parameter 0.03 is about 0.3 from the start. Scaled by 100 it is about 30 away, which shows
    // that the distance is measured after the matrix is applied.
    EXPECT_TRUE(line->IsParameterNearEndPoint(IdentityMatrix(), 0.03f));
    EXPECT_FALSE(line->IsParameterNearEndPoint(ScaleMatrix(100.0f), 0.03f));
    // A control 0.05 off a chord of 10 still passes as straight, one that is 2 off does not.
    EXPECT_TRUE(line->IsNearlyStraight());
    Line* bent = set.AddLine(set.AddPoint(0, 0), set.AddPoint(10, 0), 2, {vec2(5, 2)});
    EXPECT_FALSE(bent->IsNearlyStraight());

    // The first segment starts on the curve's control point, the second about 0.95 above it.
    EXPECT_TRUE(line->TouchesSegment(vec2(5, 0.05f), vec2(5, 3), IdentityMatrix()));
    EXPECT_FALSE(line->TouchesSegment(vec2(5, 1), vec2(5, 3), IdentityMatrix()));
    // Both ends lie 0.05 off the longer line, one on each side. The other way round fails, as the
    // longer line's ends are 2 beyond those of the inner one.
    Line* inner = set.AddLine(set.AddPoint(2, 0.05f), set.AddPoint(8, -0.05f));
    EXPECT_TRUE(line->ContainsEndsOf(inner));
    EXPECT_FALSE(inner->ContainsEndsOf(line));
}

TEST(LineIntersections, CrossingParametersOfTwoLines)
{
    LineSet set;
    Line* horizontal = set.AddLine(set.AddPoint(0, 0), set.AddPoint(10, 0));
    Line* vertical = set.AddLine(set.AddPoint(5, -5), set.AddPoint(5, 5));
    LineParameterSet parameters;
    horizontal->IntersectWithLine(vertical, IdentityMatrix(), IdentityMatrix(), parameters);
    ASSERT_EQ(parameters.size(), 1u);
    // The crossing at x = 5 on a line of length 10.
    EXPECT_FLOAT_EQ(*parameters.begin(), 0.5f);

    // Just before the start: snapped to exactly 0.
    Line* atStart = set.AddLine(set.AddPoint(-0.00005f, -1), set.AddPoint(-0.00005f, 1));
    parameters.clear();
    horizontal->IntersectWithLine(atStart, IdentityMatrix(), IdentityMatrix(), parameters);
    ASSERT_EQ(parameters.size(), 1u);
    EXPECT_EQ(*parameters.begin(), 0.0f);

    // Found on two sampled segments at their shared sample: added once.
    Line* sampled = set.AddSampledLine({vec2(0, 0), vec2(5, 0), vec2(10, 0)});
    parameters.clear();
    sampled->IntersectWithLine(vertical, IdentityMatrix(), IdentityMatrix(), parameters);
    ASSERT_EQ(parameters.size(), 1u);
    EXPECT_FLOAT_EQ(*parameters.begin(), 0.5f);

    // 0.500004 is so close to the stored 0.5 that it is taken as the same parameter; 0.7 is new,
    // which makes two.
    Line::AddToParameterSet(parameters, 0.500004f);
    Line::AddToParameterSet(parameters, 0.7f);
    EXPECT_EQ(parameters.size(), 2u);
}

TEST(LineIntersections, CurveWithoutSamplesCrossesOnItsChord)
{
    LineSet set;
    // The control coincides with the end point, and the curve gets no samples. The search then
    // uses the straight chord, crossed at x = 3 of 10.
    Line* degenerate = set.AddLine(set.AddPoint(0, 0), set.AddPoint(10, 0), 2, {vec2(10, 0)});
    ASSERT_TRUE(degenerate->GetCurvePoints().empty());
    Line* vertical = set.AddLine(set.AddPoint(3, -5), set.AddPoint(3, 5));
    LineParameterSet parameters;
    degenerate->IntersectWithLine(vertical, IdentityMatrix(), IdentityMatrix(), parameters);
    ASSERT_EQ(parameters.size(), 1u);
    EXPECT_NEAR(*parameters.begin(), 0.3f, 1e-6f);
    EXPECT_TRUE(vertical->IntersectsLine(degenerate, IdentityMatrix(), IdentityMatrix()));
}

TEST(LineIntersections, OutlinesAndFirstCrossings)
{
    Shape2D shape;
    // The outline's points stay at 0 to 10 in the shape's own space; the matrix puts the square at
    // x = 100 to 110 for the queries below.
    shape.SetLocalMatrix(TranslationMatrix(100, 0));
    Point* a = shape.AppendOutlinePoint(new Point(vec2(0, 0), false));
    Point* b = shape.AppendOutlinePoint(new Point(vec2(10, 0), false));
    Point* c = shape.AppendOutlinePoint(new Point(vec2(10, 10), false));
    Point* d = shape.AppendOutlinePoint(new Point(vec2(0, 10), false));
    shape.AppendOutlineLine(new Line(a, b, false, ElementOrigin()));
    shape.AppendOutlineLine(new Line(b, c, false, ElementOrigin()));
    shape.AppendOutlineLine(new Line(c, d, false, ElementOrigin()));
    shape.AppendOutlineLine(new Line(d, a, false, ElementOrigin()));
    // Runs once all four lines are in place, since the closed state and the outline ratios depend
    // on the whole outline.
    shape.RefreshLines();
    EXPECT_TRUE(shape.GetLineList().IsClosed());
    EXPECT_FLOAT_EQ(shape.GetLineList()[1]->GetOutlineStart(), 0.25f);

    vec2 hit(-1, -1);
    EXPECT_TRUE(shape.FindFirstOutlineCrossing(vec2(90, 5), vec2(120, 5), hit));
    // The segment crosses the outline at x = 100 and x = 110; the crossing nearer to its start is
    // the one returned.
    EXPECT_VEC2_NEAR(hit, 100.0f, 5.0f, 1e-4f);
    hit = vec2(-1, -1);
    EXPECT_FALSE(shape.FindFirstOutlineCrossing(vec2(80, 5), vec2(95, 5), hit));
    // A miss leaves the output as the caller set it.
    EXPECT_VEC2_NEAR(hit, -1.0f, -1.0f, 0.0f);

    LineSet set;
    Line* probe = set.AddLine(set.AddPoint(95, 2), set.AddPoint(115, 2));
    LineParameterSet parameters;
    probe->IntersectWithShapeOutline(&shape, IdentityMatrix(), parameters);
    ASSERT_EQ(parameters.size(), 2u);
    // The probe runs from x = 95 to 115, so the sides at 100 and 110 are 5 and 15 along its length
    // of 20.
    EXPECT_NEAR(*parameters.begin(), 0.25f, 1e-5f);
    EXPECT_NEAR(*parameters.rbegin(), 0.75f, 1e-5f);
}

TEST(LineIntersections, RayAndLineCrossings)
{
    LineSet set;
    Line* curve = set.AddSampledLine({vec2(0.05f, -1), vec2(0.05f, 1), vec2(5, 1), vec2(5, -1)});
    vec2 out(0, 0);
    // The samples cross y = 0 at x = 0.05 and x = 5. The crossing right beside the ray's origin is
    // passed over in favour of the farther one.
    ASSERT_TRUE(curve->RayCrossing(vec2(0, 0), vec2(1, 0), out));
    EXPECT_VEC2_NEAR(out, 5.0f, 0.0f, 1e-5f);

    Line* straight = set.AddLine(set.AddPoint(0, -1), set.AddPoint(0, 1));
    // On a straight line a crossing at the ray's origin itself does count.
    ASSERT_TRUE(straight->RayCrossing(vec2(0, 0), vec2(1, 0), out));
    EXPECT_VEC2_NEAR(out, 0.0f, 0.0f, 1e-6f);
    // The ray goes from the first point through the second, here away from the line.
    EXPECT_FALSE(straight->RayCrossing(vec2(1, 0), vec2(2, 0), out));

    // Unlike the ray, this line reaches beyond both given points: they stop at x = -4, yet the
    // crossing at x = 0 is found.
    ASSERT_TRUE(straight->LineCrossing(vec2(-5, 0.5f), vec2(-4, 0.5f), out));
    EXPECT_VEC2_NEAR(out, 0.0f, 0.5f, 1e-5f);
    ASSERT_TRUE(curve->LineCrossing(vec2(2, -3), vec2(2, 3), out));
    EXPECT_VEC2_NEAR(out, 2.0f, 1.0f, 1e-5f);

    // These two searches have no fallback to the chord, so a curve without samples gives no
    // crossing.
    Line* unsampled = set.AddLine(set.AddPoint(0, -1), set.AddPoint(0, 1), 2, {vec2(0, 1)});
    EXPECT_FALSE(unsampled->RayCrossing(vec2(-5, 0), vec2(5, 0), out));
    EXPECT_FALSE(unsampled->LineCrossing(vec2(-5, 0), vec2(5, 0), out));
}

TEST(LineIntersections, SplitParametersAroundASharpCorner)
{
    LineSet set;
    Line* v = set.AddLine(set.AddPoint(0, 0), set.AddPoint(100, 0), 2, {vec2(50, 60)});
    LineParameterSet parameters;
    // Points 0 and 2 are the curve's ends; only the control between them can be the corner.
    EXPECT_FALSE(v->AddSplitParametersNearPoint(0, 0.1f, 0.9f, parameters));
    EXPECT_FALSE(v->AddSplitParametersNearPoint(2, 0.1f, 0.9f, parameters));
    // The corner lies too far from a window that starts close to the start.
    EXPECT_FALSE(v->AddSplitParametersNearPoint(1, 0.05f, 0.95f, parameters));
    ASSERT_TRUE(v->AddSplitParametersNearPoint(1, 0.4f, 0.95f, parameters));
    EXPECT_FALSE(parameters.empty());
    for (float t : parameters) {
        EXPECT_GT(t, 0.4f);
        EXPECT_LE(t, 0.95f);
    }

    // A window that starts at the corner itself steps by zero; it must end.
    float corner = 0.0f;
    vec2 nearest(0, 0);
    v->GetNearestPoint(vec2(50, 60), nearest, corner);
    int sharp = -1;
    v->FindSharpestSample(0.25f, 0.75f, sharp);
    ASSERT_GT(sharp, 0);
    // The window has to start exactly on the sharpest sample, so its parameter is read from the
    // cumulative lengths and not taken from the nearest point.
    const float w = v->GetCumulativeLengths()[static_cast<size_t>(sharp)];
    parameters.clear();
    // Forward: the offsets from the corner double at each step, and the
    // walk ends inside the window.
    ASSERT_TRUE(v->AddSplitParametersNearPoint(1, w, 0.95f, parameters));
    // With a first offset d the walk yields w + d, w + 2d, w + 4d and w + 8d; the next doubling
    // would leave the window.
    ASSERT_EQ(parameters.size(), 4u);
    const std::vector<float> found(parameters.begin(), parameters.end());
    for (size_t i = 0; i < found.size(); ++i) {
        EXPECT_GT(found[i], w);
        EXPECT_LT(found[i], 0.95f);
        if (i > 0)
            EXPECT_NEAR(found[i] - w, 2.0f * (found[i - 1] - w), 1e-5f) << i;
    }
    // An empty window (backward, from the corner to itself) adds nothing.
    LineParameterSet empty;
    // True here does not mean that something was added, so a caller has to look at the set.
    EXPECT_TRUE(v->AddSplitParametersNearPoint(1, w, w, empty));
    EXPECT_TRUE(empty.empty());
}

TEST(LineIntersections, CornerOffsets)
{
    vec2 w(0, 0), projection(0, 0);
    // Directions at a right angle give an offset of length 1, and false says that the cap was not
    // needed.
    EXPECT_FALSE(CornerOffset2D(vec2(1, 0), vec2(0, 1), true, w, projection));
    EXPECT_NEAR(Vec2Length(w), 1.0f, 1e-6f);
    EXPECT_FALSE(CornerOffset2D(vec2(1, 0), vec2(0, 1), false, w, projection));
    const float a = 170.0f * 3.1415927f / 180.0f;
    // At 170 degrees the offset is held at length 2, and the return value reports it.
    EXPECT_TRUE(CornerOffset2D(vec2(1, 0), vec2(std::cos(a), std::sin(a)), true, w, projection));
    EXPECT_NEAR(Vec2Length(w), 2.0f, 1e-5f);
    CornerOffset2D(vec2(1, 0), vec2(2, 0), true, w, projection); // parallel: capped, finite
    EXPECT_NEAR(Vec2Length(w), 2.0f, 1e-5f);
    EXPECT_NEAR(projection.x, 2.0f, 1e-5f);

    vec3 w3(0, 0, 0), p3(0, 0, 0);
    // The second direction has length 3 and the offset is still 1: the lengths of the directions
    // do not scale it.
    EXPECT_FALSE(CornerOffset3D(vec3(1, 0, 0), vec3(0, 0, 3), true, w3, p3));
    EXPECT_NEAR(Vec3Length(w3), 1.0f, 1e-6f);
}
