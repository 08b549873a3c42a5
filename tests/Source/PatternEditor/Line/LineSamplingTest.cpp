/*
 * Checks how curved lines become lists of sampled positions and what is derived from those
 * samples: fractions of the length, evaluation at a parameter, mesh-point ratios, size positions
 * and chalk points. The first tests call the static samplers with bare positions. The later ones
 * build lines in a LineSet, where a curve already has its samples when AddLine returns, and read
 * them back. A test that moves a control point or an end calls SampleCurve before it looks again.
 * Exact comparisons and zero tolerances stand where a sample has to be the given point itself.
 */
#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "LineFixtures.h"
#include "Source/PatternEditor/Line/ParametricChalkPoint.h"

using namespace Quilvane;
using namespace QuilvanixTest;

namespace {

// Comparisons such as x <= 0 are false for NaN, so it gets past a guard written that way; the
// tests pass it both as a position and as a step.
const float kNaN = std::numeric_limits<float>::quiet_NaN();

struct CountCase {
    const char* name;
    vec2 p0, p1, p2, p3;
    unsigned int expected;
};

// The fixture adds no state; TEST_P needs the class so that GetParam can hand over one row per
// run.
class SampleCountTable : public ::testing::TestWithParam<CountCase> {};

} // namespace

TEST_P(SampleCountTable, PicksCountFromCurvature)
{
    const CountCase& c = GetParam();
    // The straight rows show that the span counts as well as the bend: 30 mm gives 2 samples, 300
    // mm gives 6 and 3000 mm gives 30.
    EXPECT_EQ(Line::ComputeSampleCount(c.p0, c.p1, c.p2, c.p3), c.expected) << c.name;
}

// The generated names use the row index, Case0 to Case5, because GoogleTest accepts only letters,
// digits and underscores there and the row names contain spaces. With NaN positions the expected
// result is the two-sample minimum, not a count computed from NaN.
INSTANTIATE_TEST_SUITE_P(
    Cases, SampleCountTable,
    ::testing::Values(CountCase{"collinear 300 mm", vec2(0, 0), vec2(100, 0), vec2(200, 0), vec2(300, 0), 6},
                      CountCase{"collinear short", vec2(0, 0), vec2(10, 0), vec2(20, 0), vec2(30, 0), 2},
                      CountCase{"collinear long", vec2(0, 0), vec2(1000, 0), vec2(2000, 0), vec2(3000, 0), 30},
                      CountCase{"span below 1 mm", vec2(0, 0), vec2(0.3f, 0.5f), vec2(-0.2f, 0.4f), vec2(0.5f, 0), 2},
                      CountCase{"half circle of 1 m", vec2(1000, 0), vec2(500, 866.0254f), vec2(-500, 866.0254f),
                                vec2(-1000, 0), 30},
                      CountCase{"NaN positions", vec2(kNaN, 0), vec2(1, 1), vec2(2, 2), vec2(30, 0), 2}),
    [](const ::testing::TestParamInfo<CountCase>& info) { return "Case" + std::to_string(info.index); });

TEST(LineSampling, BezierSamplerNeedsFourPositionsAndStartsExactly)
{
    std::vector<vec2> out;
    // With true the positions are read as Bezier control positions, so three are one too few and
    // nothing is written.
    Line::SampleCurvePositions({vec2(0, 0), vec2(1, 1), vec2(2, 0)}, out, true);
    EXPECT_TRUE(out.empty());
    // Decimals such as 0.1 and 100.7 have no exact float form, so an end computed through the
    // curve formula could differ in its last bits. The exact comparisons below demand the given
    // values.
    const std::vector<vec2> control{vec2(0.1f, 0.3f), vec2(30, 40), vec2(70, 40), vec2(100.7f, 0.9f)};
    Line::SampleCurvePositions(control, out, true);
    ASSERT_GE(out.size(), 2u);
    EXPECT_EQ(out.front().x, control[0].x);
    EXPECT_EQ(out.front().y, control[0].y);
    EXPECT_NE(out[1].x, control[0].x); // the first position appears once
    EXPECT_EQ(out.back().x, control[3].x);
    EXPECT_EQ(out.back().y, control[3].y);
    // The handles pull the curve up towards y = 40, so it has to be longer than the chord of about
    // 100.6.
    EXPECT_GT(Line::GetBezierLength(control[0], control[1], control[2], control[3]),
              Vec2Distance(control[0], control[3]));
}

