/*
 * Turns COLLADA channels into TransformerAnimation objects and checks the outcome. Two helpers
 * build a channel with keys at 0 and 1 s; a test then varies its target string, fixed values or
 * inputs and passes it to CreateTransformerAnimation with a joint of an AnimatedChain and a unit
 * factor. Channels that can be played must come back with column-major matrices and scaled
 * lengths, the others as a null pointer with a warning. The last test looks at
 * AnimationCurveSource alone, which carries the raw numbers into the channel.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Source/Ingredient/Animation/ColladaAnimationChannel.h"
#include "Source/Ingredient/Animation/TransformerAnimation.h"
#include "support/AnimatedChain.h"
#include "support/VectorExpect.h"
#include "support/WarningCapture.h"

using namespace Quilvane;
using namespace QuilvanixTest;

namespace {

using Target = ColladaAnimationChannel::Element;

// A matrix as a document writes it, row by row: translation (4, 5, 6) in
// the fourth column and 0.5 in row 1, column 0.
const std::vector<float> kRowMajor = {1, 0, 0, 4, 0.5f, 1, 0, 5, 0, 0, 1, 6, 0, 0, 0, 1};

// Two keys at 0 and 1 s whose values have the given stride.
std::vector<ColladaAnimationChannel::Input> TwoKeys(uint32_t stride, const std::vector<double>& output)
{
    // The key count of 2 is stated apart from the numbers, so output has to hold 2 × stride of
    // them: {2, 3} fits stride 1, and two joined matrices, 32 numbers, fit stride 16.
    return {{QStringLiteral("INPUT"), AnimationCurveSource::FromArray({0.0, 1.0}, 1, 2)},
            {QStringLiteral("OUTPUT"), AnimationCurveSource::FromArray(output, stride, 2)},
            {QStringLiteral("INTERPOLATION"),
             AnimationCurveSource::FromNames({QStringLiteral("STEP"), QStringLiteral("STEP")})}};
}

// Gives one number per key, 2 and then 3, which suits a target that names a single component.
// Tests that need whole matrices or damaged inputs replace the inputs afterwards.
ColladaAnimationChannel Channel(Target element, std::vector<float> values, const char* target)
{
    ColladaAnimationChannel channel;
    channel.element = element;
    channel.values = std::move(values);
    channel.target = QString::fromLatin1(target);
    channel.slot = 1;
    channel.inputs = TwoKeys(1, {2.0, 3.0});
    return channel;
}

} // namespace

TEST(ColladaAnimationChannel, TheTargetDecidesTypeMemberAndFixedValues)
{
    AnimatedChain chain;
    const float unit = 10.0f; // centimetres

    // The member after the dot picks the component that is keyed. The three values stay as the
    // fixed vector, and being lengths they are multiplied by the unit: (1, 2, 3) becomes (10, 20,
    // 30).
    const ColladaAnimationChannel translate = Channel(Target::Translate, {1, 2, 3}, "node1/translate.X");
    // The raw pointer returned belongs to the caller. Holding it in a unique_ptr frees it even
    // when an ASSERT leaves the test early.
    std::unique_ptr<TransformerAnimation> moved(translate.CreateTransformerAnimation(chain.knee.get(), unit));
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(moved->GetTarget(), chain.knee.get());
    EXPECT_EQ(moved->uiAMIndex, 1u);
    EXPECT_EQ(moved->enTransformAnimationType, TransformAnimationType::Translate);
    EXPECT_EQ(moved->enTransformAnimationParamType, TransformAnimationParamType::X);
    ExpectNear(moved->v3Vector, vec3(10, 20, 30), 0.0f);
    ASSERT_EQ(moved->GetKeyCount(), 2u);
    EXPECT_EQ(moved->GetKeys()[1].fTime, 1.0f);
    // A scalar output sits in element 12 of its key's matrix whichever component it drives, so the
    // second output, 3, is found there as 30.
    EXPECT_EQ(moved->GetKeys()[1].m4Matrix[12], 30.0f); // a length: scaled
    EXPECT_EQ(moved->enInterpolationType, InterpolationType::Step);

    const ColladaAnimationChannel scale = Channel(Target::Scale, {1, 2, 3}, "node1/scale.Z");
    std::unique_ptr<TransformerAnimation> scaled(scale.CreateTransformerAnimation(chain.knee.get(), unit));
    ASSERT_NE(scaled, nullptr);
    EXPECT_EQ(scaled->enTransformAnimationParamType, TransformAnimationParamType::Z);
    // Scale factors are ratios, not lengths: neither the fixed vector nor the keyed 3 is
    // multiplied by the unit.
    ExpectNear(scaled->v3Vector, vec3(1, 2, 3), 0.0f);
    EXPECT_EQ(scaled->GetKeys()[1].m4Matrix[12], 3.0f);

    const ColladaAnimationChannel rotate = Channel(Target::Rotate, {0, 0, 1, 45}, "node1/rotateZ.ANGLE");
    std::unique_ptr<TransformerAnimation> turned(rotate.CreateTransformerAnimation(chain.knee.get(), unit));
    ASSERT_NE(turned, nullptr);
    EXPECT_EQ(turned->enTransformAnimationType, TransformAnimationType::Rotate);
    EXPECT_EQ(turned->enTransformAnimationParamType, TransformAnimationParamType::Angle);
    // The four rotation values are split: the first three are the axis, kept unscaled, while the
    // angle is what the keys supply.
    ExpectNear(turned->v3Vector, vec3(0, 0, 1), 0.0f);

    ColladaAnimationChannel element = Channel(Target::Matrix, kRowMajor, "node1/transform(3)(1)");
    std::unique_ptr<TransformerAnimation> entry(element.CreateTransformerAnimation(chain.knee.get(), unit));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->enTransformAnimationParamType, TransformAnimationParamType::MatrixElement);
    // The first index in parentheses is the column and the second the row. (3)(1) is therefore the
    // y translation, entry 3 × 4 + 1 = 13 when stored by columns.
    EXPECT_EQ(entry->uiCol, 3u);
    EXPECT_EQ(entry->uiRow, 1u);
    EXPECT_EQ(entry->m4Matrix[1], 0.5f); // column-major now
    EXPECT_EQ(entry->m4Matrix[13], 50.0f); // translation scaled
    EXPECT_EQ(entry->m4Matrix[15], 1.0f);
    EXPECT_EQ(entry->GetKeys()[0].m4Matrix[12], 20.0f); // column 3, row 1: a length

    // Whole matrices arrive row by row and are keyed column-major, with
    // their translation scaled.
    ColladaAnimationChannel whole = Channel(Target::Matrix, kRowMajor, "node1/transform");
    // Stride 16 needs sixteen numbers for each of the two keys, hence the same matrix twice.
    std::vector<double> twice(kRowMajor.begin(), kRowMajor.end());
    twice.insert(twice.end(), kRowMajor.begin(), kRowMajor.end());
    whole.inputs = TwoKeys(16, twice);
    std::unique_ptr<TransformerAnimation> matrices(whole.CreateTransformerAnimation(chain.knee.get(), unit));
    ASSERT_NE(matrices, nullptr);
    // A target without a member keys the whole matrix, which is reported as XYZ. Its z translation
    // of 6 becomes 60 at index 14.
    EXPECT_EQ(matrices->enTransformAnimationParamType, TransformAnimationParamType::XYZ);
    EXPECT_EQ(matrices->GetKeys()[1].m4Matrix[1], 0.5f);
    EXPECT_EQ(matrices->GetKeys()[1].m4Matrix[14], 60.0f);
}

TEST(ColladaAnimationChannel, ChannelsThatCannotBePlayedGiveNoAnimation)
{
    AnimatedChain chain;
    struct Case {
        const char* what;
        ColladaAnimationChannel channel;
        bool withNode;
    };
    ColladaAnimationChannel unevenOutput = Channel(Target::Translate, {1, 2, 3}, "node1/translate.X");
    // The times still describe two keys, so input and output disagree about the count.
    unevenOutput.inputs[1].source = AnimationCurveSource::FromArray({2.0}, 1, 1);
    ColladaAnimationChannel noInput = Channel(Target::Translate, {1, 2, 3}, "node1/translate.X");
    noInput.inputs.clear();
    ColladaAnimationChannel claimed = Channel(Target::Translate, {1, 2, 3}, "node1/translate.X");
    claimed.inputs[0].source.count = 0xffffffffu; // two times for four thousand million keys
    ColladaAnimationChannel oddStride = Channel(Target::Translate, {1, 2, 3}, "node1/translate");
    // Ten numbers do fill two keys of stride 5, so the count is consistent and the stride alone
    // rules the channel out.
    oddStride.inputs[1].source = AnimationCurveSource::FromArray({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 5, 2);
    const Case cases[] = {
        {"no transformer", Channel(Target::Translate, {1, 2, 3}, "node1/translate.X"), false},
        {"skew", Channel(Target::Other, {}, "node1/skew.ANGLE"), true},
        {"column 4", Channel(Target::Matrix, kRowMajor, "node1/transform(4)(0)"), true},
        {"negative row", Channel(Target::Matrix, kRowMajor, "node1/transform(0)(-1)"), true},
        {"element of a translate", Channel(Target::Translate, {1, 2, 3}, "node1/translate(0)(1)"), true},
        {"dot in the node id", Channel(Target::Translate, {1, 2, 3}, "left.arm/translate.X"), true},
        {"rotation by an axis component", Channel(Target::Rotate, {0, 0, 1, 45}, "node1/rotateZ.X"), true},
        {"output of 1 value for 2 keys", unevenOutput, true},
        {"no input", noInput, true},
        {"a count beyond the values", claimed, true},
        {"stride 5", oddStride, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Made anew in each pass and before the call, so that the warning of this case is the one
        // caught.
        WarningCapture warnings;
        std::unique_ptr<TransformerAnimation> made(
            c.channel.CreateTransformerAnimation(c.withNode ? chain.hip.get() : nullptr, 10.0f));
        EXPECT_EQ(made, nullptr);
        EXPECT_TRUE(warnings.Contains(c.channel.target) || warnings.Contains(QStringLiteral("stride")));
    }
}

TEST(ColladaAnimationChannel, SourcesTakeWholeValuesOnly)
{
    // Five numbers at stride 3 hold one whole value; 4 and 5 are dropped. Two values were
    // announced, so the source keeps what it has but reports itself incomplete.
    const AnimationCurveSource cut = AnimationCurveSource::FromArray({1, 2, 3, 4, 5}, 3, 2);
    EXPECT_EQ(cut.kind, AnimationCurveSource::Kind::Float3);
    EXPECT_EQ(cut.values, (std::vector<float>{1, 2, 3}));
    EXPECT_FALSE(cut.IsComplete());

    WarningCapture warnings;
    // Six numbers for one value of stride 6 would divide evenly, yet an unsupported stride keeps
    // nothing and leaves a warning.
    const AnimationCurveSource odd = AnimationCurveSource::FromArray({1, 2, 3, 4, 5, 6}, 6, 1);
    EXPECT_TRUE(odd.values.empty());
    EXPECT_FALSE(odd.IsComplete());
    EXPECT_TRUE(warnings.Contains(QStringLiteral("Unsupported stride: 6")));
}
