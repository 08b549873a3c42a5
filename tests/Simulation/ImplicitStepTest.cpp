#include <gtest/gtest.h>

#include <cmath>

#include "Simulation/Base/VectorMath.h"
#include "Simulation/DeforQuilvane.h"
#include "tests/Simulation/ClothSheetFixture.h"

using namespace Quilvane;
using namespace Quilvane::Testing;

namespace {

constexpr float kFourNinths = 0.4444444f;

// Two separate triangles (vertices 0–2 and 3–5) and a loose vertex 6, joined
// by one seam spring between vertices 2 and 3 of the given rest length.
struct TwoPieces {
    DeforQuilvane solver;

    explicit TwoPieces(float seamRest, float gap = 100.0f, uint32_t seamEnd = 3)
    {
        const float positions[] = {0, 0, 0, 10, 0, 0, 0, 10, 0, gap, 10, 0, gap + 10, 10, 0, gap, 20, 0, 50, 50, 0};
        const uint32_t triangles[] = {0, 1, 2, 3, 4, 5};
        const uint32_t seam[] = {2, seamEnd};
        const float rest[] = {seamRest};
        EXPECT_TRUE(solver.SetupCloth(7, 7, positions, 0, nullptr, 2, 2, triangles, nullptr, nullptr, {}, 1, seam, rest,
                                      0, nullptr, nullptr, nullptr, {}, {}, {}, {}, {}, QuietParameters(), 1));
        solver.fAirDamping = 0.0f;
    }
    DeforQuilvaneSpring& Seam() { return solver.arrSpring[solver.uiSpringCount - 1]; }
};

void ExpectBlockNear(const mat3& a, const mat3& b, float tol)
{
    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR(a[i], b[i], tol) << i;
}

} // namespace

TEST(ImplicitStep, PerVertexTermsAndHistory)
{
    TwoPieces p(100.0f);
    DeforQuilvane& s = p.solver;
    const float h = s.fTimeStep;
    s.arrPrevDisplacement[1] = vec3(1, 2, 3);
    s.arrVelocity[1] = vec3(10, 0, 0);
    s.arrPrevVelocity[1] = vec3(0, 5, 0);
    s.PrepareSystem(false);
    const float m = s.arrMass[1];
    const vec3 expected = vec3(1, 2, 3) * (0.75f / (h * h) * m) + (vec3(40, 0, 0) - vec3(0, 5, 0)) * (0.5f / h * m);
    EXPECT_FLOAT_EQ(s.arrRhs[1].x, expected.x);
    EXPECT_FLOAT_EQ(s.arrRhs[1].y, expected.y);
    EXPECT_FLOAT_EQ(s.arrRhs[1].z, expected.z);
    mat3 mI = Mat3Zero();
    Mat3AddDiagonal(mI, m);
    ExpectBlockNear(s.arrMassBlock[1], mI, 0.0f);

    // Gravity and air damping along the normal (the normals are ±z here).
    s.fAirDamping = 2.0f;
    s.arrVelocity[0] = vec3(0, 0, 3);
    s.PrepareSystem(true);
    EXPECT_FLOAT_EQ(s.arrRhs[0].y, s.arrMass[0] * -9800.0f);
    EXPECT_NEAR(s.arrRhs[0].z, -3.0f * s.arrMass[0] * 2.0f + 0.5f / h * s.arrMass[0] * 12.0f, 1e-4f);
    EXPECT_NEAR(s.arrMassBlock[0][8], s.arrMass[0] + 0.6666666f * h * s.arrMass[0] * 2.0f, 1e-7f);
}

TEST(ImplicitStep, PlanePullOnlyForFacingNormals)
{
    TwoPieces p(100.0f);
    DeforQuilvane& s = p.solver;
    s.bPlaneConstraint = true;
    s.v3PlanePoint = vec3(0, 0, 5);
    s.v3PlaneNormal = s.arrVertexNormal[0]; // facing: pulled 5 mm along it
    s.PrepareSystem(false);
    const float pull = Vec3Dot(s.arrRhs[0], s.v3PlaneNormal);
    EXPECT_NEAR(std::fabs(pull), 5.0f * 100.0f * s.arrMass[0], 1e-4f);
    s.v3PlaneNormal = -s.arrVertexNormal[0]; // facing away: nothing, even behind the plane
    s.PrepareSystem(false);
    EXPECT_EQ(Vec3Length(s.arrRhs[0]), 0.0f);
}

