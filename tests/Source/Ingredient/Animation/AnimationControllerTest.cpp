/*
 * Exercises the controller that holds animation instances with time offsets, keeps a play range
 * over them and moves the current time. Most cases work on the library's playback controller,
 * which is shared state: expected instance counts hold because a case starts with it empty. Cases
 * about ranges, caches and scaling declare a local controller instead. Probe and cache animations
 * stand in for real motion and note the times they are evaluated, recorded or marked at, so a test
 * sets a time on the controller and then reads what reached the animation.
 */
#include <cfloat>
#include <memory>

#include <gtest/gtest.h>

#include "Simulation/Base/MatrixMath.h"
#include "Source/Cloth/Trim/ButtonHead.h"
#include "Source/Ingredient/Animation/AnimationController.h"
#include "Source/Ingredient/Animation/ArticulatedBodyAnimation.h"
#include "Source/Ingredient/Animation/TransformerAnimation.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/FileRecord.h"
#include "Source/Ingredient/Simulate/Controller.h"
#include "Source/Ingredient/Simulate/SimulationProperties.h"
#include "Source/Ingredient/Trim/ButtonPieces.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "support/AnimatedChain.h"
#include "support/AnimationProbe.h"

using namespace Quilvane;
using namespace QuilvanixTest;

namespace {

AnimationController& Playback()
{
    return *AnimationController::GetPlaybackController();
}

// A controller over [0, 1] with one probe.
ProbeAnimation* OneSecond(AnimationController& controller)
{
    // The pointer is handed back so that a test can read the evaluated times. No test deletes it
    // after adding it to the controller.
    auto* probe = new ProbeAnimation(0.0f, 1.0f);
    controller.AddAnimation(probe, true, true);
    return probe;
}

// The hook is a plain function pointer and cannot capture anything, so the count has to live at
// namespace scope. The test that uses it sets it back to 0 first.
int placements = 0;
void CountPlacement(ButtonHead& /*button*/, mat4& /*placement*/, int face, ParametricPoint& /*point*/)
{
    EXPECT_EQ(face, 0);
    ++placements;
}

} // namespace

TEST(AnimationController, LibraryHoldsTwoControllers)
{
    Library* library = Library::GetInstance();
    auto* playback = dynamic_cast<AnimationController*>(library->GetAnimationController());
    auto* recorder = dynamic_cast<AnimationController*>(library->GetSceneAnimation());
    // The casts give null for an object of another type, and the fatal assertions stop the test
    // before the pointers are used below.
    ASSERT_NE(playback, nullptr);
    ASSERT_NE(recorder, nullptr);
    EXPECT_NE(playback, recorder);
    EXPECT_EQ(playback->GetType(), ELEMENT_ANIMATION_CONTROLLER);
    EXPECT_TRUE(playback->IsActive());
    EXPECT_EQ(playback->uiFPS, 30u);
    // -1 stands for no noted pause. Resuming in that state changes no times, as
    // ResumeAfterPauseHoldsTheMotion checks before it sets a resume time.
    EXPECT_EQ(playback->GetResumeTime(), -1.0f);
}

TEST(AnimationController, CurrentTimeSnapsToTheRangeEnds)
{
    AnimationController& controller = Playback();
    ProbeAnimation* probe = OneSecond(controller);
    // 1.000005 is close enough to the end of the range to be stored as exactly 1.
    controller.SetCurrentTime(0, 1.0f + 0.000005f, 0.01f);
    EXPECT_EQ(controller.GetCurrentTime(), 1.0f);
    // Half a second beyond the end is too far to snap, so the controller keeps 1.5 while the probe
    // is evaluated at 1, the end of its own range. Below the start it works the same way: the
    // controller keeps -2 and the probe gets 0.
    controller.SetCurrentTime(0, 1.5f, 0.01f);
    EXPECT_EQ(controller.GetCurrentTime(), 1.5f);
    EXPECT_EQ(probe->evaluated.back(), 1.0f);
    controller.SetCurrentTime(0, -2.0f, 0.01f);
    EXPECT_EQ(controller.GetCurrentTime(), -2.0f);
    EXPECT_EQ(probe->evaluated.back(), 0.0f);
    // Kind 3 (cameras) poses nothing here, kind 9 nothing anywhere; the time
    // is still set.
    const size_t before = probe->evaluated.size();
    controller.SetCurrentTime(3, 0.5f, 0.01f);
    controller.SetCurrentTime(9, 0.25f, 0.01f);
    EXPECT_EQ(probe->evaluated.size(), before);
    EXPECT_EQ(controller.GetCurrentTime(), 0.25f);
}

