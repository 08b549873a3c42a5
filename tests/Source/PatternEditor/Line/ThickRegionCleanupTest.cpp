/*
 * Exercises the steps that tidy the edge chain of a thick band, such as dropping, merging,
 * splitting and rounding its edges, along with the geometry queries beside them. A test lays edges
 * by hand with exact coordinates, runs a step and reads the resulting chain back through the
 * fixture's helpers. Pattern, line and region are fixture members, and a region is built on a
 * pointer to its line, which is built on a pointer to the pattern, so the order of replacing them
 * matters. The curved flag sits on the line rather than on the band and is set after MakeBand,
 * before RoundCorners runs.
 */
#include <cmath>

#include <QCoreApplication>

#include <gtest/gtest.h>

#include "Source/PatternEditor/Line/ThickRegion.h"
#include "Source/PatternEditor/Line/ThickRegionQuad.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "tests/Source/PatternEditor/Line/BandOutlineFixtures.h"
#include "tests/Source/PatternEditor/Line/LineFixtures.h"
#include "tests/support/WarningCapture.h"

using namespace Quilvane;
using QuilvanixTest::BandOutlineTest;
using QuilvanixTest::SourcePolyline;

namespace {

using ThickRegionCleanupTest = BandOutlineTest;

} // namespace

// An edge along x has two unit normals, (0, 1) and (0, -1), and the direction merely chooses
// between them. For (3, -7) the part along the edge drops out and the negative y wins; (0, 0.5)
// still yields length 1, so the direction's length doesn't scale the normal.
TEST_F(ThickRegionCleanupTest, NormalTowardADirectionIsTheSegmentNormalOnThatSide)
{
    ThickRegion& band = MakeBand(ThickRegionKind::Stitch);
    AddEdge(band, vec2(0, 0), vec2(4, 0), vec2(0, 0));
    ThickRegionEdge& edge = *band.GetEdges().front();
    band.SetEdgeNormalToward(edge, vec2(3, -7));
    EXPECT_VEC2_NEAR(edge.normal, 0, -1, 0.0f);
    band.SetEdgeNormalToward(edge, vec2(0, 0.5f));
    EXPECT_VEC2_NEAR(edge.normal, 0, 1, 0.0f);
}

TEST_F(ThickRegionCleanupTest, EdgesThatFoldOverTheOffsetAreRemovedBeforeOffsetting)
{
    ThickRegion& band = MakeBand(ThickRegionKind::Stitch);
    // A narrow notch 2 wide: offset 3 into it folds its bottom over.
    SourcePolyline source({vec2(0, 10), vec2(0, 0), vec2(2, 0), vec2(2, 10)});
    // The edges come in chain order: left side, bottom, right side. Their normals all point into
    // the notch, which is what makes the two sides close in on each other when offset.
    auto it = source.edges.begin();
    (*it++)->normal = vec2(1, 0);
    (*it++)->normal = vec2(0, 1);
    (*it)->normal = vec2(-1, 0);
    // Taken before the removal and afterwards compared by address alone, so the check holds
    // whether or not the removed edge still exists.
    ThickRegionEdge* bottom = *std::next(source.edges.begin());
    // At offset 3 the left side moves to x = 3 and the right side to x = -1. The bottom would then
    // run from 3 back to -1, against its original direction, so it goes and the two sides remain.
    band.RemoveCollapsingEdges(source.edges, source.points, 3.0f);
    ASSERT_EQ(source.edges.size(), 2u);
    EXPECT_EQ(std::find(source.edges.begin(), source.edges.end(), bottom), source.edges.end());
    // Offset 1 fits: nothing goes.
    SourcePolyline wide({vec2(0, 10), vec2(0, 0), vec2(2, 0), vec2(2, 10)});
    it = wide.edges.begin();
    (*it++)->normal = vec2(1, 0);
    (*it++)->normal = vec2(0, 1);
    (*it)->normal = vec2(-1, 0);
    // At 0.5 the sides move to x = 0.5 and x = 1.5; the bottom shrinks from 2 to 1 but keeps its
    // direction.
    band.RemoveCollapsingEdges(wide.edges, wide.points, 0.5f);
    EXPECT_EQ(wide.edges.size(), 3u);
}

