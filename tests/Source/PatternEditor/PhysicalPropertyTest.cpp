/*
 * Exercises how a fabric's physical property is stored and read back, through two routes. Save and
 * Load pass through a variant map, where absent or damaged values leave the target's own values
 * standing and stretch curves are normalised. LoadFromFile and ReadLegacyStream read older
 * presets, as text or binary, whose value layout depends on a version number. Many tests give the
 * target unusual values first, so that what a load overwrites can be told from what it leaves
 * alone.
 */
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include <QString>
#include <gtest/gtest.h>

#include "Simulation/Base/KqVariantMap.h"
#include "Source/Common/LegacyStream.h"
#include "Source/Common/ValueMapText.h"
#include "Source/PatternEditor/Pattern/PatternPhysicalProperty.h"
#include "support/WarningCapture.h"
#include "support/layouts/PhysicalPresetLayout.h"

using namespace Quilvane;

namespace {

// Closing a tmpfile stream also deletes the file, and the destructor does so even when a failed
// ASSERT leaves the test early.
struct TempStream {
    FILE* file = std::tmpfile();
    ~TempStream()
    {
        if (file)
            std::fclose(file);
    }
};

// Builds the list form that Load expects for a stretch curve: one map per point, with length and
// stiffness under separate keys.
KqVariant StretchCurve(std::initializer_list<std::pair<float, float>> points)
{
    KqVariantArray list;
    for (const auto& [length, stiffness] : points) {
        KqVariantMap entry;
        KqVariantMapInsert(entry, "fLengthRatio", KqVariantFromFloat(length));
        KqVariantMapInsert(entry, "fStiffnessRatio", KqVariantFromFloat(stiffness));
        list.push_back(KqVariantFromMap(entry));
    }
    return KqVariantFromList(list);
}

// Bending points use their own key names, so a stretch list could not stand in for a bending list.
KqVariant BendingCurve(std::initializer_list<std::pair<float, float>> points)
{
    KqVariantArray list;
    for (const auto& [angle, stiffness] : points) {
        KqVariantMap entry;
        KqVariantMapInsert(entry, "fBendingAngle", KqVariantFromFloat(angle));
        KqVariantMapInsert(entry, "fBendingStiffness", KqVariantFromFloat(stiffness));
        list.push_back(KqVariantFromMap(entry));
    }
    return KqVariantFromList(list);
}

// A binary preset body as the container's content holds it, in the stream
// at its start.
void WriteBinaryPreset(FILE* file, int version, const std::vector<float>& values)
{
    const QByteArray body = QuilvanixTest::BinaryPresetBody(version, "Binary Name", values);
    std::fwrite(body.constData(), 1, static_cast<size_t>(body.size()), file);
    // C requires a reposition between writing and reading the same stream, so the rewind is needed
    // for more than the start position.
    std::rewind(file);
}

} // namespace

TEST(PhysicalPropertyRecord, ANewPropertyRoundTripsWithAllKeys)
{
    PatternPhysicalProperty source;
    KqVariantMap map;
    source.Save(map);
    // The count includes the curves: an empty one is still written as an empty list, which is what
    // lets a load clear a curve.
    EXPECT_EQ(map.Size(), 21u);
    KqVariantArray curve;
    ASSERT_TRUE(KqVariantMapGetList(map, "listNonlinearBvK", curve));
    EXPECT_TRUE(curve.empty());

    PatternPhysicalProperty target;
    // These differ from the defaults, so the checks below pass only if Load really writes the
    // saved values, including the empty curve over two points.
    target.qsPhysicalPropertyName = QStringLiteral("Other");
    target.fSuK = 1;
    target.listNonlinearHK.resize(2);
    target.Load(map);
    EXPECT_EQ(target.qsPhysicalPropertyName, "Default");
    EXPECT_EQ(target.fSuK, 100000.0f);
    EXPECT_TRUE(target.listNonlinearHK.empty());
    EXPECT_EQ(target.mapRawData.fRectangleSampleSizeWidth, 200.0f);
}

