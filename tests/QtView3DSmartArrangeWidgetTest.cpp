#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include <QMetaObject>

#include "QtView3D.h"
#include "Source/Cloth/ClothController.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "support/FreshQuilvanixForm.h"
#include "support/View3DClothTest.h"
#include "tests/Source/PatternEditor/Garment/GarmentFixtures.h"

using namespace Quilvane;
using namespace QuilvanixTest;

namespace {

// Three 100 mm squares in a row, 100 mm apart; the left sides of the middle
// and the right one are both sewn to the right side of the left one.
class QtView3DSmartArrangeTest : public View3DClothTest {
protected:
    void SetUp() override
    {
        View3DClothTest::SetUp();
        for (int i = 0; i < 3; ++i)
            AddSquare(0, 0, vec3(200.0f * static_cast<float>(i), 0, 0));
        for (int i = 1; i < 3; ++i) {
            seams.push_back(MakeDrapedSeam(P(i), {0, 3}, P(0), {1, 2}));
            seams.back()->SetDraped(false);
            items.GetSeamLinePairGroups().push_back(seams.back().get());
        }
        StartCloth();
    }

    void Run(const char* slot) { ASSERT_TRUE(QMetaObject::invokeMethod(view.get(), slot, Qt::DirectConnection)); }
    std::vector<vec3> Positions(int i)
    {
        return std::vector<vec3>(P(i)->GetPositions(), P(i)->GetPositions() + P(i)->GetVertexCount());
    }
    // The square's sewn side lies beside the left square's right side.
    bool Beside(int i)
    {
        const vec3 a = P(i)->GetPositions()[0] - P(0)->GetPositions()[1];
        const vec3 b = P(i)->GetPositions()[3] - P(0)->GetPositions()[2];
        return a.x > 0.5f && a.x < 5.0f && std::abs(a.y) < 1e-3f && std::abs(a.z) < 1e-3f && Vec3Length(a - b) < 1e-3f;
    }
    static bool Same(const std::vector<vec3>& a, const std::vector<vec3>& b)
    {
        for (size_t v = 0; v < a.size(); ++v)
            if (Vec3Length(a[v] - b[v]) > 1e-4f)
                return false;
        return a.size() == b.size();
    }

    std::vector<std::unique_ptr<SeamLinePairGroup>> seams;
};

TEST_F(QtView3DSmartArrangeTest, SelectedPatternComesBesideItsPartnerAsOneStep)
{
    Select({1});
    const std::vector<vec3> before = Positions(1);
    const std::vector<vec3> untouched = Positions(2);
    const int steps = Steps();

    Run("OnSmartArrangement");

    EXPECT_EQ(Steps(), steps + 1);
    EXPECT_TRUE(Beside(1));
    EXPECT_TRUE(P(1)->IsSmartPlaced());
    EXPECT_TRUE(Same(Positions(2), untouched)) << "not selected";
    const std::vector<vec3> placed = Positions(1);

    // Undo takes back the placement and the mark, so that a later
    // rearrange does not place the pattern by its seams again.
    garment.editor.Undo();
    EXPECT_TRUE(Same(Positions(1), before));
    EXPECT_FALSE(P(1)->IsSmartPlaced());
    garment.editor.Redo();
    EXPECT_TRUE(Same(Positions(1), placed));
    EXPECT_TRUE(P(1)->IsSmartPlaced());
}

TEST_F(QtView3DSmartArrangeTest, FrozenAndInactivePatternsAreSkipped)
{
    P(1)->GetDynamicsProperties().bFreeze = true;
    P(2)->GetDynamicsProperties().bActive = false;
    Select({1, 2});
    const std::vector<vec3> frozen = Positions(1);
    const std::vector<vec3> inactive = Positions(2);

    Run("OnSmartArrangement");

    EXPECT_TRUE(Same(Positions(1), frozen));
    EXPECT_TRUE(Same(Positions(2), inactive));
    EXPECT_FALSE(P(1)->IsSmartPlaced());
    EXPECT_FALSE(P(2)->IsSmartPlaced());
}

TEST_F(QtView3DSmartArrangeTest, RearrangeKeepsASmartPlacementWhileTheOptionHolds)
{
    Select({1, 2});
    Run("OnSmartArrangement");
    ASSERT_TRUE(Beside(1));
    ASSERT_TRUE(Beside(2));
    P(2)->SetSmartArrangementOption(false);

    Run("OnRearrangeSelectedPatterns");

    // The rearrange lays the square over its partner; the follow-up puts
    // it back beside it.
    EXPECT_TRUE(Beside(1));
    EXPECT_TRUE(P(1)->IsSmartPlaced());
    EXPECT_FALSE(P(2)->IsSmartPlaced());
    // Back to the 2D arrangement drops the mark.
    Run("OnResetTo2DArrangementForSelectedPatterns");
    EXPECT_FALSE(P(1)->IsSmartPlaced());
}

TEST_F(QtView3DSmartArrangeTest, WithoutClothControllerNothingHappens)
{
    Select({1});
    Library::GetInstance()->SetClothController(nullptr);
    const std::vector<vec3> before = Positions(1);
    const int steps = Steps();

    Run("OnSmartArrangement");

    EXPECT_EQ(Steps(), steps);
    EXPECT_TRUE(Same(Positions(1), before));
}

class QtView3DSmartArrangeActions : public FreshQuilvanixForm {};

TEST_F(QtView3DSmartArrangeActions, TheMainWindowsActionReachesTheSlot)
{
    window->ConnectActions();
    EXPECT_TRUE(IsWired(FormAction("actionSmart_Arrangement"), Scene3D(), "OnSmartArrangement()"));
}

} // namespace