TEST_F(ThickRegionCleanupTest, ShortEdgesMergeIntoTheirNeighbours)
{
    struct Case {
        const char* name;
        std::vector<vec2> chain;
        std::vector<vec2> expected;
    };
    const Case cases[] = {
        // A short first edge passes its start to the second edge.
        {"first", {vec2(0, 0), vec2(0.05f, 0), vec2(10, 0), vec2(20, 0)}, {vec2(0, 0), vec2(10, 0), vec2(20, 0)}},
        // A short middle edge: both neighbours meet at its midpoint.
        {"middle", {vec2(0, 0), vec2(10, 0), vec2(10.08f, 0), vec2(20, 0)}, {vec2(0, 0), vec2(10.04f, 0), vec2(20, 0)}},
        // On an open chain the last edge stays however short.
        {"last", {vec2(0, 0), vec2(10, 0), vec2(10.05f, 0)}, {vec2(0, 0), vec2(10, 0), vec2(10.05f, 0)}},
    };
    for (const Case& c : cases) {
        ThickRegion& band = MakeBand(ThickRegionKind::Stitch);
        // A chain of n points gives n - 1 edges. Writing the bound as i + 1 < size avoids the
        // unsigned wrap that size() - 1 would have on an empty chain.
        for (size_t i = 0; i + 1 < c.chain.size(); ++i)
            AddEdge(band, c.chain[i], c.chain[i + 1], vec2(0, 1));
        band.MergeShortEdges();
        const auto points = ChainPoints(band);
        ASSERT_EQ(points.size(), c.expected.size()) << c.name;
        for (size_t i = 0; i < points.size(); ++i)
            EXPECT_VEC2_NEAR(points[i], c.expected[i].x, c.expected[i].y, 1e-5f);
        // Merging moves end points along a straight chain, so the surviving edges must keep their
        // normals exactly.
        for (const ThickRegionEdge* edge : band.GetEdges())
            EXPECT_VEC2_NEAR(edge->normal, 0, 1, 0.0f);
    }
}

TEST_F(ThickRegionCleanupTest, CrossingEdgesSplitAtOneVertexWhileTouchingEdgesStayWhole)
{
    {
        ThickRegion& band = MakeBand(ThickRegionKind::Stitch);
        AddEdge(band, vec2(0, 0), vec2(10, 10), vec2(0, 1));
        AddEdge(band, vec2(10, 10), vec2(10, 0), vec2(1, 0));
        AddEdge(band, vec2(10, 0), vec2(0, 10), vec2(0, 1));
        band.SplitAtSelfIntersections();
        const auto edges = Edges(band);
        // The first and third edges cross at (5, 5) and become two pieces each, while the second
        // stays whole: 2 + 1 + 2 = 5. The pieces take their parent's place in the list, so edges 0
        // and 1 come from the first, 2 is the second, and 3 and 4 come from the third.
        ASSERT_EQ(edges.size(), 5u);
        // Both crossing edges now pass through one shared vertex at (5, 5).
        EXPECT_EQ(edges[0]->endIndex, edges[3]->endIndex);
        EXPECT_VEC2_NEAR(End(band, edges[0]), 5, 5, 1e-5f);
        EXPECT_EQ(band.GetVertices()[edges[0]->endIndex]->flag, 1);
        EXPECT_EQ(edges[1]->startIndex, edges[0]->endIndex);
        EXPECT_VEC2_NEAR(End(band, edges[4]), 0, 10, 0.0f);
    }
    {
        ThickRegion& band = MakeBand(ThickRegionKind::Stitch);
        AddEdge(band, vec2(0, 0), vec2(10, 0), vec2(0, 1));
        AddEdge(band, vec2(10, 0), vec2(10, 10), vec2(-1, 0));
        AddEdge(band, vec2(10, 10), vec2(0, 0), vec2(0, 1));
        band.SplitAtSelfIntersections();
        EXPECT_EQ(band.GetEdges().size(), 3u);
        // The last edge ends where the first one starts, at (0, 0). That contact flags the vertex
        // but adds no edge.
        EXPECT_EQ(band.GetVertices()[Edges(band)[0]->startIndex]->flag, 1);
    }
}