TEST(LineSampling, SplineSamplerPassesThroughItsPoints)
{
    const std::vector<vec2> points{vec2(0.3f, 0.1f), vec2(50, 40), vec2(100.7f, 0.2f)};
    std::vector<vec2> out;
    // With false the same call runs a spline through the positions, for which three are enough and
    // two, further down, are not.
    Line::SampleCurvePositions(points, out, false);
    ASSERT_GE(out.size(), 3u);
    EXPECT_EQ(out.front().x, points[0].x);
    EXPECT_EQ(out.back().x, points[2].x);
    EXPECT_EQ(out.back().y, points[2].y);
    // The exact match shows that the middle point itself is among the samples, not merely a
    // position close to it.
    bool middle = false;
    for (const vec2& p : out)
        middle = middle || (p.x == points[1].x && p.y == points[1].y);
    EXPECT_TRUE(middle);
    out.clear();
    Line::SampleCurvePositions({vec2(0, 0), vec2(1, 1)}, out, false);
    EXPECT_TRUE(out.empty());
}

TEST(LineSampling, SubdivideSegmentStepsAndEnds)
{
    std::vector<vec2> out;
    SubdivideSegment(vec2(0, 0), vec2(10, 0), 3.0f, out);
    // Full steps of 3 reach 9, and the end is then added as a shorter last step of 1.
    const std::vector<float> expected{0, 3, 6, 9, 10};
    ASSERT_EQ(out.size(), expected.size());
    for (size_t i = 0; i < out.size(); ++i)
        EXPECT_NEAR(out[i].x, expected[i], 1e-4f);

    out.clear();
    // A segment of no length still gives its two ends, so callers can rely on a pair.
    SubdivideSegment(vec2(2, 2), vec2(2, 2), 1.0f, out);
    EXPECT_EQ(out.size(), 2u);

    // Steps that would never advance give the two ends instead of looping.
    for (float step : {0.0f, -1.0f, kNaN}) {
        out.clear();
        SubdivideSegment(vec2(0, 0), vec2(10, 0), step, out);
        ASSERT_EQ(out.size(), 2u) << step;
        EXPECT_EQ(out[1].x, 10.0f);
    }
    // A step too small to register stays bounded.
    out.clear();
    // This would take 1e10 steps, and near 1e7 neighbouring floats are 1 apart, so adding 0.001 no
    // longer moves the position. The result is held to 100001 entries and still ends exactly on
    // the end point.
    SubdivideSegment(vec2(0, 0), vec2(1e7f, 0), 1e-3f, out);
    EXPECT_LE(out.size(), 100001u);
    EXPECT_EQ(out.back().x, 1e7f);
}

TEST(LineSampling, ApproximationStopsAtTolerance)
{
    LineSet set;
    Line* straight = set.AddLine(set.AddPoint(0, 0), set.AddPoint(100, 0));
    PointList out(true);
    straight->ApproximateBySpline(IdentityMatrix(), IdentityMatrix(), 1.0f, 5, out);
    // The list holds interior points without the ends: one point halves the line, and a straight
    // line meets the tolerance at once.
    ASSERT_EQ(out.size(), 1u);
    EXPECT_VEC2_NEAR(out[0]->GetPosition2D(), 50.0f, 0.0f, 1e-4f);
    EXPECT_EQ(out[0]->GetKind(), 2);

    Line* arc = set.AddLine(set.AddPoint(0, 0), set.AddPoint(200, 0), 4, {vec2(100, 100)});
    PointList refined(true);
    // A tolerance of 1e-9 is out of reach for this half circle, so the refinement limit ends the
    // work: 2 spans become 4, then 8, which have 7 interior points.
    arc->ApproximateBySpline(IdentityMatrix(), IdentityMatrix(), 1e-9f, 2, refined);
    // Two refinements at most: the last list built had 8 spans.
    EXPECT_EQ(refined.size(), 7u);
}