TEST(PhysicalPropertyRecord, EveryFieldRoundTrips)
{
    PatternPhysicalProperty source;
    source.qsPhysicalPropertyName = QStringLiteral("Jersey é");
    source.enFabricType = 7;
    source.fDensity = 0.00025f;
    source.fBucklingStiffnessV = 0.4f;
    source.listNonlinearSvK = {NonlinearStiffness(0.9f, 1.0f), NonlinearStiffness(1.2f, 2.0f)};
    source.listNonlinearBuK.resize(1);
    // Bending points are filled by field after a resize, while the stretch points above take
    // length and stiffness in the constructor.
    source.listNonlinearBuK[0].fBendingAngle = 30.0f;
    source.listNonlinearBuK[0].fBendingStiffness = 4.0f;
    source.mapRawData.fFabricBendingType = 2;
    source.mapRawData.fContactDIstanceWarp2 = 1.5f;
    source.mapRawData.fBiasForceList = {1.0f, 2.0f, 3.0f};
    KqVariantMap map;
    source.Save(map);

    PatternPhysicalProperty target;
    target.Load(map);
    EXPECT_EQ(target.qsPhysicalPropertyName, source.qsPhysicalPropertyName);
    EXPECT_EQ(target.enFabricType, 7);
    EXPECT_EQ(target.fDensity, 0.00025f);
    EXPECT_EQ(target.fBucklingStiffnessV, 0.4f);
    ASSERT_EQ(target.listNonlinearSvK.size(), 2u);
    EXPECT_EQ(target.listNonlinearSvK[1].fLengthRatio, 1.2f);
    ASSERT_EQ(target.listNonlinearBuK.size(), 1u);
    EXPECT_EQ(target.listNonlinearBuK[0].fBendingAngle, 30.0f);
    EXPECT_EQ(target.mapRawData.fFabricBendingType, 2);
    EXPECT_EQ(target.mapRawData.fContactDIstanceWarp2, 1.5f);
    EXPECT_EQ(target.mapRawData.fBiasForceList, (std::vector<float>{1.0f, 2.0f, 3.0f}));
}

TEST(PhysicalPropertyRecord, StretchCurvesAreNormalisedBendingCurvesAreNot)
{
    KqVariantMap map;
    // Both curves get the same numbers. The stretch curve's first length, 1.5, becomes 1.0, and
    // its last stiffness, 2 after a 3, is raised to 3. The bending curve keeps 1.5 and 2.
    KqVariantMapInsert(map, "listNonlinearSuK", StretchCurve({{1.5f, 1}, {2.0f, 3}, {2.5f, 2}}));
    KqVariantMapInsert(map, "listNonlinearBuK", BendingCurve({{1.5f, 1}, {2.0f, 3}, {2.5f, 2}}));
    PatternPhysicalProperty property;
    property.Load(map);
    ASSERT_EQ(property.listNonlinearSuK.size(), 3u);
    EXPECT_EQ(property.listNonlinearSuK[0].fLengthRatio, 1.0f);
    EXPECT_EQ(property.listNonlinearSuK[1].fStiffnessRatio, 3.0f);
    EXPECT_EQ(property.listNonlinearSuK[2].fStiffnessRatio, 3.0f);
    ASSERT_EQ(property.listNonlinearBuK.size(), 3u);
    EXPECT_EQ(property.listNonlinearBuK[0].fBendingAngle, 1.5f);
    EXPECT_EQ(property.listNonlinearBuK[2].fBendingStiffness, 2.0f);
}

TEST(PhysicalPropertyRecord, CurvesResizeAndKeepMissingValues)
{
    KqVariantArray list;
    KqVariantMap complete;
    KqVariantMapInsert(complete, "fLengthRatio", KqVariantFromFloat(0.5f));
    KqVariantMapInsert(complete, "fStiffnessRatio", KqVariantFromFloat(0.5f));
    list.push_back(KqVariantFromMap(complete));
    // The second point has no stiffness key, so its stiffness must come from whatever the target
    // holds at that index after resizing.
    KqVariantMap partial;
    KqVariantMapInsert(partial, "fLengthRatio", KqVariantFromFloat(2.0f));
    list.push_back(KqVariantFromMap(partial));
    KqVariantMap map;
    KqVariantMapInsert(map, "listNonlinearSvK", KqVariantFromList(list));

    PatternPhysicalProperty five;
    // Five points shrink to the two in the list. Point 1 takes length 2 from the map but keeps its
    // stiffness of 7; in the fresh property the same point ends with 1.
    five.listNonlinearSvK.assign(5, NonlinearStiffness(1.0f, 7.0f));
    five.Load(map);
    ASSERT_EQ(five.listNonlinearSvK.size(), 2u);
    EXPECT_EQ(five.listNonlinearSvK[1].fStiffnessRatio, 7.0f);

    PatternPhysicalProperty fresh;
    fresh.Load(map);
    ASSERT_EQ(fresh.listNonlinearSvK.size(), 2u);
    EXPECT_EQ(fresh.listNonlinearSvK[1].fStiffnessRatio, 1.0f);
}

