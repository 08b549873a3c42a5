#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include "Source/Common/LastUsedFolders.h"
#include "Source/Common/PathUtility.h"
#include "Source/Common/WorkFolders.h"

using namespace Quilvane;

namespace {

class LastUsedFoldersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(settingsFolder.isValid());
        ASSERT_TRUE(temp.isValid());
        for (QSettings::Scope scope : {QSettings::UserScope, QSettings::SystemScope}) {
            QSettings::setPath(QSettings::NativeFormat, scope, settingsFolder.path());
            QSettings::setPath(QSettings::IniFormat, scope, settingsFolder.path());
        }
        hadDataDir = qEnvironmentVariableIsSet("QV_DATA_DIR");
        oldDataDir = qgetenv("QV_DATA_DIR");
        QDir().mkpath(temp.path() + "/data");
        qputenv("QV_DATA_DIR", QFile::encodeName(temp.path() + "/data"));
        dataPath = GetReadOnlyDataPath();
        assets = GetAssetsFolderPath();
    }
    void TearDown() override
    {
        if (hadDataDir)
            qputenv("QV_DATA_DIR", oldDataDir);
        else
            qunsetenv("QV_DATA_DIR");
    }

    static void Store(const QString& key, const QString& value)
    {
        QSettings settings;
        settings.setValue("Path/" + key, value);
    }

    QString Folder(const QString& relative) const
    {
        const QString path = temp.path() + "/" + relative;
        QDir().mkpath(path);
        return path;
    }

    QTemporaryDir settingsFolder;
    QTemporaryDir temp;
    bool hadDataDir = false;
    QByteArray oldDataDir;
    QString dataPath;
    QString assets;
};

} // namespace

TEST_F(LastUsedFoldersTest, LastUsedValueIsReturnedAsStored)
{
    Store("CurrentPSPFilePath", "D:/gone/");
    EXPECT_EQ(GetLastFolderPath(kFolderPhysicalPropertyPreset), "D:/gone/");
    EXPECT_EQ(GetLastFolderPathB(kFolderPhysicalPropertyPreset), "D:/gone/");
    EXPECT_EQ(GetDefaultFolderPath(kFolderPhysicalPropertyPreset), dataPath + "Preset/Physical_Property/");
}

TEST_F(LastUsedFoldersTest, MissingPreferenceFolderFallsBackOnlyInTheCheckingReaders)
{
    Store("CurrentPSPFilePath", "");
    Store("pspFilePath", "D:/missing");
    EXPECT_EQ(GetLastFolderPath(kFolderPhysicalPropertyPreset), dataPath + "Preset/Physical_Property/");
    EXPECT_EQ(GetLastFolderPathB(kFolderPhysicalPropertyPreset), "D:/missing");
    EXPECT_EQ(GetDefaultFolderPath(kFolderPhysicalPropertyPreset), dataPath + "Preset/Physical_Property/");

    const QString existing = Folder("psp");
    Store("pspFilePath", existing);
    EXPECT_EQ(GetLastFolderPath(kFolderPhysicalPropertyPreset), existing);
    EXPECT_EQ(GetDefaultFolderPath(kFolderPhysicalPropertyPreset), existing);
}

TEST_F(LastUsedFoldersTest, ProjectPreferenceIsAFileWhoseFolderIsUsed)
{
    const QString work = Folder("work");
    Store("CurrentProjectFilePath", "");
    Store("projectFilePath", work + "/Untitled.ZPrj");
    EXPECT_EQ(GetLastFolderPath(kFolderProject), work + "/");
    EXPECT_EQ(GetDefaultFolderPath(kFolderProject), work + "/");

    Store("projectFilePath", temp.path() + "/absent/Untitled.ZPrj");
    EXPECT_EQ(GetLastFolderPath(kFolderProject), assets + "Project/");
    EXPECT_EQ(GetLastFolderPathB(kFolderProject), temp.path() + "/absent/");

    // Nothing stored: the default, never the working folder.
    Store("projectFilePath", "");
    EXPECT_EQ(GetLastFolderPath(kFolderProject), assets + "Project/");
    EXPECT_EQ(GetLastFolderPathB(kFolderProject), assets + "Project/");
}

