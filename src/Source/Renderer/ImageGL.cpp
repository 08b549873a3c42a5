/*
 * Moves pixels between images' memory copies, their OpenGL textures, QImages and files. The
 * builder gives an image a texture name, uploads its pixels or pending bitmap and then frees that
 * memory, or allocates empty storage for the described format. Later copies pass through pixel
 * buffers: CopyToBuffer feeds the read-back and save functions, and CopyFromImage fills an unpack
 * buffer for CopyFromBuffer. These steps share the context's binding state, so the texture has to
 * be bound before parameters, mipmaps or pixels are touched, and it stays bound afterwards.
 */
#include "Source/Renderer/ImageGL.h"

#include <climits>
#include <cstdio>

#include <QOpenGLFunctions>
#include <QOpenGLFunctions_2_1>

#include "Source/Common/KqAssert.h"
#include "Source/Renderer/GLFunctions.h"
#include "Source/Renderer/RenderLog.h"
#include "Source/Renderer/RenderTexture.h"
#include "Source/Renderer/TextureNameGL.h"
#include "Source/Renderer/TextureUtility.h"
#include "Source/Renderer/TypeConverter.h"

namespace Quilvane {

namespace {

// Holds the texture name by value, so the name object lives exactly as long as the handle given to
// the image.
class TextureNameHandle : public ImageTextureHandle {
public:
    uint32_t GetName() const override { return name.GetName(); }

private:
    TextureNameGL name;
};

// A new name for the image, bound on its target with rows aligned to 4 and
// no unpack buffer in the way; null without a context.
QOpenGLFunctions_2_1* CreateTextureName(Image& image)
{
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    if (gl == nullptr)
        return nullptr;
    // Setting a handle replaces the previous one, so an image must arrive here without a name.
    kqAssert(!image.HasTextureName(), "Source/Renderer/ImageGL", __LINE__);
    image.SetTextureHandle(std::make_unique<TextureNameHandle>());
    // With an unpack buffer bound, glTexImage2D would take its pointer argument as an offset into
    // that buffer instead of a memory address.
    gl->glBindBuffer(GL_PIXEL_UNPACK_BUFFER, 0);
    gl->glBindTexture(image.GetTarget(), image.GetTextureName());
    // The alignment is context state that CopyFromBuffer may have left at another value, so it is
    // set again for each build.
    gl->glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    return gl;
}

// Works on whatever texture is bound to the target. The default minifying filter of a 2D texture
// uses mipmaps, and without the smaller levels such a texture would be incomplete.
void GenerateMipmap(uint32_t target)
{
    if (QOpenGLFunctions* base = GetGLBaseFunctions())
        base->glGenerateMipmap(target);
}

void UploadBitmap(Image& image, bool withAlpha)
{
    if (image.GetPendingBits() == nullptr)
        return;
    if (QOpenGLFunctions_2_1* gl = CreateTextureName(image)) {
        gl->glTexImage2D(GL_TEXTURE_2D, 0, withAlpha ? GL_RGBA8 : GL_RGB8, image.GetWidth(), image.GetHeight(), 0,
                         withAlpha ? GL_BGRA : GL_BGR, GL_UNSIGNED_BYTE, image.GetPendingBits());
        GenerateMipmap(GL_TEXTURE_2D);
    }
    // The bitmap is freed even when no context was current and nothing was uploaded.
    image.FreePendingBitmap();
}

} // namespace

// An image with pixels in memory is handed to UploadPixels; otherwise it gets empty storage
// without mipmaps. The format is looked up before the name is created, so an unknown format leaves
// the image without a texture.
void ImageTextureBuilderGL::CreateTexture(Image& image)
{
    if (!image.GetPixels().empty()) {
        UploadPixels(image);
        return;
    }
    uint32_t internalFormat = 0;
    uint32_t pixelFormat = 0;
    uint32_t pixelType = 0;
    if (!RenderTexture::GetGLFormat(image.GetDescription().GetFormat(), internalFormat, pixelFormat, pixelType))
        return;
    // The sRGB formats pair an integer pixel format with their internal
    // one, which OpenGL refuses even without data: pass plain bytes.
    if (pixelFormat == GL_RGB_INTEGER && internalFormat == GL_SRGB8)
        pixelFormat = GL_RGB, pixelType = GL_UNSIGNED_BYTE;
    if (pixelFormat == GL_RGBA_INTEGER && internalFormat == GL_SRGB8_ALPHA8)
        pixelFormat = GL_RGBA, pixelType = GL_UNSIGNED_BYTE;
    QOpenGLFunctions_2_1* gl = CreateTextureName(image);
    if (gl == nullptr)
        return;
    // The null pointer only reserves storage, because CreateTextureName has unbound the unpack
    // buffer. The contents are undefined until something is drawn or copied in.
    gl->glTexImage2D(image.GetTarget(), 0, static_cast<GLint>(internalFormat), image.GetWidth(), image.GetHeight(), 0,
                     pixelFormat, pixelType, nullptr);
    // Relies on the texture still being bound by CreateTextureName.
    ImageTextureGL::ApplySamplerMode(image, image.GetSamplerMode());
}

bool ImageTextureBuilderGL::UploadPixels(Image& image)
{
    std::vector<uint8_t>& pixels = image.GetPixels();
    const uint32_t bpp = image.GetBPP();
    // A negative size becomes 0 and fails the test below; cast directly to size_t it would turn
    // into a huge number.
    const size_t width = image.GetWidth() > 0 ? static_cast<size_t>(image.GetWidth()) : 0;
    const size_t height = image.GetHeight() > 0 ? static_cast<size_t>(image.GetHeight()) : 0;
    // Rows of 24-bit pixels are padded to a multiple of 4 bytes, matching the unpack alignment: 5
    // pixels take 15 bytes, and (15 + 3) / 4 * 4 gives 16. Rows of 32-bit pixels are multiples of
    // 4 already.
    const size_t row = bpp == 32 ? width * 4 : (width * 3 + 3) / 4 * 4;
    // OpenGL reads row * height bytes without knowing the vector's length, so the size must match
    // exactly.
    if ((bpp == 24 || bpp == 32) && row * height != 0 && pixels.size() == row * height) {
        if (QOpenGLFunctions_2_1* gl = CreateTextureName(image)) {
            gl->glTexImage2D(image.GetTarget(), 0, bpp == 32 ? GL_RGBA8 : GL_RGB8, image.GetWidth(), image.GetHeight(),
                             0, bpp == 32 ? GL_BGRA : GL_BGR, GL_UNSIGNED_BYTE, pixels.data());
            GenerateMipmap(image.GetTarget());
        }
    }
    // Swapping with an empty vector releases the memory, which clear() need not do. This also
    // happens when the pixels were rejected or no context was current.
    std::vector<uint8_t>().swap(pixels);
    return image.GetTextureName() != 0;
}

// Reads the pending bits as three bytes per pixel, blue first, with rows padded to 4 bytes, so the
// bitmap must be a 24-bit one.
void ImageTextureBuilderGL::UploadPendingBitmap(Image& image)
{
    UploadBitmap(image, false);
}

void ImageTextureBuilderGL::CleanTextureColor(Image& image)
{
    // Other depths return before UploadBitmap and so keep their pending bitmap.
    if (image.GetBPP() != 24 && image.GetBPP() != 32) {
        qCWarning(
            lcRender,
            "Image::CleanTextureColor: Unknown Error!! wrong m_BPP(=%u) image is being used for texture mapping!!",
            image.GetBPP());
        return;
    }
    UploadBitmap(image, image.GetBPP() == 32);
}

namespace ImageTextureGL {

namespace {

constexpr char kSource[] = "Source/Renderer/ImageGL";
// ImageFormat and ImageDatatype codes used here.
constexpr int32_t kFormatStencilIndex = 0;
constexpr int32_t kFormatRGB = 5;
constexpr int32_t kFormatBGRA = 8;
constexpr int32_t kDatatypeUnsignedByte = 1;
constexpr int32_t kDatatypeFloat = 6;

void Complain(const char* message)
{
    qCWarning(lcRender, "%s", message);
}

// The pixels of a pack buffer as a picture of the image's size, top row
// first; null when the buffer is missing.
QImage BufferToImage(const Image& image, const PixelPackBuffer* buffer, QImage::Format format)
{
    QImage picture;
    if (buffer != nullptr && image.GetWidth() > 0 && image.GetHeight() > 0)
        buffer->CopyToQImage(image.GetWidth(), image.GetHeight(), format, picture);
    return picture;
}

// Takes the picture by value, so the resolution is set on a copy and the caller's picture is
// unchanged.
QImage WithResolution(QImage picture, const Image& image)
{
    picture.setDotsPerMeterX(static_cast<int>(image.GetDotsPerMeterX()));
    picture.setDotsPerMeterY(static_cast<int>(image.GetDotsPerMeterY()));
    return picture;
}

} // namespace

void Bind(const Image& image)
{
    kqAssert(image.HasTextureName(), kSource, __LINE__);
    if (QOpenGLFunctions_2_1* gl = GetGLFunctions())
        gl->glBindTexture(image.GetTarget(), image.GetTextureName());
}

void BindName(const Image& image)
{
    if (QOpenGLFunctions_2_1* gl = GetGLFunctions())
        gl->glBindTexture(image.GetTarget(), image.HasTextureName() ? image.GetTextureName() : 0u);
}

// The image supplies only the target; the parameters go to the texture bound there, so bind it
// first. One filter value serves both minifying and magnifying.
void ApplySamplerMode(const Image& image, int32_t samplerMode)
{
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    if (gl == nullptr)
        return;
    const TextureUtility::SamplerParameters sampler = TextureUtility::GetSamplerParameters(samplerMode);
    gl->glTexParameteri(image.GetTarget(), GL_TEXTURE_MIN_FILTER, static_cast<GLint>(sampler.filter));
    gl->glTexParameteri(image.GetTarget(), GL_TEXTURE_MAG_FILTER, static_cast<GLint>(sampler.filter));
    gl->glTexParameteri(image.GetTarget(), GL_TEXTURE_WRAP_S, static_cast<GLint>(sampler.wrap));
    gl->glTexParameteri(image.GetTarget(), GL_TEXTURE_WRAP_T, static_cast<GLint>(sampler.wrap));
}

// The caller owns the returned buffer. The result is also null for the stencil format, for an
// empty block and for one too large for an int.
std::unique_ptr<PixelPackBuffer> CopyToBuffer(const Image& image, int32_t imageFormat, int32_t imageDatatype,
                                              int32_t rowAlignment)
{
    if (imageFormat == kFormatStencilIndex) {
        Complain("StencilIndex is not supported by CopyToBuffer.  Try DepthStencil instead.");
        kqAssert(false, kSource, __LINE__);
        return nullptr;
    }
    if (!TextureUtility::IsValidRowAlignment(rowAlignment))
        Complain("rowAlignment");
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    const int64_t size =
        TextureUtility::GetBlockSize(image.GetWidth(), image.GetHeight(), imageFormat, imageDatatype, rowAlignment);
    // PixelPackBuffer takes its size as an int. A 16384 by 16384 texture read as four floats per
    // pixel would need 4294967296 bytes and is refused.
    if (gl == nullptr || size <= 0 || size > INT32_MAX)
        return nullptr;
    auto buffer = std::make_unique<PixelPackBuffer>(0, static_cast<int>(size));
    // Must come before glGetTexImage: with a pack buffer bound, the null pointer there means
    // offset 0 in the buffer.
    buffer->Bind();
    BindName(image);
    // OpenGL refuses an alignment other than 1, 2, 4 or 8: it reads with
    // the alignment the block was sized for.
    gl->glPixelStorei(GL_PACK_ALIGNMENT, TextureUtility::IsValidRowAlignment(rowAlignment) ? rowAlignment : 1);
    gl->glGetTexImage(image.GetTarget(), 0, TypeConverter::ToGLFormat(imageFormat),
                      TypeConverter::ToGLType(imageDatatype), nullptr);
    // Left bound, the buffer would catch later pixel reads meant for memory.
    gl->glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    return buffer;
}

void CopyFromBuffer(const Image& image, const PixelUnpackBuffer& buffer, int xOffset, int yOffset, int width,
                    int height, int32_t imageFormat, int32_t imageDatatype, int32_t rowAlignment)
{
    const int64_t block = TextureUtility::GetBlockSize(width, height, imageFormat, imageDatatype, rowAlignment);
    bool valid = true;
    // Records a failure instead of returning, so that one call reports each broken rule. The line
    // is passed in because __LINE__ inside the lambda would name the lambda's own line.
    auto check = [&valid](bool condition, const char* message, int line) {
        if (condition)
            return;
        Complain(message);
        kqAssert(false, kSource, line);
        valid = false;
    };
    check(buffer.GetSizeInBytes() >= block,
          "Pixel buffer is not big enough for provided width, height, format, and datatype.", __LINE__);
    check(xOffset >= 0, "xOffset must be greater than or equal to zero.", __LINE__);
    check(yOffset >= 0, "yOffset must be greater than or equal to zero.", __LINE__);
    // The sum is formed in 64 bits, so a large offset cannot overflow an int. In an image 256
    // wide, offset 200 with width 56 passes and width 57 fails.
    check(static_cast<int64_t>(xOffset) + width <= image.GetWidth(),
          "xOffset + width must be less than or equal to Description.Width", __LINE__);
    check(static_cast<int64_t>(yOffset) + height <= image.GetHeight(),
          "yOffset + height must be less than or equal to Description.Height", __LINE__);
    if (!TextureUtility::IsValidRowAlignment(rowAlignment))
        Complain("rowAlignment");
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    // Up to here no OpenGL state has been changed, so a rejected copy leaves the texture and the
    // bindings alone.
    if (!valid || gl == nullptr)
        return;
    buffer.Bind();
    BindName(image);
    gl->glPixelStorei(GL_UNPACK_ALIGNMENT, TextureUtility::IsValidRowAlignment(rowAlignment) ? rowAlignment : 1);
    // The null pointer is offset 0 in the bound unpack buffer. The call replaces pixels only, so
    // the texture must already have storage.
    gl->glTexSubImage2D(image.GetTarget(), 0, xOffset, yOffset, width, height, TypeConverter::ToGLFormat(imageFormat),
                        TypeConverter::ToGLType(imageDatatype), nullptr);
    // The smaller levels would otherwise still show the old pixels.
    GenerateMipmap(image.GetTarget());
    // A buffer left bound would turn the memory pointer of a later upload into an offset.
    PixelUnpackBuffer::Unbind();
}

void CopyFromImage(const Image& image, const QImage& picture)
{
    // 32-bit pictures hold blue, green, red, alpha bytes on little-endian
    // machines: both the ARGB and the RGB form go up as BGRA (the RGB form
    // with its alpha byte 255). Others are converted to that form first.
    const QImage source = picture.format() == QImage::Format_ARGB32 || picture.format() == QImage::Format_RGB32
                              ? picture
                              : picture.convertToFormat(QImage::Format_ARGB32);
    // Rows of 32-bit pixels have no padding: 300 by 200 pixels give 200 * 1200 = 240000 bytes. The
    // product is 64-bit so that the limit test below sees its true value.
    const int64_t bytes = static_cast<int64_t>(source.height()) * source.bytesPerLine();
    if (source.isNull() || bytes <= 0 || bytes > INT32_MAX || GetGLFunctions() == nullptr)
        return;
    PixelUnpackBuffer buffer(0, static_cast<int>(bytes));
    buffer.CopyFromQImage(source);
    // The rectangle is the image's, not the picture's. A 100 by 100 picture holds 40000 bytes, and
    // a 128 by 128 image needs 65536, so CopyFromBuffer rejects it.
    CopyFromBuffer(image, buffer, 0, 0, image.GetWidth(), image.GetHeight(), kFormatBGRA, kDatatypeUnsignedByte, 4);
}

// On little-endian machines BGRA bytes are the layout of Format_ARGB32, so no channel swap is
// needed. A failed copy gives a null buffer and so a null picture.
QImage ToImage(const Image& image)
{
    const std::unique_ptr<PixelPackBuffer> buffer = CopyToBuffer(image, kFormatBGRA, kDatatypeUnsignedByte, 4);
    return BufferToImage(image, buffer.get(), QImage::Format_ARGB32);
}

bool Save(const Image& image, const QString& path)
{
    switch (image.GetDescription().GetFormat()) {
    case 0: return SaveRGB(image, path);
    case 2: return SaveRGBA(image, path);
    default:
        Complain("Texture2D.Save() is not implement for this TextureFormat.");
        kqAssert(false, kSource, __LINE__);
        return false;
    }
}

// Format_RGB888 keeps red first, hence the RGB read here instead of BGRA. Alignment 4 pads a row
// of 5 pixels from 15 to 16 bytes.
bool SaveRGB(const Image& image, const QString& path)
{
    const std::unique_ptr<PixelPackBuffer> buffer = CopyToBuffer(image, kFormatRGB, kDatatypeUnsignedByte, 4);
    const QImage picture = BufferToImage(image, buffer.get(), QImage::Format_RGB888);
    return !picture.isNull() && WithResolution(picture, image).save(path);
}

bool SaveRGBA(const Image& image, const QString& path)
{
    const QImage picture = ToImage(image);
    return !picture.isNull() && WithResolution(picture, image).save(path);
}

bool SaveHDR(const Image& image, const QString& path)
{
    // Four floats make 16 bytes per pixel, so alignment 4 adds no row padding and the loop below
    // can index pixels without gaps.
    const std::unique_ptr<PixelPackBuffer> buffer = CopyToBuffer(image, kFormatBGRA, kDatatypeFloat, 4);
    if (buffer == nullptr)
        return false;
    std::vector<float> bgra;
    buffer->CopyToSystemMemory(bgra, 0, buffer->GetSizeInBytes());
    const size_t pixels = static_cast<size_t>(image.GetWidth()) * static_cast<size_t>(image.GetHeight());
    // Guards the loop against a short read: a 2 by 2 image needs 16 floats.
    if (bgra.size() < pixels * 4)
        return false;
    std::vector<float> rgb(pixels * 3);
    for (size_t i = 0; i < pixels; ++i) {
        // Turns blue-first into red-first and drops alpha. For pixel 1, rgb[3], rgb[4] and rgb[5]
        // come from bgra[6], bgra[5] and bgra[4].
        rgb[i * 3] = bgra[i * 4 + 2];
        rgb[i * 3 + 1] = bgra[i * 4 + 1];
        rgb[i * 3 + 2] = bgra[i * 4];
    }
    return SaveFloatRGBAsHDR(rgb, image.GetWidth(), image.GetHeight(), path);
}

// Unlike SaveRGB, this reads with alpha, lets Qt drop it, and does not set the image's resolution
// on the picture.
bool SaveRGBCopy(const Image& image, const QString& path)
{
    const QImage picture = ToImage(image);
    return !picture.isNull() && picture.convertToFormat(QImage::Format_RGB888).save(path);
}

// glGetError hands out a recorded error and clears it, so an error left by an earlier call would
// be reported here too. Codes not listed count as no error.
bool ReportTexImageError()
{
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    if (gl == nullptr)
        return false;
    const char* name = nullptr;
    switch (gl->glGetError()) {
    case GL_INVALID_ENUM: name = "GL_INVALID_ENUM"; break;
    case GL_INVALID_VALUE: name = "GL_INVALID_VALUE"; break;
    case GL_INVALID_OPERATION: name = "GL_INVALID_OPERATION"; break;
    case GL_STACK_OVERFLOW: name = "GL_STACK_OVERFLOW"; break;
    case GL_STACK_UNDERFLOW: name = "GL_STACK_UNDERFLOW"; break;
    case GL_OUT_OF_MEMORY: name = "GL_OUT_OF_MEMORY"; break;
    case GL_INVALID_FRAMEBUFFER_OPERATION: name = "GL_INVALID_FRAMEBUFFER_OPERATION"; break;
    default: return false;
    }
    qCWarning(lcRender, "GL_ERROR: failed go get tex image. %s", name);
    return true;
}

} // namespace ImageTextureGL

void InstallImageTextureBuilder()
{
    // Static, so the address handed over stays valid after this function returns, and a repeated
    // call installs the same object.
    static ImageTextureBuilderGL builder;
    SetImageTextureBuilder(&builder);
}

} // namespace Quilvane
