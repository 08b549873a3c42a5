/*
 * Builds rotation blocks and orthonormal frames, and blends, splits and derives rotations from
 * them. Matrices are stored by columns: element (row, column) is at column·4 + row in a mat4 and
 * column·3 + row in a mat3. The direction, camera and triangle frames first derive their axes and
 * then share FrameFromAxes to fill the matrix. Interpolation and decomposition go through
 * quaternions for the rotation and column lengths for the scale.
 */
#include "Simulation/Base/RotationMath.h"

#include <cmath>

#include "Simulation/Base/MatrixMath.h"
#include "Simulation/Base/VectorMath.h"

namespace Quilvane {

void Mat4SetRotationAxisAngle(mat4& m, float angle, const vec3& a)
{
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    const float x = a.x, y = a.y, z = a.z;
    // The diagonal is Rodrigues' c + (1 − c)·x² with its terms regrouped. It is a rotation only
    // for a unit axis: about (0,0,1) by 90° M1 is 1 and M4 is −1, which turns x onto y.
    m[0] = (1.0f - x * x) * c + x * x;
    m[1] = x * y * (1.0f - c) + s * z;
    m[2] = x * z * (1.0f - c) - s * y;
    m[4] = x * y * (1.0f - c) - s * z;
    m[5] = (1.0f - y * y) * c + y * y;
    m[6] = y * z * (1.0f - c) + s * x;
    m[8] = x * z * (1.0f - c) + s * y;
    m[9] = y * z * (1.0f - c) - s * x;
    m[10] = (1.0f - z * z) * c + z * z;
}

namespace {

// Rodrigues' form with v = a × b and c = a·b. Near-parallel vectors keep
// k = |v|² unscaled, which avoids dividing by a vanishing |v|².
mat3 RotationBetweenFormula(const vec3& a, const vec3& b)
{
    const vec3 v = Vec3Cross(a, b);
    const float c = Vec3Dot(a, b);
    // For unit vectors |v|² = 1 − c², so the scaled k equals 1 / (1 + c). Perpendicular vectors
    // have c = 0 and k = 1.
    float k = Vec3Dot(v, v);
    if (k > 1e-5f)
        k = (1.0f - c) / k;
    mat3 m;
    m[0] = c + k * (v.x * v.x);
    m[1] = k * v.x * v.y + v.z;
    m[2] = k * v.x * v.z - v.y;
    m[3] = k * v.x * v.y - v.z;
    m[4] = c + k * (v.y * v.y);
    m[5] = k * v.y * v.z + v.x;
    m[6] = k * v.x * v.z + v.y;
    m[7] = k * v.y * v.z - v.x;
    m[8] = c + k * (v.z * v.z);
    return m;
}

// Half-turn 2·p·pᵀ − I about an axis p perpendicular to the unit a, built
// from the coordinate axis least aligned with a so that p is well defined.
mat3 HalfTurnPerpendicularTo(const vec3& a)
{
    // The smallest component of a unit vector is at most 1/√3, so at least about 0.816 of e's
    // length survives the removal below. For a = (1,0,0) the choice is (0,1,0), and the result is
    // diag(−1, 1, −1).
    const float ax = std::fabs(a.x), ay = std::fabs(a.y), az = std::fabs(a.z);
    vec3 e(0.0f, 0.0f, 1.0f);
    if (ax <= ay && ax <= az)
        e = vec3(1.0f, 0.0f, 0.0f);
    else if (ay <= az)
        e = vec3(0.0f, 1.0f, 0.0f);
    vec3 p = e;
    Vec3RemoveComponent(p, a);
    Vec3Normalize(p);
    const float q[3] = {p.x, p.y, p.z};
    mat3 h;
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r)
            h[c * 3 + r] = 2.0f * q[r] * q[c] - (r == c ? 1.0f : 0.0f);
    return h;
}

} // namespace

