// The fabric files: ".zfab" containers (a zip archive of the fabric body and
// the texture images) and the older ".fab" bodies, plain or in a container.

#include "Source/PatternEditor/Fabric/Fabric.h"

#include <cstdint>
#include <memory>

#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QMap>
#include <QPainter>
#include <QTemporaryDir>
#include <QtGlobal>

#include "Simulation/Base/KqVariantBytes.h"
#include "Simulation/Base/KqVariantMap.h"
#include "Source/Common/ErrorReport.h"
#include "Source/Common/FileUtility.h"
#include "Source/Common/KqFile.h"
#include "Source/Common/LegacyStream.h"
#include "Source/Common/PathUtility.h"
#include "Source/Common/WorkFolders.h"
#include "Source/Common/ZipPackage.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/Image.h"
#include "Source/Ingredient/Material/Texture.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/Ingredient/SceneGraph/FileRecord.h"
#include "Source/PatternEditor/Fabric/FabricFileVersions.h"

namespace Quilvane {

namespace {

constexpr const char* kSource = "Source/PatternEditor/FabricFile";
constexpr int kThumbnailSize = 128;

// View interaction stays off while a file is read into a fabric the views
// may show.
class ViewInteractionPause {
public:
    ViewInteractionPause() : library(Library::GetInstance()), previous(library->IsViewInteractionEnabled())
    {
        library->SetViewInteractionEnabled(false);
    }
    ~ViewInteractionPause() { library->SetViewInteractionEnabled(previous); }
    ViewInteractionPause(const ViewInteractionPause&) = delete;
    ViewInteractionPause& operator=(const ViewInteractionPause&) = delete;

private:
    Library* library;
    bool previous;
};

struct FileCloser {
    void operator()(FILE* file) const
    {
        if (file != nullptr)
            std::fclose(file);
    }
};
using FileHandle = std::unique_ptr<FILE, FileCloser>;

// The work folder a ".zfab" was extracted into holds the images of its
// textures; a read that fails removes it again.
struct ExtractionFolderGuard {
    ExtractionFolderGuard() = default;
    ExtractionFolderGuard(const ExtractionFolderGuard&) = delete;
    ExtractionFolderGuard& operator=(const ExtractionFolderGuard&) = delete;
    ~ExtractionFolderGuard()
    {
        if (!kept)
            RemoveWorkFolder(folder);
    }
    QString folder;
    bool kept = false;
};

// A fabric package holds a handful of files; these bound what one may unpack.
constexpr int64_t kMaxPackageEntries = 1024;
constexpr int64_t kMaxPackageBytes = int64_t(1) << 30;

// Every extracted file lies directly in the folder (no entry named with
// folders).
bool AllDirectlyInFolder(const QStringList& files, const QString& folder)
{
    const QString root = QDir(folder).absolutePath();
    for (const QString& file : files) {
        if (QFileInfo(file).absoluteDir().absolutePath() != root)
            return false;
    }
    return true;
}

QString FirstFabricBody(const QStringList& files)
{
    for (const QString& file : files) {
        if (GetFileExtension(GetPathFileName(file)).compare(QLatin1String("fab"), Qt::CaseInsensitive) == 0)
            return file;
    }
    return QString();
}

QString GeneralNumber(float value)
{
    return QString::number(static_cast<double>(value), 'g', 6);
}

// The picture of the fabric: its front colour, under its base texture's
// image when that file can be read.
QImage MakeFabricPicture(const FaceMaterial& front)
{
    const vec4 color = front.GetColor();
    QImage picture(kThumbnailSize, kThumbnailSize, QImage::Format_ARGB32);
    picture.fill(QColor::fromRgbF(color.x, color.y, color.z));
    if (const Texture* base = front.GetBaseTexture()) {
        const QImage image(base->GetImage() != nullptr ? base->GetImage()->GetFileName() : base->GetFilePath());
        if (!image.isNull()) {
            QPainter painter(&picture);
            painter.drawImage(picture.rect(), image.scaled(kThumbnailSize, kThumbnailSize,
                                                           Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation));
        }
    }
    return picture;
}

} // namespace

bool Fabric::ReadFabricFile(const QString& path, bool physicalOnly, bool* reported)
{
    // The file is read into a copy of this fabric: a record body keeps what
    // its absent keys leave, and a file that fails half way leaves this
    // fabric as it was.
    Fabric scratch(QString(), GetInheritedFlag());
    scratch.CopyFrom(*this, false);
    scratch.qsFabricName = qsFabricName;
    scratch.fWidth = fWidth;
    scratch.fHeight = fHeight;
    scratch.widthPresetIndex = widthPresetIndex;
    scratch.bEditable = bEditable;
    QString error;
    bool shown = false;
    if (reported != nullptr)
        *reported = false;
    if (!scratch.ReadFabricFileInto(path, physicalOnly, error, shown)) {
        if (reported != nullptr)
            *reported = shown;
        qCWarning(lcModel, "Fabric file not read (%s): %s", qUtf8Printable(error), qUtf8Printable(path));
        return false;
    }
    TakeFileContents(scratch, physicalOnly);
    if (FileRecord* record = Library::GetInstance()->GetFileRecord(Library::kFabricFileRecord))
        record->SetFromPath(path);
    RefreshSwatches();
    return true;
}

void Fabric::TakeFileContents(Fabric& scratch, bool physicalOnly)
{
    physical = scratch.physical;
    legacyPressure = scratch.legacyPressure;
    filePath = scratch.filePath;
    if (physicalOnly)
        return;
    // The scratch goes with this call; its rows become this fabric's.
    Clear();
    for (int i = 0; i < scratch.GetRowCount(); ++i)
        InsertRow(i, scratch.GetColorwayInfo(i));
    bIsBackFaceMaterial = scratch.bIsBackFaceMaterial;
    bIsSideFaceMaterial = scratch.bIsSideFaceMaterial;
    fabricType = scratch.fabricType;
    fabricContent = scratch.fabricContent;
    fWidth = scratch.fWidth;
    fHeight = scratch.fHeight;
    widthPresetIndex = scratch.widthPresetIndex;
    bEditable = scratch.bEditable;
    SetFabricName(scratch.qsFabricName);
}

bool Fabric::ReadFabricFileInto(const QString& path, bool presetMode, QString& error, bool& reported)
{
    ViewInteractionPause pause;
    const QString extension = GetFileExtension(path).toLower();
    // Goes last, once the body file below is closed.
    ExtractionFolderGuard extraction;
    std::unique_ptr<KqFile> container;
    FileHandle plain;
    FILE* body = nullptr;
    // Bytes of the body from its start; the whole file for a plain body.
    uint64_t bodyLength = 0;
    QString fileName;
    QString folder;
    bool oldWriter = false;

    if (extension == QLatin1String("fab")) {
        container = std::make_unique<KqFile>(path, KQFILE_USING_FILEPOINTER, KqFileTypeFabric, QStringLiteral("r"));
        if (container->IsHeaderValid() && container->GetContentFilePointer(&body)) {
            bodyLength = container->GetContentSize();
        } else {
            container.reset();
            plain.reset(OpenFileWide(path, "rb"));
            body = plain.get();
            bodyLength = StreamBytesLeft(body);
        }
        fileName = GetPathFileName(path);
        folder = GetFileDirectory(path);
    } else if (extension == QLatin1String("zfab")) {
        QString contentPath;
        bool usedCopy = false;
        QString log;
        if (!CreateKqFileChecked(path, KQFILE_USING_FILEPATH, KqFileTypeZippedFabric, QStringLiteral("r"), contentPath,
                                 usedCopy, log)) {
            WriteErrorLog(
                QStringLiteral("Failed to read the Fabric file - unzip error - %1, log=%2").arg(contentPath, log),
                QStringLiteral("E12013"), kSource, __LINE__);
            error = QStringLiteral("content error");
            reported = true;
            return false;
        }
        uint32_t major = 0;
        uint32_t minor = 0;
        uint32_t patch = 0;
        uint32_t revision = 0;
        {
            const KqFile header(path, KQFILE_USING_FILEPATH, KqFileTypeZippedFabric, QStringLiteral("r"), false);
            if (header.IsHeaderValid())
                header.GetProgramVersion(major, minor, patch, revision);
        }
        // The images stay in the work folder for the textures that show them.
        QStringList extracted;
        UnzipLimits limits;
        limits.maxEntries = kMaxPackageEntries;
        limits.maxTotalBytes = kMaxPackageBytes;
        const bool unzipped = UnzipToFolder(contentPath, extracted, folder, log, true, limits);
        extraction.folder = folder;
        // The content copy has served once extracted (or failed to).
        if (usedCopy)
            RemoveWorkFolder(GetPathFolder(contentPath));
        if (!unzipped) {
            WriteErrorLog(QCoreApplication::translate("Fabric", "Failed to read the Fabric file. Unzip error") +
                              QStringLiteral(" - %1, log=%2").arg(contentPath, log),
                          QStringLiteral("W14009"), kSource, __LINE__);
            error = QStringLiteral("unzip error");
            reported = true;
            return false;
        }
        if (extracted.isEmpty()) {
            error = QStringLiteral("empty package");
            return false;
        }
        // A fabric package is flat: the body and the images, by base name.
        if (!AllDirectlyInFolder(extracted, folder)) {
            error = QStringLiteral("package entries in folders");
            return false;
        }
        const QString bodyPath = FirstFabricBody(extracted);
        fileName = GetPathFileName(bodyPath);
        oldWriter = major < 2 && minor < 3 && patch < 14;
        plain.reset(OpenFileWide(bodyPath, "rb"));
        body = plain.get();
        bodyLength = StreamBytesLeft(body);
    }
    if (body == nullptr) {
        error = QStringLiteral("no fabric body");
        return false;
    }

    const int64_t bodyStart = ftello(body);
    uint32_t version = 0;
    if (bodyStart < 0 || !ReadStreamUInt32(body, version)) {
        error = QStringLiteral("no body");
        return false;
    }
    if (version < kFabricFileRecordBodyVersion) {
        const bool read = presetMode
                              ? LoadLegacyPhysicalOnly(body, folder, fileName, static_cast<int>(version))
                              : LoadLegacyFabricFile(body, folder, fileName, static_cast<int>(version), oldWriter);
        if (!read) {
            error = QStringLiteral("damaged body");
            return false;
        }
    } else {
        // The map fills the body from its first byte.
        KqVariantMap map;
        if (fseeko(body, static_cast<off_t>(bodyStart), SEEK_SET) != 0 ||
            !KqVariantMapReadFileBytes(map, body, bodyLength)) {
            error = QStringLiteral("damaged record");
            return false;
        }
        if (presetMode) {
            KqVariantMap physicalMap;
            if (KqVariantMapGetMap(map, "mapPhysical", physicalMap))
                physical.Load(physicalMap);
        } else {
            LoadRecord(map, folder, fileName, static_cast<int>(version));
        }
    }
    physical.qsPhysicalPropertyName = GetBaseNameFromPath(path);
    filePath = path;
    extraction.kept = true;
    return true;
}

bool Fabric::WriteFabricFile(const QString& path)
{
    // The body is written in a folder of our own: a ".fab" of the same
    // name beside the target may be someone's file.
    QTemporaryDir work;
    if (!work.isValid())
        return false;
    const QString bodyPath =
        work.path() + QStringLiteral("/") + GetPathFileName(ReplaceFileExtension(path, QStringLiteral("fab")));
    {
        FileHandle body(OpenFileWide(bodyPath, "wb"));
        if (!body)
            return false;
        KqVariantMap map;
        KqVariantMapInsert(map, "uiVersion", KqVariantFromUInt(kFabricFileRecordBodyVersion));
        SaveWithVersion(map);
        if (!KqVariantMapWriteFile(map, body.get()))
            return false;
        if (std::fflush(body.get()) != 0)
            return false;
    }

    ImageSet images;
    CollectTextureImages(images);
    QStringList imagePaths;
    for (const Image* image : images)
        imagePaths << image->GetFileName();

    KqFile container(path, KQFILE_USING_FILEPATH, KqFileTypeFabric);
    if (!container.CompressToArchive(path, QStringList{bodyPath}, imagePaths))
        return false;

    if (const FaceMaterial* front = GetFaceMaterialRaw(kFaceFront)) {
        const vec4 color = front->GetColor();
        const Texture* base = front->GetBaseTexture();
        const QString textureFile =
            base != nullptr && base->GetImage() != nullptr ? base->GetImage()->GetFileName() : QString();
        QMap<QString, QString> info;
        info.insert(QStringLiteral("Type"), fabricType);
        info.insert(QStringLiteral("Content"), fabricContent);
        info.insert(QStringLiteral("Weight"), GeneralNumber(physical.fDensity * 1000000.0f) + QStringLiteral(" g/m2"));
        info.insert(QStringLiteral("Thickness"), GeneralNumber(physical.fThickness) + QStringLiteral(" mm"));
        info.insert(QStringLiteral("Texture"), FileExists(textureFile) ? GetBaseNameFromPath(textureFile) : QString());
        info.insert(QStringLiteral("Color"), QStringLiteral("(None)"));
        info.insert(QStringLiteral("ColorCode"), QColor::fromRgbF(color.x, color.y, color.z).name());
        container.SetFabricInfo(info);
        const QImage picture = MakeFabricPicture(*front);
        container.SetThumbnail(picture);
        container.SetFabricThumbnail(picture);
    }
    return container.SaveFile();
}

} // namespace Quilvane
