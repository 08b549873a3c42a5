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
    Library::GetInstance()->SetPlayMode(PlayModeSimulation);
    EXPECT_FALSE(view.IsContextMenuSuppressed());
}
