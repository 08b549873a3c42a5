// Physical-property presets stored as containers (versions 4 and above).
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "Source/Common/FabricSliderTables.h"
#include "Source/Common/KqFile.h"
#include "Source/Common/LegacyStream.h"
#include "Source/Common/ValueMapText.h"
#include "Source/PatternEditor/Pattern/PatternPhysicalProperty.h"
#include "support/layouts/PhysicalPresetLayout.h"

using namespace Quilvane;

namespace {

// The binary preset body: version, stored name, then the floats in file order.
QByteArray PresetBody(int version, const std::vector<float>& values)
{
    // The stored name differs from the file names used below, so a test can tell which of the two
    // ends up in the property.
    return QuilvanixTest::BinaryPresetBody(version, "Stored Name", values);
}

// Starts a property with curves of different lengths, which shows afterwards which of them a load
// clears and which it leaves.
PatternPhysicalProperty WithCurves()
{
    PatternPhysicalProperty property;
    property.listNonlinearSuK.resize(2);
    property.listNonlinearHK.resize(1);
    property.listNonlinearBuK.resize(3);
    return property;
}

// Gives each test its own temporary directory, removed together with the fixture.
class PresetContainerTest : public ::testing::Test {
protected:
    QString Path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    QTemporaryDir dir;
};

} // namespace

TEST_F(PresetContainerTest, VersionFourThroughTheContentBlock)
{
    // density, SuK, SvK, HK, BuK, IDS, one buckling ratio, friction, one
    // buckling stiffness, BvK, one skipped value.
    const QByteArray body = PresetBody(4, {0.0002f, 11, 12, 13, 14, 0.5f, 0.6f, 0.1f, 0.7f, 15, 99});
    {
        // The writer lives in its own block, so it is destroyed before the preset is read back.
        KqFile writer(Path("Wool.PSP"), KQFILE_USING_FILEPATH, KqFileTypePhysicalProperty);
        // The extra bytes after the body must not disturb the load; the reader takes the values it
        // knows and stops.
        ASSERT_TRUE(writer.SetContent(body + "trailing"));
        ASSERT_TRUE(writer.SaveFile());
    }
    PatternPhysicalProperty property = WithCurves();
    ASSERT_TRUE(property.LoadFromFile(Path("Wool.PSP")));
    // The name comes from the file name without its extension, not from the "Stored Name" inside
    // the body.
    EXPECT_EQ(property.qsPhysicalPropertyName, "Wool");
    EXPECT_FLOAT_EQ(property.fDensity, 0.0002f);
    EXPECT_EQ(property.fHK, 13.0f);
    // Version 4 stores a single buckling ratio, here 0.6, and it serves both directions. The
    // single stiffness 0.7 is doubled in the same way below.
    EXPECT_EQ(property.fBuLR, 0.6f);
    EXPECT_EQ(property.fBvLR, 0.6f);
    EXPECT_EQ(property.fFriction, 0.1f);
    EXPECT_EQ(property.fBucklingStiffnessU, 0.7f);
    EXPECT_EQ(property.fBucklingStiffnessV, 0.7f);
    // The 15 sits just before the skipped 99; a reader one value off would put the wrong number
    // here.
    EXPECT_EQ(property.fBvK, 15.0f);
    // The load clears the stretch and shear curves but leaves the three entries of the BuK bending
    // curve in place.
    EXPECT_TRUE(property.listNonlinearSuK.empty());
    EXPECT_TRUE(property.listNonlinearHK.empty());
    EXPECT_EQ(property.listNonlinearBuK.size(), 3u);
}