TEST(PhysicalPropertyRecord, DamagedValuesAreRefused)
{
    KqVariantMap map;
    // A float is not accepted for the fabric type, even with the whole value 3; the earlier 2
    // stays and a warning is printed.
    KqVariantMapInsert(map, "enFabricType", KqVariantFromFloat(3.0f));
    // NaN and infinity are refused as well, leaving the defaults of 100000 and 10000.
    KqVariantMapInsert(map, "fSuK", KqVariantFromFloat(std::numeric_limits<float>::quiet_NaN()));
    KqVariantMapInsert(map, "fHK", KqVariantFromFloat(INFINITY));
    KqVariantMapInsert(map, "listNonlinearSuK",
                       KqVariantFromList({KqVariantFromFloat(1.0f), KqVariantFromFloat(2.0f)}));
    // A valid curve among the damaged entries shows that one bad value does not stop the rest of
    // the load.
    KqVariantMapInsert(map, "listNonlinearSvK", StretchCurve({{1.0f, 2.0f}}));

    PatternPhysicalProperty property;
    property.enFabricType = 2;
    property.listNonlinearSuK.resize(3);
    // The capture has to exist before Load, since the warning is printed during that call.
    QuilvanixTest::WarningCapture capture;
    property.Load(map);
    const std::string printed = capture.Printed();
    EXPECT_NE(printed.find("Wrong type-conversion : toEnum()\n"), std::string::npos);
    EXPECT_EQ(property.enFabricType, 2);
    EXPECT_EQ(property.fSuK, 100000.0f);
    EXPECT_EQ(property.fHK, 10000.0f);
    // The curve takes the list's length; entries that are not maps keep
    // their points.
    ASSERT_EQ(property.listNonlinearSuK.size(), 2u);
    EXPECT_EQ(property.listNonlinearSuK[1], NonlinearStiffness());
    ASSERT_EQ(property.listNonlinearSvK.size(), 1u);
    EXPECT_EQ(property.listNonlinearSvK[0].fStiffnessRatio, 2.0f);
}

TEST(PhysicalPropertyPreset, TextVersionOneFromAFile)
{
    PatternPhysicalProperty property;
    // Friction is set beforehand and is still 0.25 after the load, so reading this preset does not
    // reset it.
    property.fFriction = 0.25f;
    ASSERT_TRUE(property.LoadFromFile(QStringLiteral(QV_TEST_DATA_DIR "/PhysicalProperty/Silk.PSP")));
    EXPECT_EQ(property.qsPhysicalPropertyName, "Silk");
    EXPECT_FLOAT_EQ(property.fDensity, 0.0002f);
    EXPECT_EQ(property.fSvK, 60000.0f);
    EXPECT_EQ(property.fBuK, 3000.0f);
    EXPECT_EQ(property.fBvK, 3000.0f);
    EXPECT_FLOAT_EQ(property.fBuLR, 0.6f);
    EXPECT_FLOAT_EQ(property.fBvLR, 0.6f);
    EXPECT_FLOAT_EQ(property.fBucklingStiffnessU, 0.8f);
    EXPECT_FLOAT_EQ(property.fFriction, 0.25f);

    // A file that cannot be found makes the load return false and leaves the property's default
    // name.
    PatternPhysicalProperty missing;
    EXPECT_FALSE(missing.LoadFromFile(QStringLiteral(QV_TEST_DATA_DIR "/PhysicalProperty/None.PSP")));
    EXPECT_EQ(missing.qsPhysicalPropertyName, "Default");
}

