// The 3D drawing of garment measures: immediate-mode lines and points in
// the current OpenGL context; the caller saves and restores the state.

#include <QOpenGLFunctions_2_1>

#include "Source/Ingredient/Material/ColorAndStyle.h"
#include "Source/PatternEditor/Garment/GarmentMeasure.h"
#include "Source/Renderer/GLFunctions.h"

namespace Quilvane {

void GarmentMeasure::Draw3D(bool highlighted) const
{
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    if (gl == nullptr || !bShow || path.size() < 2)
        return;
    const ColorAndStyle& style = *ColorAndStyle::GetInstance();
    const vec4& colour = highlighted ? style.SelectedColor : style.Measure_Text_Color;
    gl->glColor4f(colour.x, colour.y, colour.z, colour.w);
    gl->glLineWidth(highlighted ? 3.0f : 2.0f);
    gl->glBegin(bClosed ? GL_LINE_LOOP : GL_LINE_STRIP);
    for (const vec3& p : path)
        gl->glVertex3f(p.x, p.y, p.z);
    gl->glEnd();
    if (bClosed)
        return;
    gl->glPointSize(6.0f);
    gl->glBegin(GL_POINTS);
    for (const vec3* p : {&path.front(), &path.back()})
        gl->glVertex3f(p->x, p->y, p->z);
    gl->glEnd();
}

} // namespace Quilvane
