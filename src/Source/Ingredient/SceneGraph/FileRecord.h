#pragma once

#include <cstdint>

#include <QDateTime>
#include <QFileInfo>
#include <QString>

namespace Quilvane {

// What the program last knew of one file: its path, names, time and size as
// the file system reported them when the record was set, and whether the
// document changed it since.
class FileRecord {
public:
    // Stores the path and fills every other field from the file system (the
    // fields of a missing file read empty, 0 and false); clears changed.
    void SetFromPath(const QString& path);
    // True when the file exists and its name, size and last-modified time
    // equal the record's: a loader then skips it as already loaded.
    bool IsSameFile(const QFileInfo& info) const;

    QString path;
    QString fileName;
    QString bundleName;
    QDateTime lastModified;
    int64_t size = 0;
    QString suffix;
    QString directoryPath;
    bool exists = false;
    bool changed = false;
};

} // namespace Quilvane
