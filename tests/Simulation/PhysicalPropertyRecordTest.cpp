/*
 * Checks the cloth material record: its defaults, comparison, copying, stretch curve clean-up,
 * button head preset, and saving to and loading from a value map. Most tests start from the record
 * built by Filled(), change or reload it, and compare the result field by field. The map tests
 * build a KqVariantMap by hand or through Save, often pass it through its byte form, and Load it
 * into a record that already holds values. That starting state matters because Load writes over a
 * live record: what a map lacks, or holds in an unusable form, must leave the old value in place.
 */
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Simulation/Base/KqVariantBytes.h"
#include "Simulation/Base/KqVariantMap.h"
#include "Simulation/PhysicalProperty.h"
#include "support/WarningCapture.h"
#include "support/layouts/ValueMapLayout.h"

using namespace Quilvane;
using QuilvanixTest::WarningCapture;

namespace {

// Compares unequal to everything, itself included, so a test that loads it has to check that the
// old value is still there rather than look for the NaN.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// A record with every field away from its default and curves of three points.
PhysicalProperty Filled()
{
    PhysicalProperty p;
    p.enFabricType = 3;
    p.fDensity = 0.00025f;
    p.fThickness = 0.7f;
    p.fSuK = 1;
    p.fSvK = 2;
    p.fHK = 3;
    p.fBuK = 4;
    p.fBvK = 5;
    p.fBuLR = 0.6f;
    p.fBvLR = 0.7f;
    p.fIDS = 0.002f;
    p.fFriction = 0.3f;
    p.fBucklingStiffnessU = 0.4f;
    p.fBucklingStiffnessV = 0.5f;
    // The stiffness ratios of the three stretch and shear curves never fall and their first length
    // ratio is at most 1. The running maximum of NormalizeStretchCurves therefore changes nothing
    // here, and a loaded record can be compared with its source point by point.
    p.listNonlinearSuK = {{0.9f, 1.0f}, {1.1f, 2.0f}, {1.3f, 4.0f}};
    p.listNonlinearSvK = {{1.0f, 1.5f}, {1.2f, 1.5f}, {1.4f, 3.0f}};
    p.listNonlinearHK = {{0.5f, 0.25f}, {1.0f, 0.5f}, {2.0f, 0.75f}};
    p.listNonlinearBuK = {{0, 10}, {30, 5}, {60, 2}};
    p.listNonlinearBvK = {{0, 20}, {45, 8}, {90, 30}};
    PhysicalProperty_RawData& raw = p.mapRawData;
    raw.fFabricBendingType = FabricBendingWoven;
    raw.fRectangleSampleSizeWidth = 250;
    raw.fRectangleSampleSizeHeight = 25;
    raw.fThicknessDensity = 0.45f;
    raw.fMassDensity = 180;
    raw.fContactDIstanceWeft1 = 11;
    raw.fContactDIstanceWeft2 = 12;
    raw.fContactDIstanceWarp1 = 13;
    raw.fContactDIstanceWarp2 = 14;
    // The six series hold 3, 4, 1, 0, 2 and 2 values. Length and force lists of one direction need
    // not match in size, and the empty one makes the round trip cover a list without elements.
    raw.fWeftLengthList = {0, 1.5f, 3};
    raw.fWeftForceList = {0, 2, 5, 9};
    raw.fWarpLengthList = {0.5f};
    raw.fWarpForceList = {};
    raw.fBiasLengthList = {1, 2};
    raw.fBiasForceList = {-1, 0.125f};
    return p;
}

// What a reader must reproduce of a record: the physical values, the type
// and the test data.
void ExpectSameRecord(const PhysicalProperty& a, const PhysicalProperty& b)
{
    // Equals leaves out the fabric type and the raw data, so both need their own check here. No
    // NaN may be in either record, as it would make even two true copies differ.
    EXPECT_TRUE(a.Equals(b));
    EXPECT_EQ(a.enFabricType, b.enFabricType);
    EXPECT_TRUE(a.mapRawData == b.mapRawData);
}

// Builds one series element in its stored form, a map with a single float under the given key. A
// test can pass a key that does not fit the list to get an element the reader must skip.
KqVariant FloatEntry(const char* key, float value)
{
    KqVariantMap entry;
    KqVariantMapInsert(entry, key, KqVariantFromFloat(value));
    return KqVariantFromMap(entry);
}

// The map through its byte form and back, as a file would carry it.
KqVariantMap ThroughBytes(const KqVariantMap& map)
{
    std::vector<uint8_t> bytes;
    // These are EXPECT and not ASSERT because a fatal gtest assertion returns without a value,
    // which a function returning a map cannot do. After a failure the caller goes on with whatever
    // was read.
    EXPECT_TRUE(KqVariantMapToByteVector(map, bytes));
    KqVariantMap read;
    EXPECT_TRUE(KqVariantMapFromByteVector(read, bytes));
    return read;
}

} // namespace

