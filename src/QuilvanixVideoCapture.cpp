// The main window's video capture of the 3D window: the capture panel, the
// take it records and the per-tick capture step.
#include <QStatusBar>
#include <QToolBar>
#include <cmath>

#include "Dialog/AnimationEditor.h"
#include "Dialog/DialogVideoCapture.h"
#include "KqWidget/KqMainDockWidget.h"
#include "KqWidget/KqMainDockWidgetTitleBar.h"
#include "KqWidget/KqTitleBar.h"
#include "ProgramContexts.h"
#include "QtView3D.h"
#include "Quilvanix.h"
#include "Source/Common/KqAssert.h"
#include "Source/Common/MessageBoxHelpers.h"
#include "Source/Common/WorkFolders.h"
#include "Source/Ingredient/Animation/AnimationTimeline.h"
#include "Source/Ingredient/Animation/PlayMode.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/ColorAndStyleSheet.h"
#include "Source/Ingredient/Material/RenderProperties.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "Source/Ingredient/SceneGraph/SceneGraph.h"
#include "Source/Ingredient/Simulate/SimulationProperties.h"
#include "TitleFrame.h"
#include "VideoEditor/VideoObject.h"
#include "View3DWidget.h"

namespace Quilvane {

namespace {

constexpr int kLinkMessageType = 25;
// Upper limit for the rate that BeginVideoRecording derives from the simulation time step; a step
// of 0.001 s would otherwise ask for 1000 frames per second.
constexpr int kMaximumFramesPerSecond = 120;

// An empty folder stays empty, because a lone slash would turn a relative file name into one at
// the root. "work" becomes "work/", and "work/" is left as it is.
QString WithSlash(QString folder)
{
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

} // namespace

// A second call returns before the connect loop, so neither action can end up connected twice and
// open the panel twice per click. Both actions share one slot, which tells them apart by the
// sender's object name.
void Quilvanix::CreateVideoCaptureDialogs()
{
    if (videoCaptureDialog != nullptr)
        return;
    videoCaptureDialog = new DialogVideoCapture(ProgramDialogContext(), this);
    for (QAction* action : {actionTurntable_Video_Capture, actionAnimation_Video_Capture})
        if (action != nullptr)
            connect(action, &QAction::triggered, this, &Quilvanix::OnExecVideoCaptureDialog);
}

// Every check that can refuse the command comes before the first change of state, so an early
// return leaves the toolbars, the saved play mode and the dock as they were.
void Quilvanix::OnExecVideoCaptureDialog()
{
    // Without a panel the codecs cannot be asked for; that case passes through here and ends at
    // the null test further down.
    if (videoCaptureDialog != nullptr && !videoCaptureDialog->AreCodecsInstalled()) {
        const QString colour = ColorAndStyleSheet::GetInstance()->fontDockOverColor;
        // The three-argument form of arg fills all the places in one pass, so a percent sign
        // inside an inserted text is not taken for another placeholder.
        const auto link = [&](const QString& name, const char* address) {
            return QStringLiteral("<br><a style=\"color:%1\" href=\"%2\">%3</a>")
                .arg(colour, QLatin1String(address), name);
        };
        ShowTypedMessageBox(
            QStringLiteral("<p>%1</p>")
                    .arg(tr("Codecs required to playback the video file are missing. Please confirm that all the "
                            "following codecs are installed:")) +
                link(tr("- Lagarith Losless"), "https://ffmpeg.org/download.html") +
                link(tr("- Xvid Mpeg-4"), "https://ffmpeg.org/download.html"),
            kLinkMessageType);
        return;
    }
    const PlayMode mode = Library::GetInstance()->GetPlayMode();
    const QObject* from = sender();
    // A call that does not come from a signal has no sender and is treated as the turntable
    // command.
    const bool animation = from != nullptr && from->objectName() == QLatin1String("actionAnimation_Video_Capture");
    // The animation command needs animation mode, while the turntable also accepts simulation
    // mode.
    if (animation) {
        if (mode != PlayModeAnimation) {
            ShowMessageBox(tr("Video Capture is only available in Animation Modes."));
            return;
        }
    } else if (mode != PlayModeAnimation && mode != PlayModeSimulation) {
        ShowMessageBox(tr("Video Capture is only available in Simulation and Animation Modes."));
        return;
    }
    // With the capture commands switched off there is no panel to open.
    if (videoCaptureDialog == nullptr) {
        ShowCommandNotAvailable();
        return;
    }
    capturePlayMode = mode;
    // Just the bars visible at this moment are noted, so that RestoreCaptureToolBars does not
    // bring up a bar the user had already hidden.
    captureHiddenToolBars.clear();
    for (QToolBar* bar : findChildren<QToolBar*>()) {
        if (bar->isVisible()) {
            captureHiddenToolBars.append(bar);
            bar->hide();
        }
    }
    videoCaptureDialog->SetCaptureMode(animation ? DialogVideoCapture::AnimationMode
                                                 : DialogVideoCapture::TurntableMode);
    // The dock's geometry and floating state are read before the panel opens, so they describe the
    // dock as the user left it. GiveBack3DDock takes the same two values.
    if (garmentWindowDock != nullptr) {
        videoCaptureDialog->SetSavedDockRect(garmentWindowDock->geometry());
        videoCaptureDialog->SetSavedDockFloating(garmentWindowDock->isFloating());
    }
    videoCaptureDialog->OpenCapture();
}

// If no writable folder is found, the function returns with the previous take still in place.
// Otherwise the old take is released before the new one is built: both use the same temporary file
// name, and a plain assignment would destroy the old object after the new one had been constructed
// on that path.
void Quilvanix::ReplaceVideoObject(const QRect& captureRect, float seconds)
{
    QString folder;
    if (!GetWritableWorkFolder(folder))
        return;
    currentVideoObject.reset();
    // A new take replaces the last finished one.
    finishedVideoPath.clear();
    currentVideoObject =
        std::make_shared<VideoObject>(captureRect, WithSlash(folder) + QStringLiteral("tmpVidoe.avi"), seconds);
}

void Quilvanix::CreateAnimationVideoObject(const QRect& captureRect)
{
    // An animation take has no length of its own, hence the zero; IsVideoCaptureInProgress does
    // not look at the duration in animation mode.
    ReplaceVideoObject(captureRect, 0.0f);
}

void Quilvanix::CreateTurntableVideoObject(const QRect& captureRect, int seconds)
{
    ReplaceVideoObject(captureRect, static_cast<float>(seconds));
}

// Returns false silently when there is no take, and with a message when the recorder refuses to
// start.
bool Quilvanix::BeginVideoRecording(int width, int height, const QString& outputPath)
{
    if (currentVideoObject == nullptr)
        return false;
    // One frame per simulation step, so the take plays at the scene's speed.
    const float step = Library::GetInstance()->GetSimulationProperties().GetTimeStep();
    // A step of 0.02 s gives 50 frames per second, 0.005 s gives 200 and is cut to 120, and a step
    // of 5 s rounds to 0 and is raised to 1. A step of zero or less cannot be inverted and falls
    // back to 30.
    const int framesPerSecond = step > 0.0f ? qBound(1, qRound(1.0f / step), kMaximumFramesPerSecond) : 30;
    const int codec = videoCaptureDialog != nullptr ? videoCaptureDialog->GetCodecIndex() : 0;
    if (currentVideoObject->BeginRecording(width, height, outputPath, codec, framesPerSecond))
        return true;
    ShowMessageBox(tr("The video file could not be made: %1").arg(currentVideoObject->GetErrorText()));
    return false;
}

void Quilvanix::DeleteVideoObject()
{
    // An unfinished take's file is removed with it.
    currentVideoObject.reset();
}

// Takes ownership of the raw pointer, so it must not belong to another shared pointer. Null just
// drops the present take.
void Quilvanix::SetCurrentVideoObject(VideoObject* video)
{
    // Resetting a shared pointer to the object it already holds would delete that object and leave
    // the pointer dangling.
    if (video == currentVideoObject.get())
        return;
    currentVideoObject.reset(video);
}

void Quilvanix::FinishVideoCapture()
{
    if (currentVideoObject == nullptr || videoCaptureDialog == nullptr)
        return;
    // Recording is switched off first, so that a tick arriving from here on fails the test in
    // IsVideoCaptureInProgress and adds no frame to a file being closed.
    currentVideoObject->SetRecording(false);
    const bool written = currentVideoObject->FinishRecording();
    if (!written)
        ShowMessageBox(tr("The video file could not be written: %1").arg(currentVideoObject->GetErrorText()));
    // The panel closes and the toolbars return after a failed write too; the finished path is then
    // left empty.
    videoCaptureDialog->CloseCapture();
    // The preview player takes the finished take's file from here.
    finishedVideoPath = written ? videoCaptureDialog->GetVideoFilePath() : QString();
    RestoreCaptureToolBars();
}

// An animation take runs until something stops it, while a turntable take also ends once its
// recorded time reaches its duration. A turntable take of zero seconds therefore does not count as
// in progress at all.
bool Quilvanix::IsVideoCaptureInProgress() const
{
    if (currentVideoObject == nullptr || videoCaptureDialog == nullptr || !currentVideoObject->IsRecording())
        return false;
    if (videoCaptureDialog->GetCaptureMode() == DialogVideoCapture::AnimationMode)
        return true;
    return currentVideoObject->GetRecordedTime() < currentVideoObject->GetDuration();
}

// Switches the take and the panel together so that the two agree. The file stays open; closing it
// is left to FinishVideoCapture.
void Quilvanix::SetVideoRecording(bool on)
{
    if (currentVideoObject == nullptr || videoCaptureDialog == nullptr)
        return;
    currentVideoObject->SetRecording(on);
    videoCaptureDialog->SetRecordingRunning(on);
}

bool Quilvanix::IsVideoPlaying() const
{
    return IsVideoCaptureInProgress();
}

void Quilvanix::AdvanceVideo(float timeStep)
{
    CaptureVideoFrame(timeStep);
}

void Quilvanix::CaptureVideoFrame(float timeStep)
{
    if (!IsVideoCaptureInProgress())
        return;
    VideoObject* video = currentVideoObject.get();
    const bool turntable = videoCaptureDialog->GetCaptureMode() == DialogVideoCapture::TurntableMode;
    const QImage frame = Render3DCapture(videoCaptureDialog->GetCaptureWidth(), videoCaptureDialog->GetCaptureHeight());
    // The reason is fetched before the panel cancels, so the message does not depend on the take
    // outliving the cancel. The return matters for the same reason, since the code below still
    // uses the raw video pointer.
    if (!video->AddFrame(frame, timeStep)) {
        const QString reason = frame.isNull() ? tr("the 3D view could not be rendered") : video->GetErrorText();
        videoCaptureDialog->OnCancelRecording();
        ShowMessageBox(tr("The video file could not be written: %1").arg(reason));
        return;
    }
    // The camera turns after the frame has been added, so the first frame shows the starting view.
    // The duration test guards the division below.
    if (turntable && video->GetDuration() > 0.0f) {
        SceneGraph* scene = Get3DSceneGraph();
        Camera* camera = scene != nullptr ? scene->GetCurrentCamera() : nullptr;
        // For a 12 s take with ticks of 0.5 s, each tick turns the camera by 2π · 0.5 / 12, about
        // 0.26 radians or 15 degrees, and 24 ticks complete the circle.
        if (camera != nullptr) {
            // One whole turn over the take's duration.
            const float turn = 2.0f * static_cast<float>(M_PI) * timeStep / video->GetDuration();
            const bool clockwise = Library::GetInstance()->GetRenderProperties().GetTurnDirection() == 1;
            camera->RotateAroundPivot(clockwise ? -turn : turn, camera->GetPivot(), vec3(0.0f, 1.0f, 0.0f));
            Redraw3DViewForCapture(true);
        }
    }
    videoCaptureDialog->UpdateRecordingTime(video->GetRecordedTime());
    if (!turntable) {
        // The clock stops by itself at the animation's end time.
        const AnimationTimeline* timeline = Library::GetInstance()->GetAnimationController();
        if (timeline != nullptr && !timeline->IsActive())
            videoCaptureDialog->PauseAtAnimationEnd();
    }
    // This is the opposite of the turntable test in IsVideoCaptureInProgress, so the file is
    // closed on the very tick that reaches the duration. It stands last because finishing also
    // closes the panel updated above.
    if (turntable && video->GetRecordedTime() >= video->GetDuration())
        FinishVideoCapture();
}

// GiveBack3DDock undoes these settings, so a change here needs its counterpart there. The scene
// flags are set and the view redrawn even when there is no dock.
void Quilvanix::Lock3DDockForCapture()
{
    if (SceneGraph* scene = Get3DSceneGraph())
        scene->SetDisplayFlagPair(true, true);
    Redraw3DViewForCapture(true);
    if (garmentWindowDock == nullptr)
        return;
    garmentWindowDock->show();
    KqMainDockWidgetTitleBar* bar = garmentWindowDock->GetTitleBar();
    kqAssert(bar != nullptr, __FILE__, __LINE__);
    if (bar != nullptr) {
        bar->SetCloseButtonVisible(false);
        bar->SetFloatingButtonVisible(false);
        bar->SetMaxButtonVisible(false);
        bar->SetDoubleClickEnabled(false);
    }
    garmentWindowDock->setAllowedAreas(Qt::NoDockWidgetArea);
}

void Quilvanix::GiveBack3DDock(const QRect& geometry, bool floating)
{
    SetCaptureBarControlsEnabled(true);
    if (SceneGraph* scene = Get3DSceneGraph())
        scene->SetDisplayFlagPair(false, false);
    if (garmentWindowDock == nullptr)
        return;
    // The size limits are lifted before the geometry is restored, since Qt would clamp the saved
    // size to any limits still in force.
    garmentWindowDock->setMinimumSize(0, 0);
    garmentWindowDock->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    garmentWindowDock->setAllowedAreas(Qt::AllDockWidgetAreas);
    if (KqMainDockWidgetTitleBar* bar = garmentWindowDock->GetTitleBar()) {
        bar->SetCloseButtonVisible(true);
        bar->SetFloatingButtonVisible(true);
        bar->SetMaxButtonVisible(true);
        bar->SetDoubleClickEnabled(true);
    }
    // A default-constructed rectangle is invalid, so a caller with no saved geometry leaves the
    // dock's size and place alone.
    if (geometry.isValid())
        garmentWindowDock->SetNormalGeometry(geometry);
    if (garmentWindowDock->isFloating() != floating)
        garmentWindowDock->SetFloating(floating);
}

void Quilvanix::Set3DOverlayPanelsVisible(bool visible)
{
    if (QtView3D* view = view3DWidget != nullptr ? view3DWidget->GetScene() : nullptr)
        view->SetMainOverlayPanelsVisible(visible);
}

void Quilvanix::SetCaptureBarControlsEnabled(bool enabled)
{
    if (QWidget* bar = titleFrame != nullptr ? titleFrame->GetTitleBar() : nullptr)
        bar->setEnabled(enabled);
    // The search covers direct children only, so a status bar nested inside another panel is not
    // touched.
    if (QStatusBar* status = findChild<QStatusBar*>(QString(), Qt::FindDirectChildrenOnly))
        status->setEnabled(enabled);
}

void Quilvanix::SetCaptureModeActionsEnabled(bool enabled)
{
    if (KqTitleBar* bar = titleFrame != nullptr ? titleFrame->GetTitleBar() : nullptr)
        bar->SetModeActionsEnabled(enabled);
}

void Quilvanix::SetAnimationEditingEnabled(bool enabled)
{
    // The four play actions and the animation editor's boxes, speed and
    // time line.
    EnablePlaybackActions(enabled);
}

void Quilvanix::SetAnimationRecordActionEnabled(bool enabled)
{
    SetActionEnabled(action_RecordAnimation, enabled);
}

void Quilvanix::SetPlayTypeSelectorEnabled(bool enabled)
{
    if (animationEditor != nullptr)
        animationEditor->SetPlayTypeEnabled(enabled);
}

void Quilvanix::ForceFrameStepping()
{
    if (animationEditor != nullptr)
        animationEditor->ForceFrameSteppingForCapture();
}

void Quilvanix::MoveCaptureTimeLineToStart()
{
    AnimationTimeline* timeline = Library::GetInstance()->GetAnimationController();
    if (timeline == nullptr)
        return;
    // Without the editor the clock is set directly, so the take can start at the animation's start
    // time either way.
    if (animationEditor != nullptr)
        animationEditor->MoveTimeLineTo(timeline->GetStartTime(), true);
    else
        timeline->SetTimeValue(timeline->GetStartTime());
}

// Stopping the clock during an animation take also affects the recording: the next
// CaptureVideoFrame finds the timeline inactive and has the panel pause as at the animation's end.
void Quilvanix::SetCaptureAnimationRunning(bool running)
{
    if (AnimationTimeline* timeline = Library::GetInstance()->GetAnimationController())
        timeline->SetActive(running);
}

bool Quilvanix::HasAnimationToCapture() const
{
    const AnimationTimeline* timeline = Library::GetInstance()->GetAnimationController();
    return timeline != nullptr && timeline->HasActiveAnimation();
}

void Quilvanix::Redraw3DViewForCapture(bool force)
{
    if (QtView3D* view = view3DWidget != nullptr ? view3DWidget->GetScene() : nullptr)
        view->RequestRedraw(force);
}

void Quilvanix::RestoreCaptureToolBars()
{
    // The guarded pointers turn null when a toolbar is destroyed during the capture, and such
    // entries are skipped. Clearing the list afterwards makes a repeated call harmless.
    for (const QPointer<QWidget>& bar : std::as_const(captureHiddenToolBars))
        if (bar != nullptr)
            bar->show();
    captureHiddenToolBars.clear();
}

} // namespace Quilvane
