// The scene graph's construction and cameras, built and destroyed without
// any OpenGL.
#include <cmath>

#include <QSettings>
#include <gtest/gtest.h>

#include "Source/Common/SettingsUtility.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "Source/Ingredient/SceneGraph/SceneGraph.h"
#include "Source/Ingredient/Transform/Transformer3D.h"

using namespace Quilvane;

// Checks what the constructor alone sets up: the root node, the cloth node below it, one active
// camera that is also the current one, and the background and ground values.
TEST(SceneGraph, NewSceneHasItsRootClothNodeAndDefaultCamera)
{
    SceneGraph scene;
    Transformer3D* root = scene.GetSimulationRoot();
    EXPECT_EQ(root->GetName(), QStringLiteral("3D Simulation"));
    ASSERT_EQ(scene.GetClothNode()->GetParent(), root);
    EXPECT_EQ(scene.GetClothNode()->GetName(), QStringLiteral("Cloth"));
    std::vector<Camera*> cameras;
    scene.GetCameras(cameras);
    // Has to stop the test on failure, since front() on an empty list is undefined.
    ASSERT_EQ(cameras.size(), 1u);
    Camera* camera = cameras.front();
    EXPECT_EQ(camera, scene.GetCurrentCamera());
    EXPECT_EQ(camera->GetName(), QStringLiteral("Default Camera"));
    EXPECT_TRUE(camera->IsActive());
    EXPECT_EQ(camera->GetParent(), root);
    EXPECT_NEAR(camera->GetPosition().y, 920.0f, 1e-3f);
    EXPECT_NEAR(camera->GetPosition().z, 3000.0f, 1e-3f);
    EXPECT_EQ(scene.GetBackgroundColor().x, 0.4f);
    EXPECT_EQ(scene.GetBackgroundColor().w, 1.0f);
    EXPECT_TRUE(scene.IsBackgroundImageShown());
    EXPECT_EQ(scene.GetGroundHeight(), -0.1f);
}

// The stored view is written before the scene is built, and cameras created afterwards pick it up
// unless they are marked as imported.
TEST(SceneGraph, CamerasTakeTheStoredDefaultViewUnlessImported)
{
    SetSettingValue(QStringLiteral("preference"), QStringLiteral("Etc/camera_axisX_angle"), 0.5);
    // This text is not a number. The angle stored beside it must still be read and applied.
    SetSettingValue(QStringLiteral("preference"), QStringLiteral("Etc/camera_axisY_position"), QStringLiteral("high"));
    SceneGraph scene;
    // Turned on so that the second camera, created without being made active, has a set flag to
    // copy.
    scene.GetCurrentCamera()->SetVisible(true);
    Camera* second =
        scene.CreateCamera(vec3(0.0f, 0.0f, 0.0f), vec3(0.0f, 0.0f, 0.0f), QStringLiteral("Second"), false, false);
    Camera* imported =
        scene.CreateCamera(vec3(0.0f, 0.0f, 0.0f), vec3(0.0f, 0.0f, 0.0f), QStringLiteral("Imported"), false, true);
    // The stored angle turns the camera about the vertical axis; an
    // imported camera ignores it.
    EXPECT_NEAR(second->GetViewDirection().x, -std::sin(0.5f), 1e-4f);
    // The second camera was turned by 0.5 radians, which gives an x of about -0.479; the imported
    // one keeps 0.
    EXPECT_NEAR(imported->GetViewDirection().x, 0.0f, 1e-5f);
    // An inactive camera leaves the current one and copies its shown flag.
    EXPECT_EQ(scene.GetCurrentCamera()->GetName(), QStringLiteral("Default Camera"));
    EXPECT_TRUE(second->IsVisible());
    EXPECT_FALSE(second->IsActive());
    // Settings outlive the test, so the stored view is removed to keep it from turning the cameras
    // of later tests.
    QSettings().remove(QStringLiteral("preference"));
}
