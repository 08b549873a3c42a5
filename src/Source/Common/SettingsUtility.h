#pragma once

#include <QSettings>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariant>

// Single values of the program's settings store, and the host override file
// of the installation. A settings group named here is a group of the one
// settings store (QSettings with the program's organisation and application
// names).

namespace Quilvane {

// The value of the key in the group; an invalid value when the group or the
// key is "" or the key is missing.
QVariant ReadSettingValue(const QString& group, const QString& key);

// Stores the value under the key in the group; nothing when either is "".
void SetSettingValue(const QString& group, const QString& key, const QVariant& value);

// Reads the key as a number. False, with out untouched, when the value is
// missing, not a number, or not finite.
bool ReadSettingDouble(QSettings& settings, const QString& key, double& out);

// Reads the key as an int. False, with out untouched, when the value is
// missing or not a number.
bool ReadSettingInt(QSettings& settings, const QString& key, int& out);
// The key as an int, or fallback when it is missing or not a number.
int ReadSettingIntOr(QSettings& settings, const QString& key, int fallback);

// A bool member of a settings-backed state and its key.
template <typename State>
struct SettingsBoolKey {
    const char* key;
    bool State::*member;
};

// Each stored key of the table sets its member; missing keys leave theirs.
template <typename State, size_t N>
void LoadSettingBools(QSettings& settings, State& state, const SettingsBoolKey<State> (&keys)[N])
{
    for (const SettingsBoolKey<State>& entry : keys) {
        const QString key = QLatin1String(entry.key);
        if (settings.contains(key))
            state.*entry.member = settings.value(key).toBool();
    }
}

template <typename State, size_t N>
void SaveSettingBools(QSettings& settings, const State& state, const SettingsBoolKey<State> (&keys)[N])
{
    for (const SettingsBoolKey<State>& entry : keys)
        settings.setValue(QLatin1String(entry.key), state.*entry.member);
}

// Whether the "/"-separated path names a sub-group (a key) inside the group;
// false when either text is "". Case-sensitive.
bool SettingsHasGroupPath(const QString& group, const QString& path);
bool SettingsHasKeyPath(const QString& group, const QString& path);

// "Others/Use_New_Tooltip" of the group "preference" when stored, else true.
bool UseNewTooltip();

// The value of the key in "Norrat_URL.txt" of the installation's read-only
// data folder: lines "key:value", blanks around the key ignored, the value
// taken as written. Reading stops at the first line that is not exactly one
// key and one value. "" when the file or the key is missing.
QString ReadUrlFileValue(const QString& key);

// The address of the program's web site: the "site" entry of the host
// override file, else the setting "Online/SiteUrl", else kDefaultSiteUrl.
inline constexpr char kDefaultSiteUrl[] = "https://www.quilvanix.com";
QString GetSiteUrl();

// The hosts whose pages the program opens in the browser: the configured
// site's and the product site's.
QStringList GetSiteHosts();
// Whether the address is a page the program may open in the browser: https
// without user information on the default port, on one of the hosts (letter
// case ignored, no subdomains). Addresses from settings, the host override
// file, message links and the report service's answers all pass here.
bool IsSitePage(const QUrl& address, const QStringList& hosts);
// Opens the page in the desktop's browser when IsSitePage allows it; logs
// and answers false otherwise.
bool OpenSitePage(const QUrl& address, const QStringList& hosts);

} // namespace Quilvane
