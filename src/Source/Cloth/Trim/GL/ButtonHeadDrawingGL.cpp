/*
 * Draws button marks and lock icons with immediate-mode OpenGL, using geometry and colours the
 * caller has already computed. InstallButtonHeadDrawing registers both routines through one
 * function table. Each routine returns before touching any state when there are no GL functions,
 * and otherwise brackets its changes with an attribute push and pop.
 */
#include "Source/Cloth/Trim/GL/ButtonHeadDrawingGL.h"

#include <QOpenGLFunctions_2_1>

#include "Source/Cloth/Trim/ButtonHeadDrawing.h"
#include "Source/Ingredient/Material/Texture.h"
#include "Source/Renderer/GLFunctions.h"

namespace Quilvane {

namespace {

void DrawLinePairs(QOpenGLFunctions_2_1* gl, const std::vector<vec2>& points)
{
    // Each two consecutive points form a separate segment, so a cross takes four points; an
    // unpaired last point draws nothing.
    gl->glBegin(GL_LINES);
    for (const vec2& p : points)
        gl->glVertex2f(p.x, p.y);
    gl->glEnd();
}

void DrawMarks2D(const ButtonMarks2D& marks)
{
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    if (gl == nullptr)
        return;
    gl->glPushAttrib(GL_LINE_BIT | GL_POINT_BIT | GL_CURRENT_BIT | GL_ENABLE_BIT);
    gl->glDisable(GL_TEXTURE_2D);
    gl->glDisable(GL_LIGHTING);
    gl->glColor4f(marks.mainColor.x, marks.mainColor.y, marks.mainColor.z, marks.mainColor.w);
    gl->glLineWidth(marks.crossWidth);
    DrawLinePairs(gl, marks.mainCross);
    gl->glLineWidth(marks.circleWidth);
    // A strip does not close itself: the circle closes only if its last point repeats the first.
    gl->glBegin(GL_LINE_STRIP);
    for (const vec2& p : marks.circle)
        gl->glVertex2f(p.x, p.y);
    gl->glEnd();
    gl->glColor4f(marks.areaColor.x, marks.areaColor.y, marks.areaColor.z, marks.areaColor.w);
    // The area crosses keep circleWidth, the last line width set.
    DrawLinePairs(gl, marks.areaCrosses);
    gl->glPopAttrib();
}

void DrawLockIcon(const ButtonLockIcon& icon)
{
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    if (gl == nullptr || icon.texture == nullptr)
        return;
    // GL_TEXTURE_BIT also restores the caller's texture binding, which Bind may change.
    gl->glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_TEXTURE_BIT);
    gl->glDisable(GL_LIGHTING);
    gl->glEnable(GL_TEXTURE_2D);
    icon.texture->Bind(0, nullptr);
    gl->glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    const vec3& o = icon.origin;
    // A 10 by 10 square centred on the origin at constant z: x = 20 spans 15 to 25.
    gl->glBegin(GL_QUADS);
    gl->glTexCoord2f(0.0f, 0.0f);
    gl->glVertex3f(o.x - 5.0f, o.y - 5.0f, o.z);
    gl->glTexCoord2f(1.0f, 0.0f);
    gl->glVertex3f(o.x + 5.0f, o.y - 5.0f, o.z);
    gl->glTexCoord2f(1.0f, 1.0f);
    gl->glVertex3f(o.x + 5.0f, o.y + 5.0f, o.z);
    gl->glTexCoord2f(0.0f, 1.0f);
    gl->glVertex3f(o.x - 5.0f, o.y + 5.0f, o.z);
    gl->glEnd();
    gl->glPopAttrib();
}

// Static storage keeps the table's address valid after installation returns.
const ButtonHeadDrawing kDrawing{&DrawMarks2D, &DrawLockIcon};

} // namespace

void InstallButtonHeadDrawing()
{
    SetButtonHeadDrawing(&kDrawing);
}

} // namespace Quilvane
