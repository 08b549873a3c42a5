/*
 * Checks the fit map settings: three kinds of row, each with colour ranges that are defaulted,
 * saved and loaded through QSettings, then used for units, colours and legend texts. Rows are read
 * from the settings when an instance is constructed, so a test stores its values first and builds
 * the object afterwards. Kind 2 also depends on a static strain-based switch shared by all
 * instances. The fixture therefore clears the stored group and restores that switch around each
 * test.
 */
#include <gtest/gtest.h>

#include <QSettings>
#include <QStringList>
#include <QVariantList>

#include "Source/Ingredient/Avatar/FitmapProperties.h"

using namespace Quilvane;

namespace {

class FitmapPropertiesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Cleared before as well as after, so values left by an interrupted run cannot influence
        // the defaults.
        ClearGroup();
        FitmapProperties::SetStrainBasedFitMap(true);
    }
    void TearDown() override
    {
        ClearGroup();
        FitmapProperties::SetStrainBasedFitMap(true);
    }
    static void ClearGroup()
    {
        QSettings settings;
        // Removing a group key also removes everything stored beneath it, so all kinds and range
        // counts go at once.
        settings.remove(QStringLiteral("FitmapProperties"));
    }
    static void Store(const QString& key, const QVariant& value)
    {
        QSettings settings;
        // Slashes in the key make nested groups: "2/3/RangeName" is the name list of kind 2 for
        // three ranges.
        settings.setValue(QStringLiteral("FitmapProperties/") + key, value);
    }
};

TEST_F(FitmapPropertiesTest, FirstStartGivesDefaultRows)
{
    const FitmapProperties properties;
    for (int kind : {0, 1}) {
        const FitmapProperties::Row* row = properties.GetRow(kind);
        ASSERT_NE(row, nullptr);
        ASSERT_EQ(row->rangeCount, 8);
        ASSERT_EQ(row->ranges.size(), 8u);
        EXPECT_EQ(row->ranges[0].name, QStringLiteral("Max"));
        EXPECT_EQ(row->ranges[1].name, QStringLiteral("Med 1"));
        EXPECT_EQ(row->ranges[6].name, QStringLiteral("Med 6"));
        EXPECT_EQ(row->ranges[7].name, QStringLiteral("Min"));
        // Both kinds run evenly from Max to Min, kind 0 from 100 to 0 and kind 1 from 120 to 100.
        EXPECT_FLOAT_EQ(row->ranges[0].value, kind == 0 ? 100.0f : 120.0f);
        EXPECT_FLOAT_EQ(row->ranges[7].value, kind == 0 ? 0.0f : 100.0f);
        EXPECT_FLOAT_EQ(row->ranges[7].opacity, 0.0f);
        EXPECT_FLOAT_EQ(row->ranges[6].opacity, 0.8f);
        EXPECT_FLOAT_EQ(row->ranges[1].color[1], 93.0f / 255.0f);
        EXPECT_EQ(row->colorType, 0);
        EXPECT_TRUE(row->ShowWeft && row->ShowWarp && row->ShowShear);
    }
    // Eight ranges have seven steps between them, so the second value is 100 - 100 / 7 = 85.714.
    EXPECT_NEAR(properties.GetRow(0)->ranges[1].value, 85.714286f, 1e-4f);
    const FitmapProperties::Row* fit = properties.GetRow(2);
    ASSERT_EQ(fit->ranges.size(), 2u);
    EXPECT_EQ(fit->ranges[0].name, QStringLiteral("Can't Wear"));
    EXPECT_FLOAT_EQ(fit->ranges[0].value, 100.0f);
    EXPECT_EQ(fit->ranges[1].name, QStringLiteral("Tight"));
    EXPECT_FLOAT_EQ(fit->ranges[1].value, 80.0f);
    EXPECT_EQ(fit->colorType, 1);
    EXPECT_EQ(fit->displayType, 1);
    // Kinds outside 0 to 2 have no row, so callers must be ready for a null pointer.
    EXPECT_EQ(properties.GetRow(3), nullptr);
    EXPECT_EQ(properties.GetRow(-1), nullptr);
}

