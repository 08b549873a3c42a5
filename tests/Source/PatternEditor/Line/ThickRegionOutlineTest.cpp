/*
 * Exercises the building of a band's outline, a chain of edges that name their vertices by index,
 * from a sampled source polyline. Some tests run single steps by hand: ComputeEdgeNormals picks
 * the side, AddOffsetEdges lays a shifted copy of the source edges, and JoinOffsetEdges then ties
 * the copies into a chain. Others hand the whole polyline to BuildBandOutline and look at the
 * finished chain, and the rest trim or measure a chain laid with AddEdge. Tests that build a whole
 * outline at an offset of 5 replace the fixture's region, and first the line if that changes too,
 * since the region is constructed from line.get().
 */
#include <cmath>

#include <gtest/gtest.h>

#include "Source/PatternEditor/Line/ThickRegion.h"
#include "tests/Source/PatternEditor/Line/BandOutlineFixtures.h"
#include "tests/Source/PatternEditor/Line/LineFixtures.h"

using namespace Quilvane;
using QuilvanixTest::BandOutlineTest;
using QuilvanixTest::SourcePolyline;

namespace {

using ThickRegionOutlineTest = BandOutlineTest;

} // namespace

TEST_F(ThickRegionOutlineTest, NormalsOfAClosedOutlinePointInsideWhicheverWayItRuns)
{
    ThickRegion& band = MakeBand(ThickRegionKind::Stitch);
    SourcePolyline counterClockwise({vec2(0, 0), vec2(100, 0), vec2(100, 100)});
    band.ComputeEdgeNormals(line.get(), counterClockwise.edges, counterClockwise.points);
    EXPECT_VEC2_NEAR(counterClockwise.Normals()[0], 0, 1, 1e-6f);
    EXPECT_VEC2_NEAR(counterClockwise.Normals()[1], -1, 0, 1e-6f);

    // The same two sides walked backwards, so the expected normals swap places. Turning each
    // direction counter-clockwise would now point outside: the first edge runs (0, -1), which
    // turns into (1, 0), so the sign has to follow the outline's winding.
    SourcePolyline clockwise({vec2(100, 100), vec2(100, 0), vec2(0, 0)});
    band.ComputeEdgeNormals(line.get(), clockwise.edges, clockwise.points);
    EXPECT_VEC2_NEAR(clockwise.Normals()[0], -1, 0, 1e-6f);
    EXPECT_VEC2_NEAR(clockwise.Normals()[1], 0, 1, 1e-6f);

    // The line's flip counts only on a plain shape, not on a pattern.
    line->SetFlip(true);
    band.ComputeEdgeNormals(line.get(), clockwise.edges, clockwise.points);
    EXPECT_VEC2_NEAR(clockwise.Normals()[0], -1, 0, 1e-6f);
}

TEST_F(ThickRegionOutlineTest, StraightLineOffsetFiveIsOneEdgePerSourceEdgeJoinedEndToStart)
{
    ThickRegion& band = MakeBand(ThickRegionKind::Stitch);
    // The normal (0, 1) is supplied with the source, so the copies can be laid without calling
    // ComputeEdgeNormals first.
    SourcePolyline source({vec2(0, 0), vec2(40, 0), vec2(100, 0)}, vec2(0, 1));
    band.AddOffsetEdges(source.edges, source.points, 5.0f);
    band.JoinOffsetEdges();
    const auto edges = Edges(band);
    ASSERT_EQ(edges.size(), 2u);
    // Equal positions are not enough: both copies of (40, 0) land on (40, 5), and joining must
    // leave them sharing one vertex index.
    EXPECT_EQ(edges[0]->endIndex, edges[1]->startIndex);
    const auto points = ChainPoints(band);
    EXPECT_VEC2_NEAR(points[0], 0, 5, 1e-5f);
    EXPECT_VEC2_NEAR(points[1], 40, 5, 1e-5f);
    EXPECT_VEC2_NEAR(points[2], 100, 5, 1e-5f);
    for (const ThickRegionEdge* edge : edges) {
        EXPECT_VEC2_NEAR(edge->normal, 0, 1, 0.0f);
        EXPECT_FALSE(edge->isCornerEdge);
    }
}

