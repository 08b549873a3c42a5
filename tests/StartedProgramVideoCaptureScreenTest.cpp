// The started program's video capture through the window's own commands:
// the panel opens over the 3D window, a turntable take of an odd size
// records at the next even size, an animation take records the motion, and
// the finished file holds the 3D view's frames.
// With QV_SCREENSHOT_DIR=<folder> the window during the take and the take's
// first frame go there.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QSpinBox>

#include "Dialog/AnimationEditor.h"
#include "Dialog/DialogVideoCapture.h"
#include "Quilvanix.h"
#include "Source/Ingredient/Animation/AnimationController.h"
#include "Source/Ingredient/Animation/PlayMode.h"
#include "Source/Ingredient/Library/Library.h"
#include "VideoEditor/VideoObject.h"
#include "support/TestEnvironment.h"
#include "support/VideoReadBack.h"
#include "support/widgets/Screenshot.h"
#include "support/widgets/StartedWindow.h"

using namespace Quilvane;
using QuilvanixTest::Settle;
using QuilvanixTest::StartedWindow;
using QuilvanixTest::WaitFor;

TEST(StartedProgramVideoCapture, TurntableTakeOfAnOddSizeRecordsTheEvenSizeAndReadsBack)
{
    StartedWindow program;
    ASSERT_TRUE(program.started) << "the default avatar never came";
    Quilvanix* window = program.window;
    Library* library = Library::GetInstance();
    library->SetPlayMode(PlayModeSimulation);
    // This configuration switches the capture commands off (switch 37), so
    // their menu entries are gone: the panel is made as the switched-on
    // build makes it and opened through the command the entries run.
    if (window->GetVideoCaptureDialog() == nullptr) {
        ASSERT_FALSE(library->IsPlugInEnabled(37));
        EXPECT_EQ(window->actionTurntable_Video_Capture, nullptr);
        window->CreateVideoCaptureDialogs();
    }
    DialogVideoCapture* panel = window->GetVideoCaptureDialog();
    ASSERT_NE(panel, nullptr);
    if (window->actionTurntable_Video_Capture != nullptr)
        window->actionTurntable_Video_Capture->trigger();
    else
        window->OnExecVideoCaptureDialog();
    Settle(10);
    ASSERT_TRUE(panel->isVisible()) << QuilvanixTest::Messages().Texts().join(" | ").toStdString();
    EXPECT_EQ(panel->GetTitle(), QStringLiteral("Video Capture"));
    EXPECT_EQ(panel->GetCaptureMode(), DialogVideoCapture::TurntableMode);

    auto* width = panel->findChild<QSpinBox*>(QStringLiteral("widthSpinBox"));
    auto* height = panel->findChild<QSpinBox*>(QStringLiteral("heightSpinBox"));
    auto* preset = panel->findChild<QComboBox*>(QStringLiteral("avatarSizeWindowComboBox"));
    ASSERT_TRUE(width != nullptr && height != nullptr && preset != nullptr);
    width->setValue(801);
    height->setValue(451);
    Q_EMIT width->editingFinished();
    panel->findChild<QDoubleSpinBox*>(QStringLiteral("durationSpinBox"))->setValue(1.0);
    panel->findChild<QComboBox*>(QStringLiteral("codecComboBox"))->setCurrentIndex(0);

    panel->findChild<QPushButton*>(QStringLiteral("startBtn"))->click();
    EXPECT_EQ(panel->GetCaptureWidth(), 802);
    EXPECT_EQ(panel->GetCaptureHeight(), 452);
    EXPECT_EQ(preset->currentText(), QStringLiteral("Custom"));
    ASSERT_TRUE(panel->IsRecordingRunning()) << QuilvanixTest::Messages().Texts().join(" | ").toStdString();
    WaitFor([&] { return window->GetCurrentVideoObject()->GetFrameCount() > 3; }, 20000);
    EXPECT_TRUE(QuilvanixTest::KeepScreenshot(*window->window(), QStringLiteral("VideoCaptureRecording.png")));
    EXPECT_TRUE(QuilvanixTest::KeepScreenshot(*panel, QStringLiteral("VideoCapturePanelRecording.png")));

    ASSERT_TRUE(WaitFor([&] { return !window->GetFinishedVideoPath().isEmpty(); }, 60000))
        << QuilvanixTest::Messages().Texts().join(" | ").toStdString();
    EXPECT_FALSE(panel->isVisible());
    const QString path = window->GetFinishedVideoPath();
    EXPECT_EQ(path, panel->GetVideoFilePath());
    const QuilvanixTest::VideoReadBack take = QuilvanixTest::ReadVideoBack(path);
    EXPECT_GT(take.frames, 0);
    EXPECT_EQ(take.frames, window->GetCurrentVideoObject()->GetFrameCount());
    EXPECT_EQ(take.width, 802);
    EXPECT_EQ(take.height, 452);
    ASSERT_FALSE(take.first.isNull());
    EXPECT_TRUE(QuilvanixTest::KeepScreenshot(take.first, QStringLiteral("VideoCaptureFirstFrame.png")));
}

