/*
 * Follows TransformerAnimation, the keyed motion of one joint, from the making of its keys to the
 * matrix that reaches the node. Playback goes through ApplyAtTime, which proposes a pose, and
 * CommitTarget, which writes the chosen one; EvaluateAt gives the matrix without a node. Other
 * tests clip and pause key lists, write binary records and value maps and read them back, and
 * parse older text records, damaged data included. The last two fill keys from COLLADA samplers
 * and BVH frames. The helper Walk sets x to ten times the key's time, so that expected values
 * follow from the times.
 */
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "Simulation/Base/KqVariantMap.h"
#include "Simulation/Base/MatrixMath.h"
#include "Source/Common/LegacyStream.h"
#include "Source/Common/ValueMapText.h"
#include "Source/Ingredient/Animation/AnimationCurveSource.h"
#include "Source/Ingredient/Animation/BvhMotion.h"
#include "Source/Ingredient/Animation/TransformerAnimation.h"
#include "support/AnimatedChain.h"
#include "support/WarningCapture.h"

using namespace Quilvane;
using namespace QuilvanixTest;

namespace {

// Matrices are stored by columns, so x, y and z land in elements 12, 13 and 14. Tests with scalar
// keys use this helper too, because element 12 is where a key holds its single number.
mat4 Translation(float x, float y, float z)
{
    return Mat4Translation(vec3(x, y, z));
}

// A whole-transform animation of the node moving along x by 10 per second.
TransformerAnimation Walk(Transformer3D* node, const std::vector<float>& times)
{
    // Times are taken in the order given, without sorting, so that a test can build keys that go
    // back in time. The node may be null, which gives an animation without a target.
    std::vector<KeyPose> keys;
    for (float t : times)
        keys.emplace_back(t, Translation(10.0f * t, 0.0f, 0.0f));
    TransformerAnimation animation(TransformAnimationType::Transform, keys);
    animation.SetTarget(node);
    return animation;
}

std::vector<float> TimesOf(const std::vector<KeyPose>& keys)
{
    std::vector<float> times;
    for (const KeyPose& key : keys)
        times.push_back(key.fTime);
    return times;
}

float PlayedX(TransformerAnimation& animation, float time)
{
    // Applying alone does not move the node; the local matrix is read after the commit. The
    // animation must have a target here, since it is dereferenced.
    animation.ApplyAtTime(time);
    animation.CommitTarget();
    return animation.GetTarget()->GetLocalMatrix()[12];
}

} // namespace

TEST(TransformerAnimation, PlaybackHoldsTheEndsAndPrefersTheAnimationInsideItsRange)
{
    AnimatedChain chain;
    // At 0 s the first key is held (10) and at 9 s the last (40). At 3 s, halfway between the keys
    // at 2 and 4 s, x is 30.
    TransformerAnimation walk = Walk(chain.knee.get(), {1.0f, 2.0f, 4.0f});
    EXPECT_FLOAT_EQ(PlayedX(walk, 0.0f), 10.0f);
    EXPECT_FLOAT_EQ(PlayedX(walk, 1.5f), 15.0f);
    EXPECT_FLOAT_EQ(PlayedX(walk, 3.0f), 30.0f);
    EXPECT_FLOAT_EQ(PlayedX(walk, 9.0f), 40.0f);

    // One past its end (priority 2) and one inside (priority 3): whichever
    // proposes first, the inside one is taken.
    TransformerAnimation early = Walk(chain.knee.get(), {0.0f, 0.5f});
    for (bool insideFirst : {true, false}) {
        (insideFirst ? walk : early).ApplyAtTime(1.5f);
        (insideFirst ? early : walk).ApplyAtTime(1.5f);
        // Both animations share the knee as target, so one commit settles both proposals. The one
        // past its end would have given x = 5, its last key at 0.5 s.
        walk.CommitTarget();
        EXPECT_FLOAT_EQ(chain.knee->GetLocalMatrix()[12], 15.0f);
    }

    // One key is not enough to play.
    TransformerAnimation single = Walk(chain.ankle.get(), {1.0f});
    // Taken by value, so it keeps the matrix as it was before the commit. The single key would
    // have put x at 10; an x of 0 shows that nothing was applied.
    const mat4 before = chain.ankle->GetLocalMatrix();
    single.ApplyAtTime(1.0f);
    single.CommitTarget();
    EXPECT_EQ(chain.ankle->GetLocalMatrix()[13], before[13]);
    EXPECT_EQ(chain.ankle->GetLocalMatrix()[12], 0.0f);
}