mat3 Mat3RotationBetween(const vec3& a, const vec3& b)
{
    // Both tests are needed, since |v|² is also tiny for vectors that point the same way. For a =
    // (1,0,0) and b = (−1,0,0) the plain formula would give −I, whose determinant is −1.
    const vec3 v = Vec3Cross(a, b);
    if (Vec3Dot(v, v) <= 1e-5f && Vec3Dot(a, b) < 0.0f) {
        // Opposite vectors: the plain formula gives a reflection here. Turn a
        // half-way round onto −a, then the small remaining step onto b.
        return Mat3Multiply(RotationBetweenFormula(-a, b), HalfTurnPerpendicularTo(a));
    }
    return RotationBetweenFormula(a, b);
}

void Mat4SetRotationBetween(mat4& m, const vec3& a, const vec3& b)
{
    const mat3 r = Mat3RotationBetween(a, b);
    // The strides differ: r[5], column 1 row 2, goes to m[6], and the fourth row of m is skipped.
    for (int c = 0; c < 3; ++c)
        for (int row = 0; row < 3; ++row)
            m[c * 4 + row] = r[c * 3 + row];
}

vec3 DirectionSlerp(const vec3& a, const vec3& b, float t)
{
    // The end tests precede the parallel test, so t near 1 returns b even when a and b are
    // opposite and no single great circle joins them.
    if (t < 1e-5f)
        return a;
    if (t > 0.99999f)
        return b;
    vec3 n = Vec3Cross(a, b);
    if (Vec3Length(n) < 1e-5f)
        return a;
    Vec3Normalize(n);
    float c = Vec3Dot(a, b);
    // Rounding can take the dot product of unit vectors just past ±1, where acos gives NaN.
    if (c > 1.0f)
        c = 1.0f;
    else if (c < -1.0f)
        c = -1.0f;
    const float theta = std::acos(c);
    // The identity is required first because the next call writes nine of the sixteen elements.
    mat4 m = Mat4Identity();
    Mat4SetRotationAxisAngle(m, theta * t, n);
    return Mat4TransformVector(m, a);
}

vec3 PerpendicularFromHint(const vec3& d, const vec3& u)
{
    vec3 v = u;
    Vec3RemoveComponent(v, d);
    // A zero hint also lands here. If z fails too, d runs along z, so the y axis is perpendicular
    // to it and needs no further test.
    if (Vec3Length(v) < 1e-5f) {
        v = vec3(0.0f, 0.0f, 1.0f);
        Vec3RemoveComponent(v, d);
        if (Vec3Length(v) < 1e-5f) {
            v = vec3(0.0f, 1.0f, 0.0f);
            Vec3RemoveComponent(v, d);
        }
    }
    Vec3Normalize(v);
    return v;
}

namespace {

mat4 FrameFromAxes(const vec3& x, const vec3& y, const vec3& z, const vec3& o)
{
    mat4 m;
    m[0] = x.x;
    m[1] = x.y;
    m[2] = x.z;
    m[3] = 0.0f;
    m[4] = y.x;
    m[5] = y.y;
    m[6] = y.z;
    m[7] = 0.0f;
    m[8] = z.x;
    m[9] = z.y;
    m[10] = z.z;
    m[11] = 0.0f;
    m[12] = o.x;
    m[13] = o.y;
    m[14] = o.z;
    m[15] = 1.0f;
    return m;
}

// z along d, y from the hint u, x = y × z.
mat4 DirectionFrameAxes(const vec3& o, const vec3& d, const vec3& u)
{
    // Normalised first because PerpendicularFromHint expects a unit direction. With d along z and
    // the hint along y, the cross product below gives x = (1,0,0), a right-handed frame.
    const vec3 z = Vec3Normalized(d);
    const vec3 y = PerpendicularFromHint(z, u);
    const vec3 x = Vec3Normalized(Vec3Cross(y, z));
    return FrameFromAxes(x, y, z, o);
}

} // namespace

mat4 Mat4DirectionFrame(const vec3& o, const vec3& d, const vec3& u)
{
    return DirectionFrameAxes(o, d, u);
}

