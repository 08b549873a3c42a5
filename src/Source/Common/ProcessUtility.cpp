#include "Source/Common/ProcessUtility.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include "Source/Common/WorkFolders.h"

namespace Quilvane {

namespace {

// The kernel keeps at most this many characters of a command name.
constexpr qsizetype kCommandNameLength = 15;

bool IsProcessIdName(const QString& name)
{
    if (name.isEmpty())
        return false;
    for (const QChar c : name) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

// Whether the process runs an executable of that file name. The link to the
// executable names it exactly; where it cannot be read (a process of
// another user) the shortened command name decides, which errs on the side
// of counting a process as a copy.
bool RunsExecutable(const QString& processFolder, const QString& name)
{
    QString target = QFile::symLinkTarget(processFolder + QStringLiteral("/exe"));
    if (!target.isEmpty()) {
        const QString deletedMark = QStringLiteral(" (deleted)");
        if (target.endsWith(deletedMark))
            target.chop(deletedMark.size());
        return QFileInfo(target).fileName() == name;
    }
    QFile command(processFolder + QStringLiteral("/comm"));
    if (!command.open(QIODevice::ReadOnly))
        return false;
    const QString commandName = QString::fromUtf8(command.readAll()).trimmed();
    return !commandName.isEmpty() && commandName == name.left(kCommandNameLength);
}

} // namespace

QStringList FindOtherProcessIds(const QString& name)
{
    const QString executable = name.isEmpty() ? QFileInfo(QCoreApplication::applicationFilePath()).fileName() : name;
    QStringList ids;
    if (executable.isEmpty())
        return ids;
    const QString ownId = QString::number(GetCurrentProcessId());
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        if (!IsProcessIdName(entry) || entry == ownId)
            continue;
        if (RunsExecutable(QStringLiteral("/proc/") + entry, executable))
            ids.append(entry);
    }
    return ids;
}

bool IsOnlyRunningInstance()
{
    return FindOtherProcessIds().isEmpty();
}

void QuitAfterPause()
{
    QCoreApplication::quit();
    QThread::msleep(3000);
}

} // namespace Quilvane