TEST(PhysicalProperty, ConstructorDefaults)
{
    // EXPECT_EQ compares floats exactly, so a default changed by even one bit fails. Code that
    // starts from a plain record, such as the table of the next test, builds on these values.
    const PhysicalProperty p;
    EXPECT_EQ(p.enFabricType, 0);
    EXPECT_EQ(p.fDensity, 0.0003f);
    EXPECT_EQ(p.fThickness, 0.5f);
    EXPECT_EQ(p.fSuK, 100000.0f);
    EXPECT_EQ(p.fSvK, 100000.0f);
    EXPECT_EQ(p.fHK, 10000.0f);
    EXPECT_EQ(p.fBuK, 2000.0f);
    EXPECT_EQ(p.fBvK, 2000.0f);
    EXPECT_EQ(p.fBuLR, 0.8f);
    EXPECT_EQ(p.fBvLR, 0.8f);
    EXPECT_EQ(p.fIDS, 0.0001f);
    EXPECT_EQ(p.fFriction, 0.03f);
    EXPECT_EQ(p.fBucklingStiffnessU, 0.8f);
    EXPECT_EQ(p.fBucklingStiffnessV, 0.8f);
    EXPECT_TRUE(p.listNonlinearSuK.empty() && p.listNonlinearSvK.empty() && p.listNonlinearHK.empty());
    EXPECT_TRUE(p.listNonlinearBuK.empty() && p.listNonlinearBvK.empty());
    const PhysicalProperty_RawData& raw = p.mapRawData;
    EXPECT_EQ(raw.fFabricBendingType, 0);
    EXPECT_EQ(raw.fRectangleSampleSizeWidth, 200.0f);
    EXPECT_EQ(raw.fRectangleSampleSizeHeight, 30.0f);
    EXPECT_EQ(raw.fThicknessDensity, 0.0f);
    EXPECT_EQ(raw.fContactDIstanceWarp2, 0.0f);
    EXPECT_TRUE(raw.fWeftLengthList.empty() && raw.fBiasForceList.empty());
}

