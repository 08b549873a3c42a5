/*
 * Checks how AvatarRoot stores, ranges and blends the numbers that shape a body, and how they
 * reach the skeleton. kShapeCases ties a setter, a getter and list positions together, and the
 * table-driven tests walk it beside RecordNames, so those two must keep the same order.
 * SizedAvatar supplies a grid of presets built by MakeBody(row, column), where the row drives
 * height and the column drives waist. SkinnedSizedAvatar adds a real skin for the one test that
 * reads joint positions after a resize. The later tests shorten or empty the lists, reach outside
 * the preset grid and gather measures across several roots.
 */
#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Source/Avatar/Avatar.h"
#include "Source/Avatar/HeightMeasure.h"
#include "Source/Avatar/SkinController.h"
#include "Source/Ingredient/Avatar/AvatarRoot.h"
#include "support/CapsuleBody.h"
#include "support/SizedAvatar.h"

using namespace Quilvane;
using QuilvanixTest::SizedAvatar;

namespace {

// Each key with its body values as the avatar size files number them: a
// length or a width, and the second side of the arm lengths (or -1).
struct ShapeCase {
    const char* key;
    // Held as member pointers so one loop can drive all the setters; the call needs the form
    // (root.*c.set)(value).
    void (AvatarRoot::*set)(float);
    float (Body::*get)() const;
    // Chooses the list that index refers to: true for listBodyFatnessMeasurement, false for
    // listBodyLengthMeasurement. The same number therefore means different things, as 7 is the arm
    // length in one and the bicep width in the other.
    bool width;
    int index;
    // Only the two arm lengths use this, since one setter call writes both sides: ArmLength fills
    // 7 and 8, UpperArmLength 9 and 10. A negative value must be tested before the cast to size_t,
    // which would turn -1 into a huge index.
    int secondIndex;
};

// Length position 5 has no row here although it counts towards the total height. A new row needs
// its record getter at the same place in RecordNames, because the two are compared by position.
const ShapeCase kShapeCases[] = {
    {"HeightToNeck", &AvatarRoot::SetHeightToNeck, &Body::GetHeightToNeck, false, 2, -1},
    {"HeightToWaist", &AvatarRoot::SetHeightToWaist, &Body::GetHeightToWaist, false, 1, -1},
    {"HeightToHip", &AvatarRoot::SetHeightToHip, &Body::GetHeightToHip, false, 0, -1},
    {"KneeToHeight", &AvatarRoot::SetKneeToHeight, &Body::GetKneeToHeight, false, 3, -1},
    {"NeckLength", &AvatarRoot::SetNeckLength, &Body::GetNeckLength, false, 4, -1},
    {"ShoulderLength", &AvatarRoot::SetShoulderLength, &Body::GetShoulderLength, false, 6, -1},
    {"ArmLength", &AvatarRoot::SetArmLength, &Body::GetArmLength, false, 7, 8},
    {"UpperArmLength", &AvatarRoot::SetUpperArmLength, &Body::GetUpperArmLength, false, 9, 10},
    {"HeadWidth", &AvatarRoot::SetHeadWidth, &Body::GetHeadWidth, true, 0, -1},
    {"NeckWidth", &AvatarRoot::SetNeckWidth, &Body::GetNeckWidth, true, 1, -1},
    {"UpperChestWidth", &AvatarRoot::SetUpperChestWidth, &Body::GetUpperChestWidth, true, 2, -1},
    {"UpperBackWidth", &AvatarRoot::SetUpperBackWidth, &Body::GetUpperBackWidth, true, 3, -1},
    {"ChestWidth", &AvatarRoot::SetChestWidth, &Body::GetChestWidth, true, 4, -1},
    {"WaistWidth", &AvatarRoot::SetWaistWidth, &Body::GetWaistWidth, true, 5, -1},
    {"HipWidth", &AvatarRoot::SetHipWidth, &Body::GetHipWidth, true, 6, -1},
    {"BicepWidth", &AvatarRoot::SetBicepWidth, &Body::GetBicepWidth, true, 7, -1},
    {"ElbowWidth", &AvatarRoot::SetElbowWidth, &Body::GetElbowWidth, true, 8, -1},
    {"ForearmWidth", &AvatarRoot::SetForearmWidth, &Body::GetForearmWidth, true, 9, -1},
    {"WristWidth", &AvatarRoot::SetWristWidth, &Body::GetWristWidth, true, 10, -1},
    {"HandWidth", &AvatarRoot::SetHandWidth, &Body::GetHandWidth, true, 11, -1},
    {"ThighWidth", &AvatarRoot::SetThighWidth, &Body::GetThighWidth, true, 12, -1},
    {"KneeWidth", &AvatarRoot::SetKneeWidth, &Body::GetKneeWidth, true, 13, -1},
    {"CalfWidth", &AvatarRoot::SetCalfWidth, &Body::GetCalfWidth, true, 14, -1},
    {"AnkleWidth", &AvatarRoot::SetAnkleWidth, &Body::GetAnkleWidth, true, 15, -1},
    {"FootWidth", &AvatarRoot::SetFootWidth, &Body::GetFootWidth, true, 16, -1},
};

// The names of the records the getters return, in the order of kShapeCases.
std::vector<QString> RecordNames(const AvatarRoot& root)
{
    // QString copies are returned, so the names stay valid whatever happens to the root's records
    // afterwards.
    return {root.GetHeightToNeckRecord().qsName,    root.GetHeightToWaistRecord().qsName,
            root.GetHeightToHipRecord().qsName,     root.GetKneeToHeightRecord().qsName,
            root.GetNeckLengthRecord().qsName,      root.GetShoulderLengthRecord().qsName,
            root.GetArmLengthRecord().qsName,       root.GetUpperArmLengthRecord().qsName,
            root.GetHeadWidthRecord().qsName,       root.GetNeckWidthRecord().qsName,
            root.GetUpperChestWidthRecord().qsName, root.GetUpperBackWidthRecord().qsName,
            root.GetChestWidthRecord().qsName,      root.GetWaistWidthRecord().qsName,
            root.GetHipWidthRecord().qsName,        root.GetBicepWidthRecord().qsName,
            root.GetElbowWidthRecord().qsName,      root.GetForearmWidthRecord().qsName,
            root.GetWristWidthRecord().qsName,      root.GetHandWidthRecord().qsName,
            root.GetThighWidthRecord().qsName,      root.GetKneeWidthRecord().qsName,
            root.GetCalfWidthRecord().qsName,       root.GetAnkleWidthRecord().qsName,
            root.GetFootWidthRecord().qsName};
}

// The sized avatar with a real skin in place of the counted one, so that
// its sizing data can resize it.
struct SkinnedSizedAvatar {
    // The order matters: the counted skin leaves the shape node before the real one is added, the
    // joints are bound while they stand in their initial pose, and only then does the root look up
    // its main skin and store the default pose.
    SkinnedSizedAvatar() : sized(2, 2)
    {
        InstallAvatarSkinQueries();
        shapeNode = sized.root->GetChild3D(1);
        shapeNode->RemoveController(sized.skin.get());
        // Four corners in two triangles, 0-1-2 and 0-2-3, which share the edge from 0 to 2.
        shape = QuilvanixTest::MakeShape(SizedAvatar::MakeBody(0, 0).listVertexPosition, {0, 1, 2, 0, 2, 3});
        skin = std::make_unique<SkinController>();
        skin->BuildFromShape(shape.get());
        shapeNode->AddController(skin.get());
        // One entry per vertex of the quad. Each vertex follows a single joint with full weight: 0
        // and 1 follow joint 1, 2 and 3 follow joint 2, so moving one joint stretches the quad.
        std::vector<JointWeight> weights(4);
        for (size_t v = 0; v < 4; ++v) {
            weights[v].uiInfluenceCount = 1;
            weights[v].arrJointIndex = {v < 2 ? 1u : 2u};
            weights[v].arrWeight = {1.0f};
        }
        // Inverse world matrices taken before any resizing. At this pose a joint's world matrix
        // times its bind matrix is the identity, so the skin starts undeformed.
        std::vector<mat4> bind;
        for (Transformer3D* joint : sized.joints)
            bind.push_back(Mat4Inverse(joint->GetWorldMatrix()));
        skin->SetJoints(sized.joints, bind, {sized.joints[0]}, std::move(weights));
        // Must follow the controller swap, or the root could not find the new skin.
        sized.root->FindMainSkinController();
        sized.root->StoreDefaultPose();
    }
    // The node is detached from the skin before the skin is destroyed, so that the tree in sized,
    // which is still alive here, keeps no pointer to a dead controller.
    ~SkinnedSizedAvatar()
    {
        shapeNode->RemoveController(skin.get());
        skin.reset();
    }

