#pragma once

#include <cstdint>
#include <vector>

#include "Simulation/Base/MathTypes.h"

namespace Quilvane {

// The closed outline of a circle or an ellipse around centre as shape points
// with their kinds: four points on the axes (kind 0), counter-clockwise from
// +x, each followed by the two cubic handles (kind 3) of the curve to the
// next one. corner spans it: a circle of radius |corner − centre|, or with
// alternative the ellipse of half axes |dx| and |dy|. Nothing (both lists
// empty) when a half axis is not above 1e-5.
void BuildEllipsePoints(const vec2& centre, const vec2& corner, std::vector<vec2>& points, std::vector<int32_t>& types,
                        bool alternative);

} // namespace Quilvane
