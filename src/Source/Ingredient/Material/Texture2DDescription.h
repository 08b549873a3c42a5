#pragma once

#include <cstdint>

namespace Quilvane {

// An image made empty on the graphics card rather than read from a file
// (render targets, colour and depth attachments): its size in pixels and its
// pixel format. The format is an index 0 to 49 into the OpenGL internal
// formats in ascending order of their enum values: 0 RGB8, 1 RGB16, 2 RGBA8,
// 3 RGB10_A2, 4 RGBA16, 5 DEPTH_COMPONENT16, 6 DEPTH_COMPONENT24, 7 R8,
// 8 R16, 9 RG8, 10 RG16, 11 R16F, 12 R32F, 13 RG16F, 14 RG32F, 15 R8I,
// 16 R8UI, 17 R16I, 18 R16UI, 19 R32I, 20 R32UI, 21 RG8I, 22 RG8UI,
// 23 RG16I, 24 RG16UI, 25 RG32I, 26 RG32UI, 27 RGBA32F, 28 RGB32F,
// 29 RGBA16F, 30 RGB16F, 31 DEPTH24_STENCIL8, 32 R11F_G11F_B10F, 33 RGB9_E5,
// 34 SRGB8, 35 SRGB8_ALPHA8, 36 DEPTH_COMPONENT32F, 37 DEPTH32F_STENCIL8,
// 38 RGBA32UI, 39 RGB32UI, 40 RGBA16UI, 41 RGB16UI, 42 RGBA8UI, 43 RGB8UI,
// 44 RGBA32I, 45 RGB32I, 46 RGBA16I, 47 RGB16I, 48 RGBA8I, 49 RGB8I.
class Texture2DDescription {
public:
    static constexpr int32_t kFormatCount = 50;
    static constexpr int32_t kDepthComponent16 = 5;

    Texture2DDescription() = default;
    Texture2DDescription(int32_t width, int32_t height, int32_t format);
    virtual ~Texture2DDescription() = default;

    int32_t GetWidth() const { return width; }
    int32_t GetHeight() const { return height; }
    int32_t GetFormat() const { return format; }

    // Bytes of one pixel; a format outside the table is a programming error
    // and counts 0.
    static int32_t GetBytesPerPixel(int32_t format);
    // Bytes per pixel × width × height (64-bit: large targets overflow 32).
    int64_t GetSizeInBytes() const;
    bool IsColorFormat() const { return !IsDepthFormat(); }
    // Formats 5, 6, 31, 36 and 37.
    bool IsDepthFormat() const;
    // Formats 31 and 37.
    bool HasStencil() const;

private:
    int32_t width = 0;
    int32_t height = 0;
    int32_t format = 34;
};

} // namespace Quilvane