TEST(PhysicalPropertyPreset, TextVersionThreeSkipsItsLastValue)
{
    FILE* file = std::fopen(QV_TEST_DATA_DIR "/PhysicalProperty/Denim.PSP", "r");
    ASSERT_NE(file, nullptr);
    PatternPhysicalProperty property;
    // The last argument selects the format, false for text and true for binary. With an empty path
    // the name comes from the stream, and the stream remains the caller's to close.
    EXPECT_TRUE(property.ReadLegacyStream(file, QString(), false));
    std::fclose(file);
    EXPECT_EQ(property.qsPhysicalPropertyName, "Denim Heavy");
    EXPECT_FLOAT_EQ(property.fBuLR, 0.7f);
    EXPECT_FLOAT_EQ(property.fBvLR, 0.7f);
    EXPECT_FLOAT_EQ(property.fFriction, 0.3f);
    EXPECT_FLOAT_EQ(property.fBucklingStiffnessU, 0.5f);
    EXPECT_FLOAT_EQ(property.fBucklingStiffnessV, 0.5f);
    EXPECT_EQ(property.fBvK, 4500.0f);
    EXPECT_EQ(property.fBuK, 4000.0f);
}

TEST(PhysicalPropertyPreset, BinaryVersionsFourAndSix)
{
    TempStream four;
    // Version 4 has one value where later fields are split: 0.5 goes to both fBuLR and fBvLR,
    // followed by friction 0.2, buckling 0.6 and fBvK 44. The final 999 is marked so that it would
    // be noticed in a wrong field.
    WriteBinaryPreset(four.file, 4, {0.1f, 1, 2, 3, 4, 5, 0.5f, 0.2f, 0.6f, 44, 999});
    PatternPhysicalProperty v4;
    v4.listNonlinearSuK.resize(3);
    v4.listNonlinearBuK.resize(2);
    // The path is not opened here, as the data comes from the stream; its base name, Wool,
    // replaces the name stored in the preset.
    EXPECT_TRUE(v4.ReadLegacyStream(four.file, QStringLiteral("/presets/Wool.PSP"), true));
    EXPECT_EQ(v4.qsPhysicalPropertyName, "Wool");
    EXPECT_EQ(v4.fBuLR, 0.5f);
    EXPECT_EQ(v4.fBvLR, 0.5f);
    EXPECT_EQ(v4.fFriction, 0.2f);
    EXPECT_EQ(v4.fBucklingStiffnessV, 0.6f);
    EXPECT_EQ(v4.fBvK, 44.0f);
    // The position is 63 bytes: 4 for the version, 4 for the name's length, 11 for "Binary Name"
    // and 44 for eleven floats. The trailing 999 is therefore consumed too.
    EXPECT_EQ(std::ftell(four.file), 4 + 4 + 11 + 11 * 4);
    // Loading this version drops the stretch curve set above but leaves the bending curve with its
    // two points.
    EXPECT_TRUE(v4.listNonlinearSuK.empty());
    EXPECT_EQ(v4.listNonlinearBuK.size(), 2u);

    TempStream six;
    // Version 6 carries twelve values, with separate U and V entries: 0.5 and 0.55 for the LR
    // pair, 0.6 and 0.65 for buckling. Reading it with the version 4 layout would shift everything
    // after the first 0.5.
    WriteBinaryPreset(six.file, 6, {0.1f, 1, 2, 3, 4, 5, 0.5f, 0.55f, 0.2f, 0.6f, 0.65f, 44});
    PatternPhysicalProperty v6;
    EXPECT_TRUE(v6.ReadLegacyStream(six.file, QString(), true));
    EXPECT_EQ(v6.qsPhysicalPropertyName, "Binary Name");
    EXPECT_EQ(v6.fBvLR, 0.55f);
    EXPECT_EQ(v6.fBucklingStiffnessV, 0.65f);
    EXPECT_EQ(v6.fBvK, 44.0f);
}

TEST(PhysicalPropertyPreset, ATruncatedBinaryPresetKeepsWhatItRead)
{
    TempStream file;
    // The stream is written piece by piece and ends after the version, the name and one float, so
    // reading fails at the second value.
    WriteStreamInt32(file.file, 6);
    WriteLengthPrefixedString(file.file, QStringLiteral("Short"));
    WriteStreamFloat(file.file, 0.5f);
    std::rewind(file.file);
    PatternPhysicalProperty property;
    EXPECT_FALSE(property.ReadLegacyStream(file.file, QString(), true));
    EXPECT_EQ(property.qsPhysicalPropertyName, "Short");
    // There is no rollback on failure: the name and density already read stay in the property, and
    // fSuK, which was never reached, keeps its default. A caller that needs the old values must
    // keep a copy.
    EXPECT_EQ(property.fDensity, 0.5f);
    EXPECT_EQ(property.fSuK, 100000.0f);
}
