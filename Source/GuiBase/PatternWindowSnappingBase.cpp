#include "Source/GuiBase/PatternWindowSnappingBase.h"

#include <cmath>

#include "Source/Ingredient/Library.h"

namespace Quilvane {

namespace {

// One inch with the inch unit (code 2), else one centimetre.
float DefaultSnapDistance()
{
    constexpr int kInchUnit = 2;
    return Library::GetInstance()->GetCurrentUnitRef() == kInchUnit ? 25.4f : 10.0f;
}

float SnapCoordinate(float value, float step)
{
    // std::round takes halves away from zero.
    return std::round(value / step) * step;
}

} // namespace

PatternWindowSnappingBase::PatternWindowSnappingBase() : snapDistance(DefaultSnapDistance()) {}

PatternWindowSnappingBase::~PatternWindowSnappingBase() = default;

vec2 PatternWindowSnappingBase::SnapToGrid(const vec2& point) const
{
    if (!(snapDistance > 0.0f) || !std::isfinite(snapDistance))
        return point;
    return vec2(SnapCoordinate(point.x, snapDistance), SnapCoordinate(point.y, snapDistance));
}

vec2 PatternWindowSnappingBase::SnapToSmartGuide(Editor2D* /*editor*/, const vec2& point)
{
    // Smart guides are not built yet: no guide, so the point stays.
    return point;
}

} // namespace Quilvane