TEST(ImplicitStep, SolidTackSpringOnItsTarget)
{
    Mesh solid;
    solid.SetGeometry({vec3(0, 0, -1.5f), vec3(10, 0, -1.5f), vec3(0, 10, -1.5f)}, {0, 1, 2});
    const float positions[] = {0, 0, 0, 10, 0, 0, 0, 10, 0};
    const uint32_t triangle[] = {0, 1, 2};
    SolidTackSpring tack;
    tack.clothPoint.uiTriangle = 0;
    tack.clothPoint.fWeight[0] = 1.0f;
    tack.solidPoint.uiTriangle = 0;
    tack.solidPoint.fWeight[0] = 1.0f;
    tack.fLength = 2.0f;
    SolidTackSpring outside = tack;
    outside.solidPoint.uiMesh = 3; // no such collider: skipped
    DeforQuilvane s;
    ASSERT_TRUE(s.SetupCloth(3, 3, positions, 0, nullptr, 1, 1, triangle, nullptr, nullptr, {}, 0, nullptr, nullptr, 0,
                             nullptr, nullptr, nullptr, {}, {tack, outside}, {&solid}, {}, {}, QuietParameters(), 1));
    s.fAirDamping = 0.0f;
    s.PrepareSystem(false);
    // The target (offset by the cloth's 1.5 mm along the solid's normal)
    // coincides with the cloth point: direction (1, 0, 0), force −5e6·2.
    EXPECT_FLOAT_EQ(s.arrRhs[0].x, -5000000.0f * 2.0f);
    EXPECT_EQ(s.arrRhs[1].x, 0.0f);
    const float h = s.fTimeStep;
    EXPECT_NEAR(s.arrMassBlock[0][0], s.arrMass[0] + kFourNinths * h * h * 5000000.0f, 1e-2f);
    EXPECT_NEAR(s.arrMassBlock[0][4], s.arrMass[0] + kFourNinths * h * h * 5000000.0f * 0.4f, 1e-2f);
}

TEST(ImplicitStep, SeamSpringClampsAndOverrides)
{
    const float h = 1.0f / 30.0f;
    // Stretched by 100 mm: acts as if by 20, with 2.5·(k_a + k_b).
    TwoPieces far(0.0f, 100.0f);
    far.solver.PrepareSystem(false);
    far.solver.BuildSystem(false, false, true);
    const float k = 2.5f * (100000.0f + 100000.0f);
    const vec3 d = Vec3Normalized(vec3(-100, 0, 0));
    EXPECT_NEAR(far.solver.arrRhs[2].x, -k * 20.0f * d.x * kFourNinths * h * h, 1e-2f);

    // Overridden: stiffness 1e7, rest 0.8·L0, the extension clamped to 1.
    TwoPieces over(50.0f, 100.0f);
    over.Seam().bOverride0 = true;
    over.solver.PrepareSystem(false);
    over.solver.BuildSystem(false, false, true);
    EXPECT_NEAR(over.solver.arrRhs[2].x, -10000000.0f * 1.0f * d.x * kFourNinths * h * h, 1.0f);

    // Isotropic: the block is 4/9·h²·k·I plus the damping term.
    TwoPieces iso(0.0f, 100.0f);
    iso.solver.PrepareSystem(false);
    iso.solver.BuildSystem(true, false, true);
    mat3 expected = Mat3OuterScaled(d, 0.6666666f * h * k * 0.0001f);
    Mat3AddDiagonal(expected, kFourNinths * h * h * k);
    ExpectBlockNear(iso.Seam().m3BlockS, expected, 1e-2f);

    // An end without triangles: no force, zero blocks.
    TwoPieces loose(0.0f, 100.0f, 6);
    loose.solver.PrepareSystem(false);
    loose.solver.BuildSystem(false, false, true);
    EXPECT_EQ(loose.solver.arrRhs[6].x, 0.0f);
    ExpectBlockNear(loose.Seam().m3BlockS, Mat3Zero(), 0.0f);
}

