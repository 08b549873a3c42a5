#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include <QMetaObject>
#include <QWidget>

#include "QtView3D.h"
#include "Simulation/Mesh.h"
#include "Source/Cloth/ClothController.h"
#include "Source/GuiBase/AvatarWindowAction.h"
#include "Source/GuiBase/AvatarWindowPickingBase.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroupList.h"
#include "support/RecordingMainFrame.h"
#include "support/View3DClothTest.h"
#include "tests/Source/PatternEditor/Garment/GarmentFixtures.h"
#include "tests/Source/PatternEditor/LibraryPatternEditor.h"

using namespace Quilvane;
using namespace QuilvanixTest;

namespace {

// What the current tool answers when asked to frame elements; none: the
// tool's own answer.
struct Frame {
    bool found = true;
    vec3 centre;
    vec3 normal;
    float size = 0.0f;
};
std::optional<Frame> g_frame;

// The current tool of every mode: it keeps the element under the mouse and
// frames as told.
class PickingTool : public View3DPickingTool {
public:
    bool GetFocusTarget(const std::vector<Element*>& elements, const Camera* camera, vec3& centre, vec3& normal,
                        float& radius) const override
    {
        if (!g_frame)
            return AvatarWindowAction::GetFocusTarget(elements, camera, centre, normal, radius);
        if (!g_frame->found)
            return false;
        centre = g_frame->centre;
        normal = g_frame->normal;
        radius = g_frame->size;
        return true;
    }
};

// Three 100 mm squares side by side on a cloth.
class QtView3DPatternStateTest : public View3DClothTest {
protected:
    AvatarWindowAction* MakeTool() override { return new PickingTool; }
    void SetUp() override
    {
        View3DClothTest::SetUp();
        for (int i = 0; i < 3; ++i) {
            const float x = 200.0f * static_cast<float>(i);
            AddSquare(x, 0, vec3(x, 0, 0));
        }
        StartCloth();
    }
    void TearDown() override
    {
        g_frame.reset();
        // The seams are the test's, pushed without the cloth's reference.
        SeamLinePairGroupList& groups = cloth->GetSeamLinePairGroups();
        groups.erase(groups.begin(), groups.end());
        View3DClothTest::TearDown();
    }

    // A seam between two patterns, in the cloth's list.
    SeamLinePairGroup* Seam(int a, int b, bool active, bool byUser = true)
    {
        seams.push_back(MakeDrapedSeam(P(a), {1, 2}, P(b), {0, 3}));
        SeamLinePairGroup* seam = seams.back().get();
        seam->SetAddedByUser(byUser);
        seam->SetActive(active);
        cloth->GetSeamLinePairGroups().push_back(seam);
        return seam;
    }

    std::vector<std::unique_ptr<SeamLinePairGroup>> seams;
};

// Activating takes the user's seams to a partner that simulates or is
// frozen, not to a deactivated one; deactivating takes every user's seam
// that touches the selection. Each group is switched as it is taken.
TEST_F(QtView3DPatternStateTest, SeamGroupsFollowTheSelectionsActivation)
{
    P(1)->SetFreeze(true);
    P(1)->SetActiveFlag(false);
    P(2)->SetActiveFlag(false);
    SeamLinePairGroup* toFrozen = Seam(0, 1, false);
    SeamLinePairGroup* toDeactivated = Seam(2, 0, false);
    SeamLinePairGroup* notUsers = Seam(0, 1, false, false);
    Select({0});

    SeamLinePairGroupList groups(false);
    view->CollectGroupsToActivate(groups, false);
    EXPECT_TRUE(groups.empty());
    view->CollectGroupsToActivate(groups, true);
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0], toFrozen);
    EXPECT_TRUE(toFrozen->IsActive());
    EXPECT_FALSE(toDeactivated->IsActive());
    EXPECT_FALSE(notUsers->IsActive());

    // Toggling on follows the same rule; off takes every touching group,
    // whatever its partner.
    groups.clear();
    toDeactivated->SetActive(true);
    notUsers->SetActive(true);
    view->CollectGroupsToToggle(groups, false);
    EXPECT_EQ(groups.size(), 2u);
    EXPECT_FALSE(toFrozen->IsActive());
    EXPECT_FALSE(toDeactivated->IsActive());
    EXPECT_TRUE(notUsers->IsActive());
    groups.clear();
    view->CollectGroupsToToggle(groups, true);
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0], toFrozen);

    // Nothing selected: nothing taken.
    Library::GetInstance()->ClearSelection();
    groups.clear();
    view->CollectGroupsToToggle(groups, false);
    EXPECT_TRUE(groups.empty());
}