// An animation take: the panel keeps the editor on frame stepping while it
// is open, the take starts at the motion's start with the record command
// off, and the way out gives the play-type choice back.
TEST(StartedProgramVideoCapture, AnimationTakeStepsFramesFromTheMotionsStart)
{
    StartedWindow program;
    ASSERT_TRUE(program.started) << "the default avatar never came";
    Quilvanix* window = program.window;
    window->ChangeModeByName(QStringLiteral("animation"), false);
    Settle(5);
    // The shipped start project holds the avatar's idle motion.
    ASSERT_TRUE(window->OpenFilePath(QuilvanixTest::ShippedDataFolder() + QStringLiteral("/Project/Untitled_Tz.ZPrj")));
    Settle(5);
    AnimationController* playback = AnimationController::GetPlaybackController();
    ASSERT_TRUE(playback != nullptr && playback->GetInstanceCount() > 0);
    AnimationEditor* editor = window->GetAnimationEditor();
    ASSERT_NE(editor, nullptr);
    QComboBox* playType = editor->GetPlayTypeCombo();
    playType->setCurrentIndex(1);
    ASSERT_EQ(playType->currentText(), QStringLiteral("Real Time"));
    playback->SetCurrentTime(AnimationController::kAllKinds, 1.0f, 1.0f / static_cast<float>(playback->uiFPS));

    ASSERT_NE(window->actionAnimation_Video_Capture, nullptr);
    QuilvanixTest::Messages().Reset();
    window->actionAnimation_Video_Capture->trigger();
    Settle(10);
    DialogVideoCapture* panel = window->GetVideoCaptureDialog();
    ASSERT_TRUE(panel != nullptr && panel->isVisible()) << QuilvanixTest::Messages().Texts().join(" | ").toStdString();
    EXPECT_EQ(panel->GetCaptureMode(), DialogVideoCapture::AnimationMode);
    EXPECT_EQ(playType->currentText(), QStringLiteral("Frame Stepping"));
    EXPECT_FALSE(playType->isEnabled());
    EXPECT_TRUE(QuilvanixTest::Messages().Texts().contains(
        QStringLiteral("Time Step has been changed to Frame Stepping for High quality Animation Video Capture.")));

    panel->findChild<QComboBox*>(QStringLiteral("codecComboBox"))->setCurrentIndex(0);
    panel->findChild<QPushButton*>(QStringLiteral("startBtn"))->click();
    ASSERT_TRUE(panel->IsRecordingRunning()) << QuilvanixTest::Messages().Texts().join(" | ").toStdString();
    EXPECT_LT(playback->GetCurrentTime(), playback->GetStartTime() + 0.5f) << "the take starts at the start";
    EXPECT_FALSE(window->action_RecordAnimation->isEnabled());
    EXPECT_TRUE(WaitFor([&] { return window->GetCurrentVideoObject()->GetFrameCount() > 3; }, 20000));

    panel->findChild<QPushButton*>(QStringLiteral("stopBtn_1"))->click();
    ASSERT_TRUE(WaitFor([&] { return !window->GetFinishedVideoPath().isEmpty(); }, 20000));
    EXPECT_TRUE(playType->isEnabled());
    EXPECT_TRUE(window->action_RecordAnimation->isEnabled());
    const QuilvanixTest::VideoReadBack take = QuilvanixTest::ReadVideoBack(window->GetFinishedVideoPath());
    EXPECT_GT(take.frames, 3);
    EXPECT_EQ(take.frames, window->GetCurrentVideoObject()->GetFrameCount());
    window->ChangeModeByName(QStringLiteral("simulation"), false);
    Settle();
}
