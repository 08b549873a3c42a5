// The grey "luminance" version of texture pictures: each step's numbers, the
// pipeline's answer, and the refusals that change nothing.
#include <gtest/gtest.h>

#include <vector>

#include "Source/Ingredient/Material/TextureColorChangeHelper.h"

using namespace Quilvane;

namespace {

// width × height pixels of the given depth, rows padded to 4 bytes, every
// pixel (blue, green, red[, alpha]).
struct Pixels {
    Pixels(int width, int height, int bpp, uint8_t b, uint8_t g, uint8_t r, uint8_t a = 77)
        : width(width)
        , height(height)
        , bpp(bpp)
        , pitch((width * (bpp / 8) + 3) / 4 * 4)
        , bytes(static_cast<size_t>(pitch) * height, 0)
    {
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x)
                Set(x, y, b, g, r, a);
        }
    }
    uint8_t* At(int x, int y) { return bytes.data() + y * pitch + x * (bpp / 8); }
    void Set(int x, int y, uint8_t b, uint8_t g, uint8_t r, uint8_t a = 77)
    {
        uint8_t* p = At(x, y);
        p[0] = b, p[1] = g, p[2] = r;
        if (bpp == 32)
            p[3] = a;
    }
    int Size() const { return static_cast<int>(bytes.size()); }

    int width, height, bpp, pitch;
    std::vector<uint8_t> bytes;
};

TextureColorChangeHelper HelperOn(Pixels& p)
{
    return TextureColorChangeHelper(p.bytes.data(), p.bytes.data(), p.Size(), p.width, p.height, p.pitch, p.bpp);
}

} // namespace

TEST(TextureColorChangeHelper, DesaturationTakesTheLightnessAndKeepsAlpha)
{
    Pixels p(3, 2, 32, 10, 200, 50, 9);
    TextureColorChangeHelper helper(p.bytes.data(), p.bytes.data(), p.Size(), p.width, p.height, p.pitch, p.bpp);
    helper.DeSaturation(p.bytes.data(), p.bytes.data());
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(p.At(2, 1)[c], 105);
    EXPECT_EQ(p.At(2, 1)[3], 9);
}

TEST(TextureColorChangeHelper, GreyFiltersFollowTheirFormulas)
{
    // One row of four grey values: 0, 100, 255 and a uniform check apart.
    Pixels p(3, 1, 24, 0, 0, 0);
    TextureColorChangeHelper helper = HelperOn(p);
    std::vector<uint8_t> grey = {0, 100, 255};
    // Intensity 0: low 100, high 255, gamma 7.5.
    helper.AdjustGray_SecondFilter(grey.data(), 100, 255, 7.5f);
    EXPECT_EQ(grey, (std::vector<uint8_t>{198, 225, 245}));

    std::vector<uint8_t> uniform = {40, 40, 40};
    helper.AdjustGray_FirstFilter(uniform.data());
    EXPECT_EQ(uniform, (std::vector<uint8_t>{255, 255, 255}));

    // A grey offset of 50 is a third filter of −50, and the other way.
    p.Set(0, 0, 230, 230, 230);
    p.Set(1, 0, 0, 0, 0);
    p.Set(2, 0, 30, 30, 30);
    helper.AdjustGray_ThirdFilter(p.bytes.data(), -50);
    EXPECT_EQ(p.At(0, 0)[0], 255);
    EXPECT_EQ(p.At(1, 0)[1], 50);
    helper.AdjustGray_ThirdFilter(p.bytes.data(), 50);
    helper.AdjustGray_ThirdFilter(p.bytes.data(), 50);
    EXPECT_EQ(p.At(2, 0)[2], 0);
}

