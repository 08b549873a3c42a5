/*
 * Exercises a body motion made of one key track per joint, from its time range and playback to
 * editing, BVH import and storage. Small helpers build tracks whose x position grows with time, so
 * an expected pose can be worked out from the time alone. Playback takes two steps: Apply or
 * ApplyFirstPose works out the poses, and Commit follows before the joints are read. Storage comes
 * in three forms, a value map, a record and a motion record, which differ in whether tracks
 * without a target survive.
 */
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "Simulation/Base/KqVariantMap.h"
#include "Simulation/Base/MatrixMath.h"
#include "Source/Common/LegacyStream.h"
#include "Source/Ingredient/Animation/ArticulatedBodyAnimation.h"
#include "Source/Ingredient/Animation/BvhMotion.h"
#include "Source/Ingredient/Animation/TransformerAnimation.h"
#include "Source/Ingredient/Library/Library.h"
#include "support/AnimatedChain.h"
#include "support/TestEnvironment.h"
#include "support/WarningCapture.h"

using namespace Quilvane;
using namespace QuilvanixTest;

namespace {

// The largest float, which is the start time of a motion without tracks once its range has been
// computed.
constexpr float kNoStart = 3.4028235e38f;

// The key at time t puts the node at x = step * t, so with the default step a pose at 1.5 s has x
// = 15. A null node gives a track without a target.
TransformerAnimation* Track(Transformer3D* node, const std::vector<float>& times, float step = 10.0f)
{
    std::vector<KeyPose> keys;
    for (float t : times)
        keys.emplace_back(t, Mat4Translation(vec3(step * t, 0.0f, 0.0f)));
    auto* track = new TransformerAnimation(TransformAnimationType::Transform, keys);
    track->SetTarget(node);
    return track;
}

// Hip keyed 1 to 3, knee 0 to 2.
std::unique_ptr<ArticulatedBodyAnimation> Motion(const AnimatedChain& chain)
{
    // The range of the motion is the union of both tracks, 0 to 3. The different first and last
    // keys let tests tell the two tracks apart.
    auto motion = std::make_unique<ArticulatedBodyAnimation>(QStringLiteral("Walk"));
    motion->AddTransformerAnimations(
        {Track(chain.hip.get(), {1.0f, 2.0f, 3.0f}), Track(chain.knee.get(), {0.0f, 2.0f})});
    return motion;
}

std::vector<float> TimesOf(const TransformerAnimation* track)
{
    std::vector<float> times;
    for (const KeyPose& key : track->GetKeys())
        times.push_back(key.fTime);
    return times;
}

} // namespace

TEST(ArticulatedBodyAnimation, RangeAndActivity)
{
    const int counted = Library::GetInstance()->GetAnimationCounter();
    ArticulatedBodyAnimation empty(QStringLiteral("Empty"));
    // Constructing a motion advances the library's counter by one.
    EXPECT_EQ(Library::GetInstance()->GetAnimationCounter(), counted + 1);
    EXPECT_EQ(empty.GetStartTime(), -1.0f);
    EXPECT_TRUE(empty.DrivesAvatar());
    EXPECT_FALSE(empty.DrivesCamera());
    EXPECT_FALSE(empty.IsRecordedAnimation());
    // A new motion reports -1 as its start; computing the range over no tracks replaces that with
    // the largest float. Start then lies above end, so even 1e30 is not active.
    empty.UpdateTimeRange();
    EXPECT_EQ(empty.GetStartTime(), kNoStart);
    EXPECT_EQ(empty.GetEndTime(), -1.0f);
    for (float t : {-1.0f, 0.0f, 1e30f})
        EXPECT_FALSE(empty.IsActiveAt(t));

    AnimatedChain chain;
    auto motion = Motion(chain);
    EXPECT_EQ(motion->GetStartTime(), 0.0f);
    EXPECT_EQ(motion->GetEndTime(), 3.0f);
    // Both ends have a small tolerance: 0.00001 outside still counts as active, 0.0001 outside
    // does not.
    EXPECT_TRUE(motion->IsActiveAt(-0.00001f));
    EXPECT_TRUE(motion->IsActiveAt(3.00001f));
    EXPECT_FALSE(motion->IsActiveAt(-0.0001f));
    EXPECT_FALSE(motion->IsActiveAt(3.0001f));
    EXPECT_TRUE(motion->IsAtEnd(3.00009f));
    EXPECT_FALSE(motion->IsAtEnd(2.9998f));

    // ShiftTime subtracts its argument, so the current start minus the wanted start moves the
    // motion there: 0 - 1 = -1 shifts the keys by +1, to 1 to 4.
    motion->ShiftTime(motion->GetStartTime() - 1.0f);
    EXPECT_EQ(motion->GetStartTime(), 1.0f);
    // Scaling is about time zero and not about the start, so 1 to 4 becomes 2 to 8.
    motion->ScaleTime(2.0f);
    EXPECT_EQ(motion->GetStartTime(), 2.0f);
    EXPECT_EQ(motion->GetEndTime(), 8.0f);
}

