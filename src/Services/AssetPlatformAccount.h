#pragma once

// The asset platform account that the HTTPS client's room-list and
// asset-address requests sign in with. The user name is a setting; the
// password lives only in the desktop keyring, never in a settings file.

#include <QString>

namespace Quilvane {

namespace AssetPlatformAccount {

// The settings group and key of the user name, and the keyring service
// under which the password is stored (keyed by the user name).
extern const QString kSettingsGroup;
extern const QString kUserNameKey;
extern const QString kKeyringService;
// A keyring that does not answer within this time counts as absent.
constexpr int kKeyringWaitMs = 5000;

QString UserName();
// The stored password, or "" when the keyring has none or is absent.
QString ReadPassword(const QString& userName);
// Stores the password in the keyring; false when the keyring refused it.
bool WritePassword(const QString& userName, const QString& password);

} // namespace AssetPlatformAccount

} // namespace Quilvane
