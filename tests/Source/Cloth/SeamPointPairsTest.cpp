// Gathering a pattern's seam points with the points they are sewn to: the
// plain gathering the seam fit uses and the filters smart arrangement adds.

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Simulation/Base/VectorMath.h"
#include "Source/Cloth/SeamPointPairs.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/SeamLinePair.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "tests/Source/Cloth/ClothControllerFixture.h"
#include "tests/Source/Cloth/PanelGarmentFixtures.h"
#include "tests/Source/PatternEditor/Garment/GarmentFixtures.h"

using namespace Quilvane;

namespace {

// A 3 × 3 pocket sewn to a 5 × 5 panel along two columns, and a third panel
// on no seam.
class SeamPointPairsTest : public QuilvanixTest::ClothControllerFixture {
protected:
    void SetUp() override
    {
        ClothControllerFixture::SetUp();
        panel = QuilvanixTest::MakePanel(5, 5, 10.0f, vec3(0.0f, 0.0f, 0.0f));
        pocket = QuilvanixTest::MakePanel(3, 3, 10.0f, vec3(10.0f, 10.0f, 8.0f));
        loose = QuilvanixTest::MakePanel(2, 2, 10.0f, vec3(0.0f, 0.0f, 50.0f));
        seams.push_back(QuilvanixTest::MakeDrapedSeam(pocket.get(), {0, 3, 6}, panel.get(), {6, 11, 16}));
        seams.push_back(QuilvanixTest::MakeDrapedSeam(panel.get(), {8, 13}, pocket.get(), {2, 5, 8}));
        for (const auto& seam : seams)
            for (SeamLinePair* pair : seam->GetSeamLinePairs())
                pairs.push_back(pair);
    }

    std::unique_ptr<Pattern> panel;
    std::unique_ptr<Pattern> pocket;
    std::unique_ptr<Pattern> loose;
    std::vector<std::unique_ptr<SeamLinePairGroup>> seams;
    std::vector<SeamLinePair*> pairs;
};

void ExpectSame(const vec3& actual, const vec3& expected)
{
    EXPECT_LT(Vec3Length(actual - expected), 1e-5f);
}

} // namespace

TEST_F(SeamPointPairsTest, EachPairGivesItsPointsUpToTheShorterSideInOneRunTowardsItsPartner)
{
    const SeamPointPairs gathered = GatherSeamPointPairs(*pocket, pairs, SeamPointGathering());

    ASSERT_EQ(gathered.own.size(), 5u);
    ASSERT_EQ(gathered.partner.size(), 5u);
    ASSERT_EQ(gathered.runs.size(), 2u);
    EXPECT_EQ(gathered.runs[0].partner, panel.get());
    EXPECT_EQ(gathered.runs[0].begin, 0u);
    EXPECT_EQ(gathered.runs[0].end, 3u);
    EXPECT_EQ(gathered.runs[1].begin, 3u);
    EXPECT_EQ(gathered.runs[1].end, 5u);
    // The pocket is the second side of the second pair.
    ExpectSame(gathered.own[3], pocket->GetPositions()[2]);
    ExpectSame(gathered.partner[3], panel->GetPositions()[8]);
    ExpectSame(gathered.own[4], pocket->GetPositions()[5]);
}

TEST_F(SeamPointPairsTest, FiltersLeaveOutPairsWithoutThePatternRefusedPartnersAndPointsOffTheMeshes)
{
    // Plainly, a pattern on neither side reads the first side as its
    // partner; on its own side only, it has none.
    EXPECT_EQ(GatherSeamPointPairs(*loose, pairs, SeamPointGathering()).own.size(), 5u);
    SeamPointGathering ownSide;
    ownSide.ownSideOnly = true;
    EXPECT_TRUE(GatherSeamPointPairs(*loose, pairs, ownSide).own.empty());
    EXPECT_EQ(GatherSeamPointPairs(*pocket, pairs, ownSide).own.size(), 5u);

    SeamPointGathering refusing;
    refusing.acceptsPartner = [this](const Pattern& partner) { return &partner != panel.get(); };
    const SeamPointPairs none = GatherSeamPointPairs(*pocket, pairs, refusing);
    EXPECT_TRUE(none.own.empty());
    EXPECT_TRUE(none.runs.empty());

    // A seam point outside the pocket's mesh: read as the origin plainly,
    // left out within the meshes.
    auto off = QuilvanixTest::MakeDrapedSeam(pocket.get(), {1, 99}, panel.get(), {7, 12});
    const std::vector<SeamLinePair*> offPairs(off->GetSeamLinePairs().begin(), off->GetSeamLinePairs().end());
    EXPECT_EQ(GatherSeamPointPairs(*pocket, offPairs, SeamPointGathering()).own.size(), 2u);
    SeamPointGathering within;
    within.withinMeshes = true;
    const SeamPointPairs inside = GatherSeamPointPairs(*pocket, offPairs, within);
    ASSERT_EQ(inside.own.size(), 1u);
    ExpectSame(inside.own[0], pocket->GetPositions()[1]);
    ExpectSame(inside.partner[0], panel->GetPositions()[7]);
}
