#include "Source/GuiBase/PatternWindowSnappingBase.h"

namespace Quilvane {

PatternWindowSnappingBase::PatternWindowSnappingBase() : snapDistance(10.0f) {}

PatternWindowSnappingBase::~PatternWindowSnappingBase() = default;

vec2 PatternWindowSnappingBase::SnapToGrid(const vec2& point) const
{
    return point;
}

vec2 PatternWindowSnappingBase::SnapToSmartGuide(Editor2D* /*editor*/, const vec2& point)
{
    return point;
}

} // namespace Quilvane
