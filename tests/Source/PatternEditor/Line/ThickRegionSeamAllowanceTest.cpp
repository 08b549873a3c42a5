/*
 * Checks how the outer seam allowance bands of a square meet at its corners. A test adds
 * allowances for some lines, stores a corner type, rebuilds a band, then compares its chain of
 * points, the caps at its ends and the type the rebuild settled on. The allowances must exist
 * before types are stored, and the neighbours matter because a band's end depends on whether there
 * is another allowance to join. The last two tests instead put edges into a region by hand and
 * call a single joining step on them.
 */
#include <array>
#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "Source/PatternEditor/Line/ThickParametricLine.h"
#include "Source/PatternEditor/Line/ThickRegion.h"
#include "tests/Source/PatternEditor/Line/BandOutlineFixtures.h"
#include "tests/Source/PatternEditor/Line/LineFixtures.h"

using namespace Quilvane;

namespace {

// The square with an outer seam allowance 10 wide on each line it is asked
// for; line i lies on outline line i.
class ThickRegionSeamAllowanceTest : public QuilvanixTest::BandOutlineTest {
protected:
    void TearDown() override
    {
        // The pattern's list holds raw pointers to the allowances, so it is emptied before they
        // are destroyed, and both happen before the base class tears down.
        pattern->GetOuterSeamAllowanceLines().clear();
        for (auto& allowance : allowances)
            allowance.reset();
        BandOutlineTest::TearDown();
    }

    void AddAllowances(std::initializer_list<size_t> lines)
    {
        for (size_t i : lines) {
            allowances[i] =
                std::make_unique<ThickParametricLine>(pattern.get(), Outline(i), Outline(i), 0.0f, 1.0f, 13);
            // The region starts without edges, which the tests that add edges by hand rely on. The
            // negative width puts the band outside the square.
            allowances[i]->CreateRegion(new float(-10.0f), 10.0f, false);
            pattern->GetOuterSeamAllowanceLines().push_back(allowances[i].get());
        }
    }
    // Stores both sides of the corner at the start of line i.
    void SetStartType(size_t i, int type)
    {
        allowances[i]->SetStartOuterSeamAllowanceTypeRaw(type);
        if (allowances[(i + 3) % 4])
            allowances[(i + 3) % 4]->SetEndOuterSeamAllowanceTypeRaw(type);
    }
    void SetEndType(size_t i, int type)
    {
        allowances[i]->SetEndOuterSeamAllowanceTypeRaw(type);
        if (allowances[(i + 1) % 4])
            allowances[(i + 1) % 4]->SetStartOuterSeamAllowanceTypeRaw(type);
    }
    ThickRegion& Band(size_t i)
    {
        ThickRegion& band = *allowances[i]->GetRegions()[0];
        // Rebuilt at each call, so the band sees the types and neighbours of that moment. The
        // reference is to the same region each time: a later call also changes what an earlier one
        // returned.
        band.Rebuild(false);
        return band;
    }

    // Slot i belongs to outline line i and stays empty where a test asks for no allowance.
    std::array<std::unique_ptr<ThickParametricLine>, 4> allowances;
};

// Either part of a unit vector at 45 degrees, the direction of a mitre at a square corner.
const float kDiagonal = 1.0f / std::sqrt(2.0f);

} // namespace

TEST_F(ThickRegionSeamAllowanceTest, JoinedCornersMitreWithTheNeighboursBands)
{
    AddAllowances({0, 1, 2, 3});
    for (size_t i = 0; i < 4; ++i)
        SetStartType(i, 3);
    // Both ends run 10 past the square, from x = -10 to 110, to where the neighbours' outer edges
    // cross y = -10.
    ThickRegion& bottom = Band(0);
    QuilvanixTest::ExpectPoints(ChainPoints(bottom), {vec2(-10, -10), vec2(110, -10)}, 1e-4f);
    // The ends aim at the pattern's corners.
    EXPECT_VEC2_NEAR(bottom.GetStartCap(), kDiagonal, kDiagonal, 1e-5f);
    EXPECT_VEC2_NEAR(bottom.GetEndCap(), -kDiagonal, kDiagonal, 1e-5f);
    EXPECT_EQ(allowances[0]->GetStartOuterSeamAllowanceType(), 3);
}

TEST_F(ThickRegionSeamAllowanceTest, FreeEndTypesSettleAndCapTheEnd)
{
    struct Case {
        int given;
        int stored;
        vec2 cap;
    };
    const Case cases[] = {
        // A joined type at a free end becomes type 0: cut square at the corner.
        {5, 0, vec2(0, 1)},
        {0, 0, vec2(0, 1)},
        {2, 2, vec2(0, 1)},
        // Types 1 and 9 leave the end uncapped.
        {1, 1, vec2(0, 0)},
        {9, 9, vec2(0, 0)},
    };
    AddAllowances({0});
    for (const Case& c : cases) {
        // The type is stored anew for each case, because the rebuild writes the settled type back
        // over it, as with 5 turning into 0.
        SetStartType(0, c.given);
        SetEndType(0, 1);
        ThickRegion& bottom = Band(0);
        EXPECT_EQ(allowances[0]->GetStartOuterSeamAllowanceType(), c.stored) << c.given;
        QuilvanixTest::ExpectPoints(ChainPoints(bottom), {vec2(0, -10), vec2(100, -10)}, 1e-4f);
        EXPECT_VEC2_NEAR(bottom.GetStartCap(), c.cap.x, c.cap.y, 1e-6f);
        EXPECT_VEC2_NEAR(bottom.GetEndCap(), 0, 0, 0.0f);
    }
}