    // Declared first and therefore destroyed last, after the shape and the skin that were attached
    // to its nodes.
    SizedAvatar sized;
    // Points into the tree held by sized; it is not deleted here.
    Transformer3D* shapeNode = nullptr;
    std::unique_ptr<Shape> shape;
    std::unique_ptr<SkinController> skin;
};

} // namespace

// Follows a value all the way to a joint: one setter moves the top joint to 1400, then a blend at
// 1565 and 400, exactly the first preset's height and waist, brings it back to that preset's neck
// height of 1300.
TEST(AvatarRootBodyShape, SettersReshapeTheAvatar)
{
    SkinnedSizedAvatar avatar;
    AvatarRoot& root = *avatar.sized.root;
    ASSERT_TRUE(root.IsBodyMatrixValid());
    Transformer3D* top = avatar.sized.joints.back();
    // The top joint of a sample stands at its To Neck height.
    root.SetHeightToNeck(1400.0f);
    // Element 13 is the vertical part of the translation in the joint's world matrix.
    EXPECT_NEAR(top->GetWorldMatrix()[13], 1400.0f, 1e-2f);
    EXPECT_EQ(root.GetCurrentMeasurementValues().front(), 1400.0f);
    root.SetHeightAndFatness(1565.0f, 400.0f);
    EXPECT_NEAR(top->GetWorldMatrix()[13], 1300.0f, 1e-2f);
}