TEST_F(PresetContainerTest, VersionSixWrittenThroughAFileHandle)
{
    // Two buckling ratios and two buckling stiffnesses, no final value.
    const QByteArray body = PresetBody(6, {0.0004f, 21, 22, 23, 24, 0.25f, 0.3f, 0.4f, 0.2f, 0.5f, 0.6f, 25});
    {
        // The same container type written the other way: the caller gets a stream, writes the body
        // itself and then lets the writer finish the file. The lower-case extension has to load as
        // well.
        KqFile writer(Path("Silk.psp"), KQFILE_USING_FILEPOINTER, KqFileTypePhysicalProperty);
        FILE* stream = nullptr;
        ASSERT_TRUE(writer.GetContentFilePointer(&stream));
        ASSERT_EQ(std::fwrite(body.constData(), 1, static_cast<size_t>(body.size()), stream),
                  static_cast<size_t>(body.size()));
        // Comes after the body because the content size is known only once everything has been
        // written.
        ASSERT_TRUE(writer.WriteContentSizeAndClose(stream));
    }
    PatternPhysicalProperty property = WithCurves();
    ASSERT_TRUE(property.LoadFromFile(Path("Silk.psp")));
    EXPECT_EQ(property.qsPhysicalPropertyName, "Silk");
    // In version 6 the two directions have separate values: 0.3 and 0.4 for the ratios, then
    // friction 0.2, then 0.5 and 0.6 for the stiffnesses.
    EXPECT_EQ(property.fBuLR, 0.3f);
    EXPECT_EQ(property.fBvLR, 0.4f);
    EXPECT_EQ(property.fFriction, 0.2f);
    EXPECT_EQ(property.fBucklingStiffnessU, 0.5f);
    EXPECT_EQ(property.fBucklingStiffnessV, 0.6f);
    EXPECT_EQ(property.fBvK, 25.0f);
    EXPECT_TRUE(property.listNonlinearSvK.empty());
}

TEST_F(PresetContainerTest, OtherContainersAndBrokenHeadersLeaveThePropertyAlone)
{
    const QByteArray body = PresetBody(6, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    {
        // The body is a proper version 6 preset; only the container type is wrong, and that alone
        // must make the load fail.
        KqFile writer(Path("Fabric.PSP"), KQFILE_USING_FILEPATH, KqFileTypeFabric);
        ASSERT_TRUE(writer.SetContent(body));
        ASSERT_TRUE(writer.SaveFile());
    }
    PatternPhysicalProperty property;
    EXPECT_FALSE(property.LoadFromFile(Path("Fabric.PSP")));
    // "Default" and 100000 are what a newly constructed property holds, so none of the body's
    // values were taken over.
    EXPECT_EQ(property.qsPhysicalPropertyName, "Default");
    EXPECT_EQ(property.fSuK, 100000.0f);

    // A preset container cut inside its header is no container: read as text,
    // where nothing parses.
    {
        KqFile writer(Path("Cut.PSP"), KQFILE_USING_FILEPATH, KqFileTypePhysicalProperty);
        ASSERT_TRUE(writer.SetContent(body));
        ASSERT_TRUE(writer.SaveFile());
    }
    // The file is first written complete and then shortened to 60 bytes, which leaves the start of
    // a genuine container.
    QFile cut(Path("Cut.PSP"));
    ASSERT_TRUE(cut.resize(60));
    PatternPhysicalProperty unchanged;
    // What counts here is the state of the property afterwards, whatever the load returns.
    unchanged.LoadFromFile(Path("Cut.PSP"));
    EXPECT_EQ(unchanged.qsPhysicalPropertyName, "Default");
    EXPECT_EQ(unchanged.fSuK, 100000.0f);
    EXPECT_EQ(unchanged.fDensity, PatternPhysicalProperty().fDensity);
}

// Weft and warp values share a table today; each must still name its own kind.
TEST(PhysicalPropertySliderKindTest, EachValuePairsWithItsOwnKind)
{
    // Pairs pointers to members with slider kinds: SliderKindOf is asked about the field itself,
    // so no property object is needed. Thickness has no slider and must give kSliderNone.
    const struct {
        float PhysicalProperty::*value;
        FabricSliderKind kind;
    } cases[] = {
        {&PhysicalProperty::fSuK, kSliderStretchWeft},
        {&PhysicalProperty::fSvK, kSliderStretchWarp},
        {&PhysicalProperty::fHK, kSliderShear},
        {&PhysicalProperty::fBuK, kSliderBendingWeft},
        {&PhysicalProperty::fBvK, kSliderBendingWarp},
        {&PhysicalProperty::fBuLR, kSliderBucklingRatioWeft},
        {&PhysicalProperty::fBvLR, kSliderBucklingRatioWarp},
        {&PhysicalProperty::fBucklingStiffnessU, kSliderBucklingStiffnessWeft},
        {&PhysicalProperty::fBucklingStiffnessV, kSliderBucklingStiffnessWarp},
        {&PhysicalProperty::fIDS, kSliderInternalDamping},
        {&PhysicalProperty::fDensity, kSliderSolverDensity},
        {&PhysicalProperty::fFriction, kSliderFriction},
        {&PhysicalProperty::fThickness, kSliderNone},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SliderKindOf(c.value), c.kind) << c.kind;
}
