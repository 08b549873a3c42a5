#pragma once

#include "Simulation/Base/MathTypes.h"

namespace Quilvane {

// Euler angles (pitch, yaw, roll) in radians of a frame looking along the
// unit direction d with the unit up u and side s = d × u: pitch = asin(d.y),
// yaw = atan2(−d.x, −d.z), roll = −(atan2(u.y, s.y) − π/2).
vec3 DirectionToEulerAngles(const vec3& d, const vec3& u, const vec3& s);

// The angles the scene export wants: pitch and yaw as above; when the frame
// looks towards +z a non-zero yaw turns by π towards zero and, when the turned
// yaw lies within ±π/2, pitch mirrors to π − pitch (or −π − pitch); roll is π
// with pitch and yaw negated when d.z·u.y > 0, else 0.
vec3 DirectionToEulerAnglesCorrected(const vec3& d, const vec3& u);

// Pitch and yaw unwound as in DirectionToEulerAnglesCorrected, with the roll
// of DirectionToEulerAngles where that form gives 0 (the frame is not upside
// down towards +z).
vec3 DirectionToEulerAnglesUnwound(const vec3& d, const vec3& u, const vec3& s);

} // namespace Quilvane
