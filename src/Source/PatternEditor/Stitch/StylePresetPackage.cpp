#include "Source/PatternEditor/Stitch/StylePresetPackage.h"

#include <cstdio>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QTemporaryDir>

#include "Simulation/Base/KqVariantBytes.h"
#include "Simulation/Base/KqVariantMap.h"
#include "Source/Common/ErrorReport.h"
#include "Source/Common/FileNameComponent.h"
#include "Source/Common/FileUtility.h"
#include "Source/Common/GzipFile.h"
#include "Source/Common/KqFile.h"
#include "Source/Common/MeshExchange/ObjLoader.h"
#include "Source/Common/MessageBoxHelpers.h"
#include "Source/Common/PathUtility.h"
#include "Source/Common/WorkFolders.h"
#include "Source/Common/ZipPackage.h"

namespace Quilvane {

namespace {

// Decoded pictures above this many megabytes are refused, as everywhere
// else pictures come from outside.
constexpr int kImageAllocationLimitMB = 256;
// OBJ models packed with a stitch are small; a larger file is not one.
constexpr qint64 kMaxObjBytes = qint64(64) << 20;
// Inside the unpack folder, beside the entries: no entry of a preset ends
// with this.
const QString kPackageCopyName = QStringLiteral("~preset-package~");

// A private folder below this process's folder, so that a folder that is
// kept is removed with the process's other work files.
std::unique_ptr<QTemporaryDir> MakePrivateFolder(const QString& stem)
{
    QString base = GetProcessDataFolder(true);
    if (base.isEmpty())
        base = QDir::tempPath() + QLatin1Char('/');
    auto folder = std::make_unique<QTemporaryDir>(base + stem + QStringLiteral("-XXXXXX"));
    if (!folder->isValid())
        return nullptr;
    return folder;
}

bool WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return file.write(bytes) == bytes.size() && file.flush();
}

bool ReadsAsObj(const QString& path)
{
    QFile file(path);
    if (file.size() > kMaxObjBytes || !file.open(QIODevice::ReadOnly))
        return false;
    ObjLoader loader;
    return loader.ReadText(file.readAll());
}

} // namespace

StylePresetPackage::StylePresetPackage() = default;
StylePresetPackage::~StylePresetPackage() = default;

QString StylePresetPackage::Folder() const
{
    return folder ? folder->path() + QLatin1Char('/') : QString();
}

void StylePresetPackage::Keep()
{
    if (folder)
        folder->setAutoRemove(false);
}

StylePresetPackage::OpenResult StylePresetPackage::Open(const QString& path, int fileType, QString& failingItem,
                                                        QString& log)
{
    extracted.clear();
    container = false;
    folder = MakePrivateFolder(QStringLiteral("preset"));
    if (!folder)
        return OpenResult::ContainerCopyFailed;
    const QString packagePath = folder->filePath(kPackageCopyName);

    // The archive is always unpacked from a copy in the private folder: a
    // bare archive beside the user's file is never extracted in place.
    {
        KqFile file(path, KQFILE_USING_FILEPATH, fileType, QStringLiteral("r"), false);
        if (file.IsHeaderValid()) {
            container = true;
            QByteArray content;
            if (!file.ReadContent(content) || !WriteBytes(packagePath, content))
                return OpenResult::ContainerCopyFailed;
        }
    }
    if (!container) {
        const QFileInfo info(path);
        if (!info.isFile() || info.size() > kMaxBytes || !QFile::copy(path, packagePath))
            return OpenResult::PackageNotOpened;
    }

    // Older packages may be gzip streams around the archive.
    bool wasGzip = false;
    const QString inflatedPath = packagePath + QStringLiteral(".inflated");
    FILE* stream = OpenFileMaybeGzipped(packagePath, inflatedPath, wasGzip, kMaxBytes);
    if (stream == nullptr)
        return OpenResult::PackageNotOpened;
    std::fclose(stream);
    if (wasGzip) {
        QFile::remove(packagePath);
        if (!QFile::rename(inflatedPath, packagePath))
            return OpenResult::PackageNotOpened;
    }

    UnzipLimits limits;
    limits.maxEntries = kMaxEntries;
    limits.maxTotalBytes = kMaxBytes;
    QString unpackFolder;
    QStringList paths;
    const bool unzipped = UnzipToFolder(packagePath, paths, unpackFolder, log, false, limits);
    QFile::remove(packagePath);
    if (!unzipped) {
        failingItem = GetPathFileName(path);
        return OpenResult::UnzipFailed;
    }
    // A preset is flat: an entry in a subfolder is not one of its files.
    const QString root = QDir(folder->path()).absolutePath();
    for (const QString& extractedPath : paths) {
        const QFileInfo info(extractedPath);
        if (info.isFile() && !info.isSymLink() && info.absoluteDir().absolutePath() == root)
            extracted << info.absoluteFilePath();
    }
    return OpenResult::Unpacked;
}

