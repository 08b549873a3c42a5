// The sewing threads of the cloth overlay: which seams show, their colours,
// and how the mesh points of two sides of different lengths are joined.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Source/Cloth/ClothController.h"
#include "Source/PatternEditor/Pattern.h"
#include "Source/PatternEditor/SeamLinePairGroup.h"
#include "tests/Source/PatternEditor/PatternTopologyFixtures.h"

using namespace Quilvane;

namespace {

// An nx × ny grid of 10 mm cells from (ox, 0), flat.
std::unique_ptr<Pattern> MakeGrid(int nx, int ny, float ox)
{
    std::vector<vec2> rest;
    std::vector<vec3> spatial;
    for (int j = 0; j < ny; ++j) {
        for (int i = 0; i < nx; ++i) {
            rest.emplace_back(ox + 10.0f * static_cast<float>(i), 10.0f * static_cast<float>(j));
            spatial.emplace_back(ox + 10.0f * static_cast<float>(i), 10.0f * static_cast<float>(j), 0.0f);
        }
    }
    return QuilvanixTest::MakeMeshPattern(rest, QuilvanixTest::GridTriangles(nx, ny), spatial);
}

class ClothControllerDrawingTest : public QuilvanixTest::PatternMeshTest {
protected:
    std::unique_ptr<Pattern> left;
    std::unique_ptr<Pattern> right;
    std::unique_ptr<SeamLinePairGroup> seam;
    std::unique_ptr<ClothController> cloth;

    void SetUp() override
    {
        PatternMeshTest::SetUp();
        left = MakeGrid(3, 5, 0.0f);
        right = MakeGrid(3, 5, 50.0f);
    }
    ClothController& Make(std::vector<unsigned int> leftPoints, std::vector<unsigned int> rightPoints)
    {
        // The controller holds the group: it goes first.
        cloth.reset();
        seam = QuilvanixTest::MakeDrapedSeam(left.get(), std::move(leftPoints), right.get(), std::move(rightPoints));
        ClothItems items;
        items.GetPatterns().push_back(left.get());
        items.GetPatterns().push_back(right.get());
        items.GetSeamLinePairGroups().push_back(seam.get());
        cloth = std::make_unique<ClothController>(items, std::vector<Mesh*>{}, DeforQuilvaneProperty());
        return *cloth;
    }
};

void ExpectColor(const vec4& color, const vec4& expected)
{
    EXPECT_EQ(color.x, expected.x);
    EXPECT_EQ(color.y, expected.y);
    EXPECT_EQ(color.z, expected.z);
    EXPECT_EQ(color.w, expected.w);
}

} // namespace

TEST_F(ClothControllerDrawingTest, EqualSidesJoinPointByPointInRed)
{
    ClothController& c = Make({2, 5, 8, 11}, {0, 3, 6, 9});
    const std::vector<ClothController::SewingThread> threads = c.CollectSewingThreads();
    ASSERT_EQ(threads.size(), 4u);
    for (size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(threads[k].from.x, 20.0f);
        EXPECT_EQ(threads[k].from.y, 10.0f * static_cast<float>(k));
        EXPECT_EQ(threads[k].to.x, 50.0f);
        EXPECT_EQ(threads[k].to.y, 10.0f * static_cast<float>(k));
        ExpectColor(threads[k].color, vec4(1.0f, 0.0f, 0.0f, 1.0f));
    }
    // An inactive group is white and faint; a hidden one is not drawn.
    seam->SetActive(false);
    const std::vector<ClothController::SewingThread> faint = c.CollectSewingThreads();
    ASSERT_EQ(faint.size(), 4u);
    ExpectColor(faint[0].color, vec4(1.0f, 1.0f, 1.0f, 0.2f));
    seam->SetShow(false);
    EXPECT_TRUE(c.CollectSewingThreads().empty());
}

TEST_F(ClothControllerDrawingTest, SidesOfDifferentLengthsJoinProportionally)
{
    // One point against five: five lines, all from the single point.
    ClothController& c = Make({2}, {0, 3, 6, 9, 12});
    std::vector<ClothController::SewingThread> threads = c.CollectSewingThreads();
    ASSERT_EQ(threads.size(), 5u);
    for (size_t k = 0; k < 5; ++k) {
        EXPECT_EQ(threads[k].from.x, 20.0f);
        EXPECT_EQ(threads[k].from.y, 0.0f);
        EXPECT_EQ(threads[k].to.y, 10.0f * static_cast<float>(k));
    }
    // Three against five: points 0, 0.5 → 1, 1, 1.5 → 2, 2 of the shorter.
    Make({2, 5, 8}, {0, 3, 6, 9, 12});
    threads = cloth->CollectSewingThreads();
    ASSERT_EQ(threads.size(), 5u);
    const float expected[5] = {0.0f, 10.0f, 10.0f, 20.0f, 20.0f};
    for (size_t k = 0; k < 5; ++k)
        EXPECT_EQ(threads[k].from.y, expected[k]) << k;
}

TEST_F(ClothControllerDrawingTest, WithoutSeamGroupsTheSolverSeamSpringsShow)
{
    ClothItems items;
    items.GetPatterns().push_back(left.get());
    cloth = std::make_unique<ClothController>(items, std::vector<Mesh*>{}, DeforQuilvaneProperty());
    cloth->RebuildSimulationMesh();
    ASSERT_TRUE(cloth->HasSimulationMesh());
    const size_t before = cloth->CollectSewingThreads().size();
    cloth->arrSpring.push_back({});
    cloth->arrSpring.back().Set(kSpringSeam, 0, 1, 1.0f, 0.0f, 0.0f);
    cloth->uiSpringCount = static_cast<uint32_t>(cloth->arrSpring.size());
    const std::vector<ClothController::SewingThread> threads = cloth->CollectSewingThreads();
    ASSERT_EQ(threads.size(), before + 1);
    EXPECT_EQ(threads.back().from.x, cloth->arrPosition[0].x);
    EXPECT_EQ(threads.back().to.x, cloth->arrPosition[1].x);
}