TEST(LineSampling, SamplesEachTypeAsDescribed)
{
    LineSet set;
    // Quadratic whose ends lie closer than 1 mm: two samples at the ends.
    Line* shortQuadratic = set.AddLine(set.AddPoint(0, 0), set.AddPoint(0.5f, 0), 1, {vec2(0.2f, 3)});
    // The control point at y = 3 would bend the curve well away from the chord, but the ends are
    // only 0.5 apart and that decides.
    const std::vector<vec2> q = SamplePositions(*shortQuadratic);
    ASSERT_EQ(q.size(), 2u);
    EXPECT_VEC2_NEAR(q[0], 0.0f, 0.0f, 0.0f);
    EXPECT_VEC2_NEAR(q[1], 0.5f, 0.0f, 0.0f);

    // A curve whose only control point sits on its end has nothing to bend.
    Line* onEnd = set.AddLine(set.AddPoint(0, 0), set.AddPoint(50, 0), 2, {vec2(50, 0)});
    EXPECT_TRUE(onEnd->GetCurvePoints().empty());
    EXPECT_TRUE(onEnd->GetCumulativeLengths().empty());

    // Five Bezier control points: two segments, the first ending at the third.
    Line* twoSegments = set.AddLine(set.AddPoint(0, 0), set.AddPoint(120, 0), 3,
                                    {vec2(10, 30), vec2(40, 30), vec2(60, 0), vec2(80, -30), vec2(110, -30)});
    // The joint at (60, 0) has to appear exactly; a sampler that ran across both segments as one
    // curve would miss it.
    bool throughThird = false;
    for (const vec2& p : SamplePositions(*twoSegments))
        throughThird = throughThird || (p.x == 60.0f && p.y == 0.0f);
    EXPECT_TRUE(throughThird);
    EXPECT_VEC2_NEAR(SamplePositions(*twoSegments).back(), 120.0f, 0.0f, 0.0f);

    // A Bezier without control points has no samples.
    Line* bare = set.AddLine(set.AddPoint(0, 0), set.AddPoint(10, 0), 3);
    // The type is set again because a line built without control points can fall back to type 0,
    // as BuildingFromPositions shows for type 2.
    bare->SetType(3);
    bare->SampleCurve();
    EXPECT_TRUE(bare->GetCurvePoints().empty());
}

TEST(LineSampling, ArcThroughThreePoints)
{
    LineSet set;
    Line* arc = set.AddLine(set.AddPoint(0, 0), set.AddPoint(20, 0), 4, {vec2(10, 10)});
    const std::vector<vec2> samples = SamplePositions(*arc);
    // The circle has centre (10, 0) and radius 10, so the half circle is about 31.4 long. At 2 mm
    // per sample that gives 15 whole steps.
    ASSERT_EQ(samples.size(), 16u); // 15 on the arc, then the end point
    for (const vec2& p : samples)
        EXPECT_NEAR(Vec2Distance(p, vec2(10, 0)), 10.0f, 1e-4f);
    EXPECT_GT(samples[1].y, 0.0f); // clockwise from the left end over the top
    EXPECT_EQ(samples.back().x, 20.0f);
    EXPECT_NEAR(arc->GetLength(IdentityMatrix()), 10.0f * 3.1415927f, 0.1f);
}

