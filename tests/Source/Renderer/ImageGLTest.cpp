// Images' textures built in an offscreen context: the file's rows arrive
// byte for byte, a build happens once, and what cannot be built stays empty.
#include <gtest/gtest.h>

#include <QImage>
#include <QOpenGLFunctions_2_1>
#include <QTemporaryDir>

#include "Source/Ingredient/Material/Texture.h"
#include "Source/Renderer/GLFunctions.h"
#include "Source/Renderer/ImageGL.h"
#include "Source/Renderer/OffscreenGLContext.h"
#include "Source/Renderer/TextureGL.h"

using namespace Quilvane;

namespace {

// Gives each test a current offscreen context, a scratch folder and an installed texture builder.
// Images declared in a test body are destroyed before the fixture's members, so the context still
// exists when their textures are released.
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
    // Each row is 3 pixels of 3 bytes, 9 in all, padded to 12; two rows make 24. The copy is taken
    // first because UpdateTexture empties the image's own rows.
    const std::vector<uint8_t> rows = image.GetPixels();
    ASSERT_EQ(rows.size(), 24u);
    image.UpdateTexture();
    ASSERT_NE(image.GetTextureName(), 0u);
    EXPECT_TRUE(image.GetPixels().empty());
    const uint32_t name = image.GetTextureName();
    // The rows are gone by now, so a second build would have nothing to send; the name must stay
    // as it is.
    image.UpdateTexture();
    EXPECT_EQ(image.GetTextureName(), name);

    std::vector<uint8_t> read(rows.size(), 0);
    gl->glBindTexture(GL_TEXTURE_2D, name);
    // With a pack alignment of 4, GL also writes 12-byte rows. With 1 the second row would start
    // at byte 9 and the y * 12 index below would miss it.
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
    // The loaded rows hold 24 bytes; one byte less no longer fits 3 by 2 pixels.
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

TEST_F(ImageGL, ReadBackThroughPixelBuffersIsByteExact)
{
    QImage picture(5, 3, QImage::Format_ARGB32);
    // Alpha runs from 128 to 132, so a dropped or premultiplied alpha would show; pixel (4, 2) is
    // red 160, green 140, blue 9, alpha 132.
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 5; ++x)
            picture.setPixel(x, y, qRgba(40 * x, 70 * y, 3 + x + y, 128 + x));
    }
    const QString path = folder.filePath(QStringLiteral("r.png"));
    ASSERT_TRUE(picture.save(path));
    Image image;
    ASSERT_TRUE(image.Load(path));
    ASSERT_EQ(image.GetBPP(), 32u);
    image.UpdateTexture();
    ASSERT_NE(image.GetTextureName(), 0u);

    // The sizes for 5 by 3 pixels: 5 * 4 = 20 bytes a row makes 60, 5 * 3 = 15 padded to 16 makes
    // 48, and four floats a pixel, 80 bytes a row, make 240.
    EXPECT_EQ(ImageTextureGL::CopyToBuffer(image, 8, 1, 4)->GetSizeInBytes(), 60);
    EXPECT_EQ(ImageTextureGL::CopyToBuffer(image, 5, 1, 4)->GetSizeInBytes(), 48);
    EXPECT_EQ(ImageTextureGL::CopyToBuffer(image, 8, 6, 4)->GetSizeInBytes(), 240);
    EXPECT_FALSE(ImageTextureGL::ReportTexImageError());

    EXPECT_EQ(ImageTextureGL::ToImage(image), picture);

    // A picture written into the texture reads back unchanged too.
    QImage other = picture.mirrored(true, false);
    ImageTextureGL::CopyFromImage(image, other);
    EXPECT_EQ(ImageTextureGL::ToImage(image), other);
    EXPECT_FALSE(ImageTextureGL::ReportTexImageError());

    // RGBA textures save as 32-bit files with the image's resolution.
    const QString saved = folder.filePath(QStringLiteral("saved.png"));
    ASSERT_TRUE(ImageTextureGL::Save(image, saved));
    const QImage written(saved);
    EXPECT_EQ(written.convertToFormat(QImage::Format_ARGB32), other);
    // One dot of slack covers the cast, which cuts off the fraction.
    EXPECT_NEAR(written.dotsPerMeterX(), static_cast<int>(image.GetDotsPerMeterX()), 1);
    EXPECT_TRUE(ImageTextureGL::SaveRGBCopy(image, folder.filePath(QStringLiteral("copy.png"))));
    EXPECT_TRUE(ImageTextureGL::SaveHDR(image, folder.filePath(QStringLiteral("copy.hdr"))));
}

TEST_F(ImageGL, TexturesBindTheirImagesWithTheirSamplerState)
{
    const QString path = folder.filePath(QStringLiteral("t.png"));
    QImage picture(4, 4, QImage::Format_RGB888);
    picture.fill(qRgb(1, 2, 3));
    ASSERT_TRUE(picture.save(path));
    TextureBinderGL binder;
    SetTextureBinder(&binder);
    Texture texture(path, QString());
    ASSERT_NE(texture.GetImage(), nullptr);
    texture.SetPlacement(vec2(0.0f, 0.0f), 0.0f, vec2(4.0f, 2.0f));
    texture.Bind(1, nullptr);
    // The binder is a local object, so it is withdrawn before it goes out of scope.
    SetTextureBinder(nullptr);
    GLint bound = 0;
    // These queries answer for the active texture unit, so they rely on Bind leaving its unit
    // active; the last line goes back to unit 0.
    gl->glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(static_cast<uint32_t>(bound), texture.GetTextureName());
    EXPECT_NE(texture.GetTextureName(), 0u);
    GLint wrap = 0;
    gl->glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &wrap);
    EXPECT_EQ(wrap, GL_REPEAT);
    GLfloat matrix[16] = {};
    gl->glGetFloatv(GL_TEXTURE_MATRIX, matrix);
    // The placement's scale of 4 by 2 shows up inverted, as 1 / 4 and 1 / 2, at the x and y places
    // on the diagonal of the column-major matrix.
    EXPECT_FLOAT_EQ(matrix[0], 0.25f);
    EXPECT_FLOAT_EQ(matrix[5], 0.5f);
    gl->glActiveTexture(GL_TEXTURE0);
}
