/*
 * Moves a stitch between memory and its preset package, and fills the Library's preset list from a
 * folder. On loading, Read picks the package's first image and passes each record entry to
 * ReadEntry, which takes a value map or else a binary record. Binary records older than the first
 * full record version are first rebuilt by ShortFormAsRecord in a temporary file, so that
 * StitchProperty::LoadLegacy parses both layouts. On saving, Write puts the stitch's value map
 * into a record file, then packs it with the collected pictures and a thumbnail.
 * LoadLibraryPresets replaces the shared preset list, whose positions StitchProperty uses as
 * preset indices.
 */
#include "Source/PatternEditor/Stitch/StitchPresetFile.h"

#include <cstdio>
#include <set>

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>

#include "Simulation/Base/KqVariantMap.h"
#include "Source/Common/KqFile.h"
#include "Source/Common/LegacyStream.h"
#include "Source/Common/MessageBoxHelpers.h"
#include "Source/Common/PathUtility.h"
#include "Source/Common/SettingsUtility.h"
#include "Source/Common/ValueMapText.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/Texture.h"
#include "Source/PatternEditor/Fabric/LegacyMaterialStream.h"
#include "Source/PatternEditor/Fabric/Material2D.h"
#include "Source/PatternEditor/Stitch/StitchProperty.h"
#include "Source/PatternEditor/Stitch/StylePresetPackage.h"

