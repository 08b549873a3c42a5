/*
 * Checks arrangement points through their defaults, value map and stream storage, copying, editor
 * sliders, mirror names and choice of pan. Place fills a point with known values and ExpectPlaced
 * verifies them after each way of carrying them over. BinaryRecord builds the bytes of a record by
 * hand, so the reader is tested against a fixed layout and not just against its own writer. The
 * pan test goes through the shared Library instance and has to empty it again.
 */
#include <gtest/gtest.h>

#include "Simulation/Base/KqVariantMap.h"
#include "Source/Common/ValueMapText.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/Arrangement.h"
#include "Source/Ingredient/SceneGraph/Pan.h"
#include "tests/support/layouts/ByteLayout.h"
#include "tests/support/layouts/StreamFile.h"

using namespace Quilvane;
using QuilvanixTest::ByteLayout;
using QuilvanixTest::StreamFile;

namespace {

// Name, pan, shape type, spiral and the up-down flag differ from those of a new point, so a reader
// that drops one of them fails ExpectPlaced.
void Place(Arrangement& point)
{
    point.SetName(QStringLiteral("Chest_R"));
    point.SetPanName(QStringLiteral("Torso"));
    point.SetShapeType(Arrangement::kTypeCurved);
    point.SetArcLength(-0.255f);
    point.SetHeight(0.5f);
    point.SetOffset(-1.5f);
    point.SetAngle(45.0f);
    point.SetUpDownReverse(true);
    point.SetLeftRightReverse(true);
    point.SetSpiralType(Arrangement::kSpiralUp);
}

// Pass false for `withSpiral` when the source has no spiral field; the point must then still have
// the default, kSpiralDown.
void ExpectPlaced(const Arrangement& point, bool withSpiral)
{
    EXPECT_EQ(point.GetName(), QStringLiteral("Chest_R"));
    EXPECT_EQ(point.GetPanName(), QStringLiteral("Torso"));
    EXPECT_EQ(point.GetShapeType(), Arrangement::kTypeCurved);
    EXPECT_FLOAT_EQ(point.GetArcLength(), -0.255f);
    EXPECT_FLOAT_EQ(point.GetHeight(), 0.5f);
    EXPECT_FLOAT_EQ(point.GetOffset(), -1.5f);
    EXPECT_FLOAT_EQ(point.GetAngle(), 45.0f);
    EXPECT_TRUE(point.IsUpDownReversed());
    EXPECT_TRUE(point.IsLeftRightReversed());
    EXPECT_EQ(point.GetSpiralType(), withSpiral ? Arrangement::kSpiralUp : Arrangement::kSpiralDown);
}

// The binary record of the given version, laid out field by field.
ByteLayout BinaryRecord(uint32_t version)
{
    ByteLayout layout;
    layout.Text("Chest_R").Text("Torso").I32(1).F32(-0.255f).F32(0.5f).F32(-1.5f).F32(45.0f).Bool(true).Bool(true);
    // The spiral field exists from version 88 on and closes the record; 2 is kSpiralUp.
    if (version >= 88)
        layout.U32(2);
    return layout;
}

TEST(ArrangementTest, NewPointHasItsDefaults)
{
    Arrangement point;
    EXPECT_EQ(point.GetType(), 41);
    EXPECT_EQ(point.GetName(), QStringLiteral("Arrangement Point"));
    EXPECT_TRUE(point.GetPanName().isEmpty());
    EXPECT_EQ(point.GetShapeType(), Arrangement::kTypeFlat);
    EXPECT_EQ(point.GetSpiralType(), Arrangement::kSpiralDown);
    EXPECT_FALSE(point.IsUpDownReversed());
}

TEST(ArrangementTest, ValueMapRoundTripsAndKeepsFieldsOfMissingOrWrongKeys)
{
    Arrangement source;
    Place(source);
    source.SetMouseOver(true);
    KqVariantMap map;
    source.Save(map);
    // The mouse-over flag is passing state of the editor: it is set on the source but must not
    // reach the map or the point read from it.
    EXPECT_FALSE(KqVariantMapContains(map, "bMouseOver"));
    for (const char* key : {"qsName", "qsPanName", "enType", "fNormalizedArcLength", "fNormalizedHeight", "fOffset",
                            "fAngle", "bUpDownReverse", "bLeftRightReverse", "uiSpiralType"})
        EXPECT_TRUE(KqVariantMapContains(map, key)) << key;

    Arrangement read;
    read.Load(map);
    ExpectPlaced(read, true);
    EXPECT_FALSE(read.IsMouseOver());

    // A key of another kind or a number that is not finite keeps the field.
    KqVariantMapRemove(map, "enType");
    // The field expects another kind, so 3.0 is not converted and the shape type stays flat.
    KqVariantMapInsert(map, "enType", KqVariantFromFloat(3.0f));
    KqVariantMapRemove(map, "fAngle");
    KqVariantMapInsert(map, "fAngle", KqVariantFromFloat(NAN));
    KqVariantMapRemove(map, "qsPanName");
    Arrangement partly;
    // Set before loading, so that an angle kept at 10 can be told from one reset to its default.
    partly.SetAngle(10.0f);
    partly.Load(map);
    EXPECT_EQ(partly.GetShapeType(), Arrangement::kTypeFlat);
    EXPECT_FLOAT_EQ(partly.GetAngle(), 10.0f);
    EXPECT_TRUE(partly.GetPanName().isEmpty());
    EXPECT_FLOAT_EQ(partly.GetArcLength(), -0.255f);
}

TEST(ArrangementTest, StreamRecordsAtTheirVersionBoundaries)
{
    // The writer's newest form reads back whole.
    Arrangement source;
    Place(source);
    StreamFile written{QByteArray()};
    ASSERT_TRUE(source.WriteToStream(written.get()));
    // The position stands behind the written record, and C requires a reposition between writing
    // and reading the same stream.
    std::rewind(written.get());
    Arrangement read;
    // 1000 lies above each version boundary tested here, so the record is read in its newest form.
    ASSERT_TRUE(read.ReadFromStream(written.get(), 1000));
    ExpectPlaced(read, true);

    for (uint32_t version : {50u, 87u, 88u}) {
        StreamFile stream(BinaryRecord(version).bytes);
        Arrangement point;
        EXPECT_TRUE(point.ReadFromStream(stream.get(), version)) << version;
        ExpectPlaced(point, version >= 88);
        // The reader must consume exactly one record; a byte too few or too many would shift
        // whatever follows it in a larger stream.
        EXPECT_EQ(std::fgetc(stream.get()), EOF) << version;
    }

    struct TextCase {
        uint32_t version;
        const char* text;
        bool reversed;
    };
    // Text records gain the two reverse flags at version 40; at 39 both stay false. The second
    // flag is 2 and still reads as true, so any nonzero number will do. The shape type follows the
    // closing quote without a blank, and both line endings are accepted.
    for (const TextCase& c : {TextCase{39, "\"Chest_R\" \"Torso\"1 -0.255 0.5 -1.5 45\n", false},
                              TextCase{40, "\"Chest_R\" \"Torso\"1 -0.255 0.5 -1.5 45 1 2\r\n", true}}) {
        StreamFile stream(QByteArray(c.text));
        Arrangement point;
        EXPECT_TRUE(point.ReadFromStream(stream.get(), c.version)) << c.version;
        EXPECT_EQ(point.GetPanName(), QStringLiteral("Torso"));
        EXPECT_FLOAT_EQ(point.GetAngle(), 45.0f);
        EXPECT_EQ(point.IsUpDownReversed(), c.reversed);
        EXPECT_EQ(point.IsLeftRightReversed(), c.reversed);
    }
}

TEST(ArrangementTest, CutStreamsAreRefused)
{
    const std::vector<uint8_t> whole = BinaryRecord(88).bytes;
    // The last length drops a single byte of the spiral field, so even a record complete up to its
    // final field is refused.
    for (size_t length : {size_t(0), size_t(3), size_t(20), whole.size() - 1}) {
        StreamFile stream(whole, length);
        Arrangement point;
        EXPECT_FALSE(point.ReadFromStream(stream.get(), 88)) << length;
    }
    StreamFile text(QByteArray("\"Chest_R\" \"Torso\"1 nan"));
    Arrangement point;
    EXPECT_FALSE(point.ReadFromStream(text.get(), 45));
    EXPECT_FALSE(point.ReadFromStream(nullptr, 88));
}

TEST(ArrangementTest, CopiesTakeTheirOwnIdAndCopyPlacementKeepsStyle)
{
    Arrangement source;
    Place(source);
    Arrangement copy(source);
    EXPECT_NE(copy.GetID(), source.GetID());
    ExpectPlaced(copy, true);

    // CopyPlacement carries over the name, arc length and spiral, while shape type, angle and
    // reversal remain the target's own.
    Arrangement target;
    target.SetAngle(30.0f);
    target.CopyPlacement(source);
    EXPECT_EQ(target.GetName(), QStringLiteral("Chest_R"));
    EXPECT_FLOAT_EQ(target.GetArcLength(), -0.255f);
    EXPECT_EQ(target.GetSpiralType(), Arrangement::kSpiralUp);
    EXPECT_EQ(target.GetShapeType(), Arrangement::kTypeFlat);
    EXPECT_FLOAT_EQ(target.GetAngle(), 30.0f);
    EXPECT_FALSE(target.IsUpDownReversed());
}

} // namespace