TEST(ArticulatedBodyAnimation, PlaybackMovesTheJointsOnlyWhenEnabled)
{
    AnimatedChain chain;
    auto motion = Motion(chain);
    motion->SetEnabled(false);
    motion->Apply(1.5f, 0.01f, nullptr);
    motion->Commit();
    // Elements 12 and 13 are the x and y translation. A disabled motion leaves the hip at x = 0
    // and the knee at its rest offset of y = -450.
    EXPECT_EQ(chain.hip->GetLocalMatrix()[12], 0.0f);
    EXPECT_EQ(chain.knee->GetLocalMatrix()[13], -450.0f);

    motion->SetEnabled(true);
    motion->Apply(1.5f, 0.01f, nullptr);
    motion->Commit();
    // The hip lies halfway between its keys at 1 s (x = 10) and 2 s (x = 20), the knee at three
    // quarters between 0 s (x = 0) and 2 s (x = 20). Both give 15.
    EXPECT_FLOAT_EQ(chain.hip->GetLocalMatrix()[12], 15.0f);
    EXPECT_FLOAT_EQ(chain.knee->GetLocalMatrix()[12], 15.0f);

    // Each track takes its own first key, not one common time: the hip's is at 1 s, x = 10, and
    // the knee's at 0 s, x = 0.
    motion->ApplyFirstPose(0);
    motion->Commit();
    EXPECT_FLOAT_EQ(chain.hip->GetLocalMatrix()[12], 10.0f);
    EXPECT_FLOAT_EQ(chain.knee->GetLocalMatrix()[12], 0.0f);

    TransformerSet targets;
    motion->CollectTargets(targets);
    EXPECT_EQ(targets, (TransformerSet{chain.hip.get(), chain.knee.get()}));
}

TEST(ArticulatedBodyAnimation, SampledMatricesOfAnImporterPlay)
{
    // Sized first, then filled key by key in the file's unit (centimetres
    // here), then handed over together.
    AnimatedChain chain;
    std::vector<TransformerAnimation*> tracks;
    for (Transformer3D* node : {chain.hip.get(), chain.knee.get()}) {
        auto* track = new TransformerAnimation;
        track->enTransformAnimationType = TransformAnimationType::Transform;
        track->SetTarget(node);
        // The keys have to exist before SetKeyPose can fill them by index.
        track->AddDefaultKeyPoses(3);
        // Key i is at 0.5 + i seconds with x = i, and the factor of 10 turns that into x = 0, 10
        // and 20.
        for (uint32_t i = 0; i < 3; ++i)
            EXPECT_TRUE(track->SetKeyPose(0.5f + i, Mat4Translation(vec3(float(i), 0.0f, 0.0f)), 10.0f, i, 1));
        tracks.push_back(track);
    }
    ArticulatedBodyAnimation motion(QStringLiteral("Sampled"));
    motion.AddTransformerAnimations(tracks);
    EXPECT_EQ(motion.GetStartTime(), 0.5f);
    EXPECT_EQ(motion.GetEndTime(), 2.5f);
    // 1.0 is halfway between the keys at 0.5 (x = 0) and 1.5 (x = 10), hence 5. Without the unit
    // factor it would be 0.5.
    motion.Apply(1.0f, 0.0f, nullptr);
    motion.Commit();
    EXPECT_FLOAT_EQ(chain.hip->GetLocalMatrix()[12], 5.0f);
    EXPECT_FLOAT_EQ(chain.knee->GetLocalMatrix()[12], 5.0f);
}

