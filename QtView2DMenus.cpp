#include "QtView2D.h"

namespace Quilvane {

void QtView2D::ShowPopupMenuOfKind(unsigned /*kind*/, const vec2& /*globalPoint*/, bool /*fromRelease*/) {}
bool QtView2D::ShowNotchMenu(const vec2& /*modelPoint*/, const vec2& /*screenPoint*/)
{
    return false;
}
bool QtView2D::ShowOuterSeamAllowanceMenu(const vec2& /*modelPoint*/, const vec2& /*screenPoint*/)
{
    return false;
}

} // namespace Quilvane
