/*
 * Checks that a texture's size is width × height × the bytes per pixel of its format number, and
 * that the same number decides whether it counts as colour, depth or depth with stencil. Numbers
 * outside the table assert and give 0.
 */
#include <gtest/gtest.h>

#include "Source/Ingredient/Material/Texture2DDescription.h"
#include "support/TestEnvironment.h"

using namespace Quilvane;

TEST(Texture2DDescription, SizesFollowTheBytesOfTheFormat)
{
    // 1024 × 512 × 16 = 8388608; format 34 below has 3 bytes.
    EXPECT_EQ(Texture2DDescription(1024, 512, 27).GetSizeInBytes(), 8388608);
    EXPECT_EQ(Texture2DDescription(1024, 512, 34).GetSizeInBytes(), 1572864);
    // Large targets do not overflow 32 bits.
    EXPECT_EQ(Texture2DDescription(32768, 32768, 27).GetSizeInBytes(), int64_t(1) << 34);
    const Texture2DDescription defaults;
    EXPECT_EQ(defaults.GetWidth(), 0);
    EXPECT_EQ(defaults.GetFormat(), 34);
    struct Case {
        int format;
        int bytes;
    };
    for (const Case c : {Case{7, 1}, Case{5, 2}, Case{0, 3}, Case{31, 4}, Case{37, 5}, Case{41, 6}, Case{29, 8},
                         Case{45, 12}, Case{38, 16}, Case{49, 3}})
        EXPECT_EQ(Texture2DDescription::GetBytesPerPixel(c.format), c.bytes) << "format " << c.format;
}

TEST(Texture2DDescription, DepthAndStencilFormats)
{
    for (int format = 0; format < Texture2DDescription::kFormatCount; ++format) {
        const Texture2DDescription d(4, 4, format);
        // Formats 31 and 37 carry stencil and are depth formats as well.
        const bool depth = format == 5 || format == 6 || format == 31 || format == 36 || format == 37;
        EXPECT_EQ(d.IsDepthFormat(), depth) << format;
        EXPECT_EQ(d.IsColorFormat(), !depth) << format;
        EXPECT_EQ(d.HasStencil(), format == 31 || format == 37) << format;
    }
}

TEST(Texture2DDescription, FormatOutsideTheTableIsAProgrammingError)
{
    // The guard must exist before the calls, since it counts their assertions: one each.
    QuilvanixTest::ExpectAssertions guard;
    EXPECT_EQ(Texture2DDescription::GetBytesPerPixel(50), 0);
    EXPECT_EQ(Texture2DDescription::GetBytesPerPixel(-1), 0);
    EXPECT_EQ(guard.Count(), 2);
}