TEST(AnimationController, AdvanceWrapsOnlyWithRepeat)
{
    AnimationController& controller = Playback();
    OneSecond(controller);
    // 0.99 + 0.05 gives 1.04, past the end at 1. With repeat the result is the start, 0, and not
    // the surplus of 0.04; without repeat it is held at 1.
    controller.SetCurrentTimeValue(0.99f);
    controller.bRepeat = true;
    EXPECT_EQ(controller.AdvanceTime(0.05f), 0.0f);
    controller.bRepeat = false;
    // AdvanceTime computes the new time without storing it: had the call above stored its 0, this
    // one would return 0.05.
    EXPECT_EQ(controller.AdvanceTime(0.05f), 1.0f);
    // Simulate does store the time. It returns true for the step that reaches the end and false
    // for the next one, which has nowhere left to go.
    EXPECT_TRUE(controller.Simulate(0.05f, 0));
    EXPECT_EQ(controller.GetCurrentTime(), 1.0f);
    EXPECT_FALSE(controller.Simulate(0.05f, 0));

    // A recording never wraps.
    controller.SetCurrentTimeValue(0.5f);
    controller.bRepeat = true;
    controller.SetRecording(true);
    // The step from 0.5 to 0.55 succeeds, and repeat is found switched off afterwards although it
    // was set just before recording began.
    EXPECT_TRUE(controller.Simulate(0.05f, 0));
    EXPECT_FALSE(controller.bRepeat);

    // Paused, or nothing enabled: no step.
    controller.SetActive(false);
    EXPECT_FALSE(controller.Simulate(0.05f, 0));
}

TEST(AnimationController, AddingSetsTheFrameRateAndTheRange)
{
    Library::GetInstance()->GetSimulationProperties().SetTimeStep(1.0f / 30.0f);
    AnimationController& controller = Playback();
    // 12 differs from the rates the later additions bring, so an untouched value can be told from
    // a newly set one.
    controller.uiFPS = 12;
    // A cache that is still recording leaves the rate alone. The probe below takes it from the
    // simulation time step, 1 / (1/30) = 30, and the finished cache brings its own 25.
    controller.AddAnimation(new CacheAnimation({0.0f, 0.5f}, true), true, false);
    EXPECT_EQ(controller.uiFPS, 12u);
    controller.AddAnimation(new ProbeAnimation(0.0f, 2.0f), true, false);
    EXPECT_EQ(controller.uiFPS, 30u);
    controller.AddAnimation(new CacheAnimation({0.0f, 1.0f}, false, 25), true, false);
    EXPECT_EQ(controller.uiFPS, 25u);

    // A widened range stays while new instances lie inside it.
    controller.SetEndTime(5.0f);
    // Offset 1 puts this probe at 1 to 2, inside 0 to 5, so the end stays at 5. The next one
    // covers 5.5 to 6.5 and pushes the end to 6.5.
    controller.AddAnimationAt(new ProbeAnimation(0.0f, 1.0f), 1.0f, true, true);
    EXPECT_EQ(controller.GetEndTime(), 5.0f);
    controller.AddAnimationAt(new ProbeAnimation(0.0f, 1.0f), 5.5f, true, true);
    EXPECT_EQ(controller.GetStartTime(), 0.0f);
    EXPECT_EQ(controller.GetEndTime(), 6.5f);
    // A null animation is ignored: the count is the three instances added first plus the two with
    // offsets.
    controller.AddAnimation(nullptr, true, true);
    EXPECT_EQ(controller.GetInstanceCount(), 5u);
}

TEST(AnimationController, EmptyRangesAndLatestTimes)
{
    AnimationController controller;
    controller.UpdateTimeRange();
    // With no instances the range is inverted, the largest float as start and -1 as end, so no
    // time lies inside it.
    EXPECT_EQ(controller.GetStartTime(), 3.4028235e38f);
    EXPECT_EQ(controller.GetEndTime(), -1.0f);
    // This query begins its search at the smallest positive normal float, so an empty controller
    // gives neither 0 nor -1 here. The two queries below do report a plain 0.
    EXPECT_EQ(controller.GetLatestEndTime(), 1.1754944e-38f);
    EXPECT_EQ(controller.GetEarliestTime(), 0.0f);
    EXPECT_EQ(controller.GetLatestTime(), 0.0f);
    // Frames at 1 and 2 with an offset of 0.5 give 1.5 and 2.5. The instance counts although both
    // flags are false.
    controller.AddAnimationAt(new CacheAnimation({1.0f, 2.0f}, true), 0.5f, false, false);
    EXPECT_EQ(controller.GetEarliestTime(), 1.5f);
    EXPECT_EQ(controller.GetLatestTime(), 2.5f);
}

