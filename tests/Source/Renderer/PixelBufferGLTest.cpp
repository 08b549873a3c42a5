// Pixel buffers, usage codes and render buffers in an offscreen context:
// copies land byte for byte, refused copies change nothing.
#include <gtest/gtest.h>

#include <QImage>
#include <QOpenGLFunctions>

#include "Source/Renderer/GLFunctions.h"
#include "Source/Renderer/OffscreenGLContext.h"
#include "Source/Renderer/PixelPackBuffer.h"
#include "Source/Renderer/PixelUnpackBuffer.h"
#include "Source/Renderer/Renderbuffer.h"
#include "Source/Renderer/TypeConverter.h"

using namespace Quilvane;

namespace {

class PixelBufferGL : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(context.Create()) << qPrintable(context.GetError());
        ASSERT_TRUE(context.MakeCurrent());
    }

    OffscreenGLContext context;
};

} // namespace

TEST_F(PixelBufferGL, UsagesConvertBothWaysAndFollowTheFrequency)
{
    EXPECT_EQ(TypeConverter::ToGLUsage(3), static_cast<uint32_t>(GL_STATIC_DRAW));
    EXPECT_EQ(TypeConverter::ToUsageIndex(GL_STATIC_DRAW), 3);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(TypeConverter::ToUsageIndex(TypeConverter::ToGLUsage(i)), i);
    // The first argument sets the frequency and the class the direction: 1 in a pack buffer gives
    // code 4, a static read, and 2 in an unpack buffer gives 6, a dynamic draw.
    PixelPackBuffer pack(1, 16);
    EXPECT_EQ(pack.GetBuffer().GetUsage(), 4); // GL_STATIC_READ
    EXPECT_EQ(pack.GetBuffer().GetTarget(), static_cast<uint32_t>(GL_PIXEL_PACK_BUFFER));
    PixelUnpackBuffer unpack(2, 16);
    EXPECT_EQ(unpack.GetBuffer().GetUsage(), 6); // GL_DYNAMIC_DRAW
    EXPECT_NE(unpack.GetBuffer().GetName(), 0u);
    unpack.Dispose();
    EXPECT_EQ(unpack.GetBuffer().GetName(), 0u);
}

TEST_F(PixelBufferGL, CopiesCheckTheirRangesAndKeepTheBytes)
{
    PixelBuffer buffer(GL_PIXEL_UNPACK_BUFFER, 6, 12);
    const std::vector<uint8_t> bytes = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    buffer.CopyFromSystemMemory(bytes, 0, 12);
    // Refused: a negative offset, and a length beyond the data.
    const std::vector<uint8_t> other(12, 99);
    // Bytes of 99 would betray a partial copy. The third refused call starts inside the buffer but
    // ends at 10 + 4 = 14, past its 12 bytes.
    buffer.CopyFromSystemMemory(other, -1, 4);
    buffer.CopyFromSystemMemory(std::vector<uint8_t>(4, 99), 0, 5);
    buffer.CopyFromSystemMemory(other, 10, 4);
    std::vector<uint8_t> back;
    buffer.CopyToSystemMemory(back, 0, 12);
    EXPECT_EQ(back, bytes);

    std::vector<uint32_t> words;
    // Ten bytes need three words, since 10 / 4 is rounded up. Only the first two are filled
    // completely and compared; the expected values assume a little-endian host.
    buffer.CopyToSystemMemory(words, 0, 10);
    ASSERT_EQ(words.size(), 3u);
    EXPECT_EQ(words[0], 0x04030201u);
    EXPECT_EQ(words[1], 0x08070605u);
}

TEST_F(PixelBufferGL, QImagesComeBackAsTheyWent)
{
    QImage picture(4, 2, QImage::Format_ARGB32);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 4; ++x)
            picture.setPixel(x, y, qRgba(10 * x, 100 + y, 7, 200 + x));
    }
    PixelBuffer buffer(GL_PIXEL_PACK_BUFFER, 1, 32);
    buffer.CopyFromQImage(picture);
    QImage back;
    buffer.CopyToQImage(4, 2, QImage::Format_ARGB32, back);
    EXPECT_EQ(back, picture);
    // A picture larger than the buffer is refused.
    PixelBuffer small(GL_PIXEL_PACK_BUFFER, 1, 16);
    // The picture needs 4 * 2 * 4 = 32 bytes and the buffer has 16. As back still holds the
    // earlier picture, a null image shows that a refusal clears the output.
    small.CopyToQImage(4, 2, QImage::Format_ARGB32, back);
    EXPECT_TRUE(back.isNull());
}

TEST_F(PixelBufferGL, RenderbuffersTooLargeGetNoStorageAndKeepTheBinding)
{
    QOpenGLFunctions* gl = GetGLBaseFunctions();
    Renderbuffer bound(GL_RGBA8, 8, 8);
    bound.Bind();
    Renderbuffer large;
    // One past the size limit: the call must be refused without disturbing the binding of the
    // other renderbuffer.
    large.Set(GL_RGBA8, Renderbuffer::GetMaxSize() + 1, 4);
    GLint binding = 0;
    gl->glGetIntegerv(GL_RENDERBUFFER_BINDING, &binding);
    EXPECT_EQ(static_cast<uint32_t>(binding), bound.GetId());
    // A size within the limit gets storage, and the earlier binding must be in force again
    // afterwards.
    large.Set(GL_RGBA8, 16, 4);
    gl->glGetIntegerv(GL_RENDERBUFFER_BINDING, &binding);
    EXPECT_EQ(static_cast<uint32_t>(binding), bound.GetId());
    // The width query answers for the bound renderbuffer, so large is bound first; 16 is the width
    // from its second Set.
    large.Bind();
    GLint width = 0;
    gl->glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_WIDTH, &width);
    EXPECT_EQ(width, 16);
    Renderbuffer::Unbind();
}
