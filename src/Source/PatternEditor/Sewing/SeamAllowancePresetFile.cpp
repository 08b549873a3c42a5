#include "Source/PatternEditor/Sewing/SeamAllowancePresetFile.h"

#include <set>

#include <QCoreApplication>

#include "Source/Common/KqFile.h"
#include "Source/Common/LegacyStream.h"
#include "Source/Common/MessageBoxHelpers.h"
#include "Source/Common/PathUtility.h"
#include "Source/Common/ValueMapText.h"
#include "Source/PatternEditor/Sewing/SeamAllowanceProperty.h"
#include "Source/PatternEditor/Stitch/StylePresetPackage.h"

namespace Quilvane {

namespace {

constexpr const char* kSource = "Source/PatternEditor/Sewing/SeamAllowancePresetFile";

QString Tr(const char* text)
{
    return QCoreApplication::translate("SeamAllowanceProperty", text);
}

// The record after its version word holds the name and nothing else: the
// form of files saved before the whole record was written. The name is not
// kept; the file name stands for it.
bool IsNameOnlyRecord(FILE* file)
{
    const off_t start = ftello(file);
    uint32_t length = 0;
    const bool nameOnly = start >= 0 && ReadStreamUInt32(file, length) && StreamBytesLeft(file) == length;
    return fseeko(file, start, SEEK_SET) == 0 && nameOnly;
}

bool ReadRecord(SeamAllowanceProperty& style, const QString& recordPath, const QString& folder)
{
    PresetStream file = StylePresetPackage::OpenRecord(recordPath);
    uint32_t version = 0;
    if (!file || !ReadStreamUInt32(file.get(), version))
        return false;
    if (version > SeamAllowancePresetFile::kHighestVersion) {
        ShowMessageBox(QStringLiteral("The SAP file was made on the higher version of the software"));
        return false;
    }
    if (IsNameOnlyRecord(file.get()))
        return true;
    return style.LoadFromBinary(file.get(), folder, static_cast<int>(version));
}

} // namespace

bool SeamAllowancePresetFile::Read(SeamAllowanceProperty& style, const QString& path)
{
    StylePresetPackage package;
    if (!package.OpenReporting(path, kFileType,
                               QStringLiteral("Failed to read the Seam Allowance preset. Unzip error."), kSource,
                               __LINE__))
        return false;
    const QString folder = package.RecordFolder();
    const QStringList records = package.RecordFiles({QStringLiteral(".sap.tmp")});
    if (folder.isEmpty() || records.isEmpty())
        return false;
    bool result = true;
    for (const QString& record : records)
        result = ReadRecord(style, record, folder) && result;
    if (!result)
        return false;
    style.SetDisplayName(GetPathFileName(RemoveFileExtension(ToForwardSlashes(path))));
    package.Keep();
    return true;
}

bool SeamAllowancePresetFile::Write(SeamAllowanceProperty& style, const QString& path)
{
    const StylePresetRecordFile record(path, QStringLiteral("sap.tmp"));
    bool written = false;
    if (!record.Path().isEmpty()) {
        PresetStream file(OpenFileByMode(record.Path(), 0));
        written = file && WriteStreamUInt32(file.get(), kHighestVersion) && style.SaveToBinary(file.get()) &&
                  std::fflush(file.get()) == 0;
    }
    std::set<QString> files;
    style.CollectFiles(files);
    const QString saveFailed = Tr("Failed to save the Seam Allowance Preset (SAP) file.");
    return StylePresetPackage::WriteReporting(
        path, kFileType, record.Path(), written, files,
        [&style](KqFile& container) { container.SetThumbnail(style.GetSeamTypePixmap()); },
        {saveFailed, Tr("Failed to save Seam Allowance Preset during compression."),
         [&saveFailed](const QString&) { ShowTypedMessageBox(saveFailed, 2); }});
}

bool SeamAllowanceProperty::LoadPreset(const QString& path)
{
    return SeamAllowancePresetFile::Read(*this, path);
}

bool SeamAllowanceProperty::SaveToFile(const QString& path)
{
    return SeamAllowancePresetFile::Write(*this, path);
}

} // namespace Quilvane
