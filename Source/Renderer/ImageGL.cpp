/*
 * Turns images into OpenGL textures by three routes: pixel rows, a pending bitmap, or empty
 * storage to be drawn into. Each route takes its name from CreateTextureName, which leaves the new
 * texture bound for the calls that follow. The two upload routes then release the memory copy,
 * even when there was no context to take it.
 */
#include "Source/Renderer/ImageGL.h"

#include <QOpenGLFunctions>
#include <QOpenGLFunctions_2_1>

#include "Source/Common/KqAssert.h"
#include "Source/Renderer/GLFunctions.h"
#include "Source/Renderer/RenderTexture.h"
#include "Source/Renderer/TextureNameGL.h"
#include "Source/Renderer/TextureUtility.h"

namespace Quilvane {

namespace {

// Holds the name object as a member, so that it lives exactly as long as the handle given to the
// image.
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
    // Checked before the image is touched, so that without a context it receives no handle.
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    if (gl == nullptr)
        return nullptr;
    kqAssert(!image.HasTextureName(), "Source/Renderer/ImageGL", __LINE__);
    image.SetTextureHandle(std::make_unique<TextureNameHandle>());
    // With a buffer bound here, OpenGL would read the data pointer of glTexImage2D as an offset
    // into that buffer.
    gl->glBindBuffer(GL_PIXEL_UNPACK_BUFFER, 0);
    gl->glBindTexture(image.GetTarget(), image.GetTextureName());
    // Matches rows padded to four bytes: a 24-bit row of 5 pixels has 15 bytes and takes up 16.
    gl->glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    return gl;
}

void GenerateMipmap(uint32_t target)
{
    // glGenerateMipmap is not among the 2.1 functions, so it is called through the base set.
    if (QOpenGLFunctions* base = GetGLBaseFunctions())
        base->glGenerateMipmap(target);
}

void UploadBitmap(Image& image, bool withAlpha)
{
    // With nothing pending, the image keeps the texture it may already have.
    if (image.GetPendingBits() == nullptr)
        return;
    if (QOpenGLFunctions_2_1* gl = CreateTextureName(image)) {
        // The bytes come with blue first, while the texture is stored as RGB or RGBA.
        gl->glTexImage2D(GL_TEXTURE_2D, 0, withAlpha ? GL_RGBA8 : GL_RGB8, image.GetWidth(), image.GetHeight(), 0,
                         withAlpha ? GL_BGRA : GL_BGR, GL_UNSIGNED_BYTE, image.GetPendingBits());
        GenerateMipmap(GL_TEXTURE_2D);
    }
    image.FreePendingBitmap();
}

} // namespace

void ImageTextureBuilderGL::CreateTexture(Image& image)
{
    // Pixel rows take precedence; the format in the description matters only for an image without
    // them.
    if (!image.GetPixels().empty()) {
        UploadPixels(image);
        return;
    }
    uint32_t internalFormat = 0;
    uint32_t pixelFormat = 0;
    uint32_t pixelType = 0;
    // A format without an OpenGL counterpart ends here, before a name is created.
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
    // The null pointer reserves storage without filling it, so the contents are undefined until
    // something is drawn.
    gl->glTexImage2D(image.GetTarget(), 0, static_cast<GLint>(internalFormat), image.GetWidth(), image.GetHeight(), 0,
                     pixelFormat, pixelType, nullptr);
    const TextureUtility::SamplerParameters sampler = TextureUtility::GetSamplerParameters(image.GetSamplerMode());
    // The OpenGL default for minifying expects mipmaps, which this route does not build, so the
    // filter is set explicitly.
    gl->glTexParameteri(image.GetTarget(), GL_TEXTURE_MIN_FILTER, static_cast<GLint>(sampler.filter));
    gl->glTexParameteri(image.GetTarget(), GL_TEXTURE_MAG_FILTER, static_cast<GLint>(sampler.filter));
    gl->glTexParameteri(image.GetTarget(), GL_TEXTURE_WRAP_S, static_cast<GLint>(sampler.wrap));
    gl->glTexParameteri(image.GetTarget(), GL_TEXTURE_WRAP_T, static_cast<GLint>(sampler.wrap));
}

bool ImageTextureBuilderGL::UploadPixels(Image& image)
{
    std::vector<uint8_t>& pixels = image.GetPixels();
    const uint32_t bpp = image.GetBPP();
    // A negative size counts as 0; cast directly, it would become a huge number.
    const size_t width = image.GetWidth() > 0 ? static_cast<size_t>(image.GetWidth()) : 0;
    const size_t height = image.GetHeight() > 0 ? static_cast<size_t>(image.GetHeight()) : 0;
    // Bytes per row, rounded up to a multiple of 4 for 24 bits: a width of 5 gives (15 + 3) / 4 *
    // 4 = 16. At 32 bits it is 20, already a multiple.
    const size_t row = bpp == 32 ? width * 4 : (width * 3 + 3) / 4 * 4;
    // OpenGL reads row * height bytes without knowing the length of the vector, so the size must
    // match exactly: 5 by 2 pixels at 24 bits need 32 bytes.
    if ((bpp == 24 || bpp == 32) && row * height != 0 && pixels.size() == row * height) {
        if (QOpenGLFunctions_2_1* gl = CreateTextureName(image)) {
            gl->glTexImage2D(image.GetTarget(), 0, bpp == 32 ? GL_RGBA8 : GL_RGB8, image.GetWidth(), image.GetHeight(),
                             0, bpp == 32 ? GL_BGRA : GL_BGR, GL_UNSIGNED_BYTE, pixels.data());
            GenerateMipmap(image.GetTarget());
        }
    }
    // Swapping with an empty vector gives the memory back, where clear() would keep the capacity.
    // This also happens when the size check refused the pixels.
    std::vector<uint8_t>().swap(pixels);
    return image.GetTextureName() != 0;
}

void ImageTextureBuilderGL::UploadPendingBitmap(Image& image)
{
    UploadBitmap(image, false);
}

void ImageTextureBuilderGL::CleanTextureColor(Image& image)
{
    // Other depths return before the upload, so their pending bitmap is not freed here.
    if (image.GetBPP() != 24 && image.GetBPP() != 32) {
        qWarning("Image::CleanTextureColor: Unknown Error!! wrong m_BPP(=%u) image is being used for texture mapping!!",
                 image.GetBPP());
        return;
    }
    UploadBitmap(image, image.GetBPP() == 32);
}

void InstallImageTextureBuilder()
{
    // Static because only its address is handed over, and the object must outlive this function.
    static ImageTextureBuilderGL builder;
    SetImageTextureBuilder(&builder);
}

} // namespace Quilvane