bool StylePresetPackage::OpenReporting(const QString& path, int fileType, const QString& unzipMessage,
                                       const char* source, int line)
{
    QString item;
    QString log;
    const OpenResult result = Open(path, fileType, item, log);
    if (result == OpenResult::UnzipFailed)
        WriteErrorLog(unzipMessage + QStringLiteral(" - %1, log=%2").arg(item, log), QStringLiteral("W14009"), source,
                      line);
    return result == OpenResult::Unpacked;
}

QString StylePresetPackage::RecordFolder() const
{
    const QString first = FirstWithSuffix(
        {QStringLiteral(".png"), QStringLiteral(".jpg"), QStringLiteral(".bmp"), QStringLiteral(".tmp")});
    return first.isEmpty() ? QString() : GetPathFolder(first);
}

QStringList StylePresetPackage::RecordFiles(const QStringList& recordSuffixes) const
{
    QStringList records;
    for (const QString& path : extracted) {
        for (const QString& suffix : recordSuffixes) {
            if (path.endsWith(suffix, Qt::CaseInsensitive)) {
                records << path;
                break;
            }
        }
    }
    return records;
}

QString StylePresetPackage::FirstWithSuffix(const QStringList& suffixes) const
{
    for (const QString& path : extracted) {
        for (const QString& suffix : suffixes) {
            if (path.endsWith(suffix, Qt::CaseInsensitive))
                return path;
        }
    }
    return QString();
}

PresetStream StylePresetPackage::OpenRecord(const QString& recordPath)
{
    return PresetStream(OpenFileWide(recordPath, "rb"));
}

bool StylePresetPackage::ReadRecordMap(const QString& recordPath, KqVariantMap& map)
{
    PresetStream file = OpenRecord(recordPath);
    if (!file)
        return false;
    const qint64 size = QFileInfo(recordPath).size();
    KqVariantMap read;
    // A binary record can start like an empty map; no record is one.
    if (size <= 0 || !KqVariantMapReadFileBytes(read, file.get(), static_cast<uint64_t>(size)) || read.IsEmpty())
        return false;
    map = std::move(read);
    return true;
}

bool StylePresetPackage::WriteRecordMap(const QString& recordPath, const KqVariantMap& map)
{
    PresetStream file(OpenFileWide(recordPath, "wb"));
    if (!file)
        return false;
    return KqVariantMapWriteFile(map, file.get()) && std::fflush(file.get()) == 0;
}

bool StylePresetPackage::IsPackableFile(const QString& path)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile() || info.isSymLink())
        return false;
    if (info.suffix().compare(QLatin1String("obj"), Qt::CaseInsensitive) == 0)
        return ReadsAsObj(path);
    QImageReader reader(path);
    reader.setAllocationLimit(kImageAllocationLimitMB);
    return reader.canRead() && !reader.size().isEmpty();
}

bool StylePresetPackage::Write(const QString& presetPath, int fileType, const QString& recordPath,
                               const std::set<QString>& files, const std::function<void(KqFile&)>& setImages,
                               bool& compressed, QString& containerLog)
{
    compressed = false;
    QStringList packed{recordPath};
    for (const QString& file : files) {
        if (file != recordPath && IsPackableFile(file))
            packed << file;
    }
    KqFile container(presetPath, KQFILE_USING_FILEPATH, fileType);
    if (!container.Compress(presetPath, packed)) {
        containerLog = container.GetLog();
        return false;
    }
    compressed = true;
    if (setImages)
        setImages(container);
    const bool saved = container.SaveFile();
    containerLog = container.GetLog();
    return saved;
}

bool StylePresetPackage::WriteReporting(const QString& presetPath, int fileType, const QString& recordPath,
                                        bool recordWritten, const std::set<QString>& files,
                                        const std::function<void(KqFile&)>& setImages, const SaveReport& report)
{
    if (!recordWritten) {
        ShowMessageBox(report.recordFailed);
        return false;
    }
    bool compressed = false;
    QString log;
    const bool saved = Write(presetPath, fileType, recordPath, files, setImages, compressed, log);
    if (!compressed) {
        ShowMessageBox(report.compressFailed);
        return false;
    }
    if (!saved && report.saveFailed)
        report.saveFailed(log);
    return saved;
}

StylePresetRecordFile::StylePresetRecordFile(const QString& presetPath, const QString& recordExtension)
    : folder(MakePrivateFolder(QStringLiteral("record")))
{
    if (!folder)
        return;
    const QString name = MakeFileNameComponent(GetPathFileName(ToForwardSlashes(presetPath)));
    path = folder->filePath(ReplaceFileExtension(name, recordExtension));
}

StylePresetRecordFile::~StylePresetRecordFile() = default;

} // namespace Quilvane
