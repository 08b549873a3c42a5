// Smart arrangement: a pattern laid rigidly beside the patterns it is sewn
// to, a small clearance off their sewn lines.

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Simulation/Base/VectorMath.h"
#include "Source/Cloth/ClothController.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/SeamLine.h"
#include "Source/PatternEditor/Sewing/SeamLinePair.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "tests/Source/Cloth/ClothControllerFixture.h"
#include "tests/Source/Cloth/PanelGarmentFixtures.h"
#include "tests/Source/PatternEditor/Garment/GarmentFixtures.h"

using namespace Quilvane;

namespace {

class ClothControllerSmartArrangeTest : public QuilvanixTest::ClothControllerFixture {
protected:
    std::vector<std::unique_ptr<Pattern>> patterns;
    std::vector<std::unique_ptr<SeamLinePairGroup>> seams;
    std::unique_ptr<ClothController> cloth;

    void TearDown() override
    {
        cloth.reset();
        ClothControllerFixture::TearDown();
    }

    void MakeCloth()
    {
        ClothItems items;
        for (const auto& pattern : patterns)
            items.GetPatterns().push_back(pattern.get());
        for (const auto& seam : seams)
            items.GetSeamLinePairGroups().push_back(seam.get());
        cloth = std::make_unique<ClothController>(items, std::vector<Mesh*>{}, DeforQuilvaneProperty());
        cloth->GetPatterns().RenumberSelfIndex();
    }

    // A front and a back of 3 × 4 cells of 10 mm, 5 mm in front of and
    // behind z = 0, sewn at both sides and at one point of each shoulder.
    void BuildGarment(bool sewn = true)
    {
        cloth.reset();
        patterns.clear();
        seams.clear();
        QuilvanixTest::PanelGarment garment = QuilvanixTest::MakePanelGarment(3, 4, 10.0f, 0.0f, 0.0f, 5.0f, 1);
        patterns.push_back(std::move(garment.front));
        patterns.push_back(std::move(garment.back));
        if (sewn)
            seams = std::move(garment.seams);
        MakeCloth();
    }
    Pattern& Front() { return *patterns[0]; }
    Pattern& Back() { return *patterns[1]; }

