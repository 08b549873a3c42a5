/*
 * Checks how a light's position, colour and frame fit together. A w of 0 makes a directional light
 * whose position is read as a direction, and a w of 1 makes a point light. The environment light
 * instead passes its intensity to the LightProperties held by the shared Library, so a value set
 * there outlasts the light object.
 */
#include <array>
#include <cmath>

#include <gtest/gtest.h>

#include "Source/Ingredient/Element/ElementType.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/Light.h"
#include "Source/Ingredient/SceneGraph/LightProperties.h"

using namespace Quilvane;

TEST(Light, DirectionalAndPointMatrices)
{
    const Light sun(vec4(1500.0f, 3000.0f, 1500.0f, 0.0f), vec4(), vec4(0.5f, 0.5f, 0.5f, 1.0f), vec4(), false, true);
    EXPECT_EQ(sun.GetType(), ELEMENT_LIGHT);
    EXPECT_EQ(sun.GetName(), QStringLiteral("Light"));
    EXPECT_TRUE(sun.IsDirectional());
    EXPECT_TRUE(sun.IsShadow());
    EXPECT_EQ(sun.GetColor().GetRed(), 0.5f);
    // The length is about 3674.2, which gives a unit direction near (0.408, 0.816, 0.408).
    // GetPosition still returns the unscaled values.
    const float length = std::sqrt(1500.0f * 1500.0f * 2.0f + 3000.0f * 3000.0f);
    const vec4 direction = sun.GetGLPosition();
    EXPECT_NEAR(direction.x, 1500.0f / length, 1e-6f);
    EXPECT_NEAR(direction.y, 3000.0f / length, 1e-6f);
    EXPECT_EQ(direction.w, 0.0f);
    EXPECT_EQ(sun.GetPosition().y, 3000.0f);
    EXPECT_EQ(sun.GetLightTypeName(), QStringLiteral("Directional Light"));

    const Light bulb(vec4(0.0f, 0.0f, 0.0f, 1.0f), vec4(), vec4(1.0f, 1.0f, 1.0f, 1.0f), vec4(), true, false);
    EXPECT_FALSE(bulb.IsDirectional());
    EXPECT_EQ(bulb.GetGLPosition().w, 1.0f);
    EXPECT_EQ(bulb.GetLocalMatrix()[0], 1.0f);
    EXPECT_EQ(bulb.GetLightTypeName(), QStringLiteral("Point Light"));
    EXPECT_EQ(bulb.GetPositionText(), QStringLiteral("0, 0, 0"));
}

TEST(Light, DegenerateAndAxisDirectionsStillGiveAFrame)
{
    // No direction falls back to +x; −x takes the second frame rule.
    for (const vec4 position : {vec4(0.0f, 0.0f, 0.0f, 0.0f), vec4(-1.0f, 0.0f, 0.0f, 0.0f)}) {
        const mat4 m = Light::MakeMatrix(position);
        for (int i = 0; i < 16; ++i)
            EXPECT_TRUE(std::isfinite(m[i])) << i;
        const float x = position.x == 0.0f ? 1.0f : -1.0f;
        // Elements 8 to 10 are the third column, which carries the light's direction.
        EXPECT_EQ(m[8], x);
        // The axes stay perpendicular.
        EXPECT_NEAR(m[0] * m[8] + m[1] * m[9] + m[2] * m[10], 0.0f, 1e-6f);
        EXPECT_NEAR(m[4] * m[8] + m[5] * m[9] + m[6] * m[10], 0.0f, 1e-6f);
    }
}

