#pragma once

// Small questions about points, segments and triangles in space.

#include "Simulation/Base/MathTypes.h"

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

// Closest points of segments P0–P1 and Q0–Q1 by their infinite lines: the
// parameters s along P and t along Q as fractions of the segment lengths,
// the distance, and the unit direction from Q's point to P's point ((1, 0, 0)
// when they meet). False for nearly parallel segments (|cos| above 0.99999),
// a segment shorter than 0.1, or closest points beyond either segment.
bool ClosestPointsOfSegments(const vec3& p0, const vec3& p1, const vec3& q0, const vec3& q1, float& s, float& t,
                             vec3& direction, float& distance);

// Whether segment P–Q crosses triangle x0, x1, x2 of unit normal n: the
// weights w1, w2 of corners 1 and 2 at the crossing and its parameter t
// along the segment (0 at P). False when both ends lie on one side, the
// segment runs nearly in the plane (normal offsets differ by less than
// 1e-6), the crossing lies within 1e-5 of an end, a side from corner 0 is
// shorter than 0.1, or the crossing falls outside (see
// BarycentricInTriangle).
bool IntersectSegmentTriangle(const vec3& x0, const vec3& x1, const vec3& x2, const vec3& n, const vec3& p,
                              const vec3& q, float& w1, float& w2, float& t);

} // namespace Quilvane