TEST_F(ThickRegionCleanupTest, CurvedStitchCornerGetsAFilletOfItsRadius)
{
    ThickRegion& band = MakeBand(ThickRegionKind::Stitch);
    line->SetCurved(true);
    AddEdge(band, vec2(0, 0), vec2(20, 0), vec2(0, 1));
    AddEdge(band, vec2(20, 0), vec2(20, 20), vec2(-1, 0));
    band.RoundCorners();
    const auto points = ChainPoints(band);
    // The two chain ends plus five arc points, the first and last of which are the tangent points.
    // At a right angle these lie one radius from the corner, so radius 5 puts them at (15, 0) and
    // (20, 5).
    ASSERT_EQ(points.size(), 7u);
    EXPECT_VEC2_NEAR(points[1], 15, 0, 1e-4f);
    EXPECT_VEC2_NEAR(points[5], 20, 5, 1e-4f);
    // Every arc point lies 5 from the centre (15, 5); the middle one on the
    // bisector toward the corner.
    for (size_t i = 1; i <= 5; ++i)
        EXPECT_NEAR(std::hypot(points[i].x - 15, points[i].y - 5), 5.0f, 1e-4f) << i;
    EXPECT_VEC2_NEAR(points[3], 15 + 5 / std::sqrt(2.0f), 5 - 5 / std::sqrt(2.0f), 1e-4f);

    // Without the curved flag, or for a puckering band, the corner stays.
    ThickRegion& plain = MakeBand(ThickRegionKind::Puckering);
    // The flag is set here as well, so it is the puckering kind that keeps the corner: two edges,
    // where the stitch band above ended with six.
    line->SetCurved(true);
    AddEdge(plain, vec2(0, 0), vec2(20, 0), vec2(0, 1));
    AddEdge(plain, vec2(20, 0), vec2(20, 20), vec2(-1, 0));
    plain.RoundCorners();
    EXPECT_EQ(plain.GetEdges().size(), 2u);
}

TEST_F(ThickRegionCleanupTest, CurvedBandBridgesGapsLongerThanOne)
{
    // The two gaps lie on either side of the limit of 1. Both edges run along y = 0, so the extra
    // edge can come from the gap and not from a rounded corner.
    for (const auto& [gap, edges] : {std::pair{1.5f, 3u}, std::pair{0.5f, 2u}}) {
        ThickRegion& band = MakeBand(ThickRegionKind::StitchNormalMap);
        line->SetCurved(true);
        AddEdge(band, vec2(0, 0), vec2(10, 0), vec2(0, 1), Outline(0));
        AddEdge(band, vec2(10 + gap, 0), vec2(20, 0), vec2(0, 1), Outline(0));
        band.RoundCorners();
        ASSERT_EQ(band.GetEdges().size(), edges) << gap;
        if (edges == 3u) {
            const auto list = Edges(band);
            EXPECT_VEC2_NEAR(Start(band, list[1]), 10, 0, 0.0f);
            EXPECT_VEC2_NEAR(End(band, list[1]), 10 + gap, 0, 0.0f);
            // The bridge takes over the outline line and the normal that its neighbours share.
            EXPECT_EQ(list[1]->outlineLine, Outline(0));
            EXPECT_VEC2_NEAR(list[1]->normal, 0, 1, 0.0f);
        }
    }
}