TEST(AnimationController, PlayableDeformableLooksAtTheFirstOnly)
{
    AnimationController controller;
    EXPECT_FALSE(controller.HasPlayableDeformableAnimation());
    // The first cache is still recording and the second is not. The playable query answers false
    // because it stops at the first, while the list filled below takes one of the two.
    controller.AddAnimation(new CacheAnimation({0.0f}, true), false, false);
    controller.AddAnimation(new CacheAnimation({0.0f}, false), false, false);
    EXPECT_FALSE(controller.HasPlayableDeformableAnimation());
    EXPECT_TRUE(controller.HasRecordingCache());
    std::vector<Animation*> caches;
    controller.GetDeformableBodyAnimations(caches);
    EXPECT_EQ(caches.size(), 1u);
}

TEST(AnimationController, RemovalsAndTheFileRecord)
{
    AnimationController& controller = Playback();
    FileRecord* record = Library::GetInstance()->GetFileRecord(Library::kAnimationFileRecord);
    ASSERT_NE(record, nullptr);
    // Three instances, one for each kind of removal: a selected probe, a camera probe and a cache.
    // The count therefore falls from 3 to 2, 1 and 0.
    auto* selected = new ProbeAnimation(0.0f, 1.0f);
    selected->Select();
    controller.AddAnimation(selected, true, true);
    controller.AddAnimation(new ProbeAnimation(0.0f, 1.0f, false, true), true, true);
    controller.AddAnimation(new CacheAnimation({0.0f}, true), true, true);
    record->SetFromPath(QStringLiteral("/tmp/walk.anm"));
    controller.SetRecording(true);
    controller.RemoveSelectedAnimations();
    EXPECT_EQ(controller.GetInstanceCount(), 2u);
    // Removing the selection also ends the recording, but the file path stays while the camera
    // probe is still there.
    EXPECT_FALSE(controller.IsRecording());
    EXPECT_EQ(record->path, QStringLiteral("/tmp/walk.anm"));
    controller.RemoveCameraAnimations();
    EXPECT_EQ(controller.GetInstanceCount(), 1u);
    // With just the cache left, the path goes back to the literal text NULL, not to an empty
    // string.
    EXPECT_EQ(record->path, QStringLiteral("NULL"));
    controller.DeleteDetachableAnimations();
    EXPECT_EQ(controller.GetInstanceCount(), 0u);
}

TEST(AnimationController, SnapToStep)
{
    // The time is rounded to the nearest multiple of the step, a half going up: 0.25 / 0.5 = 0.5
    // becomes 1 step, 0.2 / 0.5 = 0.4 becomes 0, and 1.26 / 0.5 = 2.52 becomes 3 steps, or 1.5.
    const struct {
        float time;
        double step;
        float snapped;
    } cases[] = {{0.25f, 0.5, 0.5f}, {0.2f, 0.5, 0.0f}, {0.3f, 0.5, 0.5f}, {1.26f, 0.5, 1.5f}, {0.0f, 0.5, 0.0f}};
    for (const auto& c : cases)
        EXPECT_EQ(AnimationController::SnapToStep(c.time, c.step), c.snapped) << c.time;
}

TEST(AnimationController, ScaleTimeDoublesOffsetsAndKeys)
{
    AnimationController controller;
    controller.AddAnimationAt(new ProbeAnimation(1.0f, 2.0f), 0.5f, true, false);
    // Offset and keys are both scaled: 0.5 becomes 1 and the keys 1 and 2 become 2 and 4, so the
    // range is 1 + 2 = 3 to 1 + 4 = 5.
    controller.ScaleTime(2.0f);
    EXPECT_EQ(controller.GetInstances()[0].fOffsetTime, 1.0f);
    EXPECT_EQ(controller.GetStartTime(), 3.0f);
    EXPECT_EQ(controller.GetEndTime(), 5.0f);
}