// Builds the expected lists from a copy of the old body, changing just the positions named in the
// table, and compares both lists whole. A setter that touched a neighbouring value, or the wrong
// list, would fail here.
TEST(AvatarRootBodyShape, EachSetterStoresOnlyItsBodyValues)
{
    for (const ShapeCase& c : kShapeCases) {
        SCOPED_TRACE(c.key);
        // A fresh avatar for each case keeps the 777 of one setter from showing up in the next
        // comparison.
        SizedAvatar avatar(2, 2);
        AvatarRoot& root = *avatar.root;
        // This must be a copy, while after is a reference: both would otherwise show the changed
        // body and the expected lists would already hold the result.
        const Body before = root.GetCurrentBody();
        (root.*c.set)(777.0f);
        const Body& after = root.GetCurrentBody();
        std::vector<float> lengths = before.listBodyLengthMeasurement;
        std::vector<float> widths = before.listBodyFatnessMeasurement;
        // Refers to one of the two local copies, so the edits below change the expectation and
        // leave the other list as it was.
        std::vector<float>& changed = c.width ? widths : lengths;
        changed[static_cast<size_t>(c.index)] = 777.0f;
        if (c.secondIndex >= 0)
            changed[static_cast<size_t>(c.secondIndex)] = 777.0f;
        EXPECT_EQ(after.listBodyLengthMeasurement, lengths);
        EXPECT_EQ(after.listBodyFatnessMeasurement, widths);
        EXPECT_EQ((after.*c.get)(), 777.0f);
    }
}

// Compares the names from the record getters with the names found at the table's positions in the
// root's own measure lists. For the arm lengths the first side's record is the expected one.
TEST(AvatarRootBodyShape, RecordsAreThoseOfTheirBodyValues)
{
    SizedAvatar avatar(2, 2);
    const std::vector<QString> names = RecordNames(*avatar.root);
    // Stops the test before the loop, which indexes kShapeCases by the size of names.
    ASSERT_EQ(names.size(), std::size(kShapeCases));
    for (size_t i = 0; i < names.size(); ++i) {
        const ShapeCase& c = kShapeCases[i];
        const size_t index = static_cast<size_t>(c.index);
        const QString expected =
            c.width ? avatar.root->GetFatnessMeasures()[index].qsName : avatar.root->GetLengthMeasures()[index].qsName;
        // An absent record also reads as an empty name, so without this check two missing names
        // would count as a match.
        EXPECT_FALSE(expected.isEmpty()) << c.key;
        EXPECT_EQ(names[i], expected) << c.key;
    }
}

