/*
 * Checks the matrix functions against hand-worked numbers, with matrices stored column by column,
 * so that column c, row r of an n by n matrix sits at index c * n + r. The helpers build matrices
 * from flat lists in that order and compare results element by element. Each test builds its own
 * inputs, so no state passes between them. Inputs are mostly integers and binary fractions, which
 * floats hold exactly, and this lets many checks demand exact equality; a tolerance appears where
 * inversion or projection may round.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Simulation/Base/MatrixMath.h"
#include "Simulation/Base/VectorMath.h"

using namespace Quilvane;

namespace {

// Takes the values in storage order, so each group of three is a column. Exactly nine are needed:
// the new matrix starts with unset elements, so a shorter list leaves some indeterminate, and a
// longer one indexes past the end.
mat3 Mat3Of(std::initializer_list<float> values)
{
    mat3 m;
    int i = 0;
    for (float v : values)
        m[i++] = v;
    return m;
}

mat4 Mat4Of(std::initializer_list<float> values)
{
    mat4 m;
    int i = 0;
    for (float v : values)
        m[i++] = v;
    return m;
}

// A general affine transform: rotation, unequal scales, shear and translation.
mat4 SampleAffine()
{
    // Each group of four is a column, so the translation (4, -2, 7) sits at indices 12 to 14 and
    // the bottom row is 0, 0, 0, 1.
    return Mat4Of({2, 0.5f, -1, 0, 0.25f, 3, 0.75f, 0, -0.5f, 1, 1.5f, 0, 4, -2, 7, 1});
}

// n must be the dimension of Mat, since it sets both the loop bounds and the column stride. A
// tolerance of 0 demands the exact identity.
template <typename Mat>
void ExpectNearIdentity(const Mat& m, int n, float tol)
{
    for (int c = 0; c < n; ++c)
        for (int r = 0; r < n; ++r)
            EXPECT_NEAR(m[c * n + r], r == c ? 1.0f : 0.0f, tol) << "element " << c * n + r;
}

void ExpectVec3Near(const vec3& a, const vec3& b, float tol)
{
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

} // namespace

// An x of 1 tells the two orders apart: scaling first gives 1 * 2 + 10 = 12, translating first
// gives (1 + 10) * 2 = 22.
TEST(MatrixMath, ProductAppliesTheRightOperandFirst)
{
    const mat4 translate = Mat4Translation(vec3(10, 0, 0));
    mat4 scale = Mat4Identity();
    Mat4SetDiagonal(scale, vec3(2, 2, 2));
    const vec3 p(1, 1, 1);
    EXPECT_EQ(Mat4TransformPoint(Mat4Multiply(translate, scale), p).x, 12.0f);
    EXPECT_EQ(Mat4TransformPoint(Mat4Multiply(scale, translate), p).x, 22.0f);
}

TEST(MatrixMath, ProductsMatchTheColumnMajorDefinition)
{
    // Column 0 of the product is 5 * (1, 2) + 6 * (3, 4) = (23, 34), column 1 is 7 * (1, 2) + 8 *
    // (3, 4) = (31, 46). Reading the lists as rows would give 19, 22, 43, 50 instead.
    const mat2 a2{{1, 2, 3, 4}}, b2{{5, 6, 7, 8}};
    const mat2 p2 = Mat2Multiply(a2, b2);
    // Columns (1,2),(3,4) times columns (5,6),(7,8).
    EXPECT_EQ(p2[0], 23.0f);
    EXPECT_EQ(p2[1], 34.0f);
    EXPECT_EQ(p2[2], 31.0f);
    EXPECT_EQ(p2[3], 46.0f);

    const mat3 a3 = Mat3Of({1, 2, 3, 4, 5, 6, 7, 8, 10});
    const mat3 b3 = Mat3Of({0, 1, 0, -1, 0, 0, 0, 0, 1}); // quarter turn about z
    const mat3 p3 = Mat3Multiply(a3, b3);
    // Column 0 of A·B is A·(0, 1, 0): column 1 of A; column 1 is −column 0.
    EXPECT_EQ(p3[0], 4.0f);
    EXPECT_EQ(p3[2], 6.0f);
    EXPECT_EQ(p3[3], -1.0f);
    EXPECT_EQ(p3[8], 10.0f);

    const mat4 a = SampleAffine();
    const mat4 p4 = Mat4Multiply(a, Mat4Identity());
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(p4[i], a[i]);
}

TEST(MatrixMath, TransformPointIgnoresTheBottomRow)
{
    mat4 m = SampleAffine();
    const vec3 expected = Mat4TransformPoint(m, vec3(1, 2, 3));
    EXPECT_EQ(expected.x, 2 + 0.5f - 1.5f + 4);
    // Indices 3, 7, 11 and 15 are the bottom row. For (1, 2, 3) it now yields w = 9 - 18 + 15 + 0
    // = 6, so a divide by w would turn x from 5 into 5/6 and fail the checks below.
    m[3] = 9;
    m[7] = -9;
    m[11] = 5;
    m[15] = 0;
    const vec3 again = Mat4TransformPoint(m, vec3(1, 2, 3));
    EXPECT_EQ(again.x, expected.x);
    EXPECT_EQ(again.y, expected.y);
    EXPECT_EQ(again.z, expected.z);
}

TEST(MatrixMath, TransformPointProjectiveDividesOnlyByAUsableW)
{
    // At the origin w is m[15] alone and the undivided x is the translation 2, so each case
    // controls the divisor directly: w = -4 gives 2 / -4 = -0.5.
    mat4 m = Mat4Translation(vec3(2, 4, 6));
    const vec3 p(0, 0, 0);
    struct Case {
        float w;
        float expectedX;
    };
    // |w| < 1e-5 leaves the sums undivided; 1e-5 itself divides.
    for (const Case& c : {Case{0.0f, 2.0f}, Case{5e-6f, 2.0f}, Case{-5e-6f, 2.0f}, Case{2.0f, 1.0f}, Case{-4.0f, -0.5f},
                          Case{1e-5f, 2.0f * (1.0f / 1e-5f)}}) {
        // The 1e-5 case is written as a product with the reciprocal because the comparison is
        // exact and a plain division could round differently.
        m[15] = c.w;
        EXPECT_EQ(Mat4TransformPointProjective(m, p).x, c.expectedX) << "w " << c.w;
    }
}

TEST(MatrixMath, TransformVectorAndVec4)
{
    const mat4 m = SampleAffine();
    // A direction takes no translation: (1, 0, 0) returns column 0 unchanged, without the 4, -2, 7
    // that a point would pick up.
    const vec3 d = Mat4TransformVector(m, vec3(1, 0, 0));
    EXPECT_EQ(d.x, 2.0f);
    EXPECT_EQ(d.y, 0.5f);
    EXPECT_EQ(d.z, -1.0f);
    const vec4 h = Mat4TransformVec4(m, vec4(0, 0, 0, 1));
    EXPECT_EQ(h.x, 4.0f);
    EXPECT_EQ(h.w, 1.0f);
}

TEST(MatrixMath, RowVectorFormsUseTheTransposedMatrix)
{
    const mat4 m = SampleAffine();
    // A row vector times the transpose equals the matrix times the column vector, so both families
    // must agree. The zero tolerance asks for identical results, not merely close ones.
    const mat4 t = Mat4Transposed(m);
    const vec3 v(0.5f, -2, 3);
    const vec3 a = Vec3RowTransformPoint(v, t);
    const vec3 b = Mat4TransformPoint(m, v);
    ExpectVec3Near(a, b, 0.0f);
    ExpectVec3Near(Vec3RowTransformVector(v, t), Mat4TransformVector(m, v), 0.0f);
    ExpectVec3Near(Vec3RowTransform(v, Mat3FromMat4(t)), Mat4TransformVector(m, v), 0.0f);

    const vec4 r = Vec4RowTransform(vec4(v.x, v.y, v.z, 1), t);
    const vec4 c = Mat4TransformVec4(m, vec4(v.x, v.y, v.z, 1));
    EXPECT_EQ(r.x, c.x);
    EXPECT_EQ(r.w, c.w);

    // In the transposed layout the translation sits at indices 3, 7 and 11, and index 15 alone
    // gives w for the origin. With w = 2, x is 4 / 2 and z is 7 / 2; with w = 0 the sums stay
    // undivided and x is 4.
    mat4 projective = t;
    projective[15] = 2; // w = 2 for the origin
    const vec3 o = Vec3RowTransformPointProjective(vec3(0, 0, 0), projective);
    EXPECT_EQ(o.x, 2.0f);
    EXPECT_EQ(o.z, 3.5f);
    projective[15] = 0;
    EXPECT_EQ(Vec3RowTransformPointProjective(vec3(0, 0, 0), projective).x, 4.0f);
}

TEST(MatrixMath, InversesUndoTheirMatrix)
{
    // The determinant is 4 * 6 - 7 * 2 = 10, so the inverse is (6, -2, -7, 4) / 10.
    const mat2 m2{{4, 2, 7, 6}};
    const mat2 i2 = Mat2Inverse(m2);
    EXPECT_EQ(i2[0], 0.6f);
    EXPECT_EQ(i2[1], -0.2f);
    EXPECT_EQ(i2[2], -0.7f);
    EXPECT_EQ(i2[3], 0.4f);

    const mat3 m3 = Mat3FromMat4(SampleAffine());
    // Multiplying on both sides matters because rounding differs between the two orders; the 4x4
    // left product below gets a looser tolerance.
    ExpectNearIdentity(Mat3Multiply(m3, Mat3Inverse(m3)), 3, 1e-6f);
    ExpectNearIdentity(Mat3Multiply(Mat3Inverse(m3), m3), 3, 1e-6f);

    const mat4 m4 = SampleAffine();
    ExpectNearIdentity(Mat4Multiply(m4, Mat4Inverse(m4)), 4, 1e-6f);
    ExpectNearIdentity(Mat4Multiply(Mat4Inverse(m4), m4), 4, 1e-5f);

    // Projective (non-affine) matrices invert too.
    const mat4 p = Mat4Perspective(60, 1.5f, 0.1f, 100);
    ExpectNearIdentity(Mat4Multiply(p, Mat4Inverse(p)), 4, 1e-5f);
}

TEST(MatrixMath, InverseOfScaleAndTranslationIsExact)
{
    // Undoing scale s and translation t gives the diagonal 1 / s and the translation -t / s, here
    // -2 / 2, 4 / 4 and -8 / 8. Powers of two keep every quotient exact.
    mat4 m = Mat4Translation(vec3(2, -4, 8));
    Mat4SetDiagonal(m, vec3(2, 4, 8));
    const mat4 inv = Mat4Inverse(m);
    EXPECT_EQ(inv[0], 0.5f);
    EXPECT_EQ(inv[5], 0.25f);
    EXPECT_EQ(inv[10], 0.125f);
    EXPECT_EQ(inv[12], -1.0f);
    EXPECT_EQ(inv[13], 1.0f);
    EXPECT_EQ(inv[14], -1.0f);
    EXPECT_EQ(inv[15], 1.0f);

    const mat3 d = Mat3Of({2, 0, 0, 0, 4, 0, 0, 0, 8});
    const mat3 di = Mat3Inverse(d);
    EXPECT_EQ(di[0], 0.5f);
    EXPECT_EQ(di[4], 0.25f);
    EXPECT_EQ(di[8], 0.125f);
}

TEST(MatrixMath, SingularInversesGiveNonFiniteElementsWithoutError)
{
    const mat3 s3 = Mat3Of({1, 2, 3, 2, 4, 6, 0, 1, 1}); // first two columns dependent
    EXPECT_EQ(Mat3Determinant(s3), 0.0f);
    const mat3 i3 = Mat3Inverse(s3);
    // Only some non-finite element is required, since which ones turn infinite or NaN depends on
    // the cofactors divided by the zero determinant.
    bool anyNonFinite = false;
    for (int i = 0; i < 9; ++i)
        anyNonFinite = anyNonFinite || !std::isfinite(i3[i]);
    EXPECT_TRUE(anyNonFinite);

    mat4 s4 = Mat4Identity();
    s4[10] = 0;
    EXPECT_FALSE(std::isfinite(Mat4Inverse(s4)[0]));
    EXPECT_FALSE(std::isfinite(Mat2Inverse(mat2{{1, 2, 2, 4}})[0]));
}

TEST(MatrixMath, RigidInverseNegatesTranslationAndCopiesBottomRow)
{
    mat4 m = Mat4Translation(vec3(3, -5, 7));
    // A true inverse would change these bottom-row values, so finding them intact shows that they
    // are copied.
    m[3] = 0.25f;
    m[7] = -0.5f;
    m[11] = 2;
    m[15] = 3;
    const mat4 inv = Mat4InverseRigid(m);
    EXPECT_EQ(inv[12], -3.0f);
    EXPECT_EQ(inv[13], 5.0f);
    EXPECT_EQ(inv[14], -7.0f);
    EXPECT_EQ(inv[3], 0.25f);
    EXPECT_EQ(inv[7], -0.5f);
    EXPECT_EQ(inv[11], 2.0f);
    EXPECT_EQ(inv[15], 3.0f);

    // A quarter turn about z with translation: the rigid inverse undoes it.
    mat4 r = Mat4Of({0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 1, 2, 3, 1});
    // r sends p to (6, 5, 7) + (1, 2, 3) = (7, 7, 10). The inverse must rotate the negated
    // translation as well as transpose the rotation, or the round trip misses p.
    const mat4 ri = Mat4InverseRigid(r);
    const vec3 p(5, -6, 7);
    ExpectVec3Near(Mat4TransformPoint(ri, Mat4TransformPoint(r, p)), p, 0.0f);
    EXPECT_EQ(ri[1], -1.0f);
    EXPECT_EQ(ri[4], 1.0f);
}

TEST(MatrixMath, DeterminantsAgree)
{
    // The determinant is 2 * (3 - 8) + 1 * (1 - 2) = -11, far enough from zero for the reciprocal
    // check through the inverse.
    const mat3 m = Mat3Of({2, -1, 0, 1, 3, 4, 0.5f, 2, 1});
    const float det = Mat3Determinant(m);
    EXPECT_EQ(det, Det3(m[0], m[1], m[2], m[3], m[4], m[5], m[6], m[7], m[8]));
    EXPECT_NEAR(det, 1.0f / Mat3Determinant(Mat3Inverse(m)), 1e-4f);
    EXPECT_EQ(Det2(1, 2, 3, 4), -2.0f);
    // Swapping two columns flips the sign.
    EXPECT_EQ(Det3(m[3], m[4], m[5], m[0], m[1], m[2], m[6], m[7], m[8]), -det);
}

TEST(MatrixMath, TransposeInPlaceAndAsCopy)
{
    const mat4 m = SampleAffine();
    mat4 t = m;
    Mat4Transpose(t);
    const mat4 c = Mat4Transposed(m);
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 4; ++row) {
            EXPECT_EQ(t[col * 4 + row], m[row * 4 + col]);
            EXPECT_EQ(c[col * 4 + row], m[row * 4 + col]);
        }

    // Index 1 receives the old index 3 and index 6 the old index 2. The copying form then
    // transposes back, which returns the original 2 at index 1.
    mat3 a = Mat3Of({1, 2, 3, 4, 5, 6, 7, 8, 9});
    Mat3Transpose(a);
    EXPECT_EQ(a[1], 4.0f);
    EXPECT_EQ(a[6], 3.0f);
    EXPECT_EQ(Mat3Transposed(a)[1], 2.0f);
}

TEST(MatrixMath, SumNormsTakeAbsoluteValues)
{
    // Rows: (1, -4, 0), (-2, 0, 1), (3, 1, -1); columns sum to 6, 5, 2.
    const mat3 m = Mat3Of({1, -2, 3, -4, 0, 1, 0, 1, -1});
    // The norm is the largest sum of absolute values: the rows give 5, 3 and 5. Signed sums would
    // give at most 3 here.
    EXPECT_EQ(Mat3RowSumNorm(m), 5.0f);
    EXPECT_EQ(Mat3ColumnSumNorm(m), 6.0f);

    // Construction leaves the elements unset, so they must be zeroed before the norm reads them.
    mat4 z;
    for (int i = 0; i < 16; ++i)
        z[i] = 0;
    EXPECT_EQ(Mat4ColumnSumNorm(z), 0.0f);
    // Column 3 wins with 4 + 2 + 7 + 1 = 14, so the bottom row counts too.
    EXPECT_EQ(Mat4ColumnSumNorm(SampleAffine()), 14.0f);
}

TEST(MatrixMath, ElementwiseOperatorsAllowAliasing)
{
    mat3 a = Mat3Of({1, 2, 3, 4, 5, 6, 7, 8, 9});
    // Here the operand is also the destination, so each element must be read before it is
    // overwritten.
    a += a;
    EXPECT_EQ(a[8], 18.0f);
    a = a - Mat3Identity();
    EXPECT_EQ(a[0], 1.0f);
    EXPECT_EQ(a[1], 4.0f);
    a -= a;
    EXPECT_EQ(a[4], 0.0f);
    EXPECT_EQ((-Mat3Identity())[0], -1.0f);
    EXPECT_EQ((Mat3Identity() + Mat3Identity())[4], 2.0f);

    mat4 b = SampleAffine();
    b = b + b;
    EXPECT_EQ(b[12], 8.0f);
    b -= SampleAffine();
    EXPECT_EQ(b[12], 4.0f);
    b += -b;
    EXPECT_EQ(b[13], 0.0f);
    EXPECT_EQ((SampleAffine() - SampleAffine())[14], 0.0f);
}

TEST(MatrixMath, ConversionsAndElementAccess)
{
    const mat4 m = SampleAffine();
    const mat3 block = Mat3FromMat4(m);
    // Skips indices 3, 7 and 11, the bottom row, and the whole translation column.
    const int fromIndex[9] = {0, 1, 2, 4, 5, 6, 8, 9, 10};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(block[i], m[fromIndex[i]]);

    const vec3 t = Mat4GetTranslation(m);
    EXPECT_EQ(t.x, 4.0f);
    EXPECT_EQ(t.z, 7.0f);
    const vec3 d = Mat4GetDiagonal(m);
    EXPECT_EQ(d.y, 3.0f);
    EXPECT_EQ(d.z, 1.5f);
}

TEST(MatrixMath, Affine2DBecomesAZPlaneTransform)
{
    ExpectNearIdentity(Mat4FromAffine2D(Mat3Identity()), 4, 0.0f);

    // The bottom row of the 2D transform is ignored.
    const mat3 a = Mat3Of({0, 1, 9, -1, 0, 9, 5, -3, 9});
    const mat4 m = Mat4FromAffine2D(a);
    EXPECT_EQ(m[12], 5.0f);
    EXPECT_EQ(m[13], -3.0f);
    EXPECT_EQ(m[14], 0.0f);
    EXPECT_EQ(m[2], 0.0f);
    EXPECT_EQ(m[10], 1.0f);
    EXPECT_EQ(m[15], 1.0f);
    // The quarter turn takes (1, 0) to (0, 1), the translation (5, -3) moves it to (5, -2), and z
    // passes through.
    const vec3 p = Mat4TransformPoint(m, vec3(1, 0, 2));
    ExpectVec3Near(p, vec3(5, -2, 2), 0.0f);
}

TEST(MatrixMath, SetDiagonalOverwritesOnlyTheDiagonal)
{
    mat4 m = Mat4Of({0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 1, 2, 3, 1});
    const mat4 before = m;
    Mat4SetDiagonal(m, vec3(2, 3, 4));
    EXPECT_EQ(m[0], 2.0f);
    EXPECT_EQ(m[5], 3.0f);
    EXPECT_EQ(m[10], 4.0f);
    // Index 15 is compared as well: the fourth diagonal element must keep its old value.
    for (int i = 0; i < 16; ++i) {
        if (i != 0 && i != 5 && i != 10) {
            EXPECT_EQ(m[i], before[i]) << "element " << i;
        }
    }
}

TEST(MatrixMath, ProjectionsMapTheViewVolumeToClipSpace)
{
    // A point in eye space, where the camera looks down -z, and where it must land after the
    // divide by w.
    struct Corner {
        vec3 eye;
        vec3 ndc;
    };
    // With -1 at index 11 and 0 at index 15, w equals -z. At the far plane w is 10, so x = 20 maps
    // to 20 / (2 * 10) = 1.
    const mat4 frustum = Mat4Frustum(-2, 2, -1, 1, 1, 10);
    EXPECT_EQ(frustum[11], -1.0f);
    EXPECT_EQ(frustum[15], 0.0f);
    for (const Corner& c :
         {Corner{{-2, -1, -1}, {-1, -1, -1}}, Corner{{2, 1, -1}, {1, 1, -1}}, Corner{{20, -10, -10}, {1, -1, 1}}})
        ExpectVec3Near(Mat4TransformPointProjective(frustum, c.eye), c.ndc, 1e-5f);

    // Near is -1 and far is 1 along the view direction, so eye z = 1 is the near plane. w stays 1
    // and the divide changes nothing.
    const mat4 ortho = Mat4Ortho(0, 4, 0, 2, -1, 1);
    EXPECT_EQ(ortho[3], 0.0f);
    EXPECT_EQ(ortho[15], 1.0f);
    for (const Corner& c : {Corner{{0, 0, 1}, {-1, -1, -1}}, Corner{{4, 2, -1}, {1, 1, 1}}})
        ExpectVec3Near(Mat4TransformPointProjective(ortho, c.eye), c.ndc, 1e-6f);

    // A 90° field of view reaches as high as the near distance.
    const mat4 persp = Mat4Perspective(90, 2, 1, 100);
    ExpectVec3Near(Mat4TransformPointProjective(persp, vec3(2, 1, -1)), vec3(1, 1, -1), 1e-5f);
    ExpectVec3Near(Mat4TransformPointProjective(persp, vec3(0, 0, -100)), vec3(0, 0, 1), 1e-5f);
}

TEST(MatrixMath, Mat3EqualityRejectsNaN)
{
    mat3 a{};
    mat3 b{};
    EXPECT_TRUE(Mat3Equal(a, b));
    // NaN differs from itself, so even comparing b with b must fail; a bytewise comparison would
    // wrongly pass.
    b[4] = std::nanf("");
    EXPECT_FALSE(Mat3Equal(b, b));
    const vec2 d = vec2(3, 4) - vec2(1, 1);
    EXPECT_FLOAT_EQ(d.x, 2.0f);
    EXPECT_FLOAT_EQ(d.y, 3.0f);
}
