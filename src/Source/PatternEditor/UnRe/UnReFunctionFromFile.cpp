#include "Source/PatternEditor/UnRe/UnReFunctionFromFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "Simulation/Base/KqVariantBytes.h"

namespace Quilvane {

namespace {

// Numbered names beside a taken one; more records than this within one
// millisecond are not made.
constexpr int kMaxNameAttempts = 1000;

// The session's own folder, readable by this user only, removed with its
// files when the program ends.
QString SnapshotFolder()
{
    static std::unique_ptr<QTemporaryDir> folder;
    if (!folder || !folder->isValid())
        folder = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/quilvanix-undo-XXXXXX"));
    return folder->isValid() ? folder->path() : QString();
}

// Creates a file of the name (or a numbered one beside it) that no one else
// created before; the path, or empty when none could be made.
QString ReserveFile(const QString& folder, const QString& name)
{
    if (folder.isEmpty())
        return {};
    for (int attempt = 0; attempt < kMaxNameAttempts; ++attempt) {
        const QString path =
            folder + QLatin1Char('/') + name + (attempt == 0 ? QString() : QStringLiteral("_%1").arg(attempt));
        QFile file(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return path;
        if (!file.exists())
            return {};
    }
    return {};
}

} // namespace

UnReFunctionFromFile::UnReFunctionFromFile(Editor2D* editor, const QString& text)
    : UnReFunctionCloth(editor, text)
    , snapshotPath(ReserveFile(SnapshotFolder(), SnapshotFileName(QDateTime::currentDateTime())))
{
}

UnReFunctionFromFile::~UnReFunctionFromFile()
{
    if (!snapshotPath.isEmpty())
        QFile::remove(snapshotPath);
}

QString UnReFunctionFromFile::SnapshotFileName(const QDateTime& time)
{
    return time.toString(QStringLiteral("yyyyMMddhhmmsszzz"));
}

bool UnReFunctionFromFile::SaveSnapshot(const KqVariantMap& map)
{
    if (!snapshotPath.isEmpty() && KqVariantMapSaveFile(map, snapshotPath)) {
        memorySnapshot.reset();
        written = true;
        return true;
    }
    memorySnapshot = std::make_unique<KqVariantMap>(map);
    return false;
}

bool UnReFunctionFromFile::LoadSnapshot(KqVariantMap& map) const
{
    map.Clear();
    if (memorySnapshot) {
        map = *memorySnapshot;
        return true;
    }
    // A reserved file that was never written holds no snapshot.
    return written && KqVariantMapLoadFile(map, snapshotPath);
}

void UnReFunctionFromFile::UndoChange(Editor2D* editor)
{
    if (LoadUndoState(editor))
        return;
    PrepareInMemory();
    UndoInMemory(editor);
}

void UnReFunctionFromFile::RedoChange(Editor2D* editor)
{
    if (LoadRedoState(editor))
        return;
    PrepareInMemory();
    RedoInMemory(editor);
}

bool UnReFunctionFromFile::LoadUndoState(Editor2D* /*editor*/)
{
    return false;
}

void UnReFunctionFromFile::UndoInMemory(Editor2D* /*editor*/) {}

bool UnReFunctionFromFile::LoadRedoState(Editor2D* /*editor*/)
{
    return false;
}

void UnReFunctionFromFile::RedoInMemory(Editor2D* /*editor*/) {}

void UnReFunctionFromFile::PrepareInMemory() {}

} // namespace Quilvane
