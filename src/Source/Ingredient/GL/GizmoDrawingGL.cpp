/*
 * Draws the gizmo's primitives in list order, in window pixels, each with its own colour, line
 * width and stipple. Draw swaps in a pixel projection and an identity modelview, sends icons
 * through DrawIcon and the other kinds through ModeOf, then puts the matrices and attributes back.
 * InstallGizmoDrawing registers one shared instance, which holds no state of its own.
 */
#include "Source/Ingredient/GL/GizmoDrawingGL.h"

#include <QOpenGLFunctions_2_1>

#include "Source/Ingredient/Material/Texture.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "Source/Renderer/GLFunctions.h"

namespace Quilvane {

namespace {

GLenum ModeOf(GizmoPrimitive::Kind kind)
{
    switch (kind) {
    case GizmoPrimitive::Lines: return GL_LINES;
    case GizmoPrimitive::LineStrip: return GL_LINE_STRIP;
    case GizmoPrimitive::LineLoop: return GL_LINE_LOOP;
    case GizmoPrimitive::Polygon: return GL_POLYGON;
    case GizmoPrimitive::Triangles: return GL_TRIANGLES;
    case GizmoPrimitive::Icon: return GL_QUADS;
    }
    // Reached only by a value outside the enumeration. With no default label in the switch, a
    // compiler can warn when a new kind is not handled.
    return GL_LINES;
}

void DrawIcon(QOpenGLFunctions_2_1* gl, const GizmoPrimitive& primitive)
{
    // Corner i of the icon takes entry i, so its points must run around the quad from the
    // texture's origin: the third point gets (1, 1).
    static constexpr float kTexCoords[4][2] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
    const bool textured = primitive.texture != nullptr;
    if (textured) {
        gl->glActiveTexture(GL_TEXTURE0);
        gl->glEnable(GL_TEXTURE_2D);
        primitive.texture->Bind(0, nullptr);
    }
    gl->glBegin(GL_QUADS);
    // Points after the fourth are ignored; with fewer than four the quad is incomplete and GL
    // draws nothing.
    for (size_t i = 0; i < primitive.points.size() && i < 4; ++i) {
        gl->glTexCoord2f(kTexCoords[i][0], kTexCoords[i][1]);
        gl->glVertex3f(primitive.points[i].x, primitive.points[i].y, primitive.points[i].z);
    }
    gl->glEnd();
    // The next primitive may be a plain line, which would otherwise be tinted by the icon's
    // texture.
    if (textured)
        gl->glDisable(GL_TEXTURE_2D);
}

} // namespace

void GizmoDrawingGL::Draw(const Camera& camera, const std::vector<GizmoPrimitive>& primitives)
{
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    if (gl == nullptr)
        return;
    gl->glPushAttrib(GL_ENABLE_BIT | GL_LINE_BIT | GL_CURRENT_BIT | GL_TEXTURE_BIT | GL_COLOR_BUFFER_BIT);
    gl->glDisable(GL_LIGHTING);
    gl->glDisable(GL_TEXTURE_2D);
    gl->glEnable(GL_BLEND);
    gl->glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    gl->glMatrixMode(GL_PROJECTION);
    gl->glPushMatrix();
    gl->glLoadIdentity();
    const float x0 = static_cast<float>(camera.GetViewportX());
    const float y0 = static_cast<float>(camera.GetViewportY());
    // The bounds are window coordinates, not relative to the viewport: a viewport at x 200 with
    // width 800 spans 200 to 1000. The primitives' points must include the viewport's origin.
    gl->glOrtho(x0, x0 + static_cast<float>(camera.GetViewportWidth()), y0,
                y0 + static_cast<float>(camera.GetViewportHeight()), -1000.0, 1000.0);
    gl->glMatrixMode(GL_MODELVIEW);
    gl->glPushMatrix();
    gl->glLoadIdentity();

    for (const GizmoPrimitive& primitive : primitives) {
        gl->glColor4f(primitive.colour.x, primitive.colour.y, primitive.colour.z, primitive.colour.w);
        gl->glLineWidth(primitive.lineWidth);
        if (primitive.stipplePattern != 0) {
            gl->glEnable(GL_LINE_STIPPLE);
            gl->glLineStipple(primitive.stippleFactor, primitive.stipplePattern);
        } else {
            // Switched off explicitly, since an earlier primitive in the list may have left
            // stippling on. A pattern of 0 stands for a solid line.
            gl->glDisable(GL_LINE_STIPPLE);
        }
        if (primitive.kind == GizmoPrimitive::Icon) {
            DrawIcon(gl, primitive);
            continue;
        }
        gl->glBegin(ModeOf(primitive.kind));
        for (const vec3& p : primitive.points)
            gl->glVertex3f(p.x, p.y, p.z);
        gl->glEnd();
    }

    // Each matrix mode has its own stack, so each pop needs its mode selected first; modelview
    // comes last and stays current.
    gl->glMatrixMode(GL_PROJECTION);
    gl->glPopMatrix();
    gl->glMatrixMode(GL_MODELVIEW);
    gl->glPopMatrix();
    gl->glPopAttrib();
}

void InstallGizmoDrawing()
{
    // A function-local static lives until the program ends, so the registered pointer stays valid,
    // and a second call registers the same object.
    static GizmoDrawingGL drawing;
    SetGizmoDrawing(&drawing);
}

} // namespace Quilvane
