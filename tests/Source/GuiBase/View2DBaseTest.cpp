/*
 * Checks which of the view's two cameras is active in each play mode, and how wheel units change
 * the active camera's half width and position. The cameras start out alike, so the first test
 * tells them apart by pointer.
 */
#include <gtest/gtest.h>

#include "Source/GuiBase/View2DBase.h"
#include "Source/Ingredient/Camera.h"
#include "Source/Ingredient/Library.h"

using namespace Quilvane;

TEST(View2DBase, TheSketchModeDrawsWithTheSketchCamera)
{
    View2DBase view;
    ASSERT_NE(view.GetPatternCamera(), view.GetSketchCamera());
    for (Camera* camera : {view.GetPatternCamera(), view.GetSketchCamera()}) {
        EXPECT_FLOAT_EQ(camera->GetPosition().y, 1000.0f);
        EXPECT_FLOAT_EQ(camera->GetPosition().z, 1000.0f);
        EXPECT_FLOAT_EQ(camera->GetHalfWidth(), 1500.0f);
    }
    EXPECT_EQ(view.GetActive2DCamera(), view.GetPatternCamera());
    Library::GetInstance()->SetPlayMode(PlayModeSketch);
    EXPECT_EQ(view.GetActive2DCamera(), view.GetSketchCamera());
    // The play mode is held by the shared Library and outlasts this view, so it is set to
    // simulation before the test ends.
    Library::GetInstance()->SetPlayMode(PlayModeSimulation);
    EXPECT_FALSE(view.IsContextMenuSuppressed());
}

TEST(View2DBase, TheWheelZoomsTheActiveCameraAboutThePointUnderTheCursor)
{
    View2DBase view;
    view.Resize(800, 600);
    Camera* camera = view.GetActive2DCamera();
    camera->SetViewportSize(0, 0, 800, 600);
    const float halfWidth = camera->GetHalfWidth();
    const vec3 before = camera->GetPosition();
    // At the centre nothing moves but the extent: 1/500 of it per unit.
    view.OnWheel2D(120, 400.0f, 300.0f);
    // From a half width of 1500, 120 units add 1500 / 500 x 120 = 360 and give 1860: positive
    // units widen the view.
    EXPECT_FLOAT_EQ(camera->GetHalfWidth(), halfWidth + halfWidth / 500.0f * 120.0f);
    EXPECT_NEAR(camera->GetPosition().x, before.x, 1e-3f);
    EXPECT_NEAR(camera->GetPosition().y, before.y, 1e-3f);
    EXPECT_EQ(view.GetInteractionState(), 2);
    // Off centre the camera moves so that the point stays where it was.
    const float widthBefore = camera->GetHalfWidth();
    // The cursor is now at the right edge, 800 of 800, so narrowing the view has to move the
    // camera towards a larger x.
    view.OnWheel2D(-120, 800.0f, 300.0f);
    EXPECT_LT(camera->GetHalfWidth(), widthBefore);
    EXPECT_GT(camera->GetPosition().x, before.x);
}
