/*
 * Reads and writes puckering styles as preset packages and fills the Library from a folder of
 * them. Reading unpacks the package, loads its record as a value map or else as a versioned binary
 * stream, and then points the style's paths at the unpacked files. Writing goes the other way: a
 * record file first, then the package with that record, the style's files and a thumbnail. The
 * style's own load and save methods forward here, and the folder scan loads each preset through
 * them. After a successful read the unpack folder is kept, because the style refers to images in
 * it.
 */
#include "Source/PatternEditor/Stitch/PuckeringPresetFile.h"

#include <memory>
#include <set>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "Simulation/Base/KqVariantMap.h"
#include "Source/Common/ErrorReport.h"
#include "Source/Common/FileNameComponent.h"
#include "Source/Common/KqFile.h"
#include "Source/Common/LegacyStream.h"
#include "Source/Common/MessageBoxHelpers.h"
#include "Source/Common/PathUtility.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/PatternEditor/Stitch/PuckeringProperty.h"
#include "Source/PatternEditor/Stitch/StylePresetPackage.h"

namespace Quilvane {

namespace {

constexpr const char* kSource = "Source/PatternEditor/Stitch/PuckeringPresetFile";

QString Tr(const char* text)
{
    return QCoreApplication::translate("PuckeringProperty", text);
}

// A path the record names is taken from the package when the package holds
// a file of that name: a preset's images are the ones it carries, never
// files elsewhere on this machine that a received record points at.
QString InsidePackage(const QString& path, const QString& folder)
{
    if (path.isEmpty())
        return path;
    // Only the file name of the recorded path is used, so "a/b/cloth.png" is looked up as
    // "cloth.png" in the package folder.
    const QString inside = JoinInsideFolder(folder, GetFileName(path));
    return !inside.isEmpty() && QFileInfo(inside).isFile() ? inside : path;
}

// One record file; the outcome of the read.
bool ReadRecord(PuckeringProperty& style, const QString& recordPath, const QString& folder)
{
    KqVariantMap map;
    // The map form is tried first. Only the stream form carries a version that is read from the
    // file; the map form gets a fixed one.
    if (StylePresetPackage::ReadRecordMap(recordPath, map)) {
        style.LoadFromMap(map, folder, 1000);
        return true;
    }
    PresetStream file = StylePresetPackage::OpenRecord(recordPath);
    uint32_t version = 0;
    if (!file || !ReadStreamUInt32(file.get(), version))
        return false;
    // Refused before any field is read, so the style still has its earlier values.
    if (version >= PuckeringPresetFile::kFirstRefusedVersion) {
        ShowMessageBox(QStringLiteral("The PTP file was made on the higher version of the software"));
        return false;
    }
    return style.LoadFromBinary(file.get(), folder, static_cast<int>(version));
}

void TakeImagesFromPackage(PuckeringProperty& style, const QString& folder)
{
    const QString source = InsidePackage(style.GetSourceFilePath(), folder);
    if (source != style.GetSourceFilePath())
        style.SetSourceFilePath(source);
    // The preset name is treated as a path too. A name that matches a file in the package becomes
    // that file's path; an ordinary name stays as it is.
    const QString preset = InsidePackage(style.GetPresetName(), folder);
    if (preset != style.GetPresetName())
        style.SetPresetName(preset);
}

} // namespace

bool PuckeringPresetFile::Read(PuckeringProperty& style, const QString& path)
{
    bool result = false;
    StylePresetPackage package;
    if (package.OpenReporting(path, kFileType, Tr("Failed to load the Puckering Style Preset. Unzip error."), kSource,
                              __LINE__)) {
        const QString folder = package.RecordFolder();
        if (!folder.isEmpty()) {
            for (const QString& record : package.RecordFiles({QStringLiteral(".ptp.tmp")}))
                result = ReadRecord(style, record, folder);
            if (result)
                TakeImagesFromPackage(style, folder);
        }
        // The style's images lie in the unpack folder.
        if (result)
            package.Keep();
    }
    // Runs whether or not the read worked, and after the paths were changed, so the preview
    // matches what the style now holds.
    style.UpdatePreviewPixmap();
    return result;
}

// Fails in three stages that are reported differently: the record and the compression each show a
// message, while a package that was compressed but not saved goes to the error log.
bool PuckeringPresetFile::Write(PuckeringProperty& style, const QString& path)
{
    const StylePresetRecordFile record(path, QStringLiteral("ptp.tmp"));
    KqVariantMap map;
    style.Save(map);
    if (record.Path().isEmpty() || !StylePresetPackage::WriteRecordMap(record.Path(), map)) {
        ShowMessageBox(Tr("Failed to save the Puckering Property Preset."));
        return false;
    }
    std::set<QString> files;
    style.CollectFiles(files);
    bool compressed = false;
    QString log;
    const bool saved = StylePresetPackage::Write(
        path, kFileType, record.Path(), files,
        [&style](KqFile& container) { container.SetThumbnail(style.GetPreviewPixmap()); }, compressed, log);
    // Has to be tested before the saved flag, or a compression failure would be logged as a failed
    // save and the user would see no message.
    if (!compressed) {
        ShowMessageBox(Tr("Failed to save the Puckering Property Preset during compression."));
        return false;
    }
    if (!saved) {
        QString containerLog;
        QFile logFile(KqFile::LogFilePath());
        // At most 1,048,576 bytes of the container's log are read. When it is missing or empty,
        // the text returned by the package writer is reported instead.
        if (logFile.open(QIODevice::ReadOnly))
            containerLog = QString::fromUtf8(logFile.read(qint64(1) << 20));
        kqError(QStringLiteral("Failed to save Puckering Preset (PTP) : ") + path, QStringLiteral("W14013"), kSource,
                __LINE__, containerLog.isEmpty() ? log : containerLog);
        return false;
    }
    style.UpdatePreviewPixmap();
    return true;
}

bool PuckeringProperty::LoadFromFile(const QString& path)
{
    return PuckeringPresetFile::Read(*this, path);
}

bool PuckeringProperty::SaveToFile(const QString& path)
{
    return PuckeringPresetFile::Write(*this, path);
}

// Returns the number of presets taken from the folder. The fallback style added at the end is not
// counted, so 0 can come back with one style in the list.
int PuckeringPresetFile::LoadLibraryPresets(const QString& folder)
{
    const QDir dir(folder);
    int added = 0;
    // Sorted by name, so the presets are offered to the Library in a steady order. The filter
    // ignores letter case, as QDir does by default, and also finds "*.ptp".
    for (const QString& name : dir.entryList({QStringLiteral("*.PTP")}, QDir::Files | QDir::Readable, QDir::Name)) {
        auto preset = std::make_unique<PuckeringProperty>(QFileInfo(name).completeBaseName());
        // The preset stays owned here until the Library has accepted it; one that fails to load or
        // is turned down is destroyed at the end of the pass.
        if (preset->LoadFromFile(dir.filePath(name)) && Library::GetInstance()->AddPuckeringPreset(preset.get())) {
            preset.release();
            ++added;
        }
    }
    Library* library = Library::GetInstance();
    // Looks at the Library's whole list rather than at the number added, so presets listed earlier
    // suppress both the message and the fallback.
    if (library->GetPuckeringPresets().empty()) {
        // A folder that is not there (an installation without puckering
        // presets) is no news to the user; one that holds nothing readable is.
        if (dir.exists())
            ShowMessageBox(Tr("No Puckering Preset files (PTP)."));
        else
            qCInfo(lcModel).noquote() << "No puckering preset folder:" << folder;
        // The list always offers a style to pick.
        library->AddPuckeringPreset(new PuckeringProperty());
    }
    return added;
}

} // namespace Quilvane
