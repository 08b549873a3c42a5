#include <gtest/gtest.h>

#include "Simulation/Base/MatrixMath.h"
#include "Source/PatternEditor/Line/ThickRegion.h"
#include "tests/Source/PatternEditor/Line/BandOutlineFixtures.h"
#include "tests/Source/PatternEditor/Line/LineFixtures.h"

using namespace Quilvane;
using QuilvanixTest::BandOutlineTest;

namespace {

using ThickRegionEndCapsTest = BandOutlineTest;

} // namespace

TEST_F(ThickRegionEndCapsTest, BandOnALineFromCornerToCornerRunsIntoTheNeighbouringLines)
{
    // A band 3 inside the bottom line that stops short of both corners.
    ThickRegion& band = MakeBand(ThickRegionKind::Stitch);
    AddEdge(band, vec2(2, 3), vec2(50, 3), vec2(0, 1));
    AddEdge(band, vec2(50, 3), vec2(98, 3), vec2(0, 1));
    band.ComputeEndCaps(false, false, true);
    const auto points = ChainPoints(band);
    ASSERT_EQ(points.size(), 3u);
    EXPECT_VEC2_NEAR(points.front(), 0, 3, 1e-4f);
    EXPECT_VEC2_NEAR(points.back(), 100, 3, 1e-4f);
    // The caps run along the lines crossed: the left line downward (its
    // direction), the right line upward.
    EXPECT_VEC2_NEAR(band.GetStartCap(), 0, -1, 1e-6f);
    EXPECT_VEC2_NEAR(band.GetEndCap(), 0, 1, 1e-6f);
}

TEST_F(ThickRegionEndCapsTest, AnEndInsideItsLineOrNotExtendedGetsNoCap)
{
    struct Case {
        const char* name;
        float startRatio;
        bool extendStart;
        bool skipStart;
    };
    const Case cases[] = {
        {"start ratio 0.3", 0.3f, true, false}, {"not extended", 0.0f, false, false}, {"skipped", 0.0f, true, true}};
    for (const Case& c : cases) {
        ThickRegion& band = MakeBand(ThickRegionKind::Stitch, 0, 0, c.startRatio, 1.0f);
        line->SetExtendStart(c.extendStart);
        AddEdge(band, vec2(32, 3), vec2(98, 3), vec2(0, 1));
        band.ComputeEndCaps(c.skipStart, false, true);
        EXPECT_VEC2_NEAR(ChainPoints(band).front(), 32, 3, 0.0f);
        EXPECT_VEC2_NEAR(band.GetStartCap(), 0, 0, 0.0f);
        // The end still runs into the right line.
        EXPECT_VEC2_NEAR(ChainPoints(band).back(), 100, 3, 1e-4f);
        EXPECT_VEC2_NEAR(band.GetEndCap(), 0, 1, 1e-6f);
    }
}

TEST_F(ThickRegionEndCapsTest, CrossingTooNearTheEdgesOwnEndIsIgnored)
{
    ThickRegion& band = MakeBand(ThickRegionKind::Stitch);
    const mat3 identity = Mat3Identity();
    vec2 x, a, b;
    // The left line lies 0.5 from P: ignored; 0.7 from P: found.
    EXPECT_FALSE(band.FindOutlineCrossing({3}, identity, identity, vec2(0.5f, 3), vec2(0.2f, 3), x, a, b));
    ASSERT_TRUE(band.FindOutlineCrossing({3}, identity, identity, vec2(0.7f, 3), vec2(0.2f, 3), x, a, b));
    EXPECT_VEC2_NEAR(x, 0, 3, 1e-5f);
    EXPECT_VEC2_NEAR(a, 0, 100, 0.0f);
    EXPECT_VEC2_NEAR(b, 0, 0, 0.0f);
    // An inside start only extends past itself; no lines, no crossing.
    EXPECT_FALSE(band.FindOutlineCrossing({3}, identity, identity, vec2(0.2f, 3), vec2(50, 3), x, a, b));
    EXPECT_FALSE(band.FindOutlineCrossing({}, identity, identity, vec2(0.7f, 3), vec2(0.2f, 3), x, a, b));
}

