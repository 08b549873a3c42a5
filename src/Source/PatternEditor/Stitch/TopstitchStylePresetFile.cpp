/*
 * Reads and writes topstitch style presets as packages holding one style record plus the files its
 * stitches use. Reading unpacks the package, tries each record as a value map and falls back to
 * the older binary form. Writing saves the map record first, then packs it with the collected
 * files and three rendered pictures. The style's LoadPreset and SaveToFile are defined here as
 * forwards to Read and Write, and LoadLibraryPresets goes through LoadPreset for each file of a
 * folder.
 */
#include "Source/PatternEditor/Stitch/TopstitchStylePresetFile.h"

#include <memory>
#include <set>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "Simulation/Base/KqVariantMap.h"
#include "Source/Common/KqFile.h"
#include "Source/Common/LegacyStream.h"
#include "Source/Common/MessageBoxHelpers.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Stitch/MultiStitchProperty.h"
#include "Source/PatternEditor/Stitch/StylePresetPackage.h"
#include "Source/PatternEditor/Stitch/TopStitchStyleProperty.h"

namespace Quilvane {

namespace {

constexpr const char* kSource = "Source/PatternEditor/Stitch/TopstitchStylePresetFile";
// The object-stitch flag at the top level of the record; it wins over the
// style record's own key.
constexpr const char* kObjectStitchKey = "bIsStitchOBJ";

// Texts are looked up under the style class's translation context, although this is a free
// function.
QString Tr(const char* text)
{
    return QCoreApplication::translate("TopStitchStyleProperty", text);
}

bool ReadRecord(TopStitchStyleProperty& style, const QString& recordPath, const QString& folder)
{
    KqVariantMap map;
    if (StylePresetPackage::ReadRecordMap(recordPath, map)) {
        // A map record gets this fixed number as its version; the limit checked further down
        // concerns binary records only.
        style.LoadFromMap(map, folder, 1000);
        // Applied after LoadFromMap, which sets the same flag from "bIsStitchObj". The two keys
        // differ only in the case of their last letters, so they are separate entries.
        bool objectStitch = false;
        if (KqVariantMapGetBool(map, kObjectStitchKey, objectStitch))
            style.SetStitchObject(objectStitch);
        return true;
    }
    PresetStream file = StylePresetPackage::OpenRecord(recordPath);
    if (!file) {
        ShowMessageBox(QStringLiteral("SEW file Read Error"));
        return false;
    }
    uint32_t version = 0;
    if (!ReadStreamUInt32(file.get(), version))
        return false;
    // Compared while still unsigned: 279 is read, 280 is refused, and a huge value is refused too
    // instead of turning negative in the cast below.
    if (version >= TopstitchStylePresetFile::kFirstRefusedVersion) {
        ShowMessageBox(QStringLiteral("The SEW file was made on the higher version of the software"));
        return false;
    }
    return style.LoadFromBinary(file.get(), folder, static_cast<int>(version));
}

} // namespace

bool TopstitchStylePresetFile::Read(TopStitchStyleProperty& style, const QString& path)
{
    StylePresetPackage package;
    if (!package.OpenReporting(path, kFileType, QStringLiteral("Failed to read the Sewing Style preset. Unzip error."),
                               kSource, __LINE__))
        return false;
    const QString folder = package.RecordFolder();
    if (folder.isEmpty())
        return false;
    bool result = false;
    // Records are read one after another into the same style, and each overwrites result. The
    // outcome is that of the last one, and false when there is none.
    for (const QString& record : package.RecordFiles({QStringLiteral(".sst.tmp"), QStringLiteral(".sew.tmp")}))
        result = ReadRecord(style, record, folder);
    if (result)
        package.Keep();
    return result;
}

bool TopstitchStylePresetFile::Write(TopStitchStyleProperty& style, const QString& path)
{
    // Stays in scope until the function returns, since its path is still needed when the package
    // is written.
    const StylePresetRecordFile record(path, QStringLiteral("sst.tmp"));
    KqVariantMap map;
    style.Save(map);
    KqVariantMapRemove(map, kObjectStitchKey);
    KqVariantMapInsert(map, kObjectStitchKey, KqVariantFromBool(style.IsStitchObject()));
    if (record.Path().isEmpty() || !StylePresetPackage::WriteRecordMap(record.Path(), map)) {
        ShowMessageBox(Tr("Failed to save the Topstitch Property Preset."));
        return false;
    }
    std::set<QString> files;
    style.CollectFiles(files);
    bool compressed = false;
    QString log;
    const bool saved = StylePresetPackage::Write(
        path, kFileType, record.Path(), files,
        [&style](KqFile& container) {
            // The Make calls must come before the getters, which only return the images stored by
            // them.
            style.MakeThumbnail();
            style.MakeLargeView1();
            style.MakeLargeView2();
            container.SetThumbnail(style.GetThumbnail());
            container.SetPreviewTopstitchFrontImage(style.GetLargeView1());
            container.SetPreviewTopstitchBackImage(style.GetLargeView2());
            if (MultiStitchProperty* preset = style.GetMultiStitch())
                preset->UpdatePreview();
        },
        compressed, log);
    // Tested before saved, so a failed compression shows one message, not two. The flag starts
    // false, so a write that ends before setting it is reported here as well.
    if (!compressed) {
        ShowMessageBox(Tr("Failed to save the Topstitch Property Preset during compression."));
        return false;
    }
    if (!saved) {
        ShowTypedMessageBox(Tr("Failed to save Topstitch Style Preset (SST)."), 2);
        return false;
    }
    return true;
}

bool TopStitchStyleProperty::LoadPreset(const QString& path)
{
    return TopstitchStylePresetFile::Read(*this, path);
}

bool TopStitchStyleProperty::SaveToFile(const QString& path)
{
    return TopstitchStylePresetFile::Write(*this, path);
}

int TopstitchStylePresetFile::LoadLibraryPresets(const QString& folder,
                                                 std::vector<std::unique_ptr<TopStitchStyleProperty>>& owned)
{
    const QDir dir(folder);
    int added = 0;
    for (const QString& name : dir.entryList({QStringLiteral("*.SEW")}, QDir::Files | QDir::Readable, QDir::Name)) {
        // The file name serves as the initial name: "Hem.wide.SEW" gives "Hem.wide". A binary
        // record too old to hold a name leaves it in place.
        auto preset = std::make_unique<TopStitchStyleProperty>(QFileInfo(name).completeBaseName());
        // Presets added before the unreadable file stay in the Library and are counted.
        if (!preset->LoadPreset(dir.filePath(name)))
            break;
        // The Library receives the raw pointer before ownership moves to owned; moving the
        // unique_ptr does not move the style, so that pointer stays valid. A preset that is not
        // accepted is destroyed at the end of the pass.
        if (Library::GetInstance()->AddTopStitchPreset(preset.get())) {
            owned.push_back(std::move(preset));
            ++added;
        }
    }
    return added;
}

} // namespace Quilvane