// Positions past the end of a list must read as an empty record or 0, and setters aimed at them
// must write nothing.
TEST(AvatarRootBodyShape, ShortListsReadEmptyAndChangeNothing)
{
    SizedAvatar avatar(2, 2);
    AvatarRoot& root = *avatar.root;
    // As a damaged avatar file may leave them: the arm's second side, the
    // upper arm and the widths from the hand on are missing.
    root.GetLengthMeasures().resize(7);
    root.GetFatnessMeasures().resize(11);
    // Eight values keep positions 0 to 7, so the arm has its first side but not its second at 8.
    // SetArmLength must then leave both alone and not write half a pair.
    root.GetCurrentBody().listBodyLengthMeasurement.resize(8);
    root.GetCurrentBody().listBodyFatnessMeasurement.resize(11);
    // Taken after the shortening, so the comparisons below are against the short lists.
    const Body before = root.GetCurrentBody();

    EXPECT_TRUE(root.GetArmLengthRecord().qsName.isEmpty());
    EXPECT_EQ(root.GetArmLengthRecord().fMax, 0.0f);
    EXPECT_TRUE(root.GetFootWidthRecord().qsName.isEmpty());
    // Shoulder at length 6 and wrist at width 10 are the last records kept, which pins the
    // boundary from the inside.
    EXPECT_FALSE(root.GetShoulderLengthRecord().qsName.isEmpty());
    EXPECT_FALSE(root.GetWristWidthRecord().qsName.isEmpty());

    for (void (AvatarRoot::*set)(float) : {&AvatarRoot::SetArmLength, &AvatarRoot::SetUpperArmLength,
                                           &AvatarRoot::SetHandWidth, &AvatarRoot::SetFootWidth})
        (root.*set)(555.0f);
    EXPECT_EQ(root.GetCurrentBody().listBodyLengthMeasurement, before.listBodyLengthMeasurement);
    EXPECT_EQ(root.GetCurrentBody().listBodyFatnessMeasurement, before.listBodyFatnessMeasurement);
    EXPECT_EQ(root.GetCurrentBody().GetArmLength(), before.GetArmLength());
    EXPECT_EQ(root.GetCurrentBody().GetUpperArmLength(), 0.0f);

    // Emptied altogether, the ranges and the ratios are 0.
    root.GetLengthMeasures().clear();
    root.GetFatnessMeasures().clear();
    EXPECT_EQ(root.GetMinHeight(), 0.0f);
    EXPECT_EQ(root.GetMaxHeight(), 0.0f);
    EXPECT_EQ(root.GetMinFatness(), 0.0f);
    EXPECT_EQ(root.GetMaxFatness(), 0.0f);
    EXPECT_EQ(root.GetHeightRatio(1600.0f), 0.0f);
    EXPECT_EQ(root.GetFatnessRatio(400.0f), 0.0f);
}

