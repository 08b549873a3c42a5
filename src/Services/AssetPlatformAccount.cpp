#include "Services/AssetPlatformAccount.h"

#include <QEventLoop>
#include <QTimer>
#include <qt6keychain/keychain.h>

#include "Source/Common/SettingsUtility.h"

namespace Quilvane {

namespace AssetPlatformAccount {

const QString kSettingsGroup = QStringLiteral("AssetPlatform");
const QString kUserNameKey = QStringLiteral("UserName");
const QString kKeyringService = QStringLiteral("Quilvanix asset platform");

namespace {

// Runs the keyring job to its end, waiting at most kKeyringWaitMs; false
// when it failed or did not answer.
bool RunJob(QKeychain::Job& job)
{
    job.setAutoDelete(false);
    // No clear-text file stands in for a missing keyring.
    job.setInsecureFallback(false);
    QEventLoop loop;
    bool done = false;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, [&]() {
        done = true;
        loop.quit();
    });
    QTimer::singleShot(kKeyringWaitMs, &loop, &QEventLoop::quit);
    job.start();
    if (!done)
        loop.exec();
    return done && job.error() == QKeychain::NoError;
}

} // namespace

QString UserName()
{
    return ReadSettingValue(kSettingsGroup, kUserNameKey).toString();
}

QString ReadPassword(const QString& userName)
{
    if (userName.isEmpty())
        return QString();
    QKeychain::ReadPasswordJob job(kKeyringService);
    job.setKey(userName);
    if (!RunJob(job))
        return QString();
    return job.textData();
}

bool WritePassword(const QString& userName, const QString& password)
{
    if (userName.isEmpty())
        return false;
    QKeychain::WritePasswordJob job(kKeyringService);
    job.setKey(userName);
    job.setTextData(password);
    return RunJob(job);
}

} // namespace AssetPlatformAccount

} // namespace Quilvane
