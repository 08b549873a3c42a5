// The 3D drawing of cut lines: immediate-mode lines and points in the
// current OpenGL context; the caller saves and restores the state.

#include <algorithm>

#include <QOpenGLFunctions_2_1>

#include "Simulation/Base/VectorMath.h"
#include "Source/Ingredient/Material/ColorAndStyle.h"
#include "Source/PatternEditor/Shape/CutLineShape.h"
#include "Source/Renderer/GLFunctions.h"

namespace Quilvane {

// Each line goes out as its own primitive, while its points are gathered for one point pass after
// all the lines.
void CutLineShape::Draw(float width, const vec3& cameraPosition) const
{
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    if (gl == nullptr)
        return;
    const ColorAndStyle& style = *ColorAndStyle::GetInstance();
    gl->glLineWidth(width);
    const vec4& lineColour = style.CutLine_Color_3D;
    gl->glColor4f(lineColour.x, lineColour.y, lineColour.z, lineColour.w);
    std::vector<vec3> dots;
    for (const Polyline& line : lines) {
        // A line of fewer than two points adds neither a stroke nor a dot, because the skip comes
        // before the gathering.
        if (line.points.size() < 2)
            continue;
        gl->glBegin(line.bClosed ? GL_LINE_LOOP : GL_LINE_STRIP);
        for (const vec3& p : line.points)
            gl->glVertex3f(p.x, p.y, p.z);
        gl->glEnd();
        dots.insert(dots.end(), line.points.begin(), line.points.end());
    }
    // The farthest dots go first, so that with blending on the nearer ones are laid over them.
    // Dots at distances 2, 5 and 3 are drawn as 5, 3, 2, and equal distances keep their gathering
    // order.
    std::stable_sort(dots.begin(), dots.end(), [&](const vec3& a, const vec3& b) {
        return Vec3Length(a - cameraPosition) > Vec3Length(b - cameraPosition);
    });
    gl->glPointSize(style.CutLine_Point_Size);
    const vec4& pointColour = style.CutLine_Point_Color;
    gl->glColor4f(pointColour.x, pointColour.y, pointColour.z, pointColour.w);
    gl->glBegin(GL_POINTS);
    for (const vec3& p : dots)
        gl->glVertex3f(p.x, p.y, p.z);
    gl->glEnd();
}

} // namespace Quilvane