TEST_F(QtView3DPatternStateTest, TheQueriesReadTheClothAndThePickedPattern)
{
    EXPECT_TRUE(view->AreAllPatternsActive());
    EXPECT_TRUE(view->IsNoPatternFrozen());
    Seam(0, 1, true);
    EXPECT_TRUE(view->AreAllSeamGroupsActive());
    SeamLinePairGroup* off = Seam(1, 2, false);
    EXPECT_FALSE(view->AreAllSeamGroupsActive());
    off->SetActive(true);

    P(1)->SetActiveFlag(false);
    // Frozen, hence not simulating.
    P(2)->SetFreeze(true);
    P(2)->SetSolidified(true);
    P(2)->SetReinforced(true);
    EXPECT_FALSE(view->AreAllPatternsActive());
    EXPECT_FALSE(view->IsNoPatternFrozen());

    const struct {
        int picked;
        bool active, frozen, solidified, strengthened;
    } cases[] = {{-1, false, false, false, false},
                 {0, true, false, false, false},
                 {1, false, false, false, false},
                 {2, false, true, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.picked);
        Pick(c.picked >= 0 ? P(c.picked) : nullptr);
        EXPECT_EQ(view->IsPickedPatternActive(), c.active);
        EXPECT_EQ(view->IsPickedPatternFrozen(), c.frozen);
        EXPECT_EQ(view->IsPickedPatternSolidified(), c.solidified);
        EXPECT_EQ(view->IsPickedPatternStrengthened(), c.strengthened);
        // A pattern is no zipper.
        EXPECT_FALSE(view->IsPickedZipperActive());
        EXPECT_FALSE(view->IsPickedZipperFrozen());
        EXPECT_TRUE(view->IsPickedPatternNotCurveState1());
    }
    // Arranged curved.
    P(0)->SetArrangementShapeType(1);
    Pick(P(0));
    EXPECT_FALSE(view->IsPickedPatternNotCurveState1());
    P(0)->SetArrangementShapeType(0);
    EXPECT_TRUE(view->IsPickedPatternNotCurveState1());

    // Without a cloth the whole-garment queries are neutral.
    Library::GetInstance()->SetClothController(nullptr);
    EXPECT_TRUE(view->AreAllPatternsActive());
    EXPECT_TRUE(view->IsNoPatternFrozen());
    EXPECT_TRUE(view->AreAllSeamGroupsActive());
    Library::GetInstance()->SetClothController(cloth.get());
}

// The camera 100 mm from the centre, 8 × 10 mm across at its 10 mm near
// plane: a small frame draws it nearer; a frame too large for that distance
// keeps it where it is rather than backing it away.
TEST_F(QtView3DPatternStateTest, FocusingFromVeryCloseKeepsTheCamerasDistance)
{
    Camera* camera = view->GetCurrentCamera();
    ASSERT_NE(camera, nullptr);
    const struct {
        float size;
        float distance;
    } cases[] = {{20.0f, 50.0f}, {1000.0f, 100.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        camera->SetFrustum(-4.0f, 4.0f, -5.0f, 5.0f, 10.0f, 10000.0f);
        camera->LookAt(vec3(0.0f, 0.0f, 100.0f), vec3(0.0f, 0.0f, 0.0f), vec3(0.0f, 1.0f, 0.0f));
        g_frame = Frame{true, vec3(0.0f, 0.0f, 0.0f), vec3(0.0f, 0.0f, 1.0f), c.size};
        EXPECT_TRUE(view->FocusOnElements({P(0)}, false));
        EXPECT_NEAR(camera->DistanceTo(vec3(0.0f, 0.0f, 0.0f)), c.distance, 0.01f);
        EXPECT_NEAR(camera->GetPosition().z, c.distance, 0.01f);
    }

    // Nothing to frame: false, the camera untouched; the focus command then
    // turns about the origin.
    camera->SetPivot(vec3(5.0f, 6.0f, 7.0f));
    g_frame = Frame{false, {}, {}, 0.0f};
    EXPECT_FALSE(view->FocusOnElements({P(0)}, false));
    EXPECT_FLOAT_EQ(camera->GetPivot().y, 6.0f);
    ASSERT_TRUE(QMetaObject::invokeMethod(view.get(), "OnFocusZoom", Qt::DirectConnection));
    EXPECT_FLOAT_EQ(camera->GetPivot().y, 0.0f);

    // The tool's own frame of a picked pattern: the pivot moves onto it.
    g_frame.reset();
    Select({1});
    Pick(P(1));
    ASSERT_TRUE(QMetaObject::invokeMethod(view.get(), "OnFocusZoom", Qt::DirectConnection));
    EXPECT_NEAR(camera->GetPivot().x, P(1)->GetCenter().x, 0.01f);
}

} // namespace
