/*
 * Checks a Camera against positions, extents and angles worked out by hand. Each test builds its
 * own Camera, so the only state shared between them is in two singletons: the FieldOfView setting,
 * which a Camera takes up when it is constructed, and the avatar in the Library, which the avatar
 * framing reads. Many expected numbers rest on the default perspective, 40 degrees with the near
 * plane at 10 mm, and on the viewport size, which is set first because the half extents follow
 * from its aspect. A camera with no rotation looks along −z, and lengths are in millimetres.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "Simulation/Base/MatrixMath.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/Ingredient/Avatar/AvatarManagerBase.h"
#include "Source/Ingredient/Element/ElementType.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/ColorAndStyle.h"
#include "Source/Ingredient/SceneGraph/Camera.h"

using namespace Quilvane;

namespace {

// Compares component by component, so the tolerance bounds each axis and not the distance between
// the points. Neighbouring floats near 3000 lie about 0.00024 apart, so results that went through
// sines and cosines at that distance are given a wider tolerance than the default. A tolerance of
// 0 demands exact equality.
void ExpectNear(const vec3& a, const vec3& b, float tolerance = 1e-3f)
{
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

} // namespace

// The 40 degrees holds only while the shared FieldOfView setting gives no usable angle of its own.
// The test after this one changes that setting and ends with an unusable value in it, so cameras
// built later still start at 40.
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
    EXPECT_TRUE(camera.IsActive());
    EXPECT_FALSE(camera.IsTransitioning());
    EXPECT_EQ(Camera::GetViewOrientationTypeNames(), QStringList({"Spherical", "Absolute"}));
}

// The setting is read once, during construction: the camera built before the change keeps 40 while
// the one built after it has 55. A later change of the setting therefore does not reach existing
// cameras.
TEST(Camera, NewCameraTakesTheFieldOfViewSettingWhenItGivesAPerspective)
{
    Camera before;
    ColorAndStyle::GetInstance()->FieldOfView = 55.0f;
    Camera after;
    EXPECT_EQ(before.GetFov(), 40.0f);
    EXPECT_EQ(after.GetFov(), 55.0f);
    // Only an angle strictly between 0 and 180 degrees gives a perspective, since half of it goes
    // through a tangent. Both ends of that range, a negative angle and a huge but finite one fall
    // back to 40.
    for (const float unusable : {0.0f, -10.0f, 180.0f, 1e30f}) {
        ColorAndStyle::GetInstance()->FieldOfView = unusable;
        Camera camera;
        EXPECT_EQ(camera.GetFov(), 40.0f) << unusable;
    }
}

// One half extent is the fixed one and the other follows the viewport's aspect; which one is fixed
// depends on the projection mode. Every resize has to work the dependent one out again.
TEST(Camera, ViewportKeepsTheExtentsOfEachProjection)
{
    Camera camera;
    camera.SetViewportSize(0, 0, 800, 600);
    // In perspective the extents are measured on the near plane: 10 · tan(20°) = 3.6397 for the
    // half height, and 3.6397 · 800 / 600 = 4.8530 for the half width.
    EXPECT_NEAR(camera.GetHalfHeight(), 3.6397f, 1e-4f);
    EXPECT_NEAR(camera.GetHalfWidth(), 4.8530f, 1e-4f);
    camera.SetOrthoWidth(400.0f);
    camera.SetViewportSize(0, 0, 400, 100);
    // The value given to SetOrthoWidth is the half width, not the full one. It stays at 400 and
    // the half height becomes 400 · 100 / 400 = 100.
    EXPECT_EQ(camera.GetHalfWidth(), 400.0f);
    EXPECT_EQ(camera.GetHalfHeight(), 100.0f);
    camera.SetOrthoHeight(50.0f);
    camera.SetViewportSize(0, 0, 200, 100);
    // Now the height is the fixed one: 50 stays, and the half width becomes 50 · 200 / 100 = 100.
    EXPECT_EQ(camera.GetHalfHeight(), 50.0f);
    EXPECT_EQ(camera.GetHalfWidth(), 100.0f);
    // The orthographic near value is −1: depth −1 maps onto the near plane.
    const mat4 p = camera.GetProjectionMatrix(false, false);
    // The eye looks along −z, so a near distance of −1 lies at z = +1, behind the eye. That point
    // has to come out at the near end of the depth range, −1.
    EXPECT_NEAR(Mat4TransformPointProjective(p, vec3(0.0f, 0.0f, 1.0f)).z, -1.0f, 1e-5f);
}

// A collapsed window (or the real-size mode before the screen resolution is
// known) keeps the extents it had instead of dividing by zero.
TEST(Camera, ViewportWithoutAreaKeepsTheExtents)
{
    // An orthoScaleMode of 0 selects the real-size mode, where the extents come from pixels and
    // dpi; a dpi of 0 means the resolution is not known yet.
    struct Case {
        const char* what;
        int mode;
        int orthoScaleMode;
        float dpi;
        int width, height;
    };
    const Case cases[] = {
        {"perspective, zero height", Camera::Perspective, 1, 0.0f, 800, 0},
        {"perspective, zero width", Camera::Perspective, 1, 0.0f, 0, 600},
        {"keep width, zero width", Camera::OrthographicWidth, 1, 0.0f, 0, 600},
        {"keep height, zero height", Camera::OrthographicHeight, 1, 0.0f, 800, 0},
        {"real size, no resolution", Camera::OrthographicWidth, 0, 0.0f, 800, 600},
        {"real size, negative height", Camera::OrthographicWidth, 0, 96.0f, 800, -5},
    };
    for (const Case& c : cases) {
        Camera camera;
        // A usable size comes first, so that there are sensible extents to keep when the unusable
        // one arrives.
        camera.SetViewportSize(0, 0, 800, 600);
        if (c.mode == Camera::OrthographicWidth)
            camera.SetOrthoWidth(400.0f);
        else if (c.mode == Camera::OrthographicHeight)
            camera.SetOrthoHeight(300.0f);
        camera.SetOrthoScaleMode(c.orthoScaleMode);
        camera.SetScreenDpi(c.dpi);
        // Read after the mode, scale and dpi setters, so that the comparison below covers the
        // resize alone and not what those setters may have changed.
        const float halfWidth = camera.GetHalfWidth();
        const float halfHeight = camera.GetHalfHeight();
        camera.SetViewportSize(0, 0, c.width, c.height);
        // The unusable size itself is still stored; only the extents derived from it are held
        // back.
        EXPECT_EQ(camera.GetViewportHeight(), c.height) << c.what;
        EXPECT_EQ(camera.GetHalfWidth(), halfWidth) << c.what;
        EXPECT_EQ(camera.GetHalfHeight(), halfHeight) << c.what;
        // Setters and the projection still see a usable aspect.
        camera.SetPerspective(40.0f, 10.0f, 1000.0f);
        EXPECT_TRUE(std::isfinite(camera.GetHalfWidth())) << c.what;
        const mat4 projection = camera.GetProjectionMatrix(false, false);
        for (int i = 0; i < 16; ++i)
            EXPECT_TRUE(std::isfinite(projection[i])) << c.what;
        // A comparison with NaN is false, so this rejects an undefined pixel size as well as a
        // negative one.
        EXPECT_EQ(camera.PixelSizeAt(vec3(0.0f, 0.0f, -100.0f), 8.0f) >= 0.0f, true) << c.what;
    }
}

// At 96 dpi, 960 pixels are 10 inches or 254 mm, which makes the half width 127; 480 pixels are
// 127 mm, half of which is 63.5. The 100 given to SetOrthoWidth has no influence in this mode.
TEST(Camera, RealSizeModeShowsMillimetresAtTheScreenResolution)
{
    Camera camera;
    camera.SetOrthoWidth(100.0f);
    camera.SetOrthoScaleMode(0);
    camera.SetScreenDpi(96.0f);
    camera.SetViewportSize(0, 0, 960, 480);
    EXPECT_EQ(camera.GetHalfWidth(), 127.0f);
    EXPECT_EQ(camera.GetHalfHeight(), 63.5f);
}

// The viewport starts at (20, 30) instead of the origin, so a conversion that forgot the offset in
// one direction would not come back to the same pixel. Perspective and orthographic projection
// both have to pass.
TEST(Camera, WindowAndWorldConversionsRoundTrip)
{
    for (const bool ortho : {false, true}) {
        Camera camera;
        camera.SetViewportSize(20, 30, 800, 600);
        if (ortho)
            camera.SetOrthoWidth(500.0f);
        camera.LookAt(vec3(300.0f, 1200.0f, 2500.0f), vec3(0.0f, 900.0f, 0.0f), vec3(0.0f, 1.0f, 0.0f));
        // The first point is the viewport's corner. The last one, with y 12.25 below the start at
        // 30, lies outside the viewport, where the mapping must go on linearly without clamping.
        for (const vec2 p : {vec2(20.0f, 30.0f), vec2(400.0f, 300.0f), vec2(777.5f, 12.25f)}) {
            const vec2 back = camera.ProjectToWindow(camera.WindowTopLeftToWorld(p));
            // Rounding of world points near a camera 2.5 m from the origin.
            EXPECT_NEAR(back.x, p.x, 0.05f) << ortho;
            EXPECT_NEAR(back.y, p.y, 0.05f) << ortho;
        }
        // The ray through the viewport centre is the view direction.
        vec3 origin, direction;
        // The centre in window pixels is 20 + 800 / 2 = 420 and 30 + 600 / 2 = 330.
        camera.PickRay(420, 330, origin, direction);
        ExpectNear(origin, camera.GetPosition());
        ExpectNear(direction, camera.GetViewDirection(), 1e-5f);
    }
}

TEST(Camera, NearPlaneProjectionAndRectangle)
{
    Camera camera;
    camera.SetViewportSize(0, 0, 800, 600);
    vec3 ahead(100.0f, 50.0f, -1000.0f);
    EXPECT_TRUE(camera.ProjectToNearPlane(ahead));
    // The point is scaled towards the eye by near over depth, 10 / 1000 = 0.01, so 100 becomes 1
    // and 50 becomes 0.5, on the plane z = −10.
    ExpectNear(ahead, vec3(1.0f, 0.5f, -10.0f), 1e-5f);
    // Behind the near plane: false, the eye point left in place.
    vec3 behind(100.0f, 50.0f, 5.0f);
    EXPECT_FALSE(camera.ProjectToNearPlane(behind));
    ExpectNear(behind, vec3(100.0f, 50.0f, 5.0f), 0.0f);
    // The rectangle test is strict: a point on the border is outside.
    EXPECT_TRUE(camera.IsInsideNearPlaneRect(vec3(100.0f, 50.0f, -1000.0f), vec2(0.0f, 0.0f), vec2(2.0f, 2.0f)));
    // Its projection is (1, 0.5), and the rectangle now begins at x = 1, so the point sits exactly
    // on the left border.
    EXPECT_FALSE(camera.IsInsideNearPlaneRect(vec3(100.0f, 50.0f, -1000.0f), vec2(1.0f, 0.0f), vec2(2.0f, 2.0f)));
    // A pixel is worth the full width of the view, twice the half width, divided by the viewport's
    // width in pixels.
    EXPECT_EQ(camera.PixelsToWorld(10.0f), 10.0f * 2.0f * camera.GetHalfWidth() / 800.0f);
    camera.SetViewportSize(0, 0, 0, 600);
    // With a width of zero there is no pixel size to divide out, and the result is 0 instead of
    // infinity.
    EXPECT_EQ(camera.PixelsToWorld(10.0f), 0.0f);
}

TEST(Camera, PoseMovesAndAims)
{
    Camera camera;
    camera.SetPosition(vec3(0.0f, 920.0f, 3000.0f));
    ExpectNear(camera.GetPosition(), vec3(0.0f, 920.0f, 3000.0f));
    ExpectNear(camera.GetViewDirection(), vec3(0.0f, 0.0f, -1.0f));
    camera.Translate(vec3(10.0f, 0.0f, 0.0f));
    ExpectNear(camera.GetPosition(), vec3(10.0f, 920.0f, 3000.0f));
    // The box is 200 mm along each axis with its centre at (0, 100, −100). The centre becomes the
    // pivot, and the camera backs off along +z by the box diagonal, √3 · 200 ≈ 346.4.
    camera.FrameBox(vec3(-100.0f, 0.0f, -200.0f), vec3(100.0f, 200.0f, 0.0f));
    ExpectNear(camera.GetPivot(), vec3(0.0f, 100.0f, -100.0f));
    const float diagonal = std::sqrt(3.0f) * 200.0f;
    ExpectNear(camera.GetPosition(), vec3(0.0f, 100.0f, -100.0f + diagonal));
    // A quarter turn about the vertical through the pivot.
    camera.RotateAroundPivot(1.5707964f, camera.GetPivot(), vec3(0.0f, 1.0f, 0.0f));
    ExpectNear(camera.GetPosition(), vec3(diagonal, 100.0f, -100.0f));
    ExpectNear(camera.GetViewDirection(), vec3(-1.0f, 0.0f, 0.0f));
}

TEST(Camera, StereoEyesSitHalfTheSeparationApart)
{
    Camera camera;
    camera.SetPosition(vec3(0.0f, 0.0f, 1000.0f));
    // A view matrix takes world to eye space. Its inverse is the pose of the eye, and the
    // translation of that pose is the eye's world position. With the initial separation of 30 mm,
    // each eye lies 15 mm to its side of the camera.
    const vec3 left = Mat4GetTranslation(Mat4InverseRigid(camera.GetEyeViewMatrix(true, true)));
    const vec3 right = Mat4GetTranslation(Mat4InverseRigid(camera.GetEyeViewMatrix(true, false)));
    ExpectNear(left, vec3(-15.0f, 0.0f, 1000.0f));
    ExpectNear(right, vec3(15.0f, 0.0f, 1000.0f));
}

TEST(Camera, ResolutionGateShrinksThePicture)
{
    Camera camera;
    camera.SetViewportSize(0, 0, 100, 100);
    // Element 0 is the horizontal scale of the projection. Dividing it by 1.3 draws everything
    // smaller and leaves a margin around the picture.
    const float plain = camera.GetProjectionMatrix(false, false)[0];
    camera.SetResolutionGate(true);
    EXPECT_EQ(camera.GetOverScan(), 1.3f);
    EXPECT_EQ(camera.GetViewScale(), 1.3f);
    EXPECT_NEAR(camera.GetProjectionMatrix(false, false)[0], plain / 1.3f, 1e-5f);
    camera.SetResolutionGate(false);
    EXPECT_EQ(camera.GetViewScale(), 1.0f);
}

TEST(Camera, NamedViewsLookFromTheirSides)
{
    Camera camera;
    camera.FrameScene();
    ExpectNear(camera.GetPosition(), vec3(0.0f, 0.0f, 3000.0f));
    camera.FrameTop();
    // Top and bottom views are both 2500 mm away from the height of 1000 mm: 1000 + 2500 = 3500
    // and 1000 − 2500 = −1500. The front view stays at height 0 and 3000 mm away.
    ExpectNear(camera.GetPosition(), vec3(0.0f, 3500.0f, 0.0f));
    ExpectNear(camera.GetViewDirection(), vec3(0.0f, -1.0f, 0.0f));
    camera.FrameBottom();
    ExpectNear(camera.GetPosition(), vec3(0.0f, -1500.0f, 0.0f));
    ExpectNear(camera.GetViewDirection(), vec3(0.0f, 1.0f, 0.0f));
    camera.FrameBack();
    ExpectNear(camera.GetPosition(), vec3(0.0f, 0.0f, -3000.0f), 1e-2f);
    // The diagonal views keep the distance of 3000 mm and share it equally between x and z, about
    // 2121.3 each. Left is the +x side.
    const float d = 3000.0f / std::sqrt(2.0f);
    camera.FrameFrontLeft();
    ExpectNear(camera.GetPosition(), vec3(d, 0.0f, d), 1e-2f);
    camera.FrameFrontRight();
    ExpectNear(camera.GetPosition(), vec3(-d, 0.0f, d), 1e-2f);
    camera.FrameLeft();
    ExpectNear(camera.GetPosition(), vec3(3000.0f, 0.0f, 0.0f), 1e-2f);
    EXPECT_NEAR(camera.GetHorizontalAngle(), 90.0f, 1e-3f);
    // The angle setters swing the camera around the scene's origin instead of turning it on the
    // spot, which is why the distance checked at the end is still 3000 after both.
    camera.SetHorizontalAngle(-30.0f);
    EXPECT_NEAR(camera.GetHorizontalAngle(), -30.0f, 1e-3f);
    camera.SetVerticalAngle(20.0f);
    EXPECT_NEAR(camera.GetVerticalAngle(), 20.0f, 1e-3f);
    EXPECT_NEAR(camera.DistanceTo(vec3(0.0f, 0.0f, 0.0f)), 3000.0f, 1e-1f);
}

namespace {

// Avatars standing on the floor, 1800 mm tall, centred at x 100, z -50.
class BoxedAvatars : public AvatarManagerBase {
public:
    bool IsShowArrangementPoint() const override { return false; }
    void SetShowArrangementPoint(bool /*show*/) override {}
    void RefreshSkinning() override {}
    // Returning true reports that there is something to frame. The box is off centre in x and z,
    // so that framing around the origin would give visibly different numbers.
    bool GetBoundingBox(vec3& minimum, vec3& maximum) const override
    {
        minimum = vec3(-100.0f, 0.0f, -200.0f);
        maximum = vec3(300.0f, 1800.0f, 100.0f);
        return true;
    }
};

} // namespace

