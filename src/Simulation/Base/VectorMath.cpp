/*
 * Turns a 2D vector into its counter-clockwise angle from the x axis, in degrees.
 */
#include "Simulation/Base/VectorMath.h"

namespace Quilvane {

float Vec2AngleDegrees(float x, float y)
{
    constexpr float pi = 3.1415927f;
    vec2 v(x, y);
    Vec2Normalize(v);
    const float c = v.x;
    float angle;
    // acos receives |c| in both branches, and the sign of y picks the half: (0, −1) gives 90 + 180
    // = 270.
    if (c > 0.0f) {
        const float a = std::acos(c) * 180.0f / pi;
        angle = v.y > 0.0f ? a : 360.0f - a;
    } else {
        const float a = std::acos(-c) * 180.0f / pi;
        angle = v.y > 0.0f ? 180.0f - a : a + 180.0f;
    }
    // (1, −tiny) rounds to 360; the range is half-open.
    if (angle >= 360.0f || angle < 0.0f)
        angle = 0.0f;
    return angle;
}

} // namespace Quilvane
