#include "Source/Ingredient/Transform/EulerAngles.h"

#include <cmath>

#include "Simulation/Base/VectorMath.h"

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

namespace {
// The pitch and yaw of the corrected forms; true when the frame is upside
// down towards +z (roll π, pitch and yaw negated).
bool UnwoundPitchYaw(const vec3& d, const vec3& u, float& pitch, float& yaw)
{
    pitch = SafeAsin(d.y);
    yaw = std::atan2(-d.x, -d.z);
    if (d.z > 0.0f && yaw != 0.0f) {
        yaw += yaw > 0.0f ? -kPi : kPi;
        if (std::fabs(yaw) <= 1.570796f)
            pitch = pitch >= 0.0f ? kPi - pitch : -kPi - pitch;
    }
    if (d.z * u.y > 0.0f) {
        pitch = -pitch;
        yaw = -yaw;
        return true;
    }
    return false;
}
} // namespace

vec3 DirectionToEulerAnglesCorrected(const vec3& d, const vec3& u)
{
    float pitch = 0.0f;
    float yaw = 0.0f;
    const float roll = UnwoundPitchYaw(d, u, pitch, yaw) ? kPi : 0.0f;
    return vec3(pitch, yaw, roll);
}

vec3 DirectionToEulerAnglesUnwound(const vec3& d, const vec3& u, const vec3& s)
{
    float pitch = 0.0f;
    float yaw = 0.0f;
    if (UnwoundPitchYaw(d, u, pitch, yaw))
        return vec3(pitch, yaw, kPi);
    return vec3(pitch, yaw, DirectionToEulerAngles(d, u, s).z);
}

} // namespace Quilvane
