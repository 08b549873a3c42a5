#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "Source/Ingredient/Material/NormalMapHelper.h"

using namespace Quilvane;

namespace {

// Grey 24-bit pixels (blue, green, red) whose brightness rises along x.
std::vector<uint8_t> RampX(int width, int height, int step)
{
    std::vector<uint8_t> pixels;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < 3; ++c)
                pixels.push_back(static_cast<uint8_t>(x * step));
    return pixels;
}

} // namespace

TEST(NormalMapHelper, AFlatPictureGivesAFlatMapAndARampTiltsIt)
{
    NormalMapHelper helper;
    const std::vector<uint8_t> flat(4 * 3 * 3, 90);
    ASSERT_TRUE(helper.GenerateFromPixels(flat.data(), 4, 3, 2.0f));
    ASSERT_EQ(helper.GetBuffer().size(), flat.size());
    for (size_t i = 0; i < flat.size(); i += 3) {
        EXPECT_EQ(helper.GetBuffer()[i], 255); // z (blue)
        EXPECT_EQ(helper.GetBuffer()[i + 1], 127); // y (green)
        EXPECT_EQ(helper.GetBuffer()[i + 2], 127); // x (red)
    }

    // Rising to the right: the normal leans left; the sign of the strength
    // flips the relief, and 0 flattens it.
    const std::vector<uint8_t> ramp = RampX(4, 4, 60);
    const size_t inner = (1 * 4 + 1) * 3;
    ASSERT_TRUE(helper.GenerateFromPixels(ramp.data(), 4, 4, 1.0f));
    EXPECT_LT(helper.GetBuffer()[inner + 2], 127);
    EXPECT_EQ(helper.GetBuffer()[inner + 1], 127);
    ASSERT_TRUE(helper.GenerateFromPixels(ramp.data(), 4, 4, -1.0f));
    EXPECT_GT(helper.GetBuffer()[inner + 2], 128);
    ASSERT_TRUE(helper.GenerateFromPixels(ramp.data(), 4, 4, 0.0f));
    EXPECT_EQ(helper.GetBuffer()[inner + 2], 127);
    EXPECT_EQ(helper.GetBuffer()[inner], 255);

    // A picture one pixel wide or high has no relief to speak of.
    EXPECT_FALSE(helper.GenerateFromPixels(ramp.data(), 1, 4, 1.0f));
    EXPECT_TRUE(helper.GetBuffer().empty());
    std::vector<uint8_t> bits32(4 * 4, 200);
    EXPECT_FALSE(helper.GenerateInPlace(bits32.data(), 4, 1, 16, 1.0f));
    EXPECT_FALSE(helper.ApplyIntensity(bits32.data(), 4, 1, 16, 1.0f));
}

TEST(NormalMapHelper, InPlaceRowsKeepTheirPaddingAndIntensityReweights)
{
    // Two rows of 2 pixels with a pitch of 12 bytes: the padding stays.
    std::vector<uint8_t> bits(24, 77);
    ASSERT_TRUE(NormalMapHelper().GenerateInPlace(bits.data(), 2, 2, 12, 1.0f));
    for (int row = 0; row < 2; ++row) {
        EXPECT_EQ(bits[row * 12 + 0], 255);
        EXPECT_EQ(bits[row * 12 + 8], 77);
    }

    // A leaning normal (x = 0.6, z = 0.8) steepens with 2 and flattens with 0.
    auto leaning = [] {
        return std::vector<uint8_t>{static_cast<uint8_t>(1.8f * 127.5f), 127, 204, 255,
                                    static_cast<uint8_t>(1.8f * 127.5f), 127, 204, 255};
    };
    std::vector<uint8_t> steep = leaning();
    ASSERT_TRUE(NormalMapHelper().ApplyIntensity(steep.data(), 2, 2, 0, 2.0f) == false); // pitch too small
    std::vector<uint8_t> twoRows = leaning();
    twoRows.insert(twoRows.end(), twoRows.begin(), twoRows.end());
    std::vector<uint8_t> flatter = twoRows;
    ASSERT_TRUE(NormalMapHelper().ApplyIntensity(twoRows.data(), 2, 2, 8, 2.0f));
    EXPECT_GT(twoRows[2], 204);
    EXPECT_LT(twoRows[0], 229);
    ASSERT_TRUE(NormalMapHelper().ApplyIntensity(flatter.data(), 2, 2, 8, 0.0f));
    EXPECT_EQ(flatter[2], 127);
    EXPECT_EQ(flatter[0], 255);
}

TEST(NormalMapHelper, PixelNormaliserInvertsTheSecondComponent)
{
    uint8_t pixel[3] = {3, 4, 0};
    NormalMapHelper::NormalizePixel(pixel);
    EXPECT_EQ(pixel[0], 204);
    EXPECT_EQ(pixel[1], 255 - 229);
    EXPECT_EQ(pixel[2], 127);
    uint8_t zero[3] = {0, 0, 0};
    NormalMapHelper::NormalizePixel(zero);
    EXPECT_EQ(zero[0], 0);
    EXPECT_EQ(zero[1], 0);
    EXPECT_EQ(zero[2], 0);
}
