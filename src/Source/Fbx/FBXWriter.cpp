#include "Source/Fbx/FBXWriter.h"

#include <array>
#include <cstring>
#include <vector>

#include <FreeImage.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>

#include "Source/Ingredient/Material/Image.h"
#include "Source/Ingredient/Material/Texture.h"
#include "Source/Ingredient/Mesh/MeshExchangeOption.h"
#include "Source/Ingredient/ModelLog.h"

namespace Quilvane {

namespace {

// The export versions offered by the option dialog's "Fbx SDK Version:"
// box, in its order.
constexpr std::array<const char*, 4> kFbxFileVersionNames{"FBX201600", "FBX201400", "FBX201300", "FBX201200"};

// The texture kind of a normal map.
constexpr int kNormalMapTextureType = 4;

// A generated normal map's strength is the material's percentage scaled
// to the generator's range.
constexpr double kNormalStrengthPerPercent = 0.1;

bool IsJpegFile(const QString& file)
{
    return file.endsWith(QStringLiteral(".jpg"), Qt::CaseInsensitive) ||
           file.endsWith(QStringLiteral(".jpeg"), Qt::CaseInsensitive);
}

// Whether the file's bytes are a PNG whatever its name says.
bool IsPngFile(const QString& file)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    static const QByteArray signature("\x89PNG\r\n\x1a\n", 8);
    return in.read(signature.size()) == signature;
}

// 24-bit rows, bottom row first, blue first in each pixel (as the image's
// own pixel loaders give them), as a picture.
QImage PictureFromBottomUpBgr(const std::vector<uint8_t>& pixels, int width, int height)
{
    if (width <= 0 || height <= 0 || pixels.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 3)
        return QImage();
    QImage picture(width, height, QImage::Format_RGB888);
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = pixels.data() + static_cast<size_t>(height - 1 - y) * static_cast<size_t>(width) * 3;
        uchar* out = picture.scanLine(y);
        for (int x = 0; x < width; ++x) {
            out[3 * x] = row[3 * x + 2];
            out[3 * x + 1] = row[3 * x + 1];
            out[3 * x + 2] = row[3 * x];
        }
    }
    return picture;
}

// The picture of a file in a format Qt has no reader for (TIFF and the
// like), through FreeImage, as 32-bit pixels.
QImage ReadPictureThroughFreeImage(const QString& file)
{
    const QByteArray name = QFile::encodeName(file);
    FREE_IMAGE_FORMAT format = FreeImage_GetFileType(name.constData(), 0);
    if (format == FIF_UNKNOWN)
        format = FreeImage_GetFIFFromFilename(name.constData());
    if (format == FIF_UNKNOWN || !FreeImage_FIFSupportsReading(format))
        return QImage();
    FIBITMAP* loaded = FreeImage_Load(format, name.constData(), 0);
    if (loaded == nullptr)
        return QImage();
    FIBITMAP* bits32 = FreeImage_ConvertTo32Bits(loaded);
    FreeImage_Unload(loaded);
    if (bits32 == nullptr)
        return QImage();
    const int width = static_cast<int>(FreeImage_GetWidth(bits32));
    const int height = static_cast<int>(FreeImage_GetHeight(bits32));
    QImage picture(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height && !picture.isNull(); ++y) {
        // FreeImage keeps the bottom row first, in the byte order of ARGB32.
        const BYTE* row = FreeImage_GetScanLine(bits32, height - 1 - y);
        memcpy(picture.scanLine(y), row, static_cast<size_t>(width) * 4);
    }
    FreeImage_Unload(bits32);
    return picture;
}

QImage ReadPicture(const QString& file)
{
    QImageReader reader(file);
    QImage picture = reader.read();
    return picture.isNull() ? ReadPictureThroughFreeImage(file) : picture;
}

} // namespace

FBXWriter::FBXWriter(const QString& path, const MeshExchangeOption& options, bool reuseImport, bool ascii)
    : reuseImport(reuseImport)
    , autoScale(options.autoScale)
    , ascii(ascii)
    , scale(options.scale)
    , path(path)
    , fbxVersionIndex(options.fbxSdkVersion)
    , creationTime(QDateTime::currentDateTimeUtc())
{
}