TEST(Camera, FrameAvatarFromBottomLooksAtAHeightAboveTheFeet)
{
    Camera camera;
    // Without avatars: the front framing of the scene centre, turned.
    camera.FrameAvatarFromBottom(500.0f, 90.0f, 2000.0f);
    ExpectNear(camera.GetPosition(), vec3(2000.0f, 0.0f, 0.0f), 1e-2f);
    ExpectNear(camera.GetPivot(), vec3(0.0f, 0.0f, 0.0f));

    BoxedAvatars avatars;
    Library::GetInstance()->SetAvatar(&avatars);
    camera.FrameAvatarFromBottom(500.0f, 0.0f, 2000.0f);
    // The box centre gives x = 100 and z = −50 + 2000 = 1950, while y is the feet at 0 plus 500.
    ExpectNear(camera.GetPosition(), vec3(100.0f, 500.0f, 1950.0f), 1e-2f);
    ExpectNear(camera.GetViewDirection(), vec3(0.0f, 0.0f, -1.0f));
    // The pivot is the centre of the box, at half of 1800, and not the point 500 mm up that the
    // camera looks at.
    ExpectNear(camera.GetPivot(), vec3(100.0f, 900.0f, -50.0f));
    // The turn is about the vertical through the framed point.
    camera.FrameAvatarFromBottom(500.0f, 180.0f, 2000.0f);
    ExpectNear(camera.GetPosition(), vec3(100.0f, 500.0f, -2050.0f), 1e-1f);
    ExpectNear(camera.GetViewDirection(), vec3(0.0f, 0.0f, 1.0f), 1e-4f);
    // The avatars are a local object and the Library outlives this test, so the Library has to let
    // go of them before the scope ends.
    Library::GetInstance()->SetAvatar(nullptr);
}

