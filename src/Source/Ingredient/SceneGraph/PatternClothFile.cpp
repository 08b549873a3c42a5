// The outer layers of pattern-and-cloth files and the fields before the
// garment. Everything read here is bounded by what the file holds, and what
// a package unpacks is taken by base name from a folder this call made.
#include "Source/Ingredient/SceneGraph/PatternClothFile.h"

#include <cstring>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "Simulation/Base/KqVariantBytes.h"
#include "Source/Common/ErrorReport.h"
#include "Source/Common/FileUtility.h"
#include "Source/Common/GzipFile.h"
#include "Source/Common/LegacyStream.h"
#include "Source/Common/PathUtility.h"
#include "Source/Common/ValueMapText.h"
#include "Source/Common/WorkFolders.h"
#include "Source/Common/ZipPackage.h"
#include "Source/Ingredient/ModelLog.h"

namespace Quilvane {

namespace {

// A garment package holds the body, the pose, the thumbnail and a few
// images; anything far beyond is not one of ours.
constexpr int64_t kMaxGarmentPackageEntries = 4096;
// The gzip header line is short; a longer first line is not one.
constexpr int kMaxHeaderLineBytes = 128;

QString Tr(const char* text)
{
    return QCoreApplication::translate("SceneGraph", text);
}

bool ReadMagic(const QString& path, char magic[2])
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return file.read(magic, 2) == 2;
}

// The first line, up to and with its line break, bounded.
bool ReadHeaderLine(FILE* file, QByteArray& line)
{
    line.clear();
    for (int i = 0; i < kMaxHeaderLineBytes; ++i) {
        const int c = std::fgetc(file);
        if (c == EOF)
            return false;
        line.append(char(c));
        if (c == '\n')
            return true;
    }
    return false;
}

// The gzip kind's version: the line must be the header text exactly, with
// the number as the writer prints it.
bool ReadGzipVersion(FILE* file, unsigned& version)
{
    QByteArray line;
    if (!ReadHeaderLine(file, line))
        return false;
    static const QByteArray prefix =
        QByteArray(kPatternClothGzipHeader).left(qsizetype(std::strlen(kPatternClothGzipHeader)) - 3); // without "%d\n"
    if (!line.startsWith(prefix))
        return false;
    const QByteArray number = line.mid(prefix.size(), line.size() - prefix.size() - 1);
    bool ok = false;
    const int value = number.toInt(&ok);
    if (!ok || value < 0 || QByteArray::number(value) != number)
        return false;
    version = unsigned(value);
    return true;
}

bool ReadHistoryCount(FILE* file, unsigned version, uint32_t& count)
{
    if (version < kPatternClothBinaryHistoryCountVersion) {
        int value = -1;
        if (ScanStreamText(file, "History %d\n", {&value}) != 1 || value < 0)
            return false;
        count = uint32_t(value);
        return true;
    }
    return ReadStreamUInt32(file, count);
}

// The record a history-less file gets: an entry of the oldest writer.
ClothFileInfo OldestHistoryRecord()
{
    ClothFileInfo record;
    record.SetID(QStringLiteral("Norrat"));
    record.SetModifCount(1);
    return record;
}

bool IsDirectlyIn(const QString& path, const QString& folder)
{
    const QFileInfo info(path);
    return !info.isSymLink() && info.isFile() &&
           QDir::cleanPath(info.absolutePath()) == QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
}

} // namespace

void GarmentPackageContent::ReleaseTemporaryFiles()
{
    if (!inflatedPath.isEmpty()) {
        QFile::remove(inflatedPath);
        inflatedPath.clear();
    }
    if (kind == kPackageZip && !chosenPath.isEmpty() && !unpackFolder.isEmpty())
        QFile::remove(chosenPath);
}

void GarmentPackageContent::RemoveMadeFolder()
{
    if (!madeFolder.isEmpty())
        RemoveWorkFolder(madeFolder);
    madeFolder.clear();
}

