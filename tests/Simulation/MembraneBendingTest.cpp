#include <gtest/gtest.h>

#include <cmath>

#include "Simulation/Base/VectorMath.h"
#include "Simulation/DeforQuilvane.h"
#include "tests/Simulation/ClothSheetFixture.h"

using namespace Quilvane;
using namespace Quilvane::Testing;

namespace {

// Two triangles over the hinge 0 → 1 along x: tip 3 lies flat at y = −10,
// tip 2 is turned about the hinge by psi (0 = flat, π = folded onto tip 3).
// The pattern is the flat wing.
struct FoldedWing {
    DeforQuilvane solver;

    FoldedWing(float psi, float restSineHalfAngle)
    {
        const float positions[] = {0, 0, 0, 10, 0, 0, 5, 10 * std::cos(psi), 10 * std::sin(psi), 5, -10, 0};
        const float pattern[] = {0, 0, 0, 10, 0, 0, 5, 10, 0, 5, -10, 0};
        const std::vector<uint32_t> triangles = {0, 1, 2, 1, 0, 3};
        EXPECT_TRUE(solver.SetupCloth(4, 4, positions, 4, pattern, 2, 2, triangles.data(), nullptr, nullptr,
                                      BuildBendingWings(triangles), 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr,
                                      {}, {}, {}, {}, {}, QuietParameters(), 1));
        EXPECT_EQ(solver.SetWingRestSineHalfAngles(0, 1, restSineHalfAngle), 1u);
        for (uint32_t v : {0u, 1u, 3u})
            solver.SetVertexState(v, kVertexFixed);
    }

    // The bending force on tip 2 alone (the system without bending taken off).
    vec3 TipBendingForce()
    {
        solver.PrepareSystem(false);
        solver.BuildSystem(false, false, true);
        const vec3 membrane = solver.arrRhs[2];
        solver.PrepareSystem(false);
        solver.BuildSystem(false, true, true);
        const float h = solver.fTimeStep;
        return (solver.arrRhs[2] - membrane) * (1.0f / (0.4444444f * h * h));
    }

    // Angle of tip 2 about the hinge, unwrapped to [0, 2π).
    float Psi() const
    {
        const vec3 q = solver.arrPosition[2];
        const float a = std::atan2(q.z, q.y);
        return a < 0.0f ? a + 2.0f * kPi : a;
    }
};

} // namespace

TEST(MembraneBending, StiffnessEvaluation)
{
    DeforQuilvaneTriangle tri;
    tri.uiLayerCount = 2;
    float s = 5.0f;
    // Linear: μ·k whatever the ratio; the state keeps its value.
    EXPECT_FLOAT_EQ(tri.EvaluateStiffness(100.0f, s, {}, false, 3.0f), 200.0f);
    EXPECT_FLOAT_EQ(s, 5.0f);
    // Default ramp: r = 1.05 gives 10.5·μ·k, r = 2 gives 20·μ·k.
    s = 0.0f;
    EXPECT_NEAR(tri.EvaluateStiffness(100.0f, s, {}, true, 1.05f), 10.5f * 200.0f, 0.01f);
    s = 0.0f;
    EXPECT_FLOAT_EQ(tri.EvaluateStiffness(100.0f, s, {}, true, 2.0f), 4000.0f);
    // A curve: first value below 1, interpolation inside, last value beyond;
    // a repeated ratio gives the later value instead of a division by zero.
    const std::vector<NonlinearStiffness> curve = {{1.0f, 1.0f}, {1.2f, 3.0f}, {1.2f, 5.0f}};
    for (auto [r, expected] : {std::pair{0.5f, 200.0f}, {1.1f, 400.0f}, {1.3f, 1000.0f}}) {
        s = expected;
        EXPECT_NEAR(tri.EvaluateStiffness(100.0f, s, curve, true, r), expected, 0.01f) << r;
    }
    // The state moves by at most 25000 per evaluation: 100000 → 300000 in eight.
    tri.uiLayerCount = 1;
    s = 100000.0f;
    float result = 0.0f;
    for (int i = 0; i < 7; ++i)
        result = tri.EvaluateStiffness(300000.0f, s, {}, true, 0.5f);
    EXPECT_FLOAT_EQ(result, 275000.0f);
    EXPECT_FLOAT_EQ(tri.EvaluateStiffness(300000.0f, s, {}, true, 0.5f), 300000.0f);
    // The directional query leaves the state alone unless asked to update.
    tri.fCurrentSuK = 0.0f;
    tri.GetDirectionalStiffness(0, true, 2.0f, false);
    EXPECT_EQ(tri.fCurrentSuK, 0.0f);
    tri.GetDirectionalStiffness(0, true, 2.0f, true);
    EXPECT_EQ(tri.fCurrentSuK, 25000.0f);
}

