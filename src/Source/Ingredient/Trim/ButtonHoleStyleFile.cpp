// The buttonhole style package (.bth): reading a package into a new style,
// applying one to an existing style, the preset reset and the writer.
#include <memory>
#include <set>

#include <QFileInfo>
#include <QImage>
#include <QImageReader>

#include "Simulation/Base/KqVariantMap.h"
#include "Source/Common/ErrorReport.h"
#include "Source/Common/LegacyStream.h"
#include "Source/Common/MessageBoxHelpers.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/Material.h"
#include "Source/Ingredient/Material/Texture.h"
#include "Source/Ingredient/Trim/ButtonHoleStyle.h"
#include "Source/Ingredient/Trim/ButtonStyleFileVersions.h"
#include "Source/Ingredient/Trim/ButtonStylePackage.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Fabric/Material2D.h"
#include "Source/PatternEditor/Fabric/PrintTexture.h"

namespace Quilvane {

namespace {

constexpr const char* kSource = "Source/Ingredient/Trim/ButtonHoleStyle";
// Decoded pictures above this many megabytes are refused, as everywhere else
// pictures come from outside.
constexpr int kImageAllocationLimitMB = 256;

// The allocation limit has to be set before the read to have an effect. False covers both a failed
// read and a null image.
bool LoadImage(const QString& path, QImage& image)
{
    QImageReader reader(path);
    reader.setAllocationLimit(kImageAllocationLimitMB);
    return reader.read(&image) && !image.isNull();
}

// Gives the first face material of each colorway the content of one material. The source may
// itself belong to the fabric, so it is recognised by its address and not copied onto itself.
void CopyFrontIntoEveryColorway(Fabric& fabric, const Material& material)
{
    for (int i = 0; i < fabric.GetRowCount(); ++i) {
        FaceMaterial* face = fabric.GetFaceMaterialOfColorway(i, 0);
        if (face != nullptr && static_cast<const Material*>(face) != &material)
            static_cast<Material*>(face)->CopyFrom(material);
    }
}

} // namespace

// A constructor cannot return a failure, so ok starts false and turns true only on the last line.
// After an early return the style may be partly filled, and the caller has to check ok before
// using it. The package is opened first, then the style record is read in map or legacy form, and
// the print is built last from the image and the record's fabric.
ButtonHoleStyle::ButtonHoleStyle(const QString& path, bool isDefault, bool suspendViews, unsigned int versionOverride,
                                 bool& ok, bool useVersionOverride, bool loadImage)
    : ButtonHoleStyle()
{
    ok = false;
    SetDefaultStyle(isDefault);
    filePath = path;
    ButtonStylePackage package;
    if (suspendViews)
        package.SuspendViews();

    QString log;
    switch (package.Open(path, false, log)) {
    case ButtonStylePackage::OpenResult::Unpacked: break;
    case ButtonStylePackage::OpenResult::PrepareFailed:
        WriteErrorLog(QStringLiteral("Failed to read the Buttonhole file - unzip error - %1, log=%2").arg(path, log),
                      QStringLiteral("E12013"), kSource, __LINE__);
        return;
    case ButtonStylePackage::OpenResult::UnzipFailed:
        WriteErrorLog(QStringLiteral("Failed to read the Button file - unzip error") +
                          QStringLiteral(" - unzip error - %1").arg(path),
                      QStringLiteral("E12016"), kSource, __LINE__);
        return;
    // An empty package fails without a log entry of its own; ok simply stays false.
    case ButtonStylePackage::OpenResult::Empty: return;
    }
    QString recordPath;
    uint32_t number = 0;
    PresetStream file = package.OpenStyleRecord(recordPath, number);
    if (!file)
        return;

    const QString folder = package.Folder();
    // The number found with the record decides between the keyed map and the older sequential
    // stream.
    const bool mapForm = number >= kButtonStyleMapFormVersion;
    KqVariantMap record;
    bool hasStoredSize = false;
    vec2 storedSize(0.0f, 0.0f);
    if (mapForm) {
        if (!ButtonStylePackage::ReadStyleRecord(recordPath, static_cast<int>(number), folder, *this, record))
            return;
        hasStoredSize = KqVariantMapGetVec2(record, "v2PrintTextureInitialSize", storedSize);
    } else {
        LegacyButtonStyleFields fields;
        // The override replaces the version only for reading the fields. The choice of fabric
        // format further down still goes by the record's own number.
        const uint32_t version = useVersionOverride ? versionOverride : number;
        if (!ButtonStylePackage::ReadLegacyFields(file.get(), true, version, useVersionOverride, number, fields))
            return;
        TakeLegacyFields(fields, package);
        hasStoredSize = fields.hasPrintSize;
        storedSize = fields.printSize;
        // LoadStyleMap loads the preview itself, whereas the legacy fields bring only a path, so
        // the picture is read here. A thumbnail that cannot be read is not an error.
        QImage thumbnail;
        if (thumbnailPath != kNoStyleFile && LoadImage(thumbnailPath, thumbnail))
            SetPreviewPixmap(thumbnail);
    }

    // A style that names no image, or whose image was not asked for, skips this block and still
    // ends with ok true, just without a print. Once the block is entered, an image that is missing
    // or does not decode fails the whole read.
    if (buttonHoleImagePath != kNoStyleFile && (useVersionOverride || loadImage)) {
        QImage image;
        if (!QFileInfo(buttonHoleImagePath).isFile() || !LoadImage(buttonHoleImagePath, image))
            return;
        std::unique_ptr<PrintTexture> print = PrintTexture::MakeShowingImage(buttonHoleImagePath);
        const std::shared_ptr<Fabric> printFabric = print->GetFabric();
        vec2 size(static_cast<float>(image.width()), static_cast<float>(image.height()));
        bool setWidth = false;
        // A map without the size (no writer leaves it out) takes the rule of
        // the older records.
        if (!hasStoredSize) {
            Texture* base = printFabric ? printFabric->GetFaceBaseTexture(kFaceFront) : nullptr;
            vec2 millimetres = size;
            if (base != nullptr)
                millimetres = base->GetImageSizeMM();
            else
                ShowMessageBox(QStringLiteral("ButtonHoleStyle GenTexture Fail."));
            // A known width wins and the height follows the image's aspect: an image of 40 x 20 mm
            // with planarSize 30 gives 30 x 15. Without a known width the image's own size in
            // millimetres is used.
            if (planarSize > 0.0f && millimetres.x > 0.0f) {
                size = vec2(planarSize, millimetres.y * planarSize / millimetres.x);
            } else {
                size = millimetres;
                setWidth = true;
            }
        } else {
            size = storedSize;
        }
        // The print is moved away here, so the code below goes on through printFabric, which was
        // fetched beforehand.
        SetPrintTexture(std::move(print), size);
        // For a print already this wide the call leaves its proportions alone; its purpose is to
        // record the width in planarSize, which was not known.
        if (setWidth)
            SetWidth(size.x);

        if (mapForm) {
            if (printFabric)
                ButtonStylePackage::ReadRecordFabric(record, folder, *printFabric);
        } else if (number < kButtonStyleFabricStreamVersion) {
            // The legacy branches go on reading the stream the style fields came from, so the
            // order of the reads must match the record. Records below this version hold a single
            // front material, which is then copied to the other colorways.
            FaceMaterial* front = printFabric ? printFabric->GetFaceMaterialOfColorway(0, 0) : nullptr;
            if (front == nullptr || !front->ReadLegacy(file.get(), folder, static_cast<int>(number)))
                return;
            CopyFrontIntoEveryColorway(*printFabric, *front);
        } else if (!printFabric || !ButtonStylePackage::ReadStreamFabric(file.get(), folder, *printFabric)) {
            return;
        }
    }
    package.Keep();
    // Reached only when every part has been read, so a package that failed is neither kept nor
    // remembered.
    ButtonStylePackage::RememberRead(path, false);
    ok = true;
}

bool ButtonHoleStyle::LoadFromFile(const QString& path, bool applySize, bool copyName)
{
    bool read = false;
    // The package is read into a temporary style first, with views suspended, no version override
    // and the image loaded. A failure therefore leaves this style's content as it was.
    auto temporary = std::make_unique<ButtonHoleStyle>(path, false, true, 0, read, false, true);
    // Without a print the temporary has no look to give the buttonholes.
    if (!read || temporary->GetPrintTexture() == nullptr) {
        WriteErrorLog(QStringLiteral("Failed to load the Button Hole file (.bth) : ") + path, QStringLiteral("W14011"),
                      kSource, __LINE__);
        return false;
    }
    CopyFrom(*temporary, applySize, copyName);
    // CopyFrom does not carry filePath, so it is set separately.
    filePath = path;
    return true;
}

void ButtonHoleStyle::ResetToDefault()
{
    const QString path = ButtonStylePackage::ShippedPreset(QStringLiteral("ButtonHole01.bth"));
    if (path.isEmpty())
        return;
    bool read = false;
    auto temporary = std::make_unique<ButtonHoleStyle>(path, false, true, 0, read, false, true);
    // The shipped preset replaces the look and the print size while the style keeps its name and
    // filePath. A preset that is missing or does not read leaves the style unchanged without a
    // message.
    if (read && temporary->GetPrintTexture() != nullptr)
        CopyFrom(*temporary, true, false);
}

bool ButtonHoleStyle::SaveToFile(const QString& path, QString& error)
{
    const StylePresetRecordFile recordFile(path, QStringLiteral("bnd"));
    if (recordFile.Path().isEmpty()) {
        error += QStringLiteral("bnd fopen failed. ");
        return false;
    }
    // A style can name an image yet have no print, for instance when it was read with loadImage
    // false. The print is built before SaveToMap, which writes the size and the fabric only when
    // there is one.
    if (buttonHoleImagePath != kNoStyleFile && GetPrintTexture() == nullptr &&
        QFileInfo(buttonHoleImagePath).isFile()) {
        QImage image;
        if (!LoadImage(buttonHoleImagePath, image)) {
            error += QStringLiteral("Image load failed. ");
            return false;
        }
        std::unique_ptr<PrintTexture> print = PrintTexture::MakeShowingImage(buttonHoleImagePath);
        if (const std::shared_ptr<Fabric> printFabric = print->GetFabric()) {
            if (FaceMaterial* front = printFabric->GetFaceMaterialOfColorway(0, 0))
                CopyFrontIntoEveryColorway(*printFabric, *front);
        }
        SetPrintTexture(std::move(print), vec2(static_cast<float>(image.width()), static_cast<float>(image.height())));
    }

    // A set is used because one file may be reached twice, both as a texture of the fabric and as
    // buttonHoleImagePath; it is then passed to the package writer once.
    std::set<QString> files;
    if (GetPrintTexture() != nullptr) {
        if (const std::shared_ptr<Fabric> printFabric = GetFabric())
            printFabric->CollectTextureFilePaths(files);
    }
    KqVariantMap record;
    SaveToMap(record);
    if (!StylePresetPackage::WriteRecordMap(recordFile.Path(), record)) {
        error += QStringLiteral("bnd fopen failed. ");
        return false;
    }
    // Names whose file no longer exists are passed over rather than failing the save.
    for (const QString& named : {thumbnailPath, buttonHoleImagePath, buttonHoleMapPath}) {
        if (named != kNoStyleFile && QFileInfo(named).isFile())
            files.insert(named);
    }
    const QImage* preview = GetPreviewPixmap();
    // The preview goes into the package only when the style also names a thumbnail file; otherwise
    // a null image is passed.
    const QImage thumbnail = thumbnailPath != kNoStyleFile && preview != nullptr ? *preview : QImage();
    return ButtonStylePackage::Write(path, false, recordFile.Path(), files, thumbnail, error);
}

} // namespace Quilvane
