/*
 * Turns the main window's play, record, quality and map actions into calls on the Library, the
 * playback controller and the simulation check. A toggle is found by its object name and read as
 * the state the user asks for; where the outcome can differ, it is afterwards set to the state
 * really reached, with its signals blocked. Quality changes can leave an undo step made of the
 * preset positions before and after. Controllers, frame and editor can be null, so a command does
 * what it can without them.
 */
#include <QAction>
#include <QSignalBlocker>
#include <QVariant>
#include <QWidget>

#include "QtView3D.h"
#include "Quilvanix.h"
#include "Source/Common/MessageBoxHelpers.h"
#include "Source/GuiBase/AvatarWindowAction.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Animation/AnimationController.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Simulate/ClothControllerDisplayState.h"
#include "Source/Ingredient/Simulate/Controller.h"
#include "Source/Ingredient/Simulate/SimulationProperties.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/UnRe/UnReFunction.h"

namespace Quilvane {

namespace {

// The yes/no question box; 0 is Yes.
constexpr int kYesNoQuestion = 3;

// A change of the simulation preset, undone and redone by the presets'
// positions in the Library's list.
class UnReSimulationPreset : public UnReFunction {
public:
    UnReSimulationPreset(Editor2D* editor, const QString& text, int oldIndex, int newIndex)
        : UnReFunction(editor, UnReKindGeneral, text)
        , oldIndex(oldIndex)
        , newIndex(newIndex)
    {
    }

protected:
    void UndoChange(Editor2D* /*editor*/) override { Select(oldIndex); }
    void RedoChange(Editor2D* /*editor*/) override { Select(newIndex); }

private:
    static void Select(int index)
    {
        Library* library = Library::GetInstance();
        // -1 (no such preset) selects nothing.
        if (index >= 0)
            library->ApplySimulationPresetAt(static_cast<unsigned>(index));
        if (MainFrameBase* frame = library->GetMainFrame())
            frame->ShowItemProperties(&library->GetSimulationProperties());
    }

