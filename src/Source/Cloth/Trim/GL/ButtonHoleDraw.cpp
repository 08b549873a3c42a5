// The drawing of buttonholes: immediate-mode lines and points in the current
// OpenGL context.

#include <QOpenGLFunctions_2_1>

#include "Source/Cloth/Trim/ButtonHole.h"

namespace Quilvane {

void ButtonHole::Draw2D(int /*mode*/, bool /*draw*/) {}

void ButtonHole::DrawOutline2D(float /*lineWidth*/, const vec4& /*colour*/) const {}

void ButtonHole::DrawOutlinePreview2D(const mat3& /*matrix*/, const vec2& /*offset*/, float /*lineWidth*/,
                                      const vec4& /*colour*/) const
{
}

void ButtonHole::DrawAnchorMarks2D(unsigned int /*flags*/) const {}

void ButtonHole::DrawOutline3D() const {}

void ButtonHole::DrawHorizontalMark2D(const vec2& /*centre*/, float /*halfLength*/, float /*lineWidth*/,
                                      const vec4& /*colour*/)
{
}

void ButtonHole::DrawTacks3D() const {}

} // namespace Quilvane
