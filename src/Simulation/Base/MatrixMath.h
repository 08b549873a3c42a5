#pragma once

// Operations on mat2, mat3 and mat4 (column-major: row r, column c is element
// c·N + r; column vectors, so A·B applied to a point applies B first). Sums of
// products are evaluated in the written order and inverses multiply one
// reciprocal of the determinant into every element, so results are exact
// single-precision values that callers may compare.

#include "Simulation/Base/MathTypes.h"

namespace Quilvane {

// --- construction helpers ---

mat3 Mat3Identity();
mat4 Mat4Identity();
// Identity with translation t in elements 12, 13, 14.
mat4 Mat4Translation(const vec3& t);

// Exact equality of every element (a NaN entry makes them unequal).
bool Mat3Equal(const mat3& a, const mat3& b);

// --- products (new values; arguments unchanged) ---

mat2 Mat2Multiply(const mat2& a, const mat2& b);
mat3 Mat3Multiply(const mat3& a, const mat3& b);
mat4 Mat4Multiply(const mat4& a, const mat4& b);

// --- transforms of column vectors ---

// M·(p, 1) without division by w: M3, M7, M11 and M15 are ignored.
inline vec3 Mat4TransformPoint(const mat4& m, const vec3& p)
{
    return vec3(m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
                m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]);
}

// M·(p, 1) divided by w = M3·x + M7·y + M11·z + M15; returned undivided when
// |w| < 1e-5 (points at or behind the eye plane of a projection).
vec3 Mat4TransformPointProjective(const mat4& m, const vec3& p);

// The 3×3 block times d: directions ignore the translation.
inline vec3 Mat4TransformVector(const mat4& m, const vec3& d)
{
    return vec3(m[0] * d.x + m[4] * d.y + m[8] * d.z, m[1] * d.x + m[5] * d.y + m[9] * d.z,
                m[2] * d.x + m[6] * d.y + m[10] * d.z);
}

// M·v over all sixteen elements.
vec4 Mat4TransformVec4(const mat4& m, const vec4& v);

// --- row-vector forms v·M (the transposed matrix times v) ---

// x′ = m0·x + m1·y + m2·z, y′ = m3·x + m4·y + m5·z, z′ = m6·x + m7·y + m8·z.
vec3 Vec3RowTransform(const vec3& v, const mat3& m);
// v·M over all sixteen elements.
vec4 Vec4RowTransform(const vec4& v, const mat4& m);
// v times the 3×3 block of M.
vec3 Vec3RowTransformVector(const vec3& v, const mat4& m);
// v·M for a row-vector matrix whose translation sits in elements 3, 7, 11.
vec3 Vec3RowTransformPoint(const vec3& v, const mat4& m);
// As Vec3RowTransformPoint, divided by w = m12·x + m13·y + m14·z + m15 unless
// |w| < 1e-5.
vec3 Vec3RowTransformPointProjective(const vec3& v, const mat4& m);

// --- algebra ---

// Inverses by the adjugate without pivoting or singularity check: a singular
// matrix gives infinite or NaN elements.
mat2 Mat2Inverse(const mat2& m);
mat3 Mat3Inverse(const mat3& m);
mat4 Mat4Inverse(const mat4& m);
// Inverse of rotation plus translation only (block transposed, translation
// −(t·column)); elements 3, 7, 11, 15 are copied. Wrong for scale or shear.
mat4 Mat4InverseRigid(const mat4& m);

float Mat3Determinant(const mat3& m);
// a·d − b·c
float Det2(float a, float b, float c, float d);
// Determinant of the matrix with columns (a, b, c), (d, e, f), (g, h, i).
float Det3(float a, float b, float c, float d, float e, float f, float g, float h, float i);

void Mat3Transpose(mat3& m);
void Mat4Transpose(mat4& m);
mat3 Mat3Transposed(const mat3& m);
mat4 Mat4Transposed(const mat4& m);

// Largest sum of absolute values over the rows (or columns); 0 at least.
float Mat3RowSumNorm(const mat3& m);
float Mat3ColumnSumNorm(const mat3& m);
float Mat4ColumnSumNorm(const mat4& m);

// Elementwise; safe when the result is one of the operands.
mat3 operator+(const mat3& a, const mat3& b);
mat3 operator-(const mat3& a, const mat3& b);
mat3 operator-(const mat3& a);
mat3& operator+=(mat3& a, const mat3& b);
mat3& operator-=(mat3& a, const mat3& b);
mat4 operator+(const mat4& a, const mat4& b);
mat4 operator-(const mat4& a, const mat4& b);
mat4 operator-(const mat4& a);
mat4& operator+=(mat4& a, const mat4& b);
mat4& operator-=(mat4& a, const mat4& b);

// --- conversions and element access ---

// Upper-left 3×3 block (elements 0, 1, 2, 4, 5, 6, 8, 9, 10).
mat3 Mat3FromMat4(const mat4& m);
// The upper-left 3×3 block of m in an otherwise identity matrix.
mat4 Mat4LinearPart(const mat4& m);
// Mat4LinearPart with its three columns normalised (Vec3Normalize): the
// rotation of a matrix without shear, its scale and translation removed.
mat4 Mat4RotationPart(const mat4& m);
// A 2D affine mat3 (axes in 0, 1 and 3, 4, translation in 6, 7) as a mat4
// acting in the z = 0 plane; m2, m5 and m8 are ignored.
mat4 Mat4FromAffine2D(const mat3& m);
inline vec3 Mat4GetTranslation(const mat4& m)
{
    return vec3(m[12], m[13], m[14]);
}
inline vec3 Mat4GetDiagonal(const mat4& m)
{
    return vec3(m[0], m[5], m[10]);
}
// Writes M0, M5, M10 only (sets a scale on an otherwise prepared matrix).
inline void Mat4SetDiagonal(mat4& m, const vec3& s)
{
    m[0] = s.x;
    m[5] = s.y;
    m[10] = s.z;
}

// --- projections (OpenGL clip convention: eye looks down −z, depth to [−1, 1]) ---

mat4 Mat4Frustum(float l, float r, float b, float t, float n, float f);
// fovy in degrees.
mat4 Mat4Perspective(float fovy, float aspect, float n, float f);
mat4 Mat4Ortho(float l, float r, float b, float t, float n, float f);

} // namespace Quilvane