TEST(MembraneBending, RestShapeHelpers)
{
    DeforQuilvaneTriangle tri;
    SetTriangleRestInGrainFrame(tri, vec2(1, 1), vec2(3, 1), vec2(1, 5), 0.0f);
    EXPECT_FLOAT_EQ(tri.m2RestInverse[0], 0.5f);
    EXPECT_FLOAT_EQ(tri.m2RestInverse[1], 0.0f);
    EXPECT_FLOAT_EQ(tri.m2RestInverse[2], 0.0f);
    EXPECT_FLOAT_EQ(tri.m2RestInverse[3], 0.25f);
    // A grain of 90°: the pattern's y axis becomes u.
    SetTriangleRestInGrainFrame(tri, vec2(0, 0), vec2(2, 0), vec2(0, 4), 90.0f);
    EXPECT_NEAR(tri.m2RestInverse[0], 0.0f, 1e-6f);
    EXPECT_NEAR(tri.m2RestInverse[1], 0.25f, 1e-6f);
    EXPECT_NEAR(tri.m2RestInverse[2], -0.5f, 1e-6f);
    // Degenerate: a zero matrix, no infinities.
    SetTriangleRestInGrainFrame(tri, vec2(0, 0), vec2(1, 1), vec2(2, 2), 0.0f);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(tri.m2RestInverse[i], 0.0f);

    BendingWing wing;
    const vec2 points[] = {vec2(0, 0), vec2(0, 7), vec2(7, 0), vec2(3, 3)};
    SetWingUWeight(wing, points, 0, 1, 0.0f); // along v: the u values alone
    EXPECT_FLOAT_EQ(wing.fUWeight, 1.0f);
    SetWingUWeight(wing, points, 0, 2, 0.0f); // along u
    EXPECT_FLOAT_EQ(wing.fUWeight, 0.0f);
    SetWingUWeight(wing, points, 3, 3, 0.0f); // zero length
    EXPECT_FLOAT_EQ(wing.fUWeight, 0.5f);
}

TEST(MembraneBending, SignedBendingMeasure)
{
    EXPECT_FLOAT_EQ(FoldedWing(0.0f, 0.0f).solver.ComputeSignedBending(0), 0.0f);
    const float up = FoldedWing(0.5f, 0.0f).solver.ComputeSignedBending(0);
    const float down = FoldedWing(-0.5f, 0.0f).solver.ComputeSignedBending(0);
    EXPECT_NEAR(up, std::sin(0.25f), 1e-5f);
    EXPECT_NEAR(down, -up, 1e-5f);
}

TEST(MembraneBending, BendingRestoresTheRestAngle)
{
    // Bent up from a flat rest the tip is pushed back down, and the reverse.
    for (float psi : {0.4f, -0.4f}) {
        FoldedWing wing(psi, 0.0f);
        const vec3 n1 = wing.solver.arrTriangleNormal[0];
        // n1 is the direction in which psi grows at the tip.
        const float along = Vec3Dot(wing.TipBendingForce(), n1);
        EXPECT_LT(along * psi, 0.0f) << psi;
    }
}

