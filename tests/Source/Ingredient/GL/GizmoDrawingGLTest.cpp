// The gizmo's OpenGL drawing: each handle shows where the CPU pick finds
// it, and the drawing leaves the matrices and the state as it found them.
#include <memory>

#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions_2_1>
#include <gtest/gtest.h>

#include "Simulation/Base/MatrixMath.h"
#include "Source/Ingredient/GL/GizmoDrawingGL.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "Source/Ingredient/Transform/Gizmo.h"
#include "Source/Renderer/GLFunctions.h"
#include "support/render/GLTestView.h"

using namespace Quilvane;
using namespace QuilvanixTest;

namespace {

constexpr int kWidth = 240;
constexpr int kHeight = 200;

// Gives each test a black framebuffer, a camera aimed at the origin and a gizmo in the world
// frame, so that drawn pixels and CPU picks can be compared in the same viewport.
class GizmoDrawGL : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed ASSERT here skips the test body, but TearDown still runs, which is why it
        // checks frame for null.
        ASSERT_TRUE(view.IsValid()) << qPrintable(view.GetError());
        ASSERT_TRUE(view.MakeCurrent());
        frame = std::make_unique<QOpenGLFramebufferObject>(kWidth, kHeight);
        ASSERT_TRUE(frame->bind());
        gl = GetGLFunctions();
        ASSERT_NE(gl, nullptr);
        gl->glViewport(0, 0, kWidth, kHeight);
        gl->glMatrixMode(GL_MODELVIEW);
        gl->glLoadIdentity();
        gl->glDisable(GL_DEPTH_TEST);
        gl->glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        gl->glClear(GL_COLOR_BUFFER_BIT);
        // Drains errors left by the set-up, so that a later glGetError speaks for the gizmo's
        // drawing alone.
        while (gl->glGetError() != GL_NO_ERROR) {}

        camera.SetViewportSize(0, 0, kWidth, kHeight);
        camera.SetPerspective(40.0f, 10.0f, 100000.0f);
        // The eye lies off all three axes, so none of the handles is seen end-on.
        camera.LookAt(vec3(600.0f, 500.0f, 700.0f), vec3(0, 0, 0), vec3(0, 1, 0));
        gizmo.SetCamera(&camera);
        gizmo.SetWorld();
        InstallGizmoDrawing();
    }
    void TearDown() override
    {
        if (frame)
            frame->release();
    }

    // The screen point of a point of the gizmo's layout (world frame).
    vec2 ScreenOf(const vec3& local) const
    {
        // Only the centre goes through the perspective projection. The offset is turned into view
        // space and its x and y are added as pixels, so one layout unit spans one pixel whatever
        // the camera's distance.
        const vec2 c = camera.ProjectToViewport(vec3(0, 0, 0));
        const vec3 v = Mat4TransformVector(camera.GetViewMatrix(), local);
        return vec2(c.x + v.x, c.y + v.y);
    }

    // Whether a pixel within one of the viewport point (y up) has the colour
    // channel strong and the others weak.
    static bool ShowsChannel(const QImage& image, const vec2& at, int channel)
    {
        const int x0 = static_cast<int>(at.x);
        // Viewport y counts up while image rows count down from the top: y = 50 becomes row 149 of
        // 200.
        const int y0 = kHeight - 1 - static_cast<int>(at.y);
        // The 3 × 3 search absorbs rounding between the computed point and the pixels a thin line
        // really covers. The point must lie at least one pixel inside the image.
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                const QRgb p = image.pixel(x0 + dx, y0 + dy);
                const int v[3] = {qRed(p), qGreen(p), qBlue(p)};
                // The modulo picks the two other channels: for blue, 2, they are 0 and 1.
                if (v[channel] > 200 && v[(channel + 1) % 3] < 80 && v[(channel + 2) % 3] < 80)
                    return true;
            }
        }
        return false;
    }

    // Declared before frame and so destroyed after it: the framebuffer object is released while
    // its context still exists.
    GLTestView view;
    std::unique_ptr<QOpenGLFramebufferObject> frame;
    QOpenGLFunctions_2_1* gl = nullptr;
    Camera camera;
    Gizmo gizmo;
    Element target;
};

} // namespace