TEST_F(ThickRegionSeamAllowanceTest, EndTypeOneWithANeighbourJoinsAndTypeEightAddsNothing)
{
    AddAllowances({0, 1});
    SetStartType(0, 0);
    SetEndType(0, 1);
    ThickRegion& joined = Band(0);
    EXPECT_EQ(allowances[0]->GetEndOuterSeamAllowanceType(), 3);
    QuilvanixTest::ExpectPoints(ChainPoints(joined), {vec2(0, -10), vec2(110, -10)}, 1e-4f);
    EXPECT_VEC2_NEAR(joined.GetEndCap(), -kDiagonal, kDiagonal, 1e-5f);

    SetEndType(0, 8);
    ThickRegion& apart = Band(0);
    EXPECT_EQ(allowances[0]->GetEndOuterSeamAllowanceType(), 8);
    QuilvanixTest::ExpectPoints(ChainPoints(apart), {vec2(0, -10), vec2(100, -10)}, 1e-4f);
    EXPECT_VEC2_NEAR(apart.GetEndCap(), 0, 1, 1e-6f);
}

TEST_F(ThickRegionSeamAllowanceTest, CutCornerTypesExtendOneBandAndCutTheOther)
{
    struct Case {
        int type;
        std::vector<vec2> bottomStart;
        vec2 startCap;
    };
    const Case cases[] = {
        // 4 and 6 extend the left band: the bottom band starts at the corner.
        {4, {vec2(0, -10), vec2(110, -10)}, vec2(0, 1)},
        {6, {vec2(0, -10), vec2(110, -10)}, vec2(0, 1)},
        // 5 squares the bottom band round the corner; 7 closes it slanted.
        {5, {vec2(-10, 0), vec2(-10, -10), vec2(110, -10)}, vec2(0, 1)},
        {7, {vec2(-10, 0), vec2(0, -10), vec2(110, -10)}, vec2(-kDiagonal, kDiagonal)},
    };
    AddAllowances({0, 1, 2, 3});
    for (size_t i = 0; i < 4; ++i)
        SetStartType(i, 3);
    for (const Case& c : cases) {
        // Only the corner at the start changes; the other end keeps type 3, so each chain ends at
        // (110, -10). Types 5 and 7 add an edge that begins at (-10, 0), level with the corner.
        SetStartType(0, c.type);
        ThickRegion& bottom = Band(0);
        SCOPED_TRACE(c.type);
        QuilvanixTest::ExpectPoints(ChainPoints(bottom), c.bottomStart, 1e-4f);
        EXPECT_VEC2_NEAR(bottom.GetStartCap(), c.startCap.x, c.startCap.y, 1e-5f);
    }
}

TEST_F(ThickRegionSeamAllowanceTest, AReflexJunctionIsNeverCut)
{
    AddAllowances({0, 3});
    SetStartType(0, 4);
    ThickRegion& bottom = *allowances[0]->GetRegions()[0];
    // The chain heads down and then left, a clockwise turn, while the corners of the square turn
    // counter-clockwise. Type 4 would ask for a cut, yet both edges must stay exactly as they are.
    AddEdge(bottom, vec2(-10, 100), vec2(-10, 0), vec2(1, 0), Outline(3));
    AddEdge(bottom, vec2(0, -10), vec2(-100, -10), vec2(0, 1), Outline(0));
    auto t = bottom.GetEdges().begin();
    auto u = std::next(t);
    EXPECT_FALSE(bottom.CutCornerAtLineJunction(t, u));
    QuilvanixTest::ExpectPoints({Start(bottom, *t), End(bottom, *t), Start(bottom, *u), End(bottom, *u)},
                                {vec2(-10, 100), vec2(-10, 0), vec2(0, -10), vec2(-100, -10)}, 0.0f);
}

TEST_F(ThickRegionSeamAllowanceTest, PartsThatMeetOnlyFurtherBackJoinWhereTheyCross)
{
    AddAllowances({0, 3});
    SetStartType(0, 3);
    ThickRegion& bottom = *allowances[0]->GetRegions()[0];
    // The left part's last edge turns away; its earlier edge crosses the
    // bottom part's first edge at (-10, -10).
    AddEdge(bottom, vec2(-10, 100), vec2(-10, -20), vec2(1, 0), Outline(3));
    AddEdge(bottom, vec2(-10, -20), vec2(-20, -20), vec2(0, 1), Outline(3));
    AddEdge(bottom, vec2(-30, -10), vec2(0, -10), vec2(0, 1), Outline(0));
    AddEdge(bottom, vec2(0, -10), vec2(100, -10), vec2(0, 1), Outline(0));
    // The edge from (-10, -20) to (-20, -20) drops out, and the edges on either side of it are
    // shortened to end and start at the crossing. Four edges go in and three remain.
    bottom.JoinOffsetEdges();
    QuilvanixTest::ExpectPoints(ChainPoints(bottom), {vec2(-10, 100), vec2(-10, -10), vec2(0, -10), vec2(100, -10)},
                                1e-4f);
}