TEST_F(ThickRegionOutlineTest, CopiesMeetAtMitreCrossingOrBridge)
{
    // t0 to t1 is the first copy and u0 to u1 the second; edges is the count expected after
    // joining, and joint is where the first copy must then end.
    struct Case {
        const char* name;
        vec2 t0, t1, u0, u1;
        size_t edges;
        vec2 joint;
    };
    const Case cases[] = {
        // A convex corner: the copies end short of each other and meet ahead.
        {"mitre", vec2(0, -5), vec2(100, -5), vec2(105, 0), vec2(105, 100), 2, vec2(105, -5)},
        // A concave corner: the copies cross and are cut back to the crossing.
        {"crossing", vec2(0, 5), vec2(100, 5), vec2(95, 0), vec2(95, 100), 2, vec2(95, 5)},
        // Parallel copies offset from each other: one bridging edge.
        {"bridge", vec2(0, 0), vec2(10, 0), vec2(10, 2), vec2(20, 2), 3, vec2(10, 0)},
    };
    // In the mitre case both copies grow by 5 to reach (105, -5), and in the crossing case both
    // lose 5 to stop at (95, 5). Parallel copies have no such point, so there both keep their ends
    // and an edge from (10, 0) to (10, 2) fills the step.
    for (const Case& c : cases) {
        ThickRegion& band = MakeBand(ThickRegionKind::Stitch);
        AddEdge(band, c.t0, c.t1, vec2(0, 1), Outline(0));
        AddEdge(band, c.u0, c.u1, vec2(-1, 0), Outline(1));
        band.JoinOffsetEdges();
        const auto edges = Edges(band);
        ASSERT_EQ(edges.size(), c.edges) << c.name;
        EXPECT_VEC2_NEAR(End(band, edges[0]), c.joint.x, c.joint.y, 1e-4f);
        if (c.edges == 3) {
            EXPECT_VEC2_NEAR(Start(band, edges[2]), 10, 2, 0.0f);
            // The bridge follows no line of the pattern, so it carries none, and it must not pass
            // for a corner edge either.
            EXPECT_EQ(edges[1]->outlineLine, nullptr);
            EXPECT_FALSE(edges[1]->isCornerEdge);
            EXPECT_EQ(edges[1]->startIndex, edges[0]->endIndex);
            EXPECT_EQ(edges[1]->endIndex, edges[2]->startIndex);
        } else {
            EXPECT_EQ(edges[0]->endIndex, edges[1]->startIndex) << c.name;
        }
    }
}

TEST_F(ThickRegionOutlineTest, ZeroOffsetCopiesTheSourceWithItsFlags)
{
    // A stitch band without a style lies on the line itself.
    ThickRegion& band = MakeBand(ThickRegionKind::Stitch);
    SourcePolyline source({vec2(0, 0), vec2(50, 0), vec2(100, 0)});
    // Flags go on the last edge and the outline line on the first, so a copy that mixed up its
    // edges would show.
    source.edges.back()->isCornerEdge = true;
    source.edges.back()->isJunctionEdge = true;
    source.edges.front()->outlineLine = Outline(0);
    band.BuildBandOutline(source.edges, source.points);
    const auto edges = Edges(band);
    ASSERT_EQ(edges.size(), 2u);
    QuilvanixTest::ExpectPoints(ChainPoints(band), {vec2(0, 0), vec2(50, 0), vec2(100, 0)}, 0.0f);
    EXPECT_FALSE(edges[0]->isCornerEdge);
    EXPECT_TRUE(edges[1]->isCornerEdge);
    EXPECT_TRUE(edges[1]->isJunctionEdge);
    EXPECT_EQ(edges[0]->outlineLine, Outline(0));
    EXPECT_VEC2_NEAR(edges[0]->normal, 0, 1, 1e-6f);
    // Two edges on three vertices: the middle vertex is shared, not stored once for each edge.
    EXPECT_EQ(band.GetVertices().size(), 3u);
}

TEST_F(ThickRegionOutlineTest, ALineOfNoLengthLeavesTheBandEmpty)
{
    ThickRegion& band = MakeBand(ThickRegionKind::Stitch);
    // As a float, 30.000001 is the next value above 30, about 0.000002 away. The last segment is
    // therefore not exactly zero, and the band must be left empty for a tiny length as well.
    SourcePolyline source({vec2(30, 0), vec2(30, 0), vec2(30.000001f, 0)});
    band.BuildBandOutline(source.edges, source.points);
    EXPECT_TRUE(band.GetEdges().empty());
    // Offset by 5 as well.
    region = std::make_unique<ThickRegion>(line.get(), new float(-2.0f), 2, 5.0f, false);
    SourcePolyline again({vec2(30, 0), vec2(30, 0)});
    region->BuildBandOutline(again.edges, again.points);
    EXPECT_TRUE(region->GetEdges().empty());
    // No samples at all: no band either.
    SourcePolyline none({});
    region->BuildBandOutline(none.edges, none.points);
    EXPECT_TRUE(region->GetEdges().empty());
}

