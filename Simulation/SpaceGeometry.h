#pragma once

// Small questions about points, segments and triangles in space.

#include "Simulation/MathTypes.h"

namespace Quilvane {

// Moves barycentric weights back onto their triangle: negative weights become
// 0 and the others are scaled to sum 1. Weights that leave nothing positive
// (all ≤ 0, or not numbers) become the centre (1/3, 1/3, 1/3).
void ClampBarycentric(float& w0, float& w1, float& w2);

// The point of segment A–B nearest to P, and its parameter s in [0, 1]
// (0 on a segment of no length).
vec3 ClosestPointOnSegment3D(const vec3& a, const vec3& b, const vec3& p, float& s);

} // namespace Quilvane
