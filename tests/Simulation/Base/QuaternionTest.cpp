/*
 * Checks the quaternion functions against values worked out by hand, against the same rotations
 * expressed as matrices, and through round trips from one form to the other. Quaternions are
 * written (x, y, z, w) with the scalar last, and matrices are indexed column by column. Results
 * that should come out exactly are compared with ExpectQuatEq; results that carry rounding, or
 * whose sign is free, go through ExpectSameRotation. The tests share only the constant kIdentity
 * and the helpers, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>

#include "Simulation/Base/MatrixMath.h"
#include "Simulation/Base/Quaternion.h"
#include "Simulation/Base/VectorMath.h"

using namespace Quilvane;

namespace {

// Compares exactly and by component, so q and −q count as different here even though they rotate
// alike. Use it where the sign of the result matters too.
void ExpectQuatEq(const quat& a, const quat& b)
{
    EXPECT_EQ(a.x, b.x);
    EXPECT_EQ(a.y, b.y);
    EXPECT_EQ(a.z, b.z);
    EXPECT_EQ(a.w, b.w);
}

// q and −q are the same rotation.
void ExpectSameRotation(const quat& a, const quat& b, float tol)
{
    // A negative dot product means the two lie in opposite hemispheres, so b is flipped before
    // comparing. With a = (0, 0, 0, 1) and b = (0, 0, 0, −1) the dot is −1, the sign is −1, and w
    // compares 1 with 1.
    const float sign = QuatDot(a, b) < 0.0f ? -1.0f : 1.0f;
    EXPECT_NEAR(a.x, sign * b.x, tol);
    EXPECT_NEAR(a.y, sign * b.y, tol);
    EXPECT_NEAR(a.z, sign * b.z, tol);
    EXPECT_NEAR(a.w, sign * b.w, tol);
}

void ExpectVec3Near(const vec3& a, const vec3& b, float tol)
{
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

// Turns v by way of the matrix form, so a test using it checks the quaternion and its conversion
// together. The matrix starts as the identity because setting the rotation writes only the upper
// 3×3 block.
vec3 Rotate(const quat& q, const vec3& v)
{
    mat4 m = Mat4Identity();
    Mat4SetRotationFromQuat(m, q);
    return Mat4TransformVector(m, v);
}

const quat kIdentity(0, 0, 0, 1);

} // namespace

TEST(Quaternion, HamiltonProductOfBasisUnits)
{
    const quat i(1, 0, 0, 0), j(0, 1, 0, 0), k(0, 0, 1, 0);
    ExpectQuatEq(QuatMultiply(i, j), k);
    // Swapping the factors negates the product: ij = k but ji = −k. A multiply with its operands
    // reversed would fail here.
    ExpectQuatEq(QuatMultiply(j, i), quat(0, 0, -1, 0));
    ExpectQuatEq(QuatMultiply(i, i), quat(0, 0, 0, -1));
    ExpectQuatEq(QuatMultiply(kIdentity, j), j);

    // The compound form must put its operand on the right. Computing j·a instead would give −k.
    quat a = i;
    a *= j;
    ExpectQuatEq(a, k);
    ExpectQuatEq(i * j, k);
}

// The matrix of a·b is the matrix of a times the matrix of b, so on a column vector b acts first.
// Two unrelated axes are used because turns about one shared axis commute and would hide a swapped
// order.
TEST(Quaternion, ProductComposesRotationsLikeMatrices)
{
    const quat a = QuatFromAxisAngle(vec3(1, 2, 3), 0.7f);
    const quat b = QuatFromAxisAngle(vec3(-2, 0.5f, 1), -1.9f);
    const mat3 fromProduct = Mat3FromQuaternion(QuatMultiply(a, b));
    const mat3 fromMatrices = Mat3Multiply(Mat3FromQuaternion(a), Mat3FromQuaternion(b));
    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR(fromProduct[i], fromMatrices[i], 1e-6f);
}

TEST(Quaternion, ConjugateInvertsAUnitRotation)
{
    const quat q = QuatFromAxisAngle(vec3(0, 1, 1), 1.2f);
    ExpectQuatEq(QuatConjugate(q), quat(-q.x, -q.y, -q.z, q.w));
    // q times its conjugate is (0, 0, 0, |q|²), which is the identity only because q has unit
    // length.
    ExpectSameRotation(QuatMultiply(q, QuatConjugate(q)), kIdentity, 1e-7f);
}

TEST(Quaternion, NormalizationRules)
{
    // The length is √(9 + 16) = 5, giving 3/5 and 4/5.
    quat q(0, 3, 0, 4);
    QuatNormalize(q);
    ExpectQuatEq(q, quat(0, 0.6f, 0, 0.8f));

    // A zero quaternion has no direction to keep, so it must come back as zero and not as NaN from
    // 0/0.
    quat zero(0, 0, 0, 0);
    QuatNormalize(zero);
    ExpectQuatEq(zero, quat(0, 0, 0, 0));

    // Tiny but non-zero: QuatNormalize still divides, the OrZero form clears.
    quat tiny(0, 0, 0, 1e-6f);
    // Copied before the first call changes tiny, so both functions see the same input.
    quat tinyCopy = tiny;
    QuatNormalize(tiny);
    ExpectQuatEq(tiny, kIdentity);
    QuatNormalizeOrZero(tinyCopy);
    ExpectQuatEq(tinyCopy, quat(0, 0, 0, 0));

    quat big(2, 0, 0, 0);
    QuatNormalizeOrZero(big);
    ExpectQuatEq(big, quat(1, 0, 0, 0));
}

TEST(Quaternion, HasRotationComparesTheScalarPart)
{
    EXPECT_FALSE(QuatHasRotation(kIdentity));
    EXPECT_FALSE(QuatHasRotation(quat(0, 0, 0, -1)));
    // Here w is 5e-7 short of 1 and counts as no rotation, while the next line is 1e-5 short and
    // counts as one. The cut-off lies between the two.
    EXPECT_FALSE(QuatHasRotation(quat(0, 0, 0, 0.9999995f)));
    EXPECT_TRUE(QuatHasRotation(quat(0, 0, 0, 0.99999f)));
    EXPECT_TRUE(QuatHasRotation(QuatFromAxisAngle(vec3(0, 0, 1), 0.1f)));
}

TEST(Quaternion, AxisAngleConstructorDividesByTheAxisLength)
{
    // The axis has length 2. Divided out, z is sin(45°) ≈ 0.7071; left in, z would be about 1.414
    // and the quaternion would not be unit.
    const quat q(vec3(0, 0, 2), kPi / 2);
    EXPECT_EQ(q.x, 0.0f);
    EXPECT_NEAR(q.z, std::sqrt(0.5f), 1e-7f);
    EXPECT_NEAR(q.w, std::sqrt(0.5f), 1e-7f);
    ExpectVec3Near(Rotate(q, vec3(1, 0, 0)), vec3(0, 1, 0), 1e-6f);

    // Not normalised by the 1e-5 rule: a very short axis still gives its direction.
    const quat small(vec3(0, 1e-7f, 0), kPi);
    // A half-turn has sin(π/2) = 1, so y is the axis component itself.
    EXPECT_NEAR(small.y, 1.0f, 1e-6f);
}

// Three ways of building from an axis and angle treat a zero axis differently, and callers may
// depend on which one they get.
TEST(Quaternion, ZeroAxisFallbacks)
{
    // The constructor yields the identity, never unset floats.
    ExpectQuatEq(quat(vec3(0, 0, 0), 1.0f), kIdentity);

    // The in-place form leaves the caller's value.
    quat q(0.5f, 0.5f, 0.5f, 0.5f);
    QuatSetAxisAngle(q, vec3(0, 0, 0), 1.0f);
    ExpectQuatEq(q, quat(0.5f, 0.5f, 0.5f, 0.5f));

    // QuatFromAxisAngle turns about the x axis instead.
    const quat x = QuatFromAxisAngle(vec3(0, 0, 0), kPi / 2);
    EXPECT_NEAR(x.x, std::sqrt(0.5f), 1e-7f);
    EXPECT_EQ(x.y, 0.0f);
    EXPECT_EQ(x.z, 0.0f);
}

TEST(Quaternion, MatrixOfQuarterTurnAboutZ)
{
    const mat3 m = Mat3FromQuaternion(QuatFromAxisAngle(vec3(0, 0, 1), kPi / 2));
    // Read in threes, these are the columns: x goes to (0, 1, 0), y goes to (−1, 0, 0) and z
    // stays.
    const float expected[9] = {0, 1, 0, -1, 0, 0, 0, 0, 1};
    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR(m[i], expected[i], 1e-6f) << "element " << i;
}

TEST(Quaternion, SetRotationFromQuatKeepsTheOtherElements)
{
    mat4 m;
    // Each element gets its own value, from 100 to 115, so a stray write or a swap shows up.
    for (int i = 0; i < 16; ++i)
        m[i] = 100.0f + i;
    Mat4SetRotationFromQuat(m, kIdentity);
    for (int i = 0; i < 16; ++i) {
        // The rotation block leaves out the bottom row (i % 4 == 3) and the translation column (i
        // ≥ 12). Inside it, i % 5 == 0 picks the diagonal elements 0, 5 and 10.
        const bool inBlock = i % 4 != 3 && i < 12;
        const float expected = inBlock ? (i % 5 == 0 ? 1.0f : 0.0f) : 100.0f + i;
        EXPECT_EQ(m[i], expected) << "element " << i;
    }
}

namespace {

struct HalfTurnCase {
    const char* name;
    float diagonal[3];
    quat expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// HalfTurnCase. It makes failures print the case name instead of raw bytes.
void PrintTo(const HalfTurnCase& c, std::ostream* os)
{
    *os << c.name;
}

class QuatFromMat3HalfTurns : public ::testing::TestWithParam<HalfTurnCase> {};

} // namespace

// A half-turn has trace −1, so each one exercises one branch of the diagonal
// selection (i = 0, 1, 2) exactly.
TEST_P(QuatFromMat3HalfTurns, TakeTheLargestDiagonalBranch)
{
    const HalfTurnCase& c = GetParam();
    mat3 m;
    for (int i = 0; i < 9; ++i)
        m[i] = 0.0f;
    m[0] = c.diagonal[0];
    m[4] = c.diagonal[1];
    m[8] = c.diagonal[2];
    // The exact comparison also fixes the sign: for AboutX, (−1, 0, 0, 0) is the same rotation but
    // would fail.
    ExpectQuatEq(QuatFromMat3(m), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, QuatFromMat3HalfTurns,
                         ::testing::Values(HalfTurnCase{"AboutX", {1, -1, -1}, quat(1, 0, 0, 0)},
                                           HalfTurnCase{"AboutY", {-1, 1, -1}, quat(0, 1, 0, 0)},
                                           HalfTurnCase{"AboutZ", {-1, -1, 1}, quat(0, 0, 1, 0)}),
                         [](const ::testing::TestParamInfo<HalfTurnCase>& info) {
                             // The returned text becomes part of the test name, so it must be
                             // unique and made of letters, digits or underscores.
                             return std::string(info.param.name);
                         });

TEST(Quaternion, QuatFromMat3OfIdentityIsExact)
{
    ExpectQuatEq(QuatFromMat3(Mat3Identity()), kIdentity);
}

TEST(Quaternion, MatrixRoundTripOverManyRotations)
{
    // Angles near 0 and near π, and axes favouring each diagonal branch.
    const vec3 axes[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 1}, {-3, 1, 0.5f}, {0.2f, -0.1f, 4}};
    const float angles[] = {0.001f, 0.5f, 1.5f, 2.5f, 3.1f, 3.14159f, -2.0f};
    for (const vec3& axis : axes) {
        for (float angle : angles) {
            const quat q = QuatFromAxisAngle(axis, angle);
            SCOPED_TRACE(::testing::Message()
                         << "axis (" << axis.x << ", " << axis.y << ", " << axis.z << ") angle " << angle);
            // A matrix does not record the sign of its quaternion, so the round trip may return
            // −q.
            ExpectSameRotation(QuatFromMat3(Mat3FromQuaternion(q)), q, 2e-6f);
        }
    }
}

TEST(Quaternion, QuatFromMat4IgnoresScaleButTheBlockFormDoesNot)
{
    const quat q = QuatFromAxisAngle(vec3(1, -1, 2), 0.8f);
    mat4 m = Mat4Translation(vec3(5, 6, 7));
    Mat4SetRotationFromQuat(m, q);
    // Each column gets a different factor, so dividing by one common scale would not recover q.
    const float scales[3] = {2.0f, 0.5f, 10.0f};
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r)
            m[c * 4 + r] *= scales[c];
    ExpectSameRotation(QuatFromMat4(m), q, 1e-6f);

    const quat raw = QuatFromMat4Block(m);
    // Without the scale removed, the conversion gives a quaternion whose length is clearly not 1.
    EXPECT_GT(std::fabs(QuatLength(raw) - 1.0f), 0.1f);
}

TEST(Quaternion, QuatFromMat4OfADegenerateBlockIsTheIdentity)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (int column = 0; column < 3; ++column) {
        mat4 m = Mat4Identity();
        // Clears one column at a time. A column of zero length has no direction, and dividing by
        // that length would give NaN.
        for (int r = 0; r < 3; ++r)
            m[column * 4 + r] = 0.0f;
        ExpectQuatEq(QuatFromMat4(m), kIdentity);
    }
    mat4 all = Mat4Identity();
    Mat4SetDiagonal(all, vec3(0, 0, 0));
    ExpectQuatEq(QuatFromMat4(all), kIdentity);

    mat4 bad = Mat4Identity();
    // Element 5 is the middle of the second column, so one bad value there spoils that column's
    // length.
    bad[5] = nan;
    ExpectQuatEq(QuatFromMat4(bad), kIdentity);
    bad[5] = inf;
    ExpectQuatEq(QuatFromMat4(bad), kIdentity);
}

TEST(Quaternion, Affine2DRotationIsAboutZ)
{
    const float angle = 0.5235988f; // 30°
    // A 2D transform with its x column stretched by 3 and an offset of (40, −7). Neither may
    // affect the angle found.
    mat3 a = Mat3Identity();
    a[0] = 3 * std::cos(angle);
    a[1] = 3 * std::sin(angle);
    a[3] = -std::sin(angle);
    a[4] = std::cos(angle);
    a[6] = 40;
    a[7] = -7;
    const quat q = QuatFromAffine2D(a);
    ExpectSameRotation(q, QuatFromAxisAngle(vec3(0, 0, 1), angle), 1e-6f);
}

TEST(Quaternion, SlerpOfEqualQuaternionsReturnsTheFirstExactly)
{
    const quat a = QuatFromAxisAngle(vec3(1, 2, 2), 0.3f);
    // Values of t outside 0 to 1 are included. Equal inputs span no angle, so the usual division
    // by its sine would be 0/0.
    for (float t : {-1.0f, 0.0f, 0.25f, 0.5f, 1.0f, 3.0f}) {
        ExpectQuatEq(QuatSlerp(kIdentity, kIdentity, t), kIdentity);
        ExpectQuatEq(QuatSlerp(a, a, t), a);
    }
}

TEST(Quaternion, SlerpFollowsTheArc)
{
    const quat a = kIdentity;
    const quat b = QuatFromAxisAngle(vec3(0, 0, 1), kPi / 2);
    ExpectSameRotation(QuatSlerp(a, b, 0.0f), a, 1e-6f);
    ExpectSameRotation(QuatSlerp(a, b, 1.0f), b, 1e-6f);
    ExpectSameRotation(QuatSlerp(a, b, 0.5f), QuatFromAxisAngle(vec3(0, 0, 1), kPi / 4), 1e-6f);
    EXPECT_NEAR(QuatLength(QuatSlerp(a, b, 0.3f)), 1.0f, 1e-6f);

    // No shortest-arc flip: slerp towards −b takes the long way round.
    const quat longWay = QuatSlerp(a, -b, 0.5f);
    // The dot of a and −b is −cos(45°), an angle of 135° between them as 4D vectors. Half of that
    // is 67.5°, which as a rotation is 135° about −z.
    ExpectSameRotation(longWay, QuatFromAxisAngle(vec3(0, 0, 1), -3 * kPi / 4), 1e-6f);
}
