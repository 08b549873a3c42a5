/*
 * Finds the GoZ exchange's folder from the settings or a default and builds the install log's path
 * on it. The exchange counts as installed only when the setting and that log agree.
 */
#include "Source/Common/GoZAppsFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "Source/Common/SettingsUtility.h"

namespace Quilvane {

QString GetGoZAppsFolder()
{
    QString folder = ReadSettingValue(QStringLiteral("GOZ"), QStringLiteral("GoZAppsFolder")).toString();
    if (folder.isEmpty()) {
        const QString shared = QStandardPaths::writableLocation(QStandardPaths::PublicShareLocation);
        folder = QDir(shared.isEmpty() ? QDir::homePath() : shared).filePath(QStringLiteral("Pixologic/GoZApps"));
    }
    folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // GetGoZInstallLogPath appends its part directly, so the slash must be there: a setting of
    // "D:\Apps" comes back as "D:/Apps/".
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

QString GetGoZInstallLogPath()
{
    return GetGoZAppsFolder() + QStringLiteral("Quilvanix/GoZ_InstallLog.txt");
}

bool IsGoZInstalled()
{
    const bool installed = ReadSettingValue(QStringLiteral("GOZ"), QStringLiteral("Installed GoZ")).toBool();
    return installed && QFileInfo::exists(GetGoZInstallLogPath());
}

} // namespace Quilvane
