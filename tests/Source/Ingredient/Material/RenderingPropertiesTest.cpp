/*
 * Checks that the noise threshold and time limit of three render engines, and the choice of
 * engine, are read from the settings when a record is built and written back by its setters.
 * Values pass between records through the store alone: one record writes, and another built
 * afterwards must read the same numbers. Absent or unusable values leave the defaults in place.
 * Two lists of named switches are checked in memory, without the store.
 */
#include <gtest/gtest.h>

#include <QSettings>

#include "Source/Common/SettingsUtility.h"
#include "Source/Ingredient/Material/RenderingProperties.h"

using namespace Quilvane;

namespace {

// A key that the setters write must also be listed here, or its value would survive the clean-up
// and upset the tests that expect defaults.
const char* const kKeys[] = {"RenderCPUNoiseThreshold",
                             "RenderCPUMaxRenderTime",
                             "RenderGPUCudaNoiseThreshold",
                             "RenderGPUCudaMaxRenderTime",
                             "RenderGPUOpenCLNoiseThreshold",
                             "RenderGPUOpenCLMaxRenderTime",
                             "RenderEngineType"};

class RenderingPropertiesTest : public ::testing::Test {
protected:
    void SetUp() override { RemoveKeys(); }
    void TearDown() override { RemoveKeys(); }
    // Removes the listed keys one by one and not the whole "preference" group, so other
    // preferences kept there stay.
    static void RemoveKeys()
    {
        QSettings settings;
        settings.beginGroup(QStringLiteral("preference"));
        for (const char* key : kKeys)
            settings.remove(QLatin1String(key));
    }
    static bool Stored(const char* key)
    {
        return ReadSettingValue(QStringLiteral("preference"), QLatin1String(key)).isValid();
    }
};

TEST_F(RenderingPropertiesTest, EmptyStoreGivesDefaultsAndWritesNothing)
{
    const RenderingProperties properties;
    EXPECT_EQ(properties.GetName(), QStringLiteral("Render Property"));
    EXPECT_EQ(properties.GetEngineType(), 0);
    // Each engine class brings its own EngineRenderingProperties base with its own values, so
    // converting the record directly to that base would be ambiguous. The casts first pick the
    // engine.
    const EngineRenderingProperties* engines[] = {static_cast<const CPURenderingProperties*>(&properties),
                                                  static_cast<const GPUCudaRenderingProperties*>(&properties),
                                                  static_cast<const GPUOpenCLRenderingProperties*>(&properties)};
    for (const EngineRenderingProperties* engine : engines) {
        // This is 0.01 as a float widened to double; the exact comparison would fail against the
        // double 0.01.
        EXPECT_EQ(engine->GetNoiseThreshold(), 0.009999999776482582);
        EXPECT_EQ(engine->GetMaxRenderTime(), 30.0);
    }
    for (const char* key : kKeys)
        EXPECT_FALSE(Stored(key)) << key;
}

TEST_F(RenderingPropertiesTest, SettersPersistForTheNextRecord)
{
    {
        // This record is destroyed at the end of the block, before the reloaded one is built. The
        // class-qualified calls choose which engine's values are set.
        RenderingProperties properties;
        properties.GPUCudaRenderingProperties::SetMaxRenderTime(60.0);
        properties.GPUOpenCLRenderingProperties::Set(0.5, 12.0);
        properties.SetEngineType(2);
        // Setting values for the other engines must not write the CPU's keys.
        EXPECT_FALSE(Stored("RenderCPUMaxRenderTime"));
    }
    EXPECT_EQ(ReadSettingValue(QStringLiteral("preference"), QStringLiteral("RenderGPUCudaMaxRenderTime")).toDouble(),
              60.0);
    const RenderingProperties reloaded;
    EXPECT_EQ(reloaded.GPUCudaRenderingProperties::GetMaxRenderTime(), 60.0);
    EXPECT_EQ(reloaded.GPUCudaRenderingProperties::GetNoiseThreshold(),
              EngineRenderingProperties::kDefaultNoiseThreshold);
    EXPECT_EQ(reloaded.GPUOpenCLRenderingProperties::GetNoiseThreshold(), 0.5);
    EXPECT_EQ(reloaded.GPUOpenCLRenderingProperties::GetMaxRenderTime(), 12.0);
    EXPECT_EQ(reloaded.CPURenderingProperties::GetMaxRenderTime(), 30.0);
    EXPECT_EQ(reloaded.GetEngineType(), 2);
}

TEST_F(RenderingPropertiesTest, UnreadableStoredValuesKeepTheDefaults)
{
    // Qt converts the text "inf" to a double successfully, so rejecting it takes a check for
    // finite values, not just for a failed conversion. "GPU" fails the conversion to a number
    // itself.
    SetSettingValue(QStringLiteral("preference"), QStringLiteral("RenderCPUNoiseThreshold"), QStringLiteral("inf"));
    SetSettingValue(QStringLiteral("preference"), QStringLiteral("RenderEngineType"), QStringLiteral("GPU"));
    const RenderingProperties properties;
    EXPECT_EQ(properties.CPURenderingProperties::GetNoiseThreshold(),
              EngineRenderingProperties::kDefaultNoiseThreshold);
    EXPECT_EQ(properties.GetEngineType(), 0);
}

TEST_F(RenderingPropertiesTest, EntryLists)
{
    RenderingProperties properties;
    properties.SetFirstListEntry(QStringLiteral("Floor"), true);
    // Setting an existing name again changes its switch in place and adds no second entry. Names
    // are case-sensitive, so "floor" becomes a separate entry.
    properties.SetFirstListEntry(QStringLiteral("Floor"), false);
    properties.SetFirstListEntry(QStringLiteral("floor"), true);
    EXPECT_EQ(properties.GetFirstListNames(), (QStringList{QStringLiteral("Floor"), QStringLiteral("floor")}));
    EXPECT_FALSE(properties.IsFirstListEntryEnabled(QStringLiteral("Floor")));
    EXPECT_TRUE(properties.IsFirstListEntryEnabled(QStringLiteral("floor")));
    // An unknown name answers false, just like a disabled entry.
    EXPECT_FALSE(properties.IsFirstListEntryEnabled(QStringLiteral("Sky")));

    properties.SetSecondListEntry(QStringLiteral("a"), true);
    properties.SetSecondListEntry(QStringLiteral("b"), false);
    properties.SetSecondListEntry(QStringLiteral("c"), true);
    // The old contents 7 and 8 must disappear: the call replaces the list. It returns the number
    // of all entries, 3, while the list receives only the enabled positions, 0 and 2.
    QList<int> indices{7, 8};
    EXPECT_EQ(properties.GetSecondListEnabledIndices(indices), 3);
    EXPECT_EQ(indices, (QList<int>{0, 2}));
    EXPECT_TRUE(properties.GetSecondListNames().contains(QStringLiteral("b")));
    EXPECT_EQ(properties.GetFirstListEnabledIndices(indices), 2);
    EXPECT_EQ(indices, (QList<int>{1}));
}

} // namespace