    static void Move(Pattern& pattern, bool quarterTurn, const vec3& shift)
    {
        const vec3 centre = pattern.GetCenter();
        for (uint32_t v = 0; v < pattern.GetVertexCount(); ++v) {
            const vec3 d = pattern.GetPositions()[v] - centre;
            pattern.GetPositions()[v] = centre + (quarterTurn ? vec3(-d.y, d.x, d.z) : d) + shift;
        }
    }
    static std::vector<vec3> Positions(const Pattern& pattern)
    {
        return std::vector<vec3>(pattern.GetPositions(), pattern.GetPositions() + pattern.GetVertexCount());
    }
};

TEST_F(ClothControllerSmartArrangeTest, TurnedAwayPatternComesBackInFrontOfItsPartner)
{
    BuildGarment();
    const float diagonal = Vec3Length(Front().GetPositions()[11] - Front().GetPositions()[0]);
    Move(Front(), true, vec3(200.0f, -50.0f, 80.0f));

    ASSERT_TRUE(cloth->SmartArrangePattern(&Front(), true));

    // Every sewn point (the sides' ends and the shoulders included) lies
    // over its partner on the back, a small clearance in front of it.
    for (const auto& seam : seams) {
        const SeamLinePair* pair = seam->GetSeamLinePairs().front();
        const std::vector<unsigned int>& own = pair->GetSide1().GetMeshVertices();
        const std::vector<unsigned int>& other = pair->GetSide2().GetMeshVertices();
        for (size_t k = 0; k < own.size(); ++k) {
            const vec3 p = Front().GetPositions()[own[k]];
            const vec3 q = Back().GetPositions()[other[k]];
            EXPECT_NEAR(p.x, q.x, 1e-3f) << own[k];
            EXPECT_NEAR(p.y, q.y, 1e-3f) << own[k];
            EXPECT_GT(p.z - q.z, 0.5f) << own[k];
            EXPECT_LT(p.z - q.z, 5.0f) << own[k];
        }
    }
    // Rigid: the pattern keeps its shape.
    EXPECT_NEAR(Vec3Length(Front().GetPositions()[11] - Front().GetPositions()[0]), diagonal, 1e-3f);
    EXPECT_TRUE(Front().IsSmartPlaced());
    EXPECT_FALSE(Back().IsSmartPlaced());
}

TEST_F(ClothControllerSmartArrangeTest, PanelSewnAtOneLineComesBackBesideIt)
{
    // Two 3 × 3 panels, the right's left column sewn to the left's right
    // column; the right one moved away to the right, or to the far left of
    // its partner.
    for (const vec3& start : {vec3(300.0f, 40.0f, 0.0f), vec3(-150.0f, 0.0f, 0.0f)}) {
        cloth.reset();
        seams.clear();
        patterns.clear();
        patterns.push_back(QuilvanixTest::MakePanel(3, 3, 10.0f, vec3(0.0f, 0.0f, 0.0f)));
        patterns.push_back(QuilvanixTest::MakePanel(3, 3, 10.0f, start));
        seams.push_back(QuilvanixTest::MakeDrapedSeam(patterns[1].get(), {0, 3, 6}, patterns[0].get(), {2, 5, 8}));
        MakeCloth();
        Pattern& right = *patterns[1];

        ASSERT_TRUE(cloth->SmartArrangePattern(&right, true));

        // The sewn line's ends sit beside the partner's, the clearance off
        // across the seam on the side of the placed body, clear of the
        // partner.
        for (const auto& [own, other] : {std::pair{0, 2}, std::pair{6, 8}}) {
            const vec3 p = right.GetPositions()[own];
            const vec3 q = patterns[0]->GetPositions()[other];
            EXPECT_NEAR(p.y, q.y, 1e-3f) << start.x;
            EXPECT_NEAR(p.z, q.z, 1e-3f) << start.x;
            EXPECT_GT(p.x - q.x, 0.5f) << start.x;
            EXPECT_LT(p.x - q.x, 5.0f) << start.x;
        }
        EXPECT_NEAR(right.GetPositions()[2].x - right.GetPositions()[0].x, 20.0f, 1e-3f) << start.x;
    }
}

TEST_F(ClothControllerSmartArrangeTest, WithoutUsablePartnerNothingMoves)
{
    const struct {
        const char* name;
        bool partnerActive;
        bool groupActive;
        bool sewn;
        bool null;
    } cases[] = {{"not sewn", true, true, false, false},
                 {"partner deactivated", false, true, true, false},
                 {"sewing deactivated", true, false, true, false},
                 {"null pattern", true, true, true, true}};
    for (const auto& c : cases) {
        BuildGarment(c.sewn);
        Back().GetDynamicsProperties().bActive = c.partnerActive;
        for (const auto& seam : seams)
            seam->SetActive(c.groupActive);
        Move(Front(), false, vec3(100.0f, 0.0f, 0.0f));
        const std::vector<vec3> before = Positions(Front());

        EXPECT_FALSE(cloth->SmartArrangePattern(c.null ? nullptr : &Front(), true)) << c.name;

        const std::vector<vec3> after = Positions(Front());
        for (size_t v = 0; v < before.size(); ++v)
            EXPECT_LT(Vec3Length(after[v] - before[v]), 1e-6f) << c.name << " vertex " << v;
        EXPECT_FALSE(Front().IsSmartPlaced()) << c.name;
    }
}

TEST_F(ClothControllerSmartArrangeTest, FollowUpMarksThePatternOnlyWhenItKeepsTheOption)
{
    for (const bool keeps : {true, false}) {
        BuildGarment();
        Front().SetSmartArrangementOption(keeps);
        Move(Front(), false, vec3(0.0f, 0.0f, 60.0f));

        ASSERT_TRUE(cloth->SmartArrangePattern(&Front(), false));

        EXPECT_EQ(Front().IsSmartPlaced(), keeps);
        EXPECT_EQ(Front().KeepsSmartArrangement(), keeps);
        EXPECT_LT(Front().GetPositions()[0].z - Back().GetPositions()[0].z, 5.0f);
    }
    // A fresh placement takes the option back.
    ASSERT_TRUE(cloth->SmartArrangePattern(&Front(), true));
    EXPECT_TRUE(Front().KeepsSmartArrangement());
    EXPECT_TRUE(Front().IsSmartPlaced());
    // Every re-arrangement clears the mark.
    Front().ResetToArrangement();
    EXPECT_FALSE(Front().IsSmartPlaced());
}

} // namespace
