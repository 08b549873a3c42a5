// The scene graph's animation clock, the recording of the simulated garment
// as an animation, and the states handed over around a simulation step.
#include "Source/Ingredient/SceneGraph/SceneGraph.h"

#include <vector>

#include <QtGlobal>

#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Animation/AnimationTimeline.h"
#include "Source/Ingredient/Avatar/AvatarManagerBase.h"
#include "Source/Ingredient/Element/ElementType.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/Ingredient/Simulate/Controller.h"
#include "Source/Ingredient/Simulate/SimulationProperties.h"

namespace Quilvane {

namespace {

// Skins follow the clock in frames of 1/30 s.
constexpr float kSkinFrameTime = 1.0f / 30.0f;

// The pattern editor brings its garment up to date before the cloth runs.
void MarkPatternModified(Library* library)
{
    library->MarkCurrentPatternModified(1, 0, false);
}

// Leaves the avatar untouched when its points are already hidden, and does nothing without an
// avatar.
void HideArrangementPoints(Library* library)
{
    AvatarManagerBase* avatar = library->GetAvatar();
    if (avatar != nullptr && avatar->IsShowArrangementPoint())
        avatar->SetShowArrangementPoint(false);
}

} // namespace

// Acts only in animation play mode and with both timelines present. The scene animation does the
// recording, while the playback controller carries the flag that tells whether a recording is
// running. A call that repeats the present state takes neither branch and just sets the flag and
// the frame's buttons again.
void SceneGraph::SetAnimationRecording(bool record)
{
    Library* library = Library::GetInstance();
    if (library->GetPlayMode() != PlayModeAnimation)
        return;
    AnimationTimeline* playback = library->GetAnimationController();
    AnimationTimeline* recorder = library->GetSceneAnimation();
    if (playback == nullptr || recorder == nullptr)
        return;
    Controller* cloth = library->GetClothController();

    if (record && !playback->IsRecording()) {
        // The record command is there without a garment too.
        if (cloth == nullptr) {
            // Leaving here skips the flag and button updates at the end, so the playback
            // controller is not marked as recording.
            qCWarning(lcModel, "Recording not started: there is no garment to record");
            return;
        }
        MarkPatternModified(library);
        HideArrangementPoints(library);
        cloth->SetSimulating(true);
        // With instances on the playback timeline the recording starts at the current playback
        // time, and with an empty timeline at 0.
        savedAnimationTime = playback->GetInstanceCount() > 0 ? playback->GetCurrentTime() : 0.0f;
        recorder->StartRecording(QStringLiteral("Garment"), cloth, savedAnimationTime);
    } else if (!record && playback->IsRecording()) {
        // A recording that spans no time is dropped with its animation; the
        // others pass to the playback controller, which owns them then.
        const size_t count = recorder->GetInstanceCount();
        // Remembers for each instance whether playback took its animation, because the removal
        // further down must delete only the animations that were not passed on.
        std::vector<bool> handedOver(count, false);
        for (size_t i = 0; i < count; ++i) {
            // An instance from 2.0 to 3.5 is handed over; one from 2.0 to 2.0 is not.
            if (recorder->GetInstanceEndTime(i) > recorder->GetInstanceStartTime(i)) {
                playback->AddAnimationAt(recorder->GetInstanceAnimation(i), 0.0f, true, false);
                handedOver[i] = true;
            }
        }
        playback->SetTimeValue(recorder->GetCurrentTime());
        // Runs from the last index down, so a removal does not shift the instances still to be
        // visited and handedOver[i] keeps its meaning. With three instances i is 2, 1, 0; with
        // none the body is not entered.
        for (size_t i = count; i-- > 0;)
            recorder->RemoveInstance(i, !handedOver[i]);
        recorder->ForgetKeyFrames();
        // Must come before the cloth is stopped below, since the progress is ended only while the
        // cloth still counts as simulating.
        if (IsClothSimulating() && library->IsProgressVisible())
            library->EndProgress(true);
        if (cloth != nullptr)
            cloth->SetSimulating(false);
        playback->SetActive(false);
        if (MainFrameBase* frame = library->GetMainFrame())
            frame->OnRecordingFinished();
    }
    // The flag first: the record button shows it.
    playback->SetRecording(record);
    if (MainFrameBase* frame = library->GetMainFrame()) {
        frame->EnablePlaybackActions(!record);
        frame->UpdateRecordButton();
    }
}

void SceneGraph::SetAnimationPlaying(bool play)
{
    if (AnimationTimeline* playback = Library::GetInstance()->GetAnimationController())
        playback->SetActive(play);
}

// Sets the clock to the start time before the skin controllers are applied, and refreshes the
// avatar's skinning last. The two skin steps run even when there is no playback controller.
void SceneGraph::RewindAnimation()
{
    Library* library = Library::GetInstance();
    if (AnimationTimeline* playback = library->GetAnimationController()) {
        playback->SetActive(true);
        playback->SetCurrentTime(0, playback->GetStartTime(), 0.0f);
    }
    library->ApplyControllerProperties(ELEMENT_SKIN_CONTROLLER, kSkinFrameTime);
    if (AvatarManagerBase* avatar = library->GetAvatar())
        avatar->RefreshSkinning();
}

// With byTime the step is a time used as it is for both clock and skins; otherwise it is a number
// of frames. Returns false, leaving the skins alone, when there is no playback controller or it
// does not advance.
bool SceneGraph::AdvanceAnimation(bool byTime, float step)
{
    Library* library = Library::GetInstance();
    AnimationTimeline* playback = library->GetAnimationController();
    if (playback == nullptr)
        return false;
    const float clockStep = byTime ? step : step * library->GetSimulationProperties().GetTimeStep();
    if (!playback->AdvancePlayback(clockStep))
        return false;
    // Frames have a different length here than for the clock: a step of 2 moves the clock by two
    // simulation time steps but gives the skins 2/30 s, about 0.067.
    library->ApplyControllerProperties(ELEMENT_SKIN_CONTROLLER, byTime ? step : step * kSkinFrameTime);
    return true;
}

// Starting marks the pattern as modified even when there is no cloth controller. The result is the
// controller's own answer, for a stop as well as a start, and false without a controller.
bool SceneGraph::SetClothSimulating(bool start)
{
    Library* library = Library::GetInstance();
    if (start)
        MarkPatternModified(library);
    else if (IsClothSimulating() && library->IsProgressVisible())
        library->EndProgress(true);
    Controller* cloth = library->GetClothController();
    if (cloth == nullptr)
        return false;
    if (start)
        HideArrangementPoints(library);
    return cloth->SetSimulating(start);
}

bool SceneGraph::IsAnimationFlagSet() const
{
    const AnimationTimeline* playback = Library::GetInstance()->GetAnimationController();
    return playback != nullptr && playback->IsAnimationFlagSet();
}

void SceneGraph::EnableAnimationController()
{
    if (AnimationTimeline* playback = Library::GetInstance()->GetAnimationController())
        playback->SetActive(true);
}

// There is a single slot, so a second save replaces the first. Without an avatar the points are
// recorded as hidden.
void SceneGraph::SaveSimulationState()
{
    const AvatarManagerBase* avatar = Library::GetInstance()->GetAvatar();
    savedSimulationState.simulating = IsClothSimulating();
    savedSimulationState.showArrangementPoint = avatar != nullptr && avatar->IsShowArrangementPoint();
    savedSimulationState.valid = true;
}

// Each save can be restored once, because the valid flag is cleared at the end and a further call
// returns at once.
void SceneGraph::RestoreSimulationState()
{
    if (!savedSimulationState.valid)
        return;
    Library* library = Library::GetInstance();
    MainFrameBase* frame = library->GetMainFrame();
    if (frame != nullptr)
        frame->CheckBeforeSimulation(savedSimulationState.simulating);
    library->RefreshPans();
    if (frame != nullptr)
        frame->SetView3DState(false);
    // Set after the frame and pan calls, so the saved value is applied last.
    if (AvatarManagerBase* avatar = library->GetAvatar())
        avatar->SetShowArrangementPoint(savedSimulationState.showArrangementPoint);
    savedSimulationState.valid = false;
}

} // namespace Quilvane
