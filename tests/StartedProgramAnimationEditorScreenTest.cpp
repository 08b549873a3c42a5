// The animation editor in the started program: the animation mode shows the
// "Animation Editor" dock; the default avatar's idle motion, opened as a
// user opens it, plays through the window's play command: the time line
// advances and the avatar's joints move.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include <QAction>
#include <QApplication>
#include <QMetaMethod>

#include "Dialog/AnimationEditor.h"
#include "KqWidget/KqCustomDoubleSpinBox.h"
#include "Quilvanix.h"
#include "Simulation/Base/MatrixMath.h"
#include "Source/Avatar/Avatar.h"
#include "Source/Avatar/Joint.h"
#include "Source/Ingredient/Animation/AnimationController.h"
#include "Source/Ingredient/Animation/PlayMode.h"
#include "Source/Ingredient/Library/Library.h"
#include "TimeLineCell.h"
#include "support/TestEnvironment.h"
#include "support/widgets/Screenshot.h"
#include "support/widgets/StartedWindow.h"
#include "support/widgets/WindowScene.h"

using namespace Quilvane;
using QuilvanixTest::Settle;
using QuilvanixTest::StartedWindow;
using QuilvanixTest::WaitFor;

namespace {

std::map<const Joint*, mat4> JointPose()
{
    std::map<const Joint*, mat4> pose;
    if (const Avatar* avatar = Avatar::GetInstalled())
        for (const Joint* joint : avatar->GetJointList())
            pose[joint] = joint->GetWorldMatrix();
    return pose;
}

bool PoseChanged(const std::map<const Joint*, mat4>& before)
{
    for (const auto& [joint, matrix] : JointPose()) {
        const auto found = before.find(joint);
        if (found == before.end())
            return true;
        for (int i = 0; i < 16; ++i)
            if (std::abs(matrix[i] - found->second[i]) > 1e-3f)
                return true;
    }
    return false;
}

} // namespace

TEST(StartedProgramAnimationEditor, PlaysTheIdleMotionInTheAnimationMode)
{
    StartedWindow started;
    ASSERT_TRUE(started.started);
    Quilvanix* window = started.window;
    AnimationEditor* editor = window->GetAnimationEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(window->GetAnimationEditorDock(), editor);
    EXPECT_EQ(editor->objectName(), QStringLiteral("Animation Editor"));
    EXPECT_FALSE(editor->isVisible());

    window->ChangeModeByName(QStringLiteral("animation"), false);
    Settle();
    ASSERT_EQ(Library::GetInstance()->GetPlayMode(), PlayModeAnimation);
    ASSERT_TRUE(WaitFor([&] { return editor->isVisible(); }, 2000));
    EXPECT_TRUE(editor->isEnabled());

    AnimationController* playback = AnimationController::GetPlaybackController();
    ASSERT_NE(playback, nullptr);
    // The shipped start project holds the default avatar's idle motion; the
    // start-up opens it without the motion, opening it again brings it.
    EXPECT_EQ(playback->GetInstanceCount(), 0u);
    const QString project = QuilvanixTest::ShippedDataFolder() + QStringLiteral("/Project/Untitled_Tz.ZPrj");
    ASSERT_TRUE(window->OpenFilePath(project));
    Settle();
    ASSERT_GT(playback->GetInstanceCount(), 0u);
    ASSERT_GT(playback->GetEndTime(), playback->GetStartTime());
    // The editor shows the motion's range in frames.
    EXPECT_NEAR(editor->GetEndBox()->value(), playback->GetEndTime() * playback->uiFPS, 1.0);

    editor->OnMoveFirstFrame();
    const float start = playback->GetCurrentTime();
    const std::map<const Joint*, mat4> before = JointPose();
    ASSERT_FALSE(before.empty());

    QAction* play = window->findChild<QAction*>(QStringLiteral("actionAnimation_Play"));
    ASSERT_NE(play, nullptr);
    // Moving the time cursor stopped playback; the toggle may still say
    // otherwise.
    if (play->isChecked())
        play->trigger();
    play->trigger();
    ASSERT_TRUE(playback->IsActive());
    EXPECT_TRUE(WaitFor([&] { return playback->GetCurrentTime() > start + 0.2f; }, 10000))
        << "current time " << playback->GetCurrentTime();
    EXPECT_TRUE(WaitFor([&] { return PoseChanged(before); }, 5000));
    Settle(10);
    // The time cursor and the current box follow the played time.
    EXPECT_GT(editor->GetCurrentBox()->value(), 0.0);
    EXPECT_TRUE(QuilvanixTest::KeepScreenshot(*window->window(), QStringLiteral("animation_editor_playing.png")));

    play->trigger();
    EXPECT_FALSE(playback->IsActive());
    // Go to start through the window's command moves the cursor back.
    QAction* goToStart = window->findChild<QAction*>(QStringLiteral("actionGo_to_Start"));
    ASSERT_NE(goToStart, nullptr);
    goToStart->trigger();
    EXPECT_NEAR(playback->GetCurrentTime(), playback->GetStartTime(), 1e-4f);
    window->ChangeModeByName(QStringLiteral("simulation"), false);
    Settle();
}