TEST(Camera, FocusOnKeepsClearOfTheNearPlane)
{
    Camera camera;
    camera.SetViewportSize(0, 0, 800, 600);
    camera.FocusOn(vec3(100.0f, 200.0f, 300.0f), vec3(0.0f, 0.0f, 1.0f), 0.0f, false);
    // A size of 0 still leaves 20 mm between camera and target, twice the near distance, so the
    // target is not cut off.
    ExpectNear(camera.GetPosition(), vec3(100.0f, 200.0f, 320.0f));
    // A size that needs more room than the near plane gives.
    camera.FocusOn(vec3(0.0f, 0.0f, 0.0f), vec3(0.0f, 0.0f, 1.0f), 364.0f, false);
    // By similar triangles, a half height of 3.64 at distance 10 grows to 364 at 10 · 364 / 3.64,
    // or about 1000 mm.
    EXPECT_NEAR(camera.GetPosition().z, 10.0f * 364.0f / camera.GetHalfHeight(), 1e-1f);
    // Without extents (a camera not yet fitted) the distance stays finite.
    camera.SetOrthoExtents(0.0f, 0.0f);
    camera.FocusOn(vec3(0.0f, 0.0f, 0.0f), vec3(0.0f, 0.0f, 1.0f), 50.0f, false);
    ExpectNear(camera.GetPosition(), vec3(0.0f, 0.0f, 70.0f));
}