bool UnpackGarmentPackage(const QString& plainPath, GarmentPackageContent& content, GarmentUnpackFailure& failure)
{
    content = GarmentPackageContent();
    failure = GarmentUnpackFailure::None;
    char magic[2];
    if (!ReadMagic(plainPath, magic)) {
        failure = GarmentUnpackFailure::Unreadable;
        return false;
    }
    if (magic[0] == 's' && magic[1] == 'a') {
        content.kind = kPackageUnsupported;
        failure = GarmentUnpackFailure::Unsupported;
        return false;
    }
    if (IsGzipMagic(magic)) {
        content.kind = kPackageGzip;
        QString folder;
        if (!GetWritableWorkFolder(folder)) {
            failure = GarmentUnpackFailure::Broken;
            return false;
        }
        const QString copy = folder + GetPathFileName(plainPath) + QStringLiteral(".tmp");
        FILE* inflated = InflateGzipToFile(plainPath, copy);
        if (inflated == nullptr || std::fclose(inflated) != 0) {
            RemoveWorkFolder(folder);
            failure = GarmentUnpackFailure::Broken;
            return false;
        }
        content.madeFolder = folder;
        content.inflatedPath = copy;
        content.chosenPath = copy;
        return true;
    }
    if (magic[0] == 'P' && magic[1] == 'K') {
        content.kind = kPackageZip;
        QStringList extracted;
        QString folder;
        QString log;
        UnzipLimits limits;
        limits.maxEntries = kMaxGarmentPackageEntries;
        if (!UnzipToFolder(plainPath, extracted, folder, log, true, limits)) {
            WriteErrorLog(QStringLiteral("Failed to read the pac file. Unzip error - %1, log=%2").arg(folder, log),
                          QStringLiteral("W14009"), __FILE__, __LINE__);
            failure = GarmentUnpackFailure::Broken;
            return false;
        }
        content.madeFolder = folder;
        content.unpackFolder = folder;
        // The members are known by their base names: a member inside a
        // folder of the package is not one of a garment package.
        int bodies = 0;
        for (const QString& path : extracted) {
            if (!IsDirectlyIn(path, folder)) {
                qCWarning(lcModel, "Garment package refused: member \"%s\" is not a plain file of the package",
                          qUtf8Printable(QDir(folder).relativeFilePath(path)));
                content.RemoveMadeFolder();
                failure = GarmentUnpackFailure::Broken;
                return false;
            }
            const QString name = GetPathFileName(path);
            if (name.endsWith(QLatin1String(".pac"), Qt::CaseInsensitive)) {
                ++bodies;
                content.chosenPath = path;
            } else if (name.endsWith(QLatin1String(".pos"), Qt::CaseInsensitive)) {
                content.posePath = path;
            } else if (name.contains(QLatin1String(kSeamPuckeringTextureMark))) {
                content.seamPuckeringTexturePath = path;
            }
        }
        if (bodies != 1) {
            qCWarning(lcModel, "Garment package refused: %d garment members", bodies);
            content.RemoveMadeFolder();
            content.chosenPath.clear();
            failure = GarmentUnpackFailure::Broken;
            return false;
        }
        return true;
    }
    content.kind = kPackagePlain;
    content.chosenPath = plainPath;
    return true;
}

QString GarmentUnpackMessage(GarmentUnpackFailure failure)
{
    switch (failure) {
    case GarmentUnpackFailure::None: return QString();
    case GarmentUnpackFailure::Unreadable: return Tr("Failed to load the file.");
    case GarmentUnpackFailure::Broken: return Tr("Failed to load the VADI file.");
    case GarmentUnpackFailure::Unsupported: return Tr("This feature is not available in the current version.");
    }
    return QString();
}

