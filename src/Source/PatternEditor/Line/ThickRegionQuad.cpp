#include "Source/PatternEditor/Line/ThickRegionQuad.h"

namespace Quilvane {

bool ThickRegionQuad::QuadTouchesShape(const Shape2D*, bool) const
{
    return true;
}

} // namespace Quilvane
