/*
 * Checks a Camera's defaults, view extents, pose, stereo eyes and resolution gate through its
 * public methods, without drawing anything. A new camera takes its field of view from the shared
 * ColorAndStyle instance. In the extent checks the projection is chosen first and the viewport
 * size set after it, since the half extents depend on both.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "Simulation/MatrixMath.h"
#include "Source/Ingredient/Camera.h"
#include "Source/Ingredient/ColorAndStyle.h"
#include "Source/Ingredient/ElementType.h"

using namespace Quilvane;

namespace {

void ExpectNear(const vec3& a, const vec3& b, float tolerance = 1e-3f)
{
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

} // namespace

TEST(Camera, NewCameraDefaults)
{
    Camera camera;
    EXPECT_EQ(camera.GetType(), ELEMENT_CAMERA);
    EXPECT_EQ(camera.GetName(), QStringLiteral("Default Camera"));
    EXPECT_EQ(camera.GetFov(), 40.0f);
    EXPECT_EQ(camera.GetNear(), 10.0f);
    EXPECT_EQ(camera.GetFar(), 100000.0f);
    EXPECT_EQ(camera.GetViewportWidth(), 100);
    EXPECT_FALSE(camera.IsVisible());
    EXPECT_EQ(camera.GetOverScan(), 1.0f);
    EXPECT_TRUE(camera.IsGateMaskOn());
    EXPECT_FALSE(camera.IsResolutionGateOn());
}

TEST(Camera, NewCameraTakesTheFieldOfViewSettingWhenItGivesAPerspective)
{
    Camera before;
    ColorAndStyle::GetInstance()->FieldOfView = 55.0f;
    Camera after;
    // The setting is read when a camera is made, so one that already exists keeps its angle.
    EXPECT_EQ(before.GetFov(), 40.0f);
    EXPECT_EQ(after.GetFov(), 55.0f);
    // A perspective needs an angle above 0 and below 180 degrees; for anything else the camera
    // falls back to 40.
    for (const float unusable : {0.0f, -10.0f, 180.0f, 1e30f}) {
        ColorAndStyle::GetInstance()->FieldOfView = unusable;
        Camera camera;
        EXPECT_EQ(camera.GetFov(), 40.0f) << unusable;
    }
}

TEST(Camera, ViewportKeepsTheExtentsOfEachProjection)
{
    Camera camera;
    camera.SetViewportSize(0, 0, 800, 600);
    // Half the height of the near plane is 10 · tan(20°) = 3.6397, and the 800 by 600 aspect makes
    // the half width 3.6397 · 4/3 = 4.8530.
    EXPECT_NEAR(camera.GetHalfHeight(), 3.6397f, 1e-4f);
    EXPECT_NEAR(camera.GetHalfWidth(), 4.8530f, 1e-4f);
    camera.SetOrthoWidth(400.0f);
    camera.SetViewportSize(0, 0, 400, 100);
    // The orthographic width fixes the half width, and the height follows the window: 400 ·
    // 100/400 = 100.
    EXPECT_EQ(camera.GetHalfWidth(), 400.0f);
    EXPECT_EQ(camera.GetHalfHeight(), 100.0f);
    camera.SetOrthoHeight(50.0f);
    camera.SetViewportSize(0, 0, 200, 100);
    // Now the height is the fixed one, so the width follows: 50 · 200/100 = 100.
    EXPECT_EQ(camera.GetHalfHeight(), 50.0f);
    EXPECT_EQ(camera.GetHalfWidth(), 100.0f);
    // The orthographic near value is −1: depth −1 maps onto the near plane.
    const mat4 p = camera.GetProjectionMatrix(false, false);
    EXPECT_NEAR(Mat4TransformPointProjective(p, vec3(0.0f, 0.0f, 1.0f)).z, -1.0f, 1e-5f);
    // A collapsed window gives no infinities.
    camera.SetPerspective(40.0f, 10.0f, 1000.0f);
    camera.SetViewportSize(0, 0, 0, 0);
    EXPECT_TRUE(std::isfinite(camera.GetHalfWidth()));
}

TEST(Camera, PoseMovesAndAims)
{
    Camera camera;
    camera.SetPosition(vec3(0.0f, 920.0f, 3000.0f));
    ExpectNear(camera.GetPosition(), vec3(0.0f, 920.0f, 3000.0f));
    ExpectNear(camera.GetViewDirection(), vec3(0.0f, 0.0f, -1.0f));
    camera.Translate(vec3(10.0f, 0.0f, 0.0f));
    ExpectNear(camera.GetPosition(), vec3(10.0f, 920.0f, 3000.0f));
    camera.AimAtBox(vec3(-100.0f, 0.0f, -200.0f), vec3(100.0f, 200.0f, 0.0f));
    ExpectNear(camera.GetPivot(), vec3(0.0f, 100.0f, -100.0f));
    // The box measures 200 along each axis. The camera keeps its direction and backs off from the
    // centre by the box's diagonal, about 346.4.
    const float diagonal = std::sqrt(3.0f) * 200.0f;
    ExpectNear(camera.GetPosition(), vec3(0.0f, 100.0f, -100.0f + diagonal));
    // A quarter turn about the vertical through the pivot.
    camera.RotateAroundPivot(1.5707964f, camera.GetPivot(), vec3(0.0f, 1.0f, 0.0f));
    // A positive turn about +y carries +z to +x, so the offset from the pivot moves from z to x
    // and the view turns from -z to -x.
    ExpectNear(camera.GetPosition(), vec3(diagonal, 100.0f, -100.0f));
    ExpectNear(camera.GetViewDirection(), vec3(-1.0f, 0.0f, 0.0f));
}

TEST(Camera, StereoEyesSitHalfTheSeparationApart)
{
    Camera camera;
    camera.SetPosition(vec3(0.0f, 0.0f, 1000.0f));
    // A view matrix maps world to eye, so the translation of its inverse is the eye's place in the
    // world.
    const vec3 left = Mat4GetTranslation(Mat4InverseRigid(camera.GetEyeViewMatrix(true, true)));
    const vec3 right = Mat4GetTranslation(Mat4InverseRigid(camera.GetEyeViewMatrix(true, false)));
    ExpectNear(left, vec3(-15.0f, 0.0f, 1000.0f));
    ExpectNear(right, vec3(15.0f, 0.0f, 1000.0f));
}

TEST(Camera, ResolutionGateShrinksThePicture)
{
    Camera camera;
    camera.SetViewportSize(0, 0, 100, 100);
    const float plain = camera.GetProjectionMatrix(false, false)[0];
    camera.SetResolutionGate(true);
    EXPECT_EQ(camera.GetOverScan(), 1.3f);
    EXPECT_EQ(camera.GetViewScale(), 1.3f);
    // Element 0 scales x. The gate's overscan widens the view by 1.3, which divides that scale by
    // 1.3.
    EXPECT_NEAR(camera.GetProjectionMatrix(false, false)[0], plain / 1.3f, 1e-5f);
    camera.SetResolutionGate(false);
    EXPECT_EQ(camera.GetViewScale(), 1.0f);
}