TEST_F(ThickRegionOutlineTest, TrimEndsCutsTheChainBackToItsEndEdges)
{
    ThickRegion& band = MakeBand(ThickRegionKind::Stitch);
    for (float x : {0.0f, 10.0f, 20.0f, 30.0f})
        AddEdge(band, vec2(x, 0), vec2(x + 10, 0), vec2(0, 1));
    auto edges = Edges(band);
    // Of 0-10, 10-20, 20-30 and 30-40 the middle two stay, cut to 12-20 and 20-25. The outer edges
    // leave the chain, so only the kept pointers are used after this call.
    band.TrimEnds(edges[1], edges[2], vec2(12, 0), vec2(25, 0), vec2(-1, 0), vec2(1, 0));
    const auto kept = Edges(band);
    ASSERT_EQ(kept.size(), 2u);
    // The kept edges are the same objects with moved ends, not new ones, so pointers to them
    // remain valid.
    EXPECT_EQ(kept[0], edges[1]);
    EXPECT_EQ(kept[1], edges[2]);
    EXPECT_VEC2_NEAR(Start(band, kept[0]), 12, 0, 0.0f);
    EXPECT_VEC2_NEAR(End(band, kept[1]), 25, 0, 0.0f);
    EXPECT_VEC2_NEAR(band.GetStartCap(), -1, 0, 0.0f);
    EXPECT_VEC2_NEAR(band.GetEndCap(), 1, 0, 0.0f);
}

TEST_F(ThickRegionOutlineTest, TrimEndsWithTheLastEdgeAsFirstSwapsTheEnds)
{
    ThickRegion& band = MakeBand(ThickRegionKind::Stitch);
    for (float x : {0.0f, 10.0f, 20.0f})
        AddEdge(band, vec2(x, 0), vec2(x + 10, 0), vec2(0, 1));
    auto edges = Edges(band);
    // Only the edges change places, not the points: -3 still becomes the chain's start, now on
    // edges[0], and 33 its end, on edges[2]. Nothing lies outside the two, so all three edges
    // stay.
    band.TrimEnds(edges[2], edges[0], vec2(-3, 0), vec2(33, 0), vec2(-1, 0), vec2(1, 0));
    // The front edge was given as the last one: it becomes the first.
    ASSERT_EQ(band.GetEdges().size(), 3u);
    EXPECT_VEC2_NEAR(Start(band, edges[0]), -3, 0, 0.0f);
    EXPECT_VEC2_NEAR(End(band, edges[2]), 33, 0, 0.0f);
}

TEST_F(ThickRegionOutlineTest, EdgeBoundsAreGrownByTheMargin)
{
    ThickRegion& band = MakeBand(ThickRegionKind::Stitch);
    AddEdge(band, vec2(0, 0), vec2(3, 4), vec2(0, 1));
    // This edge runs downward and has no width, so the minimum and maximum must be sorted per
    // axis, and the margin alone makes its box 2 wide.
    AddEdge(band, vec2(3, 4), vec2(3, 0), vec2(1, 0));
    std::vector<vec2> minima, maxima;
    const float mean = band.CollectEdgeBounds(minima, maxima, 1.0f);
    ASSERT_EQ(minima.size(), 2u);
    EXPECT_VEC2_NEAR(minima[0], -1, -1, 0.0f);
    EXPECT_VEC2_NEAR(maxima[0], 4, 5, 0.0f);
    EXPECT_VEC2_NEAR(minima[1], 2, -1, 0.0f);
    EXPECT_VEC2_NEAR(maxima[1], 4, 5, 0.0f);
    // The mean is taken over the diagonals of the grown boxes, 5 by 6 and 2 by 6, giving about
    // 7.07; the bare edge lengths 5 and 4 would give 4.5.
    EXPECT_NEAR(mean, (std::sqrt(25.0f + 36.0f) + std::sqrt(4.0f + 36.0f)) / 2.0f, 1e-5f);
}

TEST_F(ThickRegionOutlineTest, OffsetBandAroundACornerIsCutBackToTheCrossingOfItsCopies)
{
    // A width band 5 inside the bottom and right lines.
    line = std::make_unique<ThickParametricLine>(pattern.get(), Outline(0), Outline(1), 0.0f, 1.0f, 3);
    region = std::make_unique<ThickRegion>(line.get(), new float(-2.0f), 2, 5.0f, false);
    SourcePolyline source({vec2(0, 0), vec2(100, 0), vec2(100, 100)});
    // The copies run along y = 5 up to x = 100 and along x = 95 from y = 0, so each overshoots
    // (95, 5) by 5 and is cut there. The outer ends already lie at x = 0 and y = 100 and stay put.
    region->BuildBandOutline(source.edges, source.points);
    QuilvanixTest::ExpectPoints(ChainPoints(*region), {vec2(0, 5), vec2(95, 5), vec2(95, 100)}, 1e-4f);
    const auto edges = Edges(*region);
    EXPECT_VEC2_NEAR(edges[0]->normal, 0, 1, 1e-6f);
    EXPECT_VEC2_NEAR(edges[1]->normal, -1, 0, 1e-6f);
}