TEST(ArticulatedBodyAnimation, RecordingExtendsEveryTrackWithThePresentPose)
{
    AnimatedChain chain;
    auto motion = Motion(chain);
    // Takes the target from the knee track, so that just the hip track can be extended.
    motion->GetTransformerAnimations()[1]->SetTarget(nullptr);
    // The hip already ends at 3, so nothing is added; a key is appended for a time past the end.
    motion->ExtendToTime(3.0f);
    EXPECT_EQ(motion->GetTransformerAnimations()[0]->GetKeyCount(), 3u);

    // A pose that no key contains, so the key added at 4 s is seen to come from the node and not
    // from the track.
    chain.hip->SetLocalMatrix(Mat4Translation(vec3(0.0f, 5.0f, 0.0f)));
    motion->ExtendToTime(4.0f);
    EXPECT_EQ(motion->GetEndTime(), 4.0f);
    // The start is the hip's 1 and no longer the knee's 0: a track without a target is left out of
    // the range.
    EXPECT_EQ(motion->GetStartTime(), 1.0f);
    const KeyPose& added = motion->GetTransformerAnimations()[0]->GetKeys().back();
    EXPECT_EQ(added.fTime, 4.0f);
    EXPECT_EQ(added.m4Matrix[13], 5.0f);
    // A track without target has no pose to hold.
    EXPECT_EQ(motion->GetTransformerAnimations()[1]->GetKeyCount(), 2u);
}

TEST(ArticulatedBodyAnimation, PauseAndTransition)
{
    AnimatedChain chain;
    auto motion = Motion(chain);
    // The knee track covers second 0, so its keys at 0 and 2 end up at 2 and 4 with the two-second
    // pause in front of them. The hip track begins later, at 1, and keeps its times. The end moves
    // from 3 to 4.
    motion->InsertPause(0.0f, 2.0f);
    EXPECT_EQ(TimesOf(motion->GetTransformerAnimations()[1]), (std::vector<float>{0.0f, 2.0f, 2.0f, 4.0f}));
    EXPECT_EQ(TimesOf(motion->GetTransformerAnimations()[0]), (std::vector<float>{1.0f, 2.0f, 3.0f}));
    EXPECT_EQ(motion->GetEndTime(), 4.0f);

    const mat4 knee = chain.knee->GetLocalMatrix();
    // This constructor makes one track per node, whose first key is the node's present pose. The
    // knee shows it: its first key has the y of the live joint, whereas the identity matrix given
    // for it has y = 0.
    ArticulatedBodyAnimation blend(QStringLiteral("Blend"), {chain.hip.get(), chain.knee.get()},
                                   {Mat4Translation(vec3(1.0f, 0.0f, 0.0f)), Mat4Identity()}, 1.4999999f);
    ASSERT_EQ(blend.GetTransformerAnimationCount(), 2u);
    EXPECT_EQ(blend.GetEndTime(), 1.4999999f);
    EXPECT_EQ(blend.GetTransformerAnimations()[1]->GetKeys()[0].m4Matrix[13], knee[13]);

    // Has to be in place before the constructor below, which asserts because one node comes with
    // no matrix. The motion is then left without tracks.
    ExpectAssertions assertions;
    ArticulatedBodyAnimation mismatched(QStringLiteral("Bad"), {chain.hip.get()}, {}, 1.0f);
    EXPECT_EQ(assertions.Count(), 1);
    EXPECT_EQ(mismatched.GetTransformerAnimationCount(), 0u);
}

TEST(ArticulatedBodyAnimation, BvhMotionOneTrackPerJoint)
{
    AnimatedChain chain;
    JointNameTable joints = chain.Joints();
    BvhMotion bvh;
    // Three frames of 0.5 s give three keys per track and a range that ends at 3 * 0.5 = 1.5.
    bvh.frameCount = 3;
    bvh.frameTime = 0.5;
    bvh.valuesPerFrame = 1;
    bvh.values = {0.0, 45.0, 90.0};
    BvhJoint hip;
    hip.name = QStringLiteral("Hip");
    hip.channels = {{1, 0}};
    BvhJoint tip;
    // No joint of the chain has this name, so its track gets no target. The track is still made,
    // with all its keys, which keeps one track per BVH joint.
    tip.name = QStringLiteral("Toe");
    bvh.joints = {hip, tip};
    ArticulatedBodyAnimation motion(QStringLiteral("Bvh"), bvh, 1.0f, 0, 1, 2, false, false, false, joints);
    ASSERT_EQ(motion.GetTransformerAnimationCount(), 2u);
    EXPECT_EQ(motion.GetStartTime(), 0.0f);
    EXPECT_EQ(motion.GetEndTime(), 1.5f);
    EXPECT_EQ(motion.GetTransformerAnimations()[0]->GetTarget(), chain.hip.get());
    EXPECT_EQ(motion.GetTransformerAnimations()[1]->GetTarget(), nullptr);
    EXPECT_EQ(motion.GetTransformerAnimations()[1]->GetKeyCount(), 3u);
}