TEST_F(FitmapPropertiesTest, ResetRefusesCountsOutsideTheKind)
{
    FitmapProperties properties;
    // Six is not an accepted count for kind 0. The call is ignored and the row keeps its eight
    // ranges, whereas four is taken.
    properties.SetDefaultRanges(0, 6);
    EXPECT_EQ(properties.GetRow(0)->rangeCount, 8);
    properties.SetDefaultRanges(0, 4);
    EXPECT_EQ(properties.GetRow(0)->ranges.size(), 4u);
    // Four ranges have three steps: 100 - 2 * 33.33 = 33.33.
    EXPECT_FLOAT_EQ(properties.GetRow(0)->ranges[2].value, 100.0f - 100.0f / 3.0f * 2.0f);
    properties.SetDefaultRanges(2, 1);
    EXPECT_EQ(properties.GetRow(2)->rangeCount, 2);
    // The switch is read when defaults are set, so it has to change before the call. Three ranges
    // then have 20 in the middle.
    FitmapProperties::SetStrainBasedFitMap(false);
    properties.SetDefaultRanges(2, 3);
    ASSERT_EQ(properties.GetRow(2)->ranges.size(), 3u);
    EXPECT_FLOAT_EQ(properties.GetRow(2)->ranges[1].value, 20.0f);
    EXPECT_FLOAT_EQ(properties.GetRow(2)->ranges[2].opacity, 0.8f);
}

TEST_F(FitmapPropertiesTest, SavedRowReadsBackInANewInstance)
{
    {
        // The scope ends the first instance before the second is made, so what is read back can
        // only have come through the settings.
        FitmapProperties properties;
        properties.SetDefaultRanges(1, 4);
        FitmapProperties::Row* row = properties.GetRow(1);
        row->displayUnit = 2;
        row->displayType = 2;
        row->colorType = 1;
        row->ShowWarp = false;
        row->ranges[1].name = QStringLiteral("Loose");
        row->ranges[1].value = 113.25f;
        row->ranges[1].color = {1.0f, 0.6f, 0.0f};
        row->ranges[1].opacity = 0.5f;
        // Saves kind 1 alone, which is why kind 0 still loads with its eight defaults.
        properties.SaveSettings(1);
    }
    // The path holds both the kind and the range count, and a colour is stored as one text with
    // its three parts separated by commas.
    EXPECT_EQ(QSettings().value(QStringLiteral("FitmapProperties/1/4/RangeColor")).toStringList().value(1),
              QStringLiteral("1, 0.6, 0"));
    const FitmapProperties loaded;
    const FitmapProperties::Row* row = loaded.GetRow(1);
    ASSERT_EQ(row->rangeCount, 4);
    EXPECT_EQ(row->displayUnit, 2);
    EXPECT_EQ(row->displayType, 2);
    EXPECT_EQ(row->colorType, 1);
    EXPECT_TRUE(row->ShowWeft);
    EXPECT_FALSE(row->ShowWarp);
    EXPECT_EQ(row->ranges[1].name, QStringLiteral("Loose"));
    EXPECT_FLOAT_EQ(row->ranges[1].value, 113.25f);
    EXPECT_FLOAT_EQ(row->ranges[1].color[1], 0.6f);
    EXPECT_FLOAT_EQ(row->ranges[1].opacity, 0.5f);
    EXPECT_EQ(loaded.GetRow(0)->rangeCount, 8);
}