namespace Quilvane {

namespace {

constexpr const char* kSource = "Source/PatternEditor/Stitch/StitchPresetFile";
constexpr int kThumbnailSize = 72;
// Versions of the short form's optional fields.
constexpr uint32_t kTypeNameVersion = 212;
constexpr uint32_t kThreadThicknessVersion = 215;
constexpr uint32_t kRenderTypeVersion = 216;
constexpr uint32_t kPuckeringShowVersion = 218;

// Copies from the current position of one stream to that of the other and moves both on. A short
// read or write gives false with part of the data already written, so callers drop the target
// then. A count of 10000 goes in chunks of 4096, 4096 and 1808 bytes.
bool CopyBytes(FILE* from, FILE* to, uint64_t count)
{
    char buffer[4096];
    while (count > 0) {
        const size_t chunk = count < sizeof(buffer) ? static_cast<size_t>(count) : sizeof(buffer);
        if (std::fread(buffer, 1, chunk, from) != chunk || std::fwrite(buffer, 1, chunk, to) != chunk)
            return false;
        count -= chunk;
    }
    return true;
}

// The short form of older presets is the stitch record of older streams
// without its preset name (and, at version 218, without the puckering
// flag): those are put in as empty fields, so that one reader serves both.
// Null when the entry ends before its material record does.
PresetStream ShortFormAsRecord(FILE* file, uint32_t version)
{
    // The type name and material are parsed only to find where the material ends; their bytes are
    // copied unparsed from this position afterwards.
    const off_t start = ftello(file);
    QString typeName;
    if (start < 0 || (version >= kTypeNameVersion && !ReadLengthPrefixedString(file, typeName)))
        return nullptr;
    LegacyMaterial material;
    if (!ReadLegacyMaterial(file, static_cast<int>(version), material))
        return nullptr;
    const off_t afterMaterial = ftello(file);
    // The remainder has to be measured before seeking back to start, or it would count the type
    // name and material as well.
    const uint64_t rest = StreamBytesLeft(file);
    if (afterMaterial < 0 || fseeko(file, start, SEEK_SET) != 0)
        return nullptr;
    PresetStream record(std::tmpfile());
    // The zero word after the material is the length of an empty preset name.
    if (!record || !CopyBytes(file, record.get(), static_cast<uint64_t>(afterMaterial - start)) ||
        !WriteStreamUInt32(record.get(), 0))
        return nullptr;
    if (version == kPuckeringShowVersion) {
        // Three sizes, the thread, the curve flag, the space and the render
        // type come before the flag the record expects.
        const uint64_t beforeFlag = 3 * 4 + 4 + 1 + 4 + 4;
        const uint8_t none = 0;
        // The size test comes first because rest is unsigned: with fewer than 25 bytes left, rest
        // - beforeFlag would wrap to a huge count.
        if (rest < beforeFlag || !CopyBytes(file, record.get(), beforeFlag) ||
            std::fwrite(&none, 1, 1, record.get()) != 1 || !CopyBytes(file, record.get(), rest - beforeFlag))
            return nullptr;
    } else if (!CopyBytes(file, record.get(), rest)) {
        return nullptr;
    }
    // Writing left the position at the end, while the reader starts at the current one.
    std::rewind(record.get());
    return record;
}

// Broken lets Read carry on with the other entries and still succeed; Newer makes the whole read
// fail.
enum class EntryResult { Read, Broken, Newer };

// Tries the value map first and the binary form only when that fails. The map loads straight into
// the stitch; presetName and the enabled flag are applied here to binary records alone.
EntryResult ReadEntry(StitchProperty& stitch, const QString& entryPath, const QString& folder, bool bare,
                      const QString& presetName)
{
    KqVariantMap map;
    if (StylePresetPackage::ReadRecordMap(entryPath, map)) {
        stitch.Load(map, folder, 1000);
        return EntryResult::Read;
    }
    PresetStream file = StylePresetPackage::OpenRecord(entryPath);
    if (!file)
        return EntryResult::Broken;
    // A bare package keeps this value, 83, so its entries take the short form and are read without
    // a type name.
    uint32_t version = StitchPresetFile::kBarePackageVersion;
    if (!bare && !ReadStreamUInt32(file.get(), version))
        return EntryResult::Broken;
    if (version > StitchPresetFile::kHighestVersion) {
        ShowMessageBox(QStringLiteral("The STP file was made on the higher version of the software"));
        return EntryResult::Newer;
    }
    // A copy takes the record, so that a broken one changes nothing.
    StitchProperty read(stitch);
    read.SetEnabled(true);
    bool ok = false;
    if (version >= StitchPresetFile::kFirstRecordVersion) {
        ok = read.LoadLegacy(file.get(), folder, static_cast<int>(version));
    } else {
        PresetStream record = ShortFormAsRecord(file.get(), version);
        ok = record && read.LoadLegacy(record.get(), folder, static_cast<int>(version));
    }
    if (!ok)
        return EntryResult::Broken;
    read.SetSTPName(presetName);
    // Records below version 212 carry no type name in the short form, so the preset's name stands
    // in for an empty one.
    if (read.GetStitchTypeName().isEmpty())
        read.SetStitchTypeName(presetName);
    stitch = read;
    return EntryResult::Read;
}

// Gives a null image when there is no packable texture or it cannot be decoded. The aspect ratio
// is kept, so a 144 x 72 texture becomes 72 x 36.
QImage MakeThumbnail(const StitchProperty& stitch)
{
    const QString file = stitch.GetTextureFileName();
    if (file.isEmpty() || !StylePresetPackage::IsPackableFile(file))
        return QImage();
    QImageReader reader(file);
    // Qt counts this limit in megabytes; a larger image fails to decode and the preset simply gets
    // no thumbnail.
    reader.setAllocationLimit(256);
    const QImage image = reader.read();
    return image.isNull() ? QImage()
                          : image.scaled(kThumbnailSize, kThumbnailSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

} // namespace

bool StitchPresetFile::Read(StitchProperty& stitch, const QString& path)
{
    StylePresetPackage package;
    if (!package.OpenReporting(path, kFileType, QStringLiteral("Failed to load the Topstitch file. Unzip error."),
                               kSource, __LINE__))
        return false;
    const QString image =
        package.FirstWithSuffix({QStringLiteral(".png"), QStringLiteral(".jpg"), QStringLiteral(".bmp")});
    if (image.isEmpty())
        return false;
    const QFileInfo imageInfo(image);
    const QString folder = GetPathFolder(image);
    const QString texturePath = folder + imageInfo.baseName() + QLatin1Char('.') + imageInfo.suffix();
    // The preset's name: its file name without the four characters of ".STP".
    QString presetName = GetPathFileName(ToForwardSlashes(path));
    presetName.chop(4);

    bool anyRead = false;
    bool refused = false;
    for (const QString& entry : package.RecordFiles({QStringLiteral(".ss")})) {
        // The path is set before the entry is read, so that the copy made in ReadEntry starts out
        // with it; an entry that fails puts the old path back.
        const QString before = stitch.GetTexturePath();
        stitch.SetTexturePath(texturePath);
        switch (ReadEntry(stitch, entry, folder, !package.WasContainer(), presetName)) {
        case EntryResult::Read: anyRead = true; break;
        // The loop goes on after a refusal, so entries that did read stay in the stitch even
        // though Read returns false.
        case EntryResult::Newer: refused = true; [[fallthrough]];
        case EntryResult::Broken: stitch.SetTexturePath(before); break;
        }
    }
    if (!anyRead || refused)
        return false;
    stitch.UpdateTextureForThreadThickness();
    package.Keep();
    return true;
}

bool StitchPresetFile::Write(StitchProperty& stitch, const QString& path)
{
    const StylePresetRecordFile record(path, QStringLiteral("ss"));
    KqVariantMap map;
    // The cast picks the const overload directly; the non-const one only forwards to it.
    static_cast<const StitchProperty&>(stitch).Save(map);
    if (record.Path().isEmpty() || !StylePresetPackage::WriteRecordMap(record.Path(), map)) {
        ShowMessageBox(QStringLiteral("Failed to save the Stitch Preset (STP) file."));
        return false;
    }
    std::set<QString> files;
    stitch.CollectFiles(files);
    bool compressed = false;
    QString log;
    const bool saved = StylePresetPackage::Write(
        path, kFileType, record.Path(), files,
        [&stitch](KqFile& container) {
            // A missing thumbnail does not stop the save.
            const QImage thumbnail = MakeThumbnail(stitch);
            if (!thumbnail.isNull())
                container.SetThumbnail(thumbnail);
        },
        compressed, log);
    // Compression is tested before the overall result, so a failed save shows one message, the
    // more specific one.
    if (!compressed) {
        ShowMessageBox(QStringLiteral("Failed to save the Topstitch Preset during compression."));
        return false;
    }
    if (!saved) {
        ShowTypedMessageBox(QStringLiteral("Failed to save the Topstitch Preset (STP) file."), 2);
        return false;
    }
    return true;
}

QString StitchPresetFile::PresetFolder()
{
    QString folder = ReadSettingValue(QStringLiteral("Path"), QStringLiteral("stpFilePath")).toString();
    if (folder.isEmpty())
        folder = GetReadOnlyDataPathOrProgramFolder() + QStringLiteral("Preset/Sewing/Topstitch_Image/Tz/");
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

int StitchPresetFile::LoadLibraryPresets(const QString& folder)
{
    const QStringList names =
        QDir(folder).entryList({QStringLiteral("*.STP"), QStringLiteral("*.stp")}, QDir::Files | QDir::Readable);
    Library* library = Library::GetInstance();
    // The Library gets every listed name, but only presets that load enter the preset list, so
    // positions can differ: if the second of three files fails, the third is preset 1, counted
    // from 0.
    library->SetStitchPresetFiles(names);
    std::vector<std::unique_ptr<StitchProperty>>& presets = library->GetStitchPresets();
    // Clearing destroys the old presets, so raw pointers to them do not outlive this call.
    presets.clear();
    for (const QString& name : names) {
        auto preset = std::make_unique<StitchProperty>();
        if (preset->LoadFromFile(QDir(folder).filePath(name)))
            presets.push_back(std::move(preset));
    }
    return static_cast<int>(presets.size());
}

} // namespace Quilvane
