#pragma once

// Rotation blocks, orthonormal frames, transform interpolation, the virtual
// trackball and cube-map directions. A frame is a mat4 whose first three
// columns are orthonormal axes x, y, z and whose fourth column is the origin;
// it maps frame coordinates to world coordinates. Degenerate axes fall back
// to (1, 0, 0) by the Vec3Normalize rule; nothing here reports an error.

#include "Simulation/Base/MathTypes.h"
#include "Simulation/Base/Quaternion.h"

namespace Quilvane {

// --- rotation blocks ---

// Rotation by angle (radians) about the unit axis a (not normalised here)
// into M0, M1, M2, M4, M5, M6, M8, M9, M10; the other elements stay, so the
// caller prepares M (usually the identity or a translation).
void Mat4SetRotationAxisAngle(mat4& m, float angle, const vec3& a);

// The rotation turning unit a onto unit b. Opposite (or nearly opposite)
// vectors give a half-turn about an axis perpendicular to a, so the result
// stays a proper rotation.
mat3 Mat3RotationBetween(const vec3& a, const vec3& b);
// The same rotation written into M's 3×3 block; the other elements stay.
void Mat4SetRotationBetween(mat4& m, const vec3& a, const vec3& b);

// --- directions and frames ---

// Unit directions a (t = 0) to b (t = 1) along the great circle; a when they
// are parallel or opposite.
vec3 DirectionSlerp(const vec3& a, const vec3& b, float t);

// Unit vector perpendicular to the unit d, as close to the hint u as may be;
// falls back to the z and then the y axis when u is parallel to d.
vec3 PerpendicularFromHint(const vec3& d, const vec3& u);

// Frame at origin o with z along d and y from the up hint u.
mat4 Mat4DirectionFrame(const vec3& o, const vec3& d, const vec3& u);

// Eye-to-world transform of a camera at eye looking at target down its −z
// axis; an up parallel to the view direction is replaced by a slightly tilted
// y axis.
mat4 Mat4CameraFrame(const vec3& eye, const vec3& target, const vec3& up);

// World-to-eye (view) matrix. No special case for an up parallel to the view.
mat4 Mat4LookAt(const vec3& eye, const vec3& target, const vec3& up);

// Rigid transform carrying frame 1 (origin p1, direction d1, up hint u1) onto
// frame 2 (direction d2, up hint u2) placed at q + s·d2 (d2 unnormalised).
mat4 Mat4FrameToFrame(const vec3& p1, const vec3& d1, const vec3& u1, const vec3& q, const vec3& d2, const vec3& u2,
                      float s);

// Frame of triangle ABC: x along AB, y towards C in the triangle's plane,
// origin the point of barycentric weights w (A·w.x + B·w.y + C·w.z).
mat4 Mat4TriangleFrame(const vec3& A, const vec3& B, const vec3& C, const vec3& w);
// World to triangle-frame coordinates.
mat4 Mat4TriangleFrameInverse(const vec3& A, const vec3& B, const vec3& C, const vec3& w);

// --- transforms as a whole ---

// Interpolates two affine transforms of rotation, axis scales and translation
// (t = 0 gives M0): rotation by shortest-arc slerp, scale and translation
// linearly.
mat4 Mat4Interpolate(const mat4& m0, const mat4& m1, float t);

// Translation (M12, M13, M14), rotation QuatFromMat4(M) and the lengths of
// the block's three columns as scale.
void Mat4Decompose(const mat4& m, vec3& translation, quat& rotation, vec3& scale);

// --- trackball and cube map ---

// Height over the point (x, y) of a trackball of radius r: the sphere near the
// centre, a hyperbolic sheet beyond r/√2.
float TrackballDepth(float r, float x, float y);
// Rotation dragging trackball point p1 to p2 (radius r); the identity when the
// points are equal.
quat TrackballQuat(const vec2& p1, const vec2& p2, float r);

// Unit direction through the centre of texel (i, j) of the n×n cube-map face
// 0 … 5 (+x, −x, +y, −y, +z, −z). Another face number leaves out as it was
// before normalising it.
void CubeMapDirection(int face, int i, int j, int n, vec3& out);

} // namespace Quilvane
