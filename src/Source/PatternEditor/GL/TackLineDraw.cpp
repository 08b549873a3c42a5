// The 3D drawing of tack lines: immediate-mode lines and points in the
// current OpenGL context; the caller saves and restores the state.

#include <QOpenGLFunctions_2_1>

#include "Source/PatternEditor/Sewing/TackLine.h"
#include "Source/PatternEditor/Sewing/TackLinePoint.h"
#include "Source/Renderer/GLFunctions.h"

namespace Quilvane {

void TackLine::Draw3D(const vec4& lineColor, const vec4& pointColor, const vec4& selectedColor, float alpha,
                      float lineWidth, float pointSize, bool drawPoints) const
{
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    if (gl == nullptr)
        return;
    const vec4& line = IsSelected() ? selectedColor : lineColor;
    gl->glColor4f(line.x, line.y, line.z, line.w * alpha);
    gl->glLineWidth(lineWidth);
    // A solid line, whatever the tacks drawn before left on.
    gl->glDisable(GL_LINE_STIPPLE);
    gl->glBegin(GL_LINE_STRIP);
    for (const vec3& p : CollectDrawPositions())
        gl->glVertex3f(p.x, p.y, p.z);
    gl->glEnd();
    if (!drawPoints)
        return;
    gl->glPointSize(pointSize);
    gl->glBegin(GL_POINTS);
    for (const TackLinePoint* point : pointList) {
        if (!point || !point->IsPlaced())
            continue;
        const vec4& c = point->IsSelected() ? selectedColor : pointColor;
        gl->glColor4f(c.x, c.y, c.z, c.w * alpha);
        const vec3 p = point->GetPosition3D();
        gl->glVertex3f(p.x, p.y, p.z);
    }
    gl->glEnd();
}

} // namespace Quilvane
