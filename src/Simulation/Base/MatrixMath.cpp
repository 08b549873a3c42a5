#include "Simulation/Base/MatrixMath.h"

#include <functional>

#include <cmath>

#include "Simulation/Base/VectorMath.h"

namespace Quilvane {

mat3 Mat3Identity()
{
    mat3 m;
    for (int i = 0; i < 9; ++i)
        m[i] = (i % 4 == 0) ? 1.0f : 0.0f;
    return m;
}

mat4 Mat4Identity()
{
    mat4 m;
    for (int i = 0; i < 16; ++i)
        m[i] = (i % 5 == 0) ? 1.0f : 0.0f;
    return m;
}

bool Mat3Equal(const mat3& a, const mat3& b)
{
    for (int i = 0; i < 9; ++i) {
        if (!(a[i] == b[i]))
            return false;
    }
    return true;
}

mat4 Mat4Translation(const vec3& t)
{
    mat4 m = Mat4Identity();
    m[12] = t.x;
    m[13] = t.y;
    m[14] = t.z;
    return m;
}

namespace {

// Element c·N + r of A·B: the sum over k of A[k·N + r]·B[c·N + k], k ascending.
template <int N, typename Mat>
Mat MultiplyColumnMajor(const Mat& a, const Mat& b)
{
    Mat result;
    for (int c = 0; c < N; ++c) {
        for (int r = 0; r < N; ++r) {
            float s = a[r] * b[c * N];
            for (int k = 1; k < N; ++k)
                s += a[k * N + r] * b[c * N + k];
            result[c * N + r] = s;
        }
    }
    return result;
}

} // namespace

mat2 Mat2Multiply(const mat2& a, const mat2& b)
{
    return MultiplyColumnMajor<2>(a, b);
}
mat3 Mat3Multiply(const mat3& a, const mat3& b)
{
    return MultiplyColumnMajor<3>(a, b);
}
mat4 Mat4Multiply(const mat4& a, const mat4& b)
{
    return MultiplyColumnMajor<4>(a, b);
}

vec3 Mat4TransformPointProjective(const mat4& m, const vec3& p)
{
    vec3 r = Mat4TransformPoint(m, p);
    const float w = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
    if (w > -1e-5f && w < 1e-5f)
        return r;
    const float inv = 1.0f / w;
    return vec3(r.x * inv, r.y * inv, r.z * inv);
}

vec4 Mat4TransformVec4(const mat4& m, const vec4& v)
{
    return vec4(m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12] * v.w, m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13] * v.w,
                m[2] * v.x + m[6] * v.y + m[10] * v.z + m[14] * v.w,
                m[3] * v.x + m[7] * v.y + m[11] * v.z + m[15] * v.w);
}

vec3 Vec3RowTransform(const vec3& v, const mat3& m)
{
    return vec3(m[0] * v.x + m[1] * v.y + m[2] * v.z, m[3] * v.x + m[4] * v.y + m[5] * v.z,
                m[6] * v.x + m[7] * v.y + m[8] * v.z);
}

vec4 Vec4RowTransform(const vec4& v, const mat4& m)
{
    return vec4(m[0] * v.x + m[1] * v.y + m[2] * v.z + m[3] * v.w, m[4] * v.x + m[5] * v.y + m[6] * v.z + m[7] * v.w,
                m[8] * v.x + m[9] * v.y + m[10] * v.z + m[11] * v.w,
                m[12] * v.x + m[13] * v.y + m[14] * v.z + m[15] * v.w);
}

vec3 Vec3RowTransformVector(const vec3& v, const mat4& m)
{
    return vec3(m[0] * v.x + m[1] * v.y + m[2] * v.z, m[4] * v.x + m[5] * v.y + m[6] * v.z,
                m[8] * v.x + m[9] * v.y + m[10] * v.z);
}

vec3 Vec3RowTransformPoint(const vec3& v, const mat4& m)
{
    return vec3(m[0] * v.x + m[1] * v.y + m[2] * v.z + m[3], m[4] * v.x + m[5] * v.y + m[6] * v.z + m[7],
                m[8] * v.x + m[9] * v.y + m[10] * v.z + m[11]);
}

vec3 Vec3RowTransformPointProjective(const vec3& v, const mat4& m)
{
    vec3 r = Vec3RowTransformPoint(v, m);
    const float w = m[12] * v.x + m[13] * v.y + m[14] * v.z + m[15];
    if (w > -1e-5f && w < 1e-5f)
        return r;
    const float inv = 1.0f / w;
    return vec3(r.x * inv, r.y * inv, r.z * inv);
}

float Det2(float a, float b, float c, float d)
{
    return a * d - b * c;
}

float Det3(float a, float b, float c, float d, float e, float f, float g, float h, float i)
{
    return a * (e * i - f * h) - d * (b * i - c * h) + g * (b * f - c * e);
}

