// The OpenGL side of Camera: it belongs to the render layer.
#include <QOpenGLFunctions_2_1>

#include "Source/Ingredient/Material/ColorAndStyle.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "Source/OpenSourceLibrary/glShaderManager.h"
#include "Source/Renderer/GLFunctions.h"

namespace Quilvane {

namespace {

// Each outline as a loop at +z, a loop at −z and one line per point joining
// the two.
void DrawGlyphOutline(QOpenGLFunctions_2_1* gl, const std::vector<vec3>& points, float scale)
{
    // Only the sign of z differs between the two loops: a point with z 5 at scale 2 lands at +10
    // and at −10.
    for (const float side : {1.0f, -1.0f}) {
        gl->glBegin(GL_LINE_LOOP);
        for (const vec3& p : points)
            gl->glVertex3f(p.x * scale, p.y * scale, side * p.z * scale);
        gl->glEnd();
    }
    gl->glBegin(GL_LINES);
    for (const vec3& p : points) {
        gl->glVertex3f(p.x * scale, p.y * scale, p.z * scale);
        gl->glVertex3f(p.x * scale, p.y * scale, -p.z * scale);
    }
    gl->glEnd();
}

} // namespace

void Camera::SetViewport(int x, int y, int width, int height)
{
    // The size is recorded before the check for a context, so the camera knows its viewport even
    // when GL cannot be called yet.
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
    // Without the reset the projection is multiplied onto what the stack already holds, which lets
    // a caller put a pick matrix in front of it.
    if (loadIdentity)
        gl->glLoadIdentity();
    gl->glMultMatrixf(projection.m);
    // Modelview is made current again, as ApplyViewMatrix multiplies onto whichever matrix is
    // current.
    gl->glMatrixMode(GL_MODELVIEW);
}

void Camera::ApplyViewMatrix(bool stereo, bool leftEye, bool animate)
{
    // The transition advances before the eye matrix is read, so this frame already shows the new
    // step. It also advances when there is no context.
    if (animate && IsTransitioning())
        StepTransition(ReadClock());
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    if (gl == nullptr)
        return;
    const mat4 view = GetEyeViewMatrix(stereo, leftEye);
    // The view is multiplied, not loaded: the caller has to reset the modelview matrix first, or
    // views pile up from frame to frame.
    gl->glMultMatrixf(view.m);
}

void Camera::DrawGlyph(glShader* program, bool shadowMapBound) const
{
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    // The camera one looks through is not drawn.
    if (gl == nullptr || !IsVisible() || active)
        return;
    // Uniforms lie outside the attribute stack, so lighting and the shadow map are switched off
    // here by hand and set again at the end; shadowMapBound says which shadow state to return to.
    if (program != nullptr) {
        program->SetUniform1i("bUseLight", 0);
        program->BindShadowMap(false);
        program->DisableTextureSlots();
    }
    gl->glPushAttrib(GL_ENABLE_BIT | GL_LINE_BIT | GL_CURRENT_BIT);
    gl->glDisable(GL_LIGHTING);
    // The active unit is not among the pushed bits, so unit 0 stays active after the pop.
    gl->glActiveTexture(GL_TEXTURE0);
    gl->glDisable(GL_TEXTURE_2D);
    const ColorAndStyle* style = ColorAndStyle::GetInstance();
    const vec4& color = IsSelected() ? style->SelectedColor : style->PatternColor;
    gl->glColor4f(color.x, color.y, color.z, color.w);
    gl->glLineWidth(1.0f);
    DrawGlyphShape();
    gl->glPopAttrib();
    if (program != nullptr) {
        program->SetUniform1i("bUseLight", 1);
        program->BindShadowMap(shadowMapBound);
    }
}

// Sets no colour, line width or lighting, so the outlines take the caller's state. It leaves the
// modelview matrix as it was, but also leaves modelview as the current matrix mode.
void Camera::DrawGlyphShape() const
{
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    if (gl == nullptr || !IsVisible())
        return;
    gl->glMatrixMode(GL_MODELVIEW);
    gl->glPushMatrix();
    gl->glMultMatrixf(GetPose().m);
    // The quarter turn about y takes the glyph's +x to −z of the pose and its +z to +x, so the two
    // loops of an outline end up side by side across the camera.
    gl->glRotatef(90.0f, 0.0f, 1.0f, 0.0f);
    DrawGlyphOutline(gl, glyphBody, glyphScale);
    DrawGlyphOutline(gl, glyphLens, glyphScale);
    DrawGlyphOutline(gl, glyphHood, glyphScale);
    gl->glPopMatrix();
}

} // namespace Quilvane