TEST(Camera, TransitionRunsOneSecondOnTheCameraClock)
{
    Camera camera;
    camera.SetPosition(vec3(0.0f, 0.0f, 1000.0f));
    camera.StartTransition(1.9f, vec3(1000.0f, 0.0f, 0.0f), vec3(0.0f, 0.0f, 0.0f), vec3(0.0f, 1.0f, 0.0f));
    EXPECT_TRUE(camera.IsInTransition());
    // Days of running time leave the steps as fine as on the first second.
    const double start = 4.0 * 24.0 * 3600.0 + 0.123;
    // The first step only fixes the start time, so the camera has not moved yet. Progress is
    // measured from here and not from the call to StartTransition.
    camera.StepTransition(start);
    ExpectNear(camera.GetPosition(), vec3(0.0f, 0.0f, 1000.0f));
    camera.StepTransition(start + 0.5);
    // Half-way along the straight line, turned half of the quarter turn.
    ExpectNear(camera.GetPosition(), vec3(500.0f, 0.0f, 500.0f), 1e-1f);
    const float s = std::sqrt(0.5f);
    ExpectNear(camera.GetViewDirection(), vec3(-s, 0.0f, -s), 1e-4f);
    EXPECT_TRUE(camera.IsTransitioning());
    // One second after the first step the transition is complete, whatever the 1.9 passed at the
    // start. The last step lands on the target pose and clears the transitioning flag.
    camera.StepTransition(start + 1.0);
    ExpectNear(camera.GetPosition(), vec3(1000.0f, 0.0f, 0.0f), 1e-1f);
    ExpectNear(camera.GetViewDirection(), vec3(-1.0f, 0.0f, 0.0f), 1e-4f);
    EXPECT_FALSE(camera.IsTransitioning());
    // An animated focus starts the same way and the camera's own clock runs.
    camera.FocusOn(vec3(0.0f, 0.0f, 0.0f), vec3(0.0f, 0.0f, 1.0f), 0.0f, true);
    EXPECT_TRUE(camera.IsTransitioning());
    EXPECT_GE(camera.ReadClock(), 0.0);
    EXPECT_LT(camera.ReadClock(), 60.0);
}

