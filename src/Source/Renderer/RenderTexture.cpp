/*
 * Creates empty textures for drawing into, with storage chosen by a format index. The constructor
 * looks the index up in a table, allocates one level of the described size and sets the filters.
 * If OpenGL is absent or the index is unknown, no name is made and the texture reports 0, so
 * callers have to test for that.
 */
#include "Source/Renderer/RenderTexture.h"

#include <QOpenGLFunctions_2_1>

#include "Source/Renderer/GLFunctions.h"

namespace Quilvane {

namespace {

// One row of the table: how the card stores a texel, then how pixel data handed to OpenGL would be
// laid out.
struct GLFormat {
    GLenum internalFormat;
    // Must suit the internal format even when no data is sent: OpenGL rejects a depth format
    // paired with a colour one, or an integer format without an _INTEGER one.
    GLenum pixelFormat;
    GLenum pixelType;
};

// In the order of the format indices of Texture2DDescription.
constexpr GLFormat kFormats[Texture2DDescription::kFormatCount] = {
    {GL_RGB8, GL_RGB, GL_UNSIGNED_BYTE},
    {GL_RGB16, GL_RGB, GL_UNSIGNED_SHORT},
    {GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE},
    {GL_RGB10_A2, GL_RGBA, GL_UNSIGNED_INT_10_10_10_2},
    {GL_RGBA16, GL_RGBA, GL_UNSIGNED_SHORT},
    {GL_DEPTH_COMPONENT16, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT},
    {GL_DEPTH_COMPONENT24, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT},
    {GL_R8, GL_RED, GL_UNSIGNED_BYTE},
    {GL_R16, GL_RED, GL_UNSIGNED_SHORT},
    {GL_RG8, GL_RG, GL_UNSIGNED_BYTE},
    {GL_RG16, GL_RG, GL_UNSIGNED_SHORT},
    {GL_R16F, GL_RED, GL_HALF_FLOAT},
    {GL_R32F, GL_RED, GL_FLOAT},
    {GL_RG16F, GL_RG, GL_HALF_FLOAT},
    {GL_RG32F, GL_RG, GL_FLOAT},
    {GL_R8I, GL_RED_INTEGER, GL_BYTE},
    {GL_R8UI, GL_RED_INTEGER, GL_UNSIGNED_BYTE},
    {GL_R16I, GL_RED_INTEGER, GL_SHORT},
    {GL_R16UI, GL_RED_INTEGER, GL_UNSIGNED_SHORT},
    {GL_R32I, GL_RED_INTEGER, GL_INT},
    {GL_R32UI, GL_RED_INTEGER, GL_UNSIGNED_INT},
    {GL_RG8I, GL_RG_INTEGER, GL_BYTE},
    {GL_RG8UI, GL_RG_INTEGER, GL_UNSIGNED_BYTE},
    {GL_RG16I, GL_RG_INTEGER, GL_SHORT},
    {GL_RG16UI, GL_RG_INTEGER, GL_UNSIGNED_SHORT},
    {GL_RG32I, GL_RG_INTEGER, GL_INT},
    {GL_RG32UI, GL_RG_INTEGER, GL_UNSIGNED_INT},
    {GL_RGBA32F, GL_RGBA, GL_FLOAT},
    {GL_RGB32F, GL_RGB, GL_FLOAT},
    {GL_RGBA16F, GL_RGBA, GL_HALF_FLOAT},
    {GL_RGB16F, GL_RGB, GL_HALF_FLOAT},
    {GL_DEPTH24_STENCIL8, GL_DEPTH_STENCIL, GL_UNSIGNED_INT_24_8},
    {GL_R11F_G11F_B10F, GL_RGB, GL_UNSIGNED_INT_10F_11F_11F_REV},
    {GL_RGB9_E5, GL_RGB, GL_UNSIGNED_INT_5_9_9_9_REV},
    {GL_SRGB8, GL_RGB, GL_UNSIGNED_BYTE},
    {GL_SRGB8_ALPHA8, GL_RGBA, GL_UNSIGNED_BYTE},
    {GL_DEPTH_COMPONENT32F, GL_DEPTH_COMPONENT, GL_FLOAT},
    {GL_DEPTH32F_STENCIL8, GL_DEPTH_STENCIL, GL_FLOAT_32_UNSIGNED_INT_24_8_REV},
    {GL_RGBA32UI, GL_RGBA_INTEGER, GL_UNSIGNED_INT},
    {GL_RGB32UI, GL_RGB_INTEGER, GL_UNSIGNED_INT},
    {GL_RGBA16UI, GL_RGBA_INTEGER, GL_UNSIGNED_SHORT},
    {GL_RGB16UI, GL_RGB_INTEGER, GL_UNSIGNED_SHORT},
    {GL_RGBA8UI, GL_RGBA_INTEGER, GL_UNSIGNED_BYTE},
    {GL_RGB8UI, GL_RGB_INTEGER, GL_UNSIGNED_BYTE},
    {GL_RGBA32I, GL_RGBA_INTEGER, GL_INT},
    {GL_RGB32I, GL_RGB_INTEGER, GL_INT},
    {GL_RGBA16I, GL_RGBA_INTEGER, GL_SHORT},
    {GL_RGB16I, GL_RGB_INTEGER, GL_SHORT},
    {GL_RGBA8I, GL_RGBA_INTEGER, GL_BYTE},
    {GL_RGB8I, GL_RGB_INTEGER, GL_BYTE},
};

} // namespace

bool RenderTexture::GetGLFormat(int32_t format, uint32_t& internalFormat, uint32_t& pixelFormat, uint32_t& pixelType)
{
    // The row's position is the index, so the table must keep the description's order: index 6
    // gives GL_DEPTH_COMPONENT24 with GL_UNSIGNED_INT. On false the outputs keep their old values.
    if (format < 0 || format >= Texture2DDescription::kFormatCount)
        return false;
    internalFormat = kFormats[format].internalFormat;
    pixelFormat = kFormats[format].pixelFormat;
    pixelType = kFormats[format].pixelType;
    return true;
}

RenderTexture::RenderTexture(const Texture2DDescription& description) : description(description)
{
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    uint32_t internalFormat = 0;
    uint32_t pixelFormat = 0;
    uint32_t pixelType = 0;
    // Returning here leaves the name null, which GetTextureName reports as 0.
    if (gl == nullptr || !GetGLFormat(description.GetFormat(), internalFormat, pixelFormat, pixelType))
        return;
    name = std::make_unique<TextureNameGL>();
    gl->glBindTexture(GL_TEXTURE_2D, name->GetName());
    // The null pointer allocates without filling, so the texels are undefined until drawn. This
    // holds only while no buffer is bound on GL_PIXEL_UNPACK_BUFFER; with one bound, null would
    // mean offset 0 and its bytes would be read.
    gl->glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(internalFormat), description.GetWidth(),
                     description.GetHeight(), 0, pixelFormat, pixelType, nullptr);
    // The default minifying filter uses mipmaps. Only level 0 exists here, so with that default
    // the texture would be incomplete and could not be sampled.
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Leaves no 2D texture bound on the active unit; whatever was bound before is not restored.
    gl->glBindTexture(GL_TEXTURE_2D, 0);
}

RenderTexture::~RenderTexture() = default;

} // namespace Quilvane