TEST(PhysicalProperty, EqualsComparesThePhysicalValuesAndCurvesOnly)
{
    using Change = std::function<void(PhysicalProperty&)>;
    // One change to a default record, and whether Equals should still call the two records equal
    // afterwards.
    struct Row {
        const char* what;
        Change change;
        bool equal;
    };
    // Each change moves its field off the default, for example density from 0.0003 to 0.0006,
    // since a row that wrote the default again would prove nothing. The curve rows go from no
    // points to one, so there the two records already differ in the number of points. The first
    // four rows touch the type or the raw data and must stay equal.
    const std::vector<Row> rows = {
        {"fabric type", [](PhysicalProperty& p) { p.enFabricType = 4; }, true},
        {"raw bending type", [](PhysicalProperty& p) { p.mapRawData.fFabricBendingType = 2; }, true},
        {"raw swatch", [](PhysicalProperty& p) { p.mapRawData.fRectangleSampleSizeWidth = 1; }, true},
        {"raw series",
         [](PhysicalProperty& p) {
             p.mapRawData.fWarpForceList = {1, 2};
         },
         true},
        {"density", [](PhysicalProperty& p) { p.fDensity *= 2; }, false},
        {"thickness", [](PhysicalProperty& p) { p.fThickness = 1; }, false},
        {"weft stretch", [](PhysicalProperty& p) { p.fSuK = 1; }, false},
        {"warp stretch", [](PhysicalProperty& p) { p.fSvK = 1; }, false},
        {"shear", [](PhysicalProperty& p) { p.fHK = 1; }, false},
        {"weft bending", [](PhysicalProperty& p) { p.fBuK = 1; }, false},
        {"warp bending", [](PhysicalProperty& p) { p.fBvK = 1; }, false},
        {"damping", [](PhysicalProperty& p) { p.fIDS = 1; }, false},
        {"weft buckling ratio", [](PhysicalProperty& p) { p.fBuLR = 1; }, false},
        {"warp buckling ratio", [](PhysicalProperty& p) { p.fBvLR = 1; }, false},
        {"friction", [](PhysicalProperty& p) { p.fFriction = 1; }, false},
        {"weft buckling stiffness", [](PhysicalProperty& p) { p.fBucklingStiffnessU = 1; }, false},
        {"warp buckling stiffness", [](PhysicalProperty& p) { p.fBucklingStiffnessV = 1; }, false},
        {"weft curve length ratio",
         [](PhysicalProperty& p) {
             p.listNonlinearSuK = {{1.0f, 0.0f}};
         },
         false},
        {"warp curve stiffness ratio",
         [](PhysicalProperty& p) {
             p.listNonlinearSvK = {{0.0f, 1.0f}};
         },
         false},
        {"shear curve point", [](PhysicalProperty& p) { p.listNonlinearHK = {{}}; }, false},
        {"weft bending angle",
         [](PhysicalProperty& p) {
             p.listNonlinearBuK = {{1.0f, 0.0f}};
         },
         false},
        {"warp bending stiffness",
         [](PhysicalProperty& p) {
             p.listNonlinearBvK = {{0.0f, 1.0f}};
         },
         false},
        {"NaN density", [](PhysicalProperty& p) { p.fDensity = kNaN; }, false},
    };
    const PhysicalProperty defaults;
    EXPECT_TRUE(defaults.Equals(PhysicalProperty()));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        PhysicalProperty changed;
        row.change(changed);
        // Both directions are compared, so a check that walks only the curves of one side, and
        // would find nothing to compare in an empty one, is caught.
        EXPECT_EQ(changed.Equals(defaults), row.equal);
        EXPECT_EQ(defaults.Equals(changed), row.equal);
    }
    // A NaN does not even equal itself.
    PhysicalProperty withNaN;
    // The NaN sits in a curve point, so this also shows that curve values are really compared and
    // that comparing a record with itself takes no shortcut.
    withNaN.listNonlinearBuK = {{kNaN, 1.0f}};
    EXPECT_FALSE(withNaN.Equals(withNaN));
}

TEST(PhysicalProperty, CopyPhysicalValuesKeepsTypeAndRawData)
{
    const PhysicalProperty source = Filled();
    PhysicalProperty target;
    target.enFabricType = 1;
    target.mapRawData.fMassDensity = 99;
    target.mapRawData.fWeftLengthList = {7};
    // The target's curves start with five points and the source's have three. A copy that only
    // wrote over the leading points would leave two stale ones behind, which the size checks below
    // would catch.
    target.listNonlinearSuK.assign(5, NonlinearStiffness(2, 2));
    target.listNonlinearBvK.assign(5, NonlinearBendingStiffness(2, 2));
    target.CopyPhysicalValues(source);

    EXPECT_TRUE(target.Equals(source));
    ASSERT_EQ(target.listNonlinearSuK.size(), 3u);
    EXPECT_EQ(target.listNonlinearSuK[2], NonlinearStiffness(1.3f, 4.0f));
    EXPECT_EQ(target.listNonlinearBvK.size(), 3u);
    EXPECT_EQ(target.enFabricType, 1);
    EXPECT_EQ(target.mapRawData.fMassDensity, 99.0f);
    EXPECT_EQ(target.mapRawData.fWeftLengthList, std::vector<float>{7});

    // The copy constructor takes everything.
    const PhysicalProperty copy(source);
    ExpectSameRecord(copy, source);
}

