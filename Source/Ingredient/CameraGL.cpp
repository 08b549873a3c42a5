// The OpenGL side of Camera: it belongs to the render layer.
#include <QOpenGLFunctions_2_1>

#include "Source/Ingredient/Camera.h"
#include "Source/OpenSourceLibrary/glShaderManager.h"
#include "Source/Renderer/GLFunctions.h"

namespace Quilvane {

namespace {

struct GlyphPoint {
    float x, y, z;
};

// The glyph's outlines in glyph units, the camera looking along +x (turned
// onto the view direction when drawn); each is drawn at +z and −z with
// lines joining the two.
constexpr GlyphPoint kBody[] = {{-4.0f, -2.5f, 1.5f}, {2.0f, -2.5f, 1.5f}, {2.0f, 2.5f, 1.5f}, {-4.0f, 2.5f, 1.5f}};
constexpr GlyphPoint kLens[] = {{2.0f, -1.0f, 1.0f}, {5.0f, -2.0f, 1.0f}, {5.0f, 2.0f, 1.0f}, {2.0f, 1.0f, 1.0f}};
constexpr GlyphPoint kHood[] = {{-3.0f, 2.5f, 0.5f}, {1.0f, 2.5f, 0.5f}, {-1.0f, 4.0f, 0.5f}};

// Dark grey lines; yellow when selected.
constexpr float kGlyphColor[4] = {0.2f, 0.2f, 0.2f, 1.0f};
constexpr float kSelectedGlyphColor[4] = {1.0f, 1.0f, 0.0f, 1.0f};

template <size_t N>
void DrawGlyphOutline(QOpenGLFunctions_2_1* gl, const GlyphPoint (&points)[N], float scale)
{
    for (const float side : {1.0f, -1.0f}) {
        gl->glBegin(GL_LINE_LOOP);
        for (const GlyphPoint& p : points)
            gl->glVertex3f(p.x * scale, p.y * scale, side * p.z * scale);
        gl->glEnd();
    }
    gl->glBegin(GL_LINES);
    for (const GlyphPoint& p : points) {
        gl->glVertex3f(p.x * scale, p.y * scale, p.z * scale);
        gl->glVertex3f(p.x * scale, p.y * scale, -p.z * scale);
    }
    gl->glEnd();
}

} // namespace

void Camera::SetViewport(int x, int y, int width, int height)
{
    SetViewportSize(x, y, width, height);
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    if (gl == nullptr)
        return;
    gl->glViewport(x, y, width, height);
    gl->glScissor(x, y, width, height);
}

void Camera::ApplyProjection(bool stereo, bool leftEye, bool loadIdentity)
{
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    if (gl == nullptr)
        return;
    const mat4 projection = GetProjectionMatrix(stereo, leftEye);
    gl->glMatrixMode(GL_PROJECTION);
    if (loadIdentity)
        gl->glLoadIdentity();
    gl->glMultMatrixf(projection.m);
    gl->glMatrixMode(GL_MODELVIEW);
}

void Camera::ApplyViewMatrix(bool stereo, bool leftEye)
{
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    if (gl == nullptr)
        return;
    const mat4 view = GetEyeViewMatrix(stereo, leftEye);
    gl->glMultMatrixf(view.m);
}

void Camera::DrawGlyph(glShader* program, bool shadowMapBound) const
{
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    // The camera one looks through is not drawn.
    if (gl == nullptr || !IsVisible() || active)
        return;
    if (program != nullptr) {
        program->SetUniform1i("bUseLight", 0);
        program->BindShadowMap(false);
        program->DisableTextureSlots();
    }
    gl->glPushAttrib(GL_ENABLE_BIT | GL_LINE_BIT | GL_CURRENT_BIT);
    gl->glDisable(GL_LIGHTING);
    gl->glActiveTexture(GL_TEXTURE0);
    gl->glDisable(GL_TEXTURE_2D);
    gl->glColor4fv(IsSelected() ? kSelectedGlyphColor : kGlyphColor);
    gl->glLineWidth(1.0f);
    gl->glMatrixMode(GL_MODELVIEW);
    gl->glPushMatrix();
    gl->glMultMatrixf(GetPose().m);
    // Glyph +x onto the view direction (−z of the pose).
    gl->glRotatef(90.0f, 0.0f, 1.0f, 0.0f);
    DrawGlyphOutline(gl, kBody, glyphScale);
    DrawGlyphOutline(gl, kLens, glyphScale);
    DrawGlyphOutline(gl, kHood, glyphScale);
    gl->glPopMatrix();
    gl->glPopAttrib();
    if (program != nullptr) {
        program->SetUniform1i("bUseLight", 1);
        program->BindShadowMap(shadowMapBound);
    }
}

} // namespace Quilvane