TEST(Camera, DollyPanAndOrthographicZoom)
{
    Camera camera;
    camera.SetViewportSize(0, 0, 800, 600);
    camera.SetPosition(vec3(0.0f, 0.0f, 1500.0f));
    // Near the pivot the step is never below 10 mm.
    camera.DollyTowardsPivot(1.0f);
    // The argument's sign gives the direction and its size the step, raised to 10 mm if smaller: 1
    // moves from 1500 to 1490 and −0.0001 moves back to 1500. The 100 further down is above that
    // floor and moves the full 100 mm.
    EXPECT_NEAR(camera.GetPosition().z, 1490.0f, 1e-3f);
    camera.DollyTowardsPivot(-0.0001f);
    EXPECT_NEAR(camera.GetPosition().z, 1500.0f, 1e-3f);
    camera.DollyTowardsPivot(100.0f);
    EXPECT_NEAR(camera.GetPosition().z, 1400.0f, 1e-2f);
    // With the pivot exactly at the near distance the depth-scaled rule moves
    // the pivot's plane with the mouse.
    camera.SetPosition(vec3(0.0f, 0.0f, 10.0f));
    camera.PanByPixels(800, 600, vec2(80.0f, 0.0f));
    // 80 of 800 pixels is a tenth of the view, or 0.2 half widths. The camera moves against the
    // mouse so that the scene follows it.
    EXPECT_NEAR(camera.GetPosition().x, -0.2f * camera.GetHalfWidth(), 1e-4f);
    // A window without a size must not put an infinity or NaN into the position, since later moves
    // would carry it on.
    camera.PanByPixels(0, 0, vec2(80.0f, 0.0f));
    EXPECT_TRUE(std::isfinite(camera.GetPosition().x));

    camera.SetOrthoWidth(400.0f);
    camera.SetDistance(395.0f);
    // 10 is the smallest half width, and further notches inwards leave it there. The half height
    // follows the aspect: 10 · 600 / 800 = 7.5.
    EXPECT_EQ(camera.GetHalfWidth(), 10.0f);
    EXPECT_EQ(camera.GetHalfHeight(), 7.5f);
    for (int i = 0; i < 20; ++i)
        camera.ZoomOrthoByWheel(-120);
    EXPECT_EQ(camera.GetHalfWidth(), 10.0f);
    // At a factor of 1.24 per notch, 33 notches are enough to go from 10 to the upper limit of
    // 10000; the others must leave it unchanged.
    for (int i = 0; i < 200; ++i)
        camera.ZoomOrthoByWheel(120);
    EXPECT_EQ(camera.GetHalfWidth(), 10000.0f);
    EXPECT_NEAR(camera.GetHalfHeight(), 7500.0f, 0.01f);
    // Back to a width away from both limits, since at a limit the zoom could not change anything.
    camera.SetOrthoWidth(400.0f);
    // The cursor is off the centre, so zooming alone would shift the point beneath it. The camera
    // has to move sideways as well to hold that point in place.
    const vec2 cursor(600.0f, 100.0f);
    const vec2 before = camera.NormalizedToWorld2D(camera.WindowToNormalized(cursor));
    camera.ZoomOrthoAtCursor(120, cursor);
    // Without this check, a zoom that did nothing would pass the two comparisons below.
    EXPECT_NE(camera.GetHalfWidth(), 400.0f);
    const vec2 after = camera.NormalizedToWorld2D(camera.WindowToNormalized(cursor));
    EXPECT_NEAR(after.x, before.x, 1e-2f);
    EXPECT_NEAR(after.y, before.y, 1e-2f);
}