TEST(MembraneBending, FoldBeyondAFullFoldStaysBounded)
{
    // Rest θ0 = 0.95 (ψ0 ≈ 143.6°). Folded 10% of the measure past the
    // full fold (θ = −0.95) the wing must feel the same small torque as
    // 10% short of its rest (θ = 0.85), in the opposite direction.
    const float psi0 = 2.0f * std::asin(0.95f);
    const float past = 2.0f * kPi - psi0; // θ = −0.95
    const float short_ = 2.0f * std::asin(0.85f); // θ = 0.85
    FoldedWing beyond(past, 0.95f), before(short_, 0.95f);
    EXPECT_NEAR(beyond.solver.ComputeSignedBending(0), -0.95f, 1e-4f);
    EXPECT_NEAR(before.solver.ComputeSignedBending(0), 0.85f, 1e-4f);
    const vec3 fBeyond = beyond.TipBendingForce();
    const vec3 fBefore = before.TipBendingForce();
    // |λ·f1| with λ = 0.1·π·kb, kb = 2000 and f1 = −0.4.
    const float expected = 0.1f * kPi * 2000.0f * 0.4f;
    EXPECT_NEAR(Vec3Length(fBeyond), expected, 0.01f * expected);
    EXPECT_NEAR(Vec3Length(fBefore), expected, 0.01f * expected);
    EXPECT_LT(Vec3Dot(fBeyond, beyond.solver.arrTriangleNormal[0]), 0.0f); // back towards ψ0
    EXPECT_GT(Vec3Dot(fBefore, before.solver.arrTriangleNormal[0]), 0.0f);

    // Released beyond the full fold, the tip swings back to its rest angle
    // without a kick.
    for (int i = 0; i < 90; ++i) {
        beyond.solver.Step(0, false, nullptr, nullptr);
        ASSERT_TRUE(std::isfinite(beyond.solver.arrPosition[2].y));
        ASSERT_LT(beyond.solver.fMaxSpeed, 1000.0f) << "step " << i;
    }
    EXPECT_NEAR(beyond.Psi(), psi0, 0.1f);
}

TEST(MembraneBending, BucklingRegime)
{
    // A single triangle with u along x, compressed to 70% along u; shear off,
    // so the u direction alone acts: U = √(1 − 0.49)·fBuK/A.
    const float positions[] = {0, 0, 0, 7, 0, 0, 0, 10, 0};
    const float pattern[] = {0, 0, 0, 10, 0, 0, 0, 10, 0};
    const uint32_t triangle[] = {0, 1, 2};
    DeforQuilvane solver;
    ASSERT_TRUE(solver.SetupCloth(3, 3, positions, 3, pattern, 1, 1, triangle, nullptr, nullptr, {}, 0, nullptr,
                                  nullptr, 0, nullptr, nullptr, nullptr, {}, {}, {}, {}, {}, QuietParameters(), 1));
    DeforQuilvaneTriangle& tri = solver.arrSolverTriangle[0];
    tri.fHK = 0.0f;
    tri.fCurrentHK = 0.0f;
    solver.PrepareSystem(false);
    solver.BuildSystem(false, false, true);
    const float A = 50.0f;
    const float U = std::sqrt(1.0f - 0.7f * 0.7f) * 2000.0f / A;
    // w = 0.7 (u axis), L0 = 1: φ = U·A·(1 − 1/0.7); corner 1 has κ1 = 0.1.
    const float phi = U * A * (1.0f - 1.0f / 0.7f);
    const float h = solver.fTimeStep;
    EXPECT_NEAR(solver.arrRhs[1].x / (0.4444444f * h * h), -0.1f * phi * 0.7f, 1e-3f * std::fabs(phi));

    // Buckling ratios above 1 reach stretched directions: no NaN.
    for (const float stretch : {1.1f, 1.0f}) {
        const float p2[] = {0, 0, 0, 10 * stretch, 0, 0, 0, 10, 0};
        DeforQuilvane s2;
        ASSERT_TRUE(s2.SetupCloth(3, 3, p2, 3, pattern, 1, 1, triangle, nullptr, nullptr, {}, 0, nullptr, nullptr, 0,
                                  nullptr, nullptr, nullptr, {}, {}, {}, {}, {}, QuietParameters(), 1));
        s2.arrSolverTriangle[0].fBuLR = 1.2f;
        s2.arrSolverTriangle[0].fBvLR = 1.2f;
        s2.PrepareSystem(false);
        s2.BuildSystem(false, true, true);
        for (uint32_t v = 0; v < 3; ++v)
            EXPECT_TRUE(std::isfinite(s2.arrRhs[v].x) && std::isfinite(s2.arrRhs[v].y));
        for (uint32_t s = 0; s < s2.uiSpringCount; ++s)
            for (int k = 0; k < 9; ++k)
                EXPECT_TRUE(std::isfinite(s2.arrSpring[s].m3BlockS[k]));
    }
}