TEST_F(ThickRegionEndCapsTest, SeamAllowanceCapsAtACornerButNotAtAStraightJunction)
{
    // The outer copy 10 below the bottom line.
    ThickRegion& band = MakeBand(ThickRegionKind::WidthBand, 0, 0, 0.0f, 1.0f, 13);
    AddEdge(band, vec2(-5, -10), vec2(105, -10), vec2(0, 1), Outline(0));
    band.ComputeCornerEndCaps(true, true, false, false);
    EXPECT_VEC2_NEAR(ChainPoints(band).front(), 0, -10, 1e-4f);
    EXPECT_VEC2_NEAR(ChainPoints(band).back(), 100, -10, 1e-4f);
    EXPECT_VEC2_NEAR(band.GetStartCap(), 0, 1, 1e-6f);
    EXPECT_VEC2_NEAR(band.GetEndCap(), 0, 1, 1e-6f);

    // A bottom split in two straight lines: their junction is straight.
    ReplacePattern({vec2(0, 0), vec2(50, 0), vec2(100, 0), vec2(100, 100), vec2(0, 100)});
    ThickRegion& second = MakeBand(ThickRegionKind::WidthBand, 1, 1, 0.0f, 1.0f, 13);
    AddEdge(second, vec2(45, -10), vec2(105, -10), vec2(0, 1), Outline(1));
    second.ComputeCornerEndCaps(true, true, false, false);
    EXPECT_VEC2_NEAR(ChainPoints(second).front(), 45, -10, 0.0f);
    EXPECT_VEC2_NEAR(second.GetStartCap(), 0, 0, 0.0f);
    EXPECT_VEC2_NEAR(ChainPoints(second).back(), 100, -10, 1e-4f);
}

TEST_F(ThickRegionEndCapsTest, LineEndCapsAimAtTheLineEnds)
{
    ThickRegion& band = MakeBand(ThickRegionKind::WidthBand, 0, 0, 0.0f, 1.0f, 13);
    // A neighbour's part, then the own part, then a closing corner edge.
    AddEdge(band, vec2(-10, 50), vec2(-10, -10), vec2(1, 0), Outline(3));
    AddEdge(band, vec2(-10, -10), vec2(100, -10), vec2(0, 1), Outline(0));
    AddEdge(band, vec2(100, -10), vec2(110, -10), vec2(0, 1), Outline(0));
    Edges(band)[2]->isCornerEdge = true;
    band.ComputeLineEndCaps(true, true);
    const auto edges = Edges(band);
    ASSERT_EQ(edges.size(), 2u);
    EXPECT_VEC2_NEAR(Start(band, edges[0]), -10, -10, 0.0f);
    // From the start vertex toward the line's start (0, 0).
    EXPECT_VEC2_NEAR(band.GetStartCap(), 1 / std::sqrt(2.0f), 1 / std::sqrt(2.0f), 1e-6f);
    // A corner edge points along itself.
    EXPECT_VEC2_NEAR(band.GetEndCap(), 1, 0, 1e-6f);
}

TEST_F(ThickRegionEndCapsTest, OfTwoCapsCloserThanTheClearanceOnlyTheNearerOneStays)
{
    // A width band over the bottom, right and top lines whose chain turns
    // back just inside the right line: both ends would cap on it 0.4 apart.
    line = std::make_unique<ThickParametricLine>(pattern.get(), Outline(0), Outline(2), 0.0f, 1.0f, 3);
    region = std::make_unique<ThickRegion>(line.get(), new float(-2.0f), 2, 5.0f, false);
    ThickRegion& band = *region;
    AddEdge(band, vec2(99.7f, 50.2f), vec2(99, 50.2f), vec2(0, 1));
    AddEdge(band, vec2(99, 50.2f), vec2(99, 49.8f), vec2(1, 0));
    AddEdge(band, vec2(99, 49.8f), vec2(99.8f, 49.8f), vec2(0, -1));
    band.ComputeEndCaps(false, false, false);
    // The start cap lay 0.3 from its own end, the end cap 0.2: the end stays.
    const auto points = ChainPoints(band);
    EXPECT_VEC2_NEAR(points.front(), 99.7f, 50.2f, 1e-5f);
    EXPECT_VEC2_NEAR(band.GetStartCap(), 0, 0, 0.0f);
    EXPECT_VEC2_NEAR(points.back(), 100, 49.8f, 1e-4f);
    EXPECT_VEC2_NEAR(band.GetEndCap(), 0, 1, 1e-6f);
}
