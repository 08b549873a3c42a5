/*
 * Checks that a wind controller starts with known defaults and that its matrix and its direction
 * and position convert into each other, even for vertical winds.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "Source/Ingredient/Animation/WindController.h"
#include "Source/Ingredient/Element/ElementType.h"

using namespace Quilvane;

TEST(WindController, NewWindAndItsTransform)
{
    WindController wind;
    EXPECT_EQ(wind.GetType(), ELEMENT_WIND_CONTROLLER);
    EXPECT_EQ(wind.GetName(), QStringLiteral("Wind Controller"));
    EXPECT_FALSE(wind.IsVisible());
    EXPECT_FALSE(wind.IsActivated());
    EXPECT_TRUE(wind.IsPlanar());
    EXPECT_EQ(wind.GetStrength(), 1000.0f);
    EXPECT_EQ(wind.GetTurbulence(), 30.0f);
    EXPECT_EQ(wind.GetWindProperty(), static_cast<const WindProperty*>(&wind));
    // Elements 8 to 10 hold the direction and 12 to 14 the position, so the default wind blows
    // along (0.707, y, -0.707) from (-700, 1000, 300).
    const mat4 m = wind.GetMatrix();
    EXPECT_NEAR(m[8], 0.70710678f, 1e-6f);
    EXPECT_NEAR(m[10], -0.70710678f, 1e-6f);
    EXPECT_EQ(m[12], -700.0f);
    EXPECT_EQ(m[13], 1000.0f);
    EXPECT_EQ(m[14], 300.0f);
}

TEST(WindController, StraightUpAndDownDirectionsStillGiveAFrame)
{
    WindController wind;
    for (const float y : {1.0f, -1.0f}) {
        wind.SetWindDirection(vec3(0.0f, y, 0.0f));
        wind.SetWindPosition(vec3(1.0f, 2.0f, 3.0f));
        // The setters come first because the matrix is built from both values. A vertical
        // direction can make a cross product of zero length, and normalising that would fill the
        // frame with NaN.
        wind.RebuildMatrix();
        const mat4 m = wind.GetMatrix();
        for (int i = 0; i < 16; ++i)
            EXPECT_TRUE(std::isfinite(m[i])) << "y " << y << " element " << i;
        EXPECT_EQ(m[9], y);
        EXPECT_EQ(m[13], 2.0f);
        wind.SyncFromMatrix();
        EXPECT_EQ(wind.GetWindDirection().y, y);
    }
    // Straight down: the cross products fall back to (1, 0, 0).
    EXPECT_EQ(wind.GetMatrix()[0], 1.0f);
}
