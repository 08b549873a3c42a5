// The scene graph without drawing: its tree and cameras, the rules of the
// OpenGL set-up and the render pass, and the camera fits.
#include <cmath>

#include <QSettings>
#include <gtest/gtest.h>

#include "Source/Common/SettingsUtility.h"
#include "Source/Ingredient/Camera.h"
#include "Source/Ingredient/Controller.h"
#include "Source/Ingredient/ElementType.h"
#include "Source/Ingredient/Library.h"
#include "Source/Ingredient/SceneGraph.h"
#include "Source/Ingredient/Transformer3D.h"
#include "support/render/GLTestView.h"

using namespace Quilvane;
using namespace QuilvanixTest;

namespace {

// isfinite turns down infinities as well as NaN, and the index in the message tells which of the
// sixteen elements went wrong.
void ExpectFinite(const Camera& camera)
{
    const mat4& view = camera.GetViewMatrix();
    for (int i = 0; i < 16; ++i)
        EXPECT_TRUE(std::isfinite(view[i])) << "element " << i;
}

// The tolerance is absolute and holds for each element on its own. Near 3000, the default camera's
// distance, neighbouring floats are about 0.00024 apart, so an element of that size may drift by
// about four steps only.
void ExpectSameView(const Camera& camera, const mat4& expected)
{
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(camera.GetViewMatrix()[i], expected[i], 1e-3f) << "element " << i;
}

} // namespace

