#pragma once

#include <QString>

class QImage;

#include "Simulation/MathTypes.h"
#include "Source/Ingredient/Element.h"

namespace Quilvane {

class Image;
class glShader;

// A texture of a material: its kind (0 base colour, 3 specular, 4 normal,
// 6 opacity), its file and the image it shows. It holds one reference of its
// image while it has one; materials hold references of their textures.
class Texture : public Element {
public:
    explicit Texture(const QString& filePath = QString(), int textureType = 0);
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    // Lets go of its image; the Library's image purge frees it when nothing
    // else holds it.
    ~Texture() override;

    int GetTextureType() const { return textureType; }
    void SetTextureType(int type) { textureType = type; }
    QString GetFilePath() const { return filePath; }

    Image* GetImage() const { return image; }
    // Takes one reference of the new image and lets go of the old one.
    void SetImage(Image* newImage);
    // Lets the image reload itself; nothing without an image.
    virtual void ReloadImage();

    // Mapping on the cloth
    // Angle in degrees, [0, 360).
    float GetAngle() const { return fAngle; }
    void SetAngle(float degrees);
    // Tile size (width, height) in millimetres.
    vec2 GetSize() const { return v2Size; }
    void SetSize(const vec2& size) { v2Size = size; }
    float GetWidth() const { return v2Size.x; }
    float GetHeight() const { return v2Size.y; }
    void SetWidth(float width) { v2Size.x = width; }
    void SetHeight(float height) { v2Size.y = height; }
    // A picture's size in millimetres from its pixels and resolution; one
    // that states no resolution counts as 96 dots per inch.
    static void PictureSizeMM(const QImage& picture, double& width, double& height);
    // The size of the texture's image file in millimetres; (0, 0) when the
    // file cannot be read.
    vec2 GetImageSizeMM() const;

    // The map intensity, and whether the picture holds the inverse of what
    // its slot reads (a roughness map read as glossiness).
    float GetIntensity() const { return fIntensity; }
    void SetIntensity(float intensity) { fIntensity = intensity; }
    bool IsColorInverted() const { return bColorInverted; }
    void SetColorInverted(bool inverted) { bColorInverted = inverted; }
    // Whether drawing it needs blending: a transparency map, or a colour
    // picture with alpha; never the normal, overlay and roughness kinds.
    bool NeedsBlending() const;

    // Drawing (render layer)
    // Binds the image on texture unit GL_TEXTURE0 + unit. Without a program
    // only the base-colour, normal, opacity and glossiness kinds bind, and
    // the placement goes to the fixed-function texture matrix; with one the
    // material sends GetTextureMatrix to the program instead.
    void Bind(int unit, glShader* shader);
    // The placement as one matrix: scale (1 / size) × rotation by −angle
    // about z × translation.
    mat4 GetTextureMatrix() const;

    // A new texture with the same file, kind, mapping and image (the image
    // held once more), appended to the Library's texture list.
    Texture* Clone() const;

private:
    QString filePath;
    int textureType;
    Image* image = nullptr;
    float fAngle = 0.0f;
    vec2 v2Size{1.0f, 1.0f};
    float fIntensity = 1.0f;
    bool bColorInverted = true;
};

} // namespace Quilvane