TEST_F(ThickRegionOutlineTest, WholeLoopBandClosesOnItselfWithoutCaps)
{
    // The same line at ratio 0 for both start and end makes the band go once around the whole
    // outline.
    line = std::make_unique<ThickParametricLine>(pattern.get(), Outline(0), Outline(0), 0.0f, 0.0f, 3);
    ASSERT_TRUE(line->IsWholeLoop(false));
    region = std::make_unique<ThickRegion>(line.get(), new float(-2.0f), 2, 5.0f, false);
    // The first point is repeated at the end to give the fourth side its edge. Its copy ends at
    // (5, 0) while the first copy starts at (0, 5), so the last and first copies must also be cut
    // to their crossing, (5, 5).
    SourcePolyline source({vec2(0, 0), vec2(100, 0), vec2(100, 100), vec2(0, 100), vec2(0, 0)});
    region->BuildBandOutline(source.edges, source.points);
    QuilvanixTest::ExpectPoints(ChainPoints(*region), {vec2(5, 5), vec2(95, 5), vec2(95, 95), vec2(5, 95), vec2(5, 5)},
                                1e-4f);
    const auto edges = Edges(*region);
    // The loop is closed by a shared vertex index, not merely by two vertices at the same place.
    EXPECT_EQ(edges.back()->endIndex, edges.front()->startIndex);
    EXPECT_VEC2_NEAR(region->GetStartCap(), 0, 0, 0.0f);
    EXPECT_VEC2_NEAR(region->GetEndCap(), 0, 0, 0.0f);
}

TEST_F(ThickRegionOutlineTest, RightAngledCornersSquareOnlyAcuteCorners)
{
    // Copies at a 45-degree corner meeting ahead at (20, 0).
    const vec2 b(10, 0), d(20 - 5 * std::sqrt(2.0f), 5 * std::sqrt(2.0f));
    const vec2 e = d + (d - vec2(20, 0));
    const float kHalf = 1 / std::sqrt(2.0f);
    for (const bool rightAngled : {false, true}) {
        ThickRegion& band = MakeBand(ThickRegionKind::Stitch);
        line->SetRightAngled(rightAngled);
        AddEdge(band, vec2(0, 0), b, vec2(0, 1));
        AddEdge(band, d, e, vec2(-kHalf, -kHalf));
        band.JoinOffsetEdges();
        const auto edges = Edges(band);
        if (!rightAngled) {
            ASSERT_EQ(edges.size(), 2u);
            EXPECT_VEC2_NEAR(End(band, edges[0]), 20, 0, 1e-4f);
            continue;
        }
        // Instead of the long tip at (20, 0), two corner edges go from b to an apex and on to d,
        // between the two copies.
        ASSERT_EQ(edges.size(), 4u);
        EXPECT_TRUE(edges[1]->isCornerEdge);
        EXPECT_TRUE(edges[2]->isCornerEdge);
        const vec2 r = End(band, edges[1]);
        // The apex lies on the circle over the copies' ends, nearer the mitre.
        const vec2 middle = (b + d) * 0.5f;
        // A point on the circle with b and d as diameter sees them at a right angle. From the
        // middle (11.46, 3.54), going the radius 3.83 toward (20, 0) gives (15, 2.07).
        EXPECT_NEAR(std::hypot(r.x - middle.x, r.y - middle.y), std::hypot(d.x - b.x, d.y - b.y) / 2, 1e-4f);
        EXPECT_VEC2_NEAR(r, 15, 2.0710678f, 1e-3f);
        // Unlike a mitre, the squared corner leaves the copies' own ends where they were.
        EXPECT_EQ(Start(band, edges[1]).x, b.x);
        EXPECT_VEC2_NEAR(End(band, edges[2]), d.x, d.y, 0.0f);
    }
    // A right angle is not acute: still a plain mitre.
    ThickRegion& square = MakeBand(ThickRegionKind::Stitch);
    line->SetRightAngled(true);
    AddEdge(square, vec2(0, -5), vec2(100, -5), vec2(0, 1));
    AddEdge(square, vec2(105, 0), vec2(105, 100), vec2(-1, 0));
    square.JoinOffsetEdges();
    ASSERT_EQ(square.GetEdges().size(), 2u);
    EXPECT_VEC2_NEAR(End(square, Edges(square)[0]), 105, -5, 1e-4f);
}
