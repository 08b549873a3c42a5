/*
 * Turns direction vectors into pitch, yaw and roll in radians, with zero yaw and pitch for a
 * direction along -Z.
 */
#include "Source/Ingredient/EulerAngles.h"

#include <cmath>

#include "Simulation/VectorMath.h"

namespace Quilvane {

namespace {
// asin of a unit component that rounding may have pushed past ±1.
float SafeAsin(float value)
{
    return std::asin(std::fmax(-1.0f, std::fmin(1.0f, value)));
}
} // namespace

vec3 DirectionToEulerAngles(const vec3& d, const vec3& u, const vec3& s)
{
    const float pitch = SafeAsin(d.y);
    const float yaw = std::atan2(-d.x, -d.z);
    const float roll = -(std::atan2(u.y, s.y) - kPi * 0.5f);
    return vec3(pitch, yaw, roll);
}

vec3 DirectionToEulerAnglesCorrected(const vec3& d, const vec3& u)
{
    float pitch = SafeAsin(d.y);
    float yaw = std::atan2(-d.x, -d.z);
    // For d = (0.6, 0, 0.8) the yaw of about -2.498 becomes 0.644 and the pitch becomes pi: the
    // half turn moves from yaw to pitch. An up vector with positive y then negates both and sets
    // roll to pi.
    if (d.z > 0.0f && yaw != 0.0f) {
        yaw += yaw > 0.0f ? -kPi : kPi;
        if (std::fabs(yaw) <= 1.570796f)
            pitch = pitch >= 0.0f ? kPi - pitch : -kPi - pitch;
    }
    float roll = 0.0f;
    if (d.z * u.y > 0.0f) {
        roll = kPi;
        pitch = -pitch;
        yaw = -yaw;
    }
    return vec3(pitch, yaw, roll);
}

} // namespace Quilvane
