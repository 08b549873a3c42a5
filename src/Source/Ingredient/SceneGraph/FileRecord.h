#pragma once

#include <cstdint>

#include <QDateTime>
#include <QFileInfo>
#include <QString>

namespace Quilvane {

// What the program last knew of one file when it loaded or saved it: the
// path as the caller gave it, the parts of its name, its size, its last
// modification time and whether it existed, all exactly as the file
// information reported them, so that an unchanged file compares equal. The
// path "NULL" is the mark for no current file of a kind: its fileName reads
// "NULL".
class FileRecord {
public:
    // Stores the path unchanged and fills every other field from one file
    // information object (a missing file gives exists false and size 0,
    // while its name fields still come from the text); clears changed. The
    // file is not opened.
    void SetFromPath(const QString& path);
    // True when the file exists and its name, size and last modification
    // time equal the record's (the folder is not compared): a loader then
    // skips it as already loaded.
    static bool MatchesFile(const FileRecord& record, const QFileInfo& info);

    QString path;
    QString fileName;
    QString bundleName;
    QDateTime lastModified;
    // -1 until the first SetFromPath, so a new record matches no file.
    int64_t size = -1;
    QString suffix;
    QString dirPath;
    bool exists = false;
    // Set by the record's users after it was recorded.
    bool changed = false;
};

} // namespace Quilvane