TEST(Light, EnvironmentLightSpeaksForTheLightProperties)
{
    EnvironmentLight environment;
    EXPECT_FALSE(environment.IsUse());
    EXPECT_TRUE(environment.IsOn());
    EXPECT_EQ(environment.GetLightTypeName(), QStringLiteral("Environment Light"));
    environment.SetIntensity(2.5f);
    environment.SetAngle(90.0f);
    EXPECT_EQ(Library::GetInstance()->GetLightProperties()->GetIntensity(), 2.5);
    EXPECT_EQ(environment.GetAngle(), 90.0f);
    // A plain light has neither.
    Light plain(vec4(0.0f, 1.0f, 0.0f, 0.0f), vec4(), vec4(), vec4(), false, false);
    // The setter has no effect on a plain light: it still reads 1.0, and the shared properties
    // keep the environment light's 2.5.
    plain.SetIntensity(3.0f);
    EXPECT_EQ(plain.GetIntensity(), 1.0f);
    EXPECT_EQ(plain.GetAngle(), 0.0f);
    EXPECT_EQ(Library::GetInstance()->GetLightProperties()->GetIntensity(), 2.5);
}

TEST(Light, ColourKeepsItsNameAndTurnsAboutItsOwnPosition)
{
    Light lamp(vec4(100.0f, 200.0f, 300.0f, 1.0f), vec4(), vec4(0.25f, 0.5f, 2.0f, 1.0f), vec4(), false, false);
    EXPECT_EQ(lamp.GetColor().GetName(), QStringLiteral("Light Color"));
    EXPECT_EQ(lamp.GetColor().GetBlue(), 2.0f);
    KqColor warm(1.0f, 0.8f, 0.6f, 1.0f);
    warm.SetName(QStringLiteral("Warm"));
    lamp.SetColor(warm);
    EXPECT_EQ(lamp.GetColor(), warm);

    // A quarter turn about z with a far pivot: the light stays where it is
    // and its axes turn.
    lamp.RotateBy(vec3(0.0f, 0.0f, 1.0f), 0.5f * 3.14159265f, vec3(5000.0f, 0.0f, 0.0f), false);
    // Turning about the given pivot would have carried the light to (4800, -4900, 300). Instead
    // the translation in elements 12 to 14 is untouched, and the x axis in elements 0 and 1
    // becomes (0, 1).
    const mat4& m = lamp.GetLocalMatrix();
    EXPECT_EQ(m[12], 100.0f);
    EXPECT_EQ(m[13], 200.0f);
    EXPECT_EQ(m[14], 300.0f);
    EXPECT_NEAR(m[0], 0.0f, 1e-6f);
    EXPECT_NEAR(m[1], 1.0f, 1e-6f);
    EXPECT_EQ(lamp.GetWorldMatrix()[12], 100.0f);
}

namespace {

// Exact comparison is fine because the expected values are the same float literals, or the clamp
// limits 0 and 1.
void ExpectRgb(const Material& material, const std::array<float, 3>& rgb)
{
    const vec3 c = material.GetColorRGB();
    EXPECT_EQ(c.x, rgb[0]);
    EXPECT_EQ(c.y, rgb[1]);
    EXPECT_EQ(c.z, rgb[2]);
}

} // namespace

TEST(Light, DisplayMaterialFollowsTheColourClamped)
{
    // Green 1.5 clamps to 1 and blue -1 to 0 in the material, while the colour itself may exceed
    // 1, as the blue of 2.0 in the test above shows.
    Light lamp(vec4(0.0f, 0.0f, 0.0f, 1.0f), vec4(), vec4(0.25f, 1.5f, -1.0f, 0.5f), vec4(), false, false);
    ExpectRgb(lamp.GetDisplayMaterial(), {0.25f, 1.0f, 0.0f});
    lamp.SetColor(KqColor(0.1f, 0.2f, 0.3f, 1.0f));
    ExpectRgb(lamp.GetDisplayMaterial(), {0.1f, 0.2f, 0.3f});
    // The material has to follow a reset as well as SetColor, so a cached one must be refreshed on
    // both paths.
    lamp.InitializeDefaults();
    ExpectRgb(lamp.GetDisplayMaterial(), {1.0f, 1.0f, 1.0f});
    EXPECT_EQ(lamp.GetColor().GetName(), QStringLiteral("Light Color"));
}
