/*
 * Checks a command packet in stages: the id's range, then for file commands the path's text, and
 * last what the file system holds there, where the first failure fills error and ends the check.
 */
#include "Source/GuiBase/Vantlet.h"

#include <QDir>
#include <QFileInfo>

namespace Quilvane {

namespace {

// Longer paths are not what a desktop file system holds; a bound keeps a
// hostile frame from growing the checks.
constexpr qsizetype kMaxPathLength = 4096;

// Relies on the file commands being numbered without a gap, 1 to 5.
bool IsFileCommand(int32_t command)
{
    return command >= Vantlet::OpenFile && command <= Vantlet::OpenMotion;
}

} // namespace

bool Vantlet::CheckCommand(QString& error) const
{
    if (commandId < OpenFile || commandId > StopSimulation) {
        error = QStringLiteral("unknown command %1").arg(commandId);
        return false;
    }
    if (!IsFileCommand(commandId))
        return true;
    if (path.isEmpty() || path.size() > kMaxPathLength || path.contains(QChar(0))) {
        error = QStringLiteral("command %1 without a usable path").arg(commandId);
        return false;
    }
    const QString normal = QDir::fromNativeSeparators(path);
    // Splitting at the slashes refuses only whole ".." parts: "/a/../b" fails while "/a/b..c"
    // passes.
    if (!QDir::isAbsolutePath(normal) || normal.split(QLatin1Char('/')).contains(QStringLiteral(".."))) {
        error = QStringLiteral("command %1: the path must be absolute and without \"..\"").arg(commandId);
        return false;
    }
    const QFileInfo info(normal);
    if (commandId == SaveFile || commandId == ExportFile) {
        // The target itself may be absent, since a save can create it; its folder must exist
        // already.
        if (info.isSymLink() || info.isDir() || !info.absoluteDir().exists()) {
            error = QStringLiteral("command %1: cannot write %2").arg(commandId).arg(normal);
            return false;
        }
        return true;
    }
    if (info.isSymLink() || !info.isFile()) {
        error = QStringLiteral("command %1: %2 is not a regular file").arg(commandId).arg(normal);
        return false;
    }
    return true;
}

} // namespace Quilvane