TEST(ArticulatedBodyAnimation, ValueMapRoundTripKeepsOnlyTracksWithTargets)
{
    AnimatedChain chain;
    auto motion = Motion(chain);
    // This third track has no target and is lost on the way through the map, so two come back.
    motion->AddTransformerAnimation(Track(nullptr, {0.0f, 1.0f}));
    KqVariantMap map;
    AnimationSaveContext saved;
    motion->SaveToMap(map, 0.0f, 3.0f, &saved);
    AnimationLoadContext context;
    // The saved tracks refer to their nodes by identifier, and this table turns the identifiers
    // back into pointers. With an empty context, as in the last check of this test, no track finds
    // its node and the load fails.
    context.loadedElements = chain.Loaded();
    ArticulatedBodyAnimation read(QStringLiteral("Animation"));
    ASSERT_TRUE(read.LoadFromMap(map, 100, context));
    EXPECT_EQ(read.GetName(), QStringLiteral("Walk"));
    ASSERT_EQ(read.GetTransformerAnimationCount(), 2u);
    EXPECT_EQ(TimesOf(read.GetTransformerAnimations()[0]), (std::vector<float>{1.0f, 2.0f, 3.0f}));
    EXPECT_EQ(read.GetEndTime(), 3.0f);

    // Nothing with a target: an empty list, and a load that finds nothing.
    ArticulatedBodyAnimation orphans(QStringLiteral("Orphans"));
    orphans.AddTransformerAnimation(Track(nullptr, {0.0f, 1.0f}));
    KqVariantMap empty;
    orphans.SaveToMap(empty, 0.0f, 1.0f, nullptr);
    KqVariantArray list;
    // The list entry is written even when it has no elements, so a reader finds an empty list and
    // not a missing key.
    ASSERT_TRUE(KqVariantMapContains(empty, "listTransformerAnimation"));
    ASSERT_TRUE(KqVariantMapGetList(empty, "listTransformerAnimation", list));
    EXPECT_TRUE(list.empty());
    ArticulatedBodyAnimation none(QStringLiteral("None"));
    EXPECT_FALSE(none.LoadFromMap(empty, 100, context));
    EXPECT_FALSE(none.LoadFromMap(map, 100, AnimationLoadContext{}));
}

TEST(ArticulatedBodyAnimation, RecordsByVersionAndCutRecordsFailCleanly)
{
    AnimatedChain chain;
    auto motion = Motion(chain);
    motion->AddTransformerAnimation(Track(nullptr, {0.0f, 1.0f}));
    const QByteArray named = StreamBytes([&](FILE* f) { motion->WriteRecord(f, 0.0f, 3.0f); });

    JointNameTable joints = chain.Joints();
    StreamFile file = StreamOf(named);
    ArticulatedBodyAnimation v6(QStringLiteral("Animation"));
    ASSERT_TRUE(v6.ReadRecord(file.get(), 6, joints));
    EXPECT_EQ(v6.GetName(), QStringLiteral("Walk"));
    EXPECT_EQ(v6.GetTransformerAnimationCount(), 2u); // the one without target is dropped
    // The whole record is consumed, so whatever follows it in a file would be read from the right
    // place.
    EXPECT_EQ(StreamRemainder(file.get()), 0);

    // Version 5 has no name before the count.
    StreamFile old = StreamOf(named.mid(4 + 4));
    ArticulatedBodyAnimation v5(QStringLiteral("Animation"));
    ASSERT_TRUE(v5.ReadRecord(old.get(), 5, joints));
    EXPECT_EQ(v5.GetName(), QStringLiteral("Animation"));
    EXPECT_EQ(v5.GetEndTime(), 3.0f);

    // Cuts the record at 0, 7, 14 bytes and so on, always short of its full size. A failed read
    // must leave no tracks behind, not even those read before the cut.
    for (qsizetype length = 0; length < named.size(); length += 7) {
        SCOPED_TRACE(length);
        StreamFile cut = StreamOf(named.left(length));
        ArticulatedBodyAnimation read(QStringLiteral("Animation"));
        EXPECT_FALSE(read.ReadRecord(cut.get(), 6, joints));
        EXPECT_EQ(read.GetTransformerAnimationCount(), 0u);
    }
}

