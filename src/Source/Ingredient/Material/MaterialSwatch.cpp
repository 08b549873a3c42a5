// The material's swatch: the picture the fabric, colourway and trim lists
// show for a material.
#include <algorithm>

#include <QImage>

#include "Source/Common/SaturatingCast.h"
#include "Source/Ingredient/Material/Image.h"
#include "Source/Ingredient/Material/Material.h"
#include "Source/Ingredient/Material/Texture.h"

namespace Quilvane {

namespace {

constexpr int kSwatchSize = 200;
// The swatch size for a texture of the given size in millimetres: 200 wide
// unless that would be taller than 100, then 100 high. Never below one
// pixel, so that a very long or very flat texture still gives a picture.
QSize SwatchSizeFor(double width, double height)
{
    const int scaledHeight = SaturatingCast<int>(height / width * kSwatchSize);
    if (scaledHeight <= kSwatchSize / 2)
        return QSize(kSwatchSize, std::max(1, scaledHeight));
    const int scaledWidth = SaturatingCast<int>(width / height * (kSwatchSize / 2));
    return QSize(std::clamp(scaledWidth, 1, kSwatchSize), kSwatchSize / 2);
}

int ColorChannel(float value)
{
    return std::clamp(SaturatingCast<int>(value * 255.0f), 0, 255);
}

} // namespace

void CreateMaterialSwatchPixmap(Material* material)
{
    if (material == nullptr)
        return;
    material->DeleteSwatch();

    QImage texturePicture;
    const Texture* base = material->GetBaseColorTexture();
    const Image* image = base != nullptr ? base->GetImage() : nullptr;
    if (image != nullptr && !image->GetPicture().isNull()) {
        const QImage& picture = image->GetPicture();
        double width = 0.0;
        double height = 0.0;
        Texture::PictureSizeMM(picture, width, height);
        texturePicture = picture.convertToFormat(QImage::Format_ARGB32)
                             .scaled(SwatchSizeFor(width, height), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    } else if (image != nullptr && !image->GetThumbnail().isNull() && image->GetWidth() > 0 && image->GetHeight() > 0) {
        // A picture read from its file shows its preview, sized by the
        // file's own pixels and resolution.
        const double width = image->GetWidth() * 1000.0 / std::max(1u, image->GetDotsPerMeterX());
        const double height = image->GetHeight() * 1000.0 / std::max(1u, image->GetDotsPerMeterY());
        texturePicture = image->GetThumbnail()
                             .convertToFormat(QImage::Format_ARGB32)
                             .scaled(SwatchSizeFor(width, height), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    }

    const QSize size = texturePicture.isNull() ? QSize(kSwatchSize, kSwatchSize) : texturePicture.size();
    const vec4 color = material->GetColor();
    const int cr = ColorChannel(color.x);
    const int cg = ColorChannel(color.y);
    const int cb = ColorChannel(color.z);
    QImage swatch(size, QImage::Format_ARGB32);
    for (int y = 0; y < size.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(swatch.scanLine(y));
        const auto* source =
            texturePicture.isNull() ? nullptr : reinterpret_cast<const QRgb*>(texturePicture.constScanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            if (source == nullptr) {
                row[x] = qRgba(cr, cg, cb, 255);
                continue;
            }
            const QRgb pixel = source[x];
            row[x] = qRgba(cr * qRed(pixel) / 255, cg * qGreen(pixel) / 255, cb * qBlue(pixel) / 255, qAlpha(pixel));
        }
    }
    material->SetSwatchFromImage(swatch);
}

} // namespace Quilvane
