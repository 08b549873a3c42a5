// The scene graph's animation clock, garment recording and the states kept
// around a simulation step, over fakes of the animation controllers, the
// cloth, the avatar manager, the progress display and the main frame.
// Nothing here draws.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Source/GuiBase/MainFrameBase.h"
#include "Source/GuiBase/ProgressManagerBase.h"
#include "Source/Ingredient/Animation/AnimationTimeline.h"
#include "Source/Ingredient/Avatar/AvatarManagerBase.h"
#include "Source/Ingredient/Element/ElementType.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/Instance.h"
#include "Source/Ingredient/SceneGraph/SceneGraph.h"
#include "Source/Ingredient/Simulate/Controller.h"
#include "Source/Ingredient/Simulate/SimulationProperties.h"
#include "support/TestEnvironment.h"

using namespace Quilvane;

namespace {

// Animations are only passed around here, never looked into: stand-ins are
// addresses of these markers.
int animationMarkers[4];
// The index must be 0 to 3. The four markers have distinct addresses, so comparing pointers is
// enough to tell one animation from another, but the result must not be dereferenced: an int lies
// behind it.
Animation* FakeAnimation(int index)
{
    return reinterpret_cast<Animation*>(&animationMarkers[index]);
}

// Stands in for both timelines of the library, the playback one and the recorder. Its public
// fields serve two ends: a test sets some as input, such as the clock, the instances or whether a
// step is accepted, and reads others as a log of the calls the scene graph made.
class FakeTimeline : public AnimationTimeline {
public:
    struct Instance {
        float start = 0.0f;
        float end = 0.0f;
        Animation* animation = nullptr;
    };
    // One animation handed over through AddAnimationAt, with the time it was placed at. The
    // comparison lets a whole list of them be checked, order included, with one EXPECT_EQ.
    struct Added {
        Animation* animation;
        float time;
        bool operator==(const Added& other) const { return animation == other.animation && time == other.time; }
    };

    bool IsSimulatingWithAnimation() const override { return false; }
    bool HasActiveAnimation() const override { return false; }
    float GetCurrentTime() const override { return currentTime; }
    float GetNextTime(float step) const override { return currentTime + step; }
    void AdvanceBodyAnimations(float) override {}
    bool StepTimeline(float) override { return false; }
    bool IsActive() const override { return active; }
    // Moves the clock and logs the mode, whereas SetTimeValue moves the clock without a trace. A
    // test can therefore tell by posedModes which of the two the scene graph went through.
    void SetCurrentTime(int mode, float time, float) override
    {
        posedModes.push_back(mode);
        currentTime = time;
    }

    void SetActive(bool value) override { active = value; }
    float GetStartTime() const override { return startTime; }
    void SetTimeValue(float time) override { currentTime = time; }
    // The step is logged before the refusal, so a test can check what was asked for even when the
    // clock does not move.
    bool AdvancePlayback(float step) override
    {
        steps.push_back(step);
        if (!advances)
            return false;
        currentTime += step;
        return true;
    }
    bool IsRecording() const override { return recording; }
    void SetRecording(bool value) override { recording = value; }
    // Leaves this timeline's own recording flag alone; the tests look for that flag on the
    // playback timeline. The start time goes to currentTime, where the tests read it back.
    void StartRecording(const QString& name, Controller* cloth, float time) override
    {
        recordingName = name;
        recordedCloth = cloth;
        currentTime = time;
        ++recordingsStarted;
    }
    void ForgetKeyFrames() override { ++keyFramesForgotten; }
    size_t GetInstanceCount() const override { return instances.size(); }
    float GetInstanceStartTime(size_t index) const override { return instances.at(index).start; }
    float GetInstanceEndTime(size_t index) const override { return instances.at(index).end; }
    Animation* GetInstanceAnimation(size_t index) const override { return instances.at(index).animation; }
    // The new instance starts and ends at the given time, as the length of a marker animation
    // cannot be asked for. The two flags are dropped.
    void AddAnimationAt(Animation* animation, float time, bool, bool) override
    {
        added.push_back({animation, time});
        instances.push_back({time, time, animation});
    }
    // The animation is logged before the erase, because afterwards the index would name the next
    // instance or none. Nothing is deleted even when deleteAnimation is true: the markers are
    // static ints, so the flag is just noted. An index out of range throws in at() before the list
    // is touched.
    void RemoveInstance(size_t index, bool deleteAnimation) override
    {
        removed.push_back({instances.at(index).animation, deleteAnimation});
        instances.erase(instances.begin() + static_cast<std::ptrdiff_t>(index));
    }

