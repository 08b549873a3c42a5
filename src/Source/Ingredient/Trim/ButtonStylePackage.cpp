/*
 * Reads and writes button and buttonhole style packages, leaving the container and archive work to
 * StylePresetPackage. Reading starts with Open, which unpacks into a work folder; then the style
 * record is found there and read either as a value map or as the older binary stream, whose
 * readers must run in field order on one open file. File names taken from a record go through
 * EntryPath to become paths in that folder. The object also holds the views' interaction off, if
 * asked to, until it is destroyed.
 */
#include "Source/Ingredient/Trim/ButtonStylePackage.h"

#include <memory>

#include <QFileInfo>

#include "Simulation/Base/KqVariantMap.h"
#include "Source/Common/FileNameComponent.h"
#include "Source/Common/KqFile.h"
#include "Source/Common/LegacyStream.h"
#include "Source/Common/PathUtility.h"
#include "Source/Common/ValueMapText.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/FileRecord.h"
#include "Source/Ingredient/Trim/ButtonHeadStyle.h"
#include "Source/Ingredient/Trim/ButtonHoleStyle.h"
#include "Source/Ingredient/Trim/ButtonStyleFileVersions.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Fabric/FabricFileVersions.h"

namespace Quilvane {

namespace {

// Marks "no file" in records and in the results of EntryPath, so callers have one value to test
// for both a missing and a refused name.
const QString kNullName = QStringLiteral("NULL");

int ContainerType(bool head)
{
    return head ? KqFileTypeButton : KqFileTypeButtonHole;
}

} // namespace

ButtonStylePackage::~ButtonStylePackage()
{
    if (suspendedViews)
        Library::GetInstance()->SetViewInteractionEnabled(true);
}

void ButtonStylePackage::SuspendViews()
{
    Library* library = Library::GetInstance();
    // The flag is set just when this object did the switching. If package A has suspended the
    // views and B is created meanwhile, B finds them off and leaves its flag false, so destroying
    // B does not resume them while A still needs them off.
    if (suspendedViews || !library->IsViewInteractionEnabled())
        return;
    library->SetViewInteractionEnabled(false);
    suspendedViews = true;
}

ButtonStylePackage::OpenResult ButtonStylePackage::Open(const QString& path, bool head, QString& log)
{
    QString item;
    switch (package.Open(path, ContainerType(head), item, log)) {
    case StylePresetPackage::OpenResult::Unpacked: break;
    case StylePresetPackage::OpenResult::UnzipFailed: return OpenResult::UnzipFailed;
    case StylePresetPackage::OpenResult::ContainerCopyFailed:
    case StylePresetPackage::OpenResult::PackageNotOpened: return OpenResult::PrepareFailed;
    }
    // Added although the unpacking succeeded, so a log that is not empty does not mean failure;
    // callers have to go by the result.
    if (!package.WasContainer())
        log += QStringLiteral("[old version file],");
    return package.Extracted().isEmpty() ? OpenResult::Empty : OpenResult::Unpacked;
}

QString ButtonStylePackage::StyleFilePath() const
{
    for (const QString& path : package.Extracted()) {
        // suffix() is the text after the last dot: "a.BND" matches, "a.bnd.txt" does not.
        if (QFileInfo(path).suffix().compare(QLatin1String("bnd"), Qt::CaseInsensitive) == 0)
            return path;
    }
    return QString();
}

QString ButtonStylePackage::EntryPath(const QString& name) const
{
    if (name == kNullName)
        return kNullName;
    const QString folder = package.Folder();
    // Before a package is unpacked there is no folder, and a name joined to an empty one could
    // point outside the package.
    if (folder.isEmpty())
        return kNullName;
    // Folder() ends with "/", which is cut off before joining: "w/u/" becomes "w/u". An empty
    // result means the name was refused.
    const QString path = JoinInsideFolder(folder.left(folder.size() - 1), name);
    return path.isEmpty() ? kNullName : path;
}

void ButtonStylePackage::RememberRead(const QString& path, bool head)
{
    const int kind = head ? Library::kButtonStyleFileRecord : Library::kButtonHoleStyleFileRecord;
    if (FileRecord* record = Library::GetInstance()->GetFileRecord(kind))
        record->SetFromPath(path);
}

PresetStream ButtonStylePackage::OpenStyleRecord(QString& recordPath, uint32_t& number) const
{
    recordPath = StyleFilePath();
    if (recordPath.isEmpty())
        return nullptr;
    PresetStream file = StylePresetPackage::OpenRecord(recordPath);
    // Reading the number moves the stream four bytes on, to the place where ReadLegacyFields
    // begins. recordPath stays set even when this fails.
    if (!file || !ReadRecordNumber(file.get(), number))
        return nullptr;
    return file;
}

bool ButtonStylePackage::ReadStyleRecord(const QString& recordPath, int version, const QString& folder,
                                         ButtonStyleBase& style, KqVariantMap& record)
{
    KqVariantMap styleMap;
    // Both tests come before LoadStyleMap, so a failed read leaves style as it was. record keeps
    // the whole map, which ReadRecordFabric can then take the fabric from.
    if (!ReadRecordMap(recordPath, record) || !KqVariantMapGetMap(record, "mapButtonStyleBase", styleMap))
        return false;
    style.LoadStyleMap(styleMap, version, folder);
    return true;
}

bool ButtonStylePackage::ReadRecordFabric(const KqVariantMap& record, const QString& folder, Fabric& fabric)
{
    KqVariantMap fabricMap;
    if (!KqVariantMapGetMap(record, "mapFabric", fabricMap))
        return false;
    // The result of the lookup is ignored on purpose: a map without the version key is read as the
    // current record version.
    unsigned int fabricVersion = kFabricRecordVersion;
    KqVariantMapGetUInt(fabricMap, "uiFabricVersion", fabricVersion);
    fabric.LoadFromRecord(fabricMap, folder, static_cast<int>(fabricVersion));
    return true;
}

bool ButtonStylePackage::ReadStreamFabric(FILE* file, const QString& folder, Fabric& fabric)
{
    uint32_t fabricVersion = 0;
    // The version precedes the fabric in the stream, so the order of the two operands matters; the
    // fabric is not touched when the number is cut short.
    return ReadStreamUInt32(file, fabricVersion) &&
           fabric.LoadFromStream(file, folder, static_cast<int>(fabricVersion));
}

QString ButtonStylePackage::ShippedPreset(const QString& fileName)
{
    const QString folder = GetReadOnlyDataPath();
    // With an empty folder the path would become relative and be looked up in the working
    // directory.
    if (folder.isEmpty())
        return QString();
    const QString path = folder + QStringLiteral("Preset/Button/") + fileName;
    return QFileInfo(path).isFile() ? path : QString();
}

bool ButtonStylePackage::ReadRecordNumber(FILE* file, uint32_t& number)
{
    return ReadStreamUInt32(file, number);
}

bool ButtonStylePackage::ReadRecordMap(const QString& recordPath, KqVariantMap& map)
{
    return StylePresetPackage::ReadRecordMap(recordPath, map);
}

bool ButtonStylePackage::ReadLegacyFields(FILE* file, bool hole, uint32_t version, bool projectNumbering,
                                          uint32_t fileVersion, LegacyButtonStyleFields& fields)
{
    // Filled first and copied to fields at the very end, so a stream that breaks off halfway
    // leaves the caller's fields unchanged.
    LegacyButtonStyleFields read;
    if (!ReadLengthPrefixedString(file, read.name) || !ReadStreamInt32(file, read.buttonType) ||
        !ReadStreamFloat(file, read.objWidth))
        return false;
    // Project versions and style file versions are counted separately, so the same number can mean
    // different layouts. Testing against the wrong threshold would shift all the fields that
    // follow.
    const uint32_t planarSizeFrom = projectNumbering ? kProjectButtonPlanarSizeVersion : kButtonStylePlanarSizeVersion;
    if (version >= planarSizeFrom) {
        if (!ReadStreamFloat(file, read.planarSize))
            return false;
        // Tells a stored size of 0 from a record too old to have one, where planarSize also stays
        // 0.
        read.hasPlanarSize = true;
    }
    if (!ReadLengthPrefixedString(file, read.thumbnailName) || !ReadLengthPrefixedString(file, read.objName) ||
        !ReadLengthPrefixedString(file, read.holeImageName) || !ReadLengthPrefixedString(file, read.holeMapName))
        return false;
    if (hole) {
        // Tested with the package's own version even under project numbering, unlike the fields
        // before and after it.
        if (fileVersion >= kButtonHolePrintSizeVersion) {
            if (!ReadStreamVec2(file, read.printSize))
                return false;
            read.hasPrintSize = true;
        }
        const uint32_t spareFrom =
            projectNumbering ? kProjectButtonHoleSpareFieldVersion : kButtonHoleSpareFieldVersion;
        // The value is unused, but its four bytes must be passed over so that the stream stands at
        // the fabric part afterwards.
        if (version >= spareFrom && !SkipStreamBytes(file, 4))
            return false;
    }
    fields = read;
    return true;
}

// One version decides all the optional fields, so the result reads back with projectNumbering
// false and fileVersion equal to version. The has flags in fields are not consulted: a planar size
// is written whenever the version calls for it. After the first failed write, the rest are
// skipped.
bool ButtonStylePackage::WriteLegacyFields(FILE* file, bool hole, uint32_t version,
                                           const LegacyButtonStyleFields& fields)
{
    bool written = WriteStreamUInt32(file, version) && WriteLengthPrefixedString(file, fields.name) &&
                   WriteStreamInt32(file, fields.buttonType) && WriteStreamFloat(file, fields.objWidth);
    if (written && version >= kButtonStylePlanarSizeVersion)
        written = WriteStreamFloat(file, fields.planarSize);
    written = written && WriteLengthPrefixedString(file, fields.thumbnailName) &&
              WriteLengthPrefixedString(file, fields.objName) &&
              WriteLengthPrefixedString(file, fields.holeImageName) &&
              WriteLengthPrefixedString(file, fields.holeMapName);
    if (written && hole) {
        if (version >= kButtonHolePrintSizeVersion)
            written = WriteStreamVec2(file, fields.printSize);
        if (written && version >= kButtonHoleSpareFieldVersion)
            written = WriteStreamUInt32(file, 0);
    }
    return written;
}

QString ButtonStylePackage::RecordFileName(const QString& packagePath)
{
    // Slashes are unified first so that the file name is split off correctly: "P\Coat.v2.btn"
    // gives "Coat.v2.bnd".
    return ReplaceFileExtension(GetPathFileName(ToForwardSlashes(packagePath)), QStringLiteral("bnd"));
}

QString ButtonStylePackage::ProjectPackageBase(const QString& projectPath)
{
    const QString path = ToForwardSlashes(projectPath);
    // The name is appended directly, so the folder part has to keep its closing slash.
    return GetPathFolder(path) + RemoveFileExtension(GetPathFileName(path));
}

bool ButtonStylePackage::Write(const QString& packagePath, bool head, const QString& recordPath,
                               const std::set<QString>& files, const QImage& thumbnail, QString& error)
{
    bool compressed = false;
    QString log;
    const bool saved = StylePresetPackage::Write(
        packagePath, ContainerType(head), recordPath, files,
        [&thumbnail](KqFile& container) {
            if (!thumbnail.isNull())
                container.SetThumbnail(thumbnail);
        },
        compressed, log);
    // compressed starts as false, so a failure before the archive is finished counts as a zip
    // failure; a later one, with the archive made, counts as a save failure. log is not passed on
    // to the caller.
    if (!compressed)
        error += QStringLiteral("make zip failed. ");
    else if (!saved)
        error += QStringLiteral("kqfile save failed. ");
    return saved;
}

ButtonStyleBase* ReadButtonStylePackage(const QString& path, bool head, bool defaultMark)
{
    bool ok = false;
    std::unique_ptr<ButtonStyleBase> style;
    if (head)
        style = std::make_unique<ButtonHeadStyle>(path, defaultMark, false, 0, ok, false, true);
    else
        style = std::make_unique<ButtonHoleStyle>(path, defaultMark, false, 0, ok, false, true);
    // The constructors report failure through ok, not by a null pointer. On false the half-read
    // style is deleted with its unique_ptr; on true the caller becomes its owner.
    return ok ? style.release() : nullptr;
}

} // namespace Quilvane