mat4 Mat4CameraFrame(const vec3& eye, const vec3& target, const vec3& up)
{
    // The camera looks down −z, so z points from the target back to the eye.
    const vec3 z = Vec3Normalized(eye - target);
    vec3 u = Vec3Normalized(up);
    if (std::fabs(Vec3Dot(z, u)) > 0.99999f) {
        // Looking straight along the up vector: tilt it slightly so the frame
        // stays defined.
        const float l = std::sqrt(1.0002f);
        // l is the length of (0.01, 1, 0.01), whose squares sum to 1.0002, so u is a unit vector.
        // Even for a view along y it leaves a perpendicular part of about 0.014 to build the frame
        // from.
        u = vec3(0.01f / l, 1.0f / l, 0.01f / l);
    }
    vec3 y = u;
    Vec3RemoveComponent(y, z);
    Vec3Normalize(y);
    const vec3 x = Vec3Normalized(Vec3Cross(y, z));
    return FrameFromAxes(x, y, z, eye);
}

mat4 Mat4LookAt(const vec3& eye, const vec3& target, const vec3& up)
{
    const vec3 z = Vec3Normalized(eye - target);
    const vec3 x = Vec3Normalized(Vec3Cross(up, z));
    const vec3 y = Vec3Normalized(Vec3Cross(z, x));
    mat4 m;
    // The axes go into rows here, the transpose of a camera frame, which inverts the rotation. The
    // translation is then −axis·eye: an eye at (0,0,5) looking at the origin gives M14 = −5, so
    // the target lands at z = −5.
    m[0] = x.x;
    m[4] = x.y;
    m[8] = x.z;
    m[1] = y.x;
    m[5] = y.y;
    m[9] = y.z;
    m[2] = z.x;
    m[6] = z.y;
    m[10] = z.z;
    m[12] = -Vec3Dot(x, eye);
    m[13] = -Vec3Dot(y, eye);
    m[14] = -Vec3Dot(z, eye);
    m[3] = 0.0f;
    m[7] = 0.0f;
    m[11] = 0.0f;
    m[15] = 1.0f;
    return m;
}

mat4 Mat4FrameToFrame(const vec3& p1, const vec3& d1, const vec3& u1, const vec3& q, const vec3& d2, const vec3& u2,
                      float s)
{
    // Both frames are built without translation so that transposing r1 inverts it. The product
    // acts from right to left: p1 to the origin, out of frame 1, into frame 2, then to q + s·d2.
    const vec3 origin(0.0f, 0.0f, 0.0f);
    const mat4 r1 = DirectionFrameAxes(origin, d1, u1);
    const mat4 r2 = DirectionFrameAxes(origin, d2, u2);
    const mat4 to = Mat4Translation(q + d2 * s);
    const mat4 from = Mat4Translation(-p1);
    return Mat4Multiply(Mat4Multiply(Mat4Multiply(to, r2), Mat4Transposed(r1)), from);
}

mat4 Mat4TriangleFrame(const vec3& A, const vec3& B, const vec3& C, const vec3& w)
{
    const vec3 x = Vec3Normalized(B - A);
    vec3 y = C - A;
    Vec3RemoveComponent(y, x);
    Vec3Normalize(y);
    const vec3 z = Vec3Normalized(Vec3Cross(x, y));
    // The weights are used as given, so they must sum to 1 for the origin to lie in the triangle's
    // plane; (1,0,0) puts it at A.
    const vec3 o = A * w.x + B * w.y + C * w.z;
    return FrameFromAxes(x, y, z, o);
}

mat4 Mat4TriangleFrameInverse(const vec3& A, const vec3& B, const vec3& C, const vec3& w)
{
    // The rigid inverse relies on the orthonormal axes Mat4TriangleFrame builds.
    return Mat4InverseRigid(Mat4TriangleFrame(A, B, C, w));
}

namespace {

vec3 ColumnLengths(const mat4& m)
{
    return vec3(Vec3Length(vec3(m[0], m[1], m[2])), Vec3Length(vec3(m[4], m[5], m[6])),
                Vec3Length(vec3(m[8], m[9], m[10])));
}

} // namespace