TEST(LineSampling, DegenerateArcsAreChordsAndClearOldSamples)
{
    LineSet set;
    Point* start = set.AddPoint(0, 0);
    Point* end = set.AddPoint(20, 0);
    Line* arc = set.AddLine(start, end, 4, {vec2(10, 10)});
    ASSERT_EQ(arc->GetCurvePoints().size(), 16u);

    // The control point moves onto the chord: the arc becomes its chord.
    arc->GetControlPoints()[0]->MoveTo(vec2(7, 0));
    arc->SampleCurve();
    // The two chord samples replace the 16 from before; a list that was only appended to would
    // show 18.
    ASSERT_EQ(arc->GetCurvePoints().size(), 2u);
    EXPECT_VEC2_NEAR(SamplePositions(*arc)[0], 0.0f, 0.0f, 0.0f);
    EXPECT_VEC2_NEAR(SamplePositions(*arc)[1], 20.0f, 0.0f, 0.0f);

    // Nearly collinear, with the control point far beyond the chord: a
    // circle of enormous radius that the old rule sampled by the million.
    arc->GetControlPoints()[0]->MoveTo(vec2(5000, 0.001f));
    arc->SampleCurve();
    // The radius here is about 1.2e10, so one sample per 2 mm would run into the billions; the arc
    // is treated as its chord.
    EXPECT_EQ(arc->GetCurvePoints().size(), 2u);

    // Too short for a single 2 mm sample: the old samples go.
    arc->GetControlPoints()[0]->MoveTo(vec2(10, 10));
    arc->SampleCurve();
    // Confirms that there are samples to lose before the arc shrinks to radius 0.1, a length of
    // about 0.31.
    ASSERT_EQ(arc->GetCurvePoints().size(), 16u);
    end->MoveTo(vec2(0.2f, 0));
    arc->GetControlPoints()[0]->MoveTo(vec2(0.1f, 0.1f));
    arc->SampleCurve();
    EXPECT_TRUE(arc->GetCurvePoints().empty());
}

TEST(LineSampling, LongArcSampleCountIsCapped)
{
    LineSet set;
    const float r = 1e6f;
    Line* arc = set.AddLine(set.AddPoint(r, 0), set.AddPoint(0, -r), 4, {vec2(0, r)});
    const size_t count = arc->GetCurvePoints().size();
    // Three quarters of this circle are about 4.7 million long, or some 2.4 million samples at 2
    // mm. The cap keeps 5000 and the end point is added.
    EXPECT_EQ(count, 5001u);
    for (const vec2& p : SamplePositions(*arc))
        EXPECT_NEAR(Vec2Length(p), r, 1.0f);
}

TEST(LineSampling, BezierWithOneHandleEndsAtItsEnd)
{
    LineSet set;
    for (const std::vector<vec2>& handles :
         {std::vector<vec2>{vec2(30, 30)}, std::vector<vec2>{vec2(10, 20), vec2(20, 20), vec2(30, 0), vec2(40, -20)}}) {
        // One and four handles do not fill whole segments, which take two handles plus a joint
        // between segments (2, 5, 8 and so on). The samples still have to reach the line's end.
        Line* line = set.AddLine(set.AddPoint(0, 0), set.AddPoint(60, 0), 3, handles);
        const std::vector<vec2> samples = SamplePositions(*line);
        ASSERT_GE(samples.size(), 2u);
        EXPECT_VEC2_NEAR(samples.back(), 60.0f, 0.0f, 0.0f);
        EXPECT_VEC2_NEAR(samples.front(), 0.0f, 0.0f, 0.0f);
    }
}

TEST(LineSampling, CumulativeLengths)
{
    LineSet set;
    Line* line = set.AddSampledLine({vec2(0, 0), vec2(3, 4), vec2(3, 10)});
    // The values are fractions of the total, not lengths: the parts measure 5 and 6, so the middle
    // sample sits at 5/11 and the last at exactly 1.
    const std::vector<float>& lengths = line->GetCumulativeLengths();
    ASSERT_EQ(lengths.size(), 3u);
    EXPECT_EQ(lengths[0], 0.0f);
    EXPECT_NEAR(lengths[1], 5.0f / 11.0f, 1e-6f);
    EXPECT_EQ(lengths[2], 1.0f);

    Line* single = set.AddSampledLine({vec2(1, 1)});
    ASSERT_EQ(single->GetCumulativeLengths().size(), 1u);
    // A lone sample gets 1, so the rule that the last entry is 1 holds here too.
    EXPECT_EQ(single->GetCumulativeLengths()[0], 1.0f);
}

