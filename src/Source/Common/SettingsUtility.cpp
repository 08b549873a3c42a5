#include "Source/Common/SettingsUtility.h"

#include <QDebug>
#include <QDesktopServices>
#include <QFile>
#include <QStringList>
#include <QTextStream>

#include <cmath>

#include "Source/Common/BaseLog.h"
#include "Source/Common/PathUtility.h"

namespace Quilvane {

namespace {

// Enters every part of the path but the last as a sub-group and gives back
// the last part; false when the path has an empty part.
bool EnterParentGroups(QSettings& settings, const QString& path, QString& last)
{
    const QStringList parts = path.split(QLatin1Char('/'));
    for (const QString& part : parts) {
        if (part.isEmpty())
            return false;
    }
    for (qsizetype i = 0; i + 1 < parts.size(); ++i)
        settings.beginGroup(parts[i]);
    last = parts.last();
    return true;
}

} // namespace

QVariant ReadSettingValue(const QString& group, const QString& key)
{
    if (group.isEmpty() || key.isEmpty())
        return QVariant();
    QSettings settings;
    settings.beginGroup(group);
    return settings.value(key);
}

void SetSettingValue(const QString& group, const QString& key, const QVariant& value)
{
    if (group.isEmpty() || key.isEmpty())
        return;
    QSettings settings;
    settings.beginGroup(group);
    settings.setValue(key, value);
}

bool ReadSettingDouble(QSettings& settings, const QString& key, double& out)
{
    const QVariant value = settings.value(key);
    if (!value.isValid())
        return false;
    bool isNumber = false;
    const double number = value.toDouble(&isNumber);
    if (!isNumber || !std::isfinite(number))
        return false;
    out = number;
    return true;
}

int ReadSettingIntOr(QSettings& settings, const QString& key, int fallback)
{
    ReadSettingInt(settings, key, fallback);
    return fallback;
}

bool ReadSettingInt(QSettings& settings, const QString& key, int& out)
{
    const QVariant value = settings.value(key);
    if (!value.isValid())
        return false;
    bool isNumber = false;
    const int number = value.toInt(&isNumber);
    if (!isNumber)
        return false;
    out = number;
    return true;
}

bool SettingsHasGroupPath(const QString& group, const QString& path)
{
    if (group.isEmpty() || path.isEmpty())
        return false;
    QSettings settings;
    settings.beginGroup(group);
    QString last;
    return EnterParentGroups(settings, path, last) && settings.childGroups().contains(last);
}

bool SettingsHasKeyPath(const QString& group, const QString& path)
{
    if (group.isEmpty() || path.isEmpty())
        return false;
    QSettings settings;
    settings.beginGroup(group);
    QString last;
    return EnterParentGroups(settings, path, last) && settings.childKeys().contains(last);
}

bool UseNewTooltip()
{
    const QString group = QStringLiteral("preference");
    const QString key = QStringLiteral("Others/Use_New_Tooltip");
    if (!SettingsHasKeyPath(group, key))
        return true;
    return ReadSettingValue(group, key).toBool();
}

QString ReadUrlFileValue(const QString& key)
{
    // The file decides where the program connects, so it is read only from
    // the installation's data, never from a folder the user can write.
    const QString dataPath = GetReadOnlyDataPath();
    if (dataPath.isEmpty())
        return QString();
    QFile file(dataPath + QStringLiteral("Norrat_URL.txt"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    QTextStream stream(&file);
    QString line;
    while (stream.readLineInto(&line)) {
        const QStringList parts = line.split(QLatin1Char(':'));
        if (parts.size() != 2)
            break;
        if (parts[0].trimmed() == key)
            return parts[1];
    }
    return QString();
}

QString GetSiteUrl()
{
    const QString fromFile = ReadUrlFileValue(QStringLiteral("site"));
    if (!fromFile.isEmpty())
        return fromFile;
    const QString fromSettings = ReadSettingValue(QStringLiteral("Online"), QStringLiteral("SiteUrl")).toString();
    if (!fromSettings.isEmpty())
        return fromSettings;
    return QString::fromLatin1(kDefaultSiteUrl);
}

QStringList GetSiteHosts()
{
    return {QUrl(GetSiteUrl()).host(), QUrl(QString::fromLatin1(kDefaultSiteUrl)).host()};
}

bool IsSitePage(const QUrl& address, const QStringList& hosts)
{
    if (!address.isValid() || address.scheme() != QLatin1String("https") || !address.userInfo().isEmpty() ||
        address.host().isEmpty() || (address.port() != -1 && address.port() != 443))
        return false;
    for (const QString& host : hosts) {
        if (!host.isEmpty() && address.host().compare(host, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

bool OpenSitePage(const QUrl& address, const QStringList& hosts)
{
    if (!IsSitePage(address, hosts)) {
        qCWarning(lcBase).noquote() << "Not opened in the browser (only https pages of the program's site):"
                                    << address.toDisplayString(QUrl::RemoveQuery | QUrl::RemoveUserInfo);
        return false;
    }
    return QDesktopServices::openUrl(address);
}

} // namespace Quilvane