TEST(PhysicalProperty, NormalizeStretchCurvesMakesARunningMaximum)
{
    PhysicalProperty p;
    // The first length ratio is cut to 1, so 1.2 becomes 1.0, and each stiffness ratio is raised
    // to the largest one before it: 2, 1.5, 3 becomes 2, 2, 3.
    p.listNonlinearSuK = {{1.2f, 2.0f}, {1.3f, 1.5f}, {1.4f, 3.0f}};
    // A first length ratio below 1 stays at 0.9. The stiffness ratio 1 is raised to the 5 before
    // it, while the smaller length ratio 0.5 stays in second place.
    p.listNonlinearSvK = {{0.9f, 5.0f}, {0.5f, 1.0f}};
    p.listNonlinearHK = {{1.0f, 1.0f}};
    // Has the same kind of first point and dip as the weft stretch curve, but must come out
    // unchanged: bending curves are not normalized.
    p.listNonlinearBuK = {{1.2f, 2.0f}, {1.3f, 1.5f}};
    p.NormalizeStretchCurves();

    const std::vector<NonlinearStiffness> weft = {{1.0f, 2.0f}, {1.3f, 2.0f}, {1.4f, 3.0f}};
    EXPECT_EQ(p.listNonlinearSuK, weft);
    // Later length ratios are neither clamped nor sorted.
    const std::vector<NonlinearStiffness> warp = {{0.9f, 5.0f}, {0.5f, 5.0f}};
    EXPECT_EQ(p.listNonlinearSvK, warp);
    EXPECT_EQ(p.listNonlinearHK, std::vector<NonlinearStiffness>({{1.0f, 1.0f}}));
    const std::vector<NonlinearBendingStiffness> bending = {{1.2f, 2.0f}, {1.3f, 1.5f}};
    EXPECT_EQ(p.listNonlinearBuK, bending);
}

TEST(PhysicalProperty, ButtonHeadPresetLeavesThicknessTypeCurvesAndRawData)
{
    // Starting from Filled() makes the writes visible. The preset's density of 0.0003 and friction
    // of 0.03 are also the constructor defaults, so on a fresh record a missing assignment of
    // either would go unnoticed.
    PhysicalProperty p = Filled();
    const PhysicalProperty before = p;
    p.SetButtonHeadPreset();
    EXPECT_EQ(p.fDensity, 0.0003f);
    EXPECT_EQ(p.fSuK, 320000.0f);
    EXPECT_EQ(p.fSvK, 320000.0f);
    EXPECT_EQ(p.fHK, 320000.0f);
    EXPECT_EQ(p.fBuK, 15000.0f);
    EXPECT_EQ(p.fBvK, 15000.0f);
    EXPECT_EQ(p.fIDS, 0.0001f);
    EXPECT_EQ(p.fBuLR, 0.01f);
    EXPECT_EQ(p.fBvLR, 0.01f);
    EXPECT_EQ(p.fFriction, 0.03f);
    EXPECT_EQ(p.fBucklingStiffnessU, 0.99f);
    EXPECT_EQ(p.fBucklingStiffnessV, 0.99f);
    EXPECT_EQ(p.fThickness, before.fThickness);
    EXPECT_EQ(p.enFabricType, before.enFabricType);
    EXPECT_EQ(p.listNonlinearSuK, before.listNonlinearSuK);
    EXPECT_EQ(p.listNonlinearBvK, before.listNonlinearBvK);
    EXPECT_TRUE(p.mapRawData == before.mapRawData);
}

TEST(PhysicalPropertyValueMap, SaveLoadCompare)
{
    const PhysicalProperty source = Filled();
    KqVariantMap map;
    source.Save(map);
    // The 20 entries are the fabric type, 13 physical values, five curves and one nested map with
    // the raw data. A new saved field has to raise this number.
    EXPECT_EQ(map.Size(), 20u);

    PhysicalProperty loaded;
    loaded.Load(ThroughBytes(map));
    ExpectSameRecord(loaded, source);

    // Empty series and curves come back empty, even into a record that had some.
    PhysicalProperty empty;
    KqVariantMap emptyMap;
    empty.Save(emptyMap);
    PhysicalProperty reused = Filled();
    // The saved map has a key for each empty list, and a list of zero elements cuts the old one to
    // nothing. A missing key would instead leave the old values of Filled() standing.
    reused.Load(ThroughBytes(emptyMap));
    ExpectSameRecord(reused, empty);
}