    int oldIndex;
    int newIndex;
};

// The number the main window gives the action; 0 for none.
int ActionNumberOf(const QObject* sender)
{
    // A sender without the property gives an invalid variant, which toInt turns into 0, the same
    // answer as no sender.
    return sender != nullptr ? sender->property("actionNumber").toInt() : 0;
}

void SetChecked(QAction* action, bool checked)
{
    if (action == nullptr || action->isChecked() == checked)
        return;
    // The toggle only shows the state here; it must not run its command again.
    const QSignalBlocker blocker(action);
    action->setChecked(checked);
}

bool IsGarmentSimulating()
{
    const Controller* cloth = Library::GetInstance()->GetClothController();
    return cloth != nullptr && cloth->IsSimulating();
}

} // namespace

QAction* QtView3D::FindMainWindowAction(const char* name) const
{
    // A missing window and an unknown name both give null, so callers test the result; renaming an
    // action in the main window silently cuts it off here.
    return mainWindow != nullptr ? mainWindow->findChild<QAction*>(QLatin1String(name)) : nullptr;
}

bool QtView3D::IsMainWindowActionChecked(const char* name) const
{
    const QAction* action = FindMainWindowAction(name);
    return action != nullptr && action->isChecked();
}

void QtView3D::OnPlaySimulationAndAnimation()
{
    Library* library = Library::GetInstance();
    QAction* toggle = FindMainWindowAction("action_SimStop");
    AnimationController* playback = AnimationController::GetPlaybackController();
    // While a motion plays in animation mode the press has no effect: the click has already
    // flipped the toggle, so it is put back before any action number is set.
    if (library->GetPlayMode() == PlayModeAnimation && playback != nullptr && playback->IsPlaying()) {
        // A playing motion keeps the garment as it is; so does the toggle.
        SetChecked(toggle, IsGarmentSimulating());
        return;
    }
    library->SetCurrentAction(ActionNumberOf(sender()));
    // The toggle has changed by the time the command runs, so checked asks for a start, and
    // unchecked or a missing toggle does not.
    const bool start = toggle != nullptr && toggle->isChecked();
    if (start)
        SetTimerRunning(true);
    CheckBeforeSimulation(start);
    // A cancelled start leaves the garment still: the toggle says so.
    if (start && library->GetClothController() != nullptr && !IsGarmentSimulating())
        SetChecked(toggle, false);
    library->ClearCurrentAction();
    // In animation mode the animation controls are enabled only while the garment is still; with
    // the garment simulating, false goes to the frame.
    if (library->GetPlayMode() == PlayModeAnimation && library->GetClothController() != nullptr)
        if (MainFrameBase* frame = library->GetMainFrame())
            frame->SetAnimationControlsEnabled(!IsGarmentSimulating());
}

void QtView3D::OnPlayAnimation()
{
    Library* library = Library::GetInstance();
    MainFrameBase* frame = library->GetMainFrame();
    // The command works as a switch: a press in animation mode goes back to simulation mode, and
    // from another mode it enters animation mode and activates the timeline.
    if (library->GetPlayMode() == PlayModeAnimation) {
        if (frame != nullptr)
            frame->ChangeToMode(PlayModeSimulation, false);
        return;
    }
    if (frame != nullptr)
        frame->ChangeToMode(PlayModeAnimation, false);
    if (AnimationTimeline* playback = library->GetAnimationController())
        playback->SetActive(true);
    RequestRedraw(false);
}

void QtView3D::OnClickedPlayButton()
{
    AnimationController* playback = AnimationController::GetPlaybackController();
    if (playback == nullptr)
        return;
    playback->SetActive(IsMainWindowActionChecked("actionAnimation_Play"));
    // Real-time playback counts wall time from the press.
    if (playback->bRealTime)
        playback->RestartClock();
}

void QtView3D::OnToggleMotionPlay()
{
    Library* library = Library::GetInstance();
    AnimationController* playback = AnimationController::GetPlaybackController();
    if (playback == nullptr)
        return;
    AnimationTimeline* scene = library->GetSceneAnimation();
    const bool play = IsMainWindowActionChecked("action_MotionStart");
    // Only a running recording needs the two times joined. Starting copies the scene's time into
    // the playback; stopping copies the playback's time to the scene and keeps it as the resume
    // time. Stopped at 4, the scene is set to 4, and the next start hands 4 back if the scene has
    // not moved meanwhile.
    if (playback->IsRecording() && scene != nullptr) {
        if (play) {
            // The motions go on from where the recording stands.
            playback->SetCurrentTimeValue(scene->GetCurrentTime());
            playback->ResumeMotionAfterPause();
            if (MainFrameBase* frame = library->GetMainFrame())
                frame->RefreshTimeline();
        } else {
            scene->SetTimeValue(playback->GetCurrentTime());
            playback->SetResumeTime(playback->GetCurrentTime());
        }
    }
    playback->SetActive(play);
    const PlayMode mode = library->GetPlayMode();
    // The question is asked only when a motion starts in simulation or modular design mode with a
    // still garment; stopping, another mode or a garment that already simulates ends here.
    if (!play || (mode != PlayModeSimulation && mode != PlayModeModularDesign) || IsGarmentSimulating())
        return;
    const int answer = ShowTypedMessageBox(
        QStringLiteral("Garment simulation is currently turned off. Do you want to Simulate?"), kYesNoQuestion);
    if (answer == 0) {
        CheckBeforeSimulation(true);
        SetChecked(FindMainWindowAction("action_SimStop"), IsGarmentSimulating());
        return;
    }
    // Any answer but Yes calls off the motion too, although it was set active above.
    CheckBeforeSimulation(false);
    playback->SetActive(false);
    // The motion stopped again: its toggle follows.
    SetChecked(FindMainWindowAction("action_MotionStart"), false);
}

void QtView3D::OnRecordAnimation()
{
    Library* library = Library::GetInstance();
    QAction* record = FindMainWindowAction("action_RecordAnimation");
    if (library->GetClothController() == nullptr) {
        // Nothing to record: the toggle must not say otherwise.
        SetChecked(record, false);
        return;
    }
    AnimationController* playback = AnimationController::GetPlaybackController();
    if (playback == nullptr)
        return;
    library->SetCurrentAction(ActionNumberOf(sender()));
    const bool recording = record != nullptr && record->isChecked();
    // 0: the motion plays while the garment is recorded.
    int stopMotion = 1;
    // The motion plays on under the recording in two cases: an enabled animation is active, or the
    // user answers Yes for one that is active but not enabled. With no active animation the value
    // stays 1 and nothing is asked.
    if (recording && playback->HasActiveAnimation()) {
        if (playback->HasActiveEnabledAnimation())
            stopMotion = 0;
        else
            stopMotion = ShowTypedMessageBox(QStringLiteral("Avatar motion has been interrupted. Restart the motion?"),
                                             kYesNoQuestion);
    }
    SetAnimationRecording(recording);
    // Recording starts only in the animation mode.
    SetChecked(record, playback->IsRecording());
    const bool motionEnabled = playback->HasActiveEnabledAnimation();
    AnimationTimeline* scene = library->GetSceneAnimation();
    if (recording) {
        if (!motionEnabled && scene != nullptr)
            playback->SetResumeTime(scene->GetCurrentTime());
        // Zero keeps the motion active; any other value stops it for the recording.
        playback->SetActive(stopMotion == 0);
    } else if (!motionEnabled && scene != nullptr) {
        // The time is set before the resume, so that playback goes on from where the scene stands.
        playback->SetCurrentTimeValue(scene->GetCurrentTime());
        playback->ResumeMotionAfterPause();
    }
    if (MainFrameBase* frame = library->GetMainFrame())
        frame->RefreshTimeline();
    library->ClearCurrentAction();
}

void QtView3D::OnMotionRepeat()
{
    if (AnimationController* playback = AnimationController::GetPlaybackController())
        playback->bRepeat = IsMainWindowActionChecked("actionRepeat");
}

void QtView3D::OnFastSimulation()
{
    Library* library = Library::GetInstance();
    // A missing preset gives a negative index and changes nothing, though the panel is still
    // shown. No undo step is added here.
    const int index = library->FindSimulationPreset(QStringLiteral("Fast"));
    if (index >= 0)
        library->ApplySimulationPresetAt(static_cast<unsigned>(index));
    if (MainFrameBase* frame = library->GetMainFrame())
        frame->ShowItemProperties(&library->GetSimulationProperties());
}

// Runs the given Library change between two lookups of the current preset's name and records the
// two positions. Going from the preset at position 0 to the one at 2 gives a step that applies 0
// on undo and 2 on redo.
void QtView3D::ChangeSimulationQualityWithUndo(void (Library::*change)(), const QString& text)
{
    Library* library = Library::GetInstance();
    // Must be read before the change, which may replace the preset name; a name that is not in the
    // list gives a negative index, and undo then selects nothing.
    const int oldIndex = library->FindSimulationPreset(library->GetSimulationProperties().GetPresetName());
    (library->*change)();
    PatternEditor* editor = library->GetPatternEditor();
    if (editor == nullptr)
        return;
    const int newIndex = library->FindSimulationPreset(library->GetSimulationProperties().GetPresetName());
    editor->AddUndo(new UnReSimulationPreset(editor, text, oldIndex, newIndex));
}

void QtView3D::OnNormalSimulation()
{
    ChangeSimulationQualityWithUndo(&Library::ResetSimulationToNormal, QStringLiteral("Normal"));
}

void QtView3D::OnCompleteSimulation()
{
    ChangeSimulationQualityWithUndo(&Library::SelectCompleteSimulation, QStringLiteral("Complete"));
}

void QtView3D::OnCompleteNonlinearSimulation()
{
    Library::GetInstance()->SelectNonlinearSimulationPreset();
}

void QtView3D::OnUndoNormalSimulation()
{
    // Makes the change alone and adds no undo step here, unlike OnNormalSimulation.
    Library::GetInstance()->ResetSimulationToNormal();
}

void QtView3D::OnUndoCompleteSimulation()
{
    Library::GetInstance()->SelectCompleteSimulation();
}

void QtView3D::OnUndoCompleteNonlinearSimulation()
{
    Library::GetInstance()->SelectNonlinearSimulationPreset();
}

void QtView3D::ShowMap(int map)
{
    auto* window = qobject_cast<Quilvanix*>(mainWindow);
    // The maps are drawn on the plain surface: the display mode before the
    // first map comes back when the last goes.
    if (window != nullptr && Library::GetInstance()->GetClothDisplayState().GetFitMapMode() == -1)
        window->SetFitMapDisplay(true);
    if (AvatarWindowAction* tool = GetCameraAction())
        tool->SetMapDisplayMode(map);
    if (window != nullptr)
        window->UpdateFitMapActions();
}

void QtView3D::OnClothPressure()
{
    ShowMap(0);
}

void QtView3D::OnStrainMap()
{
    ShowMap(1);
}

void QtView3D::OnFitMap()
{
    ShowMap(2);
}

} // namespace Quilvane