// A ratio is (value - min) / (max - min): 1650 in 1505 to 1802 gives 145 / 297, about 0.48821. It
// is not clamped, as 1100 in 600 to 1000 gives 1.25.
TEST(AvatarRootBodyShape, RatiosArePositionsInTheRangeAndZeroForAnEmptyOne)
{
    BodyLengthMeasure length;
    length.fMin = 1505.0f;
    length.fMax = 1802.0f;
    EXPECT_NEAR(AvatarRoot::GetLengthRatio(length, 1650.0f), 0.48821f, 1e-5f);
    EXPECT_EQ(AvatarRoot::GetLengthRatio(length, 1505.0f), 0.0f);
    EXPECT_EQ(AvatarRoot::GetLengthRatio(length, 1802.0f), 1.0f);
    BodyFatnessMeasure width{QStringLiteral("Waist"), 600.0f, 1000.0f};
    EXPECT_FLOAT_EQ(AvatarRoot::GetWidthRatio(width, 1100.0f), 1.25f);

    length.fMax = length.fMin;
    width.fMax = width.fMin;
    // With no width to divide by, 1505 would be 0 / 0 for the length and the other two would be
    // infinite; all must come out as 0.
    for (float value : {1505.0f, 0.0f, 2000.0f}) {
        EXPECT_EQ(AvatarRoot::GetLengthRatio(length, value), 0.0f);
        EXPECT_EQ(AvatarRoot::GetWidthRatio(width, value), 0.0f);
    }

    SizedAvatar avatar(2, 2);
    AvatarRoot& root = *avatar.root;
    std::vector<BodyLengthMeasure>& lengths = root.GetLengthMeasures();
    // The height range adds up records 2, 4 and 5, the same positions whose values make the body's
    // height of 1300 + 90 + 175 = 1565.
    const float minimum = lengths[2].fMin + lengths[4].fMin + lengths[5].fMin;
    const float maximum = lengths[2].fMax + lengths[4].fMax + lengths[5].fMax;
    EXPECT_EQ(root.GetMinHeight(), minimum);
    EXPECT_EQ(root.GetMaxHeight(), maximum);
    EXPECT_FLOAT_EQ(root.GetHeightRatio((minimum + maximum) / 2), 0.5f);
    EXPECT_EQ(root.GetMinFatness(), root.GetFatnessMeasures()[5].fMin);
    EXPECT_EQ(root.GetMaxFatness(), root.GetFatnessMeasures()[5].fMax);
    EXPECT_EQ(root.GetFatness(), root.GetCurrentBody().GetWaistWidth());
    EXPECT_EQ(root.GetHeight(), 1300.0f + 90.0f + 175.0f);

    // Equal sums from differing records are an empty range as well.
    for (size_t i : {2, 4, 5})
        lengths[i].fMax = lengths[i].fMin;
    // The two offsets cancel in the sum, so the range is empty although records 2 and 4 are not.
    // The test for emptiness has to look at the sums, not at single records.
    lengths[2].fMax += 10.0f;
    lengths[4].fMax -= 10.0f;
    root.GetFatnessMeasures()[5].fMax = root.GetFatnessMeasures()[5].fMin;
    EXPECT_EQ(root.GetHeightRatio(1600.0f), 0.0f);
    EXPECT_EQ(root.GetFatnessRatio(400.0f), 0.0f);
}

// A copied preset brings its name along, so the name tells which preset was last taken.
TEST(AvatarRootBodyShape, BodyPresetCopiesOnlyAnExistingPreset)
{
    SizedAvatar avatar(2, 2);
    AvatarRoot& root = *avatar.root;
    root.SetBodyPreset(1, 0, false);
    EXPECT_EQ(root.GetCurrentBody().qsName, QStringLiteral("r1c0"));
    EXPECT_EQ(root.GetCurrentBody().listBodyLengthMeasurement, SizedAvatar::MakeBody(1, 0).listBodyLengthMeasurement);

    // A 2 by 2 grid has rows and columns 0 and 1. The pairs go past the rows, past the columns,
    // and past both; the body must stay r1c0.
    for (auto [row, column] : {std::pair<unsigned int, unsigned int>{2, 0}, {0, 2}, {7, 9}}) {
        root.SetBodyPreset(row, column, true);
        EXPECT_EQ(root.GetCurrentBody().qsName, QStringLiteral("r1c0")) << row << ", " << column;
    }

    // Re-blended at its own height and waist, a preset keeps its values.
    root.SetBodyPreset(0, 1, true);
    const Body preset = SizedAvatar::MakeBody(0, 1);
    EXPECT_NEAR(root.GetHeight(), preset.GetTotalHeight(), 1e-2f);
    EXPECT_NEAR(root.GetFatness(), preset.GetWaistWidth(), 1e-2f);
    EXPECT_NEAR(root.GetCurrentBody().GetShoulderLength(), preset.GetShoulderLength(), 1e-2f);
}