TEST(TransformerAnimation, SlotAnimationsReplaceTheKeyedPartOnly)
{
    mat4 m;
    // Translate Y over a fixed (5, 0, 7).
    std::vector<KeyPose> keys = {KeyPose(0.0f, Translation(2.0f, 0.0f, 0.0f)),
                                 KeyPose(1.0f, Translation(4.0f, 0.0f, 0.0f))};
    // The keyed scalars 2 and 4 lie in the x element of their matrices, but the parameter sends
    // the blend, 3, to y. The fixed vector supplies x and z.
    TransformerAnimation translate(TransformAnimationType::Translate, keys);
    translate.enTransformAnimationParamType = TransformAnimationParamType::Y;
    translate.v3Vector = vec3(5.0f, 0.0f, 7.0f);
    ASSERT_TRUE(translate.EvaluateAt(0.5f, m));
    EXPECT_FLOAT_EQ(m[12], 5.0f);
    EXPECT_FLOAT_EQ(m[13], 3.0f);
    EXPECT_FLOAT_EQ(m[14], 7.0f);

    // Element (row 3, column 0) is index 3 of the fixed matrix.
    TransformerAnimation element(TransformAnimationType::Matrix, keys);
    element.enTransformAnimationParamType = TransformAnimationParamType::MatrixElement;
    // By columns the index is column × 4 + row, here 0 × 4 + 3. At the last key that element
    // becomes 4 while the fixed translation stays.
    element.uiRow = 3;
    element.uiCol = 0;
    element.m4Matrix = Translation(1.0f, 1.0f, 1.0f);
    ASSERT_TRUE(element.EvaluateAt(1.0f, m));
    EXPECT_FLOAT_EQ(m[3], 4.0f);
    EXPECT_FLOAT_EQ(m[12], 1.0f);

    // A quarter turn about z keyed in degrees.
    std::vector<KeyPose> angles = {KeyPose(0.0f, Translation(0.0f, 0.0f, 0.0f)),
                                   KeyPose(1.0f, Translation(180.0f, 0.0f, 0.0f))};
    // Halfway between 0 and 180 degrees is 90, which turns the x axis into y: the cosine in
    // element 0 and the sine in element 1. The cosine of a rounded angle need not be exactly zero,
    // hence the tolerance.
    TransformerAnimation rotate(TransformAnimationType::Rotate, angles);
    rotate.enTransformAnimationParamType = TransformAnimationParamType::Angle;
    rotate.v3Vector = vec3(0.0f, 0.0f, 1.0f);
    ASSERT_TRUE(rotate.EvaluateAt(0.5f, m));
    EXPECT_NEAR(m[0], 0.0f, 1e-6f);
    EXPECT_NEAR(m[1], 1.0f, 1e-6f);

    // Scale XYZ from the keyed vector.
    std::vector<KeyPose> scales = {KeyPose(0.0f, Translation(1.0f, 2.0f, 3.0f)),
                                   KeyPose(2.0f, Translation(3.0f, 2.0f, 1.0f))};
    // The parameter stays as the constructor sets it, and the whole vector is used. The midpoint
    // of (1, 2, 3) and (3, 2, 1) is (2, 2, 2), placed on the diagonal.
    TransformerAnimation scale(TransformAnimationType::Scale, scales);
    ASSERT_TRUE(scale.EvaluateAt(1.0f, m));
    EXPECT_FLOAT_EQ(m[0], 2.0f);
    EXPECT_FLOAT_EQ(m[5], 2.0f);
    EXPECT_FLOAT_EQ(m[10], 2.0f);
    EXPECT_FLOAT_EQ(m[12], 0.0f);
}

TEST(TransformerAnimation, ASegmentOfNoLengthGivesItsLaterKeyNotNaN)
{
    // Both keys are at 1 s, so the blend factor would be a division of zero by zero. One NaN would
    // then spread into the whole matrix.
    TransformerAnimation animation(TransformAnimationType::Transform, {KeyPose(1.0f, Translation(1.0f, 0.0f, 0.0f)),
                                                                       KeyPose(1.0f, Translation(2.0f, 0.0f, 0.0f))});
    mat4 m;
    ASSERT_TRUE(animation.EvaluateAt(1.0f, m));
    EXPECT_FLOAT_EQ(m[12], 2.0f);
    for (float value : m.m)
        EXPECT_TRUE(std::isfinite(value));

    std::vector<KeyPose> element = animation.GetKeys();
    // The same two keys, now read as scalars, so that the evaluation of a single component is held
    // to the same rule.
    TransformerAnimation scalar(TransformAnimationType::Translate, element);
    scalar.enTransformAnimationParamType = TransformAnimationParamType::X;
    ASSERT_TRUE(scalar.EvaluateAt(1.0f, m));
    EXPECT_FLOAT_EQ(m[12], 2.0f);
}