TEST_F(ThickRegionCleanupTest, ParallelCornerNormalsKeepTheMitreWithOneWarningPerCommand)
{
    // Must exist before the first rebuild, or that rebuild's warning would be missed in the count.
    QuilvanixTest::WarningCapture warnings;
    auto rebuild = [this] {
        ThickRegion& band = MakeBand(ThickRegionKind::Stitch);
        line->SetCurved(true);
        AddEdge(band, vec2(0, 0), vec2(20, 0), vec2(0, 1));
        // This normal runs along the vertical edge instead of across it, making it parallel to the
        // first edge's normal. The corner then gets no fillet and stays at (20, 0).
        AddEdge(band, vec2(20, 0), vec2(20, 20), vec2(0, 1));
        band.RoundCorners();
        return ChainPoints(band);
    };
    QuilvanixTest::ExpectPoints(rebuild(), {vec2(0, 0), vec2(20, 0), vec2(20, 20)}, 0.0f);
    // No events are processed between the two rebuilds, so they count as one command and the
    // second adds no warning.
    rebuild();
    EXPECT_EQ(warnings.Warnings().size(), 1);
    EXPECT_TRUE(warnings.Contains(QStringLiteral("Stitch might appear in wrong shape")));
    // The next command warns again.
    QCoreApplication::processEvents();
    rebuild();
    EXPECT_EQ(warnings.Warnings().size(), 2);
}

TEST_F(ThickRegionCleanupTest, StitchQuadCornersFollowTheSideCode)
{
    const vec2 a(0, 0), b(10, 0), n(0, 1);
    ThickRegion& band = MakeBand(ThickRegionKind::Stitch);
    // Copied out because the loop below replaces the region. The expected corners rely on the
    // width being the same for each side code.
    const float w = band.GetWidth();
    struct Case {
        int side;
        std::vector<vec2> corners;
    };
    // Code 0 centres the quad on the segment, 1 lays the full width on the normal's side and 2 on
    // the opposite side. Codes 3 and 4 lay half the width on the normal's side, and 5 gives no
    // corners. The order matters too: both corners at a come first, then those at b.
    const Case cases[] = {
        {0, {a - n * (w / 2), a + n * (w / 2), b + n * (w / 2), b - n * (w / 2)}},
        {1, {a, a + n * w, b + n * w, b}},
        {2, {a, a - n * w, b - n * w, b}},
        {3, {a, a + n * (w / 2), b + n * (w / 2), b}},
        {4, {a, a + n * (w / 2), b + n * (w / 2), b}},
        {5, {}},
    };
    for (const Case& c : cases) {
        region = std::make_unique<ThickRegion>(line.get(), int64_t(0), ThickRegionKind::Stitch, c.side, false);
        std::vector<vec2> corners;
        region->MakeStitchQuad(a, b, n, corners);
        SCOPED_TRACE(c.side);
        QuilvanixTest::ExpectPoints(corners, c.corners, 0.0f);
    }
}

TEST_F(ThickRegionCleanupTest, QuadTouchesThePatternWhenOneCornerLiesOnIt)
{
    ThickRegionQuad inside;
    inside.corners = {vec2(-5, -5), vec2(5, 5), vec2(-5, 5), vec2(-6, -6)};
    ThickRegionQuad outside;
    // Differs from the first quad in its second corner alone: (-1, -1) falls just off the pattern,
    // where (5, 5) lay on it.
    outside.corners = {vec2(-5, -5), vec2(-1, -1), vec2(-5, 5), vec2(-6, -6)};
    EXPECT_TRUE(inside.QuadTouchesShape(pattern.get(), false));
    EXPECT_FALSE(outside.QuadTouchesShape(pattern.get(), false));
    // A shape that no pattern owns touches nothing.
    Shape2D loose(QuilvanixTest::kSquare, nullptr, true, false, false);
    // The same quad touched the pattern above, so the refusal comes from the shape.
    EXPECT_FALSE(inside.QuadTouchesShape(&loose, false));
}

