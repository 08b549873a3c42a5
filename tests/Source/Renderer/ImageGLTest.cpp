// Images' textures built in an offscreen context: the file's rows arrive
// byte for byte, a build happens once, and what cannot be built stays empty.
#include <gtest/gtest.h>

#include <QImage>
#include <QOpenGLFunctions_2_1>
#include <QTemporaryDir>

#include "Source/Renderer/GLFunctions.h"
#include "Source/Renderer/ImageGL.h"
#include "Source/Renderer/OffscreenGLContext.h"

using namespace Quilvane;

namespace {

class ImageGL : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(context.Create()) << qPrintable(context.GetError());
        ASSERT_TRUE(context.MakeCurrent());
        gl = GetGLFunctions();
        ASSERT_NE(gl, nullptr);
        SetImageTextureBuilder(&builder);
    }

    QTemporaryDir folder;
    OffscreenGLContext context;
    QOpenGLFunctions_2_1* gl = nullptr;
    ImageTextureBuilderGL builder;
};

TEST_F(ImageGL, UploadedPixelsReadBackByteForByte)
{
    QImage picture(3, 2, QImage::Format_RGB888);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x)
            picture.setPixel(x, y, qRgb(10 + x, 100 + y, 200 + x + y));
    }
    const QString path = folder.filePath(QStringLiteral("p.png"));
    ASSERT_TRUE(picture.save(path));
    Image image;
    ASSERT_TRUE(image.Load(path));
    const std::vector<uint8_t> rows = image.GetPixels();
    ASSERT_EQ(rows.size(), 24u);
    image.UpdateTexture();
    ASSERT_NE(image.GetTextureName(), 0u);
    EXPECT_TRUE(image.GetPixels().empty());
    const uint32_t name = image.GetTextureName();
    image.UpdateTexture();
    EXPECT_EQ(image.GetTextureName(), name);

    std::vector<uint8_t> read(rows.size(), 0);
    gl->glBindTexture(GL_TEXTURE_2D, name);
    gl->glPixelStorei(GL_PACK_ALIGNMENT, 4);
    gl->glGetTexImage(GL_TEXTURE_2D, 0, GL_BGR, GL_UNSIGNED_BYTE, read.data());
    // Compare the pixels, not the padding bytes at the ends of the rows.
    for (int y = 0; y < 2; ++y) {
        for (int b = 0; b < 9; ++b)
            EXPECT_EQ(read[y * 12 + b], rows[y * 12 + b]) << y << "," << b;
    }
}

TEST_F(ImageGL, RowsThatDoNotMatchTheSizeBuildNothingAndAreFreed)
{
    const QString path = folder.filePath(QStringLiteral("q.png"));
    ASSERT_TRUE(QImage(3, 2, QImage::Format_RGB888).save(path));
    Image image;
    ASSERT_TRUE(image.Load(path));
    image.GetPixels().resize(23);
    image.UpdateTexture();
    EXPECT_EQ(image.GetTextureName(), 0u);
    EXPECT_TRUE(image.GetPixels().empty());

    Image target(Texture2DDescription(4, 4, 34), GL_TEXTURE_2D, 2);
    target.UpdateTexture();
    EXPECT_NE(target.GetTextureName(), 0u);
    EXPECT_EQ(gl->glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

} // namespace