TEST(TransformerAnimation, ClippingAddsKeysAtTheRangeEndsOnlyBetweenKeys)
{
    AnimatedChain chain;
    const TransformerAnimation walk = Walk(chain.hip.get(), {0.0f, 1.5f, 3.0f});
    // Neither 1 nor 2 s has a key, so a blended one is added at each end, with x = 10 and x = 20.
    // The key at 1.5 s lies between them and is kept.
    const std::vector<KeyPose> clipped = walk.ClippedKeys(1.0f, 2.0f);
    ASSERT_EQ(TimesOf(clipped), (std::vector<float>{1.0f, 1.5f, 2.0f}));
    EXPECT_FLOAT_EQ(clipped[0].m4Matrix[12], 10.0f);
    EXPECT_FLOAT_EQ(clipped[2].m4Matrix[12], 20.0f);

    // The record's count is the clipped one.
    const QByteArray record = StreamBytes([&](FILE* f) { walk.WriteRecord(f, 1.0f, 2.0f); });
    StreamFile file = StreamOf(record);
    JointNameTable joints = chain.Joints();
    TransformerAnimation read;
    ASSERT_TRUE(read.ReadRecord(file.get(), 6, joints));
    EXPECT_EQ(TimesOf(read.GetKeys()), (std::vector<float>{1.0f, 1.5f, 2.0f}));

    // A key at the range's start (within the tolerance) is written once.
    EXPECT_EQ(TimesOf(walk.ClippedKeys(1.5f + 5e-6f, 3.0f)), (std::vector<float>{1.5f, 3.0f}));
    // A range wider than the keys adds nothing: there is no motion to blend beyond the first and
    // last key.
    EXPECT_EQ(walk.ClippedKeys(-1.0f, 10.0f).size(), 3u);
}

TEST(TransformerAnimation, InsertPauseHoldsThePoseAndMovesTheLaterKeys)
{
    AnimatedChain chain;
    TransformerAnimation atStart = Walk(chain.hip.get(), {0.0f, 1.0f});
    // The held pose is keyed at both ends of the pause, 0 and 2 s, and the old keys move on by 2
    // s, to 2 and 3 s. The two keys that now share 2 s form a segment of no length.
    atStart.InsertPause(0.0f, 2.0f);
    ASSERT_EQ(TimesOf(atStart.GetKeys()), (std::vector<float>{0.0f, 2.0f, 2.0f, 3.0f}));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(atStart.GetKeys()[i].m4Matrix[12], 0.0f);
    EXPECT_EQ(atStart.GetKeys()[3].m4Matrix[12], 10.0f);

    TransformerAnimation inside = Walk(chain.hip.get(), {0.0f, 1.0f, 2.0f});
    // The second argument is the end of the pause, not its length. Holding from 0.5 to 1.5 s moves
    // the later keys by 1 s, and x is blended to 5 at both ends.
    inside.InsertPause(0.5f, 1.5f);
    ASSERT_EQ(TimesOf(inside.GetKeys()), (std::vector<float>{0.0f, 0.5f, 1.5f, 2.0f, 3.0f}));
    EXPECT_FLOAT_EQ(inside.GetKeys()[1].m4Matrix[12], 5.0f);
    EXPECT_FLOAT_EQ(inside.GetKeys()[2].m4Matrix[12], 5.0f);

    // Outside the keys, or with one key, nothing changes.
    TransformerAnimation outside = Walk(chain.hip.get(), {0.0f, 1.0f});
    // The pause begins after the last key at 1 s.
    outside.InsertPause(5.0f, 6.0f);
    EXPECT_EQ(outside.GetKeyCount(), 2u);
}

