#pragma once

#include <cstdint>
#include <cstdio>
#include <set>
#include <vector>

#include <QString>

class QImage;
class QPixmap;

#include "Simulation/Base/KqVariantMap.h"
#include "Simulation/Base/MathTypes.h"
#include "Source/Ingredient/Element/Element.h"

namespace Quilvane {

class Image;
class Texture;
class Texture2DDescription;

// The material channel a texture feeds (saved as "enType"). 1 is the older
// base colour and 3 the older specular map: both are turned into their
// current kinds whenever a texture is read.
enum TextureType : int32_t {
    kTextureBaseColor = 0,
    kTextureLegacyBaseColor = 1,
    kTextureSpecular = 3,
    kTextureNormalMap = 4,
    kTextureOpacity = 6,
    kTextureDiffuseOverlay = 7,
    kTextureSpecularOverlay = 8,
    kTextureGlossiness = 11,
    kTextureMetalness = 12,
};

// The render layer's binding of a texture on a texture unit (its image's
// OpenGL texture, the sampler state and, on the fixed-function path, the
// texture matrix). Installed at start-up; without one Bind does nothing.
class TextureBinder {
public:
    virtual ~TextureBinder() = default;
    virtual void Bind(const Texture& texture, int unit, bool forShader) = 0;
};
void SetTextureBinder(TextureBinder* binder);
TextureBinder* GetTextureBinder();

// One image put on a surface: which channel it feeds (its kind), the OpenGL
// sampling state, and the placement of the image on the texture
// coordinates (size of one repeat, translation, rotation). The image is a
// shared, reference-counted picture of the Library's image list; the texture
// holds one reference while it shows it. The one exception is the image it
// makes from a description (a render target): that image is the texture's
// own and is deleted with it.
class Texture : public Element {
public:
    // Names the file (with a kind) without reading it; the image is attached
    // later (SetImage, SetImageFromFile).
    explicit Texture(const QString& filePath = QString(), int textureType = kTextureBaseColor);
    // The image of the file, found or loaded through the Library's image
    // list; without image when the file cannot be had.
    Texture(const QString& fileName, const QString& searchFolder);
    Texture(const QString& fileName, const QString& searchFolder, int textureType, const QString& texCoordSetName);
    Texture(const KqVariantMap& map, const QString& searchFolder);
    // The older records: binary, or text up to version 49.
    Texture(FILE* file, const QString& searchFolder, int version, bool binary);
    // Shares the other's image and copies its transform; mode 3 makes a
    // normal-map texture of the other's file instead (params: intensity).
    Texture(const Texture& other);
    Texture(const Texture& other, int mode, const std::vector<int>& params);
    // A vector-graphic source ("ai", "pdf"): no image, nothing read.
    Texture(const QString& vectorFileName, uint32_t pageNo);
    // A new empty image of the description: target 0 on GL_TEXTURE_2D, 1 on
    // GL_TEXTURE_RECTANGLE, any other value no image. Sampling mode 0 to 4.
    Texture(const Texture2DDescription& description, int32_t target, int32_t samplingMode);
    Texture& operator=(const Texture&) = delete;
    // Lets go of its image: deletes an image of its own, else gives back its
    // reference (the Library's image purge frees an image nothing holds).
    ~Texture() override;

    void Save(KqVariantMap& map) override;
    // The image's OpenGL texture name, 0 without one.
    virtual uint32_t GetTextureName() const;

    // Reads the record's keys; a key of another value kind keeps the field.
    void LoadFromMap(const KqVariantMap& map, const QString& searchFolder);
    // False, with nothing read, when the record ends early.
    bool ReadRecord(FILE* file, const QString& searchFolder, int version);
    bool ReadBinaryRecord(FILE* file, const QString& searchFolder);
    bool WriteBinaryRecord(FILE* file) const;

    // The path a stored file name names: the name itself when a file is
    // there, else the file named by the sub-name (the unique name it was
    // saved under) in the search folder, else the file of that name there.
    // Empty for an empty name.
    static QString ResolveImagePath(const QString& fileName, const QString& searchFolder, const QString& subName);
    // Finds or loads the image of the resolved path and takes it.
    bool SetImageFromFile(const QString& fileName, const QString& searchFolder, const QString& subName);

    // Binds on the texture unit. shaderContext is the program the texture
    // is bound for, or null on the fixed-function path (which binds only
    // the kinds 0, 4, 6 and 11 and sets the texture matrix).
    void Bind(int unit, const void* shaderContext) const;

    int GetTextureType() const { return enType; }
    void SetTextureType(int type) { enType = static_cast<TextureType>(type); }
    const QString& GetTexCoordSetName() const { return texCoordSetName; }

    Image* GetImage() const { return image; }
    // Takes one reference of the new image and lets go of the old one.
    void SetImage(Image* newImage);
    // Lets the image reload itself; nothing without an image.
    virtual void ReloadImage();
    // The image's file; without image, the file the texture was named with.
    QString GetFileName() const;
    QString GetFilePath() const { return GetFileName(); }
    QString GetUniqueFileName() const;
    int GetImageWidth() const;
    int GetImageHeight() const;
    // The image's dots per metre × its load scale; 0 without image.
    int GetImageDotsPerMeterX() const;
    int GetImageDotsPerMeterY() const;
    // The image's size in millimetres (0 dots per metre counts as 96 dpi).
    // Without image, the size of the named file's picture; (0, 0) when it
    // cannot be read.
    vec2 GetImageSizeMM() const;
    // A picture's size in millimetres from its pixels and resolution; one
    // that states no resolution counts as 96 dots per inch.
    static void PictureSizeMM(const QImage& picture, double& width, double& height);
    const QImage* GetPixmap() const;
    void SetPreviewPixmap(const QImage& pixmap);
    void UpdatePreviewPixmap();

