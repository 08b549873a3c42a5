// The OpenGL side of Light: it belongs to the render library.
#include <algorithm>
#include <cmath>

#include <QOpenGLFunctions_2_1>

#include "Simulation/Base/MatrixMath.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "Source/Ingredient/SceneGraph/Light.h"
#include "Source/Renderer/GLFunctions.h"

namespace Quilvane {

namespace {

// A disc in the XY plane around the origin, facing +Z.
void DrawDisk(QOpenGLFunctions_2_1* gl, float radius, int segments)
{
    // One normal serves the whole fan, since the disc is flat. Ten segments give the centre and 11
    // rim vertices, the last closing the circle.
    gl->glBegin(GL_TRIANGLE_FAN);
    gl->glNormal3f(0.0f, 0.0f, 1.0f);
    gl->glVertex3f(0.0f, 0.0f, 0.0f);
    for (int i = 0; i <= segments; ++i) {
        const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
        gl->glVertex3f(radius * std::cos(a), radius * std::sin(a), 0.0f);
    }
    gl->glEnd();
}

// Rings along +Z from z 0 to length whose radius runs from start to end.
void DrawCone(QOpenGLFunctions_2_1* gl, float startRadius, float endRadius, float length, int segments, int rings)
{
    // The z part of the side's normal. From radius 0 to 70 over 150 it is −70 / 150, about −0.47,
    // so the normal tilts back towards the narrow end. The length must not be zero.
    const float slope = (startRadius - endRadius) / length;
    for (int ring = 0; ring < rings; ++ring) {
        // A ring's t1 equals the next ring's t0, so neighbouring bands share their edge and leave
        // no gap.
        const float t0 = static_cast<float>(ring) / static_cast<float>(rings);
        const float t1 = static_cast<float>(ring + 1) / static_cast<float>(rings);
        const float r0 = startRadius + (endRadius - startRadius) * t0;
        const float r1 = startRadius + (endRadius - startRadius) * t1;
        gl->glBegin(GL_QUAD_STRIP);
        for (int i = 0; i <= segments; ++i) {
            const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
            const float c = std::cos(a);
            const float sn = std::sin(a);
            // The side is straight, so both ends of the band share this normal. It has the right
            // direction but not unit length.
            gl->glNormal3f(c, sn, slope);
            gl->glVertex3f(r0 * c, r0 * sn, length * t0);
            gl->glVertex3f(r1 * c, r1 * sn, length * t1);
        }
        gl->glEnd();
    }
}

void DrawSphere(QOpenGLFunctions_2_1* gl, float radius, int slices, int stacks)
{
    for (int stack = 0; stack < stacks; ++stack) {
        // Latitudes run from −90 to +90 degrees: with 20 stacks each band is 9 degrees high and
        // the first goes from −90 to −81.
        const float p0 = kPi * (static_cast<float>(stack) / static_cast<float>(stacks) - 0.5f);
        const float p1 = kPi * (static_cast<float>(stack + 1) / static_cast<float>(stacks) - 0.5f);
        gl->glBegin(GL_QUAD_STRIP);
        for (int i = 0; i <= slices; ++i) {
            const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(slices);
            // The upper latitude comes first, which winds the strip counter-clockwise seen from
            // outside, so that the outer side is the front face.
            for (const float p : {p1, p0}) {
                const float x = std::cos(p) * std::cos(a);
                const float y = std::cos(p) * std::sin(a);
                const float z = std::sin(p);
                // On a unit sphere the position is its own normal; only the vertex is scaled by
                // the radius.
                gl->glNormal3f(x, y, z);
                gl->glVertex3f(radius * x, radius * y, radius * z);
            }
        }
        gl->glEnd();
    }
}

} // namespace

// Sets fixed-function light number index from this light's position and colour. An index that is
// negative or beyond what the driver offers is ignored. Ambient and specular terms are not
// touched.
void Light::ApplyToGL(int index, const Camera* camera) const
{
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    if (gl == nullptr || index < 0)
        return;
    // Drivers offer at least eight fixed-function lights; the rigs use three.
    GLint available = kMaxDrawnLights;
    gl->glGetIntegerv(GL_MAX_LIGHTS, &available);
    if (index >= available)
        return;
    const bool inCameraFrame = IsAttachedOnCamera() && camera != nullptr;
    if (inCameraFrame) {
        gl->glPushMatrix();
        // The camera's pose undoes the view matrix: the position is in eye
        // coordinates.
        const mat4 pose = Mat4InverseRigid(camera->GetViewMatrix());
        gl->glMultMatrixf(pose.m);
    }
    const vec4 position = GetGLPosition();
    const GLfloat glPosition[4] = {position.x, position.y, position.z, position.w};
    const vec4 color = GetColor().GetColor();
    const GLfloat diffuse[4] = {color.x, color.y, color.z, color.w};
    const GLenum light = GL_LIGHT0 + static_cast<GLenum>(index);
    gl->glEnable(light);
    // GL transforms the position by the modelview matrix current at this call. The view matrix
    // must therefore be applied before ApplyToGL, and the camera's pose may be popped only
    // afterwards. With w 0 the position is a direction.
    gl->glLightfv(light, GL_POSITION, glPosition);
    gl->glLightfv(light, GL_DIFFUSE, diffuse);
    if (inCameraFrame)
        gl->glPopMatrix();
}

void Light::DrawMarker(glShader* shader)
{
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    if (gl == nullptr || !IsVisible())
        return;
    // The material set-up below can touch many kinds of state, so the whole attribute group is
    // saved.
    gl->glPushAttrib(GL_ALL_ATTRIB_BITS);
    gl->glDisable(GL_TEXTURE_2D);
    displayMaterial.Apply(0, 1.0f, false, false, shader);
    // Unlit drawing takes the current colour.
    const vec4 shown = displayMaterial.GetColor();
    // Set after the material is applied, so that applying it cannot replace this colour. Alpha is
    // fixed at 1, whatever the material's own.
    gl->glColor4f(shown.x, shown.y, shown.z, 1.0f);
    if (HasDirectionalMarker()) {
        DrawDisk(gl, 70.0f, 10);
        gl->glPushMatrix();
        // The cone starts at its tip on z −150 and reaches radius 70 at z 0, exactly the rim of
        // the disc, which closes its base.
        gl->glTranslatef(0.0f, 0.0f, -150.0f);
        DrawCone(gl, 0.0f, 70.0f, 150.0f, 10, 10);
        gl->glPopMatrix();
    } else {
        DrawSphere(gl, 100.0f, 20, 20);
    }
    gl->glPopAttrib();
}

} // namespace Quilvane