TEST_F(FitmapPropertiesTest, BadStoredValuesDoNotReachTheRow)
{
    // A count without its range group, a huge count, short lists and a
    // non-finite value.
    Store(QStringLiteral("0/Latest_Range_Count"), 4u);
    // An absurd count is refused even though a matching range group exists, so it can never size
    // the range list.
    Store(QStringLiteral("1/Latest_Range_Count"), 4000000000u);
    Store(QStringLiteral("1/4000000000/RangeName"), QStringList{QStringLiteral("x")});
    Store(QStringLiteral("2/Latest_Range_Count"), 3u);
    Store(QStringLiteral("2/3/RangeName"), QStringList{QStringLiteral("A")});
    Store(QStringLiteral("2/3/RangeValue"), QVariantList{QStringLiteral("nan"), 5.0});
    // Empty parts are skipped and the first three numbers are taken, giving 0.5, 0.25 and 9. The 7
    // is dropped, and the 9 is kept without being limited to 1.
    Store(QStringLiteral("2/3/RangeColor"), QStringList{QStringLiteral(",0.5,,0.25, 9, 7")});
    const FitmapProperties properties;
    EXPECT_EQ(properties.GetRow(0)->rangeCount, 8);
    EXPECT_EQ(properties.GetRow(1)->rangeCount, 8);
    const FitmapProperties::Row* fit = properties.GetRow(2);
    ASSERT_EQ(fit->ranges.size(), 3u);
    EXPECT_EQ(fit->ranges[0].name, QStringLiteral("A"));
    // The stored nan becomes 0, while the valid 5 beside it keeps its place.
    EXPECT_FLOAT_EQ(fit->ranges[0].value, 0.0f);
    EXPECT_FLOAT_EQ(fit->ranges[1].value, 5.0f);
    EXPECT_FLOAT_EQ(fit->ranges[0].color[0], 0.5f);
    EXPECT_FLOAT_EQ(fit->ranges[0].color[1], 0.25f);
    EXPECT_FLOAT_EQ(fit->ranges[0].color[2], 9.0f);
    // The name list has one entry for three ranges, so the missing names stay empty.
    EXPECT_TRUE(fit->ranges[2].name.isEmpty());
    // In a row that was loaded, a switch with no stored value reads as false.
    EXPECT_FALSE(fit->ShowWeft);
}

TEST_F(FitmapPropertiesTest, UnitsAndTexts)
{
    FitmapProperties properties;
    EXPECT_EQ(properties.GetValueText(0, 12.34f), QStringLiteral("12.34 kPa"));
    properties.GetRow(0)->displayUnit = 1;
    // One kPa is 10.204082 gf/cm2, so 12.34 becomes 125.918 and is shown with two decimals.
    EXPECT_EQ(properties.GetValueText(0, 12.34f), QStringLiteral("125.92 gf/cm2"));
    EXPECT_NEAR(properties.FromDisplayUnit(0, properties.ToDisplayUnit(0, 12.34f)), 12.34f, 1e-4f);
    properties.GetRow(0)->displayUnit = 2;
    EXPECT_EQ(properties.GetUnitText(0), QStringLiteral("mmHg"));
    EXPECT_EQ(properties.GetUnitText(1), QStringLiteral("%"));
    EXPECT_FLOAT_EQ(properties.ToDisplayUnit(1, 3.0f), 3.0f);
    properties.GetRow(2)->displayUnit = 1;
    // While the map is strain based, kind 2 is a percentage whatever its display unit says.
    // Turning the switch off below makes the same unit value mean gf/cm2, without a new instance.
    EXPECT_EQ(properties.GetUnitText(2), QStringLiteral("%"));
    EXPECT_FLOAT_EQ(properties.ToDisplayUnit(2, 1.0f), 1.0f);
    FitmapProperties::SetStrainBasedFitMap(false);
    EXPECT_EQ(properties.GetUnitText(2), QStringLiteral("gf/cm2"));
    EXPECT_FLOAT_EQ(properties.ToDisplayUnit(2, 1.0f), 10.204082f);
    EXPECT_EQ(properties.GetUnitText(3), QString());
}