FBXWriter::~FBXWriter() = default;

QString FBXWriter::FileVersionName(int versionIndex)
{
    if (versionIndex < 0 || versionIndex >= static_cast<int>(kFbxFileVersionNames.size()))
        return QString();
    return QString::fromLatin1(kFbxFileVersionNames[static_cast<size_t>(versionIndex)]);
}

QString FBXWriter::UniqueTextureFileName(const QString& key, const QString& base, const QString& suffix)
{
    const auto known = exportedTextureFiles.find(key);
    if (known != exportedTextureFiles.end())
        return known->second;
    QString name = base + suffix;
    for (int n = 1; usedTextureFileNames.count(name.toLower()) != 0; ++n)
        name = base + QLatin1Char('_') + QString::number(n) + suffix;
    usedTextureFileNames.insert(name.toLower());
    exportedTextureFiles[key] = name;
    return name;
}

QString FBXWriter::ExportTextureFile(const Texture* texture, int textureMode, int normalIntensityPercent,
                                     QStringList& fileList)
{
    Image* image = texture != nullptr ? texture->GetImage() : nullptr;
    if (image == nullptr)
        return QString();
    const QString source = image->GetFilePath();
    if (textureMode == kFbxTextureAbsolute)
        return source;

    const QString folder = QFileInfo(path).absolutePath() + QLatin1Char('/');
    const QString base = QFileInfo(source).completeBaseName();
    const bool normalMap = texture->GetTextureType() == kNormalMapTextureType;
    const int imageIntensity = image->GetNormalIntensity();
    const bool flatOrInverted = normalMap && imageIntensity < 1;
    const bool generated = normalMap && image->GetSourceKind() == Image::kNormalMap;

    // The same image written the same way shares one file; how it is
    // written is part of the key, so a normal map made from a base texture
    // does not take the base texture's file.
    QString how = QStringLiteral("copy");
    QString suffix = IsJpegFile(source) ? QStringLiteral(".jpg") : QStringLiteral(".png");
    if (flatOrInverted) {
        how = imageIntensity == 0 ? QStringLiteral("flat") : QStringLiteral("inverted");
        suffix = QStringLiteral(".png");
    } else if (generated) {
        how = QStringLiteral("normal") + QString::number(normalIntensityPercent);
        suffix = QStringLiteral(".png");
    }
    const QString key = how + QLatin1Char('|') + QDir::cleanPath(source);
    const bool firstUse = exportedTextureFiles.count(key) == 0;
    const QString target = folder + UniqueTextureFileName(key, base, suffix);

    bool made = true;
    if (firstUse) {
        if (flatOrInverted) {
            int width = 0;
            int height = 0;
            const std::vector<uint8_t> pixels = imageIntensity == 0
                                                    ? image->MakeFlatNormalMapPixels(source, width, height)
                                                    : image->MakeInvertedNormalMapPixels(source, width, height);
            const QImage picture = PictureFromBottomUpBgr(pixels, width, height);
            made = !picture.isNull() && picture.save(target, "PNG");
        } else if (generated) {
            const int strength = static_cast<int>(normalIntensityPercent * kNormalStrengthPerPercent + 0.5);
            made = image->SaveGeneratedNormalMap(target, strength);
        } else if (QFileInfo(target) == QFileInfo(source) || QFileInfo::exists(target)) {
            // A file already there (the image itself, or one an earlier
            // export wrote) is kept.
        } else if (IsJpegFile(source) || IsPngFile(source)) {
            made = QFile::copy(source, target);
        } else {
            // Any other format would be a file whose name lies about its
            // bytes: it is converted.
            const QImage picture = ReadPicture(source);
            made = !picture.isNull() && picture.save(target, "PNG");
        }
        if (!made)
            qCWarning(lcModel).noquote() << "FBX export: the texture file" << target << "could not be written from"
                                         << source;
    }
    if (!made || !QFileInfo(target).isFile())
        return QString();
    if (textureMode == kFbxTextureZip && !fileList.contains(target))
        fileList << target;
    return target;
}

} // namespace Quilvane
