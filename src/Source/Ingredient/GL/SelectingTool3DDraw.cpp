// The OpenGL side of SelectingTool3D: the marquee's dashed outline.
#include <QOpenGLFunctions_2_1>

#include "Source/Common/KqAssert.h"
#include "Source/Ingredient/SelectingTool3D.h"
#include "Source/Renderer/GLFunctions.h"

namespace Quilvane {

// Emits only the vertices, in whatever colour and stipple are current, so Draw can run it twice
// over identical geometry. The empty check also guards points.front() below.
void SelectingTool3D::DrawOutline() const
{
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    if (gl == nullptr || points.empty())
        return;
    if (mode == kRectangle) {
        // While dragging a rectangle holds only its press point.
        kqAssert(points.size() <= 1, "Source/Ingredient/SelectingTool3D", __LINE__);
        const vec2& a = points.front();
        const vec2& c = currentPoint;
        // Each pair of vertices is one edge: press point (10, 20) and current point (50, 60) give
        // x = 10, y = 60, x = 50, then y = 20. With GL_LINES the stipple restarts at each edge,
        // while the lasso's loop carries it on around corners.
        gl->glBegin(GL_LINES);
        gl->glVertex2f(a.x, a.y);
        gl->glVertex2f(a.x, c.y);
        gl->glVertex2f(a.x, c.y);
        gl->glVertex2f(c.x, c.y);
        gl->glVertex2f(c.x, c.y);
        gl->glVertex2f(c.x, a.y);
        gl->glVertex2f(c.x, a.y);
        gl->glVertex2f(a.x, a.y);
        gl->glEnd();
    } else if (mode == kLasso) {
        gl->glBegin(GL_LINE_LOOP);
        for (const vec2& p : points)
            gl->glVertex2f(p.x, p.y);
        gl->glEnd();
    }
}

void SelectingTool3D::Draw(const vec3& colourA, const vec3& colourB) const
{
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    if (gl == nullptr)
        return;
    // Saves the enables, the colour and the stipple pattern, which both passes change; every path
    // from here must reach the glPopAttrib.
    gl->glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_LINE_BIT);
    gl->glEnable(GL_LINE_STIPPLE);
    gl->glEnable(GL_LINE_SMOOTH);
    // Two passes fill each other's gaps: dashes of 4 pixels in turn.
    gl->glLineStipple(4, 0xAAAA);
    gl->glColor3f(colourA.x, colourA.y, colourA.z);
    DrawOutline();
    // 0x5555 has exactly the bits that 0xAAAA lacks, so this pass draws where the first left gaps.
    gl->glLineStipple(4, 0x5555);
    gl->glColor3f(colourB.x, colourB.y, colourB.z);
    DrawOutline();
    gl->glPopAttrib();
}

} // namespace Quilvane