TEST(ArticulatedBodyAnimation, MotionRecordsKeepTracksWithoutTargets)
{
    AnimatedChain chain;
    auto motion = Motion(chain);
    motion->AddTransformerAnimation(Track(nullptr, {0.0f, 1.0f}));
    const QByteArray window = StreamBytes([&](FILE* f) { motion->WriteMotionRecord(f, 1.0f, 2.0f, false); });
    float end = 0.0f;
    // The float at byte 8 matches the length of the written window: 2 - 1 = 1 here and 3 - 0 = 3
    // for the whole motion below. It is copied out because a byte array need not be aligned for a
    // float.
    std::memcpy(&end, window.constData() + 8, 4);
    EXPECT_EQ(end, 1.0f);
    const QByteArray whole = StreamBytes([&](FILE* f) { motion->WriteMotionRecord(f, 0.0f, 3.0f, true); });
    std::memcpy(&end, whole.constData() + 8, 4);
    EXPECT_EQ(end, 3.0f);

    JointNameTable joints = chain.Joints();
    StreamFile file = StreamOf(whole);
    ArticulatedBodyAnimation read(QStringLiteral("Motion"));
    ASSERT_TRUE(read.ReadMotionRecord(file.get(), 5, joints));
    // Unlike the record and the map, the motion record keeps the track without a target, so the
    // positions of the tracks are preserved.
    ASSERT_EQ(read.GetTransformerAnimationCount(), 3u);
    EXPECT_EQ(read.GetTransformerAnimations()[2]->GetTarget(), nullptr);
    EXPECT_EQ(read.GetEndTime(), 3.0f);

    StreamFile clipped = StreamOf(window);
    ArticulatedBodyAnimation part(QStringLiteral("Part"));
    ASSERT_TRUE(part.ReadMotionRecord(clipped.get(), 4, joints));
    // The knee has keys at 0 and 2 and none at 1. Cutting to the window 1 to 2 therefore puts a
    // key at its edge, while the times remain those of the original motion.
    EXPECT_EQ(TimesOf(part.GetTransformerAnimations()[1]), (std::vector<float>{1.0f, 2.0f}));

    // The text form of version 2; a header without its three values fails.
    const QByteArray text = "Animation: 1 0 1|^^|"
                            "\"Hip\" 0 4 3 1 0 0 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1|^^|KeyPoseCount: 2|^^|"
                            "0 1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1|^^|1 1 0 0 4 0 1 0 0 0 0 1 0 0 0 0 1|^^|";
    // The text holds one track named Hip with two keys, at 0 s and 1 s, so the joint is found by
    // name and the motion ends at 1.
    StreamFile textFile = StreamOf(text);
    ArticulatedBodyAnimation fromText(QStringLiteral("Text"));
    ASSERT_TRUE(fromText.ReadMotionRecord(textFile.get(), 2, joints));
    EXPECT_EQ(fromText.GetTransformerAnimations().at(0)->GetTarget(), chain.hip.get());
    EXPECT_EQ(fromText.GetEndTime(), 1.0f);
    // One input has two header values where three are needed; the other breaks off inside the
    // second key pose. Both must fail without leaving a track.
    for (const QByteArray& broken : {QByteArray("Animation: 1 0|^^|"), text.left(150)}) {
        StreamFile brokenFile = StreamOf(broken);
        ArticulatedBodyAnimation failed(QStringLiteral("Broken"));
        WarningCapture warnings;
        EXPECT_FALSE(failed.ReadMotionRecord(brokenFile.get(), 2, joints));
        EXPECT_EQ(failed.GetTransformerAnimationCount(), 0u);
    }
}
