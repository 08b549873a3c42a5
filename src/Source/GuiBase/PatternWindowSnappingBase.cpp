#include "Source/GuiBase/PatternWindowSnappingBase.h"

#include <cmath>

#include "Source/Common/LengthUnit.h"
#include "Source/GuiBase/PatternWindowAction.h"
#include "Source/Ingredient/Library/Library.h"

namespace Quilvane {

namespace {

struct SharedSnapSettings {
    bool gridOn = false;
    bool gridVisible = false;
    bool smartGuideSnapping = false;
    float spacing = 10.0f;
    // Set once the first snapping part chose the default for the unit.
    bool spacingFixed = false;
};

SharedSnapSettings& Shared()
{
    static SharedSnapSettings settings;
    return settings;
}

// int((c + g/2) / g) * g above 0, int((c - g/2) / g) * g otherwise: the
// truncation toward zero takes ties away from zero.
float SnapCoordinate(float c, float g)
{
    const float half = g / 2.0f;
    return std::trunc((c > 0.0f ? c + half : c - half) / g) * g;
}

} // namespace

PatternWindowSnappingBase::PatternWindowSnappingBase()
{
    SharedSnapSettings& shared = Shared();
    if (!shared.spacingFixed) {
        shared.spacing = Library::GetInstance()->GetCurrentUnitRef() == kUnitInch ? 25.4f : 10.0f;
        shared.spacingFixed = true;
    }
}

PatternWindowSnappingBase::~PatternWindowSnappingBase() = default;

vec2 PatternWindowSnappingBase::Snap(const vec2& point) const
{
    vec2 result = point;
    if (IsGridOn() && HasSnapOption(kSnapToGrid))
        result = SnapToGrid(point);
    if (IsSmartGuideSnappingOn() && HasSnapOption(kSnapToSmartGuide))
        result = SnapToSmartGuide(point);
    return result;
}

vec2 PatternWindowSnappingBase::SnapToGrid(const vec2& point)
{
    const float g = GetSnapDistance();
    if (!(g > 0.0f) || !std::isfinite(g))
        return point;
    return vec2(SnapCoordinate(point.x, g), SnapCoordinate(point.y, g));
}

vec2 PatternWindowSnappingBase::SnapToSmartGuide(const vec2& point) const
{
    const auto* tool = dynamic_cast<const PatternWindowAction*>(this);
    if (tool == nullptr)
        return vec2(0.0f, 0.0f);
    // No smart guide offers a correction, so the point stays where it is.
    return point;
}

bool PatternWindowSnappingBase::IsGridOn()
{
    return Shared().gridOn;
}

void PatternWindowSnappingBase::SetGridOn(bool on)
{
    Shared().gridOn = on;
}

bool PatternWindowSnappingBase::IsGridVisible()
{
    return Shared().gridVisible;
}

void PatternWindowSnappingBase::SetGridVisible(bool on)
{
    Shared().gridVisible = on;
}

bool PatternWindowSnappingBase::IsSmartGuideSnappingOn()
{
    return Shared().smartGuideSnapping;
}

void PatternWindowSnappingBase::SetSmartGuideSnappingOn(bool on)
{
    Shared().smartGuideSnapping = on;
}

float PatternWindowSnappingBase::GetSnapDistance()
{
    return Shared().spacing;
}

void PatternWindowSnappingBase::SetSnapDistance(float millimetres)
{
    Shared().spacing = millimetres;
    Shared().spacingFixed = true;
}

void PatternWindowSnappingBase::ResetSharedSettings()
{
    Shared() = SharedSnapSettings();
}

} // namespace Quilvane
