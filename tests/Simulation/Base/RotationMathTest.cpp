/*
 * Checks functions that build, interpolate and take apart rotations and coordinate frames, along
 * with trackball and cube map helpers. Most frame tests look at properties, such as unit
 * perpendicular axes and the images of known points, and add exact columns where the inputs lie
 * along the axes. Matrices are column-major with the translation in elements 12 to 14. Functions
 * that write only a rotation block are given a matrix of marker values, so a change outside the
 * block shows. Degenerate inputs, such as opposite vectors, collapsed triangles and zero
 * directions, are covered beside the normal ones.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "Simulation/Base/MatrixMath.h"
#include "Simulation/Base/Quaternion.h"
#include "Simulation/Base/RotationMath.h"
#include "Simulation/Base/VectorMath.h"

using namespace Quilvane;

namespace {

// A tolerance of 0 is allowed and makes this an exact comparison; several tests below use it that
// way.
void ExpectVec3Near(const vec3& a, const vec3& b, float tol)
{
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

void ExpectVec3Eq(const vec3& a, const vec3& b)
{
    EXPECT_EQ(a.x, b.x);
    EXPECT_EQ(a.y, b.y);
    EXPECT_EQ(a.z, b.z);
}

// Returns the upper three elements of column c and drops the bottom-row one. Columns 0 to 2 are
// the images of the x, y and z axes.
vec3 Column(const mat4& m, int c)
{
    return vec3(m[c * 4], m[c * 4 + 1], m[c * 4 + 2]);
}

// Orthonormal right-handed axes, origin column and bottom row (0, 0, 0, 1).
void ExpectFrame(const mat4& m, float tol)
{
    const vec3 x = Column(m, 0), y = Column(m, 1), z = Column(m, 2);
    EXPECT_NEAR(Vec3Length(x), 1.0f, tol);
    EXPECT_NEAR(Vec3Length(y), 1.0f, tol);
    EXPECT_NEAR(Vec3Length(z), 1.0f, tol);
    EXPECT_NEAR(Vec3Dot(x, y), 0.0f, tol);
    EXPECT_NEAR(Vec3Dot(y, z), 0.0f, tol);
    EXPECT_NEAR(Vec3Dot(x, z), 0.0f, tol);
    // Lengths and dot products accept a mirrored frame as well; only x × y = z shows that it is
    // right-handed.
    ExpectVec3Near(Vec3Cross(x, y), z, tol);
    EXPECT_EQ(m[3], 0.0f);
    EXPECT_EQ(m[7], 0.0f);
    EXPECT_EQ(m[11], 0.0f);
    EXPECT_EQ(m[15], 1.0f);
}

void ExpectNearIdentity4(const mat4& m, float tol)
{
    // In a 4×4 array the diagonal elements are 0, 5, 10 and 15, the multiples of 5.
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(m[i], i % 5 == 0 ? 1.0f : 0.0f, tol) << "element " << i;
}

// Gives element i the value base + i. With a base of 50 or 100 no element looks like a rotation
// entry, which lies between −1 and 1, so overwritten and kept elements are easy to tell apart.
mat4 FilledWith(float base)
{
    mat4 m;
    for (int i = 0; i < 16; ++i)
        m[i] = base + i;
    return m;
}

} // namespace

TEST(RotationMath, AxisAngleBlockMatchesTheQuaternionAndKeepsTheRest)
{
    const vec3 axis = Vec3Normalized(vec3(1, -2, 0.5f));
    const float angle = 2.2f;
    mat4 m = FilledWith(100.0f);
    Mat4SetRotationAxisAngle(m, angle, axis);
    const mat3 expected = Mat3FromQuaternion(QuatFromAxisAngle(axis, angle));
    // The same column and row sit at c * 4 + r in the 4×4 matrix and at c * 3 + r in the 3×3 one.
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r)
            EXPECT_NEAR(m[c * 4 + r], expected[c * 3 + r], 1e-6f);
    // These are the bottom row and the translation column, which must keep their markers exactly.
    for (int i : {3, 7, 11, 12, 13, 14, 15})
        EXPECT_EQ(m[i], 100.0f + i);
}

namespace {

// The vectors may have any non-zero length, since the test normalises them before use.
struct BetweenCase {
    const char* name;
    vec3 a;
    vec3 b;
};

// Has to share a namespace with BetweenCase for GoogleTest to find it and print the name on
// failure.
void PrintTo(const BetweenCase& c, std::ostream* os)
{
    *os << c.name;
}

class RotationBetweenTable : public ::testing::TestWithParam<BetweenCase> {};

} // namespace

// Every pair must give a proper rotation (orthonormal, det +1) carrying a to b,
// including opposite vectors, where the plain formula would give a reflection.
TEST_P(RotationBetweenTable, IsAProperRotationCarryingAOntoB)
{
    const BetweenCase& c = GetParam();
    const vec3 a = Vec3Normalized(c.a);
    const vec3 b = Vec3Normalized(c.b);
    const mat3 m = Mat3RotationBetween(a, b);
    // a·mᵀ as a row vector is m·a.
    ExpectVec3Near(Vec3RowTransform(a, Mat3Transposed(m)), b, 2e-5f);
    // A reflection also has perpendicular unit columns, but its determinant is −1.
    EXPECT_NEAR(Mat3Determinant(m), 1.0f, 2e-5f);
    // Entry (r, col) of mᵀm is the dot product of two columns of m, so the identity here means
    // they are unit and mutually perpendicular.
    const mat3 mtm = Mat3Multiply(Mat3Transposed(m), m);
    for (int col = 0; col < 3; ++col)
        for (int r = 0; r < 3; ++r)
            EXPECT_NEAR(mtm[col * 3 + r], r == col ? 1.0f : 0.0f, 2e-5f);
}

// The cases crowd around opposite vectors because the formula divides by 1 + a·b, which goes to 0
// there. That sum is about 2.5e-6 for NearlyOpposite and 8e-6 for JustOutsideThreshold, while the
// exact opposites make it vanish or nearly so. The looser tolerance of 2e-5 in the test leaves
// room for the rounding this magnifies.
INSTANTIATE_TEST_SUITE_P(
    Cases, RotationBetweenTable,
    ::testing::Values(BetweenCase{"Same", {0, 1, 0}, {0, 1, 0}}, BetweenCase{"QuarterTurn", {1, 0, 0}, {0, 1, 0}},
                      BetweenCase{"Oblique", {1, 2, 3}, {-2, 0.5f, 1}},
                      BetweenCase{"NearlySame", {1, 0, 0}, {1, 0.001f, 0}},
                      BetweenCase{"OppositeX", {1, 0, 0}, {-1, 0, 0}}, BetweenCase{"OppositeY", {0, 1, 0}, {0, -1, 0}},
                      BetweenCase{"OppositeZ", {0, 0, 1}, {0, 0, -1}},
                      BetweenCase{"OppositeOblique", {1, -2, 3}, {-1, 2, -3}},
                      BetweenCase{"NearlyOpposite", {0, 0, 1}, {0.001f, 0.002f, -1}},
                      BetweenCase{"JustOutsideThreshold", {0, 0, 1}, {0.004f, 0, -1}}),
    [](const ::testing::TestParamInfo<BetweenCase>& info) { return std::string(info.param.name); });

TEST(RotationMath, RotationBetweenFollowsTheFormulaExactly)
{
    // a = x, b = y: v = z, c = 0, k = 1, so the quarter turn about z.
    const mat3 m = Mat3RotationBetween(vec3(1, 0, 0), vec3(0, 1, 0));
    // Listed by column: x goes to y, y goes to −x, and z stays.
    const float expected[9] = {0, 1, 0, -1, 0, 0, 0, 0, 1};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(m[i], expected[i]) << "element " << i;
}

TEST(RotationMath, RotationBetweenIntoAMat4KeepsTheRest)
{
    mat4 m = FilledWith(50.0f);
    // Opposite vectors fit a half-turn about any perpendicular axis, so the test checks only where
    // z lands and not the whole block.
    Mat4SetRotationBetween(m, vec3(0, 0, 1), vec3(0, 0, -1));
    const vec3 turned = Mat4TransformVector(m, vec3(0, 0, 1));
    ExpectVec3Near(turned, vec3(0, 0, -1), 1e-6f);
    for (int i : {3, 7, 11, 12, 13, 14, 15})
        EXPECT_EQ(m[i], 50.0f + i);
}

TEST(RotationMath, DirectionSlerpEndsAndMiddle)
{
    const vec3 a(1, 0, 0), b(0, 1, 0);
    ExpectVec3Eq(DirectionSlerp(a, b, 0.0f), a);
    // A t this close to an end gives that end back unchanged: 9e-6 still returns a, and 0.999995
    // already returns b.
    ExpectVec3Eq(DirectionSlerp(a, b, 9e-6f), a);
    ExpectVec3Eq(DirectionSlerp(a, b, 0.999995f), b);
    const float h = std::sqrt(0.5f);
    ExpectVec3Near(DirectionSlerp(a, b, 0.5f), vec3(h, h, 0), 1e-6f);
    // A third of the 90° arc is 30°, giving (cos 30°, sin 30°, 0). Blending linearly and then
    // normalising would land near 26.6°, so this tells the two methods apart.
    ExpectVec3Near(DirectionSlerp(a, b, 1.0f / 3.0f), vec3(std::cos(kPi / 6), 0.5f, 0), 1e-6f);
}

TEST(RotationMath, DirectionSlerpOfParallelDirectionsReturnsTheFirst)
{
    const vec3 a = Vec3Normalized(vec3(1, 1, 0));
    // The tilt is under 1e-6 radians, too small for a reliable arc, so it must be treated as
    // parallel.
    const vec3 nearlyA = Vec3Normalized(vec3(1, 1, 1e-6f));
    for (float t : {1e-5f, 0.3f, 0.5f, 0.99999f}) {
        ExpectVec3Eq(DirectionSlerp(a, a, t), a);
        ExpectVec3Eq(DirectionSlerp(a, nearlyA, t), a);
        // Opposite directions have no single arc between them. The first is returned even at t =
        // 0.99999, so the result does not approach −a.
        ExpectVec3Eq(DirectionSlerp(a, -a, t), a);
    }
}

namespace {

// A direction, a hint that need not be unit or perpendicular to it, and the unit vector expected
// back.
struct HintCase {
    const char* name;
    vec3 d;
    vec3 u;
    vec3 expected;
};

void PrintTo(const HintCase& c, std::ostream* os)
{
    *os << c.name;
}

class PerpendicularFromHintTable : public ::testing::TestWithParam<HintCase> {};

} // namespace

TEST_P(PerpendicularFromHintTable, RemovesTheDirectionOrFallsBack)
{
    const HintCase& c = GetParam();
    const vec3 v = PerpendicularFromHint(c.d, c.u);
    // The hint loses its part along the direction and is then normalised: (1, 1, 0) less (1, 0, 0)
    // leaves (0, 1, 0).
    ExpectVec3Near(v, c.expected, 1e-6f);
    EXPECT_NEAR(Vec3Dot(v, c.d), 0.0f, 1e-6f);
}

// In HintNeedsNormalising, (0, 5, −5) loses its y part and (0, 0, −5) shrinks to unit length.
// ZeroHint points along −z, so the z fallback is parallel to it as well and the y axis has to
// serve.
INSTANTIATE_TEST_SUITE_P(Cases, PerpendicularFromHintTable,
                         ::testing::Values(HintCase{"Hint", {1, 0, 0}, {1, 1, 0}, {0, 1, 0}},
                                           HintCase{"HintNeedsNormalising", {0, 1, 0}, {0, 5, -5}, {0, 0, -1}},
                                           // Hint along d: the z axis stands in.
                                           HintCase{"ZFallback", {1, 0, 0}, {-2, 0, 0}, {0, 0, 1}},
                                           // Hint and z both along d: the y axis stands in.
                                           HintCase{"YFallback", {0, 0, 1}, {0, 0, 1}, {0, 1, 0}},
                                           HintCase{"ZeroHint", {0, 0, -1}, {0, 0, 0}, {0, 1, 0}}),
                         [](const ::testing::TestParamInfo<HintCase>& info) { return std::string(info.param.name); });

TEST(RotationMath, DirectionFrameAlignsZWithTheDirection)
{
    const vec3 o(1, 2, 3);
    // The direction has length 4, which must not leak into the axes.
    const mat4 m = Mat4DirectionFrame(o, vec3(0, 0, -4), vec3(0, 1, 0));
    ExpectFrame(m, 1e-6f);
    ExpectVec3Near(Column(m, 2), vec3(0, 0, -1), 0.0f);
    ExpectVec3Near(Column(m, 1), vec3(0, 1, 0), 0.0f);
    // The x axis is y × z = (0, 1, 0) × (0, 0, −1) = (−1, 0, 0), which keeps the frame
    // right-handed.
    ExpectVec3Near(Column(m, 0), vec3(-1, 0, 0), 0.0f);
    ExpectVec3Eq(Mat4GetTranslation(m), o);

    // A degenerate direction falls back to the x axis and stays a frame.
    ExpectFrame(Mat4DirectionFrame(o, vec3(0, 0, 0), vec3(1, 0, 0)), 1e-6f);
}

TEST(RotationMath, CameraFrameLooksDownItsMinusZ)
{
    const vec3 eye(0, 2, 10), target(0, 2, 0);
    // The up vector has length 3 to show that it is normalised. The frame's z axis points from the
    // target back to the eye, so the view runs along −z.
    const mat4 m = Mat4CameraFrame(eye, target, vec3(0, 3, 0));
    ExpectFrame(m, 1e-6f);
    ExpectVec3Eq(Mat4GetTranslation(m), eye);
    // The eye-space point straight ahead lands on the target.
    ExpectVec3Near(Mat4TransformPoint(m, vec3(0, 0, -10)), target, 1e-5f);
    ExpectVec3Near(Column(m, 1), vec3(0, 1, 0), 1e-6f);

    // World-to-eye is the inverse of eye-to-world.
    ExpectNearIdentity4(Mat4Multiply(Mat4LookAt(eye, target, vec3(0, 3, 0)), m), 1e-6f);
}

TEST(RotationMath, CameraFrameWithUpAlongTheViewUsesATiltedUp)
{
    // Looking straight down: the up (0.01, 1, 0.01)/√1.0002 minus its part
    // along z = (0, 1, 0) leaves (1, 0, 1)/√2.
    const mat4 m = Mat4CameraFrame(vec3(0, 5, 0), vec3(0, 0, 0), vec3(0, 1, 0));
    ExpectFrame(m, 1e-6f);
    const float h = std::sqrt(0.5f);
    // With up parallel to the view, removing the part along z would leave nothing; the tilt is
    // what gives the frame a usable y axis.
    ExpectVec3Near(Column(m, 1), vec3(h, 0, h), 1e-6f);
    ExpectVec3Near(Column(m, 2), vec3(0, 1, 0), 0.0f);
}

TEST(RotationMath, LookAtMapsEyeToOriginAndTargetAhead)
{
    const vec3 eye(3, 4, 5), target(-1, 0, 2);
    const mat4 view = Mat4LookAt(eye, target, vec3(0, 1, 0));
    ExpectVec3Near(Mat4TransformPoint(view, eye), vec3(0, 0, 0), 1e-6f);
    const float distance = Vec3Length(eye - target);
    // The rotation keeps distances, so the target sits √(16 + 16 + 9) ≈ 6.4 units down the −z
    // axis, with no sideways offset.
    ExpectVec3Near(Mat4TransformPoint(view, target), vec3(0, 0, -distance), 1e-5f);
    EXPECT_EQ(view[3], 0.0f);
    EXPECT_EQ(view[15], 1.0f);
}

TEST(RotationMath, FrameToFrameCarriesOriginDirectionAndUp)
{
    const vec3 p1(1, 2, 3), d1(0, 0, 2), u1(0, 1, 0);
    const vec3 q(-4, 0, 1), d2(2, 0, 0), u2(0, 0, 1);
    const float s = 1.5f;
    // The directions have length 2 and must be normalised for the rotation, although d2 keeps its
    // length in the offset.
    const mat4 m = Mat4FrameToFrame(p1, d1, u1, q, d2, u2, s);
    // The offset s·d2 uses the unnormalised d2: q + (3, 0, 0).
    ExpectVec3Near(Mat4TransformPoint(m, p1), vec3(-1, 0, 1), 1e-6f);
    ExpectVec3Near(Mat4TransformVector(m, vec3(0, 0, 1)), vec3(1, 0, 0), 1e-6f);
    ExpectVec3Near(Mat4TransformVector(m, u1), vec3(0, 0, 1), 1e-6f);
    // The factor s only moves the origin; the axes stay unit length.
    ExpectFrame(m, 1e-6f);
}

TEST(RotationMath, TriangleFrameAndItsInverse)
{
    // The triangle lies in the z = 0 plane with its first edge along x, so the frame's axes are
    // the world axes.
    const vec3 A(1, 1, 0), B(4, 1, 0), C(2, 5, 0);
    const vec3 w(0.25f, 0.25f, 0.5f);
    const mat4 m = Mat4TriangleFrame(A, B, C, w);
    ExpectFrame(m, 1e-6f);
    ExpectVec3Near(Column(m, 0), vec3(1, 0, 0), 0.0f);
    ExpectVec3Near(Column(m, 1), vec3(0, 1, 0), 0.0f);
    ExpectVec3Near(Column(m, 2), vec3(0, 0, 1), 0.0f);
    // The origin is the weighted mean of the corners: x = 0.25·1 + 0.25·4 + 0.5·2 = 2.25 and y =
    // 0.25·1 + 0.25·1 + 0.5·5 = 3.
    ExpectVec3Near(Mat4GetTranslation(m), vec3(2.25f, 3, 0), 1e-6f);

    const mat4 inv = Mat4TriangleFrameInverse(A, B, C, w);
    ExpectNearIdentity4(Mat4Multiply(inv, m), 1e-6f);
    // With unrotated axes the inverse just subtracts the origin: (4 − 2.25, 1 − 3, 0).
    ExpectVec3Near(Mat4TransformPoint(inv, B), vec3(1.75f, -2, 0), 1e-6f);

    // A collapsed triangle still gives a frame, never NaN.
    const mat4 flat = Mat4TriangleFrame(A, A, A, w);
    for (int i = 0; i < 16; ++i)
        EXPECT_TRUE(std::isfinite(flat[i]));
}

namespace {

// Builds a matrix that scales first, then rotates, then translates. The rotation has to be set
// before the columns are multiplied, since setting it overwrites the block and would discard the
// scale.
mat4 Compose(const vec3& t, const quat& r, const vec3& s)
{
    mat4 m = Mat4Translation(t);
    Mat4SetRotationFromQuat(m, r);
    const float scale[3] = {s.x, s.y, s.z};
    for (int c = 0; c < 3; ++c)
        for (int row = 0; row < 3; ++row)
            m[c * 4 + row] *= scale[c];
    return m;
}

} // namespace

TEST(RotationMath, InterpolateGivesBackItsEnds)
{
    const mat4 m0 = Compose(vec3(1, 2, 3), QuatFromAxisAngle(vec3(1, 1, 0), 0.8f), vec3(2, 0.5f, 3));
    const mat4 m1 = Compose(vec3(-5, 0, 9), QuatFromAxisAngle(vec3(0, -1, 2), 2.0f), vec3(1, 1, 1));
    // The matrices are compared rather than their quaternions, so the sign of a quaternion does
    // not matter.
    const mat4 at0 = Mat4Interpolate(m0, m1, 0.0f);
    const mat4 at1 = Mat4Interpolate(m0, m1, 1.0f);
    for (int i = 0; i < 16; ++i) {
        EXPECT_NEAR(at0[i], m0[i], 1e-5f) << "element " << i;
        EXPECT_NEAR(at1[i], m1[i], 1e-5f) << "element " << i;
    }
}

TEST(RotationMath, InterpolateTakesTheShortArcAndBlendsLinearly)
{
    // 170° and −170° about z: their quaternions have a negative dot product;
    // the short way between them passes through 180°, not 0°.
    const vec3 z(0, 0, 1);
    // The half angles are 85° and −85°, so the dot product of the quaternions is cos(170°) ≈
    // −0.98. Without flipping one of them the blend would pass through 0°.
    const mat4 m0 = Compose(vec3(0, 0, 0), QuatFromAxisAngle(z, 170 * kPi / 180), vec3(1, 1, 1));
    const mat4 m1 = Compose(vec3(10, -4, 2), QuatFromAxisAngle(z, -170 * kPi / 180), vec3(3, 3, 1));
    const mat4 mid = Mat4Interpolate(m0, m1, 0.5f);
    // The vector is normalised because the blended matrix also stretches x. Passing through 180°
    // sends x to −x; the long way would leave it at +x.
    ExpectVec3Near(Vec3Normalized(Mat4TransformVector(mid, vec3(1, 0, 0))), vec3(-1, 0, 0), 1e-5f);
    // Scale blends linearly per axis: halfway from 1 to 3 is 2, while z stays at 1.
    EXPECT_NEAR(Vec3Length(Column(mid, 0)), 2.0f, 1e-5f);
    EXPECT_NEAR(Vec3Length(Column(mid, 2)), 1.0f, 1e-5f);
    ExpectVec3Near(Mat4GetTranslation(mid), vec3(5, -2, 1), 0.0f);
    EXPECT_EQ(mid[3], 0.0f);
    EXPECT_EQ(mid[15], 1.0f);
}

TEST(RotationMath, InterpolateOfACollapsedAxisStaysFinite)
{
    mat4 m0 = Mat4Identity();
    // The first column becomes zero, so its direction is lost and dividing by its length would
    // give NaN.
    Mat4SetDiagonal(m0, vec3(0, 1, 1));
    const mat4 mid = Mat4Interpolate(m0, Mat4Identity(), 0.5f);
    for (int i = 0; i < 16; ++i)
        EXPECT_TRUE(std::isfinite(mid[i])) << "element " << i;
    // The x scale is halfway from 0 to 1, and the rotation there stays the identity.
    EXPECT_NEAR(mid[0], 0.5f, 1e-6f);
}

TEST(RotationMath, DecomposeSplitsTranslationRotationAndScale)
{
    const quat r = QuatFromAxisAngle(vec3(2, -1, 1), 1.1f);
    const mat4 m = Compose(vec3(7, 8, 9), r, vec3(2, 3, 0.5f));
    vec3 t, s;
    quat q;
    Mat4Decompose(m, t, q, s);
    ExpectVec3Eq(t, vec3(7, 8, 9));
    ExpectVec3Near(s, vec3(2, 3, 0.5f), 1e-6f);
    // The rotation may come back as r or −r, which are equivalent, so only the size of the dot
    // product is checked.
    EXPECT_NEAR(std::fabs(QuatDot(q, r)), 1.0f, 1e-6f);
}

TEST(RotationMath, TrackballDepthSphereAndSheetMeet)
{
    EXPECT_EQ(TrackballDepth(2, 0, 0), 2.0f);
    // Near the centre the depth lies on a sphere: √(5² − 3²) = 4.
    EXPECT_NEAR(TrackballDepth(5, 3, 0), 4.0f, 1e-6f);
    // Further out it follows a sheet of height r² / (2d), here 4 / (2·4) = 0.5, which stays
    // positive where the sphere would have no real depth.
    EXPECT_NEAR(TrackballDepth(2, 4, 0), 0.5f, 1e-6f);
    // The surfaces join at distance r/√2 ≈ 1.414, where both have a depth of about 1.414. Stepping
    // 1e-4 to each side must not make it jump.
    const float edge = 2 * 0.70710678f;
    EXPECT_NEAR(TrackballDepth(2, edge - 1e-4f, 0), TrackballDepth(2, edge + 1e-4f, 0), 1e-3f);
}

TEST(RotationMath, TrackballQuat)
{
    // Equal start and end points give no axis to turn about, so the result must be exactly the
    // identity.
    const quat none = TrackballQuat(vec2(0.3f, -0.2f), vec2(0.3f, -0.2f), 1.0f);
    EXPECT_EQ(none.x, 0.0f);
    EXPECT_EQ(none.y, 0.0f);
    EXPECT_EQ(none.z, 0.0f);
    EXPECT_EQ(none.w, 1.0f);

    // A drag to the right turns about +y.
    const quat q = TrackballQuat(vec2(0, 0), vec2(0.2f, 0), 1.0f);
    EXPECT_GT(q.y, 0.0f);
    EXPECT_NEAR(q.x, 0.0f, 1e-7f);
    EXPECT_NEAR(q.z, 0.0f, 1e-7f);
    EXPECT_NEAR(QuatLength(q), 1.0f, 1e-6f);

    // A long drag is limited to t = 1: θ = π/2, a half-turn.
    const quat far = TrackballQuat(vec2(0, 0), vec2(50, 0), 1.0f);
    // θ is half the turn, so w = cos(π/2), zero apart from rounding.
    EXPECT_NEAR(far.w, 0.0f, 1e-6f);
}

TEST(RotationMath, CubeMapDirectionsOfFaceCentres)
{
    // Faces are numbered +x, −x, +y, −y, +z, −z.
    const vec3 expected[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (int face = 0; face < 6; ++face) {
        // The starting value (9, 9, 9) lies on none of the axes, so a face that was not handled
        // would fail the comparison.
        vec3 out(9, 9, 9);
        // A face of size 1 has a single texel, whose centre is the centre of the face.
        CubeMapDirection(face, 0, 0, 1, out);
        ExpectVec3Eq(out, expected[face]);
    }
    // Texel (0, 0) of a 2×2 face 0: u = v = −0.5 gives (1, 0.5, 0.5) normalised.
    vec3 corner;
    CubeMapDirection(0, 0, 0, 2, corner);
    ExpectVec3Near(corner, Vec3Normalized(vec3(1, 0.5f, 0.5f)), 0.0f);
}

TEST(RotationMath, CubeMapDirectionOfAnUnknownFaceNormalisesTheOldValue)
{
    vec3 out(0, 3, 4);
    CubeMapDirection(7, 1, 2, 4, out);
    // The old value has length 5, so it becomes (0, 3/5, 4/5).
    ExpectVec3Eq(out, vec3(0, 0.6f, 0.8f));
    vec3 zero(0, 0, 0);
    // A negative face index leaves the vector alone too, and normalising zero gives the x axis
    // rather than NaN.
    CubeMapDirection(-1, 0, 0, 1, zero);
    ExpectVec3Eq(zero, vec3(1, 0, 0));
}
