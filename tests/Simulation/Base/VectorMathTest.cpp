/*
 * Checks the vec2, vec3 and vec4 helpers against small inputs whose results can be worked out by
 * hand. The normalize and angle checks are tables: each row is a struct handed to a TEST_P body,
 * so a new case needs only a new row. The remaining tests call the helpers directly. Comparisons
 * are exact except for the angles, so a change in how a helper rounds can fail here even when its
 * formula is still right.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Simulation/Base/VectorMath.h"

using namespace Quilvane;

namespace {

// Compares without tolerance: a NaN component fails even against NaN, while −0 equals 0. The
// checks are non-fatal, so one call can report x, y and z together.
void ExpectVec3Eq(const vec3& actual, const vec3& expected)
{
    EXPECT_EQ(actual.x, expected.x);
    EXPECT_EQ(actual.y, expected.y);
    EXPECT_EQ(actual.z, expected.z);
}

} // namespace

namespace {

struct Normalize3Case {
    vec3 in;
    vec3 out;
    // Expected return value: the length before the division, also when the fallback replaces the
    // vector. The 9e-6 row returns 9e-6 although v becomes (1, 0, 0).
    float length;
};

class Vec3NormalizeTable : public ::testing::TestWithParam<Normalize3Case> {};

} // namespace

TEST_P(Vec3NormalizeTable, DividesOrFallsBackToXAxis)
{
    const Normalize3Case& c = GetParam();
    // Works on a copy, because the parameter is const and Vec3Normalize rewrites its argument.
    vec3 v = c.in;
    EXPECT_EQ(Vec3Normalize(v), c.length);
    ExpectVec3Eq(v, c.out);
}

// The second row is a 3-4-5 triangle: √(16 + 9) = 5, so 4/5 = 0.8 and −3/5 = −0.6.
INSTANTIATE_TEST_SUITE_P(Cases, Vec3NormalizeTable,
                         ::testing::Values(Normalize3Case{{0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, 0.0f},
                                           Normalize3Case{{0.0f, 4.0f, -3.0f}, {0.0f, 0.8f, -0.6f}, 5.0f},
                                           // Exactly 1e-5 is long enough in 3D (greater-or-equal).
                                           Normalize3Case{{0.0f, 0.0f, -1e-5f}, {0.0f, 0.0f, -1.0f}, 1e-5f},
                                           Normalize3Case{{0.0f, 9e-6f, 0.0f}, {1.0f, 0.0f, 0.0f}, 9e-6f}));

namespace {

struct Normalize2Case {
    vec2 in;
    vec2 out;
    float length;
};

class Vec2NormalizeTable : public ::testing::TestWithParam<Normalize2Case> {};

} // namespace

TEST_P(Vec2NormalizeTable, DividesOrFallsBackToXAxis)
{
    const Normalize2Case& c = GetParam();
    vec2 v = c.in;
    EXPECT_EQ(Vec2Normalize(v), c.length);
    EXPECT_EQ(v.x, c.out.x);
    EXPECT_EQ(v.y, c.out.y);
}

// The limit is the 3D one, but equality goes the other way: a length of 1e-5 is replaced here and
// divided there. Sharing one comparison between the two functions would break a row in one table.
INSTANTIATE_TEST_SUITE_P(Cases, Vec2NormalizeTable,
                         ::testing::Values(Normalize2Case{{0.0f, 0.0f}, {1.0f, 0.0f}, 0.0f},
                                           Normalize2Case{{-3.0f, 4.0f}, {-0.6f, 0.8f}, 5.0f},
                                           // Exactly 1e-5 is too short in 2D (strictly greater).
                                           Normalize2Case{{0.0f, 1e-5f}, {1.0f, 0.0f}, 1e-5f},
                                           Normalize2Case{{0.0f, 2e-5f}, {0.0f, 1.0f}, 2e-5f}));

TEST(VectorMath, NormalizeOfNaNFallsBackToXAxis)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The length becomes NaN, and every ordered comparison with NaN is false. The length test must
    // therefore reach the fallback when it is false; written as "too short, so fall back" it would
    // let NaN through to the division.
    vec3 v(nan, 0.0f, 0.0f);
    Vec3Normalize(v);
    ExpectVec3Eq(v, vec3(1.0f, 0.0f, 0.0f));
}

TEST(VectorMath, CrossProductIsRightHanded)
{
    const vec3 x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
    ExpectVec3Eq(Vec3Cross(x, y), z);
    ExpectVec3Eq(Vec3Cross(y, z), x);
    ExpectVec3Eq(Vec3Cross(z, x), y);
    ExpectVec3Eq(Vec3Cross(y, x), vec3(0, 0, -1));
    // (2·6 − 3·5, 3·4 − 1·6, 1·5 − 2·4) = (−3, 6, −3).
    ExpectVec3Eq(Vec3Cross(vec3(1, 2, 3), vec3(4, 5, 6)), vec3(-3, 6, -3));
}

TEST(VectorMath, DotDistanceAndComponentProducts)
{
    // 4 − 10 + 18 = 12; the 4D product below is 1 + 2 + 3 − 8 = −2, so w counts like the other
    // components.
    EXPECT_EQ(Vec3Dot(vec3(1, 2, 3), vec3(4, -5, 6)), 12.0f);
    EXPECT_EQ(Vec4Dot(vec4(1, 2, 3, 4), vec4(1, 1, 1, -2)), -2.0f);
    EXPECT_EQ(Vec2Distance(vec2(1, 1), vec2(4, 5)), 5.0f);
    ExpectVec3Eq(Vec3ComponentProduct(vec3(1, 2, 3), vec3(2, -1, 0.5f)), vec3(2, -2, 1.5f));

    vec3 v(1, 1, 1);
    Vec3AddScaled(v, vec3(1, 2, 3), 2.0f);
    ExpectVec3Eq(v, vec3(3, 5, 7));

    const vec4 c = Vec4Set(0.1f, 0.2f, 0.3f, 1.0f);
    EXPECT_EQ(c.x, 0.1f);
    EXPECT_EQ(c.w, 1.0f);
}

TEST(VectorMath, ReflectMirrorsAboutTheLineOfN)
{
    const vec3 n(0, 1, 0);
    // The result is 2(n·v)n − v: the part along n stays and the part across it changes sign. A
    // bounce off a surface with normal n would be the negative of this.
    ExpectVec3Eq(Vec3Reflect(n, vec3(1, 1, 0)), vec3(-1, 1, 0));
    ExpectVec3Eq(Vec3Reflect(n, vec3(0, 2, 0)), vec3(0, 2, 0));
}

TEST(VectorMath, RemoveComponentLeavesThePartAcrossN)
{
    vec3 v(3, 4, 5);
    Vec3RemoveComponent(v, vec3(0, 0, 1));
    ExpectVec3Eq(v, vec3(3, 4, 0));
}

TEST(VectorMath, OperatorsCopyAndUpdateInPlace)
{
    const vec3 a(1, 2, 3), b(4, 5, 6);
    ExpectVec3Eq(a + b, vec3(5, 7, 9));
    ExpectVec3Eq(b - a, vec3(3, 3, 3));
    ExpectVec3Eq(-a, vec3(-1, -2, -3));
    ExpectVec3Eq(a * 2.0f, vec3(2, 4, 6));
    ExpectVec3Eq(2.0f * a, vec3(2, 4, 6));
    vec3 c = a;
    c += b;
    c -= vec3(1, 1, 1);
    c *= 0.5f;
    // ((1, 2, 3) + (4, 5, 6) − (1, 1, 1)) · 0.5 = (4, 6, 8) · 0.5.
    ExpectVec3Eq(c, vec3(2, 3, 4));
    ExpectVec3Eq(a, vec3(1, 2, 3));

    vec2 p = vec2(1, 2) + vec2(3, 4) - vec2(1, 1);
    p *= 2.0f;
    EXPECT_EQ(p.x, 6.0f);
    EXPECT_EQ(p.y, 10.0f);
    EXPECT_EQ((-p).y, -10.0f);

    vec4 q = vec4(1, 2, 3, 4) * 2.0f - vec4(1, 1, 1, 1);
    q += vec4(0, 0, 0, 1);
    EXPECT_EQ(q.x, 1.0f);
    EXPECT_EQ(q.w, 8.0f);
}

namespace {

struct AngleCase {
    float x, y;
    float degrees;
};

class Vec2AngleDegreesTable : public ::testing::TestWithParam<AngleCase> {};

} // namespace

TEST_P(Vec2AngleDegreesTable, CountsCounterClockwiseFromX)
{
    const AngleCase& c = GetParam();
    const float a = Vec2AngleDegrees(c.x, c.y);
    EXPECT_NEAR(a, c.degrees, 1e-4f) << "(" << c.x << ", " << c.y << ")";
    EXPECT_GE(a, 0.0f);
    // The upper bound is strict. A tiny negative angle plus 360 rounds to exactly 360 in float, so
    // wrapping has to look at the rounded sum.
    EXPECT_LT(a, 360.0f);
}

INSTANTIATE_TEST_SUITE_P(Cases, Vec2AngleDegreesTable,
                         ::testing::Values(AngleCase{1, 0, 0}, AngleCase{1, 1, 45}, AngleCase{0, 1, 90},
                                           AngleCase{-1, 1, 135}, AngleCase{-1, 0, 180}, AngleCase{-1, -1, 225},
                                           AngleCase{0, -1, 270}, AngleCase{1, -1, 315}, AngleCase{5, 0, 0},
                                           AngleCase{0.5f, 0.8660254f, 60},
                                           // Just below the x axis rounds to 360, which wraps to 0.
                                           AngleCase{1, -1e-8f, 0},
                                           // Too short to have a direction: counts as (1, 0).
                                           AngleCase{0, 0, 0}, AngleCase{-1e-6f, -5e-6f, 0},
                                           AngleCase{std::numeric_limits<float>::quiet_NaN(), 1, 0}));