TEST(TransformerAnimation, RecordsRoundTripInBothMatrixOrders)
{
    AnimatedChain chain;
    TransformerAnimation walk = Walk(chain.knee.get(), {0.0f, 0.5f, 1.0f});
    walk.GetKeys()[1].m4Matrix[1] = 0.25f; // row 1, column 0: shows the order
    walk.uiAMIndex = 2;
    walk.enInterpolationType = InterpolationType::Bezier;
    walk.v3Vector = vec3(1.0f, 2.0f, 3.0f);
    walk.m4Matrix[4] = 7.0f;

    for (bool motion : {false, true}) {
        SCOPED_TRACE(motion ? "motion" : "record");
        // The range reaches past the keys on both sides, so clipping neither drops nor adds one
        // and both forms hold exactly three.
        const QByteArray bytes = StreamBytes(
            [&](FILE* f) { motion ? walk.WriteMotionRecord(f, -1.0f, 2.0f) : walk.WriteRecord(f, -1.0f, 2.0f); });
        // "Knee": 4 + 4 bytes, fields 108, keys 3 × 68.
        ASSERT_EQ(bytes.size(), 8 + 108 + 3 * 68);
        StreamFile file = StreamOf(bytes);
        JointNameTable joints = chain.Joints();
        TransformerAnimation read;
        ASSERT_TRUE(motion ? read.ReadMotionRecord(file.get(), 5, joints) : read.ReadRecord(file.get(), 6, joints));
        EXPECT_EQ(read.GetTarget(), chain.knee.get());
        EXPECT_EQ(read.uiAMIndex, 2u);
        EXPECT_EQ(read.enInterpolationType, InterpolationType::Bezier);
        EXPECT_EQ(read.v3Vector.z, 3.0f);
        EXPECT_EQ(read.m4Matrix[4], 7.0f);
        ASSERT_EQ(read.GetKeyCount(), 3u);
        EXPECT_EQ(read.GetKeys()[1].m4Matrix[1], 0.25f);
        EXPECT_EQ(read.GetKeys()[2].m4Matrix[12], 10.0f);
    }
    // The motion form writes rows: m01 is the third float of the fixed matrix.
    const QByteArray motion = StreamBytes([&](FILE* f) { walk.WriteMotionRecord(f, 0.0f, 1.0f); });
    float m01 = 0.0f;
    // These bytes hold what was set as m4Matrix[4], row 0 of column 1. They are copied with memcpy
    // because a byte array promises no alignment for floats.
    std::memcpy(&m01, motion.constData() + 8 + 40 + 4, 4);
    EXPECT_EQ(m01, 7.0f);
}

TEST(TransformerAnimation, ARecordForAnUnknownJointIsReadToItsEndButRefused)
{
    AnimatedChain chain;
    TransformerAnimation walk = Walk(chain.knee.get(), {0.0f, 1.0f});
    TransformerAnimation orphan = Walk(nullptr, {0.0f, 1.0f});
    // Two records back to back: the second can be read only if the first, though refused, is
    // consumed to its last byte.
    const QByteArray bytes = StreamBytes([&](FILE* f) {
        orphan.WriteRecord(f, 0.0f, 1.0f);
        walk.WriteRecord(f, 0.0f, 1.0f);
    });
    StreamFile file = StreamOf(bytes);
    JointNameTable joints = chain.Joints();
    TransformerAnimation first;
    EXPECT_FALSE(first.ReadRecord(file.get(), 6, joints));
    // Refused and cut short are separate results. After a plain refusal the stream stands at the
    // next record and reading may go on.
    EXPECT_FALSE(first.WasCutShort());
    EXPECT_EQ(first.GetTarget(), nullptr);
    EXPECT_TRUE(joints.contains(QString::fromLatin1(TransformerAnimation::kNoTargetName)));
    TransformerAnimation second;
    EXPECT_TRUE(second.ReadRecord(file.get(), 6, joints));
    EXPECT_EQ(StreamRemainder(file.get()), 0);
}

TEST(TransformerAnimation, EveryCutOfARecordFailsCleanly)
{
    AnimatedChain chain;
    const TransformerAnimation walk = Walk(chain.knee.get(), {0.0f, 1.0f});
    const QByteArray bytes = StreamBytes([&](FILE* f) { walk.WriteMotionRecord(f, 0.0f, 1.0f); });
    // Tries every length from an empty stream to one byte short of the whole record. A missing
    // last byte must count as a cut too, and no key read so far may remain.
    for (qsizetype length = 0; length < bytes.size(); ++length) {
        SCOPED_TRACE(length);
        StreamFile file = StreamOf(bytes.left(length));
        JointNameTable joints = chain.Joints();
        TransformerAnimation read;
        EXPECT_FALSE(read.ReadMotionRecord(file.get(), 4, joints));
        EXPECT_TRUE(read.WasCutShort());
        EXPECT_EQ(read.GetKeyCount(), 0u);
    }
    // A count far beyond the stream is refused before anything is made.
    QByteArray huge = bytes;
    // The key count is the last of the 108 field bytes after the 8 for the name, so it starts at
    // byte 112. Four bytes of 0xff give 4294967295 keys in either byte order.
    const qsizetype countAt = 8 + 108 - 4;
    for (int b = 0; b < 4; ++b)
        huge[countAt + b] = '\xff';
    StreamFile file = StreamOf(huge);
    JointNameTable joints = chain.Joints();
    TransformerAnimation read;
    EXPECT_FALSE(read.ReadRecord(file.get(), 6, joints));
    EXPECT_TRUE(read.WasCutShort());
}

