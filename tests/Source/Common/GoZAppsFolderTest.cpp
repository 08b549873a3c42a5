/*
 * Checks how the folder stored in the GOZ settings group shapes the install log path, and when GoZ
 * counts as installed. The tests change settings between calls, so the functions have to read them
 * anew instead of keeping an earlier answer.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "Source/Common/GoZAppsFolder.h"
#include "Source/Common/SettingsUtility.h"

using namespace Quilvane;

TEST(GoZAppsFolder, LogPathIsInTheAppsFolder)
{
    // Tests the default folder, so it has to run before a folder is stored below.
    EXPECT_TRUE(GetGoZInstallLogPath().endsWith(QStringLiteral("/Pixologic/GoZApps/Quilvanix/GoZ_InstallLog.txt")));
    // A stored folder may come with backslashes and without the last "/".
    SetSettingValue(QStringLiteral("GOZ"), QStringLiteral("GoZAppsFolder"), QStringLiteral("/opt\\GoZApps"));
    EXPECT_EQ(GetGoZAppsFolder(), QStringLiteral("/opt/GoZApps/"));
    EXPECT_EQ(GetGoZInstallLogPath(), QStringLiteral("/opt/GoZApps/Quilvanix/GoZ_InstallLog.txt"));
}

TEST(GoZAppsFolder, InstalledNeedsTheKeyAndTheLog)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    SetSettingValue(QStringLiteral("GOZ"), QStringLiteral("GoZAppsFolder"), folder.path());
    EXPECT_FALSE(IsGoZInstalled());
    SetSettingValue(QStringLiteral("GOZ"), QStringLiteral("Installed GoZ"), true);
    // The key is set, but the new temporary folder holds no log yet.
    EXPECT_FALSE(IsGoZInstalled());
    ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("Quilvanix")));
    QFile log(folder.filePath(QStringLiteral("Quilvanix/GoZ_InstallLog.txt")));
    ASSERT_TRUE(log.open(QIODevice::WriteOnly));
    log.close();
    EXPECT_TRUE(IsGoZInstalled());
    SetSettingValue(QStringLiteral("GOZ"), QStringLiteral("Installed GoZ"), false);
    EXPECT_FALSE(IsGoZInstalled());
}
