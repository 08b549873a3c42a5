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

// Weights (wb, wc) of corners B and C of the point of triangle A, B, C
// nearest to P's projection (the weight of A is 1 − wb − wc). False, with
// the weights untouched, when a side from A is shorter than 1e-6, the sides
// from A are nearly parallel (1 − cos² below 1e-4), or the projection falls
// outside the triangle.
bool BarycentricInTriangle(const vec3& a, const vec3& b, const vec3& c, const vec3& p, float& wb, float& wc);

} // namespace Quilvane
