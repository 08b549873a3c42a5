#include <gtest/gtest.h>

#include <cmath>

#include <QSettings>

#include "Source/GuiBase/AvatarWindowCameraAction.h"
#include "Source/GuiBase/GL/View3DBase.h"
#include "Source/Ingredient/Action/AvatarWindowLockAction.h"
#include "Source/Ingredient/Action/AvatarWindowMoveObjectAction.h"
#include "Source/Ingredient/Action/AvatarWindowToolFactory.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "Source/Ingredient/SceneGraph/ViewControlInput.h"
#include "support/AvatarWindowToolTest.h"
#include "support/RecordingMainFrame.h"

using namespace Quilvane;

namespace {

MouseEventRecord RightButtonAt(int x, int y)
{
    MouseEventRecord event;
    event.x = x;
    event.y = y;
    event.button = Qt::RightButton;
    event.buttons = Qt::RightButton;
    return event;
}

} // namespace

// With the start-up factory the 3D view navigates in every edit mode: each
// mode's tool is the camera navigation on the view's camera (in the move
// mode the move-object tool built on it), and a right drag through the view
// orbits that camera.
TEST(AvatarWindowToolFactory, TheInstalledFactoryGivesEveryModeTheCameraNavigation)
{
    ASSERT_TRUE(QuilvanixTest::UseRegularMouseNavigation());
    AvatarWindowToolFactory::InstallInView3D();
    RecordingMainFrame frame;
    QuilvanixTest::TimerFlagView view(true);
    view.SetMainFrame(&frame);
    frame.Set3DView(&view);
    Camera* camera = view.GetCurrentCamera();
    ASSERT_NE(camera, nullptr);
    camera->SetViewportSize(0, 0, 800, 600);

    for (int mode : {20, 0, 2, 14, 33, 38}) {
        SCOPED_TRACE(mode);
        view.SetEditMode(mode, true);
        auto* tool = dynamic_cast<AvatarWindowCameraAction*>(view.GetCameraAction());
        ASSERT_NE(tool, nullptr);
        EXPECT_EQ(tool->GetCamera(), camera);
        EXPECT_EQ(dynamic_cast<AvatarWindowMoveObjectAction*>(tool) != nullptr, mode == 0);
    }

    const mat4 before = camera->GetViewMatrix();
    view.OnMousePress(RightButtonAt(400, 300));
    EXPECT_EQ(view.GetCursorId(), 3);
    view.OnMouseMove(RightButtonAt(460, 300));
    const mat4 turned = camera->GetViewMatrix();
    float change = 0.0f;
    for (int i = 0; i < 16; ++i)
        change += std::fabs(turned[i] - before[i]);
    EXPECT_GT(change, 0.1f);
    MouseEventRecord release = RightButtonAt(460, 300);
    release.buttons = 0;
    view.OnMouseRelease(release);
    // A drag opens no menu; the next gesture starts from the turned view.
    EXPECT_EQ(frame.calls.filter(QStringLiteral("ShowDefaultContextMenu")).size(), 0);
    EXPECT_FLOAT_EQ(view.GetCameraAction()->GetPressPoint().x, 460.0f);
    EXPECT_EQ(view.GetCameraAction()->GetSavedCameraMatrix()[12], turned[12]);

    // No view, no tool.
    EXPECT_EQ(AvatarWindowToolFactory::Create(View3DBase::DescribeEditMode(0), nullptr), nullptr);
    View3DBase::SetToolFactory(nullptr);
}

// The button lock mode makes the lock tool on the view's camera; its Tab
// goes to mode 32.
TEST(AvatarWindowToolFactory, TheButtonLockModeMakesTheLockTool)
{
    AvatarWindowToolFactory::InstallInView3D();
    RecordingMainFrame frame;
    QuilvanixTest::TimerFlagView view;
    view.SetMainFrame(&frame);
    frame.Set3DView(&view);
    view.SetEditMode(31, true);
    auto* tool = dynamic_cast<AvatarWindowLockAction*>(view.GetCameraAction());
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->GetCamera(), view.GetCurrentCamera());
    EXPECT_EQ(tool->GetTabMode(), 32);
    EXPECT_FALSE(tool->IsEditing());
    view.SetEditMode(0, true);
    View3DBase::SetToolFactory(nullptr);
}
