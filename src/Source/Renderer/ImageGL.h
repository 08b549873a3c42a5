#pragma once

#include <memory>

#include <QImage>
#include <QString>

#include "Source/Ingredient/Material/Image.h"
#include "Source/Renderer/PixelPackBuffer.h"
#include "Source/Renderer/PixelUnpackBuffer.h"

namespace Quilvane {

// Builds images' OpenGL textures in the current context: empty render
// targets, pixel rows read from files, and the pending bitmaps of derived
// pictures. Each build frees the memory copy it uploaded.
class ImageTextureBuilderGL : public ImageTextureBuilder {
public:
    void CreateTexture(Image& image) override;
    void CleanTextureColor(Image& image) override;
    void UploadPendingBitmap(Image& image) override;
    bool UploadPixels(Image& image) override;
};

// The OpenGL operations on an image's texture: binding, sampler modes,
// block copies through pixel buffers, read-back into QImages and files.
// The context the texture was built in must be current. Invalid codes and
// rectangles are programming errors (kqAssert) after a line on standard
// error.
namespace ImageTextureGL {
// Binds the texture name on the image's target; no name is a programming
// error.
void Bind(const Image& image);
// Binds the texture name, or 0 without one.
void BindName(const Image& image);
// Filters and wraps of the bound texture from a sampler mode 0 to 4.
void ApplySamplerMode(const Image& image, int32_t samplerMode);
// The texture's level 0 read into a new pack buffer (ImageFormat,
// ImageDatatype, row alignment 1, 2, 4 or 8); null without a context.
std::unique_ptr<PixelPackBuffer> CopyToBuffer(const Image& image, int32_t imageFormat, int32_t imageDatatype,
                                              int32_t rowAlignment);
// A block of pixels from an unpack buffer into the texture, then mipmaps.
void CopyFromBuffer(const Image& image, const PixelUnpackBuffer& buffer, int xOffset, int yOffset, int width,
                    int height, int32_t imageFormat, int32_t imageDatatype, int32_t rowAlignment);
// A whole picture of the image's size into the texture (top row first in
// the picture, as QImage keeps it).
void CopyFromImage(const Image& image, const QImage& picture);
// The texture as a 32-bit ARGB picture, top row first; null on failure.
QImage ToImage(const Image& image);
// Writes the texture by its format (0 RGB, 2 RGBA); false when the format
// has no writer or the file cannot be written.
bool Save(const Image& image, const QString& path);
bool SaveRGB(const Image& image, const QString& path);
bool SaveRGBA(const Image& image, const QString& path);
// A Radiance HDR file of the texture's float colours.
bool SaveHDR(const Image& image, const QString& path);
// The colours without alpha as a 24-bit picture.
bool SaveRGBCopy(const Image& image, const QString& path);
// Reads glGetError; an error prints its name and answers true.
bool ReportTexImageError();
} // namespace ImageTextureGL

// The program's builder, installed once at start-up.
void InstallImageTextureBuilder();

} // namespace Quilvane
