#pragma once

// An OBJ model packed in a zip archive. Only what the model needs is taken
// out: the OBJ entry, the MTL libraries it names and the texture maps those
// name, each by its file name into a private temporary folder, within a size
// cap. Nothing else of the archive is ever written to the disk.

#include <cstdint>
#include <memory>

#include <QString>
#include <QStringList>

class QTemporaryDir;

namespace Quilvane {

class ObjArchive {
public:
    ObjArchive();
    ~ObjArchive();
    ObjArchive(const ObjArchive&) = delete;
    ObjArchive& operator=(const ObjArchive&) = delete;

    // True when the file is a zip archive (it starts with "PK").
    static bool IsArchive(const QString& path);

    // Extracts the last entry whose extension is "obj" (any case), in
    // archive order, then the files it names. False, with nothing left on
    // the disk, when the archive cannot be read, holds no such entry, or an
    // entry is larger than the cap.
    bool Extract(const QString& zipPath);

    // The extracted OBJ file (empty before a successful Extract).
    const QString& GetObjPath() const { return objPath; }
    // The files written, the OBJ first.
    const QStringList& GetExtractedPaths() const { return extracted; }

    // Most bytes one extraction writes in all.
    static constexpr int64_t kMaxExtractedBytes = int64_t(1) << 30;
    // Most entries of an archive looked at.
    static constexpr int kMaxEntries = 100000;

private:
    std::unique_ptr<QTemporaryDir> folder;
    QString objPath;
    QStringList extracted;
};

} // namespace Quilvane