TEST(SceneGraph, NewSceneHasItsRootClothNodeAndDefaultCamera)
{
    SceneGraph scene;
    Transformer3D* root = scene.GetSimulationRoot();
    EXPECT_EQ(root->GetName(), QStringLiteral("3D Simulation"));
    ASSERT_EQ(scene.GetClothNode()->GetParent(), root);
    EXPECT_EQ(scene.GetClothNode()->GetName(), QStringLiteral("Cloth"));
    std::vector<Camera*> cameras;
    scene.GetCameras(cameras);
    // This has to be an ASSERT, because front() on an empty vector is undefined.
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

TEST(SceneGraph, CamerasTakeTheStoredDefaultViewUnlessImported)
{
    // Both values are stored before any camera is made. The angle is a number, but the position is
    // a word that does not parse as one, so making a camera has to cope with such a value.
    SetSettingValue(QStringLiteral("preference"), QStringLiteral("Etc/camera_axisX_angle"), 0.5);
    SetSettingValue(QStringLiteral("preference"), QStringLiteral("Etc/camera_axisY_position"), QStringLiteral("high"));
    SceneGraph scene;
    // The flag is set by hand so that the second camera has a known value to copy.
    scene.GetCurrentCamera()->SetVisible(true);
    Camera* second = scene.CreateCamera(vec3(0.0f, 0.0f, 0.0f), vec3(0.0f, 0.0f, 0.0f), QStringLiteral("Second"), false, false);
    Camera* imported = scene.CreateCamera(vec3(0.0f, 0.0f, 0.0f), vec3(0.0f, 0.0f, 0.0f), QStringLiteral("Imported"), false, true);
    // The stored angle turns the camera about the vertical axis; an
    // imported camera ignores it.
    EXPECT_NEAR(second->GetViewDirection().x, -std::sin(0.5f), 1e-4f);
    EXPECT_NEAR(imported->GetViewDirection().x, 0.0f, 1e-5f);
    // An inactive camera leaves the current one and copies its shown flag.
    EXPECT_EQ(scene.GetCurrentCamera()->GetName(), QStringLiteral("Default Camera"));
    EXPECT_TRUE(second->IsVisible());
    EXPECT_FALSE(second->IsActive());
    // QSettings outlives the scene, so values left behind could turn the cameras of later tests.
    // Removing the group name removes the keys below it too.
    QSettings().remove(QStringLiteral("preference"));
}

TEST(SceneGraph, RulesOfTheOpenGLSetUp)
{
    EXPECT_STREQ(SceneGraph::GetPbrFragmentShaderName(2), "PbrFragmentShaderV120");
    EXPECT_STREQ(SceneGraph::GetPbrFragmentShaderName(4), "PbrFragmentShaderV130");
    // The third entry begins with a name that is asked for below but goes on with "_extra". A
    // plain substring search would find that name, so the lookup has to compare whole words
    // between the spaces.
    const QByteArray extensions("GL_ARB_shader_objects GL_ARB_framebuffer_object_extra GL_EXT_x");
    EXPECT_TRUE(SceneGraph::HasExtension(extensions, "GL_ARB_shader_objects"));
    EXPECT_FALSE(SceneGraph::HasExtension(extensions, "GL_ARB_framebuffer_object"));
    EXPECT_FALSE(SceneGraph::HasExtension(extensions, "GL_ARB"));
    EXPECT_TRUE(SceneGraph::IsIntelVendor("Intel Open Source Technology Center"));
    EXPECT_TRUE(SceneGraph::IsIntelVendor("INTEL"));
    EXPECT_FALSE(SceneGraph::IsIntelVendor("Mesa/X.org"));
    // The vendor says only "Mesa" in both calls, so the answer has to come from the renderer text:
    // one names Intel, the other does not.
    EXPECT_FALSE(SceneGraph::IsNonIntelDriver("Mesa", "Mesa Intel(R) UHD Graphics"));
    EXPECT_TRUE(SceneGraph::IsNonIntelDriver("Mesa", "llvmpipe"));
}

TEST(SceneGraph, FixedRenderSizeFitsIntoTheWindow)
{
    SceneGraph scene;
    scene.SetFixedRenderSize(true, 1920.0f, 1080.0f, true);
    float width = 0.0f;
    float height = 0.0f;
    // The window is larger than the fixed size in both directions, so the size is taken as it is
    // and not enlarged.
    scene.FitRenderSize(width, height, 2560.0f, 1440.0f);
    EXPECT_EQ(width, 1920.0f);
    EXPECT_EQ(height, 1080.0f);
    width = 1280.0f;
    height = 1000.0f;
    // The width is the tighter side here: 1280 / 1920 is 2/3, and 1080 * 2/3 gives 720. The height
    // of 1000 passed in is overwritten.
    scene.FitRenderSize(width, height, 1280.0f, 1000.0f);
    EXPECT_EQ(width, 1280.0f);
    EXPECT_EQ(height, 720.0f);

    // The height is 1080 * 1000 / 1920 = 562.5, cut to 562. The top edge comes from the uncut
    // height, (1000 - 562.5) / 2 = 218.75, cut to 218; starting from 562 would give 219. With the
    // last flag off, the next case stays at the origin.
    EXPECT_EQ(SceneGraph::ComputeViewRect(1000, 1000, true, 1920.0f, 1080.0f, true), QRect(0, 218, 1000, 562));
    EXPECT_EQ(SceneGraph::ComputeViewRect(1000, 1000, true, 1920.0f, 1080.0f, false), QRect(0, 0, 1000, 562));
    // The window has room to spare, so the size stays fixed and the margins are halved: (2000 -
    // 1920) / 2 = 40 and (1200 - 1080) / 2 = 60.
    EXPECT_EQ(SceneGraph::ComputeViewRect(2000, 1200, true, 1920.0f, 1080.0f, true), QRect(40, 60, 1920, 1080));
    EXPECT_EQ(SceneGraph::ComputeViewRect(700, 500, false, 1920.0f, 1080.0f, true), QRect(0, 0, 700, 500));
}

TEST(SceneGraph, ClearColourIsPremultipliedOnlyWhenAsked)
{
    const vec4 background(0.8f, 0.4f, 0.2f, 0.5f);
    // Each colour channel is multiplied by the alpha, 0.8 * 0.5 = 0.4 and 0.2 * 0.5 = 0.1, while
    // the alpha itself stays 0.5.
    const vec4 premultiplied = SceneGraph::ComputeClearColor(background, false, true);
    EXPECT_FLOAT_EQ(premultiplied.x, 0.4f);
    EXPECT_FLOAT_EQ(premultiplied.z, 0.1f);
    EXPECT_EQ(premultiplied.w, 0.5f);
    EXPECT_EQ(SceneGraph::ComputeClearColor(background, false, false).x, 0.8f);
    // The transparent flag wins over the background: colour and alpha both become zero.
    const vec4 transparent = SceneGraph::ComputeClearColor(background, true, true);
    EXPECT_EQ(transparent.x, 0.0f);
    EXPECT_EQ(transparent.w, 0.0f);
}

// Each test starts from the framed default camera, whose view is kept as the reference. The camera
// pointer is borrowed from the scene.
class SceneGraphFit : public ::testing::Test {
protected:
    void SetUp() override
    {
        camera = scene.GetCurrentCamera();
        camera->FrameScene();
        defaultView = camera->GetViewMatrix();
    }

    // Until this is called the scene has no garment to fit, which the first test below relies on.
    // The scene gets the address of cloth_, so tests may change its box afterwards and the next
    // fit sees the change.
    void AddClothController()
    {
        auto* cloth = new Controller();
        cloth->SetType(ELEMENT_CLOTH_CONTROLLER);
        Library::GetInstance()->AddController(cloth);
        scene.SetClothFitSource(&cloth_);
    }

    SceneGraph scene;
    Camera* camera = nullptr;
    mat4 defaultView;
    FixedFitSource cloth_;
};

TEST_F(SceneGraphFit, SceneWithoutGarmentFramesTheSceneFrom3000)
{
    camera->Translate(vec3(500.0f, 0.0f, 0.0f));
    scene.FitCameraToScene(false);
    ExpectSameView(*camera, defaultView);
    // The other fits do nothing without a garment.
    camera->Translate(vec3(500.0f, 0.0f, 0.0f));
    // The view is taken after the second move, so a fit that wrongly reset the camera to the
    // default would show.
    const mat4 moved = camera->GetViewMatrix();
    scene.FitCameraToGarment(false);
    scene.FitCameraToSelectedTrims(false);
    ExpectSameView(*camera, moved);
}

TEST_F(SceneGraphFit, GarmentBoxIsFramedFromItsDistance)
{
    AddClothController();
    cloth_.boxMinimum = vec3(-100.0f, 800.0f, -100.0f);
    cloth_.boxMaximum = vec3(100.0f, 1000.0f, 100.0f);
    cloth_.boxDistance = -200.0f;
    scene.FitCameraToGarment(false);
    // The box is a cube with sides of 200, so its diagonal is about 346.41. The distance of -200
    // is subtracted, which puts the camera at z = 546.41, level with the box centre at y = 900.
    const float diagonal = std::sqrt(3.0f) * 200.0f;
    EXPECT_NEAR(camera->GetPosition().z, diagonal + 200.0f, 1e-2f);
    EXPECT_NEAR(camera->GetPosition().y, 900.0f, 1e-2f);
    EXPECT_NEAR(camera->GetPivot().y, 900.0f, 1e-3f);
    EXPECT_FALSE(camera->IsFitted());
    scene.FitCameraToShownTrims(false);
    EXPECT_EQ(cloth_.lastItems, CameraFitSource::Items::ShownTrims);
    EXPECT_TRUE(camera->IsFitted());
}

TEST_F(SceneGraphFit, EmptyOrPointBoxesKeepTheDefaultCamera)
{
    AddClothController();
    // Nothing in the garment, a single point, and a box with NaN: never a
    // NaN in the camera; the scene fit keeps the default framing.
    struct Case {
        bool hasItems;
        vec3 minimum;
        vec3 maximum;
    };
    const float nan = std::nanf("");
    // The zero-sized box matters because its diagonal is 0 and gives no distance to stand at. The
    // NaN sits in one coordinate only, so checking the other coordinates would not find it.
    for (const Case& c : {Case{false, {0, 0, 0}, {0, 0, 0}}, Case{true, {50, 900, 0}, {50, 900, 0}},
                          Case{true, {nan, 0, 0}, {1, 1, 1}}}) {
        cloth_.hasItems = c.hasItems;
        cloth_.boxMinimum = c.minimum;
        cloth_.boxMaximum = c.maximum;
        scene.FitCameraToScene(false);
        ExpectFinite(*camera);
        ExpectSameView(*camera, defaultView);
        scene.FitCameraToGarment(false);
        scene.FitCameraToPatterns(false);
        ExpectFinite(*camera);
        ExpectSameView(*camera, defaultView);
    }
}