TEST(MembraneBending, TriangleAtRestAndInertWings)
{
    ClothSheet sheet = MakeSheet(3, 3, 10.0f);
    DeforQuilvane solver;
    ASSERT_TRUE(SetupSheet(solver, sheet, QuietParameters(), 2));
    solver.PrepareSystem(false);
    solver.BuildSystem(false, true, true);
    // Only rounding of the rest lengths remains: far below the 5·10⁴ of a
    // 1% stretch of one triangle.
    const float h = solver.fTimeStep;
    for (uint32_t v = 0; v < solver.uiVertexCount; ++v)
        EXPECT_LT(Vec3Length(solver.arrRhs[v]) / (0.4444444f * h * h), 1.0f);

    // A wing over a triangle smaller than 0.01 mm² has all coefficients 0.
    const float positions[] = {0, 0, 0, 10, 0, 0, 5, 0.001f, 0, 5, -10, 0};
    const std::vector<uint32_t> triangles = {0, 1, 2, 1, 0, 3};
    DeforQuilvane tiny;
    ASSERT_TRUE(tiny.SetupCloth(4, 4, positions, 0, nullptr, 2, 2, triangles.data(), nullptr, nullptr,
                                BuildBendingWings(triangles), 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr, {}, {},
                                {}, {}, {}, QuietParameters(), 1));
    for (float f : tiny.arrBendingWing[0].fForceCoef)
        EXPECT_EQ(f, 0.0f);
    for (float g : tiny.arrBendingWing[0].fJacobianCoef)
        EXPECT_EQ(g, 0.0f);
}

TEST(MembraneBending, ForceOnlyEvaluationWithGivenCurves)
{
    // Stretch a sheet by 10% along u; given curves of constant value c give
    // forces proportional to c.
    ClothSheet sheet = MakeSheet(3, 3, 10.0f);
    for (size_t i = 0; i < sheet.positions.size(); i += 3)
        sheet.positions[i] *= 1.1f;
    DeforQuilvane solver;
    ASSERT_TRUE(SetupSheet(solver, sheet, QuietParameters(), 2));
    StiffnessCurve one{{1.0f}, {1000.0f}}, two{{1.0f}, {2000.0f}};
    solver.ComputeMembraneForces(one, one, one, true);
    const vec3 f1 = solver.arrRhs[0];
    solver.ComputeMembraneForces(two, two, two, true);
    EXPECT_NEAR(solver.arrRhs[0].x, 2.0f * f1.x, 1e-3f * std::fabs(f1.x));
    EXPECT_GT(f1.x, 0.0f); // corner 0 is pulled towards the sheet
    EXPECT_FLOAT_EQ(two.Evaluate(0.5f), 2000.0f);
}