TEST(AnimationController, ResumeAfterPauseHoldsTheMotion)
{
    AnimatedChain chain;
    AnimationController& controller = Playback();
    // Both motions use these keys, so the first runs from 0 to 2 and the second, offset by 3, from
    // 3 to 5.
    const std::vector<KeyPose> keys{{0.0f, Mat4Identity()}, {2.0f, Mat4Translation(vec3(20.0f, 0.0f, 0.0f))}};
    auto* track = new TransformerAnimation(TransformAnimationType::Transform, keys);
    track->SetTarget(chain.hip.get());
    auto* motion = new ArticulatedBodyAnimation(QStringLiteral("Walk"));
    motion->AddTransformerAnimation(track);
    controller.AddAnimation(motion, true, true);
    auto* later = new ArticulatedBodyAnimation(QStringLiteral("Later"));
    auto* laterTrack = new TransformerAnimation(TransformAnimationType::Transform, keys);
    laterTrack->SetTarget(chain.knee.get());
    later->AddTransformerAnimation(laterTrack);
    controller.AddAnimationAt(later, 3.0f, true, true);

    controller.SetCurrentTimeValue(1.5f);
    EXPECT_EQ(controller.ResumeMotionAfterPause(), 0);
    EXPECT_EQ(controller.GetEndTime(), 5.0f);

    // Paused at 1 s, resumed at 1.5 s: the motion holds for half a second.
    controller.SetResumeTime(1.0f);
    controller.ResumeMotionAfterPause();
    // The motion under way at 1 s is itself lengthened, 2 + 0.5 = 2.5. The one that had not begun
    // keeps its keys and has its offset moved from 3 to 3.5, which takes the end of the range from
    // 5 to 5.5.
    EXPECT_FLOAT_EQ(motion->GetEndTime(), 2.5f);
    EXPECT_FLOAT_EQ(controller.GetInstances()[1].fOffsetTime, 3.5f);
    EXPECT_FLOAT_EQ(controller.GetEndTime(), 5.5f);
}

TEST(AnimationController, NextPlaybackTimeFollowsTheCacheFrames)
{
    AnimationController& controller = Playback();
    auto* cache = new CacheAnimation({0.0f, 0.04f, 0.08f, 0.12f}, false);
    controller.AddAnimation(cache, true, true);
    controller.SetCurrentTimeValue(0.04f);
    // 0.04 + 1/30 would be about 0.073, between two frames; the next frame of the cache, 0.08, is
    // returned instead. On the last frame the time stays where it is.
    EXPECT_EQ(controller.NextPlaybackTime(1.0f / 30.0f), 0.08f);
    controller.SetCurrentTimeValue(0.12f);
    EXPECT_EQ(controller.NextPlaybackTime(0.01f), 0.12f);
    controller.SetCurrentTimeValue(0.04f);
    controller.MarkDeformableTargetsChanged(0.04f);
    EXPECT_EQ(cache->marked, 1);
    uint64_t first = 0;
    uint64_t last = 0;
    EXPECT_FALSE(controller.GetCacheFrameRange(first, last, cache));
}

TEST(AnimationController, RecordingStepsExtendTheCache)
{
    AnimationController* recorder = dynamic_cast<AnimationController*>(Library::GetInstance()->GetSceneAnimation());
    ASSERT_NE(recorder, nullptr);
    auto* cache = new CacheAnimation({}, true);
    recorder->AddAnimation(cache, true, false);
    // Recording at 0.5 also sets the current time, since the advance of 0.25 then records at 0.75.
    recorder->RecordFrameAt(0.5f);
    recorder->AdvanceAndRecord(0.25f);
    EXPECT_EQ(cache->recorded, (std::vector<float>{0.5f, 0.75f}));
    EXPECT_EQ(recorder->GetCurrentTime(), 0.75f);
}

TEST(AnimationController, GoToTimePlacesTheButtons)
{
    placements = 0;
    ButtonHead::SetPlacementHook(&CountPlacement);
    // Button pieces take the document's fabric.
    Library::GetInstance()->AddFabric(std::make_shared<Fabric>(), false, false);
    ButtonHead first;
    ButtonHead second;
    Library* library = Library::GetInstance();
    // The library keeps raw pointers to these two local heads, so the list has to be cleared
    // before the test returns.
    library->GetButtonPieces().buttonHeads = {&first, &second};
    AnimationController& controller = Playback();
    ProbeAnimation* probe = OneSecond(controller);
    // The animations are evaluated with or without a cloth controller; placing the buttons needs
    // one.
    controller.GoToTime(0.5f);
    EXPECT_EQ(probe->evaluated.back(), 0.5f);
    EXPECT_EQ(placements, 0); // no cloth controller
    Controller cloth;
    library->SetClothController(&cloth);
    controller.GoToTime(0.25f);
    // One placement for each of the two heads.
    EXPECT_EQ(placements, 2);
    // The cloth controller is a local and the hook is global, so both are taken back here along
    // with the button list, or later tests would meet dangling pointers and a foreign hook.
    library->SetClothController(nullptr);
    library->GetButtonPieces().Clear();
    ButtonHead::SetPlacementHook(nullptr);
}