StreamHeaderResult ReadPatternClothStreamHeader(FILE* file, bool gzipKind, PatternClothStreamHeader& header)
{
    PatternClothStreamHeader read;
    if (file == nullptr)
        return StreamHeaderResult::Corrupted;
    if (gzipKind) {
        if (!ReadGzipVersion(file, read.version))
            return StreamHeaderResult::Corrupted;
    } else {
        uint32_t version = 0;
        if (!ReadStreamUInt32(file, version))
            return StreamHeaderResult::Corrupted;
        read.version = version;
    }
    if (read.version > kPatternClothHighestStreamVersion)
        return StreamHeaderResult::HigherVersion;
    if (read.version > kPatternClothSaveTypeAbove) {
        uint32_t saveType = 0;
        if (!ReadStreamUInt32(file, saveType))
            return StreamHeaderResult::Corrupted;
        read.saveType = saveType;
    }
    if (read.version > kPatternClothIdListAbove && !ReadLengthPrefixedString(file, read.clothIdList))
        return StreamHeaderResult::Corrupted;
    if (read.version < kPatternClothHistoryVersion) {
        read.history.push_back(OldestHistoryRecord());
    } else {
        uint32_t count = 0;
        // Every record takes at least one byte: a count beyond what is left
        // is damage, not a reason to loop.
        if (!ReadHistoryCount(file, read.version, count) || count > StreamBytesLeft(file))
            return StreamHeaderResult::HistoryCorrupted;
        for (uint32_t i = 0; i < count; ++i) {
            ClothFileInfo record;
            if (!record.ReadFromFile(file, read.version))
                return StreamHeaderResult::HistoryCorrupted;
            if (!record.GetID().isEmpty())
                read.history.push_back(record);
        }
    }
    read.oldVersion = read.version < kPatternClothOldVersionNoticeBelow;
    header = std::move(read);
    return StreamHeaderResult::Read;
}

QString StreamHeaderMessage(StreamHeaderResult result)
{
    switch (result) {
    case StreamHeaderResult::Read: return QString();
    case StreamHeaderResult::Corrupted: return Tr("Failed to load. Corrupted file.");
    case StreamHeaderResult::HigherVersion: return Tr("Failed to load. The file was created in a higher version.");
    case StreamHeaderResult::HistoryCorrupted: return Tr("Corrupted file.");
    }
    return QString();
}

MapFormResult ReadPatternClothMapForm(FILE* file, PatternClothMapForm& form)
{
    PatternClothMapForm read;
    if (file == nullptr || !ReadStreamUInt32(file, read.firstWord) || !ReadStreamUInt32(file, read.secondWord) ||
        read.firstWord < kPatternClothMapFormVersion || read.secondWord == kPatternClothStreamMarkWord)
        return MapFormResult::NotThisForm;
    const uint64_t left = StreamBytesLeft(file);
    if (left == 0 || !KqVariantMapReadFileBytes(read.map, file, left))
        return MapFormResult::Unparsable;
    unsigned value = 0;
    if (KqVariantMapGetUInt(read.map, "uiVersion", value))
        read.version = value;
    if (!KqVariantMapGetUInt(read.map, "uiSaveType", value))
        return MapFormResult::Unparsable;
    read.saveType = value;
    GetValueMapString(read.map, "qsClothIDList", read.clothIdList);
    std::vector<ClothFileInfo> history;
    if (!ClothFileInfo::LoadList(read.map, history))
        return MapFormResult::BadHistory;
    for (ClothFileInfo& record : history) {
        if (!record.GetID().isEmpty())
            read.history.push_back(record);
    }
    form = std::move(read);
    return MapFormResult::Read;
}

bool WritePatternClothMapForm(FILE* file, const PatternClothMapForm& form)
{
    if (file == nullptr || !WriteStreamUInt32(file, form.firstWord) || !WriteStreamUInt32(file, form.secondWord))
        return false;
    KqVariantMap map = form.map;
    for (const char* key : {"uiVersion", "uiSaveType", "qsClothIDList", "listClothFileInfo"})
        KqVariantMapRemove(map, key);
    KqVariantMapInsert(map, "uiVersion", KqVariantFromUInt(form.version));
    KqVariantMapInsert(map, "uiSaveType", KqVariantFromUInt(form.saveType));
    SetValueMapString(map, "qsClothIDList", form.clothIdList);
    std::vector<ClothFileInfo> history = form.history;
    ClothFileInfo::SaveList(history, map);
    return KqVariantMapWriteFile(map, file);
}

} // namespace Quilvane
