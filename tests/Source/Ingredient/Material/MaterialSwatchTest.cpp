#include <gtest/gtest.h>

#include <cmath>

#include <QImage>

#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/Image.h"
#include "Source/Ingredient/Material/Material.h"
#include "Source/Ingredient/Material/Texture.h"

using namespace Quilvane;

namespace {

// A base-colour texture showing a picture of the given pixels, filled with
// one colour, at dpm dots per metre (1000: one pixel per millimetre). The
// Library's lists own texture and image.
Texture* PictureTexture(int width, int height, QRgb fill, int dpmX = 1000, int dpmY = 1000)
{
    QImage picture(width, height, QImage::Format_ARGB32);
    picture.fill(fill);
    picture.setDotsPerMeterX(dpmX);
    picture.setDotsPerMeterY(dpmY);
    auto* image = new Image(QStringLiteral("t.png"));
    image->SetPicture(picture);
    Library::GetInstance()->GetImages().push_back(image);
    auto* texture = new Texture(QStringLiteral("t.png"), 0);
    texture->SetImage(image);
    Library::GetInstance()->AppendTexture(texture);
    return texture;
}

bool AllPixels(const QImage& image, QRgb expected)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != expected)
                return false;
        }
    }
    return true;
}

} // namespace

TEST(MaterialSwatch, PlainMaterialGivesAFlatOpaqueFieldInItsColour)
{
    Material material;
    EXPECT_FALSE(material.HasSwatch());
    // Channels are truncated; the alpha of the colour plays no part.
    material.SetColor(vec4(0.5f, 1.0f, 0.25f, 0.3f));
    CreateMaterialSwatchPixmap(&material);
    const QImage& swatch = material.GetSwatchPixmap();
    EXPECT_EQ(swatch.size(), QSize(200, 200));
    EXPECT_TRUE(AllPixels(swatch, qRgba(127, 255, 63, 255)));

    // Out-of-range and NaN components are clamped, never wrapped.
    material.SetColor(vec4(2.0f, -1.0f, std::nanf(""), 1.0f));
    CreateMaterialSwatchPixmap(&material);
    EXPECT_EQ(material.GetSwatchPixmap().pixel(0, 0), qRgba(255, 0, 0, 255));
    CreateMaterialSwatchPixmap(nullptr);
}

TEST(MaterialSwatch, TexturedMaterialIsSizedByTheTextureInMillimetres)
{
    struct Case {
        int width, height, dpmX, dpmY;
        QSize expected;
    };
    const Case cases[] = {
        {400, 200, 1000, 1000, QSize(200, 100)}, // twice as wide as high
        {300, 300, 1000, 1000, QSize(100, 100)}, // square
        {100, 400, 1000, 1000, QSize(25, 100)}, // taller than wide
        {200, 200, 2000, 1000, QSize(50, 100)}, // 100 x 200 mm: resolution counts, not pixels
        {1000, 1, 1000, 1000, QSize(200, 1)}, // a sliver keeps one row
    };
    for (const Case& c : cases) {
        Material material;
        material.AddTexture(PictureTexture(c.width, c.height, qRgba(10, 20, 30, 255), c.dpmX, c.dpmY));
        CreateMaterialSwatchPixmap(&material);
        EXPECT_EQ(material.GetSwatchPixmap().size(), c.expected) << c.width << " x " << c.height;
    }
}

TEST(MaterialSwatch, TexturePixelsAreMultipliedByTheColourAndKeepTheirAlpha)
{
    Material material;
    material.SetColor(vec4(0.5f, 1.0f, 0.25f, 1.0f));
    material.AddTexture(PictureTexture(400, 200, qRgba(200, 100, 40, 128)));
    CreateMaterialSwatchPixmap(&material);
    // (127 x 200 / 255, 255 x 100 / 255, 63 x 40 / 255), truncated.
    EXPECT_TRUE(AllPixels(material.GetSwatchPixmap(), qRgba(99, 100, 9, 128)));

    // A texture without a loaded picture gives the flat field.
    Material unloaded;
    auto* texture = new Texture(QStringLiteral("missing.png"), 0);
    Library::GetInstance()->AppendTexture(texture);
    unloaded.AddTexture(texture);
    CreateMaterialSwatchPixmap(&unloaded);
    EXPECT_EQ(unloaded.GetSwatchPixmap().size(), QSize(200, 200));
}

TEST(MaterialSwatch, RebuiltAfterAColourChangeAndGoneWithTheTextures)
{
    Material material;
    material.AddTexture(PictureTexture(300, 300, qRgba(255, 255, 255, 255)));
    material.SetColor(vec4(1.0f, 0.0f, 0.0f, 1.0f));
    CreateMaterialSwatchPixmap(&material);
    EXPECT_EQ(material.GetSwatchPixmap().pixel(5, 5), qRgba(255, 0, 0, 255));
    material.SetColor(vec4(0.0f, 0.0f, 1.0f, 1.0f));
    CreateMaterialSwatchPixmap(&material);
    EXPECT_EQ(material.GetSwatchPixmap().pixel(5, 5), qRgba(0, 0, 255, 255));

    // A copy starts without a swatch of its own.
    Material copy(material);
    EXPECT_FALSE(copy.HasSwatch());

    material.ClearTextures();
    EXPECT_FALSE(material.HasSwatch());
    QImage given(7, 3, QImage::Format_ARGB32);
    given.fill(Qt::green);
    material.SetSwatchFromImage(given);
    EXPECT_EQ(material.GetSwatchPixmap().size(), QSize(7, 3));
}