float Mat3Determinant(const mat3& m)
{
    return m[0] * (m[4] * m[8] - m[7] * m[5]) - m[1] * (m[3] * m[8] - m[6] * m[5]) + m[2] * (m[3] * m[7] - m[6] * m[4]);
}

mat2 Mat2Inverse(const mat2& m)
{
    const float d = 1.0f / (m[0] * m[3] - m[1] * m[2]);
    mat2 r;
    r[0] = m[3] * d;
    r[1] = -m[1] * d;
    r[2] = -m[2] * d;
    r[3] = m[0] * d;
    return r;
}

mat3 Mat3Inverse(const mat3& m)
{
    // cof[j·3 + i] is the cofactor of row i, column j: the signed 2×2 minor
    // of the remaining rows r1 < r2 and columns c1 < c2,
    // m(r1, c1)·m(r2, c2) − m(r1, c2)·m(r2, c1).
    float cof[9];
    for (int j = 0; j < 3; ++j) {
        const int c1 = j == 0 ? 1 : 0;
        const int c2 = j == 2 ? 1 : 2;
        for (int i = 0; i < 3; ++i) {
            const int r1 = i == 0 ? 1 : 0;
            const int r2 = i == 2 ? 1 : 2;
            const float minor = m[c1 * 3 + r1] * m[c2 * 3 + r2] - m[c2 * 3 + r1] * m[c1 * 3 + r2];
            cof[j * 3 + i] = ((i + j) % 2 == 0) ? minor : -minor;
        }
    }
    // The adjugate is the transposed cofactor matrix: its first column holds
    // the cofactors of row 0, so this is the expansion along the first row.
    const float det = m[0] * cof[0] + m[3] * cof[3] + m[6] * cof[6];
    const float inv = 1.0f / det;
    mat3 r;
    for (int c = 0; c < 3; ++c)
        for (int row = 0; row < 3; ++row)
            r[c * 3 + row] = cof[row * 3 + c] * inv;
    return r;
}

mat4 Mat4Inverse(const mat4& m)
{
    // cof[j·4 + i] is the cofactor of row i, column j: the signed determinant
    // of the 3×3 matrix left after removing that row and column, passed to
    // Det3 column by column.
    float cof[16];
    for (int j = 0; j < 4; ++j) {
        int cols[3];
        for (int c = 0, n = 0; c < 4; ++c)
            if (c != j)
                cols[n++] = c;
        for (int i = 0; i < 4; ++i) {
            int rows[3];
            for (int r = 0, n = 0; r < 4; ++r)
                if (r != i)
                    rows[n++] = r;
            auto at = [&](int r, int c) { return m[cols[c] * 4 + rows[r]]; };
            const float minor =
                Det3(at(0, 0), at(1, 0), at(2, 0), at(0, 1), at(1, 1), at(2, 1), at(0, 2), at(1, 2), at(2, 2));
            cof[j * 4 + i] = ((i + j) % 2 == 0) ? minor : -minor;
        }
    }
    const float det = m[0] * cof[0] + m[4] * cof[4] + m[8] * cof[8] + m[12] * cof[12];
    const float inv = 1.0f / det;
    mat4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row)
            r[c * 4 + row] = cof[row * 4 + c] * inv;
    return r;
}

mat4 Mat4InverseRigid(const mat4& m)
{
    mat4 r;
    for (int c = 0; c < 3; ++c)
        for (int row = 0; row < 3; ++row)
            r[c * 4 + row] = m[row * 4 + c];
    const float tx = m[12], ty = m[13], tz = m[14];
    r[12] = -(tx * m[0] + ty * m[1] + tz * m[2]);
    r[13] = -(tx * m[4] + ty * m[5] + tz * m[6]);
    r[14] = -(tx * m[8] + ty * m[9] + tz * m[10]);
    r[3] = m[3];
    r[7] = m[7];
    r[11] = m[11];
    r[15] = m[15];
    return r;
}

namespace {

template <int N, typename Mat>
void TransposeInPlace(Mat& m)
{
    for (int c = 1; c < N; ++c) {
        for (int r = 0; r < c; ++r) {
            const float t = m[c * N + r];
            m[c * N + r] = m[r * N + c];
            m[r * N + c] = t;
        }
    }
}

template <int N, typename Mat>
float ColumnSumNorm(const Mat& m)
{
    float best = 0.0f;
    for (int c = 0; c < N; ++c) {
        float s = std::fabs(m[c * N]);
        for (int r = 1; r < N; ++r)
            s += std::fabs(m[c * N + r]);
        if (s > best)
            best = s;
    }
    return best;
}

} // namespace

void Mat3Transpose(mat3& m)
{
    TransposeInPlace<3>(m);
}
void Mat4Transpose(mat4& m)
{
    TransposeInPlace<4>(m);
}

