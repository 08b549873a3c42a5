/*
 * Places a picture on a surface: it holds an image, the channel it feeds, and the size, angle and
 * translation that become the texture matrix. Pictures come from the Library's image list, which
 * is searched or extended by path, kind and parameters, and SetImage then swaps the held image and
 * keeps the reference counts right. Normal maps and colour changes are separate library images of
 * the same file, so applying one replaces the held image and leaves the plain one untouched.
 * Drawing goes through Bind, which brings the image's OpenGL texture up to date before handing
 * over to the installed binder.
 */
#include "Source/Ingredient/Material/Texture.h"

#include <cmath>
#include <cstdio>

#include <QFileInfo>
#include <QImage>

#include "Simulation/Base/MatrixMath.h"
#include "Simulation/Base/RotationMath.h"
#include "Source/Common/ErrorReport.h"
#include "Source/Common/FileUtility.h"
#include "Source/Common/PathUtility.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/Image.h"
#include "Source/Ingredient/Material/Texture2DDescription.h"
#include "Source/Ingredient/ModelLog.h"

namespace Quilvane {

namespace {

// Shared by all textures and not deleted here. While it is null, Bind still updates the image but
// binds nothing.
TextureBinder* textureBinder = nullptr;

// The values of GL_TEXTURE_2D and GL_TEXTURE_RECTANGLE.
constexpr uint32_t kGLTexture2D = 0x0DE1;
constexpr uint32_t kGLTextureRectangle = 0x84F5;
// 96 dots per inch, for a picture that states no resolution.
constexpr float kDefaultDotsPerMeter = 3779.3308f;

// The Library's image of the path, found or loaded; null when none can be
// had.
Image* FindOrLoadImage(const QString& path, bool forceNew)
{
    // With forceNew the path goes to AddNewImage instead of the ordinary AddImage. No reference is
    // taken here; the caller does that by passing the result to SetImage.
    ImageLibrary& images = Library::GetInstance()->GetImages();
    const unsigned index = forceNew ? images.AddNewImage(path) : images.AddImage(path);
    return index == ImageLibrary::kNotFound ? nullptr : images[index];
}

QString FailureDetails(const QString& path)
{
    return QStringLiteral(" - %1, log=%2").arg(path, QString());
}

} // namespace

void SetTextureBinder(TextureBinder* binder)
{
    textureBinder = binder;
}

TextureBinder* GetTextureBinder()
{
    return textureBinder;
}

// Every constructor starts from the defaults of the member initialisers;
// the matrices follow the default size and angle. No OpenGL call is made
// here: images build their textures when they are first bound.
Texture::Texture(const QString& filePath, int textureType)
    : filePath(filePath)
    , enType(static_cast<TextureType>(textureType))
{
    SetName(QStringLiteral("Texture"));
    RebuildScaleMatrix();
    RebuildRotationMatrix();
}

// The load result is not passed on: when no image can be had, the texture still exists with a null
// image, and GetFileName falls back to the path given here.
Texture::Texture(const QString& fileName, const QString& searchFolder) : Texture(fileName, kTextureBaseColor)
{
    SetImageFromFile(fileName, searchFolder, QString());
}

Texture::Texture(const QString& fileName, const QString& searchFolder, int textureType, const QString& texCoordSetName)
    : Texture(fileName, searchFolder)
{
    enType = static_cast<TextureType>(textureType);
    this->texCoordSetName = texCoordSetName;
}

Texture::Texture(const KqVariantMap& map, const QString& searchFolder) : Texture()
{
    LoadFromMap(map, searchFolder);
}

Texture::Texture(FILE* file, const QString& searchFolder, int version, bool binary) : Texture()
{
    if (binary)
        ReadBinaryRecord(file, searchFolder);
    else
        ReadRecord(file, searchFolder, version);
}

// The Element base is constructed afresh instead of being copied, and the name is set again. A
// library image is shared by raising its count. A texture with its own image would delete it, so
// sharing that one would leave the copy with a dangling pointer; the copy starts without an image
// instead.
Texture::Texture(const Texture& other) : Element(), filePath(other.filePath)
{
    SetName(QStringLiteral("Texture"));
    RebuildScaleMatrix();
    RebuildRotationMatrix();
    // An image of the other's own (a render target) is not shared.
    if (!other.ownsImage)
        SetImage(other.image);
    CopyTransform(other);
}

// Any mode other than 3 gives a plain copy.
Texture::Texture(const Texture& other, int mode, const std::vector<int>& params) : Texture(other)
{
    if (mode != 3)
        return;
    // A normal map of the other's file: the plain image goes again.
    filePath = other.GetFileName();
    // The path must be saved before this line, because GetFileName falls back to filePath once the
    // image is gone, and TakeLibraryImage looks the normal map up by that name. If the lookup
    // fails, the texture keeps the copied type and has no image.
    SetImage(nullptr);
    if (TakeLibraryImage(Image::kNormalMap, params))
        enType = kTextureNormalMap;
}

// Only records the path; no image is loaded and the page number is not used.
Texture::Texture(const QString& vectorFileName, uint32_t /*pageNo*/) : Texture(vectorFileName, kTextureBaseColor) {}

Texture::Texture(const Texture2DDescription& description, int32_t textureTarget, int32_t samplingMode) : Texture()
{
    // Target 0 makes a 2D texture and 1 a rectangle texture; any other value leaves the texture
    // without an image. The new image does not come from the Library, so ownsImage marks it for
    // deletion rather than for a count decrease.
    target = textureTarget;
    if (textureTarget == 0 || textureTarget == 1) {
        image = new Image(description, textureTarget == 0 ? kGLTexture2D : kGLTextureRectangle, samplingMode);
        ownsImage = true;
    }
}

Texture::~Texture()
{
    // Deletes an owned image or gives back the reference to a shared one.
    SetImage(nullptr);
}

uint32_t Texture::GetTextureName() const
{
    return image != nullptr ? image->GetTextureName() : 0u;
}

// The one place that releases an image: an owned one is deleted, a library one has its count
// lowered. Whatever is passed in is treated as shared from then on, so ownsImage ends up false.
// Passing the image already held changes neither the count nor the ownership.
void Texture::SetImage(Image* newImage)
{
    if (newImage == image)
        return;
    if (newImage != nullptr)
        newImage->IncreaseReferCount();
    if (ownsImage)
        delete image;
    else if (image != nullptr)
        image->DecreaseReferCount();
    image = newImage;
    ownsImage = false;
}

// Tries the path as given, then subName inside the search folder, then the general search for
// missing files. If "maps/denim.png" is gone but the folder holds the subName "denim_1.png", the
// latter is returned. The result may still name a file that does not exist, so callers must check
// the load itself.
QString Texture::ResolveImagePath(const QString& fileName, const QString& searchFolder, const QString& subName)
{
    if (fileName.isEmpty())
        return QString();
    QString path = fileName;
    if (FileExists(path))
        return path;
    // The copy saved beside the document under its unique name; the name
    // comes from the file, so only its file-name part is looked up there.
    const QString unique = FindFileInFolder(searchFolder, subName);
    if (!unique.isEmpty())
        return unique;
    if (!searchFolder.isEmpty())
        ResolveMissingFilePath(path, searchFolder);
    return path;
}

// On failure the present image stays. The filePath member is not changed, even when the picture
// was found somewhere else.
bool Texture::SetImageFromFile(const QString& fileName, const QString& searchFolder, const QString& subName)
{
    const QString path = ResolveImagePath(fileName, searchFolder, subName);
    if (path.isEmpty())
        return false;
    Image* found = FindOrLoadImage(path, false);
    if (found == nullptr)
        return false;
    SetImage(found);
    return true;
}

void Texture::Bind(int unit, const void* shaderContext) const
{
    // Only whether the context is null matters here; the pointer itself is not passed on.
    const bool forShader = shaderContext != nullptr;
    // The fixed-function path shows only the colour, normal, opacity and
    // roughness channels.
    if (!forShader && enType != kTextureBaseColor && enType != kTextureNormalMap && enType != kTextureOpacity &&
        enType != kTextureGlossiness)
        return;
    // Must come before the binder runs, since images build their OpenGL textures lazily. The
    // binder is called even without an image, and GetTextureName is then 0.
    if (image != nullptr)
        image->UpdateTexture();
    if (textureBinder != nullptr)
        textureBinder->Bind(*this, unit, forShader);
}

void Texture::ReloadImage()
{
    if (image != nullptr)
        image->Refresh();
}

QString Texture::GetFileName() const
{
    return image != nullptr ? image->GetFileName() : filePath;
}

QString Texture::GetUniqueFileName() const
{
    return image != nullptr ? image->GetUniqueFileName() : QString();
}

int Texture::GetImageWidth() const
{
    return image != nullptr ? image->GetWidth() : 0;
}

int Texture::GetImageHeight() const
{
    return image != nullptr ? image->GetHeight() : 0;
}

int Texture::GetImageDotsPerMeterX() const
{
    // The fraction is cut off: 11811 dots per metre at a load scale of 0.5 gives 5905, not 5905.5.
    return image != nullptr ? static_cast<int>(static_cast<float>(image->GetDotsPerMeterX()) * image->GetLoadScale())
                            : 0;
}

int Texture::GetImageDotsPerMeterY() const
{
    return image != nullptr ? static_cast<int>(static_cast<float>(image->GetDotsPerMeterY()) * image->GetLoadScale())
                            : 0;
}

void Texture::PictureSizeMM(const QImage& picture, double& width, double& height)
{
    // Each axis falls back to the default on its own. Dividing by 1000 turns dots per metre into
    // dots per millimetre, so 1000 pixels at 4000 dots per metre measure 250 mm.
    const double dpmX = picture.dotsPerMeterX() > 0 ? picture.dotsPerMeterX() : double(kDefaultDotsPerMeter);
    const double dpmY = picture.dotsPerMeterY() > 0 ? picture.dotsPerMeterY() : double(kDefaultDotsPerMeter);
    width = picture.width() / (dpmX / 1000.0);
    height = picture.height() / (dpmY / 1000.0);
}

vec2 Texture::GetImageSizeMM() const
{
    if (image == nullptr) {
        // Without an image the picture is read from disk on each call, which can be slow for large
        // files. An unreadable file gives a size of zero.
        const QImage picture(filePath);
        if (picture.isNull())
            return vec2(0.0f, 0.0f);
        double width = 0.0;
        double height = 0.0;
        PictureSizeMM(picture, width, height);
        return vec2(static_cast<float>(width), static_cast<float>(height));
    }
    // The density is scaled and cut to a whole number before the zero test, so a result below 1
    // also takes the default.
    const auto dpmX = static_cast<uint32_t>(static_cast<float>(image->GetDotsPerMeterX()) * image->GetLoadScale());
    const auto dpmY = static_cast<uint32_t>(static_cast<float>(image->GetDotsPerMeterY()) * image->GetLoadScale());
    const float x = dpmX == 0 ? kDefaultDotsPerMeter : static_cast<float>(dpmX);
    const float y = dpmY == 0 ? kDefaultDotsPerMeter : static_cast<float>(dpmY);
    return vec2(static_cast<float>(image->GetWidth()) / (x / 1000.0f),
                static_cast<float>(image->GetHeight()) / (y / 1000.0f));
}

const QImage* Texture::GetPixmap() const
{
    // Points at the image's thumbnail, not at a copy, so it should not be kept once the texture
    // changes its image.
    return image != nullptr ? &image->GetThumbnail() : nullptr;
}

void Texture::SetPreviewPixmap(const QImage& pixmap)
{
    // The thumbnail belongs to the image, so other textures sharing that image see the new one
    // too.
    if (image != nullptr)
        image->SetThumbnail(pixmap);
}

void Texture::UpdatePreviewPixmap()
{
    if (image != nullptr)
        image->FitThumbnailAspect();
}

void Texture::RebuildScaleMatrix()
{
    // Saved first because the identity matrix below would overwrite it.
    const float z = scaleMatrix[10];
    scaleMatrix = Mat4Identity();
    // Maps one tile of the given size onto 0..1: a size of 50 by 20 gives factors of 0.02 and
    // 0.05. Neither side may be 0.
    scaleMatrix[0] = 1.0f / v2Size.x;
    scaleMatrix[5] = 1.0f / v2Size.y;
    // The first build has no z of its own yet.
    scaleMatrix[10] = std::isfinite(z) && z != 0.0f ? z : 1.0f;
}

void Texture::RebuildRotationMatrix()
{
    rotationMatrix = Mat4Identity();
    // The matrix acts on the coordinates, not on the picture, so the angle is negated: 90 degrees
    // becomes about -1.5708 radians around z.
    Mat4SetRotationAxisAngle(rotationMatrix, -fSignedAngle * 3.1415927f / 180.0f, vec3(0.0f, 0.0f, 1.0f));
}

void Texture::SetSize(const vec2& size)
{
    v2Size = size;
    RebuildScaleMatrix();
}

void Texture::SetSizeX(float x)
{
    SetSize(vec2(x, v2Size.y));
}

void Texture::SetSizeY(float y)
{
    SetSize(vec2(v2Size.x, y));
}

// Brings the angle into [0, 360): 725 becomes 5 and -30 becomes 330. A value that is not finite is
// ignored and the old angle stays.
void Texture::SetAngle(float degrees)
{
    if (!std::isfinite(degrees))
        return;
    float angle = std::fmod(degrees, 360.0f);
    if (angle < 0.0f)
        angle += 360.0f;
    // fmod of a tiny negative angle can round up to exactly 360.
    fSignedAngle = angle >= 360.0f ? 0.0f : angle;
    RebuildRotationMatrix();
}

// Size and angle go through their setters so that the cached matrices are rebuilt. The translation
// has no cached matrix; GetTextureMatrix reads it afresh.
void Texture::SetPlacement(const vec2& translation, float angle, const vec2& size)
{
    v2Translation = translation;
    SetSize(size);
    SetAngle(angle);
}

mat4 Texture::GetTextureMatrix() const
{
    // Read for column vectors, a point is first shifted, then rotated, then divided by the size,
    // so the translation is in the same units as the size. With angle 0, translation 10 and size
    // 50, the coordinate 60 becomes (60 - 10) / 50 = 1.
    const mat4 translation = Mat4Translation(vec3(-v2Translation.x, -v2Translation.y, 0.0f));
    return Mat4Multiply(Mat4Multiply(scaleMatrix, rotationMatrix), translation);
}

// Also copies the channel type, wrapping, filters, border colour, inversion and intensity, but
// neither the image nor the file path. Callers that want a different type must set it afterwards.
void Texture::CopyTransform(const Texture& other)
{
    enType = other.enType;
    enWrapS = other.enWrapS;
    enWrapT = other.enWrapT;
    enMinFilter = other.enMinFilter;
    enMagFilter = other.enMagFilter;
    v4BorderColor = other.v4BorderColor;
    v2Translation = other.v2Translation;
    SetSize(other.v2Size);
    SetAngle(other.fSignedAngle);
    target = other.target;
    bColorInverted = other.bColorInverted;
    fIntensity = other.fIntensity;
}

// Unlike CopyTransform, this leaves the channel type and the sampling settings alone.
void Texture::CopyPlacement(const Texture& other)
{
    v2Translation = other.v2Translation;
    SetSize(other.v2Size);
    SetAngle(other.fSignedAngle);
}

void Texture::CopyFrom(const Texture& other, bool reloadImage)
{
    // If the forced load fails, or the other texture owns its image, the present image stays,
    // while the path and the transform are still taken over below.
    if (reloadImage) {
        if (Image* loaded = FindOrLoadImage(other.GetFilePath(), true))
            SetImage(loaded);
    } else if (!other.ownsImage) {
        SetImage(other.image);
    }
    filePath = other.filePath;
    CopyTransform(other);
}

bool Texture::HasTransparency() const
{
    switch (enType) {
    case kTextureNormalMap:
    case kTextureDiffuseOverlay:
    case kTextureSpecularOverlay:
    case kTextureGlossiness:
    case kTextureMetalness: return false;
    case kTextureOpacity: return true;
    // Judged by pixel depth alone: a 32-bit image counts as transparent even if all its pixels are
    // opaque.
    default: return image != nullptr && image->GetBPP() == 32;
    }
}

bool Texture::IsColorChangedImage() const
{
    return image != nullptr && image->GetSourceKind() == Image::kColorChanged;
}

// An image of the same path, kind and parameters is reused before a new one is added, so textures
// with equal settings share one image. On failure the present image stays.
bool Texture::TakeLibraryImage(int kind, const std::vector<int>& params)
{
    ImageLibrary& images = Library::GetInstance()->GetImages();
    const QString path = GetFileName();
    unsigned index = images.Find(path, kind, params);
    if (index == ImageLibrary::kNotFound)
        index = images.AddImage(path, kind, params);
    if (index == ImageLibrary::kNotFound)
        return false;
    SetImage(images[index]);
    return true;
}

bool Texture::SetNormalMap(int intensity)
{
    if (intensity < -200 || intensity > 200) {
        qCWarning(lcModel, "Texture::SetNormalMap: intensity %d is out of [-200, 200].", intensity);
        return false;
    }
    // Fetched before the attempt, for the error message.
    const QString path = GetFileName();
    if (!TakeLibraryImage(Image::kNormalMap, {intensity})) {
        WriteErrorLog(QStringLiteral("Failed to load image for Texture::SetNormalMap.") + FailureDetails(path),
                      QStringLiteral("E10000"), __FILE__, __LINE__);
        return false;
    }
    // Set only after success, so a failed call leaves both type and image as they were.
    enType = kTextureNormalMap;
    return true;
}

void Texture::SetTextureColor(int red, int green, int blue, int intensity, int greyOffset)
{
    if (red < 0 || red > 255 || green < 0 || green > 255 || blue < 0 || blue > 255) {
        qCWarning(lcModel, "Error. SetTextureColor in Texture. out of bouds of 'RGB': [0, 255]");
        return;
    }
    if (intensity < -50 || intensity > 50 || greyOffset < -50 || greyOffset > 50) {
        qCWarning(lcModel, "Texture::SetTextureColor: intensity %d or grey offset %d is out of [-50, 50].", intensity,
                  greyOffset);
        return;
    }
    // The colour only passes the range test: colour-changed images are
    // made in white and tinted by the material.
    const QString path = GetFileName();
    // Only intensity and grey offset identify the image: red and blue with the values 20 and -10
    // both use the one stored under {20, -10}. The channel type does not change.
    if (!TakeLibraryImage(Image::kColorChanged, {intensity, greyOffset})) {
        WriteErrorLog(QStringLiteral("Failed to load image for Texture::SetTextureColor. Image Color will not be "
                                     "changed.") +
                          FailureDetails(path),
                      QStringLiteral("E10000"), __FILE__, __LINE__);
    }
}

void Texture::SetTextureDefault()
{
    // Goes by the texture's own path rather than the held image's name. If the plain image cannot
    // be had, the present one stays in place.
    const QString path = GetFilePath();
    Image* plain = FindOrLoadImage(path, false);
    if (plain == nullptr) {
        WriteErrorLog(QStringLiteral("Failed to load image for Texture::SetTextureDefault. FilePath: %1").arg(path) +
                          FailureDetails(path),
                      QStringLiteral("E10000"), __FILE__, __LINE__);
        return;
    }
    SetImage(plain);
}

bool Texture::SaveDesaturationImage(const QString& path) const
{
    // Returns false without saving when the held image is not a colour-changed one.
    return IsColorChangedImage() && image->SaveDesaturationImage(path, 1.0f, 1.0f, 1.0f);
}

bool Texture::SaveNormalMap(const QString& path, int option) const
{
    if (enType != kTextureNormalMap || image == nullptr)
        return false;
    // A texture of the normal map type may hold either a map generated from a picture or a file
    // used as the map directly, and each kind has its own way of saving.
    if (image->GetSourceKind() == Image::kNormalMap)
        return image->SaveGeneratedNormalMap(path, option);
    return image->SaveNormalMapFromFile(path, option);
}

Texture* Texture::Clone() const
{
    // The copy shares a library image but gets none when this texture owns its image. It is also
    // registered with the Library, so the caller is not the only one holding the pointer.
    auto* copy = new Texture(*this);
    Library::GetInstance()->AppendTexture(copy);
    return copy;
}

// The pointer is taken by reference so that the caller's variable becomes null after the deletion.
// Other pointers to the same texture are not cleared.
void DeleteTextureIfImageMissing(Texture*& texture)
{
    if (texture == nullptr)
        return;
    const Image* image = texture->GetImage();
    bool missing = image == nullptr;
    // Only images read straight from a file are checked on disk; a normal map or colour-changed
    // image is kept even if its source file has gone. A folder at the path counts as missing,
    // because exists() is true for folders too.
    if (!missing && image->GetSourceKind() == Image::kFromFile) {
        const QFileInfo info(image->GetFilePath());
        missing = !info.exists() || info.isDir();
    }
    if (missing) {
        delete texture;
        texture = nullptr;
    }
}

} // namespace Quilvane
