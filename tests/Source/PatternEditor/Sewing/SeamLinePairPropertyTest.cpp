/*
 * Exercises the seam property block through its defaults, its key-value map form, its binary
 * stream form and its two unit conversions. One helper builds a block that differs from the
 * defaults in every field, and another compares two blocks, so a field missed in saving or loading
 * shows up as a mismatch. The map form carries all the fields, while the stream form leaves out
 * the sub-layer ones, which the comparison can therefore skip.
 */
#include <cstdio>
#include <memory>

#include <gtest/gtest.h>

#include "Simulation/Base/KqVariantMap.h"
#include "Source/PatternEditor/Sewing/SeamLinePairProperty.h"
#include "support/WarningCapture.h"
#include "tests/support/TestEnvironment.h"

using namespace Quilvane;

namespace {

// As a unique_ptr deleter this runs only for a non-null pointer, so a failed tmpfile never reaches
// fclose.
struct FileCloser {
    void operator()(FILE* file) const { std::fclose(file); }
};

// Each value must stay different from the default that SetDefaults gives; a new field set to its
// default here would pass the round trips even if it were never saved.
SeamLinePairProperty Changed()
{
    SeamLinePairProperty block;
    block.bShow = false;
    block.bPuckeringShow = true;
    block.bShowSeam = true;
    block.enSeamOn3D = SeamOn3D::SideB;
    block.bUseSubLayer = true;
    block.bSubLayerDirection = false;
    block.bSubLayerFace = false;
    block.bActive = false;
    block.fRestSineAngle = -0.5f;
    block.fBKScale = 0.4f;
    block.enTopStitchStyleDirectionType = 2;
    block.bOffsetOnBoundary = true;
    block.bAddedByUser = false;
    return block;
}

void ExpectSame(const SeamLinePairProperty& a, const SeamLinePairProperty& b, bool withSubLayer)
{
    EXPECT_EQ(a.bShow, b.bShow);
    EXPECT_EQ(a.bPuckeringShow, b.bPuckeringShow);
    EXPECT_EQ(a.bShowSeam, b.bShowSeam);
    EXPECT_EQ(a.enSeamOn3D, b.enSeamOn3D);
    EXPECT_EQ(a.bActive, b.bActive);
    EXPECT_EQ(a.fRestSineAngle, b.fRestSineAngle);
    EXPECT_EQ(a.fBKScale, b.fBKScale);
    EXPECT_EQ(a.enTopStitchStyleDirectionType, b.enTopStitchStyleDirectionType);
    EXPECT_EQ(a.bOffsetOnBoundary, b.bOffsetOnBoundary);
    EXPECT_EQ(a.bAddedByUser, b.bAddedByUser);
    if (withSubLayer) {
        EXPECT_EQ(a.bUseSubLayer, b.bUseSubLayer);
        EXPECT_EQ(a.bSubLayerDirection, b.bSubLayerDirection);
        EXPECT_EQ(a.bSubLayerFace, b.bSubLayerFace);
    }
}

TEST(SeamLinePairPropertyTest, DefaultsAndReset)
{
    SeamLinePairProperty block = Changed();
    block.SetDefaults();
    EXPECT_TRUE(block.bShow);
    EXPECT_FALSE(block.bPuckeringShow);
    EXPECT_FALSE(block.bShowSeam);
    EXPECT_EQ(block.enSeamOn3D, SeamOn3D::Both);
    EXPECT_FALSE(block.bUseSubLayer);
    EXPECT_TRUE(block.bSubLayerDirection);
    EXPECT_TRUE(block.bSubLayerFace);
    EXPECT_TRUE(block.bActive);
    EXPECT_EQ(block.fRestSineAngle, 0.0f);
    EXPECT_EQ(block.fBKScale, 1.0f);
    EXPECT_EQ(block.enTopStitchStyleDirectionType, 0);
    EXPECT_FALSE(block.bOffsetOnBoundary);
    EXPECT_TRUE(block.bAddedByUser);
    // The constructor and SetDefaults have to agree, because loads into a fresh block rely on the
    // constructor's values for absent keys.
    ExpectSame(SeamLinePairProperty(), block, true);
    EXPECT_EQ(SeamOn3DLabels(), (QStringList{"No Puckering", "Seam A", "Seam B", "Both"}));
}

TEST(SeamLinePairPropertyTest, ValueMapRoundTripAndAbsentOrWrongKeys)
{
    KqVariantMap map;
    Changed().Save(map);
    EXPECT_EQ(map.GetEntries().size(), 13u);
    SeamLinePairProperty loaded;
    loaded.Load(map);
    ExpectSame(loaded, Changed(), true);

    SeamLinePairProperty untouched = Changed();
    // Starting from changed values shows that absent keys leave a field as it was; starting from
    // defaults would hide a reset.
    untouched.Load(KqVariantMap());
    ExpectSame(untouched, Changed(), true);

    KqVariantMap wrongKind;
    KqVariantMapInsert(wrongKind, "enSeamOn3D", KqVariantFromFloat(1.0f));
    SeamLinePairProperty block;
    QuilvanixTest::WarningCapture printed;
    block.Load(wrongKind);
    // The whole output is compared, so the twelve absent keys must print nothing and only the
    // float under the enum key is reported.
    EXPECT_EQ(printed.Printed(), "Wrong type-conversion : toEnum()\n");
    EXPECT_EQ(block.enSeamOn3D, SeamOn3D::Both);
}

// The stream form holds 22 bytes and no sub-layer fields; a cut stream
// reports itself.
TEST(SeamLinePairPropertyTest, StreamFormIs22BytesWithoutSubLayer)
{
    std::unique_ptr<FILE, FileCloser> file(std::tmpfile());
    ASSERT_TRUE(file);
    ASSERT_TRUE(Changed().SaveLegacy(file.get()));
    EXPECT_EQ(std::ftell(file.get()), 22);
    // C requires a reposition or flush between writing and reading the same stream.
    std::rewind(file.get());
    SeamLinePairProperty loaded;
    ASSERT_TRUE(loaded.LoadLegacy(file.get()));
    // Reading must consume exactly what was written, or whatever follows the block in a longer
    // stream would be read from the wrong offset.
    EXPECT_EQ(std::ftell(file.get()), 22);
    ExpectSame(loaded, Changed(), false);
    EXPECT_FALSE(loaded.bUseSubLayer);
    EXPECT_TRUE(loaded.bSubLayerDirection);
    EXPECT_TRUE(loaded.bSubLayerFace);

    std::unique_ptr<FILE, FileCloser> cut(std::tmpfile());
    ASSERT_TRUE(Changed().SaveLegacy(cut.get()));
    std::rewind(cut.get());
    std::fflush(cut.get());
    std::unique_ptr<FILE, FileCloser> shorter(std::tmpfile());
    // Ten of the 22 bytes end the data inside the block, so the load must return false.
    char bytes[10];
    ASSERT_EQ(std::fread(bytes, 1, sizeof(bytes), cut.get()), sizeof(bytes));
    std::fwrite(bytes, 1, sizeof(bytes), shorter.get());
    std::rewind(shorter.get());
    EXPECT_FALSE(SeamLinePairProperty().LoadLegacy(shorter.get()));
}

TEST(SeamLinePairPropertyTest, FoldAngleAndBendingLevel)
{
    EXPECT_EQ(SeamLinePairProperty::FoldAngleToSine(180), 0.0f);
    // These values fit sin((degrees - 180) / 2): 90 gives sin(-45°), about -0.7071, and flat cloth
    // at 180 gives 0.
    EXPECT_NEAR(SeamLinePairProperty::FoldAngleToSine(90), -0.70710677f, 1e-6f);
    EXPECT_NEAR(SeamLinePairProperty::FoldAngleToSine(270), 0.70710677f, 1e-6f);
    EXPECT_EQ(SeamLinePairProperty::SineToFoldAngle(0.0f), 180);
    EXPECT_EQ(SeamLinePairProperty::SineToFoldAngle(1.0f), 360);
    EXPECT_EQ(SeamLinePairProperty::SineToFoldAngle(-1.0f), 0);
    // The ends are the tightest cases: 359 gives sin(89.5°), about 0.99996, only 0.00004 below the
    // value for 360, yet each whole degree must come back.
    for (int degrees = 0; degrees <= 360; ++degrees)
        EXPECT_EQ(SeamLinePairProperty::SineToFoldAngle(SeamLinePairProperty::FoldAngleToSine(degrees)), degrees);
    // A scale just short of a level counts as the level below, as 0.99 gives 4 and not 5, so float
    // rounding in a level's scale must not cost a level on the way back.
    for (int level = 0; level <= 20; ++level)
        EXPECT_EQ(SeamLinePairProperty::BKScaleToLevel(SeamLinePairProperty::LevelToBKScale(level)), level);
    EXPECT_EQ(SeamLinePairProperty::BKScaleToLevel(1.0f), 5);
    EXPECT_EQ(SeamLinePairProperty::BKScaleToLevel(0.99f), 4);
    EXPECT_FLOAT_EQ(SeamLinePairProperty::LevelToBKScale(3), 0.6f);
}

} // namespace