TEST(PhysicalPropertyValueMap, SeriesAreListsOfSingleValueMaps)
{
    PhysicalProperty_RawData raw;
    raw.fWarpForceList = {1.5f, -2.0f};
    KqVariantMap map;
    raw.Save(map);
    // The 15 entries are the bending type, eight single values and six series. Empty series count
    // too, because they are written as empty lists.
    EXPECT_EQ(map.Size(), 15u);
    int type = -1;
    EXPECT_TRUE(KqVariantMapGetInt(map, "fFabricBendingType", type));

    KqVariantArray list;
    // The list and its elements use different keys: the list is stored under a name starting with
    // Kq, while the one entry of each element carries the field's own name. A reader has to use
    // both.
    ASSERT_TRUE(KqVariantMapGetList(map, "KqWarpForceList", list));
    ASSERT_EQ(list.size(), 2u);
    for (size_t i = 0; i < list.size(); ++i) {
        KqVariantMap element;
        ASSERT_TRUE(list[i].toMap(element));
        EXPECT_EQ(element.Size(), 1u);
        float value = 0;
        EXPECT_TRUE(KqVariantMapGetFloat(element, "fWarpForceList", value));
        EXPECT_EQ(value, raw.fWarpForceList[i]);
    }
    KqVariantArray none;
    ASSERT_TRUE(KqVariantMapGetList(map, "KqBiasLengthList", none));
    EXPECT_TRUE(none.empty());

    KqVariantMap point;
    NonlinearBendingStiffness(30, 4).Save(point);
    EXPECT_EQ(point.Size(), 2u);
    NonlinearBendingStiffness read;
    read.Load(point);
    EXPECT_EQ(read, NonlinearBendingStiffness(30, 4));
    // A point's missing key leaves its field.
    KqVariantMap half;
    KqVariantMapInsert(half, "fStiffnessRatio", KqVariantFromFloat(3));
    NonlinearStiffness stretch(0.5f, 1);
    stretch.Load(half);
    EXPECT_EQ(stretch, NonlinearStiffness(0.5f, 3));
}

// The elements of a list share one kind, so an element that does not parse
// as a map is a map value with damaged bytes, or every element is of
// another kind.
TEST(PhysicalPropertyValueMap, AnElementThatIsNoMapKeepsItsValue)
{
    // The value has the kind of a map, so it may stand in a list of maps, but its two bytes do not
    // parse as one.
    const KqVariant damaged(KQVARIANT_MAP, "\x05\x01", 2);
    KqVariantMap map;
    KqVariantMapInsert(map, "KqWarpForceList",
                       KqVariantFromList({FloatEntry("fWarpForceList", 1), FloatEntry("fWarpForceList", 2), damaged,
                                          FloatEntry("fWarpForceList", 4)}));
    // An element of the wrong inner key keeps its value too.
    KqVariantMapInsert(map, "KqBiasLengthList",
                       KqVariantFromList({FloatEntry("fBiasForceList", 5), FloatEntry("fBiasLengthList", 6)}));

    PhysicalProperty_RawData longer;
    // The stored list has four elements, so the six values are cut to four. Positions 0, 1 and 3
    // take 1, 2 and 4, and position 2, where the damaged element stands, keeps its 7.
    longer.fWarpForceList = {0, 0, 7, 0, 0, 0};
    // Grows from one value to two. The first element has the wrong inner key, so 8 stays, and the
    // second brings 6.
    longer.fBiasLengthList = {8};
    longer.Load(map);
    EXPECT_EQ(longer.fWarpForceList, (std::vector<float>{1, 2, 7, 4}));
    EXPECT_EQ(longer.fBiasLengthList, (std::vector<float>{8, 6}));

    PhysicalProperty_RawData shorter;
    // Grows from one value to four, and added values start at 0. The damaged third element
    // therefore leaves a 0, while the old 3 is replaced by 1.
    shorter.fWarpForceList = {3};
    shorter.Load(map);
    EXPECT_EQ(shorter.fWarpForceList, (std::vector<float>{1, 2, 0, 4}));

    // The same holds for curve points; an added stretch point starts at (1, 1).
    KqVariantMap record;
    // Both elements are floats and not maps, so neither point is read, yet the list still sets the
    // number of points to two.
    KqVariantMapInsert(record, "listNonlinearSvK", KqVariantFromList({KqVariantFromFloat(1), KqVariantFromFloat(2)}));
    PhysicalProperty p;
    p.listNonlinearSvK = {{0.5f, 2.0f}};
    p.Load(record);
    // The first point keeps (0.5, 2). The added one starts at (1, 1) and ends at (1, 2), because
    // loading also applies the running maximum to the stretch curve and raises 1 to the 2 before
    // it.
    EXPECT_EQ(p.listNonlinearSvK, (std::vector<NonlinearStiffness>{{0.5f, 2.0f}, {1.0f, 2.0f}}));
}