TEST_F(FitmapPropertiesTest, ColourLookup)
{
    FitmapProperties properties;
    properties.SetDefaultRanges(0, 4); // 100, 66.67, 33.33, 0
    FitmapProperties::Row* row = properties.GetRow(0);
    row->colorType = 1;
    // Colour type 1 gives flat bands: 50 lies between 66.67 and 33.33 and takes the colour of the
    // lower one.
    const auto section = properties.GetColor(0, 50.0f);
    EXPECT_FLOAT_EQ(section.green, 1.0f); // third range (255, 255, 0)
    EXPECT_FLOAT_EQ(section.red, 1.0f);
    EXPECT_FLOAT_EQ(properties.GetColor(0, 0.0f).alpha, 0.0f);

    row->colorType = 0;
    // Colour type 0 blends neighbours. Halfway between the second and third ranges, green is (0.6
    // + 1) / 2 = 0.8, and alpha stays at 0.8 because both have it.
    const float middle = (row->ranges[1].value + row->ranges[2].value) / 2.0f;
    const auto blend = properties.GetColor(0, middle);
    EXPECT_NEAR(blend.green, (153.0f / 255.0f + 1.0f) / 2.0f, 1e-5f);
    EXPECT_NEAR(blend.alpha, 0.8f, 1e-6f);
    const auto nearLast =
        properties.GetColor(0, row->ranges[3].value + 0.5f * (row->ranges[2].value - row->ranges[3].value));
    // Halfway to the last range, whose opacity is 0, alpha falls from 0.8 to 0.4.
    EXPECT_NEAR(nearLast.alpha, 0.4f, 1e-5f);
    // Values beyond either end take the colour of the nearest end range and are not extrapolated.
    EXPECT_FLOAT_EQ(properties.GetColor(0, 500.0f).red, 246.0f / 255.0f);
    EXPECT_FLOAT_EQ(properties.GetColor(0, -5.0f).green, 1.0f); // last (57, 255, 39)
    // NaN compares false with every bound, so it needs a defined outcome of its own: fully
    // transparent.
    EXPECT_FLOAT_EQ(properties.GetColor(0, std::numeric_limits<float>::quiet_NaN()).alpha, 0.0f);
}

TEST_F(FitmapPropertiesTest, LegendTexts)
{
    FitmapProperties properties;
    properties.SetDefaultRanges(0, 4);
    properties.GetRow(0)->displayUnit = 1;
    const auto stress = properties.GetLegendLabels(0, 1.0f, {}, {});
    // Four range values and one label for the unit.
    ASSERT_EQ(stress.size(), 5u);
    // Values in the display unit, two decimals, in a field of ten.
    EXPECT_EQ(stress[0].text, QStringLiteral("   1020.41"));
    EXPECT_EQ(stress[3].text.trimmed(), QStringLiteral("0.00"));
    EXPECT_EQ(stress[4].text, QStringLiteral("  (gf/cm2)"));
    // Offsets grow with the scale: the second level is at -3 - 1.5 * 25 = -40.5 at scale 1, and
    // twice as far, at -81, for the fit legend at scale 2.
    EXPECT_FLOAT_EQ(stress[1].y, -3.0f - 1.5f * 25.0f);
    EXPECT_FLOAT_EQ(stress[4].y, 3.0f);

    // The fit kind: name, area share and spot count per level.
    const auto fit = properties.GetLegendLabels(2, 2.0f, {0.125f, 0.5f}, {1, 3});
    // Two levels with three texts each, so index 3 is the name of the second level and index 5 its
    // spot count.
    ASSERT_EQ(fit.size(), 6u);
    EXPECT_EQ(fit[0].text, QStringLiteral("Can't Wear"));
    EXPECT_EQ(fit[1].text, QStringLiteral("12.5 %"));
    EXPECT_EQ(fit[2].text, QStringLiteral("1 Spot"));
    EXPECT_EQ(fit[5].text, QStringLiteral("3 Spots"));
    EXPECT_FLOAT_EQ(fit[3].y, -6.0f - 1.5f * 50.0f);
    // A level without figures reads 0, as one spot would ("Spot").
    EXPECT_EQ(properties.GetLegendLabels(2, 1.0f, {}, {}).back().text, QStringLiteral("0 Spot"));
}

} // namespace