TEST(TextureColorChangeHelper, ChangeColorGivesGreyOrTintedPixels)
{
    Pixels grey(5, 3, 32, 10, 120, 200, 33);
    grey.Set(1, 1, 250, 30, 90, 44);
    TextureColorChangeHelper white = HelperOn(grey);
    ASSERT_TRUE(white.ChangeColor(255, 255, 255, 0, 0, false));
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 5; ++x) {
            const uint8_t* q = grey.At(x, y);
            EXPECT_EQ(q[0], q[1]);
            EXPECT_EQ(q[1], q[2]);
            EXPECT_EQ(q[3], x == 1 && y == 1 ? 44 : 33);
        }
    }

    Pixels red(5, 3, 24, 10, 120, 200);
    TextureColorChangeHelper tint = HelperOn(red);
    ASSERT_TRUE(tint.ChangeColor(255, 0, 0, 0, 0, false));
    Pixels reference(5, 3, 24, 10, 120, 200);
    TextureColorChangeHelper plain = HelperOn(reference);
    ASSERT_TRUE(plain.ChangeGrey(0, 0));
    EXPECT_EQ(red.At(4, 2)[2], reference.At(4, 2)[2]);
    EXPECT_EQ(red.At(4, 2)[0], 0);
    EXPECT_EQ(red.At(4, 2)[1], 0);

    // Colouring a grey buffer drops each channel by 255 minus its colour.
    std::vector<uint8_t> g(15, 100);
    tint.SetChangeColorByMultiply(g.data(), red.bytes.data(), 255, 200, 0);
    EXPECT_EQ(red.At(0, 0)[2], 100);
    EXPECT_EQ(red.At(0, 0)[1], 45);
    EXPECT_EQ(red.At(0, 0)[0], 0);
}

TEST(TextureColorChangeHelper, RefusalsChangeNothingAndAnswerFalse)
{
    // A destination size one byte off: not initialised.
    Pixels p(4, 2, 24, 1, 2, 3);
    TextureColorChangeHelper offByOne(p.bytes.data(), p.bytes.data(), p.Size() - 1, p.width, p.height, p.pitch, 24);
    EXPECT_FALSE(offByOne.IsInitialized());
    EXPECT_FALSE(offByOne.ChangeColor(255, 255, 255, 0, 0, false));
    TextureColorChangeHelper none(nullptr, nullptr, 0, 0, 0, 0, 24);
    EXPECT_FALSE(none.IsInitialized());

    // A depth the steps cannot work on: every step refuses, the pixels stay
    // as they were and the pipeline says so.
    std::vector<uint8_t> sixteen(8 * 2, 7);
    const std::vector<uint8_t> before = sixteen;
    TextureColorChangeHelper helper(sixteen.data(), sixteen.data(), 16, 4, 2, 8, 16);
    ASSERT_TRUE(helper.IsInitialized());
    EXPECT_FALSE(helper.ChangeGrey(0, 0));
    EXPECT_FALSE(helper.ChangeColor(10, 20, 30, 0, 0, true));
    EXPECT_EQ(sixteen, before);

    // Alpha needs 32 bits and a long enough buffer.
    std::vector<uint8_t> alpha(8, 0);
    TextureColorChangeHelper rgb = HelperOn(p);
    rgb.GetAlpha(p.bytes.data(), alpha.data(), 8);
    EXPECT_EQ(alpha, std::vector<uint8_t>(8, 0));
    Pixels q(4, 2, 32, 1, 2, 3, 200);
    TextureColorChangeHelper rgba = HelperOn(q);
    rgba.GetAlpha(q.bytes.data(), alpha.data(), 7);
    EXPECT_EQ(alpha, std::vector<uint8_t>(8, 0));
    rgba.GetAlpha(q.bytes.data(), alpha.data(), 8);
    EXPECT_EQ(alpha, std::vector<uint8_t>(8, 200));
    alpha[5] = 9;
    rgba.SetAlpha(q.bytes.data(), alpha.data(), 8);
    EXPECT_EQ(q.At(1, 1)[3], 9);

    rgba.Reset();
    EXPECT_FALSE(rgba.ChangeColor(255, 255, 255, 0, 0, false));
}
