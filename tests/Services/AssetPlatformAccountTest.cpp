#include <gtest/gtest.h>

#include <QSettings>
#include <QtGlobal>

#include "Services/AssetPlatformAccount.h"
#include "Source/Common/SettingsUtility.h"

using namespace Quilvane;

// The test run has no desktop keyring: the password is then neither stored
// nor found, and no settings file takes it in its place.
TEST(AssetPlatformAccount, WithoutAKeyringThePasswordIsKeptNowhere)
{
    // A desktop session's keyring would take the password for real.
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        GTEST_SKIP() << "a session bus may offer a keyring";
    SetSettingValue(AssetPlatformAccount::kSettingsGroup, AssetPlatformAccount::kUserNameKey, QStringLiteral("maker"));
    EXPECT_EQ(AssetPlatformAccount::UserName(), QStringLiteral("maker"));
    EXPECT_FALSE(AssetPlatformAccount::WritePassword(QStringLiteral("maker"), QStringLiteral("s3cret-word")));
    EXPECT_EQ(AssetPlatformAccount::ReadPassword(QStringLiteral("maker")), QString());
    QSettings settings;
    for (const QString& key : settings.allKeys())
        EXPECT_FALSE(settings.value(key).toString().contains(QStringLiteral("s3cret-word"))) << key.toStdString();
    EXPECT_FALSE(AssetPlatformAccount::WritePassword(QString(), QStringLiteral("x")));
}
