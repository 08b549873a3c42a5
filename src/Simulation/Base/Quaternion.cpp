/*
 * Builds rotation quaternions, with w as the scalar part and angles in radians, then combines,
 * blends and converts them. The matrix conversions all end in QuatFromMat3, which needs unit,
 * perpendicular columns; QuatFromMat4 and QuatFromAffine2D divide out the column lengths first,
 * while QuatFromMat4Block relies on its caller for that.
 */
#include "Simulation/Base/Quaternion.h"

#include "Simulation/Base/MatrixMath.h"
#include "Simulation/Base/VectorMath.h"

namespace Quilvane {

// Starts at the identity because QuatSetAxisAngle leaves the quaternion untouched for an axis of
// length 0.
quat::quat(const vec3& axis, float angle) : x(0.0f), y(0.0f), z(0.0f), w(1.0f)
{
    QuatSetAxisAngle(*this, axis, angle);
}

void QuatSetAxisAngle(quat& q, const vec3& axis, float angle)
{
    const float l = Vec3Length(axis);
    if (l == 0.0f)
        return;
    const float half = angle * 0.5f;
    const float s = std::sin(half);
    q = quat(axis.x * s / l, axis.y * s / l, axis.z * s / l, std::cos(half));
}

quat QuatFromAxisAngle(const vec3& axis, float angle)
{
    const vec3 a = Vec3Normalized(axis);
    const float half = angle * 0.5f;
    const float s = std::sin(half);
    return quat(a.x * s, a.y * s, a.z * s, std::cos(half));
}

// Hamilton product: the matrix of a·b is the matrix of a times that of b, so b acts first.
quat QuatMultiply(const quat& a, const quat& b)
{
    return quat(a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
                a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z);
}

float QuatLength(const quat& q)
{
    return std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
}

void QuatNormalize(quat& q)
{
    const float l = QuatLength(q);
    if (l > 0.0f)
        q = quat(q.x / l, q.y / l, q.z / l, q.w / l);
}

void QuatNormalizeOrZero(quat& q)
{
    const float l = QuatLength(q);
    if (l > 1e-5f)
        q = quat(q.x / l, q.y / l, q.z / l, q.w / l);
    else
        q = quat(0.0f, 0.0f, 0.0f, 0.0f);
}

quat QuatSlerp(const quat& q0, const quat& q1, float t)
{
    float c = QuatDot(q0, q1);
    // Rounding can push the dot product of unit quaternions just past ±1, where acos gives NaN.
    if (c > 1.0f)
        c = 1.0f;
    else if (c < -1.0f)
        c = -1.0f;
    const float theta = std::acos(c);
    // Equal inputs would otherwise divide by sin 0.
    if (std::fabs(theta) < 1e-5f)
        return q0;
    const float inv = 1.0f / std::sin(theta);
    const float a = std::sin((1.0f - t) * theta) * inv;
    const float b = std::sin(t * theta) * inv;
    return q0 * a + q1 * b;
}

// q must have unit length to give a rotation; the zero quaternion that QuatNormalizeOrZero can
// leave gives the identity.
mat3 Mat3FromQuaternion(const quat& q)
{
    const float x = q.x, y = q.y, z = q.z, w = q.w;
    mat3 m;
    m[0] = 1.0f - 2.0f * (y * y + z * z);
    m[1] = 2.0f * (x * y + w * z);
    m[2] = 2.0f * (x * z - w * y);
    m[3] = 2.0f * (x * y - w * z);
    m[4] = 1.0f - 2.0f * (x * x + z * z);
    m[5] = 2.0f * (y * z + w * x);
    m[6] = 2.0f * (x * z + w * y);
    m[7] = 2.0f * (y * z - w * x);
    m[8] = 1.0f - 2.0f * (x * x + y * y);
    return m;
}

// Replaces the 3×3 block, any scale in it included; translation and bottom row are kept.
void Mat4SetRotationFromQuat(mat4& m, const quat& q)
{
    const mat3 r = Mat3FromQuaternion(q);
    for (int c = 0; c < 3; ++c)
        for (int row = 0; row < 3; ++row)
            m[c * 4 + row] = r[c * 3 + row];
}

quat QuatFromMat3(const mat3& m)
{
    const float trace = m[0] + m[4] + m[8];
    if (trace > 0.0f) {
        // For a rotation trace + 1 = 4w², so s = 2w and f = 1/(4w). The identity has trace 3,
        // giving s = 2 and w = 1.
        const float s = std::sqrt(trace + 1.0f);
        const float f = 0.5f / s;
        return quat((m[5] - m[7]) * f, (m[6] - m[2]) * f, (m[1] - m[3]) * f, s * 0.5f);
    }
    // Largest diagonal element first: its component is the best conditioned.
    int i = m[0] < m[4] ? 1 : 0;
    if (m[8] > m[i * 4])
        i = 2;
    static const int next[3] = {1, 2, 0};
    const int j = next[i];
    const int k = next[j];
    // Here s is twice the size of component i. A half turn about x has diagonal 1, −1, −1, so i =
    // 0, s = 2 and the result is (1, 0, 0, 0).
    const float s = std::sqrt(m[i * 4] - m[j * 4] - m[k * 4] + 1.0f);
    const float f = 0.5f / s;
    float v[3];
    v[i] = s * 0.5f;
    v[j] = (m[i * 3 + j] + m[j * 3 + i]) * f;
    v[k] = (m[i * 3 + k] + m[k * 3 + i]) * f;
    return quat(v[0], v[1], v[2], (m[j * 3 + k] - m[k * 3 + j]) * f);
}

quat QuatFromMat4(const mat4& m)
{
    mat3 r = Mat3FromMat4(m);
    for (int c = 0; c < 3; ++c) {
        const float l = Vec3Length(vec3(r[c * 3], r[c * 3 + 1], r[c * 3 + 2]));
        // A collapsed axis leaves no rotation to recover; dividing would fill
        // the quaternion with NaN and spread it through animation blends.
        if (!(l > 0.0f) || !std::isfinite(l))
            return quat(0.0f, 0.0f, 0.0f, 1.0f);
        for (int row = 0; row < 3; ++row)
            r[c * 3 + row] /= l;
    }
    return QuatFromMat3(r);
}

quat QuatFromMat4Block(const mat4& m)
{
    return QuatFromMat3(Mat3FromMat4(m));
}

quat QuatFromAffine2D(const mat3& m)
{
    // The third axis stays that of the identity, and the translation in m6 and m7 is not read.
    mat4 r = Mat4Identity();
    r[0] = m[0];
    r[1] = m[1];
    r[2] = m[2];
    r[4] = m[3];
    r[5] = m[4];
    r[6] = m[5];
    return QuatFromMat4(r);
}

} // namespace Quilvane
