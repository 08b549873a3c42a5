#pragma once

// The rotation quaternion and its conversions to and from rotation matrices.
// (x, y, z) is the vector part and w the scalar part: the rotation by θ about
// the unit axis a is (a·sin(θ/2), cos(θ/2)); the identity is (0, 0, 0, 1).

#include <cmath>

#include "Simulation/Base/MathTypes.h"

namespace Quilvane {

struct quat {
    float x, y, z, w;
    // Leaves the four floats unset, like the vector types.
    quat() = default;
    constexpr quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    // Rotation by angle (radians) about axis, the axis divided by its length.
    // A zero axis gives the identity.
    quat(const vec3& axis, float angle);
};

static_assert(sizeof(quat) == 16);

// As the axis-angle constructor, but a zero axis leaves q as it was, so the
// caller decides the fallback.
void QuatSetAxisAngle(quat& q, const vec3& axis, float angle);

// The axis is normalised by the Vec3Normalize rule first, so a zero axis
// rotates about (1, 0, 0).
quat QuatFromAxisAngle(const vec3& axis, float angle);

// --- algebra ---

// Hamilton product a·b (the rotation b followed by a).
quat QuatMultiply(const quat& a, const quat& b);
inline quat operator*(const quat& a, const quat& b)
{
    return QuatMultiply(a, b);
}
// a = a·b
inline quat& operator*=(quat& a, const quat& b)
{
    a = QuatMultiply(a, b);
    return a;
}

// Scaling, sum and dot product as those of vec4.
inline quat operator*(const quat& q, float s)
{
    return quat(q.x * s, q.y * s, q.z * s, q.w * s);
}
inline quat operator+(const quat& a, const quat& b)
{
    return quat(a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w);
}
inline quat operator-(const quat& q)
{
    return quat(-q.x, -q.y, -q.z, -q.w);
}
inline float QuatDot(const quat& a, const quat& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

inline quat QuatConjugate(const quat& q)
{
    return quat(-q.x, -q.y, -q.z, q.w);
}

float QuatLength(const quat& q);
// In place: divided by its length when the length is above 0, else unchanged.
void QuatNormalize(quat& q);
// In place: divided by its length when above 1e-5, else set to (0, 0, 0, 0).
void QuatNormalizeOrZero(quat& q);
// Whether q turns at all: |w| < 0.999999.
inline bool QuatHasRotation(const quat& q)
{
    return std::fabs(q.w) < 0.999999f;
}

// Spherical interpolation from q0 (t = 0) to q1 (t = 1) without shortest-arc
// flip or normalisation; q0 itself when the angle between them is below 1e-5.
quat QuatSlerp(const quat& q0, const quat& q1, float t);

// --- conversions ---

// Rotation matrix of a unit q (q is not normalised first).
mat3 Mat3FromQuaternion(const quat& q);
// Writes that rotation into M0, M1, M2, M4, M5, M6, M8, M9, M10 only.
void Mat4SetRotationFromQuat(mat4& m, const quat& q);

// Quaternion of a rotation matrix (trace branch, else the largest diagonal).
quat QuatFromMat3(const mat3& m);
// The 3×3 block's columns are each divided by their length first, so scale
// is ignored. A block with a zero (or non-finite) column has no rotation to
// recover and gives the identity.
quat QuatFromMat4(const mat4& m);
// QuatFromMat3 of the 3×3 block as it stands (no column normalisation).
quat QuatFromMat4Block(const mat4& m);
// The rotation of a 2D affine mat3 as a quaternion about z.
quat QuatFromAffine2D(const mat3& m);

} // namespace Quilvane
