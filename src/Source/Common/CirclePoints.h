#pragma once

#include <cstdint>
#include <vector>

#include "Simulation/Base/MathTypes.h"

namespace Quilvane {

// Appends the points of a circle: 12 for a radius below 5, 16 below 10,
// else 20; point i at the angle i * 360 / N + 90 degrees, of kind 0 when
// i * 360 / N is a quarter turn (within 1e-5 rad), else 2.
void MakeCirclePoints(const vec2& centre, float radius, std::vector<vec2>& positions, std::vector<int32_t>& kinds);

} // namespace Quilvane
