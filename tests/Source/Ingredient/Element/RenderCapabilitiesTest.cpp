/*
 * Checks how the major and minor version are read from a driver's version text and how texture
 * units are assigned from the top of the reported limit. The parser writes to its two output
 * arguments only when the text is long enough, so callers must initialise them.
 */
#include <gtest/gtest.h>

#include "Source/Ingredient/Element/RenderCapabilities.h"

using namespace Quilvane;

TEST(RenderCapabilities, VersionFromTheDriverText)
{
    struct Case {
        const char* text;
        int major;
        int minor;
    };
    // "3.10" must give minor version 10, so the minor number is read to its last digit. Text after
    // the numbers is ignored.
    for (const Case c : {Case{"2.1 Mesa 22.3", 2, 1}, Case{"4.6.0 NVIDIA 535", 4, 6},
                         Case{"4.5 (Compatibility Profile) Mesa 22.3.6", 4, 5}, Case{"3.10", 3, 10}}) {
        int32_t major = -1;
        int32_t minor = -1;
        RenderCapabilities::ParseVersion(c.text, major, minor);
        EXPECT_EQ(major, c.major) << c.text;
        EXPECT_EQ(minor, c.minor) << c.text;
    }
    // Two characters or fewer (or none) leave the numbers as they are.
    for (const char* text : {"4", "4.", "", static_cast<const char*>(nullptr)}) {
        int32_t major = 7;
        int32_t minor = 8;
        RenderCapabilities::ParseVersion(text, major, minor);
        EXPECT_EQ(major, 7);
        EXPECT_EQ(minor, 8);
    }
}

TEST(RenderCapabilities, TopFiveUnitsAreReserved)
{
    RenderCapabilities* capabilities = RenderCapabilities::GetInstance();
    // The reserved units count down from the second limit: 32 units are numbered 0 to 31, so the
    // five take 31 to 27.
    capabilities->SetLimits(16, 32, 8, 8, 4);
    EXPECT_EQ(capabilities->GetSeamPuckeringNormalUnit(), 31);
    EXPECT_EQ(capabilities->GetEnvironmentUnit(), 30);
    EXPECT_EQ(capabilities->GetPrefilteredEnvironmentUnit(), 29);
    EXPECT_EQ(capabilities->GetAmbientOcclusionUnit(), 28);
    EXPECT_EQ(capabilities->GetShadowMapUnit(), 27);
    EXPECT_EQ(capabilities->GetMaxTextureCoordinates(), 8);
}
