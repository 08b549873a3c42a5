/*
 * Checks the defaults of MediumProperties and how its values follow one another: size presets,
 * orientation, kept ratio, units, video timing and the names of saved images. The save prefix and
 * folder outlive a record in QSettings, where a new record picks them up. The fixture therefore
 * clears the "Path" group on both sides of a test. The last test also uses the shared Library,
 * which supplies the colorway for the file name.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include "Source/Common/SettingsUtility.h"
#include "Source/Common/WorkFolders.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/MediumProperties.h"
#include "support/TestEnvironment.h"

using namespace Quilvane;

namespace {

class MediumPropertiesTest : public ::testing::Test {
protected:
    // Values left from an earlier run would otherwise replace the defaults that the tests expect.
    void SetUp() override { QSettings().remove(QStringLiteral("Path")); }
    void TearDown() override { QSettings().remove(QStringLiteral("Path")); }
};

TEST_F(MediumPropertiesTest, NewRecordHoldsTheDefaults)
{
    MediumProperties properties;
    EXPECT_EQ(properties.GetName(), QStringLiteral("Image/Video Property"));
    EXPECT_EQ(properties.GetMediumType(), 0);
    EXPECT_FLOAT_EQ(properties.GetWidth(), 480.0f);
    EXPECT_FLOAT_EQ(properties.GetHeight(), 640.0f);
    EXPECT_FLOAT_EQ(properties.GetImagePPI(), 300.0f);
    EXPECT_EQ(properties.GetSizePreset(), 0);
    EXPECT_FALSE(properties.GetRatio());
    EXPECT_FLOAT_EQ(properties.GetBackgroundColor().red, 0.85f);
    EXPECT_FLOAT_EQ(properties.GetBackgroundColor().alpha, 1.0f);
    EXPECT_FLOAT_EQ(properties.GetTotalDuration(), 4.0f);
    // One second for a frame fits the total of 4 seconds spread over 4 frames.
    EXPECT_FLOAT_EQ(properties.GetFrameDuration(), 1.0f);
    EXPECT_EQ(properties.GetImageCountValue(), 4);
    EXPECT_FALSE(properties.TurntableImageProperties::IsClockwise());
    EXPECT_EQ(properties.GetSavePrefix(), QStringLiteral("Untitled_Tz"));
    EXPECT_EQ(properties.GetSavePath(), GetAssetsFolderPath());
    EXPECT_EQ(ImageProperties::GetSizePresetNames().size(), 13);
    EXPECT_EQ(ImageProperties::GetSizePresetNames().value(12), QStringLiteral("Custom"));
}

TEST_F(MediumPropertiesTest, SizePresetsOrientationAndRatio)
{
    MediumProperties properties;
    // Preset 6 is a size in millimetres, 210 by 297, so it sets the unit as well as the two sides.
    properties.SetSizePreset(6);
    EXPECT_FLOAT_EQ(properties.GetWidth(), 210.0f);
    EXPECT_FLOAT_EQ(properties.GetHeight(), 297.0f);
    EXPECT_EQ(properties.GetImageUnit(), 2);
    EXPECT_FLOAT_EQ(properties.GetImagePPI(), 300.0f);
    // Turning the orientation swaps the sides; the next preset puts it back to 0.
    properties.SetOrientation(1);
    EXPECT_FLOAT_EQ(properties.GetWidth(), 297.0f);
    EXPECT_FLOAT_EQ(properties.GetHeight(), 210.0f);
    properties.SetSizePreset(3); // pixels keep the resolution
    EXPECT_FLOAT_EQ(properties.GetImagePPI(), 300.0f);
    EXPECT_EQ(properties.GetOrientation(), 0);
    properties.SetSizePreset(40); // unknown: only stored
    // The 720 is the width preset 3 had set, which the unknown preset leaves in place.
    EXPECT_FLOAT_EQ(properties.GetWidth(), 720.0f);

    MediumProperties kept;
    kept.SetRatio(true);
    kept.SetWidth(960.0f);
    // The sides start at 480 by 640, so a width of 960 gives 960 * 640 / 480 = 1280. A height of
    // 100 later gives 100 * 480 / 640 = 75.
    EXPECT_FLOAT_EQ(kept.GetHeight(), 1280.0f);
    EXPECT_EQ(kept.GetSizePreset(), ImageProperties::kCustomSizePreset);
    EXPECT_EQ(kept.GetOrientation(), 0);
    kept.SetHeight(100.0f);
    EXPECT_FLOAT_EQ(kept.GetWidth(), 75.0f);
    kept.SetRatio(false);
    kept.SetWidth(200.0f);
    // With the ratio released the height stays 100, and a width of 200 makes the picture wider
    // than high, which turns the orientation to 1 by itself.
    EXPECT_EQ(kept.GetOrientation(), 1);
    // The ratio is still off here, so the height keeps its 100 while the width becomes 0.
    kept.SetWidth(0.0f);
    kept.SetRatio(true);
    kept.SetWidth(50.0f); // no ratio to keep from a zero side
    EXPECT_FLOAT_EQ(kept.GetHeight(), 100.0f);
}

TEST_F(MediumPropertiesTest, UnitConversionAndPixelSize)
{
    MediumProperties properties;
    properties.SetSizePreset(6);
    // 210 / 25.4 * 300 is 2480.3 and 297 / 25.4 * 300 is 3507.9, so the conversion rounds to the
    // nearest pixel.
    EXPECT_EQ(properties.GetPixelWidth(), 2480);
    EXPECT_EQ(properties.GetPixelHeight(), 3508);
    properties.SetImageUnit(0);
    // The width itself becomes the whole 2480, so the conversions below start from that and not
    // from 210 mm; back in millimetres it is about 209.97.
    EXPECT_FLOAT_EQ(properties.GetWidth(), 2480.0f);
    properties.SetImageUnit(1);
    EXPECT_NEAR(properties.GetWidth(), 2480.0f / 300.0f, 1e-4f);
    properties.SetImageUnit(3);
    EXPECT_NEAR(properties.GetWidth(), 2480.0f / 300.0f * 2.54f, 1e-4f);
    properties.SetImageUnit(2);
    EXPECT_NEAR(properties.GetWidth(), 2480.0f / 300.0f * 25.4f, 1e-3f);
    properties.SetImagePPI(0.0f); // nothing to convert by
    properties.SetImageUnit(0);
    EXPECT_NEAR(properties.GetWidth(), 2480.0f / 300.0f * 25.4f, 1e-3f);
    // The unit did change to pixels although the number was not converted. A width already in
    // pixels is cut, not rounded: 209.97 gives 209.
    EXPECT_EQ(properties.GetPixelWidth(), 209);
    properties.SetImageUnit(9);
    // An unknown unit gives a pixel size of 0.
    EXPECT_EQ(properties.GetPixelWidth(), 0);
}

TEST_F(MediumPropertiesTest, VideoTiming)
{
    MediumProperties properties;
    // The argument is a position in a list of counts, not a count: 5 stands for 180 frames, and
    // the frame duration becomes 4 / 180 seconds.
    properties.SetFrameCount(5);
    EXPECT_EQ(properties.GetFrameCountValue(), 180);
    EXPECT_FLOAT_EQ(properties.GetFrameDuration(), 4.0f / 180.0f);
    properties.SetFrameDuration(0.5f);
    // Setting the frame duration works the other way round: the total follows as 0.5 * 180 = 90.
    EXPECT_FLOAT_EQ(properties.GetTotalDuration(), 90.0f);
    properties.SetFrameCount(9); // counts nothing: the frame duration stays
    EXPECT_FLOAT_EQ(properties.GetFrameDuration(), 0.5f);
    properties.TurntableVideoProperties::SetDirection(1);
    EXPECT_TRUE(properties.TurntableVideoProperties::IsClockwise());
    // Named through its base, as the direction calls are, so that the video part is the one reset.
    properties.TurntableVideoProperties::Reset();
    EXPECT_FLOAT_EQ(properties.GetTotalDuration(), 4.0f);
    EXPECT_EQ(properties.GetFrameCount(), 0);
    // Positions outside the list count as 0, which is why position 9 above had nothing to divide
    // by.
    EXPECT_EQ(MediumProperties::GetCountValue(-1), 0);
    EXPECT_EQ(MediumProperties::GetCountValue(6), 360);
}

TEST_F(MediumPropertiesTest, SavePrefixAndFolderPersist)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    {
        MediumProperties properties;
        properties.SetSavePrefix(QString());
        properties.SetSavePrefix(QStringLiteral("Shot"));
        properties.SetSavePath(folder.path() + QStringLiteral("/missing"));
        // A folder that doesn't exist is not taken over, so the assets folder is still returned.
        EXPECT_EQ(properties.GetSavePath(), GetAssetsFolderPath());
        properties.SetSavePath(folder.path());
    }
    // The record went out of scope above, so the prefix read here must have reached the settings.
    EXPECT_EQ(ReadSettingValue(QStringLiteral("Path"), QStringLiteral("VrayRenderImageSavePrefix")).toString(),
              QStringLiteral("Shot"));
    const MediumProperties reloaded;
    EXPECT_EQ(reloaded.GetSavePrefix(), QStringLiteral("Shot"));
    EXPECT_EQ(const_cast<MediumProperties&>(reloaded).GetSavePath(), folder.path());
}

TEST_F(MediumPropertiesTest, MissingSaveFolderIsMade)
{
    QTemporaryDir folder;
    const QString nested = folder.path() + QStringLiteral("/renders/out");
    // Stored before the record is made, as the constructor is where it is to be picked up. The
    // capitals of this key differ from those of the prefix key, and QSettings can be
    // case-sensitive, so both have to be copied exactly.
    SetSettingValue(QStringLiteral("Path"), QStringLiteral("VRayRenderImageSavePath"), nested);
    MediumProperties properties;
    // Unlike a missing folder passed to SetSavePath, one found in the settings is created, parents
    // included.
    EXPECT_EQ(properties.GetSavePath(), nested);
    EXPECT_TRUE(QFileInfo(nested).isDir());
}

TEST_F(MediumPropertiesTest, ImageFileNameSkipsTakenNames)
{
    QTemporaryDir folder;
    MediumProperties properties;
    properties.SetSavePath(folder.path());
    properties.SetSavePrefix(QStringLiteral("a/b:c"));
    const QString first = properties.MakeImageFileName(QStringLiteral("png"));
    // The slash and the colon are dropped from the prefix, not replaced, so "a/b:c" becomes "abc".
    EXPECT_EQ(first, QDir(folder.path()).filePath(QStringLiteral("abc.png")));
    QFile file(first);
    // An empty file is enough to take the name. Asking for a name does not create the file, so the
    // test has to.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_EQ(properties.MakeImageFileName(QStringLiteral("png")),
              QDir(folder.path()).filePath(QStringLiteral("abc_1.png")));
    EXPECT_TRUE(MediumProperties::FileExists(first));
    // A folder does not count as an existing file.
    EXPECT_FALSE(MediumProperties::FileExists(folder.path()));
}

TEST_F(MediumPropertiesTest, ImageFileNameCarriesTheColorway)
{
    QTemporaryDir folder;
    // The file name needs a colorway to take its name from; this makes sure that the shared
    // Library has one.
    Library::GetInstance()->EnsureFirstColorway();
    MediumProperties properties;
    properties.SetSavePath(folder.path());
    properties.SetSavePrefix(QStringLiteral("Look"));
    properties.SetUseRenderAllColorways(true);
    // With the flag on, the colorway's name follows the prefix after an underscore, with its space
    // kept.
    EXPECT_EQ(properties.MakeImageFileName(QStringLiteral("jpg")),
              QDir(folder.path()).filePath(QStringLiteral("Look_Colorway A.jpg")));
}

} // namespace