    float currentTime = 0.0f;
    float startTime = 0.0f;
    bool active = false;
    bool advances = true;
    bool recording = false;
    std::vector<Instance> instances;
    std::vector<int> posedModes;
    std::vector<float> steps;
    QString recordingName;
    Controller* recordedCloth = nullptr;
    int recordingsStarted = 0;
    int keyFramesForgotten = 0;
    std::vector<Added> added;
    std::vector<std::pair<Animation*, bool>> removed;
};

// Takes the cloth controller's type at construction, as the tests add it to the library to act as
// the garment.
class FakeCloth : public Controller {
public:
    FakeCloth() { SetType(ELEMENT_CLOTH_CONTROLLER); }
    bool IsSimulating() const override { return simulating; }
    // The answer comes from result and does not depend on the requested state, so a test can see
    // whether the scene graph passes the cloth's own answer on. The log keeps one entry per call,
    // true for a start and false for a stop.
    bool SetSimulating(bool start) override
    {
        calls.push_back(start);
        simulating = start;
        return result;
    }
    bool simulating = false;
    bool result = true;
    std::vector<bool> calls;
};

class FakeSkin : public Controller {
public:
    FakeSkin() { SetType(ELEMENT_SKIN_CONTROLLER); }
    // Logs the time step, so the size of times tells how often the skin was moved and an empty
    // list means that it was left alone.
    bool Simulate(float timeStep, const DeforQuilvaneProperty*) override
    {
        times.push_back(timeStep);
        return true;
    }
    std::vector<float> times;
};

class FakeAvatar : public AvatarManagerBase {
public:
    bool IsShowArrangementPoint() const override { return showArrangementPoint; }
    void SetShowArrangementPoint(bool show) override { showArrangementPoint = show; }
    void RefreshSkinning() override { ++skinningRefreshes; }
    // Starts as true so that hiding the points shows up as a change.
    bool showArrangementPoint = true;
    int skinningRefreshes = 0;
};

class FakeProgress : public ProgressManagerBase {
public:
    void BeginLevel(bool) override {}
    // Logs the argument of the call: a list holding a single true means one call that closed all
    // levels at once.
    void EndLevel(bool allLevels) override { endedAll.push_back(allLevels); }
    bool IsVisible() const override { return visible; }
    void SetProgress(const QString&, int) override {}
    int SetProgressValue(int) override { return 0; }
    bool IsProcessEventsEnabled() const override { return false; }
    void SetDisplayMode(int) override {}
    bool visible = true;
    std::vector<bool> endedAll;
};

// Writes the calls it overrides into one list of strings, so a test checks their order across
// different methods as well as their number.
class FakeMainFrame : public MainFrameBase {
public:
    explicit FakeMainFrame(const FakeTimeline& playback) : playback(playback) {}
    void EnablePlaybackActions(bool enable) override { calls.push_back(enable ? "enable" : "disable"); }
    // Reads the playback flag at the moment of the call. "button:on" therefore proves that the
    // flag was set before the button was updated; the other order would log "button:off".
    void UpdateRecordButton() override { calls.push_back(playback.recording ? "button:on" : "button:off"); }
    void OnRecordingFinished() override { calls.push_back("finished"); }
    void CheckBeforeSimulation(bool simulating) override
    {
        calls.push_back(simulating ? "check:simulating" : "check:stopped");
    }
    void SetView3DState(bool state) override { calls.push_back(state ? "view:true" : "view:false"); }
    // Refers to the timeline that was handed to the library, so UpdateRecordButton may run only
    // while that timeline exists.
    const FakeTimeline& playback;
    std::vector<std::string> calls;
};

// Puts the fakes into the library singleton, through which the scene graph reaches them, and keeps
// plain pointers for the tests to set inputs and read logs.
class SceneGraphStates : public ::testing::Test {
protected:
    void SetUp() override
    {
        library->SetPlayMode(PlayModeAnimation);
        auto playbackOwned = std::make_unique<FakeTimeline>();
        auto recorderOwned = std::make_unique<FakeTimeline>();
        // The plain pointers must be taken before the moves below, which leave the two owning
        // pointers empty.
        playback = playbackOwned.get();
        recorder = recorderOwned.get();
        library->SetAnimationController(std::move(playbackOwned));
        library->SetSceneAnimation(std::move(recorderOwned));
        frame = std::make_unique<FakeMainFrame>(*playback);
        library->SetMainFrame(frame.get());
        library->SetAvatar(&avatar);
        library->SetProgressManager(&progress);
    }
    void TearDown() override
    {
        // The library outlives the fixture, while the frame, the avatar and the progress display
        // are members of it. Without these resets the library would keep pointers to destroyed
        // objects.
        library->SetMainFrame(nullptr);
        library->SetAvatar(nullptr);
        library->SetProgressManager(nullptr);
    }
    // The cloth is handed to the library, and no test deletes it. The returned pointer is for
    // setting its state and reading its calls.
    FakeCloth* AddCloth()
    {
        auto* cloth = new FakeCloth;
        library->AddController(cloth);
        return cloth;
    }