TEST_F(ThickRegionCleanupTest, EdgesNearerTheOutlineThanTheClearanceGo)
{
    line = std::make_unique<ThickParametricLine>(pattern.get(), Outline(0), Outline(0), 0.0f, 1.0f, 13);
    // An outer seam allowance 10 wide: its band keeps 9.9 from the line.
    region = std::make_unique<ThickRegion>(line.get(), new float(-10.0f), 2, 10.0f, false);
    ThickRegion& band = *region;
    AddEdge(band, vec2(0, -10), vec2(50, -10), vec2(0, 1));
    AddEdge(band, vec2(50, -10), vec2(60, -5), vec2(0, 1));
    AddEdge(band, vec2(60, -5), vec2(70, -5), vec2(0, 1));
    AddEdge(band, vec2(70, -5), vec2(100, -10), vec2(0, 1));
    // Corner edges are exempt from removal. This one lies 5 from the line, well under 9.9, yet
    // must survive.
    Edges(band)[2]->isCornerEdge = true;
    EXPECT_TRUE(band.IsClearOfOutline(vec2(0, -10), vec2(50, -10)));
    // The query ignores the corner flag; the exemption belongs to RemoveEdgesNearOutline.
    EXPECT_FALSE(band.IsClearOfOutline(vec2(60, -5), vec2(70, -5)));
    // The left line is not one the band's line spans.
    EXPECT_TRUE(band.IsClearOfOutline(vec2(-1, 50), vec2(-1, 60)));
    band.RemoveEdgesNearOutline();
    const auto edges = Edges(band);
    // The first edge, 10 away, stays, and so does the corner edge. The two slanted edges each have
    // an end 5 from the line, which is enough to remove them.
    ASSERT_EQ(edges.size(), 2u);
    EXPECT_VEC2_NEAR(End(band, edges[0]), 50, -10, 0.0f);
    EXPECT_TRUE(edges[1]->isCornerEdge);
}

TEST_F(ThickRegionCleanupTest, ClearanceFromACurvedLineLooksAtItsPiecesNearby)
{
    // The bottom line bows down to (50, -10).
    region.reset();
    // Region, line and pattern go in this order because each is built on a pointer to the next;
    // replacing the pattern first would leave the others pointing at a destroyed object.
    line.reset();
    pattern = std::make_unique<Pattern>(
        std::vector<vec2>{vec2(0, 0), vec2(50, -20), vec2(100, 0), vec2(100, 100), vec2(0, 100)},
        std::vector<int>{0, 1, 0, 0, 0});
    // Guards the premise: on a straight bottom line the distances below would mean something else.
    ASSERT_NE(Outline(0)->GetType(), 0);
    line = std::make_unique<ThickParametricLine>(pattern.get(), Outline(0), Outline(0), 0.0f, 1.0f, 13);
    region = std::make_unique<ThickRegion>(line.get(), new float(-10.0f), 2, 10.0f, false);
    ThickRegion& band = *region;
    AddEdge(band, vec2(45, -15), vec2(55, -15), vec2(0, 1));
    AddEdge(band, vec2(55, -15), vec2(55, -25), vec2(0, 1));
    AddEdge(band, vec2(55, -25), vec2(45, -25), vec2(0, 1));
    // The segment is 15 from the straight chord at y = 0 but only about 5 from the bowed curve, so
    // a false result shows that the curve itself is measured.
    EXPECT_FALSE(band.IsClearOfOutline(vec2(45, -15), vec2(55, -15)));
    EXPECT_TRUE(band.IsClearOfOutline(vec2(55, -25), vec2(45, -25)));
    band.RemoveEdgesNearOutline();
    const auto edges = Edges(band);
    // The second edge starts at (55, -15), too near the curve, and goes although its far end is
    // clear. The last edge, about 15 away, remains.
    ASSERT_EQ(edges.size(), 1u);
    EXPECT_VEC2_NEAR(Start(band, edges[0]), 55, -25, 0.0f);
}
