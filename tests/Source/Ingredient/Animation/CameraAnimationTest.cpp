/*
 * Exercises an animation that moves one camera through a single key track of view matrices. The
 * first two tests work on the animation directly, once with a track and once without, and the last
 * sends it through the shared playback controller's value map and then through the binary record.
 * Keys place the view at x = 10 times the time, so positions can be read as times. In the map the
 * camera is found again by its identifier, in the record by its name.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Simulation/Base/KqVariantMap.h"
#include "Simulation/Base/MatrixMath.h"
#include "Source/Ingredient/Animation/AnimationController.h"
#include "Source/Ingredient/Animation/AnimationFileVersions.h"
#include "Source/Ingredient/Animation/CameraAnimation.h"
#include "Source/Ingredient/Animation/TransformerAnimation.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "support/AnimatedChain.h"
#include "support/TestEnvironment.h"

using namespace Quilvane;
using namespace QuilvanixTest;

namespace {

constexpr float kNoStart = 3.4028235e38f;
constexpr float kStep = 10.0f;

// View matrices that move the camera kStep along x per second.
TransformerAnimation* Track(Camera& camera, const std::vector<float>& times)
{
    std::vector<KeyPose> keys;
    for (float t : times)
        keys.emplace_back(t, Mat4Translation(vec3(kStep * t, 0.0f, 0.0f)));
    auto* track = new TransformerAnimation(TransformAnimationType::Transform, keys);
    track->SetTarget(&camera);
    return track;
}

// Needs an animation that has a track, since the track is used without a null check.
std::vector<float> TimesOf(const CameraAnimation& animation)
{
    std::vector<float> times;
    for (const KeyPose& key : animation.GetTransformerAnimation()->GetKeys())
        times.push_back(key.fTime);
    return times;
}

} // namespace

TEST(CameraAnimation, PlaysRecordsAndShiftsTheKeysOfItsCamera)
{
    Camera camera;
    // The first key is at 2 s and not at 0, so the first pose and the shift further down have
    // visible effects.
    CameraAnimation animation(QStringLiteral("Take 001"), Track(camera, {2.0f, 3.0f, 5.0f}));
    EXPECT_EQ(animation.GetName(), QStringLiteral("Take 001"));
    EXPECT_TRUE(animation.DrivesCamera());
    EXPECT_TRUE(animation.IsCameraAnimation());
    EXPECT_FALSE(animation.DrivesAvatar());
    EXPECT_EQ(animation.GetStartTime(), 2.0f);
    EXPECT_EQ(animation.GetEndTime(), 5.0f);
    EXPECT_TRUE(animation.IsActiveAt(2.0f - 0.00001f));
    EXPECT_FALSE(animation.IsActiveAt(5.0f + 0.0001f));
    TransformerSet targets;
    animation.CollectTargets(targets);
    EXPECT_EQ(targets.size(), 1u);
    EXPECT_EQ(targets.count(&camera), 1u);

    // Halfway between the keys at 2 s (x = 20) and 3 s (x = 30), hence 25.
    animation.Apply(2.5f, 0.0f, nullptr);
    animation.Commit();
    EXPECT_FLOAT_EQ(camera.GetViewMatrix()[12], 25.0f);
    // Switched off it leaves the camera where it is.
    animation.SetEnabled(false);
    animation.Apply(4.0f, 0.0f, nullptr);
    animation.Commit();
    EXPECT_FLOAT_EQ(camera.GetViewMatrix()[12], 25.0f);
    // The first pose is asked for while the animation is switched off. Once it is on again, a
    // Commit without a new Apply is enough for the camera to stand at x = 20, the key at 2 s.
    animation.ApplyFirstPose(1);
    animation.Commit();
    animation.SetEnabled(true);
    animation.Commit();
    EXPECT_FLOAT_EQ(camera.GetViewMatrix()[12], 20.0f);

    // Recording adds the present view only past the end.
    animation.ExtendToTime(5.0f);
    EXPECT_EQ(TimesOf(animation), (std::vector<float>{2.0f, 3.0f, 5.0f}));
    // A view that none of the keys contains, so the y of 7 in the new last key shows that it was
    // taken from the camera.
    camera.SetViewMatrix(Mat4Translation(vec3(0.0f, 7.0f, 0.0f)));
    animation.ExtendToTime(6.0f);
    EXPECT_EQ(TimesOf(animation), (std::vector<float>{2.0f, 3.0f, 5.0f, 6.0f}));
    EXPECT_EQ(animation.GetEndTime(), 6.0f);
    EXPECT_FLOAT_EQ(animation.GetTransformerAnimation()->GetKeys().back().m4Matrix[13], 7.0f);

    // The argument is subtracted: 2, 3, 5 and 6 become 0, 1, 3 and 4.
    animation.ShiftTime(2.0f);
    EXPECT_EQ(TimesOf(animation), (std::vector<float>{0.0f, 1.0f, 3.0f, 4.0f}));
    EXPECT_EQ(animation.GetStartTime(), 0.0f);
    EXPECT_EQ(animation.GetEndTime(), 4.0f);
    // The controller's time scaling passes camera animations by.
    animation.ScaleTime(2.0f);
    EXPECT_EQ(TimesOf(animation), (std::vector<float>{0.0f, 1.0f, 3.0f, 4.0f}));
}

TEST(CameraAnimation, WithoutTransformerAnimationItDoesNothingAndDoesNotLoad)
{
    CameraAnimation empty(QStringLiteral("Empty"));
    // The inverted range is there from construction, with no call to update it. It makes the
    // animation inactive at any time.
    EXPECT_EQ(empty.GetStartTime(), kNoStart);
    EXPECT_EQ(empty.GetEndTime(), -1.0f);
    for (float t : {-1.0f, 0.0f, 1e30f})
        EXPECT_FALSE(empty.IsActiveAt(t));
    // Without a track these calls have nothing to work on and must return without touching a null
    // pointer. The range is the same afterwards.
    empty.ExtendToTime(1.0f);
    empty.ShiftTime(1.0f);
    empty.Apply(0.0f, 0.0f, nullptr);
    empty.Commit();
    TransformerSet targets;
    empty.CollectTargets(targets);
    EXPECT_TRUE(targets.empty());
    EXPECT_EQ(empty.GetEndTime(), -1.0f);

    KqVariantMap map;
    empty.SaveToMap(map, 0.0f, 10.0f, nullptr);
    unsigned int count = 0;
    // The count is written as 1 even without a track; what is missing is the entry for the track
    // itself, and that makes the load below fail.
    ASSERT_TRUE(KqVariantMapGetUInt(map, "uiCount", count));
    EXPECT_EQ(count, 1u);
    EXPECT_FALSE(KqVariantMapContains(map, "mapTransformerAnimation"));
    CameraAnimation loaded{QString()};
    EXPECT_FALSE(loaded.LoadFromMap(map, 0, AnimationLoadContext{}));
    // The name is taken over before the load fails, so a rejected animation may already carry the
    // saved name.
    EXPECT_EQ(loaded.GetName(), QStringLiteral("Empty"));
    EXPECT_EQ(loaded.GetTransformerAnimation(), nullptr);
    EXPECT_EQ(loaded.GetStartTime(), kNoStart);

    // The record reads back as far as it goes and is rejected.
    const QByteArray bytes = StreamBytes([&](FILE* f) { empty.WriteRecord(f, 0.0f, 10.0f); });
    StreamFile file = StreamOf(bytes);
    JointNameTable joints;
    EXPECT_FALSE(loaded.ReadRecord(file.get(), 0, joints));
    EXPECT_EQ(StreamRemainder(file.get()), 0);
}

TEST(CameraAnimation, ControllerSavesAndLoadsItUnderTypeCodeTwo)
{
    Camera camera;
    AnimationController& controller = *AnimationController::GetPlaybackController();
    // The controller is shared, so it is emptied to make the count of 1 after loading meaningful.
    controller.Clear();
    controller.AddAnimation(new CameraAnimation(QStringLiteral("Orbit"), Track(camera, {0.0f, 1.0f, 2.0f})), true,
                            true);
    KqVariantMap map;
    controller.SaveToMap(map, true, nullptr);
    controller.Clear();

    AnimationLoadContext context;
    // Maps the identifier stored in the file to the live camera. The loaded track gets its target
    // through this table.
    context.loadedElements = {{camera.GetID(), &camera}};
    ASSERT_TRUE(controller.LoadFromMap(map, context, false, false));
    ASSERT_EQ(controller.GetInstanceCount(), 1u);
    // The cast shows that loading made a camera animation again and not some other kind.
    const auto* loaded = dynamic_cast<const CameraAnimation*>(controller.GetInstances()[0].animation);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetName(), QStringLiteral("Orbit"));
    EXPECT_EQ(loaded->GetTransformerAnimation()->GetTarget(), &camera);
    EXPECT_EQ(TimesOf(*loaded), (std::vector<float>{0.0f, 1.0f, 2.0f}));
    EXPECT_TRUE(controller.HasCameraAnimation());
    // Also takes the pointer to the local camera out of the shared controller before the test
    // ends.
    controller.RemoveCameraAnimations();
    EXPECT_EQ(controller.GetInstanceCount(), 0u);

    // The record form of the animation file, the camera found by its name.
    CameraAnimation original(QStringLiteral("Dolly"), Track(camera, {1.0f, 4.0f}));
    // The window 0 to 10 is wider than the keys at 1 and 4, so nothing is cut off and the range
    // comes back unchanged.
    const QByteArray bytes = StreamBytes([&](FILE* f) { original.WriteRecord(f, 0.0f, 10.0f); });
    JointNameTable joints{{camera.GetName(), &camera}};
    CameraAnimation read{QString()};
    StreamFile file = StreamOf(bytes);
    ASSERT_TRUE(read.ReadRecord(file.get(), kAnimationFileLastBinaryVersion, joints));
    EXPECT_EQ(read.GetName(), QStringLiteral("Dolly"));
    EXPECT_EQ(read.GetTransformerAnimation()->GetTarget(), &camera);
    EXPECT_EQ(read.GetStartTime(), 1.0f);
    EXPECT_EQ(read.GetEndTime(), 4.0f);
}
