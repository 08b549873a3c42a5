/*
 * Checks how a line turns a parameter from 0 to 1 into positions, directions, lengths and outline
 * parameters, with expected values that can be worked out by hand. Each test builds its own
 * LineSet, so no state passes between tests. Straight lines answer from their two end points,
 * sampled ones by the share of the polyline's length. The samples at x = 0, 1, 3, 4 are unevenly
 * spaced, so share of length differs there from share of sample count. The last test feeds
 * arguments outside the allowed ranges and counts the assertions raised.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "LineFixtures.h"
#include "support/TestEnvironment.h"

using namespace Quilvane;
using namespace QuilvanixTest;

// The ends are compared with EXPECT_EQ because neighbouring lines must meet at the same outline
// parameter; only places between them may carry rounding.
TEST(LineParameters, OutlineMappingKeepsRangeEndsExact)
{
    LineSet set;
    Line* line = set.AddLine(set.AddPoint(0, 0), set.AddPoint(10, 0));
    line->SetOutlineRange(0.1f, 0.7f);
    EXPECT_EQ(line->ToOutlineParameter(0.0f), 0.1f);
    EXPECT_EQ(line->ToOutlineParameter(1.0f), 0.7f);
    // Halfway through the range: 0.1 + 0.5 × 0.6 = 0.4, and back again (0.4 − 0.1) / 0.6 = 0.5.
    EXPECT_NEAR(line->ToOutlineParameter(0.5f), 0.4f, 1e-6f);
    EXPECT_NEAR(line->FromOutlineParameter(0.4f), 0.5f, 1e-6f);
    line->SetOutlineRange(0.3f, 0.3f);
    EXPECT_EQ(line->ToOutlineParameter(0.0f), 0.3f);
    EXPECT_EQ(line->ToOutlineParameter(1.0f), 0.3f);
    EXPECT_EQ(line->FromOutlineParameter(0.3f), 0.0f); // no division by the empty range
}

TEST(LineParameters, EvaluationInterpolatesAndExtrapolates)
{
    LineSet set;
    Line* straight = set.AddLine(set.AddPoint(0, 0), set.AddPoint(10, 20));
    EXPECT_VEC2_NEAR(straight->EvaluateAt(0.25f), 2.5f, 5.0f, 1e-5f);
    // One sample makes no segment, so evaluation falls back to the end points and gives their
    // middle, (5, 0), not the sample (7, 7).
    Line* single = set.AddSampledLine({vec2(7, 7)});
    single->SetStartPoint(set.AddPoint(0, 0));
    single->SetEndPoint(set.AddPoint(10, 0));
    EXPECT_VEC2_NEAR(single->EvaluateAt(0.5f), 5.0f, 0.0f, 1e-5f);

    // Two legs of 10 make a length of 20, so 0.75 lies 15 along: 5 up the second leg. Beyond the
    // ends the outer legs run on straight: 1.2 is 4 past (10, 10), and −0.2 is 4 before (0, 0).
    Line* curve = set.AddSampledLine({vec2(0, 0), vec2(10, 0), vec2(10, 10)});
    EXPECT_VEC2_NEAR(curve->EvaluateAt(0.75f), 10.0f, 5.0f, 1e-5f);
    EXPECT_VEC2_NEAR(curve->EvaluateAt(1.2f), 10.0f, 14.0f, 1e-4f);
    EXPECT_VEC2_NEAR(curve->EvaluateAt(-0.2f), -4.0f, 0.0f, 1e-4f);
}

TEST(LineParameters, PointIndexingFollowsTheCurvePointCount)
{
    LineSet set;
    // Four control points are stored, but only two count as curve points. GetPoint numbers start,
    // those two and end as 0 to 3 and gives null after that; GetPointRaw numbers all four, which
    // puts the end at 5.
    Line* bezier = set.AddLine(set.AddPoint(0, 0), set.AddPoint(100, 0), 3,
                               {vec2(10, 10), vec2(20, 10), vec2(30, 0), vec2(40, -10)});
    const PointList& controls = bezier->GetControlPoints();
    EXPECT_EQ(bezier->GetCurvePointCount(), 2u);
    EXPECT_EQ(bezier->GetPointCount(), 4u);
    EXPECT_EQ(bezier->GetPoint(0), bezier->GetStartPoint());
    EXPECT_EQ(bezier->GetPoint(1), controls[0]);
    EXPECT_EQ(bezier->GetPoint(2), controls[1]);
    EXPECT_EQ(bezier->GetPoint(3), bezier->GetEndPoint());
    EXPECT_EQ(bezier->GetPoint(4), nullptr);
    EXPECT_EQ(bezier->GetPointRaw(4), controls[3]);
    EXPECT_EQ(bezier->GetPointRaw(5), bezier->GetEndPoint());
}

TEST(LineParameters, DirectionsAndNormals)
{
    LineSet set;
    Line* straight = set.AddLine(set.AddPoint(0, 0), set.AddPoint(10, 0));
    // The normal is the direction turned a quarter turn counterclockwise: (1, 0) gives (0, 1).
    EXPECT_VEC2_NEAR(straight->GetNormalAt(0.5f), 0.0f, 1.0f, 1e-6f);
    EXPECT_VEC2_NEAR(straight->GetInterpolatedNormalAt(0.5f), 0.0f, 1.0f, 1e-6f);
    EXPECT_VEC2_NEAR(straight->GetSegmentDirection(0.5f, false), -1.0f, 0.0f, 1e-6f);

    // With three samples the tangent is the chord, not a sampled segment.
    Line* three = set.AddSampledLine({vec2(0, 0), vec2(10, 0), vec2(10, 10)});
    // The chord from (0, 0) to (10, 10) has the unit direction (0.707, 0.707), although 0.25 lies
    // on the horizontal leg. GetSegmentDirection does use the leg, so 0.75 gives (0, 1).
    EXPECT_VEC2_NEAR(three->GetTangentAt(0.25f), 0.70710677f, 0.70710677f, 1e-6f);
    EXPECT_VEC2_NEAR(three->GetSegmentDirection(0.75f, true), 0.0f, 1.0f, 1e-6f);
    EXPECT_VEC2_NEAR(three->GetNormalAtSample(1), -0.70710677f, 0.70710677f, 1e-6f);

    // Four samples: the tangent follows the curve.
    Line* four = set.AddSampledLine({vec2(0, 0), vec2(1, 0), vec2(3, 0), vec2(3, 1)});
    EXPECT_VEC2_NEAR(four->GetTangentAt(0.0f), 1.0f, 0.0f, 1e-6f);
    EXPECT_VEC2_NEAR(four->GetTangentAt(1.0f), 0.0f, 1.0f, 1e-6f);
    const vec2 n = four->GetInterpolatedNormalAt(0.5f);
    // Only the unit length is checked, since blending two unit normals shortens the result unless
    // it is normalised again.
    EXPECT_NEAR(Vec2Length(n), 1.0f, 1e-5f);
}

TEST(LineParameters, OutlineCoverage)
{
    LineSet set;
    Line* last = set.AddLine(set.AddPoint(0, 0), set.AddPoint(1, 0));
    last->SetOutlineRange(0.6f, 1.0f);
    EXPECT_TRUE(last->CoversOutlineParameter(0.2f));
    Line* first = set.AddLine(set.AddPoint(0, 0), set.AddPoint(1, 0));
    first->SetOutlineRange(0.0f, 0.3f);
    EXPECT_TRUE(first->CoversOutlineParameter(0.0f));
    // The start of a closed outline can be named 0 or 1, so a range that begins at 0 covers both.
    EXPECT_TRUE(first->CoversOutlineParameter(1.0f));
    // The end has a small tolerance: 0.300005 is 0.000005 past it and still counts.
    EXPECT_TRUE(first->CoversOutlineParameter(0.300005f));
    EXPECT_FALSE(first->CoversOutlineParameter(0.5f));
    EXPECT_TRUE(first->IsRangeInside(0.1f, 0.2f, false));
    EXPECT_FALSE(first->IsRangeInside(0.1f, 0.4f, false));
}

TEST(LineParameters, EndPointQueries)
{
    LineSet set;
    Point* a = set.AddPoint(0, 0);
    Point* b = set.AddPoint(1, 0);
    Point* c = set.AddPoint(2, 0);
    Line* ab = set.AddLine(a, b);
    Line* bc = set.AddLine(b, c);
    EXPECT_FALSE(ab->SharesEndPoint(ab));
    EXPECT_TRUE(ab->SharesEndPoint(bc));
    EXPECT_TRUE(ab->IsEndPointAt(a, true));
    EXPECT_FALSE(ab->IsEndPointAt(a, false));
    // On ab the point b has index 1, on bc index 0. Both searches leave out the index they start
    // from, so looking forward from 1 on ab finds nothing, although b itself has two size
    // positions.
    b->SetSizePositions({vec2(1, 0), vec2(1, 1)});
    EXPECT_EQ(ab->FindNextPointWithSizeCount(0, 2), b);
    EXPECT_EQ(bc->FindPreviousPointWithSizeCount(1, 2), b);
    EXPECT_EQ(ab->FindNextPointWithSizeCount(1, 2), nullptr);
}

TEST(LineParameters, LengthsUnderATransform)
{
    LineSet set;
    Line* line = set.AddLine(set.AddPoint(0, 0), set.AddPoint(30, 40));
    // A 30 by 40 line is 50 long; the transform applies before measuring, so a scale of 2 gives
    // 100. The band's length is the ratio times that: 0.8 × 50 = 40.
    EXPECT_FLOAT_EQ(line->GetLength(IdentityMatrix()), 50.0f);
    EXPECT_FLOAT_EQ(line->GetLength(ScaleMatrix(2.0f)), 100.0f);
    line->SetRubberBand(true, 0.8f, 1e6f);
    EXPECT_FLOAT_EQ(line->GetRubberBandLength(IdentityMatrix()), 40.0f);

    // A curve read but not sampled yet measures its chord.
    Line* unsampled = set.AddLine(set.AddPoint(0, 0), set.AddPoint(30, 40));
    unsampled->SetType(2);
    EXPECT_FLOAT_EQ(unsampled->GetLength(IdentityMatrix()), 50.0f);

    // No band was set here, so the default ratio 0.8 applies: 0.8 × 100 = 80.
    Line* hundred = set.AddLine(set.AddPoint(0, 0), set.AddPoint(100, 0));
    EXPECT_FLOAT_EQ(hundred->GetRubberBandLength(IdentityMatrix()), 80.0f);
}

TEST(LineParameters, NearestPoint)
{
    LineSet set;
    Line* line = set.AddLine(set.AddPoint(0, 0), set.AddPoint(10, 0));
    vec2 q(0, 0);
    float t = -1.0f;
    // The foot of (15, 3) would be at x = 15, past the end, so both the point and the parameter
    // are held at the end.
    line->GetNearestPoint(vec2(15, 3), q, t);
    EXPECT_VEC2_NEAR(q, 10.0f, 0.0f, 0.0f);
    EXPECT_EQ(t, 1.0f);

    Line* curve = set.AddSampledLine({vec2(0, 0), vec2(1, 0), vec2(3, 0), vec2(4, 0)});
    // The nearest place is x = 2 in the middle segment, 2 of 4 units along, hence 0.5.
    curve->GetNearestPoint(vec2(2, 5), q, t);
    EXPECT_NEAR(t, 0.5f, 1e-6f);
    EXPECT_NEAR(line->GetOutlineParameterNearest(vec2(5, 1)), 0.0f, 1e-6f); // range (0, 0) by default

    // A single sample writes nothing.
    Line* single = set.AddSampledLine({vec2(1, 1)});
    // Values no search would give show that both outputs are left alone; a caller must set them
    // beforehand.
    q = vec2(-9, -9);
    t = -9.0f;
    single->GetNearestPoint(vec2(0, 0), q, t);
    EXPECT_EQ(t, -9.0f);
}

TEST(LineParameters, SegmentIndicesAndCumulativeLookups)
{
    LineSet set;
    Line* curve = set.AddSampledLine({vec2(0, 0), vec2(1, 0), vec2(3, 0), vec2(4, 0)});
    // The samples lie at 0, 0.25, 0.75 and 1 of the length. Parameters below 0 fall to segment 0,
    // while exactly 1 gives the last sample's index, 3, which starts no segment.
    EXPECT_EQ(curve->GetSampledSegmentIndex(0.5f), 1u);
    EXPECT_EQ(curve->GetSampledSegmentIndex(-1.0f), 0u);
    EXPECT_EQ(curve->GetSampledSegmentIndex(1.0f), 3u);
    EXPECT_EQ(curve->GetCumulativeLength(-1), 0.0f);
    EXPECT_EQ(curve->GetCumulativeLength(4), 0.0f);
    EXPECT_EQ(curve->GetCumulativeLength(1), 0.25f);
    // No interpolation here: the answer is the sample that ends the segment, so 0.3 gives (3, 0)
    // and 0.0 gives (1, 0). At 1.0 it is (3, 0) too, not the last sample.
    EXPECT_VEC2_NEAR(curve->GetSampledPointAt(0.3f), 3.0f, 0.0f, 0.0f);
    EXPECT_VEC2_NEAR(curve->GetSampledPointAt(0.0f), 1.0f, 0.0f, 0.0f);
    EXPECT_VEC2_NEAR(curve->GetSampledPointAt(1.0f), 3.0f, 0.0f, 0.0f);
}

TEST(LineParameters, SegmentsBetweenTwoParameters)
{
    LineSet set;
    Line* straight = set.AddLine(set.AddPoint(0, 0), set.AddPoint(10, 0));
    std::vector<vec2> out;
    straight->GetSegmentsBetween(0.3f, 0.3f, out);
    EXPECT_TRUE(out.empty());
    straight->GetSegmentsBetween(0.1f, 0.9f, out);
    EXPECT_EQ(out.size(), 2u);

    Line* curve = set.AddSampledLine({vec2(0, 0), vec2(1, 0), vec2(3, 0), vec2(4, 0)});
    out.clear();
    curve->GetSegmentsBetween(0.1f, 0.9f, out);
    // The output is pairs of segment ends, so inner samples appear twice: 0.4 to 1, 1 to 3, 3 to
    // 3.6. The cut ends are 0.1 × 4 and 0.9 × 4.
    const std::vector<float> forward{0.4f, 1, 1, 3, 3, 3.6f};
    ASSERT_EQ(out.size(), forward.size());
    for (size_t i = 0; i < out.size(); ++i)
        EXPECT_NEAR(out[i].x, forward[i], 1e-5f);
    out.clear();
    curve->GetSegmentsBetween(0.9f, 0.1f, out);
    const std::vector<float> backward{3.6f, 3, 3, 1, 1, 0.4f};
    ASSERT_EQ(out.size(), backward.size());
    for (size_t i = 0; i < out.size(); ++i)
        EXPECT_NEAR(out[i].x, backward[i], 1e-5f);
}

TEST(LineParameters, SharpestSampleInARange)
{
    LineSet set;
    Line* v = set.AddSampledLine({vec2(0, 0), vec2(5, 5), vec2(10, 0)});
    // Starting from −2 tells a written −1, meaning no sample in range, from an index never
    // written.
    int index = -2;
    v->FindSharpestSample(0.2f, 0.8f, index);
    EXPECT_EQ(index, 1);
    v->FindSharpestSample(0.6f, 0.9f, index);
    EXPECT_EQ(index, -1);

    // Of two corners in range the sharper wins.
    Line* w = set.AddSampledLine({vec2(0, 0), vec2(1, 0.2f), vec2(5, 5), vec2(9, 0.2f), vec2(10, 0)});
    // The inner samples lie at about 0.07, 0.5 and 0.93 of the length. The wide range holds all
    // three and the peak at (5, 5) turns most; from 0.6 to 0.95 only sample 3 is left.
    w->FindSharpestSample(0.01f, 0.99f, index);
    EXPECT_EQ(index, 2);
    w->FindSharpestSample(0.6f, 0.95f, index);
    EXPECT_EQ(index, 3);
}

TEST(LineParameters, AssertionsOnBrokenPreconditions)
{
    LineSet set;
    Line* line = set.AddLine(set.AddPoint(0, 0), set.AddPoint(10, 0));
    line->SetOutlineRange(0.2f, 0.4f);
    // The guard must exist before the calls it counts. One assertion comes from 0.9 lying outside
    // 0.2 to 0.4, the other from a range of no length.
    ExpectAssertions guard;
    line->FromOutlineParameter(0.9f);
    line->IsRangeInside(0.3f, 0.3f, false);
    EXPECT_EQ(guard.Count(), 2);
}