TEST(LineSampling, CurveOfLengthZeroIsSpacedEvenly)
{
    LineSet set;
    Line* line = set.AddSampledLine({vec2(4, 4), vec2(4, 4), vec2(4, 4)});
    const std::vector<float>& lengths = line->GetCumulativeLengths();
    ASSERT_EQ(lengths.size(), 3u);
    // With a total of 0 there is nothing to divide by, so the fractions follow the index instead:
    // 1 of 2 steps is 0.5.
    EXPECT_EQ(lengths[1], 0.5f);
    for (float t : {0.0f, 0.3f, 0.5f, 1.0f})
        EXPECT_VEC2_NEAR(line->EvaluateAt(t), 4.0f, 4.0f, 0.0f);

    // Samples that repeat inside a longer curve evaluate without NaN.
    Line* repeated = set.AddSampledLine({vec2(0, 0), vec2(5, 0), vec2(5, 0), vec2(10, 0)});
    // The fractions are 0, 0.5, 0.5 and 1, so 0.5 falls on a span of no length, where plain
    // interpolation would divide 0 by 0.
    const vec2 p = repeated->EvaluateAt(0.5f);
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
    EXPECT_NEAR(p.x, 5.0f, 1e-5f);
}

TEST(LineSampling, MeshPointRatios)
{
    LineSet set;
    Line* line = set.AddLine(set.AddPoint(0, 0), set.AddPoint(10, 0));
    line->UpdateMeshPointRatios({}, {}, IdentityMatrix());
    EXPECT_TRUE(line->GetMeshPointRatios().empty());
    EXPECT_TRUE(line->GetFlatMeshPointRatios().empty());

    line->GetMeshPointIndices() = {0, 1, 2};
    line->GetMeshEdgeFlags() = {true, true, true};
    const std::vector<vec2> flat{vec2(0, 0), vec2(4, 0), vec2(10, 0)};
    // The 3D and the flat positions are measured separately: the middle point lies at 5 of 10 in
    // 3D and at 4 of 10 in the flat pattern.
    line->UpdateMeshPointRatios({vec3(0, 0, 0), vec3(5, 0, 0), vec3(10, 0, 0)}, flat, IdentityMatrix());
    ASSERT_EQ(line->GetMeshPointRatios().size(), 3u);
    EXPECT_FLOAT_EQ(line->GetMeshPointRatios()[1], 0.5f);
    ASSERT_EQ(line->GetFlatMeshPointRatios().size(), 3u);
    EXPECT_FLOAT_EQ(line->GetFlatMeshPointRatios()[1], 0.4f);

    // Coincident cloth positions: no 3D ratios, flat ones all the same.
    line->UpdateMeshPointRatios({vec3(1, 1, 1), vec3(1, 1, 1), vec3(1, 1, 1)}, flat, IdentityMatrix());
    EXPECT_TRUE(line->GetMeshPointRatios().empty());
    EXPECT_EQ(line->GetFlatMeshPointRatios().size(), 3u);

    // A mesh-point index beyond the mesh gives no ratios rather than a read
    // outside the arrays.
    line->GetMeshPointIndices() = {0, 7, 2};
    line->UpdateMeshPointRatios({vec3(0, 0, 0), vec3(5, 0, 0), vec3(10, 0, 0)}, flat, IdentityMatrix());
    // Index 7 is outside the three positions. Both lists come back empty, including the flat one
    // that still held three ratios from the call before.
    EXPECT_TRUE(line->GetMeshPointRatios().empty());
    EXPECT_TRUE(line->GetFlatMeshPointRatios().empty());
}

