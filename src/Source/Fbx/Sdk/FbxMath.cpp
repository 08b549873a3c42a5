/*
 * Implements the vector arithmetic and the affine matrix, including the way between a matrix and
 * its translation, Euler angles and scale. SetTRS composes a matrix from the columns that
 * RotationColumns computes, and GetS and GetR take it apart again, GetR dividing by the scale that
 * GetS finds. SetR, SetS and MultR are built on these, so a change to the angle convention must be
 * made in RotationColumns and GetR together.
 */
#include "Source/Fbx/Sdk/FbxMath.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kDegreesPerRadian = 180.0 / std::numbers::pi;
// Below this |cos(y)| the Y angle counts as ±90° and X absorbs the Z turn.
constexpr double kGimbalTolerance = 1e-12;

// The rotation part as columns: math element (i, j) of R = Rz * Ry * Rx.
void RotationColumns(const FbxVector4& r, double out[3][3])
{
    // Dividing by degrees per radian turns the angles into radians. For r = (0, 0, 90), column 0
    // becomes (0, 1, 0) and column 1 becomes (-1, 0, 0), so X turns onto Y.
    const double x = r[0] / kDegreesPerRadian, y = r[1] / kDegreesPerRadian, z = r[2] / kDegreesPerRadian;
    const double cx = std::cos(x), sx = std::sin(x), cy = std::cos(y), sy = std::sin(y), cz = std::cos(z),
                 sz = std::sin(z);
    // out[j] is column j (the transformed axis j).
    out[0][0] = cy * cz;
    out[0][1] = cy * sz;
    out[0][2] = -sy;
    out[1][0] = sx * sy * cz - cx * sz;
    out[1][1] = sx * sy * sz + cx * cz;
    out[1][2] = sx * cy;
    out[2][0] = cx * sy * cz + sx * sz;
    out[2][1] = cx * sy * sz - sx * cz;
    out[2][2] = cx * cy;
}

} // namespace

FbxVector4 FbxVector4::operator+(const FbxVector4& o) const
{
    return {mData[0] + o[0], mData[1] + o[1], mData[2] + o[2], mData[3]};
}

FbxVector4 FbxVector4::operator-(const FbxVector4& o) const
{
    return {mData[0] - o[0], mData[1] - o[1], mData[2] - o[2], mData[3]};
}

FbxVector4 FbxVector4::operator*(double f) const
{
    return {mData[0] * f, mData[1] * f, mData[2] * f, mData[3]};
}

double FbxVector4::DotProduct(const FbxVector4& o) const
{
    return mData[0] * o[0] + mData[1] * o[1] + mData[2] * o[2];
}

FbxVector4 FbxVector4::CrossProduct(const FbxVector4& o) const
{
    return {mData[1] * o[2] - mData[2] * o[1], mData[2] * o[0] - mData[0] * o[2], mData[0] * o[1] - mData[1] * o[0],
            mData[3]};
}

double FbxVector4::Length() const
{
    return std::sqrt(DotProduct(*this));
}

double FbxVector4::Normalize()
{
    const double length = Length();
    // The guard keeps a zero vector from being divided by zero.
    if (length > 0.0)
        for (int i = 0; i < 3; ++i)
            mData[i] /= length;
    return length;
}

bool operator==(const FbxVector4& a, const FbxVector4& b)
{
    // The comparison is exact and includes w, although the arithmetic above works on x, y and z
    // only.
    return std::equal(a.mData, a.mData + 4, b.mData);
}

FbxAMatrix::FbxAMatrix()
{
    SetIdentity();
}

FbxAMatrix::FbxAMatrix(const FbxVector4& t, const FbxVector4& r, const FbxVector4& s)
{
    SetTRS(t, r, s);
}

FbxVector4 FbxAMatrix::GetRow(int row) const
{
    return {mData[row][0], mData[row][1], mData[row][2], mData[row][3]};
}

void FbxAMatrix::SetRow(int row, const FbxVector4& v)
{
    for (int c = 0; c < 4; ++c)
        mData[row][c] = v[c];
}

void FbxAMatrix::SetIdentity()
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            mData[r][c] = r == c ? 1.0 : 0.0;
}

bool FbxAMatrix::IsIdentity(double tolerance) const
{
    return FbxMatrixDistance(*this, FbxAMatrix()) <= tolerance;
}

void FbxAMatrix::SetTRS(const FbxVector4& t, const FbxVector4& r, const FbxVector4& s)
{
    double columns[3][3];
    RotationColumns(r, columns);
    // Scaling a whole axis by its own factor applies the scale before the rotation. With s = (2,
    // 1, 1) and 90 degrees about Z, row 0 is (0, 2, 0), the place where (1, 0, 0) ends up.
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i)
            mData[j][i] = columns[j][i] * s[j];
        mData[j][3] = 0.0;
    }
    mData[3][0] = t[0];
    mData[3][1] = t[1];
    mData[3][2] = t[2];
    mData[3][3] = 1.0;
}

void FbxAMatrix::SetT(const FbxVector4& t)
{
    mData[3][0] = t[0];
    mData[3][1] = t[1];
    mData[3][2] = t[2];
}

void FbxAMatrix::SetR(const FbxVector4& r)
{
    // GetT returns a copy, so the translation survives although SetTRS rewrites the whole matrix.
    SetTRS(GetT(), r, FbxVector4(1, 1, 1));
}

void FbxAMatrix::SetS(const FbxVector4& s)
{
    SetTRS(GetT(), FbxVector4(0, 0, 0), s);
}

FbxVector4 FbxAMatrix::GetT() const
{
    return {mData[3][0], mData[3][1], mData[3][2], 1.0};
}