// A notch out multiplies by 1.24 and a notch in divides by it: 400 becomes 496, then 400 again,
// then about 322.6. Taking 24 percent off instead would turn 496 into 377, and the view would
// drift with each pair. The starting widths stay clear of the limits of 10 and 10000, where a
// cut-off step could not be undone.
TEST(Camera, AWheelNotchInUndoesANotchOut)
{
    Camera camera;
    camera.SetViewportSize(0, 0, 800, 600);
    for (const float start : {37.0f, 400.0f, 2345.0f}) {
        camera.SetOrthoWidth(start);
        camera.ZoomOrthoByWheel(120);
        const float out = camera.GetHalfWidth();
        EXPECT_NEAR(out / start, 1.24f, 1e-5f) << start;
        camera.ZoomOrthoByWheel(-120);
        EXPECT_NEAR(camera.GetHalfWidth(), start, start * 1e-5f) << start;
        camera.ZoomOrthoByWheel(-120);
        EXPECT_NEAR(start / camera.GetHalfWidth(), 1.24f, 1e-5f) << start;
        // Small touchpad steps out and back in come back as well.
        camera.SetOrthoWidth(start);
        for (int i = 0; i < 4; ++i)
            camera.ZoomOrthoByWheel(30);
        for (int i = 0; i < 4; ++i)
            camera.ZoomOrthoByWheel(-30);
        EXPECT_NEAR(camera.GetHalfWidth(), start, start * 1e-5f) << start;
    }
}

