/*
 * Checks the sets of lights a SceneGraph builds for presets 0 to 3 and how it finds the one that
 * casts the shadow. Each preset replaces the lights of the one before, and the shadow light is the
 * last in the list. A number without a rig leaves the lights in place and only applies the scene's
 * show flag to them.
 */
#include <gtest/gtest.h>

#include "Source/Ingredient/SceneGraph/Light.h"
#include "Source/Ingredient/SceneGraph/SceneGraph.h"
#include "support/SceneGraphLights.h"

using namespace Quilvane;
using QuilvanixTest::Lights;

TEST(SceneGraphLights, EveryRigCastsItsShadowFromTheStrongestLight)
{
    // One scene goes through all four presets, so the exact counts also show that no light of the
    // former rig stays.
    SceneGraph scene;
    struct Case {
        int preset;
        size_t count;
        vec4 shadowColor;
    };
    for (const Case& c :
         {Case{0, 2, {150.0f / 255.0f, 150.0f / 255.0f, 150.0f / 255.0f, 1.0f}}, Case{1, 2, {0.6f, 0.6f, 0.6f, 1.0f}},
          Case{2, 3, {0.3f, 0.3f, 0.6f, 1.0f}}, Case{3, 3, {0.2f, 0.2f, 0.6f, 1.0f}}}) {
        scene.SetLightPreset(c.preset);
        const std::vector<Light*> lights = Lights(scene);
        ASSERT_EQ(lights.size(), c.count) << "preset " << c.preset;
        Light* shadow = scene.FindShadowLight();
        ASSERT_NE(shadow, nullptr);
        EXPECT_EQ(shadow, lights.back());
        EXPECT_EQ(shadow->GetPosition().x, 1500.0f);
        EXPECT_EQ(shadow->GetPosition().y, 3000.0f);
        EXPECT_EQ(shadow->GetColor().GetBlue(), c.shadowColor.z);
        for (Light* light : lights) {
            EXPECT_FALSE(light->IsAttachedOnCamera());
            EXPECT_TRUE(light->IsDirectional());
            EXPECT_EQ(light->IsShadow(), light == shadow);
        }
        // Only rig 0 has the environment light, first.
        EXPECT_EQ(dynamic_cast<EnvironmentLight*>(lights.front()) != nullptr, c.preset == 0);
        EXPECT_EQ(scene.CountLightsOn(), c.count);
    }
}

TEST(SceneGraphLights, UnknownPresetOnlyAppliesTheShowFlag)
{
    SceneGraph scene;
    scene.SetLightPreset(2);
    const std::vector<Light*> before = Lights(scene);
    scene.SetShowLights(true);
    // Hidden one by one after the flag was set, so seeing them visible again shows that preset 5
    // applied the flag to these same lights.
    for (Light* light : before)
        light->SetVisible(false);
    scene.SetLightPreset(5);
    EXPECT_EQ(Lights(scene), before);
    for (Light* light : before)
        EXPECT_TRUE(light->IsVisible());
    scene.RemoveLights();
    EXPECT_TRUE(Lights(scene).empty());
    EXPECT_EQ(scene.FindShadowLight(), nullptr);
}