TEST(TransformerAnimation, FieldsFromAFileThatCannotBePlayedAreRefusedWithAWarning)
{
    AnimatedChain chain;
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas in the table must not capture anything.
        void (*spoil)(TransformerAnimation&);
    };
    // Each entry spoils one rule of a playable animation: a known type and parameter, a rotation
    // keyed by its angle, matrix indices from 0 to 3, a usable slot and finite fixed values.
    const Case cases[] = {
        {"type", [](TransformerAnimation& a) { a.enTransformAnimationType = static_cast<TransformAnimationType>(9); }},
        {"parameter",
         [](TransformerAnimation& a) {
             a.enTransformAnimationType = TransformAnimationType::Translate;
             a.enTransformAnimationParamType = static_cast<TransformAnimationParamType>(-2);
         }},
        {"rotation", [](TransformerAnimation& a) { a.enTransformAnimationType = TransformAnimationType::Rotate; }},
        {"element",
         [](TransformerAnimation& a) {
             a.enTransformAnimationParamType = TransformAnimationParamType::MatrixElement;
             a.uiCol = 4;
         }},
        {"slot",
         [](TransformerAnimation& a) {
             a.enTransformAnimationType = TransformAnimationType::Matrix;
             a.uiAMIndex = 0x7fffffff;
         }},
        {"fixed value", [](TransformerAnimation& a) { a.v3Vector.y = std::numeric_limits<float>::infinity(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TransformerAnimation bad = Walk(chain.knee.get(), {0.0f, 1.0f});
        c.spoil(bad);
        // Writing does not check the fields, so the bad value reaches the stream and it is the
        // reader that has to refuse it.
        const QByteArray bytes = StreamBytes([&](FILE* f) { bad.WriteRecord(f, 0.0f, 1.0f); });
        StreamFile file = StreamOf(bytes);
        JointNameTable joints = chain.Joints();
        WarningCapture warnings;
        TransformerAnimation read;
        EXPECT_FALSE(read.ReadRecord(file.get(), 6, joints));
        EXPECT_FALSE(read.WasCutShort());
        // The keys after the bad fields are consumed as well, which leaves the stream ready for a
        // following record.
        EXPECT_EQ(StreamRemainder(file.get()), 0);
        EXPECT_TRUE(warnings.Contains(QStringLiteral("Knee")));
    }

    // A slot the whole transform never uses does not matter.
    TransformerAnimation whole = Walk(chain.knee.get(), {0.0f, 1.0f});
    // The same slot number is refused above when the type is Matrix; here the type is Transform
    // and the slot plays no part.
    whole.uiAMIndex = 0x7fffffff;
    EXPECT_TRUE(whole.Validate(nullptr));
}

TEST(TransformerAnimation, KeysThatAreNotFiniteOrGoBackInTimeAreDropped)
{
    AnimatedChain chain;
    // The key at 0.5 s goes back behind 1 s, and the one at 2 s gets a NaN below. Both are dropped
    // and counted in the warning, which leaves 0, 1 and 3 s.
    TransformerAnimation walk = Walk(chain.knee.get(), {0.0f, 1.0f, 0.5f, 2.0f, 3.0f});
    walk.GetKeys()[3].m4Matrix[5] = std::numeric_limits<float>::quiet_NaN();
    // An interpolation type outside the enumeration does not refuse the record; it is read as
    // Linear.
    walk.enInterpolationType = static_cast<InterpolationType>(40);
    const QByteArray bytes = StreamBytes([&](FILE* f) { walk.WriteRecord(f, -1.0f, 10.0f); });
    StreamFile file = StreamOf(bytes);
    JointNameTable joints = chain.Joints();
    WarningCapture warnings;
    TransformerAnimation read;
    ASSERT_TRUE(read.ReadRecord(file.get(), 6, joints));
    EXPECT_EQ(TimesOf(read.GetKeys()), (std::vector<float>{0.0f, 1.0f, 3.0f}));
    EXPECT_EQ(read.enInterpolationType, InterpolationType::Linear);
    EXPECT_TRUE(warnings.Contains(QStringLiteral("2 key(s)")));
}

TEST(TransformerAnimation, TextMotionRecordsOfTheOlderVersions)
{
    AnimatedChain chain;
    // Ten numbers follow the name, then the sixteen of the fixed matrix by rows, whose fourth, 5,
    // becomes m4Matrix[12]. A key is a time and sixteen more numbers. This form ends its lines
    // with a newline, the one below with a marker.
    const char* v1 = "\"Ankle\" 0 4 3 1 0 0 0 0 0 0 1 0 0 5 0 1 0 6 0 0 1 7 0 0 0 1\n"
                     "KeyPoseCount: 2\n"
                     "0 1 0 0 1 0 1 0 0 0 0 1 0 0 0 0 1\n"
                     "1 1 0 0 3 0 1 0 0 0 0 1 0 0 0 0 1\n";
    const char* v3 = "\"Nobody\" 1 1 0 1 0 0 0 1 0 0 1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1|^^|"
                     "KeyPoseCount: 1|^^|"
                     "0.5 1 0 0 2 0 1 0 0 0 0 1 0 0 0 0 1|^^|";
    JointNameTable joints = chain.Joints();
    StreamFile first = StreamOf(QByteArray(v1));
    TransformerAnimation ankle;
    ASSERT_TRUE(ankle.ReadMotionRecord(first.get(), 1, joints));
    EXPECT_EQ(ankle.GetTarget(), chain.ankle.get());
    EXPECT_EQ(ankle.enTransformAnimationType, TransformAnimationType::Transform);
    EXPECT_EQ(ankle.m4Matrix[12], 5.0f); // rows: m03 is the translation x
    EXPECT_EQ(ankle.m4Matrix[14], 7.0f);
    ASSERT_EQ(ankle.GetKeyCount(), 2u);
    EXPECT_EQ(ankle.GetKeys()[1].m4Matrix[12], 3.0f);

    StreamFile third = StreamOf(QByteArray(v3));
    TransformerAnimation nobody;
    // The joint is not in the table, yet this read succeeds with a null target, so a caller has to
    // check the target as well as the result.
    ASSERT_TRUE(nobody.ReadMotionRecord(third.get(), 3, joints));
    EXPECT_EQ(nobody.GetTarget(), nullptr);
    EXPECT_EQ(nobody.uiAMIndex, 1u);
    EXPECT_EQ(nobody.GetKeys().at(0).fTime, 0.5f);

    // Cut inside a key, or a count the text cannot hold.
    for (const QByteArray& broken : {QByteArray(v3).left(90), QByteArray(v3).replace("Count: 1", "Count: 99999")}) {
        // Name, fields and count take 83 characters, so the cut at 90 leaves only "0.5 1 0" of the
        // key. The other text claims 99999 keys and holds one.
        StreamFile file = StreamOf(broken);
        TransformerAnimation read;
        EXPECT_FALSE(read.ReadMotionRecord(file.get(), 3, joints));
        EXPECT_TRUE(read.WasCutShort());
    }
}

TEST(TransformerAnimation, ValueMapsFindTheirTargetAmongTheLoadedElements)
{
    AnimatedChain chain;
    TransformerAnimation walk = Walk(chain.ankle.get(), {0.0f, 1.0f, 2.0f});
    walk.enTransformAnimationParamType = TransformAnimationParamType::Y;
    KqVariantMap map;
    // Saving clips to the range as a record does: the start at 0.5 s gets a blended key, while 2 s
    // already has one.
    ASSERT_TRUE(walk.SaveToMap(map, 0.5f, 2.0f));
    TransformerAnimation read;
    ASSERT_TRUE(read.LoadFromMap(map, 100, chain.Loaded()));
    EXPECT_EQ(read.GetTarget(), chain.ankle.get());
    EXPECT_EQ(read.enTransformAnimationParamType, TransformAnimationParamType::Y);
    EXPECT_EQ(TimesOf(read.GetKeys()), (std::vector<float>{0.5f, 1.0f, 2.0f}));

    TransformerAnimation lost;
    // The map is intact, but an empty table offers no element to match the target, and an
    // animation without its node is not loaded.
    EXPECT_FALSE(lost.LoadFromMap(map, 100, LoadedElementTable{}));
    KqVariantMap empty;
    // Without a target nothing is saved, and the map is left empty, not half filled.
    EXPECT_FALSE(Walk(nullptr, {0.0f}).SaveToMap(empty, 0.0f, 1.0f));
    EXPECT_TRUE(empty.IsEmpty());

    // A type from the map that cannot be played refuses the animation.
    KqVariantMap spoiled = map;
    KqVariantMapRemove(spoiled, "enTransformAnimationType");
    // 77 lies outside the known types, so the load fails although the target can be found.
    KqVariantMapInsert(spoiled, "enTransformAnimationType", KqVariantFromInt(77));
    WarningCapture warnings;
    TransformerAnimation bad;
    EXPECT_FALSE(bad.LoadFromMap(spoiled, 100, chain.Loaded()));
}

TEST(TransformerAnimation, CurveInputsFillTheSizedKeys)
{
    TransformerAnimation curve;
    curve.enTransformAnimationType = TransformAnimationType::Translate;
    curve.enTransformAnimationParamType = TransformAnimationParamType::X;
    // The keys must be sized before the samplers arrive: an import fills existing keys and
    // compares its own count with theirs.
    curve.AddDefaultKeyPoses(10);
    AnimationCurveSource input{AnimationCurveSource::Kind::Float, 10, {}, {}};
    AnimationCurveSource output = input;
    for (int i = 0; i < 10; ++i) {
        input.values.push_back(0.1f * i);
        output.values.push_back(2.5f);
    }
    AnimationCurveSource interpolation{AnimationCurveSource::Kind::Name, 10, {}, {}};
    for (int i = 0; i < 10; ++i)
        interpolation.names << QStringLiteral("BEZIER");
    EXPECT_TRUE(curve.ImportColladaSampler(QStringLiteral("INPUT"), input, 10.0f));
    EXPECT_TRUE(curve.ImportColladaSampler(QStringLiteral("OUTPUT"), output, 10.0f));
    EXPECT_TRUE(curve.ImportColladaSampler(QStringLiteral("INTERPOLATION"), interpolation, 10.0f));
    // Times are not lengths, so the factor of 10 leaves them alone. The outputs are translations,
    // and 2.5 becomes 25.
    EXPECT_FLOAT_EQ(curve.GetKeys()[9].fTime, 0.9f);
    EXPECT_EQ(curve.GetKeys()[4].m4Matrix[12], 25.0f);
    EXPECT_EQ(curve.enInterpolationType, InterpolationType::Bezier);
    // An unknown interpolation name is no error: the import succeeds and the type stays Bezier.
    interpolation.names[0] = QStringLiteral("SMOOTH");
    EXPECT_TRUE(curve.ImportColladaSampler(QStringLiteral("INTERPOLATION"), interpolation, 10.0f));
    EXPECT_EQ(curve.enInterpolationType, InterpolationType::Bezier);

    // A count that differs, or values that do not cover it, change nothing.
    AnimationCurveSource shortInput = input;
    // Nine values are announced for ten keys.
    shortInput.count = 9;
    EXPECT_FALSE(curve.ImportColladaSampler(QStringLiteral("INPUT"), shortInput, 1.0f));
    AnimationCurveSource ragged = input;
    // Here the count still says ten, but only four values are present, so count and values have to
    // be checked separately.
    ragged.values.resize(4);
    EXPECT_FALSE(curve.ImportColladaSampler(QStringLiteral("INPUT"), ragged, 1.0f));

    // float2 values leave the keys at identity.
    TransformerAnimation flat;
    flat.AddDefaultKeyPoses(2);
    AnimationCurveSource pairs{AnimationCurveSource::Kind::Float2, 2, {1.0f, 2.0f, 3.0f, 4.0f}, {}};
    // The import reports success even though these values drive nothing. The keys keep the
    // identity they were sized with.
    EXPECT_TRUE(flat.ImportColladaSampler(QStringLiteral("OUTPUT"), pairs, 10.0f));
    EXPECT_EQ(flat.GetKeys()[1].m4Matrix[12], 0.0f);
    EXPECT_EQ(flat.GetKeys()[1].m4Matrix[0], 1.0f);

    // Matrix elements are lengths only in the translation column.
    for (uint32_t row : {0u, 3u}) {
        TransformerAnimation element;
        element.enTransformAnimationType = TransformAnimationType::Matrix;
        element.enTransformAnimationParamType = TransformAnimationParamType::MatrixElement;
        element.uiRow = row;
        element.uiCol = 3;
        element.AddDefaultKeyPoses(1);
        AnimationCurveSource one{AnimationCurveSource::Kind::Float, 1, {2.0f}, {}};
        EXPECT_TRUE(element.ImportColladaSampler(QStringLiteral("OUTPUT"), one, 10.0f));
        // Column 3, row 0 is the x translation, so 2 is scaled to 20. Row 3 of that column is no
        // length and stays 2. Either way the scalar is held in element 12.
        EXPECT_EQ(element.GetKeys()[0].m4Matrix[12], row == 0 ? 20.0f : 2.0f);
    }

    // Sampled matrices: an index past the sized keys is refused.
    TransformerAnimation sampled;
    sampled.AddDefaultKeyPoses(1);
    // The fourth argument is the key's index. With one sized key 0 is valid and 1 is refused,
    // whereas AppendScaledKeyPose makes room for its own key.
    EXPECT_TRUE(sampled.SetKeyPose(0.5f, Translation(1.0f, 2.0f, 3.0f), 10.0f, 0, 0));
    EXPECT_FALSE(sampled.SetKeyPose(0.5f, Translation(1.0f, 2.0f, 3.0f), 10.0f, 1, 0));
    sampled.AppendScaledKeyPose(1.0f, Translation(1.0f, 0.0f, 0.0f), 10.0f);
    EXPECT_EQ(sampled.GetKeys()[0].m4Matrix[14], 30.0f);
    EXPECT_EQ(sampled.GetKeys()[1].m4Matrix[12], 10.0f);
    EXPECT_EQ(sampled.enInterpolationType, InterpolationType::Step);
}

TEST(TransformerAnimation, BvhFramesBecomeKeys)
{
    AnimatedChain chain;
    JointNameTable joints = chain.Joints();
    BvhMotion motion;
    motion.frameCount = 4;
    motion.frameTime = 0.0333333;
    motion.valuesPerFrame = 6;
    // Channels: Zrotation Xrotation Yrotation Xposition Yposition Zposition.
    motion.values.assign(24, 0.0);
    motion.values[0] = 90.0;
    for (int f = 0; f < 4; ++f) {
        motion.values[f * 6 + 3] = 1.0;
        motion.values[f * 6 + 4] = 2.0;
        motion.values[f * 6 + 5] = 3.0;
    }
    BvhJoint knee;
    knee.name = QStringLiteral("Knee");
    // Each pair is the kind of channel and its place in the frame. The z rotation, kind 2, comes
    // first in the data, so a reader that ignored the pairs would turn about the wrong axis.
    knee.channels = {{2, 0}, {0, 1}, {1, 2}, {3, 3}, {4, 4}, {5, 5}};
    motion.joints = {knee};

    const TransformerAnimation plain(motion, knee, 1.0f, 0, 1, 2, false, false, false, joints);
    EXPECT_EQ(plain.GetTarget(), chain.knee.get());
    EXPECT_EQ(plain.enTransformAnimationType, TransformAnimationType::Transform);
    ASSERT_EQ(plain.GetKeyCount(), 4u);
    const mat4& first = plain.GetKeys()[0].m4Matrix;
    EXPECT_NEAR(first[0], 0.0f, 1e-6f); // X turns into Y
    EXPECT_NEAR(first[1], 1.0f, 1e-6f);
    // Frame 3 × 0.0333333 s is 0.1 s.
    EXPECT_NEAR(plain.GetKeys()[3].fTime, 0.1f, 1e-6f);

    // The axis numbers 0, 2, 1 swap y and z, and the last flag negates the new z. With scale 10
    // the position (1, 2, 3) becomes (10, 30, -20). Key 1 is used because its frame has no
    // rotation of its own.
    const TransformerAnimation turned(motion, knee, 10.0f, 0, 2, 1, false, false, true, joints);
    const mat4& m = turned.GetKeys()[1].m4Matrix;
    EXPECT_FLOAT_EQ(m[12], 10.0f);
    EXPECT_FLOAT_EQ(m[13], 30.0f);
    EXPECT_FLOAT_EQ(m[14], -20.0f);
    EXPECT_EQ(m[9], -1.0f); // the old y column, negated, as z

    // Sixteen matrix channels, row by row; the fourth of row 3 is w.
    BvhMotion matrices;
    matrices.frameCount = 1;
    matrices.valuesPerFrame = 16;
    BvhJoint hip;
    hip.name = QStringLiteral("Nobody");
    for (int c = 0; c < 16; ++c) {
        // Kinds from 6 on are matrix elements by rows. Number 3 is row 0, column 3, the x
        // translation: 7 × 2 = 14 in element 12. Multiples of 5 are the diagonal.
        hip.channels.push_back({6 + c, static_cast<uint32_t>(c)});
        matrices.values.push_back(c == 3 ? 7.0 : c == 15 ? 1.0 : (c % 5 == 0 ? 1.0 : 0.0));
    }
    const TransformerAnimation fromMatrix(matrices, hip, 2.0f, 0, 1, 2, false, false, false, joints);
    EXPECT_EQ(fromMatrix.GetTarget(), nullptr);
    ASSERT_EQ(fromMatrix.GetKeyCount(), 1u);
    EXPECT_EQ(fromMatrix.GetKeys()[0].m4Matrix[12], 14.0f);
    // The corner element is not a length, so the scale of 2 must not reach it.
    EXPECT_EQ(fromMatrix.GetKeys()[0].m4Matrix[15], 1.0f);

    // A frame count beyond the values makes no key it cannot fill.
    BvhMotion claimed = motion;
    // 24 values at six per frame fill four keys, however many frames are claimed. Sizing the list
    // by the claim would ask for far more memory than exists.
    claimed.frameCount = uint64_t(1) << 60;
    EXPECT_EQ(TransformerAnimation(claimed, knee, 1.0f, 0, 1, 2, false, false, false, joints).GetKeyCount(), 4u);
}