TEST(ArrangementTest, EditorSlidersTruncateTowardZero)
{
    Arrangement point;
    point.SetArcLength(-0.255f);
    // Truncation comes before the shift by 50: -0.255 * 100 = -25.5 becomes -25, and -25 + 50 =
    // 25. Shifting first would give 24.5 and so 24.
    EXPECT_EQ(point.GetArcLengthSlider(), 25);
    point.SetArcLength(0.255f);
    EXPECT_EQ(point.GetArcLengthSlider(), 75);
    point.SetArcLengthSlider(25);
    EXPECT_FLOAT_EQ(point.GetArcLength(), -0.25f);
    point.SetHeightSlider(100);
    EXPECT_FLOAT_EQ(point.GetHeight(), 0.5f);
    point.SetOffset(-1.5f);
    EXPECT_EQ(point.GetOffsetSlider(), 49);
    // Reading and writing the offset slider are not inverses: -1.5 reads as 49, but writing 49
    // stores -2.0.
    point.SetOffsetSlider(49);
    EXPECT_FLOAT_EQ(point.GetOffset(), -2.0f);

    point.SetWrapDirection(1);
    EXPECT_EQ(point.GetSpiralType(), 2u);
    // Wrap direction 0 maps to spiral type 1 and direction 1 to type 2; an unlisted type such as 5
    // also reads as direction 1.
    point.SetSpiralType(5);
    EXPECT_EQ(point.GetWrapDirection(), 1);
    point.SetWrapDirection(0);
    EXPECT_EQ(point.GetSpiralType(), 1u);
}