TEST_F(LastUsedFoldersTest, KindsWithTheirOwnRules)
{
    EXPECT_EQ(GetLastFolderPath(kFolderCustomPalette), assets + "Palette/");
    Store("CustomPaletteFolderPath", "D:/pal");
    EXPECT_EQ(GetLastFolderPath(kFolderCustomPalette), "D:/pal/");

    Store("GarmentInfoFilePath", temp.path() + "/missing.json");
    EXPECT_EQ(GetLastFolderPath(kFolderGarmentInformation),
              assets + "Garment_Information/Default_Garment_Information.json");
    QFile info(temp.path() + "/info.json");
    ASSERT_TRUE(info.open(QIODevice::WriteOnly));
    info.close();
    Store("GarmentInfoFilePath", temp.path() + "/info.json");
    EXPECT_EQ(GetLastFolderPath(kFolderGarmentInformation), temp.path() + "/info.json");

    EXPECT_EQ(GetLastFolderPath(kFolderTrim), assets + "Materials/Hardware_and_Trims/");
    EXPECT_EQ(GetLastFolderPathB(kFolderTrim), assets + "Materials/Hardware_and_Trims/");
    Store("CurrentTrimFilePath", "");
    EXPECT_EQ(GetLastFolderPath(kFolderTrim), "");

    Store("paletteFilePath", "D:/not-checked");
    EXPECT_EQ(GetLastFolderPath(kFolderColorPalette), "D:/not-checked");
    EXPECT_EQ(GetLastFolderPath(kFolderFabricNormalMap), assets + "Materials/Fabric_Normal_Map/");
    EXPECT_EQ(GetLastFolderPath(kFolderAutosave), assets + "Autosave/");
}

TEST_F(LastUsedFoldersTest, ReadersKnowOnlyTheirOwnKinds)
{
    const FolderKind unknown[] = {11, 15, 18, 20, 25, 29, -1};
    for (const FolderKind kind : unknown)
        EXPECT_EQ(GetLastFolderPath(kind), "") << kind;
    for (const FolderKind kind : {10, 11, 12, 14, 16, 26})
        EXPECT_EQ(GetLastFolderPathB(kind), "") << kind;
    for (const FolderKind kind : {11, 12, 26, 28})
        EXPECT_EQ(GetDefaultFolderPath(kind), "") << kind;
}

TEST_F(LastUsedFoldersTest, DefaultFolderKinds)
{
    for (const FolderKind kind : {13, 18, 19, 21})
        EXPECT_EQ(GetDefaultFolderPath(kind), assets + "Project/") << kind;
    EXPECT_EQ(GetDefaultFolderPath(kFolderRqp), "");
    const QString rqp = Folder("rqp");
    Store("rqpFilePath", rqp);
    EXPECT_EQ(GetDefaultFolderPath(kFolderRqp), rqp);
    EXPECT_EQ(GetDefaultFolderPath(kFolderPuckeringPreset), dataPath + "Preset/Sewing/Puckering/");

    EXPECT_EQ(GetLastFolderPathB(kFolderBlockGroup), "");
    const QString blocks = Folder("blocks");
    Store("LatestSaveToBlockGroupFolderPath", blocks);
    EXPECT_EQ(GetLastFolderPathB(kFolderBlockGroup), blocks);
}

TEST_F(LastUsedFoldersTest, TopstitchKeyCarriesTheVersion)
{
    EXPECT_EQ(GetMultiStitchFolderKey(), "mstpFilePath 4.1");
    const QString folder = Folder("mstp");
    Store(GetMultiStitchFolderKey(), folder);
    EXPECT_EQ(GetLastFolderPath(kFolderTopstitchPreset), folder);
    Store(GetMultiStitchFolderKey(), "");
    EXPECT_EQ(GetLastFolderPath(kFolderTopstitchPreset), dataPath + "Preset/Sewing/Multi_Stitch/Tz/");
}

TEST(LastUsedFoldersText, TrailingSlash)
{
    EXPECT_EQ(EnsureTrailingSlash("a/b/"), "a/b/");
    EXPECT_EQ(EnsureTrailingSlash("a/b"), "a/b/");
    EXPECT_EQ(EnsureTrailingSlash(""), "/");
}

TEST_F(LastUsedFoldersTest, AvatarDialogStartsAtTheShippedAvatarsUntilTheAssetsHaveSome)
{
    // Neither folder: the asset library's, as before.
    EXPECT_EQ(GetLastFolderPath(kFolderAvatar), assets + "Avatar/Body/");
    Folder("data/Avatar");
    EXPECT_EQ(GetLastFolderPath(kFolderAvatar), dataPath + "Avatar/");
    EXPECT_EQ(GetDefaultFolderPath(kFolderAvatar), dataPath + "Avatar/");
    // The user's own library wins once it exists.
    ASSERT_TRUE(QDir().mkpath(assets + "Avatar/Body/"));
    EXPECT_EQ(GetLastFolderPath(kFolderAvatar), assets + "Avatar/Body/");
    QDir(assets + "Avatar/Body/").removeRecursively();
    // The last folder used stays first.
    const QString own = Folder("mine");
    Store("CurrentAvatarFilePath", own);
    EXPECT_EQ(GetLastFolderPath(kFolderAvatar), own);
}