TEST_F(GizmoDrawGL, HandlesAreDrawnWhereThePickFindsThem)
{
    const mat4 identity = Mat4Identity();
    // With the identity matrix the gizmo sits at the world origin, which is the centre ScreenOf
    // assumes.
    gizmo.Draw(&target, false, identity, vec2(0, 0));
    EXPECT_EQ(gl->glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    const QImage image = frame->toImage();
    struct Case {
        vec3 local;
        int handle;
        int channel;
    };
    // The move handles are sampled along their axes, X on both sides of the centre. The rotation
    // handles are sampled at 45 degrees on a circle of radius 80 in the plane across their axis:
    // 80 / √2 = 56.57. The channel follows the axis: X red, Y green, Z blue.
    const Case cases[] = {
        {vec3(50, 0, 0), Gizmo::HandleMoveX, 0},
        {vec3(-50, 0, 0), Gizmo::HandleMoveX, 0},
        {vec3(0, 50, 0), Gizmo::HandleMoveY, 1},
        {vec3(0, 0, 60), Gizmo::HandleMoveZ, 2},
        {vec3(56.57f, 56.57f, 0), Gizmo::HandleRotateZ, 2},
        {vec3(0, -56.57f, -56.57f), Gizmo::HandleRotateX, 0},
    };
    for (const Case& c : cases) {
        const vec2 at = ScreenOf(c.local);
        EXPECT_EQ(gizmo.PickHandle(&target, identity, at), c.handle) << c.handle;
        EXPECT_TRUE(ShowsChannel(image, at, c.channel)) << c.handle;
    }
    // Far from every handle: nothing drawn and nothing picked.
    const vec2 centre = ScreenOf(vec3(0, 0, 0));
    // About 135 pixels from the centre (100 across, 90 up), well outside the circles of radius 80,
    // yet still inside the 240 × 200 image.
    const vec2 empty(centre.x - 100.0f, centre.y + 90.0f);
    EXPECT_EQ(gizmo.PickHandle(&target, identity, empty), Gizmo::kNoPick);
    EXPECT_EQ(image.pixel(static_cast<int>(empty.x), kHeight - 1 - static_cast<int>(empty.y)), qRgb(0, 0, 0));
}

TEST_F(GizmoDrawGL, DrawingRestoresTheMatricesAndState)
{
    // Values that differ from the OpenGL defaults, so drawing that merely reset the state instead
    // of saving it would fail below.
    gl->glEnable(GL_LIGHTING);
    gl->glMatrixMode(GL_PROJECTION);
    gl->glLoadIdentity();
    gl->glScalef(2.0f, 2.0f, 2.0f);
    gl->glMatrixMode(GL_MODELVIEW);
    gl->glLoadIdentity();
    gl->glTranslatef(1.0f, 2.0f, 3.0f);
    gizmo.Draw(&target, false, Mat4Identity(), vec2(0, 0));
    EXPECT_EQ(gl->glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_TRUE(gl->glIsEnabled(GL_LIGHTING));
    EXPECT_FALSE(gl->glIsEnabled(GL_LINE_STIPPLE));
    GLint mode = 0;
    gl->glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_MODELVIEW);
    GLfloat m[16];
    gl->glGetFloatv(GL_PROJECTION_MATRIX, m);
    // OpenGL stores matrices by column: m[0] is the x scale, and m[14] below is the z translation.
    EXPECT_FLOAT_EQ(m[0], 2.0f);
    gl->glGetFloatv(GL_MODELVIEW_MATRIX, m);
    EXPECT_FLOAT_EQ(m[14], 3.0f);
    GLfloat width = 0.0f;
    gl->glGetFloatv(GL_LINE_WIDTH, &width);
    EXPECT_FLOAT_EQ(width, 1.0f);

    // Picking draws nothing; neither does a hidden gizmo.
    gl->glClear(GL_COLOR_BUFFER_BIT);
    gizmo.Draw(&target, true, Mat4Identity(), vec2(0, 0));
    gizmo.SetVisible(false);
    gizmo.Draw(&target, false, Mat4Identity(), vec2(0, 0));
    const QImage image = frame->toImage();
    EXPECT_EQ(image.pixel(kWidth / 2 + 30, kHeight / 2), qRgb(0, 0, 0));
}