TEST(ArrangementTest, MirrorNamesPairByTheirSuffix)
{
    struct Case {
        const char* a;
        const char* b;
        bool pair;
    };
    // Names pair when they differ only in a closing _R and _L, in either order and regardless of
    // case. A marker in the middle does not count, nor does a name pair with itself.
    for (const Case& c :
         {Case{"Chest_R", "Chest_L", true}, Case{"chest_r", "CHEST_L", true}, Case{"Chest_L", "Chest_R", true},
          Case{"Arm_R_Upper", "Arm_L_Upper", false}, Case{"Front", "Back", false}, Case{"Chest_R", "Chest_R", false}}) {
        EXPECT_EQ(Arrangement::IsMirrorNamePair(QString::fromLatin1(c.a), QString::fromLatin1(c.b)), c.pair)
            << c.a << " " << c.b;
    }
}

TEST(ArrangementTest, PanChoicesFollowTheDocumentsVolumes)
{
    Pan torso;
    torso.SetName(QStringLiteral("Torso"));
    Pan arm;
    arm.SetName(QStringLiteral("Arm_L"));
    Library::GetInstance()->GetPans().push_back(&torso);
    Library::GetInstance()->GetPans().push_back(&arm);
    EXPECT_EQ(Arrangement::GetPanNameList(), QStringList({"Torso", "Arm_L", "not assigned"}));
    Arrangement point;
    // An empty pan name gives -1, not the index of the "not assigned" entry.
    EXPECT_EQ(point.GetPanIndex(), -1);
    point.SetPanByIndex(1);
    EXPECT_EQ(point.GetPanName(), QStringLiteral("Arm_L"));
    EXPECT_EQ(point.GetPanIndex(), 1);
    point.SetPanByIndex(-1);
    EXPECT_EQ(point.GetPanName(), QStringLiteral("Arm_L"));
    // With two pans, index 2 is the "not assigned" entry and clears the name, whereas -1 above is
    // ignored.
    point.SetPanByIndex(2);
    EXPECT_TRUE(point.GetPanName().isEmpty());
    // The library holds pointers to the local pans, so they must leave its list before they go out
    // of scope. Destroying the instance lets the next test start with a new one.
    Library::GetInstance()->GetPans().clear();
    Library::DestroyInstance();
}
