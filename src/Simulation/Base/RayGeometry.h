#pragma once

// Rays against triangles and segments, and laying triangles flat: the
// questions of picking on draped meshes.

#include <cstdint>

#include "Simulation/Base/MathTypes.h"

namespace Quilvane {

// Ray from origin along direction against the triangle c0 c1 c2 (both faces).
// On a hit: u and v the weights of c1 and c2, t the ray parameter (≥ 0; no
// hits behind the origin). False for a ray parallel to the plane or a
// degenerate triangle.
bool RayTriangleIntersectPoints(const vec3& c0, const vec3& c1, const vec3& c2, const vec3& origin,
                                const vec3& direction, float& u, float& v, float& t);

// Ray against triangle `triangle` of a mesh (corners A, B, C from positions
// through indices 3·triangle … 3·triangle + 2), both faces. No hit when
// |(B − A) × (C − A)| < 0.01, when the ray is parallel to the plane
// (|n·direction| ≤ 1e-5 for the unit normal n) or when the hit lies behind
// the origin. Otherwise s and t are the weights of B and C of the hit point,
// snapped to 0 and 1 within 1e-5, and it is a hit when s ≥ 0, t ≥ 0 and
// s + t ≤ 1; s and t are written on a hit only. rayParameter (in units of
// the direction's length) is written whenever the ray is not parallel.
bool RayMeshTriangleIntersect(const vec3* positions, const uint32_t* indices, uint32_t triangle, const vec3& origin,
                              const vec3& direction, float& s, float& t, float& rayParameter);

// Distance between the line origin + s·direction and the segment a–b, with
// the line parameter s and the segment parameter e (0 at a, 1 at b) of the
// closest points. A segment of no length uses e = 0; a zero direction
// measures from the origin (s = 0).
float LineSegmentDistance3D(const vec3& origin, const vec3& direction, const vec3& a, const vec3& b, float& s,
                            float& e);

// Parameters (s, u) of the closest approach of the lines p + s·d and
// q + u·e (unit directions); both 3.4028235e38 when |d·e| > 0.99999.
void LineLineClosestParams3D(const vec3& p, const vec3& d, const vec3& q, const vec3& e, float out[2]);

// The triangle laid flat: p0 at (0, 0), p1 at (|p1 − p0|, 0), p2 by its
// offsets along the first edge and along the in-plane perpendicular. An edge
// shorter than 1e-5 uses the x axis; a degenerate normal uses (0, 1, 0).
void FlattenTriangle(const vec3& p0, const vec3& p1, const vec3& p2, vec2& q0, vec2& q1, vec2& q2);

// Weights within the tolerance of 0 or 1 become exactly that.
void BarycentricSnap(float tolerance, vec3& weights);

} // namespace Quilvane