TEST(PhysicalPropertyValueMap, AbsentKeysLeaveTheirFields)
{
    PhysicalProperty_RawData raw = Filled().mapRawData;
    const PhysicalProperty_RawData before = raw;
    KqVariantMap withoutLists;
    KqVariantMapInsert(withoutLists, "fMassDensity", KqVariantFromFloat(5));
    raw.Load(withoutLists);
    EXPECT_EQ(raw.fMassDensity, 5.0f);
    // Puts back the one value the map did change, so a single comparison then covers all the other
    // fields.
    raw.fMassDensity = before.fMassDensity;
    EXPECT_TRUE(raw == before);

    PhysicalProperty p = Filled();
    p.Load(KqVariantMap());
    ExpectSameRecord(p, Filled());
}

TEST(PhysicalPropertyValueMap, WrongKindsAreRefusedWithTheConversionMessage)
{
    KqVariantMap raw;
    // No kind is converted to a neighbouring one: a float or an unsigned integer is not taken for
    // an enum, an integer not for a float, and a single float not for a list. The stored values
    // differ from those of Filled(), so an accepted one would show.
    KqVariantMapInsert(raw, "fFabricBendingType", KqVariantFromFloat(2));
    KqVariantMapInsert(raw, "fMassDensity", KqVariantFromInt(3));
    KqVariantMapInsert(raw, "KqWeftLengthList", KqVariantFromFloat(1));
    KqVariantMap map;
    KqVariantMapInsert(map, "enFabricType", KqVariantFromUInt(2));
    KqVariantMapInsert(map, "mapRawData", KqVariantFromMap(raw));

    PhysicalProperty p = Filled();
    // The capture has to exist before Load runs, because the messages are printed during the call.
    QuilvanixTest::WarningCapture capture;
    p.Load(map);
    const std::string printed = capture.Printed();
    EXPECT_NE(printed.find("Wrong type-conversion : toEnum()\n"), std::string::npos);
    EXPECT_NE(printed.find("Wrong type-conversion : toFloat()\n"), std::string::npos);
    ExpectSameRecord(p, Filled());
}

// Values that are no finite numbers never reach the record: the solver would
// carry them into every step.
TEST(PhysicalPropertyValueMap, NonFiniteValuesAreRefused)
{
    KqVariantMap raw;
    KqVariantMapInsert(raw, "fContactDIstanceWeft1", KqVariantFromFloat(kInf));
    // Each element is judged by itself. The NaN is refused and position 0 keeps its old 0,
    // position 1 takes 8, and the series shrinks from four values to the two of the list.
    KqVariantMapInsert(raw, "KqWeftForceList",
                       KqVariantFromList({FloatEntry("fWeftForceList", kNaN), FloatEntry("fWeftForceList", 8)}));
    KqVariantMap curvePoint;
    // Only the bad half of the point is refused. The first shear point keeps its length ratio 0.5
    // and takes the stiffness ratio 6, and the curve shrinks from three points to one.
    KqVariantMapInsert(curvePoint, "fLengthRatio", KqVariantFromFloat(-kInf));
    KqVariantMapInsert(curvePoint, "fStiffnessRatio", KqVariantFromFloat(6));
    KqVariantMap map;
    KqVariantMapInsert(map, "fSuK", KqVariantFromFloat(kNaN));
    KqVariantMapInsert(map, "fThickness", KqVariantFromFloat(-kInf));
    KqVariantMapInsert(map, "listNonlinearHK", KqVariantFromList({KqVariantFromMap(curvePoint)}));
    KqVariantMapInsert(map, "mapRawData", KqVariantFromMap(raw));

    PhysicalProperty p = Filled();
    WarningCapture warnings;
    p.Load(ThroughBytes(map));
    EXPECT_EQ(p.fSuK, Filled().fSuK);
    EXPECT_EQ(p.fThickness, Filled().fThickness);
    EXPECT_EQ(p.listNonlinearHK, (std::vector<NonlinearStiffness>{{0.5f, 6.0f}}));
    EXPECT_EQ(p.mapRawData.fContactDIstanceWeft1, 11.0f);
    EXPECT_EQ(p.mapRawData.fWeftForceList, (std::vector<float>{0, 8}));
    EXPECT_TRUE(warnings.Contains(QStringLiteral("fSuK is not a finite number")));
    EXPECT_TRUE(warnings.Contains(QStringLiteral("fWeftForceList is not a finite number")));
}