// For 1600 and 425 the row weight is (1600 - 1565) / 100 = 0.35 and the column weight (425 - 400)
// / 50 = 0.5.
TEST(AvatarRootBodyShape, HeightAndFatnessBlendThePresets)
{
    // Presets: heights 1565 and 1665 by row, waists 400 and 450 by column.
    SizedAvatar avatar(2, 2);
    AvatarRoot& root = *avatar.root;
    root.SetHeightAndFatness(1600.0f, 425.0f);
    EXPECT_NEAR(root.GetHeight(), 1600.0f, 1e-2f);
    EXPECT_NEAR(root.GetFatness(), 425.0f, 1e-2f);
    // The other values follow the same weights: shoulder by column, hip
    // height by row.
    EXPECT_NEAR(root.GetCurrentBody().GetShoulderLength(), 305.0f, 1e-2f);
    EXPECT_NEAR(root.GetCurrentBody().GetHeightToHip(), 821.0f, 1e-2f);

    // Setting one of the pair keeps the other at its current value, so the waist is still 425 here
    // and the height still 1640 after SetFatness.
    root.SetHeight(1640.0f);
    EXPECT_NEAR(root.GetHeight(), 1640.0f, 1e-2f);
    EXPECT_NEAR(root.GetFatness(), 425.0f, 1e-2f);
    root.SetFatness(410.0f);
    EXPECT_NEAR(root.GetHeight(), 1640.0f, 1e-2f);
    EXPECT_NEAR(root.GetFatness(), 410.0f, 1e-2f);

    // Far outside the presets the weights stop at 5 and -4.
    root.SetHeightAndFatness(10000.0f, -10000.0f);
    EXPECT_NEAR(root.GetHeight(), 1565.0f + 5 * 100.0f, 1e-2f);
    EXPECT_NEAR(root.GetFatness(), 400.0f - 4 * 50.0f, 1e-2f);
}

// A single row leaves no second height to blend with, so the table is invalid. Copying a preset
// still works, even with re-blending asked for, but setting height or waist changes nothing.
TEST(AvatarRootBodyShape, HeightAndFatnessNeedAValidPresetTable)
{
    SizedAvatar avatar(1, 2);
    AvatarRoot& root = *avatar.root;
    ASSERT_FALSE(root.IsBodyMatrixValid());
    const Body before = root.GetCurrentBody();
    root.SetHeightAndFatness(1600.0f, 425.0f);
    root.SetBodyPreset(0, 1, true);
    EXPECT_EQ(root.GetCurrentBody().listBodyFatnessMeasurement, SizedAvatar::MakeBody(0, 1).listBodyFatnessMeasurement);
    // Puts the starting body back through the writable reference, so the last two comparisons
    // judge SetHeight and SetFatness alone.
    root.GetCurrentBody() = before;
    root.SetHeight(1650.0f);
    root.SetFatness(440.0f);
    EXPECT_EQ(root.GetCurrentBody().listBodyLengthMeasurement, before.listBodyLengthMeasurement);
    EXPECT_EQ(root.GetCurrentBody().listBodyFatnessMeasurement, before.listBodyFatnessMeasurement);
}

// Collecting appends to the caller's vector in the order the roots were added, then in list order
// within a root; the null entry already there stays in front.
TEST(AvatarRootBodyShape, ManagerCollectsTheMeasuresOfEveryAvatarInOrder)
{
    HeightMeasure first, second, third;
    Avatar avatar;
    std::vector<Measure*> collected;
    avatar.CollectMeasures(collected);
    avatar.UpdateAllMeasures();
    EXPECT_TRUE(collected.empty());

    auto* a = new AvatarRoot(QStringLiteral("A"));
    auto* b = new AvatarRoot(QStringLiteral("B"));
    avatar.AddAvatarRoot(a);
    avatar.AddAvatarRoot(b);
    a->GetMeasures().push_back(&first);
    b->GetMeasures().push_back(&second);
    b->GetMeasures().push_back(&third);
    collected.push_back(nullptr);
    avatar.CollectMeasures(collected);
    EXPECT_EQ(collected, (std::vector<Measure*>{nullptr, &first, &second, &third}));
    // The measures are locals of this test, so the lists let go of them before Clear takes the
    // roots down.
    a->GetMeasures().clear();
    b->GetMeasures().clear();
    avatar.Clear();
}