    // Placement
    vec2 GetSize() const { return v2Size; }
    float GetSizeX() const { return v2Size.x; }
    float GetSizeY() const { return v2Size.y; }
    void SetSize(const vec2& size);
    void SetSizeX(float x);
    void SetSizeY(float y);
    // The size under the names the fabric code uses.
    float GetWidth() const { return v2Size.x; }
    float GetHeight() const { return v2Size.y; }
    void SetWidth(float width) { SetSizeX(width); }
    void SetHeight(float height) { SetSizeY(height); }
    // Degrees, [0, 360).
    float GetAngle() const { return fSignedAngle; }
    void SetAngle(float degrees);
    vec2 GetTranslation() const { return v2Translation; }
    void SetTranslation(const vec2& translation) { v2Translation = translation; }
    void SetPlacement(const vec2& translation, float angle, const vec2& size);
    // Scale × rotation × translation by minus the translation.
    mat4 GetTextureMatrix() const;
    const mat4& GetScaleMatrix() const { return scaleMatrix; }
    const mat4& GetRotationMatrix() const { return rotationMatrix; }
    void CopyTransform(const Texture& other);
    void CopyPlacement(const Texture& other);
    // Reload: a new image of the other's file; else shares the other's.
    void CopyFrom(const Texture& other, bool reloadImage);

    // Sampler state
    int32_t GetTarget() const { return target; }
    int32_t GetWrapS() const { return enWrapS; }
    int32_t GetWrapT() const { return enWrapT; }
    // OpenGL wrap codes along s and t, as the importers read them.
    void SetWrapModes(int32_t wrapS, int32_t wrapT)
    {
        enWrapS = wrapS;
        enWrapT = wrapT;
    }
    int32_t GetMinFilter() const { return enMinFilter; }
    int32_t GetMagFilter() const { return enMagFilter; }
    vec4 GetBorderColor() const { return v4BorderColor; }

    // The map intensity, and whether the picture holds the inverse of what
    // its slot reads (a roughness map read as glossiness).
    float GetIntensity() const { return fIntensity; }
    void SetIntensity(float intensity) { fIntensity = intensity; }
    bool IsColorInverted() const { return bColorInverted; }
    void SetColorInverted(bool inverted) { bColorInverted = inverted; }
    // Whether drawing it needs blending: a transparency map, or a colour
    // picture with alpha; never the normal, overlay and roughness kinds.
    bool HasTransparency() const;
    bool IsNormalMap() const { return enType == kTextureNormalMap; }
    bool IsColorChangedImage() const;

    // The derived images of the same file, all kept in the Library's list.
    // Intensity −200 to 200; false when refused or no image can be had.
    bool SetNormalMap(int intensity);
    // RGB 0 to 255 (only checked), intensity and grey offset −50 to 50.
    void SetTextureColor(int red, int green, int blue, int intensity, int greyOffset);
    void SetTextureDefault();
    bool SaveDesaturationImage(const QString& path) const;
    bool SaveNormalMap(const QString& path, int option) const;

    // The texture's MTL lines; images and generated files are collected for
    // the export's packing.
    void WriteMtlLines(FILE* file, bool bumpLines, bool namesOnly, bool colorCombined, const vec3& color,
                       std::set<QString>& generatedFiles, std::set<Image*>& images) const;

    // A new texture with the same file, kind, mapping and image (the image
    // held once more), appended to the Library's texture list.
    Texture* Clone() const;

private:
    void RebuildScaleMatrix();
    void RebuildRotationMatrix();
    // After a read: the matrices, the image of the file and the kind rule.
    void FinishRecord(const QString& fileName, const QString& searchFolder, const vec2& size, float angle);
    void ApplyLegacyKind();
    // Takes a derived image from the Library (found or made); false when
    // none could be had.
    bool TakeLibraryImage(int kind, const std::vector<int>& params);

    Image* image = nullptr;
    // The image was made here from a description: deleted, never counted.
    bool ownsImage = false;
    QString filePath;
    vec2 v2Size{1.0f, 1.0f};
    vec2 v2Translation{0.0f, 0.0f};
    mat4 scaleMatrix{};
    mat4 rotationMatrix{};
    int32_t target = 0;
    bool bColorInverted = true;
    float fIntensity = 1.0f;
    TextureType enType = kTextureBaseColor;
    int32_t enWrapS = 0x2901; // GL_REPEAT
    int32_t enWrapT = 0x2901; // GL_REPEAT
    int32_t enMinFilter = 0x2703; // GL_LINEAR_MIPMAP_LINEAR
    int32_t enMagFilter = 0x2601; // GL_LINEAR
    vec4 v4BorderColor{0.0f, 0.0f, 0.0f, 0.0f};
    float fSignedAngle = 0.0f;
    QString texCoordSetName;
};

// Deletes a texture without image, or whose file image's file is gone (or
// names a folder), and empties the pointer; any other texture stays.
void DeleteTextureIfImageMissing(Texture*& texture);

} // namespace Quilvane
