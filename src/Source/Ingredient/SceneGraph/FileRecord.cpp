/*
 * Captures a file's details from one QFileInfo and later compares them with a fresh one, so an
 * unchanged file is recognised without reading its contents.
 */
#include "Source/Ingredient/SceneGraph/FileRecord.h"

namespace Quilvane {

void FileRecord::SetFromPath(const QString& newPath)
{
    path = newPath;
    const QFileInfo info(newPath);
    exists = info.exists();
    fileName = info.fileName();
    dirPath = info.path();
    suffix = info.suffix();
    bundleName = info.bundleName();
    lastModified = info.lastModified();
    size = static_cast<int64_t>(info.size());
    changed = false;
}

bool FileRecord::MatchesFile(const FileRecord& record, const QFileInfo& info)
{
    // Without the existence test, the record of a missing file could match that same file while it
    // is still missing.
    return info.exists() && info.fileName() == record.fileName && static_cast<int64_t>(info.size()) == record.size &&
           info.lastModified() == record.lastModified;
}

} // namespace Quilvane