FbxVector4 FbxAMatrix::GetS() const
{
    FbxVector4 s;
    for (int j = 0; j < 3; ++j)
        s[j] = std::sqrt(mData[j][0] * mData[j][0] + mData[j][1] * mData[j][1] + mData[j][2] * mData[j][2]);
    s[3] = 1.0;
    // Lengths cannot show a sign, so a negative determinant is charged to the x axis. A scale of
    // (1, -1, 1) therefore reads back as (-1, 1, 1), and GetR supplies the missing half turn about
    // Z.
    if (Determinant() < 0.0)
        s[0] = -s[0];
    return s;
}

FbxVector4 FbxAMatrix::GetR() const
{
    const FbxVector4 s = GetS();
    double c[3][3];
    // An axis scaled to zero has no direction left, so the matching unit axis stands in for it and
    // the division by zero is avoided.
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
            c[j][i] = s[j] != 0.0 ? mData[j][i] / s[j] : (i == j ? 1.0 : 0.0);
    // Entry [0][2] is -sin(y) in RotationColumns. Rounding can push it slightly past 1, where asin
    // would give NaN, hence the clamp.
    const double sy = std::clamp(-c[0][2], -1.0, 1.0);
    const double y = std::asin(sy);
    double x, z;
    if (std::abs(std::cos(y)) > kGimbalTolerance) {
        // Both arguments carry the same factor cos(y), which cancels in the quotient as long as it
        // is not near zero.
        x = std::atan2(c[1][2], c[2][2]);
        z = std::atan2(c[0][1], c[0][0]);
    } else {
        // At ±90 degrees about Y, the X and Z turns share one axis and only their combination can
        // be recovered. Angles (30, 90, 10) come back as (20, 90, 0), which is the same rotation.
        z = 0.0;
        x = std::atan2(c[1][0] * sy, c[1][1]);
    }
    return {x * kDegreesPerRadian, y * kDegreesPerRadian, z * kDegreesPerRadian, 1.0};
}

FbxAMatrix FbxAMatrix::Inverse() const
{
    // Gauss-Jordan on the stored array: the inverse of the stored (transposed)
    // array is the stored array of the inverse.
    double a[4][8];
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            a[r][c] = mData[r][c];
            a[r][c + 4] = r == c ? 1.0 : 0.0;
        }
    for (int col = 0; col < 4; ++col) {
        // Taking the largest remaining entry of the column as pivot limits rounding errors and
        // also copes with a zero on the diagonal.
        int pivot = col;
        for (int r = col + 1; r < 4; ++r)
            if (std::abs(a[r][col]) > std::abs(a[pivot][col]))
                pivot = r;
        if (a[pivot][col] == 0.0)
            return FbxAMatrix();
        if (pivot != col)
            for (int c = 0; c < 8; ++c)
                std::swap(a[pivot][c], a[col][c]);
        const double d = a[col][col];
        for (int c = 0; c < 8; ++c)
            a[col][c] /= d;
        // Clearing the column above the pivot as well as below it leaves the identity on the left
        // and the inverse on the right, with no back substitution.
        for (int r = 0; r < 4; ++r)
            if (r != col && a[r][col] != 0.0) {
                const double f = a[r][col];
                for (int c = 0; c < 8; ++c)
                    a[r][c] -= f * a[col][c];
            }
    }
    FbxAMatrix result;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            result.mData[r][c] = a[r][c + 4];
    return result;
}

FbxAMatrix FbxAMatrix::Transpose() const
{
    FbxAMatrix result;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            result.mData[r][c] = mData[c][r];
    return result;
}

double FbxAMatrix::Determinant() const
{
    // Reading the stored rows as columns does not matter here, because a matrix and its transpose
    // have the same determinant.
    const auto& m = mData;
    return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
           m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
}

FbxVector4 FbxAMatrix::MultT(const FbxVector4& p) const
{
    FbxVector4 out;
    for (int i = 0; i < 3; ++i)
        out[i] = mData[0][i] * p[0] + mData[1][i] * p[1] + mData[2][i] * p[2] + mData[3][i];
    out[3] = 1.0;
    return out;
}

FbxVector4 FbxAMatrix::MultR(const FbxVector4& d) const
{
    FbxAMatrix rotation;
    // Going through the angles strips scaling and translation, so MultS on the fresh matrix
    // applies the rotation alone.
    rotation.SetR(GetR());
    return rotation.MultS(d);
}

FbxVector4 FbxAMatrix::MultS(const FbxVector4& d) const
{
    FbxVector4 out;
    for (int i = 0; i < 3; ++i)
        out[i] = mData[0][i] * d[0] + mData[1][i] * d[1] + mData[2][i] * d[2];
    out[3] = d[3];
    return out;
}

FbxAMatrix FbxAMatrix::operator*(const FbxAMatrix& b) const
{
    // Math element (i, j) is stored at [j][i]: C(i,j) = sum_k A(i,k) B(k,j).
    FbxAMatrix c;
    // The product is built in a separate matrix, so operator*= can pass *this as an operand and
    // assign the result afterwards.
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i) {
            double sum = 0.0;
            for (int k = 0; k < 4; ++k)
                sum += mData[k][i] * b.mData[j][k];
            c.mData[j][i] = sum;
        }
    return c;
}

bool operator==(const FbxAMatrix& a, const FbxAMatrix& b)
{
    return FbxMatrixDistance(a, b) == 0.0;
}

double FbxMatrixDistance(const FbxAMatrix& a, const FbxAMatrix& b)
{
    double d = 0.0;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            d = std::max(d, std::abs(a.mData[r][c] - b.mData[r][c]));
    return d;
}