mat3 Mat3Transposed(const mat3& m)
{
    mat3 r = m;
    Mat3Transpose(r);
    return r;
}

mat4 Mat4Transposed(const mat4& m)
{
    mat4 r = m;
    Mat4Transpose(r);
    return r;
}

float Mat3RowSumNorm(const mat3& m)
{
    return ColumnSumNorm<3>(Mat3Transposed(m));
}
float Mat3ColumnSumNorm(const mat3& m)
{
    return ColumnSumNorm<3>(m);
}
float Mat4ColumnSumNorm(const mat4& m)
{
    return ColumnSumNorm<4>(m);
}

namespace {

// Elementwise forms; each result element depends only on the same element of
// the operands, so aliasing the result with an operand is harmless.
template <typename M, int N, typename Op>
M Elementwise(const M& a, const M& b, Op op)
{
    M r;
    for (int i = 0; i < N; ++i)
        r[i] = op(a[i], b[i]);
    return r;
}

template <typename M, int N>
M Negated(const M& a)
{
    M r;
    for (int i = 0; i < N; ++i)
        r[i] = -a[i];
    return r;
}

} // namespace

mat3 operator+(const mat3& a, const mat3& b)
{
    return Elementwise<mat3, 9>(a, b, std::plus<float>());
}
mat3 operator-(const mat3& a, const mat3& b)
{
    return Elementwise<mat3, 9>(a, b, std::minus<float>());
}
mat3 operator-(const mat3& a)
{
    return Negated<mat3, 9>(a);
}
mat3& operator+=(mat3& a, const mat3& b)
{
    return a = a + b;
}
mat3& operator-=(mat3& a, const mat3& b)
{
    return a = a - b;
}

mat4 operator+(const mat4& a, const mat4& b)
{
    return Elementwise<mat4, 16>(a, b, std::plus<float>());
}
mat4 operator-(const mat4& a, const mat4& b)
{
    return Elementwise<mat4, 16>(a, b, std::minus<float>());
}
mat4 operator-(const mat4& a)
{
    return Negated<mat4, 16>(a);
}
mat4& operator+=(mat4& a, const mat4& b)
{
    return a = a + b;
}
mat4& operator-=(mat4& a, const mat4& b)
{
    return a = a - b;
}

mat3 Mat3FromMat4(const mat4& m)
{
    mat3 r;
    for (int c = 0; c < 3; ++c)
        for (int row = 0; row < 3; ++row)
            r[c * 3 + row] = m[c * 4 + row];
    return r;
}

mat4 Mat4LinearPart(const mat4& m)
{
    mat4 r = m;
    r[3] = r[7] = r[11] = 0.0f;
    r[12] = r[13] = r[14] = 0.0f;
    r[15] = 1.0f;
    return r;
}

mat4 Mat4RotationPart(const mat4& m)
{
    mat4 r = Mat4LinearPart(m);
    for (int c = 0; c < 3; ++c) {
        vec3 column(r[c * 4], r[c * 4 + 1], r[c * 4 + 2]);
        Vec3Normalize(column);
        r[c * 4] = column.x;
        r[c * 4 + 1] = column.y;
        r[c * 4 + 2] = column.z;
    }
    return r;
}

mat4 Mat4FromAffine2D(const mat3& m)
{
    mat4 r = Mat4Identity();
    r[0] = m[0];
    r[1] = m[1];
    r[4] = m[3];
    r[5] = m[4];
    r[12] = m[6];
    r[13] = m[7];
    return r;
}

mat4 Mat4Frustum(float l, float r, float b, float t, float n, float f)
{
    mat4 m;
    for (int i = 0; i < 16; ++i)
        m[i] = 0.0f;
    m[0] = 2.0f * n / (r - l);
    m[5] = 2.0f * n / (t - b);
    m[8] = (r + l) / (r - l);
    m[9] = (t + b) / (t - b);
    m[10] = -(f + n) / (f - n);
    m[11] = -1.0f;
    m[14] = -2.0f * f * n / (f - n);
    return m;
}

mat4 Mat4Perspective(float fovy, float aspect, float n, float f)
{
    const float h = std::tan(fovy * 3.1415927f / 180.0f * 0.5f) * n;
    return Mat4Frustum(-h * aspect, h * aspect, -h, h, n, f);
}

mat4 Mat4Ortho(float l, float r, float b, float t, float n, float f)
{
    mat4 m;
    for (int i = 0; i < 16; ++i)
        m[i] = 0.0f;
    m[0] = 2.0f / (r - l);
    m[5] = 2.0f / (t - b);
    m[10] = -2.0f / (f - n);
    m[12] = -(r + l) / (r - l);
    m[13] = -(t + b) / (t - b);
    m[14] = -(f + n) / (f - n);
    m[15] = 1.0f;
    return m;
}

} // namespace Quilvane