// The source is moved away from the defaults first, so that a field left out of the assignment
// would show up as a default value in the copy.
TEST(Camera, CopyCarriesTheViewAndEveryField)
{
    Camera source;
    source.SetName(QStringLiteral("Saved View"));
    source.SetViewportSize(0, 0, 640, 480);
    source.SetOrthoWidth(250.0f);
    source.LookAt(vec3(100.0f, 200.0f, 900.0f), vec3(0.0f, 100.0f, 0.0f), vec3(0.0f, 1.0f, 0.0f));
    source.SetViewOrientationType(1);
    source.SetResolutionGate(true);
    source.SetFilmOffsetX(50.0f);
    source.AdjustEyeSeparation(100.0f);
    source.SetActive(false);
    Camera copy;
    copy = source;
    EXPECT_EQ(copy.GetName(), QStringLiteral("Saved View"));
    EXPECT_FALSE(copy.IsActive());
    EXPECT_EQ(copy.GetProjectionMode(), Camera::OrthographicWidth);
    EXPECT_EQ(copy.GetHalfHeight(), source.GetHalfHeight());
    EXPECT_EQ(copy.GetViewportWidth(), 640);
    EXPECT_EQ(copy.GetViewOrientationType(), 1);
    EXPECT_EQ(copy.GetOverScan(), 1.3f);
    // The setter's 50 is read back as 0.5, so the getter does not return the number that was
    // passed in.
    EXPECT_EQ(copy.GetFilmOffsetX(), 0.5f);
    // The change of 100 on top of the initial 30 gives 80, not 130.
    EXPECT_EQ(copy.GetEyeSeparation(), 80.0f);
    // Compared exactly: the matrix must be the same bit for bit, not one rebuilt with new
    // rounding.
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(copy.GetViewMatrix()[i], source.GetViewMatrix()[i]);
}