TEST(ImplicitStep, ExtraSpringPool)
{
    ClothSheet sheet = MakeSheet(71, 71, 10.0f);
    DeforQuilvane s;
    ASSERT_TRUE(SetupSheet(s, sheet, QuietParameters(), 1, false));
    const float h = s.fTimeStep;
    const uint32_t first = s.AddExtraSpring(4, 1, 10.0f, vec3(1, 0, 0), 3.0f, 0.5f);
    const uint32_t again = s.AddExtraSpring(1, 4, 99.0f, vec3(0, 1, 0), 7.0f, 0.0f);
    EXPECT_EQ(first, again);
    const DeforQuilvaneSpring& sp = s.arrExtraSpring[first];
    EXPECT_EQ(sp.uiVertexA, 1u);
    EXPECT_EQ(sp.fStiffness, 10.0f);
    EXPECT_EQ(sp.fRestLength, 3.0f);
    EXPECT_EQ(sp.fDamping, 0.0001f);
    const float e1 = h * h * kFourNinths * 10.0f, e2 = h * h * kFourNinths * 99.0f;
    EXPECT_FLOAT_EQ(sp.m3BlockS[0], e1); // (e − f) + f along x
    EXPECT_FLOAT_EQ(sp.m3BlockS[4], e1 * 0.5f + e2); // f, then the second block along y
    EXPECT_EQ(s.AddExtraSpring(0, 999999, 1.0f, vec3(1, 0, 0), 0.0f, 0.0f), 0xFFFFFFFFu); // refused

    // The 5,001st spring grows the pool to 10,000; indices stay.
    EXPECT_EQ(s.arrExtraSpring.size(), 5000u);
    for (uint32_t k = 10; s.uiExtraSpringCount < 5001; ++k)
        s.AddExtraSpring(k, k + 1, 1.0f, vec3(1, 0, 0), 0.0f, 0.0f);
    EXPECT_EQ(s.arrExtraSpring.size(), 10000u);
    EXPECT_EQ(s.arrExtraSpring[first].uiVertexB, 4u);
    EXPECT_EQ(s.arrExtraSpring[5000].uiVertexA, 5009u);
}

TEST(ImplicitStep, ExtraSpringsEnterTheMatrix)
{
    ClothSheet sheet = MakeSheet(3, 3, 10.0f);
    TackSpring tack; // joins triangles 0 and 7: nine extra springs
    tack.pointA.uiTriangle = 0;
    tack.pointA.fWeight[0] = 1.0f;
    tack.pointB.uiTriangle = 7;
    tack.pointB.fWeight[2] = 1.0f;
    const uint32_t v = sheet.VertexCount(), t = sheet.TriangleCount();
    DeforQuilvane s;
    ASSERT_TRUE(s.SetupCloth(v, v, sheet.positions.data(), v, sheet.pattern.data(), t, t, sheet.triangles.data(),
                             nullptr, nullptr, {}, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr, {tack}, {}, {},
                             {}, {}, QuietParameters(), 1));
    const uint32_t base = s.uiBaseExtraSpringCount;
    EXPECT_GT(base, 0u);
    s.PrepareSystem(false);
    s.BuildSystem(false, true, true);
    EXPECT_EQ(s.uiBlockCount, v + 2 * s.uiSpringCount + 2 * base);
    EXPECT_EQ(s.matSystem.iEntryCount, static_cast<int32_t>(s.uiBlockCount));
    // The tack pulls corner 0 of triangle 0 towards corner 2 of triangle 7.
    const uint32_t a = sheet.triangles[0], b = sheet.triangles[3 * 7 + 2];
    EXPECT_GT(Vec3Dot(s.arrRhs[a], s.arrPosition[b] - s.arrPosition[a]), 0.0f);
}

TEST(ImplicitStep, PressureAndWind)
{
    TwoPieces p(100.0f);
    DeforQuilvane& s = p.solver;
    // Pressure: every corner takes the triangle's full force along its normal.
    s.arrSolverTriangle[0].fPressure = 2.0f;
    s.PrepareSystem(false);
    const vec3 n = s.arrTriangleNormal[0];
    const float force = s.arrSolverTriangle[0].fRestArea * 2.0f;
    for (uint32_t v = 0; v < 3; ++v)
        EXPECT_FLOAT_EQ(Vec3Dot(s.arrRhs[v], n), force) << v;
    EXPECT_EQ(Vec3Length(s.arrRhs[3]), 0.0f);
    s.arrSolverTriangle[0].fPressure = 0.0f;

    // Wind pushes along the vertex normal (±z here) with the current strength,
    // weakened by the decay over the distance from its source.
    s.wind.bActive = true;
    s.wind.bPlanar = false;
    s.wind.vPosition = vec3(0, 0, -100);
    s.wind.fDecay = 10.0f;
    s.wind.vCurrentWindDirection = vec3(0, 0, 1);
    s.wind.fCurrentWindStrength = 8.0f;
    s.wind.fWindStrength = 1000.0f; // the saved strength is not what the step reads
    s.PrepareSystem(false);
    EXPECT_FLOAT_EQ(s.arrRhs[0].z, 8.0f / (10.0f * 0.001f * 100.0f + 1.0f));
    EXPECT_EQ(s.arrRhs[0].x, 0.0f);
    s.wind.bPlanar = true;
    s.PrepareSystem(false);
    EXPECT_FLOAT_EQ(s.arrRhs[0].z, 8.0f / (10.0f * 0.001f * 1.0f + 1.0f));
    s.wind.bActive = false;
    s.PrepareSystem(false);
    EXPECT_EQ(s.arrRhs[0].z, 0.0f);
}