mat4 Mat4Interpolate(const mat4& m0, const mat4& m1, float t)
{
    const vec3 s0 = ColumnLengths(m0);
    const vec3 s1 = ColumnLengths(m1);
    const quat q0 = QuatFromMat4(m0);
    quat q1 = QuatFromMat4(m1);
    // q and −q are the same rotation, and QuatSlerp does not choose between them. Without the flip
    // the blend could take the longer way round.
    if (QuatDot(q0, q1) < 0.0f)
        q1 = -q1;
    const mat3 r = Mat3FromQuaternion(QuatSlerp(q0, q1, t));
    const float u = 1.0f - t;
    const float scale[3] = {u * s0.x + t * s1.x, u * s0.y + t * s1.y, u * s0.z + t * s1.z};
    mat4 m;
    for (int c = 0; c < 3; ++c) {
        // Scaling whole columns applies the scale before the rotation. Scales 1 and 3 at t = 0.25
        // give 1.5.
        for (int row = 0; row < 3; ++row)
            m[c * 4 + row] = r[c * 3 + row] * scale[c];
        m[c * 4 + 3] = 0.0f;
    }
    m[12] = u * m0[12] + t * m1[12];
    m[13] = u * m0[13] + t * m1[13];
    m[14] = u * m0[14] + t * m1[14];
    m[15] = 1.0f;
    return m;
}

void Mat4Decompose(const mat4& m, vec3& translation, quat& rotation, vec3& scale)
{
    translation = Mat4GetTranslation(m);
    rotation = QuatFromMat4(m);
    scale = ColumnLengths(m);
}

float TrackballDepth(float r, float x, float y)
{
    const float d = std::sqrt(x * x + y * y);
    // Sphere and sheet meet at d = r/√2, where both heights are r/√2. For r = 1, d = 0.6 gives 0.8
    // on the sphere and d = 1 gives 0.5 on the sheet. With r above 0, d cannot be 0 in the
    // division below.
    if (static_cast<double>(r) * 0.7071067811865476 > static_cast<double>(d))
        return std::sqrt(r * r - d * d);
    const float h = r / 1.4142135f;
    return h * h / d;
}

quat TrackballQuat(const vec2& p1, const vec2& p2, float r)
{
    if (p1.x == p2.x && p1.y == p2.y)
        return quat(0.0f, 0.0f, 0.0f, 1.0f);
    const vec3 a(p1.x, p1.y, TrackballDepth(r, p1.x, p1.y));
    const vec3 b(p2.x, p2.y, TrackballDepth(r, p2.x, p2.y));
    const vec3 axis = Vec3Cross(a, b);
    // The clamp keeps asin in its domain. A gap of half the radius turns by 60°, and a gap of r or
    // more by 180°.
    float t = Vec3Length(a - b) / r;
    if (t > 1.0f)
        t = 1.0f;
    return QuatFromAxisAngle(axis, 2.0f * std::asin(t));
}

void CubeMapDirection(int face, int i, int j, int n, vec3& out)
{
    // The half step aims at texel centres: with n = 4, i runs from −0.75 to 0.75. n must not be 0.
    const float u = (static_cast<float>(i) + 0.5f) / static_cast<float>(n) * 2.0f - 1.0f;
    const float v = (static_cast<float>(j) + 0.5f) / static_cast<float>(n) * 2.0f - 1.0f;
    switch (face) {
    case 0: out = vec3(1.0f, -v, -u); break;
    case 1: out = vec3(-1.0f, -v, u); break;
    case 2: out = vec3(u, 1.0f, v); break;
    case 3: out = vec3(u, -1.0f, -v); break;
    case 4: out = vec3(u, -v, 1.0f); break;
    case 5: out = vec3(-u, -v, -1.0f); break;
    default: break;
    }
    Vec3Normalize(out);
}

} // namespace Quilvane
