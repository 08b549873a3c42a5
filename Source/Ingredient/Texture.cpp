/*
 * Manages a texture's image reference, its angle and its size in millimetres. SetImage is the one
 * place that changes the image pointer, so the destructor and Clone both go through it to keep the
 * image's reference count right. The picture size is worked out from the image file, not from the
 * tile size set on the texture.
 */
#include "Source/Ingredient/Texture.h"

#include <cmath>

#include <QImage>

#include "Source/Ingredient/Image.h"
#include "Source/Ingredient/Library.h"

namespace Quilvane {

Texture::Texture(const QString& filePath, int textureType) : filePath(filePath), textureType(textureType) {}

Texture::~Texture()
{
    SetImage(nullptr);
}

void Texture::SetImage(Image* newImage)
{
    if (newImage == image)
        return;
    if (newImage != nullptr)
        newImage->IncreaseReferCount();
    if (image != nullptr)
        image->DecreaseReferCount();
    image = newImage;
}

void Texture::SetAngle(float degrees)
{
    // NaN or infinity leaves the earlier angle in place.
    if (!std::isfinite(degrees))
        return;
    // fmod keeps the sign, so -450 gives -90 and the next step turns it into 270.
    float angle = std::fmod(degrees, 360.0f);
    if (angle < 0.0f)
        angle += 360.0f;
    // fmod of a tiny negative angle can round up to exactly 360.
    fAngle = angle >= 360.0f ? 0.0f : angle;
}

bool Texture::NeedsBlending() const
{
    switch (textureType) {
    case 4:
    case 7:
    case 8:
    case 11:
    case 12: return false;
    case 6: return true;
    // Other kinds blend only with a 32-bit picture, and not at all without an image.
    default: return image != nullptr && image->GetBPP() == 32;
    }
}

Texture* Texture::Clone() const
{
    auto* copy = new Texture(filePath, textureType);
    copy->SetImage(image);
    copy->fAngle = fAngle;
    copy->v2Size = v2Size;
    copy->fIntensity = fIntensity;
    copy->bColorInverted = bColorInverted;
    Library::GetInstance()->AppendTexture(copy);
    return copy;
}

void Texture::ReloadImage()
{
    if (image != nullptr)
        image->Refresh();
}

void Texture::PictureSizeMM(const QImage& picture, double& width, double& height)
{
    // Pixels per metre at 96 dots per inch.
    constexpr double kDefaultDotsPerMeter = 3779.3308;
    // Each axis falls back on its own. At 5000 dots per metre, 1000 pixels give 1000 / 5 = 200 mm.
    const double dpmX = picture.dotsPerMeterX() > 0 ? picture.dotsPerMeterX() : kDefaultDotsPerMeter;
    const double dpmY = picture.dotsPerMeterY() > 0 ? picture.dotsPerMeterY() : kDefaultDotsPerMeter;
    width = picture.width() / (dpmX / 1000.0);
    height = picture.height() / (dpmY / 1000.0);
}

vec2 Texture::GetImageSizeMM() const
{
    const QImage picture(image != nullptr ? image->GetFileName() : filePath);
    if (picture.isNull())
        return vec2(0.0f, 0.0f);
    double width = 0.0;
    double height = 0.0;
    PictureSizeMM(picture, width, height);
    return vec2(static_cast<float>(width), static_cast<float>(height));
}

} // namespace Quilvane