TEST(ImplicitStep, SettleStepRelaxesWithoutGravity)
{
    ClothSheet sheet = MakeSheet(3, 3, 10.0f);
    DeforQuilvane s;
    ASSERT_TRUE(SetupSheet(s, sheet, QuietParameters(), 1));
    s.arrPosition[4].y = 3.0f; // the centre lifted out of the flat rest shape
    s.arrPreviousPosition[4].y = 3.0f;
    s.UpdateNormals();
    s.SettleStep();
    EXPECT_LT(s.arrPosition[4].y, 3.0f);
    EXPECT_GT(s.arrPosition[4].y, -3.0f);
    for (uint32_t i = 0; i < s.uiVertexCount; ++i) {
        EXPECT_EQ(s.arrPreviousPosition[i].y, s.arrPosition[i].y);
        EXPECT_EQ(s.arrPrevDisplacement[i].y, s.arrSolution[i].y);
        // The history keeps the velocity the step started from (at rest).
        EXPECT_EQ(s.arrPrevVelocity[i].y, 0.0f);
    }
}

TEST(ImplicitStep, LayerSpringAgainstItsOrder)
{
    // Triangle 3–5 lies 2 mm above triangle 0–2; a layer spring of rest
    // length 2 joins vertices 0 and 3, so it pulls only when it lies against
    // the stored order.
    const float positions[] = {0, 0, 0, 10, 0, 0, 0, 10, 0, 0, 0, 2, 10, 0, 2, 0, 10, 2};
    const uint32_t triangles[] = {0, 1, 2, 3, 4, 5};
    const uint32_t layer[] = {0, 3};
    const float rest[] = {2.0f};
    DeforQuilvaneProperty parameters = QuietParameters();
    parameters.bUseLayer = true;
    DeforQuilvane s;
    ASSERT_TRUE(s.SetupCloth(6, 6, positions, 0, nullptr, 2, 2, triangles, nullptr, nullptr, {}, 0, nullptr, nullptr, 1,
                             layer, rest, nullptr, {}, {}, {}, {}, {}, parameters, 1));
    s.fAirDamping = 0.0f;
    const float h = s.fTimeStep;
    const float k = 2.5f * (100000.0f + 100000.0f);
    struct Case {
        bool useLayer;
        std::pair<uint32_t, uint32_t> key;
        float push; // the extension the spring acts with
    };
    // (0, 3) answers flag 0 with vertex 3's normal (+z), against d = −z:
    // crossing, pushed by 0.3 × the two 1.5 mm offsets. (3, 0) answers flag 1
    // with vertex 0's normal: in order, at rest.
    const Case cases[] = {{false, {0, 3}, 0.0f}, {true, {0, 3}, 0.9f}, {true, {3, 0}, 0.0f}};
    for (const Case& c : cases) {
        s.bUseLayer = c.useLayer;
        s.mapVertexLayerOrder.clear();
        s.mapVertexLayerOrder[c.key] = 1;
        s.PrepareSystem(false);
        s.BuildSystem(false, false, true);
        EXPECT_NEAR(s.arrRhs[0].z, k * c.push * kFourNinths * h * h, 1e-3f) << c.useLayer << c.key.first;
        // Crossing takes the ratio 0.5: half the identity across the spring.
        const DeforQuilvaneSpring& sp = s.arrSpring[s.uiSpringCount - 1];
        ASSERT_EQ(sp.iType, kSpringLayer);
        const float ratio = c.push > 0.0f ? 0.5f : 0.0f;
        EXPECT_NEAR(sp.m3BlockS[0], kFourNinths * h * h * k * ratio, 1e-6f) << c.useLayer << c.key.first;
    }
}
