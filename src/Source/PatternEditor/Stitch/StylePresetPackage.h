#pragma once

#include <cstdio>
#include <functional>
#include <memory>
#include <set>

#include <QString>
#include <QStringList>

class QTemporaryDir;

namespace Quilvane {

class KqFile;
class KqVariantMap;

struct PresetStreamCloser {
    void operator()(FILE* file) const
    {
        if (file != nullptr)
            std::fclose(file);
    }
};
// A record file opened by a preset reader or writer.
using PresetStream = std::unique_ptr<FILE, PresetStreamCloser>;

// The package side of the stitch and style preset files: a container of a
// given type around a zip archive, or the bare archive of older files,
// holding one record file and the images the style uses. Presets are
// exchanged, so everything in them is outside input: the archive is
// unpacked with caps into a private temporary folder, entries land by their
// file-name component only, and a save packs only the record and files that
// read as images or OBJ models.
class StylePresetPackage {
public:
    enum class OpenResult {
        Unpacked,
        // The container's content could not be put into the work folder.
        ContainerCopyFailed,
        // The package file could not be opened (missing, unreadable, or a
        // gzip stream that does not inflate).
        PackageNotOpened,
        // The archive was refused or broken; nothing of it was kept.
        UnzipFailed,
    };

    // Caps on one preset's archive.
    static constexpr int kMaxEntries = 256;
    static constexpr qint64 kMaxBytes = qint64(512) << 20;

    StylePresetPackage();
    ~StylePresetPackage();
    StylePresetPackage(const StylePresetPackage&) = delete;
    StylePresetPackage& operator=(const StylePresetPackage&) = delete;

    // Unpacks the preset file of the container type. On UnzipFailed,
    // failingItem and log say why.
    OpenResult Open(const QString& path, int fileType, QString& failingItem, QString& log);
    // Open, with an unpack failure reported to the error log as
    // unzipMessage followed by " - <item>, log=<log>" with the code
    // "W14009". True only when the package was unpacked.
    bool OpenReporting(const QString& path, int fileType, const QString& unzipMessage, const char* source, int line);
    // The folder of the first extracted ".png", ".jpg", ".bmp" or ".tmp"
    // file, ending with "/"; "" when there is none.
    QString RecordFolder() const;
    // The extracted files whose names end with one of the record suffixes
    // (without case), in archive order.
    QStringList RecordFiles(const QStringList& recordSuffixes) const;

    // The file held the container form (valid header of the type).
    bool WasContainer() const { return container; }
    // Extracted files, archive order, all directly in Folder().
    const QStringList& Extracted() const { return extracted; }
    // The unpack folder, ending with "/".
    QString Folder() const;
    // The unpacked files stay for the life of the process (the style read
    // from them shows their images); otherwise they go with this object.
    void Keep();

    // The first extracted file whose name ends with one of the suffixes
    // (compared without case); "" when none does.
    QString FirstWithSuffix(const QStringList& suffixes) const;

    // The record file read as one value map (its bytes from the first to
    // the last); false when it is none or an empty one.
    static bool ReadRecordMap(const QString& recordPath, KqVariantMap& map);
    // The record file opened for reading, at its start; null when it cannot
    // be opened.
    static PresetStream OpenRecord(const QString& recordPath);
    // Writes the map as the whole record file; false when it cannot.
    static bool WriteRecordMap(const QString& recordPath, const KqVariantMap& map);

    // True for a regular file (no link) that reads as an image with Qt's
    // allocation bound, or as an OBJ model.
    static bool IsPackableFile(const QString& path);

    // Writes the container of the type at presetPath: the record file (any
    // name; packed under its own file name) and those of the files that are
    // packable, each once. setImages gives the container its pictures
    // before it is saved. compressed tells whether the archive was made
    // (false: nothing was written); the result whether the container was
    // saved. The old preset file stays unless the whole new one was written.
    static bool Write(const QString& presetPath, int fileType, const QString& recordPath,
                      const std::set<QString>& files, const std::function<void(KqFile&)>& setImages, bool& compressed,
                      QString& containerLog);

private:
    std::unique_ptr<QTemporaryDir> folder;
    QStringList extracted;
    bool container = false;
};

// A private temporary folder for the record file that a preset save packs.
// The record is named after the preset file with its extension replaced by
// recordExtension ("Cotton.ptp" gives "Cotton.ptp.tmp" for "ptp.tmp").
class StylePresetRecordFile {
public:
    StylePresetRecordFile(const QString& presetPath, const QString& recordExtension);
    ~StylePresetRecordFile();
    StylePresetRecordFile(const StylePresetRecordFile&) = delete;
    StylePresetRecordFile& operator=(const StylePresetRecordFile&) = delete;
    // "" when no folder could be made.
    QString Path() const { return path; }

private:
    std::unique_ptr<QTemporaryDir> folder;
    QString path;
};

} // namespace Quilvane
