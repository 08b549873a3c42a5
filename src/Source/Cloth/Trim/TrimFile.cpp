/*
 * Packs one trim into a container file and unpacks such a file again. Writing saves the trim's
 * value map as a record, gathers the texture paths and hands both to the container. Reading opens
 * the container, unpacks its archive into a work folder within fixed limits and loads the records
 * found there. From then on the content object owns that folder and removes it when destroyed,
 * unless told to keep it.
 */
#include "Source/Cloth/Trim/TrimFile.h"

#include <set>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include "Simulation/Base/KqVariantBytes.h"
#include "Source/Cloth/Trim/TrimObject.h"
#include "Source/Common/KqFile.h"
#include "Source/Common/PathUtility.h"
#include "Source/Common/WorkFolders.h"
#include "Source/Common/ZipPackage.h"
#include "Source/Ingredient/ModelLog.h"

namespace Quilvane {

namespace {

// A trim package holds one record and its textures; these bound what one may
// unpack.
constexpr int64_t kMaxPackageEntries = 1024;
// This is 1,073,741,824 bytes; the cast comes before the shift so that it is done in 64 bits.
constexpr int64_t kMaxPackageBytes = int64_t(1) << 30;

bool IsRecordName(const QString& name)
{
    // Only the ending counts, without a dot and in either letter case, so "a.BRN" and "abrn" both
    // match.
    return name.endsWith(QLatin1String("brn"), Qt::CaseInsensitive);
}

// The extracted file is one name directly in the folder.
bool DirectlyIn(const QString& file, const QString& folder)
{
    return QFileInfo(file).absoluteDir().absolutePath() == QDir(folder).absolutePath() && QFileInfo(file).isFile();
}

} // namespace

TrimFileContent::~TrimFileContent()
{
    // The folder is empty when nothing was ever unpacked into this object.
    if (!kept && !folder.isEmpty())
        RemoveWorkFolder(folder);
}

bool WriteTrimFile(TrimObject& trim, const QString& path, QString& error)
{
    // The record is written in a folder of this call: a ".brn" beside the
    // target, or in the shared work folder, may be another save's.
    QTemporaryDir work;
    if (!work.isValid()) {
        error = QStringLiteral("no temporary folder");
        return false;
    }
    KqVariantMap map;
    // Save gives a name to a trim that has none, which is why the trim is not passed as const.
    trim.Save(map, true);
    const QString recordPath = QDir(work.path()).filePath(GetPathFileName(ReplaceFileExtension(path, "brn")));
    if (!KqVariantMapSaveFile(map, recordPath)) {
        error = QStringLiteral("the record could not be written");
        return false;
    }
    // The set packs a texture once even when several images name the same path.
    std::set<QString> textures;
    trim.CollectTextureFiles(textures);
    QStringList images;
    for (const QString& texture : textures)
        images << texture;
    KqFile container(path, KQFILE_USING_FILEPATH, KqFileTypeTrim);
    if (!container.CompressToArchive(path, QStringList{recordPath}, images) || !container.SaveFile()) {
        error = QStringLiteral("the package could not be written");
        return false;
    }
    return true;
}

bool ReadTrimFile(const QString& path, TrimFileContent& content, QString& error)
{
    content.records.clear();
    QString contentPath;
    bool usedCopy = false;
    QString log;
    if (!CreateKqFileChecked(path, KQFILE_USING_FILEPATH, KqFileTypeTrim, QStringLiteral("r"), contentPath, usedCopy,
                             log)) {
        error = QStringLiteral("not a trim file");
        return false;
    }
    QStringList extracted;
    UnzipLimits limits;
    limits.maxEntries = kMaxPackageEntries;
    limits.maxTotalBytes = kMaxPackageBytes;
    QString folder;
    const bool unzipped = UnzipToFolder(contentPath, extracted, folder, log, true, limits);
    // The copy is of use only until the archive is unpacked, so it goes before the result is
    // looked at and a failure leaves none behind.
    if (usedCopy)
        RemoveWorkFolder(GetPathFolder(contentPath));
    // Handed over before the checks, so the destructor also clears away what a failed unpacking
    // left.
    content.folder = folder;
    if (!unzipped) {
        error = QStringLiteral("the package does not unpack");
        return false;
    }
    for (const QString& file : extracted) {
        // A trim package is flat: the record and its textures by file name.
        if (!DirectlyIn(file, folder)) {
            error = QStringLiteral("package entries in folders");
            // Records loaded before the refused entry are dropped too, so the caller gets all of a
            // package or nothing.
            content.records.clear();
            return false;
        }
        if (!IsRecordName(GetPathFileName(file)))
            continue;
        KqVariantMap map;
        if (KqVariantMapLoadFile(map, file))
            content.records.push_back(map);
        else
            qCWarning(lcModel, "Trim file: a record that does not read is passed over");
    }
    if (content.records.empty()) {
        error = QStringLiteral("no trim record");
        return false;
    }
    return true;
}

} // namespace Quilvane