TEST(LineSampling, CoveringMeshRunOfNoFlatLengthIsPlacedByNearestPoints)
{
    LineSet set;
    Point* p = set.AddPoint(3, 3);
    Line* line = set.AddLine(p, set.AddPoint(3, 3));
    line->GetMeshPointIndices() = {0, 1};
    line->GetMeshEdgeFlags() = {true, true};
    // The flat positions coincide while the 3D ones are 1 apart, so the flat ratios cannot come
    // from dividing by a length; two are still given, starting at 0.
    line->UpdateMeshPointRatios({vec3(0, 0, 0), vec3(1, 0, 0)}, {vec2(3, 3), vec2(3, 3)}, IdentityMatrix());
    EXPECT_EQ(line->GetMeshPointRatios().size(), 2u);
    ASSERT_EQ(line->GetFlatMeshPointRatios().size(), 2u);
    EXPECT_EQ(line->GetFlatMeshPointRatios()[0], 0.0f);
}

TEST(LineSampling, SampledSizePositionsFollowKeyOffsets)
{
    LineSet set;
    Line* line = set.AddSampledLine({vec2(0, 0), vec2(5, 0), vec2(10, 0)});
    line->GetStartPoint()->SetSizePositions({vec2(0, 0), vec2(2, 0)});
    line->GetEndPoint()->SetSizePositions({vec2(10, 0), vec2(14, 0)});
    line->UpdateSampledSizePositions();
    const std::vector<vec2>& sizes = line->GetCurvePoints()[1]->GetSizePositions();
    ASSERT_EQ(sizes.size(), 2u);
    EXPECT_VEC2_NEAR(sizes[0], 5.0f, 0.0f, 1e-6f);
    // Entry 1 lies 2 from entry 0 at the start and 4 from it at the end. Halfway along that blends
    // to 3, so the sample at 5 moves to 8.
    EXPECT_VEC2_NEAR(sizes[1], 8.0f, 0.0f, 1e-6f);

    // Ungraded ends leave the samples untouched.
    Line* plain = set.AddSampledLine({vec2(0, 0), vec2(5, 0), vec2(10, 0)});
    plain->GetCurvePoints()[1]->SetSizePositions({vec2(9, 9)});
    plain->UpdateSampledSizePositions();
    EXPECT_VEC2_NEAR(plain->GetCurvePoints()[1]->GetSizePositions()[0], 9.0f, 9.0f, 0.0f);
}

TEST(LineSampling, ChalkLinesSampleChalkPoints)
{
    Point surface;
    PointList ends(true);
    // The list owns both ends, and the line in the inner block is destroyed before them. The
    // surface is declared first so that it outlives the chalk point that refers to it.
    ends.push_back(new ParametricChalkPoint(&surface, vec2(0, 0), -1, false, 0));
    ends.push_back(new Point(vec2(10, 0), false));
    {
        Line line(ends[0], ends[1], {vec2(5, 5)}, 2, false, ElementOrigin(), ElementOrigin());
        ASSERT_FALSE(line.GetCurvePoints().empty());
        for (const Point* sample : line.GetCurvePoints())
            EXPECT_EQ(sample->GetMeshOwner(), &surface);
        line.RebuildChalkPoints(3.0f);
        // Five fits a step of 3 over the straight distance of 10: 0, 3, 6, 9 and the end. A step
        // of 0 below leaves just the two ends.
        EXPECT_EQ(line.GetChalkPoints().size(), 5u);
        line.RebuildChalkPoints(0.0f);
        EXPECT_EQ(line.GetChalkPoints().size(), 2u);
    }
    Line plain(ends[1], ends[0], false, ElementOrigin());
    plain.RebuildChalkPoints(1.0f);
    // This straight line starts at the ordinary Point, and it gets no chalk points although the
    // step is valid.
    EXPECT_TRUE(plain.GetChalkPoints().empty());
}