TEST(Camera, OnlyAnInactiveCameraIsPickedAndOrientationAnglesFollowThePose)
{
    Camera camera;
    // This pick and the one after it have identical arguments, so only the active flag can explain
    // the different outcome.
    camera.SelectByPick(vec3(0.0f, 0.0f, 0.0f), vec3(0.0f, 0.0f, -1.0f), false, false, nullptr);
    EXPECT_FALSE(camera.IsSelected());
    camera.SetActive(false);
    camera.SelectByPick(vec3(0.0f, 0.0f, 0.0f), vec3(0.0f, 0.0f, -1.0f), false, false, nullptr);
    EXPECT_TRUE(camera.IsSelected());

    // Looking down and to the left: pitch −30°, yaw 90°, no roll.
    camera.SetOrientation(vec3(0.0f, 1.0f, 0.0f), 1.5707964f);
    // The axis is the camera's own x axis taken to world space, and the centre is its own
    // position. The camera therefore tilts on the spot, and no roll comes in.
    camera.RotateAroundPivot(-30.0f * kPi / 180.0f, camera.GetPosition(),
                             Mat4TransformVector(camera.GetPose(), vec3(1.0f, 0.0f, 0.0f)));
    ExpectNear(camera.GetOrientationAngles(), vec3(-30.0f, 90.0f, 0.0f), 1e-3f);
    // The sign is opposite to the pitch: a camera looking 30 degrees down has a vertical angle of
    // +30.
    EXPECT_NEAR(camera.GetVerticalAngle(), 30.0f, 1e-3f);
    // The export angles of a camera looking along −z are all zero; looking
    // along +z the yaw turns back to zero and the roll is a half turn.
    camera.SetOrientation(vec3(0.0f, 1.0f, 0.0f), 0.0f);
    ExpectNear(camera.GetExportAngles(), vec3(0.0f, 0.0f, 0.0f), 1e-6f);
    // Export angles are in radians, unlike the orientation angles above. A half turn about y
    // equals half turns about z and x together, which is how the yaw can be zero here.
    camera.SetOrientation(vec3(0.0f, 1.0f, 0.0f), kPi);
    const vec3 back = camera.GetExportAngles();
    EXPECT_NEAR(back.y, 0.0f, 1e-5f);
    EXPECT_NEAR(back.z, kPi, 1e-6f);
}
