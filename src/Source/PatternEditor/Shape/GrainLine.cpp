/*
 * Stores the grain line's segment and works out the arrow drawn for it. The two are separate:
 * ComputeArrow uses the centre, half length and flip flag, not v2Start or v2End, and has to run
 * again after any of these change.
 */
#include "Source/PatternEditor/Shape/GrainLine.h"

#include <cmath>

#include "Simulation/Base/KqVariantMap.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/Ingredient/Material/ColorAndStyle.h"

namespace Quilvane {

namespace {

// Takes both coordinates or neither: one that is not finite leaves the whole point as it was.
void ReadPoint(const KqVariantMap& map, const char* key, vec2& out)
{
    vec2 p;
    if (KqVariantMapGetVec2(map, key, p) && std::isfinite(p.x) && std::isfinite(p.y))
        out = p;
}

} // namespace

GrainLine::GrainLine() : fHalfLength(ColorAndStyle::GetInstance()->Grainline_Gizmo_Length)
{
    SetName(QStringLiteral("GrainLine"));
}

void GrainLine::Save(KqVariantMap& map)
{
    Element::Save(map);
    KqVariantMapInsert(map, "v2Start", KqVariantFromVec2(v2Start));
    KqVariantMapInsert(map, "v2End", KqVariantFromVec2(v2End));
    KqVariantMapInsert(map, "bShown", KqVariantFromBool(bShown));
}

void GrainLine::Load(const KqVariantMap& map)
{
    Element::Load(map);
    ReadPoint(map, "v2Start", v2Start);
    ReadPoint(map, "v2End", v2End);
    KqVariantMapGetBool(map, "bShown", bShown);
}

void GrainLine::ComputeArrow(float angleDegrees)
{
    const vec2 centre(bFlipped ? -v2Center.x : v2Center.x, v2Center.y);
    const float radians = angleDegrees * kPi / 180.0f;
    // The shaft runs along y before turning.
    const vec2 along(-std::sin(radians), std::cos(radians));
    // The shaft direction turned a quarter clockwise, which points right for an upright arrow.
    // With angle 0, centre (0, 0) and half length 50, the tip is (0, 50) and the head corners are
    // (−7.5, 35) and (7.5, 35).
    const vec2 across(along.y, -along.x);
    v2ArrowTail = centre - along * fHalfLength;
    v2ArrowTip = centre + along * fHalfLength;
    const vec2 headBase = v2ArrowTip - along * (0.3f * fHalfLength);
    const float halfWidth = 0.15f * fHalfLength;
    v2ArrowHeadLeft = headBase - across * halfWidth;
    v2ArrowHeadRight = headBase + across * halfWidth;
}

} // namespace Quilvane
