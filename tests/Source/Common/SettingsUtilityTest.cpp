/*
 * Checks the settings helpers against a real QSettings store and a real host override file, both
 * in temporary folders. The fixture redirects QSettings and the QV_DATA_DIR variable before each
 * of its tests and puts the variable back afterwards. The tests go from plain group and key access
 * to what is built on it, the tooltip switch and the site address. The last two tests use no
 * fixture and belong together: the first leaves a setting behind, and the second expects it to be
 * gone.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include "Source/Common/SettingsUtility.h"

using namespace Quilvane;

namespace {

// Every test gets a settings store and a read-only data folder of its own.
class SettingsUtilityTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(settingsFolder.isValid());
        ASSERT_TRUE(dataFolder.isValid());
        // QSettings falls back from the user scope to the system scope, so both are moved;
        // otherwise a value stored on the machine could answer for a missing one.
        for (QSettings::Scope scope : {QSettings::UserScope, QSettings::SystemScope}) {
            QSettings::setPath(QSettings::NativeFormat, scope, settingsFolder.path());
            QSettings::setPath(QSettings::IniFormat, scope, settingsFolder.path());
        }
        // qgetenv gives an empty array both for an unset and for an empty variable, so TearDown
        // needs this flag to restore the right one of the two.
        hadDataDir = qEnvironmentVariableIsSet("QV_DATA_DIR");
        oldDataDir = qgetenv("QV_DATA_DIR");
        qputenv("QV_DATA_DIR", QFile::encodeName(dataFolder.path()));
    }
    void TearDown() override
    {
        if (hadDataDir)
            qputenv("QV_DATA_DIR", oldDataDir);
        else
            qunsetenv("QV_DATA_DIR");
    }

    // Opening with WriteOnly truncates the file, so a second call within a test replaces the
    // earlier lines.
    void WriteUrlFile(const QByteArray& content) const
    {
        QFile file(dataFolder.path() + "/Norrat_URL.txt");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    QTemporaryDir settingsFolder;
    QTemporaryDir dataFolder;
    bool hadDataDir = false;
    QByteArray oldDataDir;
};

} // namespace

TEST_F(SettingsUtilityTest, ValuesRoundTripWithinTheirGroup)
{
    SetSettingValue("Path", "CurrentOBJFilePath", "/data/obj/");
    EXPECT_EQ(ReadSettingValue("Path", "CurrentOBJFilePath").toString(), "/data/obj/");
    // Reading through plain QSettings pins the stored form, group/key, and not just that the two
    // helpers agree with each other.
    EXPECT_EQ(QSettings().value("Path/CurrentOBJFilePath").toString(), "/data/obj/");
    EXPECT_FALSE(ReadSettingValue("Other", "CurrentOBJFilePath").isValid());
    EXPECT_FALSE(ReadSettingValue("Path", "").isValid());
    EXPECT_FALSE(ReadSettingValue("", "CurrentOBJFilePath").isValid());

    // An empty group or key must write nothing at all; the full key list below would show a stray
    // entry.
    SetSettingValue("", "key", 1);
    SetSettingValue("group", "", 1);
    EXPECT_EQ(QSettings().allKeys(), QStringList({"Path/CurrentOBJFilePath"}));
}

TEST_F(SettingsUtilityTest, DoublesMustBeFiniteNumbers)
{
    QSettings settings;
    settings.setValue("number", "2.5");
    settings.setValue("word", "abc");
    settings.setValue("nan", "nan");
    settings.setValue("infinite", "inf");
    double out = -1.0;
    EXPECT_TRUE(ReadSettingDouble(settings, "number", out));
    EXPECT_EQ(out, 2.5);
    for (const char* key : {"missing", "word", "nan", "infinite"}) {
        out = -1.0;
        EXPECT_FALSE(ReadSettingDouble(settings, key, out)) << key;
        EXPECT_EQ(out, -1.0) << key;
    }
}

TEST_F(SettingsUtilityTest, GroupAndKeyPaths)
{
    // With nothing stored, the key is absent and the new tooltip counts as switched on.
    EXPECT_FALSE(SettingsHasKeyPath("preference", "Others/Use_New_Tooltip"));
    EXPECT_TRUE(UseNewTooltip());

    SetSettingValue("preference", "Others/Use_New_Tooltip", false);
    EXPECT_TRUE(SettingsHasKeyPath("preference", "Others/Use_New_Tooltip"));
    // Letter case counts, and the two lookups stay apart: Others is a group and not a key, while
    // Others/Use_New_Tooltip is a key and not a group.
    EXPECT_FALSE(SettingsHasKeyPath("preference", "Others/use_new_tooltip"));
    EXPECT_FALSE(SettingsHasKeyPath("preference", "Others"));
    EXPECT_TRUE(SettingsHasGroupPath("preference", "Others"));
    EXPECT_FALSE(SettingsHasGroupPath("preference", "Others/Use_New_Tooltip"));
    EXPECT_FALSE(SettingsHasGroupPath("", "Others"));
    EXPECT_FALSE(SettingsHasKeyPath("preference", ""));
    EXPECT_FALSE(UseNewTooltip());
}

TEST_F(SettingsUtilityTest, HostOverrideFileIsReadLineByLine)
{
    // Spaces around the key are dropped but the value keeps its own, so api yields
    // "api.example.org " with the trailing space; only the line end is removed.
    WriteUrlFile("site:www.example.org\r\n  api  :api.example.org \r\n");
    EXPECT_EQ(ReadUrlFileValue("site"), "www.example.org");
    EXPECT_EQ(ReadUrlFileValue("api"), "api.example.org ");
    EXPECT_EQ(ReadUrlFileValue("Site"), "");
    EXPECT_EQ(GetSiteUrl(), "www.example.org");

    // A line that is not one key and one value ends the reading.
    WriteUrlFile("no colon here\nsite:www.example.org\n");
    EXPECT_EQ(ReadUrlFileValue("site"), "");
    WriteUrlFile("api:https://host\nsite:www.example.org\n");
    EXPECT_EQ(ReadUrlFileValue("site"), "");
}

TEST_F(SettingsUtilityTest, HostOverrideFileIsNeverReadFromAWritableWorkingFolder)
{
    QTemporaryDir working;
    ASSERT_TRUE(working.isValid());
    QFile file(working.path() + "/Norrat_URL.txt");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("site:attacker.example\n");
    file.close();
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(working.path()));
    qunsetenv("QV_DATA_DIR");
    // Both values are taken before the working folder is put back and checked only after that,
    // since the current folder belongs to the whole process and this one is removed at the end of
    // the test.
    const QString value = ReadUrlFileValue("site");
    const QString site = GetSiteUrl();
    QDir::setCurrent(previous);
    EXPECT_EQ(value, "");
    EXPECT_EQ(site, QString::fromLatin1(kDefaultSiteUrl));
}

TEST_F(SettingsUtilityTest, SiteAddressFallsBackOnTheSettingThenTheDefault)
{
    // No override file is written in this test, so the answer can only come from the setting or
    // the default.
    EXPECT_EQ(GetSiteUrl(), QString::fromLatin1(kDefaultSiteUrl));
    SetSettingValue("Online", "SiteUrl", "https://site.example");
    EXPECT_EQ(GetSiteUrl(), "https://site.example");
}

// The tests of a folder run in one process; a setting one of them writes
// must not reach the next, as it would not in a run of its own.
TEST(SettingsOfATest, AWrittenSettingIsReadBackWithinTheTest)
{
    QSettings().setValue(QStringLiteral("Isolation/Written"), true);
    EXPECT_TRUE(QSettings().value(QStringLiteral("Isolation/Written")).toBool());
}

TEST(SettingsOfATest, TheNextTestStartsWithoutIt)
{
    // Tells something only when it runs after the test above in the same process; run alone it
    // finds an empty store anyway.
    EXPECT_FALSE(QSettings().contains(QStringLiteral("Isolation/Written")));
}
