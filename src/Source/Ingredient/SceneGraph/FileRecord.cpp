#include "Source/Ingredient/SceneGraph/FileRecord.h"

namespace Quilvane {

void FileRecord::SetFromPath(const QString& newPath)
{
    const QFileInfo info(newPath);
    path = newPath;
    fileName = info.fileName();
    bundleName = info.bundleName();
    exists = info.exists();
    // A missing file has no time or size; QFileInfo would give an invalid
    // time and 0 anyway, but say so plainly.
    lastModified = exists ? info.lastModified() : QDateTime();
    size = exists ? static_cast<int64_t>(info.size()) : 0;
    suffix = info.suffix();
    directoryPath = info.absolutePath();
    changed = false;
}

bool FileRecord::IsSameFile(const QFileInfo& info) const
{
    return info.exists() && info.fileName() == fileName && static_cast<int64_t>(info.size()) == size &&
           info.lastModified() == lastModified;
}

} // namespace Quilvane