    Library* library = Library::GetInstance();
    FakeTimeline* playback = nullptr;
    FakeTimeline* recorder = nullptr;
    FakeAvatar avatar;
    FakeProgress progress;
    std::unique_ptr<FakeMainFrame> frame;
    // Built with the fixture, so its constructor runs before SetUp has put the fakes in place.
    // Being the last member, it is destroyed before them.
    SceneGraph scene;
};

// Starting a recording hands the garment to the recorder, starts the cloth, hides the arrangement
// points and blocks the playback actions. The start time is the playback clock if the playback
// holds animations, and zero otherwise.
TEST_F(SceneGraphStates, StartingARecordingRecordsTheGarmentFromThePlaybackTime)
{
    struct Case {
        const char* name;
        bool playbackHasAnimations;
        float expectedStart;
    };
    // The clock reads 2.5 in both cases. With an instance from 0 to 4 the recording starts at 2.5;
    // with no instance the clock is disregarded and it starts at 0.
    for (const Case& c : {Case{"with animations", true, 2.5f}, Case{"without animations", false, 0.0f}}) {
        SCOPED_TRACE(c.name);
        FakeCloth* cloth = AddCloth();
        // The first case leaves the flag set, and a start during a recording is ignored, so
        // without this reset the second case would do nothing.
        playback->recording = false;
        playback->currentTime = 2.5f;
        playback->instances.clear();
        if (c.playbackHasAnimations)
            playback->instances.push_back({0.0f, 4.0f, FakeAnimation(0)});
        avatar.showArrangementPoint = true;
        frame->calls.clear();

        scene.SetAnimationRecording(true);
        EXPECT_EQ(recorder->recordingName, "Garment");
        EXPECT_EQ(recorder->recordedCloth, cloth);
        EXPECT_EQ(recorder->currentTime, c.expectedStart);
        EXPECT_EQ(scene.GetSavedAnimationTime(), c.expectedStart);
        EXPECT_EQ(cloth->calls, std::vector<bool>{true});
        EXPECT_FALSE(avatar.showArrangementPoint);
        EXPECT_TRUE(playback->recording);
        // The order matters: the playback actions are disabled first, and the button is updated
        // once the flag is already set.
        EXPECT_EQ(frame->calls, (std::vector<std::string>{"disable", "button:on"}));
    }
    // Asking again while recording starts nothing more.
    scene.SetAnimationRecording(true);
    // Each of the two cases started one recording, so a total of 2 shows that the last call added
    // none.
    EXPECT_EQ(recorder->recordingsStarted, 2);
}

TEST_F(SceneGraphStates, RecordingWithoutAGarmentIsRefusedAndChangesNothing)
{
    scene.SetAnimationRecording(true);
    EXPECT_EQ(recorder->recordingsStarted, 0);
    EXPECT_FALSE(playback->recording);
    EXPECT_TRUE(avatar.showArrangementPoint);
    // An empty log shows that the garment is looked for before the playback actions are disabled,
    // so a refusal leaves nothing to undo.
    EXPECT_TRUE(frame->calls.empty());
}

// The mode guards both directions: outside the animation mode a start does not reach the cloth or
// the recorder, and a stop leaves a set flag as it is.
TEST_F(SceneGraphStates, RecordingRunsOnlyInTheAnimationMode)
{
    FakeCloth* cloth = AddCloth();
    library->SetPlayMode(PlayModeSimulation);
    scene.SetAnimationRecording(true);
    EXPECT_EQ(recorder->recordingsStarted, 0);
    EXPECT_TRUE(cloth->calls.empty());

    // Set by hand, as the refused start above left it clear and a stop would otherwise have
    // nothing to end.
    playback->recording = true;
    scene.SetAnimationRecording(false);
    EXPECT_TRUE(playback->recording);
    EXPECT_TRUE(frame->calls.empty());
}

// Stopping moves the useful records from the recorder to the playback timeline, empties the
// recorder, and then puts the clock, the cloth, the progress display and the main frame into the
// stopped state.
TEST_F(SceneGraphStates, StoppingKeepsOnlyRecordingsThatSpanTime)
{
    FakeCloth* cloth = AddCloth();
    cloth->simulating = true;
    playback->recording = true;
    playback->active = true;
    recorder->currentTime = 3.0f;
    // Records 0 (0 to 1) and 3 (0 to 2) have an end after their start and are kept. Record 1
    // starts and ends at 0.5, and record 2 runs backwards from 1.0 to 0.5, so both are dropped.
    recorder->instances = {{0.0f, 1.0f, FakeAnimation(0)},
                           {0.5f, 0.5f, FakeAnimation(1)},
                           {1.0f, 0.5f, FakeAnimation(2)},
                           {0.0f, 2.0f, FakeAnimation(3)}};

    scene.SetAnimationRecording(false);
    EXPECT_EQ(playback->added, (std::vector<FakeTimeline::Added>{{FakeAnimation(0), 0.0f}, {FakeAnimation(3), 0.0f}}));
    // Every record goes; only the animations that were not handed over are
    // deleted with theirs.
    EXPECT_TRUE(recorder->instances.empty());
    // The records go from last to first, which keeps the indices of those still to be removed
    // valid. The flag is false for animations 0 and 3 because the playback timeline now refers to
    // them; deleting them here would leave it with dangling pointers.
    EXPECT_EQ(
        recorder->removed,
        (std::vector<std::pair<Animation*, bool>>{
            {FakeAnimation(3), false}, {FakeAnimation(2), true}, {FakeAnimation(1), true}, {FakeAnimation(0), false}}));
    EXPECT_EQ(recorder->keyFramesForgotten, 1);
    // The playback clock takes over the time the recorder had reached.
    EXPECT_EQ(playback->currentTime, 3.0f);
    EXPECT_EQ(progress.endedAll, std::vector<bool>{true});
    EXPECT_EQ(cloth->calls, std::vector<bool>{false});
    EXPECT_FALSE(playback->active);
    EXPECT_FALSE(playback->recording);
    // "button:off" comes from the flag as it stood during the call, so the flag was cleared before
    // the button was updated.
    EXPECT_EQ(frame->calls, (std::vector<std::string>{"finished", "enable", "button:off"}));
}

// Rewinding activates the playback, sets the clock to the timeline's start and then brings the
// skins and the avatar in line with the new pose.
TEST_F(SceneGraphStates, RewindPlaysFromTheStartAndUpdatesTheSkins)
{
    auto* skin = new FakeSkin;
    library->AddController(skin);
    playback->startTime = 1.5f;
    playback->currentTime = 4.0f;

    scene.RewindAnimation();
    EXPECT_TRUE(playback->active);
    // The clock goes back from 4.0 to the timeline's start time of 1.5, not to zero.
    EXPECT_EQ(playback->currentTime, 1.5f);
    // One entry means that the clock was moved once through SetCurrentTime, with mode 0;
    // SetTimeValue would have left the list empty.
    EXPECT_EQ(playback->posedModes, std::vector<int>{0});
    ASSERT_EQ(skin->times.size(), 1u);
    // The skin gets a step of one thirtieth of a second, not the 2.5 seconds the clock jumped.
    EXPECT_FLOAT_EQ(skin->times[0], 1.0f / 30.0f);
    EXPECT_EQ(avatar.skinningRefreshes, 1);

    scene.SetAnimationPlaying(false);
    EXPECT_FALSE(playback->active);
}

// A step is given either in seconds or in frames. The clock is asked first, and the skins follow
// only if it accepts.
TEST_F(SceneGraphStates, AdvancingMovesTheClockAndTheSkinsByTimeOrByFrames)
{
    // This local hides the fixture's main frame of the same name within the test.
    const float frame = library->GetSimulationProperties().GetTimeStep();
    struct Case {
        const char* name;
        bool byTime;
        float step;
        bool clockAccepts;
        float clockStep;
        std::vector<float> skinTimes;
    };
    // By time, 0.25 goes unchanged to the clock and the skin. By frames, a step of 2 becomes two
    // simulation time steps for the clock but 2/30 of a second for the skin, so the two agree only
    // when the time step is 1/30. When refused, the clock still sees the converted step and the
    // skin gets none.
    const Case cases[] = {
        {"by time", true, 0.25f, true, 0.25f, {0.25f}},
        {"by frames", false, 2.0f, true, 2.0f * frame, {2.0f / 30.0f}},
        {"refused by time", true, 0.25f, false, 0.25f, {}},
        {"refused by frames", false, 2.0f, false, 2.0f * frame, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new skin per case starts with an empty log, so the counts below belong to this case
        // alone.
        auto* skin = new FakeSkin;
        library->AddController(skin);
        playback->steps.clear();
        playback->advances = c.clockAccepts;
        EXPECT_EQ(scene.AdvanceAnimation(c.byTime, c.step), c.clockAccepts);
        // Stops the test here if the clock was not asked exactly once, as the next line reads the
        // first entry.
        ASSERT_EQ(playback->steps.size(), 1u);
        EXPECT_FLOAT_EQ(playback->steps[0], c.clockStep);
        ASSERT_EQ(skin->times.size(), c.skinTimes.size());
        for (size_t i = 0; i < c.skinTimes.size(); ++i)
            EXPECT_FLOAT_EQ(skin->times[i], c.skinTimes[i]);
    }
}

TEST_F(SceneGraphStates, ClothSimulationStartsAndStops)
{
    // Without a garment there is nothing to run.
    EXPECT_FALSE(scene.SetClothSimulating(true));
    // The points are still shown, so the refusal comes before they are hidden.
    EXPECT_TRUE(avatar.showArrangementPoint);

    FakeCloth* cloth = AddCloth();
    cloth->result = true;
    EXPECT_TRUE(scene.SetClothSimulating(true));
    EXPECT_FALSE(avatar.showArrangementPoint);
    EXPECT_TRUE(progress.endedAll.empty());

    // Stopping closes a visible progress display, and only then.
    progress.visible = false;
    // A false answer from the cloth must come back as the result of SetClothSimulating.
    cloth->result = false;
    EXPECT_FALSE(scene.SetClothSimulating(false));
    EXPECT_TRUE(progress.endedAll.empty());
    // The previous stop cleared this, so it is set again to give the next stop a running cloth.
    cloth->simulating = true;
    progress.visible = true;
    scene.SetClothSimulating(false);
    EXPECT_EQ(progress.endedAll, std::vector<bool>{true});
    // All three requests made after the garment was added reached the cloth, including the stop
    // that it answered with false.
    EXPECT_EQ(cloth->calls, (std::vector<bool>{true, false, false}));
}

// A save holds the cloth's running state and the arrangement point flag. The first restore uses
// them up, and a second one has nothing to apply.
TEST_F(SceneGraphStates, SimulationStateIsRestoredOnceAfterASave)
{
    FakeCloth* cloth = AddCloth();
    cloth->simulating = true;
    avatar.showArrangementPoint = true;
    scene.SaveSimulationState();
    EXPECT_TRUE(scene.IsSimulationStateSaved());

    // Both values are changed after the save, so what the restore brings back can only come from
    // the saved state.
    avatar.showArrangementPoint = false;
    cloth->simulating = false;
    scene.RestoreSimulationState();
    EXPECT_FALSE(scene.IsSimulationStateSaved());
    EXPECT_TRUE(avatar.showArrangementPoint);
    EXPECT_EQ(frame->calls, (std::vector<std::string>{"check:simulating", "view:false"}));

    // Cleared again so that a second restore, if it took effect, would show by turning it back on.
    avatar.showArrangementPoint = false;
    scene.RestoreSimulationState();
    EXPECT_FALSE(avatar.showArrangementPoint);
    EXPECT_EQ(frame->calls.size(), 2u);
}

// With no cloth and no avatar to ask, the save records a stopped simulation and hidden points
// rather than keeping older values.
TEST_F(SceneGraphStates, WithoutClothOrAvatarTheSavedStateIsStopped)
{
    library->SetAvatar(nullptr);
    scene.SaveSimulationState();
    // The avatar returns before the restore so that there is something to apply the saved flag to.
    // The flag is then set to true, because the expected false would otherwise prove nothing.
    library->SetAvatar(&avatar);
    avatar.showArrangementPoint = true;
    scene.RestoreSimulationState();
    EXPECT_EQ(frame->calls, (std::vector<std::string>{"check:stopped", "view:false"}));
    EXPECT_FALSE(avatar.showArrangementPoint);
}

TEST_F(SceneGraphStates, AnimationFlagAndEnablingFollowThePlaybackController)
{
    playback->active = false;
    // The controller is inactive here, yet the flag is set: it follows the presence of a playback
    // controller, not its activity.
    EXPECT_TRUE(scene.IsAnimationFlagSet());
    scene.EnableAnimationController();
    EXPECT_TRUE(playback->active);
    // From here on the playback pointer must not be used, since the library has given up the
    // timeline it points to.
    library->SetAnimationController(nullptr);
    EXPECT_FALSE(scene.IsAnimationFlagSet());
    // Has no expectation after it: the check is that the call returns normally without a
    // controller.
    scene.EnableAnimationController();
}

} // namespace