// A list whose header promises more elements than its bytes hold is refused
// before anything is sized by its count; the series stays as it was.
TEST(PhysicalPropertyValueMap, ACountBeyondTheBytesIsRefused)
{
    // The bytes of one valid series element, used as the content of every list below, so that a
    // refusal can come only from the claimed count.
    QByteArray one;
    {
        KqVariantMap element;
        KqVariantMapInsert(element, "fBiasLengthList", KqVariantFromFloat(1));
        const KqVariant packed = KqVariantFromMap(element);
        one = QByteArray(reinterpret_cast<const char*>(packed.Data()), static_cast<qsizetype>(packed.Size()));
    }
    struct Row {
        const char* what;
        uint32_t claimed;
    };
    // 0x7FFFFFFF is the largest signed 32-bit value, and 0xFFFFFFFF would turn into -1 if it were
    // read as signed. A reader that multiplies the count by an element size could also overflow
    // and pass its own length check.
    for (const Row& row : {Row{"a few more", 3u}, Row{"near 2^31", 0x7FFFFFFFu}, Row{"2^32 - 1", 0xFFFFFFFFu}}) {
        SCOPED_TRACE(row.what);
        const QByteArray payload = QuilvanixTest::ListPayload(KQVARIANT_MAP, {one}, row.claimed);
        KqVariantMap raw;
        KqVariantMapInsert(raw, "KqBiasLengthList", KqVariant(KQVARIANT_LIST, payload.constData(), payload.size()));
        // A good value beside the bad list. It must still arrive as 42, so refusing one list does
        // not stop the rest of the raw data from loading.
        KqVariantMapInsert(raw, "fMassDensity", KqVariantFromFloat(42));
        KqVariantMap map;
        KqVariantMapInsert(map, "listNonlinearBuK", KqVariant(KQVARIANT_LIST, payload.constData(), payload.size()));
        KqVariantMapInsert(map, "mapRawData", KqVariantFromMap(raw));

        PhysicalProperty p = Filled();
        WarningCapture warnings;
        // The outer map passes through its bytes without complaint, because the wrong count lies
        // inside the payload of a list value. It is noticed only when Load opens that list.
        p.Load(ThroughBytes(map));
        EXPECT_EQ(p.mapRawData.fBiasLengthList, Filled().mapRawData.fBiasLengthList);
        EXPECT_EQ(p.listNonlinearBuK, Filled().listNonlinearBuK);
        EXPECT_EQ(p.mapRawData.fMassDensity, 42.0f);
        EXPECT_TRUE(warnings.Contains(QStringLiteral("KqBiasLengthList is not a readable list")));
    }
    // The same list with its true count reads.
    const QByteArray sound = QuilvanixTest::ListPayload(KQVARIANT_MAP, {one, one});
    KqVariantMap raw;
    KqVariantMapInsert(raw, "KqBiasLengthList", KqVariant(KQVARIANT_LIST, sound.constData(), sound.size()));
    PhysicalProperty_RawData read;
    read.Load(raw);
    EXPECT_EQ(read.fBiasLengthList, (std::vector<float>{1, 1}));
}
