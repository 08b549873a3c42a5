#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include <omp.h>

#include "Simulation/Base/VectorMath.h"
#include "Simulation/DeforQuilvane.h"
#include "tests/Simulation/ClothSheetFixture.h"

using namespace Quilvane;
using namespace Quilvane::Testing;

namespace {

// A sheet of 100 mm × 100 mm hanging from its two corners at z = 0.
struct PinnedSheet {
    ClothSheet sheet = MakeSheet(11, 11, 10.0f);
    DeforQuilvane solver;

    explicit PinnedSheet(int threads)
    {
        EXPECT_TRUE(SetupSheet(solver, sheet, QuietParameters(), threads));
        solver.SetVertexState(sheet.Vertex(0, 0), kVertexFixed);
        solver.SetVertexState(sheet.Vertex(10, 0), kVertexFixed);
    }
    void Run(int steps, int mode = 2)
    {
        for (int i = 0; i < steps; ++i)
            solver.Step(mode, false, nullptr, nullptr);
    }
};

// Kinetic energy plus the membrane energy ½·k·A·(L − L0)² of every direction,
// the length held at the buckling threshold below it (where no force acts
// when the bending stiffness is 0).
double TotalEnergy(const DeforQuilvane& s)
{
    double e = 0.0;
    for (uint32_t i = 0; i < s.uiVertexCount; ++i)
        e += 0.5 * s.arrMass[i] * Vec3Dot(s.arrVelocity[i], s.arrVelocity[i]);
    for (uint32_t t = 0; t < s.uiTriangleCount; ++t) {
        const DeforQuilvaneTriangle& tri = s.arrSolverTriangle[t];
        const float a1 = tri.m2RestInverse[0], a2 = tri.m2RestInverse[1];
        const float c1 = tri.m2RestInverse[2], c2 = tri.m2RestInverse[3];
        const float k1[4] = {a1, c1, a1 + c1, a1 - c1}, k2[4] = {a2, c2, a2 + c2, a2 - c2};
        const float bias = std::sqrt(tri.fLu * tri.fLu + tri.fLv * tri.fLv);
        const float L0[4] = {tri.fLu, tri.fLv, bias, bias};
        const float beta[4] = {tri.fBuLR, tri.fBvLR, (tri.fBuLR + tri.fBvLR) / 2, (tri.fBuLR + tri.fBvLR) / 2};
        const float k[4] = {tri.fSuK, tri.fSvK, tri.fHK, tri.fHK};
        const vec3 x0 = s.arrPosition[s.arrIndex[3 * t]], x1 = s.arrPosition[s.arrIndex[3 * t + 1]],
                   x2 = s.arrPosition[s.arrIndex[3 * t + 2]];
        for (int d = 0; d < 4; ++d) {
            const vec3 w = x0 * (-k1[d] - k2[d]) + x1 * k1[d] + x2 * k2[d];
            const double L = std::fmax(Vec3Length(w), beta[d] * L0[d]);
            e += 0.5 * k[d] * tri.fRestArea * (L - L0[d]) * (L - L0[d]);
        }
    }
    return e;
}

// The solver set up on the sheet, which hangs from the two ends of its first
// row.
bool HangSheet(DeforQuilvane& s, const ClothSheet& sheet, int threads)
{
    if (!SetupSheet(s, sheet, QuietParameters(), threads))
        return false;
    s.SetVertexState(sheet.Vertex(0, 0), kVertexFixed);
    s.SetVertexState(sheet.Vertex(sheet.cols - 1, 0), kVertexFixed);
    return true;
}

// Whether the solver's positions are the reference's to the bit.
::testing::AssertionResult SamePositions(const std::vector<vec3>& reference, const DeforQuilvane& s)
{
    for (uint32_t i = 0; i < s.uiVertexCount; ++i)
        if (reference[i].x != s.arrPosition[i].x || reference[i].y != s.arrPosition[i].y ||
            reference[i].z != s.arrPosition[i].z)
            return ::testing::AssertionFailure()
                   << "vertex " << i << " moved from (" << reference[i].x << ", " << reference[i].y << ", "
                   << reference[i].z << ") to (" << s.arrPosition[i].x << ", " << s.arrPosition[i].y << ", "
                   << s.arrPosition[i].z << ")";
    return ::testing::AssertionSuccess();
}

} // namespace

TEST(ClothSolverSetup, SpringsMassesAndRestData)
{
    ClothSheet sheet = MakeSheet(3, 3, 10.0f);
    DeforQuilvane solver;
    ASSERT_TRUE(SetupSheet(solver, sheet, QuietParameters(), 2));
    // 16 mesh edges, one tip spring per wing (8 interior edges).
    EXPECT_EQ(solver.uiEdgeCount, 16u);
    EXPECT_EQ(solver.uiBendingWingCount, 8u);
    EXPECT_EQ(solver.uiSpringCount, 16u + 8u);
    for (uint32_t s = 0; s < 16; ++s) {
        const DeforQuilvaneSpring& sp = solver.arrSpring[s];
        EXPECT_EQ(sp.iType, kSpringMeshEdge);
        const float length = Vec3Length(solver.arrPosition[sp.uiVertexA] - solver.arrPosition[sp.uiVertexB]);
        EXPECT_NEAR(sp.fRestLength, length, 1e-5f);
    }
    // Corner 0 touches two triangles of area 50, the centre six.
    EXPECT_FLOAT_EQ(solver.arrMass[sheet.Vertex(0, 0)], 2 * 0.0003f * 0.33333334f * 50.0f);
    EXPECT_NEAR(solver.arrMass[sheet.Vertex(1, 1)], 6 * 0.0003f * 0.33333334f * 50.0f, 1e-8f);
    // The rest inverse maps the pattern edges of every triangle onto the unit axes.
    for (uint32_t t = 0; t < solver.uiTriangleCount; ++t)
        EXPECT_FLOAT_EQ(solver.arrSolverTriangle[t].fRestArea, 50.0f);
    EXPECT_EQ(solver.uiBaseBlockCount, 9u + 2u * solver.uiSpringCount);
}

TEST(ClothSolverSetup, CornerCasesOfTheRecords)
{
    // Vertices 0–3 simulated; vertex 4 belongs to the mesh only. A tiny
    // triangle (an edge of 0.04 mm) is disabled; vertex 5 has no triangle.
    const float positions[] = {0, 0, 0, 10, 0, 0, 10, 10, 0, 0, 10, 0, 20, 0, 0, 50, 50, 0};
    const float pattern[] = {0, 0, 0, 10, 0, 0, 10, 10, 0, 0, 10, 0, 10.04f, 0, 0, 50, 50, 0};
    const uint32_t triangles[] = {0, 1, 2, 0, 2, 3, 1, 4, 2};
    const uint32_t tackA[] = {0, 1};
    TackSpring tack;
    tack.pointA.uiTriangle = 0;
    tack.pointA.fWeight[0] = 1.0f;
    tack.pointB.uiTriangle = 1;
    tack.pointB.fWeight[0] = 1.0f;
    DeforQuilvane solver;
    ASSERT_TRUE(solver.SetupCloth(4, 6, positions, 6, pattern, 2, 3, triangles, nullptr, nullptr, {}, 1, tackA, nullptr,
                                  0, nullptr, nullptr, nullptr, {tack}, {}, {}, {}, {}, QuietParameters(), 1));
    // Edges 1–4 and 4–2 reach the non-cloth vertex: no spring.
    EXPECT_EQ(solver.uiSpringCount, 5u + 1u);
    EXPECT_EQ(solver.arrSpring[5].iType, kSpringSeam);
    EXPECT_EQ(solver.arrVertexState[4], kVertexFixed);
    EXPECT_EQ(solver.arrVertexState[3], kVertexFree);
    EXPECT_FLOAT_EQ(solver.arrSolverTriangle[2].fRestArea, 0.0f);
    EXPECT_FLOAT_EQ(solver.arrMass[5], 1e-7f);
    // Triangles 0 and 1 share vertices 0 and 2: those corner pairs get −1.
    const TackSpring& t = solver.arrTackSpring[0];
    EXPECT_EQ(t.iExtraSpring[0][0], -1); // 0–0
    EXPECT_EQ(t.iExtraSpring[2][1], -1); // 2–2
    EXPECT_GE(t.iExtraSpring[1][2], 0); // 1–3
    // Seven corner pairs, of which 0–2 and 2–0 share one spring.
    EXPECT_EQ(t.iExtraSpring[0][1], t.iExtraSpring[2][0]);
    EXPECT_EQ(solver.uiBaseExtraSpringCount, 6u);

    solver.SetVertexState(4, kVertexFree); // beyond the cloth: nothing changes
    EXPECT_EQ(solver.arrVertexState[4], kVertexFixed);
}

TEST(ClothSolverSetup, RefusesInputThatDoesNotFitTheMesh)
{
    const float positions[] = {0, 0, 0, 10, 0, 0, 0, 10, 0};
    const uint32_t outside[] = {0, 1, 3};
    DeforQuilvane solver;
    EXPECT_FALSE(solver.SetupCloth(3, 3, positions, 0, nullptr, 1, 1, outside, nullptr, nullptr, {}, 0, nullptr,
                                   nullptr, 0, nullptr, nullptr, nullptr, {}, {}, {}, {}, {}, QuietParameters(), 1));
    EXPECT_EQ(solver.uiVertexCount, 0u);
    const uint32_t triangle[] = {0, 1, 2};
    const uint32_t seam[] = {0, 7};
    EXPECT_FALSE(solver.SetupCloth(3, 3, positions, 0, nullptr, 1, 1, triangle, nullptr, nullptr, {}, 1, seam, nullptr,
                                   0, nullptr, nullptr, nullptr, {}, {}, {}, {}, {}, QuietParameters(), 1));
    BendingWing wing;
    wing.uiTriangle1 = 4;
    EXPECT_FALSE(solver.SetupCloth(3, 3, positions, 0, nullptr, 1, 1, triangle, nullptr, nullptr, {wing}, 0, nullptr,
                                   nullptr, 0, nullptr, nullptr, nullptr, {}, {}, {}, {}, {}, QuietParameters(), 1));
    // Bound pushes into the wing array stay inside it.
    EXPECT_EQ(solver.SetWingRestSineHalfAngles(0, 1, 0.5f), 0u);
    EXPECT_EQ(solver.SetWingStiffnessScales(-1, 1, 2.0f), 0u);
}

TEST(ClothSolverSetup, FlatSolverFromArrays)
{
    const float xy[] = {0, 0, 30, 0, 0, 30, 30, 30};
    const uint32_t triangles[] = {0, 1, 2, 1, 3, 2};
    DeforQuilvane solver;
    ASSERT_TRUE(solver.SetupFromArrays(4, xy, 2, triangles, 0, 1));
    // No fixed vertex: the equilateral rest side 20.
    const float s = std::sin(1.0471976f);
    EXPECT_FLOAT_EQ(solver.arrSolverTriangle[0].fRestArea, 20.0f * 20.0f * s / 2.0f);
    EXPECT_FLOAT_EQ(solver.arrSolverTriangle[0].m2RestInverse[0], 1.0f / 20.0f);
    EXPECT_EQ(solver.uiSpringCount, solver.uiEdgeCount);

    ASSERT_TRUE(solver.SetupFromArrays(4, xy, 2, triangles, 2, 1));
    EXPECT_EQ(solver.arrVertexState[0], kVertexFixed);
    EXPECT_EQ(solver.arrVertexState[1], kVertexFixed);
    EXPECT_EQ(solver.arrVertexState[2], kVertexFree);
    // Side t0–t1 of the first triangle joins two fixed vertices: its length 30.
    EXPECT_FLOAT_EQ(solver.arrSolverTriangle[0].fRestArea, 30.0f * 30.0f * s / 2.0f);
}

TEST(ClothSolverStep, EmptyMeshAndUnsetModes)
{
    DeforQuilvane solver;
    float t1 = -1.0f, t2 = -1.0f;
    solver.Step(2, true, &t1, &t2);
    EXPECT_EQ(t1, -1.0f);
    EXPECT_EQ(t2, -1.0f);
    EXPECT_EQ(solver.fMaxSpeed, 0.0f);

    PinnedSheet pinned(2);
    const vec3 before = pinned.solver.arrPosition[60];
    pinned.solver.Step(6, false, nullptr, nullptr); // not available: nothing moves
    EXPECT_EQ(pinned.solver.arrPosition[60].y, before.y);
}

TEST(ClothSolverStep, GravityOnlyInMode2)
{
    PinnedSheet calm(2);
    calm.Run(5, 0);
    for (uint32_t i = 0; i < calm.solver.uiVertexCount; ++i)
        EXPECT_NEAR(calm.solver.arrPosition[i].y, 0.0f, 1e-4f);

    PinnedSheet falling(2);
    float t1 = -1.0f, t2 = -1.0f;
    falling.solver.Step(2, true, &t1, &t2);
    EXPECT_GE(t1, 0.0f);
    EXPECT_GE(t2, 0.0f);
    EXPECT_LT(falling.solver.arrPosition[falling.sheet.Vertex(5, 10)].y, -1.0f);
    EXPECT_GT(falling.solver.fMaxSpeed, 0.0f);
    // Pinned corners do not move.
    EXPECT_EQ(falling.solver.arrPosition[falling.sheet.Vertex(0, 0)].y, 0.0f);
    EXPECT_EQ(falling.solver.arrPosition[falling.sheet.Vertex(10, 0)].x, 100.0f);
}

TEST(ClothSolverStep, PinnedSheetSettlesToABoundedSymmetricShape)
{
    PinnedSheet pinned(4);
    pinned.Run(240);
    const DeforQuilvane& s = pinned.solver;
    EXPECT_LT(s.fMaxSpeed, 2.0f);
    float lowest = 0.0f;
    for (uint32_t j = 0; j < 11; ++j) {
        for (uint32_t i = 0; i < 11; ++i) {
            const vec3 a = s.arrPosition[pinned.sheet.Vertex(i, j)];
            const vec3 b = s.arrPosition[pinned.sheet.Vertex(10 - i, j)];
            ASSERT_TRUE(std::isfinite(a.x) && std::isfinite(a.y) && std::isfinite(a.z));
            // Mirror image about x = 50.
            EXPECT_NEAR(a.x + b.x, 100.0f, 0.01f);
            EXPECT_NEAR(a.y, b.y, 0.01f);
            EXPECT_NEAR(a.z, b.z, 0.01f);
            EXPECT_LE(a.y, 1e-3f);
            lowest = std::fmin(lowest, a.y);
        }
    }
    // The sheet hangs below its pins, stretched by at most a few percent.
    EXPECT_LT(lowest, -95.0f);
    EXPECT_GT(lowest, -110.0f);
}

TEST(ClothSolverStep, EnergyDoesNotGrowWithoutForcing)
{
    // A stretched, slightly warped sheet released without gravity, pins or
    // bending: the step may only dissipate.
    ClothSheet sheet = MakeSheet(9, 9, 10.0f);
    for (size_t i = 0; i < sheet.positions.size(); i += 3) {
        sheet.positions[i] *= 1.05f;
        sheet.positions[i + 1] = 0.002f * sheet.positions[i] * sheet.positions[i + 2];
    }
    DeforQuilvane solver;
    ASSERT_TRUE(SetupSheet(solver, sheet, QuietParameters(), 3));
    for (DeforQuilvaneTriangle& t : solver.arrSolverTriangle) {
        t.fBuK = 0.0f;
        t.fBvK = 0.0f;
    }
    const double e0 = TotalEnergy(solver);
    double previous = e0;
    for (int step = 0; step < 60; ++step) {
        solver.Step(0, false, nullptr, nullptr);
        const double e = TotalEnergy(solver);
        // The truncated solve leaves a small residual energy that may wobble
        // by a part in a thousand; it never climbs beyond that.
        EXPECT_LE(e, previous * 1.001 + 1e-6 * e0) << "step " << step;
        previous = e;
    }
    EXPECT_LT(previous, 1e-3 * e0);
}

TEST(ClothSolverStep, ThreadCountChangesResultsOnlyWithinTolerance)
{
    PinnedSheet one(1), many(15);
    one.Run(12);
    many.Run(12);
    // Force buffers are summed per worker, so the order of float additions
    // depends on the thread count; 0.01 mm over 12 steps of a 100 mm sheet
    // (the solve's own sums are independent of it).
    for (uint32_t i = 0; i < one.solver.uiVertexCount; ++i) {
        const vec3 d = one.solver.arrPosition[i] - many.solver.arrPosition[i];
        EXPECT_LT(Vec3Length(d), 0.01f) << "vertex " << i;
    }
}

TEST(ClothSolverStep, OwnThreadCountSurvivesAProcessWideChange)
{
    const int before = omp_get_max_threads();
    PinnedSheet pinned(2);
    EXPECT_EQ(pinned.solver.iThreadCount, 2);
    EXPECT_EQ(omp_get_max_threads(), before);
    EXPECT_EQ(pinned.solver.arrThreadForce.size(), 2u);
    // Another mesh (or library) raising the process-wide count must not make
    // this solver's regions outgrow its buffers.
    omp_set_num_threads(15);
    pinned.Run(3);
    omp_set_num_threads(before);
    EXPECT_EQ(pinned.solver.arrThreadForce.size(), 2u);
    for (uint32_t i = 0; i < pinned.solver.uiVertexCount; ++i)
        EXPECT_TRUE(std::isfinite(pinned.solver.arrPosition[i].y));

    DeforQuilvane fresh;
    fresh.SetThreadCount(0);
    EXPECT_EQ(fresh.iThreadCount, std::max(1, omp_get_num_procs() / 2));
}

TEST(ClothSolverStep, AttachedVertexRidesOnItsSolid)
{
    Mesh solid;
    solid.SetGeometry({vec3(0, 0, 0), vec3(10, 0, 0), vec3(0, 0, -10)}, {0, 1, 2});
    PinnedSheet pinned(2);
    const uint32_t v = pinned.sheet.Vertex(5, 10);
    pinned.solver.AttachVertexToSolid(&solid, static_cast<int>(v), 0, 0.2f, 0.3f, 0.5f);
    EXPECT_EQ(pinned.solver.arrVertexState[v], kVertexFixed);
    EXPECT_TRUE(pinned.solver.IsVertexAttached(v));
    pinned.Run(3);
    const vec3 expected = solid.GetSurfacePoint(0, 0.2f, 0.3f, 0.5f, 1.5f);
    EXPECT_NEAR(pinned.solver.arrPosition[v].x, expected.x, 1e-5f);
    EXPECT_NEAR(pinned.solver.arrPosition[v].y, expected.y, 1e-5f);
    EXPECT_NEAR(pinned.solver.arrPosition[v].z, expected.z, 1e-5f);

    pinned.solver.AddCollider(&solid);
    pinned.solver.AddCollider(&solid);
    pinned.solver.RemoveCollider(&solid);
    EXPECT_TRUE(pinned.solver.listCollider.empty());
    EXPECT_EQ(pinned.solver.arrVertexState[v], kVertexFixed); // 12 stays
    EXPECT_FALSE(pinned.solver.IsVertexAttached(v));
}

TEST(ClothSolverStep, ResetMotionKeepsFixedVertices)
{
    PinnedSheet pinned(2);
    pinned.Run(3);
    pinned.solver.arrVertexState[7] = kVertexSliding;
    pinned.solver.ResetMotion();
    EXPECT_EQ(pinned.solver.arrVertexState[7], kVertexFree);
    EXPECT_EQ(pinned.solver.arrVertexState[0], kVertexFixed);
    for (uint32_t i = 0; i < pinned.solver.uiVertexCount; ++i) {
        EXPECT_EQ(pinned.solver.arrVelocity[i].y, 0.0f);
        EXPECT_EQ(pinned.solver.arrPrevDisplacement[i].y, 0.0f);
        EXPECT_EQ(pinned.solver.arrPreviousPosition[i].y, pinned.solver.arrPosition[i].y);
    }
}

TEST(ClothSolverSetup, SpringOnlyFlatSolver)
{
    const float xy[] = {0, 0, 10, 0, 20, 0, 20, 10};
    const uint32_t pairs[] = {0, 1, 1, 2, 2, 3, 3, 3};
    const float rest[] = {10, 10, 12, 0};
    DeforQuilvane s;
    ASSERT_TRUE(s.SetupPlanarSprings(4, xy, 4, pairs, rest, 1, 1));
    EXPECT_EQ(s.uiVertexCount, 4u);
    EXPECT_EQ(s.uiTriangleCount, 0u);
    ASSERT_EQ(s.uiSpringCount, 4u);
    const DeforQuilvaneSpring& sp = s.arrSpring[2];
    EXPECT_EQ(sp.iType, kSpringMeshEdge);
    EXPECT_EQ(sp.uiVertexA, 2u);
    EXPECT_EQ(sp.uiVertexB, 3u);
    EXPECT_EQ(sp.fStiffness, 100000.0f);
    EXPECT_EQ(sp.fDamping, 0.0001f);
    EXPECT_EQ(sp.fRestLength, 12.0f);
    EXPECT_EQ(s.arrVertexState[0], kVertexFixed);
    EXPECT_EQ(s.arrVertexState[1], kVertexFree);
    EXPECT_EQ(s.arrVertexState[3], kVertexFree);
    EXPECT_EQ(s.arrPosition[3].y, 10.0f);
    EXPECT_EQ(s.arrPosition[3].z, 0.0f);
    EXPECT_EQ(s.arrPreviousPosition[3].x, 20.0f);
    EXPECT_EQ(s.arrVelocity[3].x, 0.0f);
    EXPECT_EQ(s.arrConstraintDirection.size(), 4u);
    // The spring from vertex 3 to itself has no off-diagonal blocks.
    EXPECT_EQ(s.uiBaseBlockCount, 4u + 2u * 3u);

    // It steps: the free vertices fall, the held one stays.
    s.Step(2, false, nullptr, nullptr);
    EXPECT_LT(s.arrPosition[1].y, 0.0f);
    EXPECT_EQ(s.arrPosition[0].y, 0.0f);

    // A pair outside the vertices is refused and changes nothing.
    const uint32_t outside[] = {0, 4};
    EXPECT_FALSE(s.SetupPlanarSprings(4, xy, 1, outside, rest, 0, 1));
    EXPECT_EQ(s.uiSpringCount, 4u);
    EXPECT_FALSE(s.SetupPlanarSprings(4, xy, 1, pairs, nullptr, 0, 1));
}

TEST(ClothSolverSetup, ClearedSolverRefusesToStepAndSetsUpAgain)
{
    PinnedSheet pinned(2);
    DeforQuilvane& s = pinned.solver;
    pinned.Run(1);
    s.Clear();
    EXPECT_EQ(s.uiSpringCount, 0u);
    EXPECT_TRUE(s.arrSpring.empty());
    EXPECT_TRUE(s.arrSolverTriangle.empty());
    EXPECT_EQ(s.iThreadCount, -1);
    // The mesh is still there but no solver arrays: every entry refuses.
    const vec3 before = s.arrPosition[60];
    s.Step(2, false, nullptr, nullptr);
    s.AssembleForces();
    s.PrepareSystem(true);
    s.BuildSystem(false, true, true);
    s.SettleStep();
    s.SolveConjugateGradient(true, 10, 0.0f, 0);
    EXPECT_EQ(s.arrPosition[60].y, before.y);

    ASSERT_TRUE(SetupSheet(s, pinned.sheet, QuietParameters(), 2));
    pinned.Run(1);
    EXPECT_LT(s.arrPosition[60].y, before.y);

    s.ClearAll();
    EXPECT_EQ(s.uiVertexCount, 0u);
    EXPECT_TRUE(s.arrMass.empty());
    s.Step(2, false, nullptr, nullptr);
}

TEST(ClothSolverSetup, SpringAndVertexLookups)
{
    ClothSheet sheet = MakeSheet(3, 3, 10.0f);
    DeforQuilvane s;
    ASSERT_TRUE(SetupSheet(s, sheet, QuietParameters(), 1));
    const uint32_t a = sheet.triangles[1], b = sheet.triangles[2];
    const uint32_t spring = s.FindTriangleEdgeSpring(0, a, b);
    EXPECT_EQ(spring, s.arrSolverTriangle[0].uiEdgeSpring[1]);
    EXPECT_EQ(s.FindTriangleEdgeSpring(0, b, a), spring);
    EXPECT_EQ(s.FindTriangleEdgeSpring(0, a, 8), s.arrSolverTriangle[0].uiEdgeSpring[0]); // not an edge
    const uint32_t other = s.arrSolverTriangle[0].uiEdgeSpring[2]; // t2–t0: shares t2 with t1–t2
    EXPECT_EQ(s.FindSharedSpringVertex(spring, other), static_cast<int64_t>(b));
    const uint32_t far = s.FindTriangleEdgeSpring(7, sheet.triangles[21], sheet.triangles[22]); // 5–8
    EXPECT_EQ(s.FindSharedSpringVertex(spring, far), -1);
    EXPECT_EQ(s.FindSharedSpringVertex(spring, 9999), -1);

    Mesh solid;
    solid.SetGeometry({vec3(0, 0, 0), vec3(10, 0, 0), vec3(0, 0, -10)}, {0, 1, 2});
    s.AttachVertexToSolid(&solid, 4, 0, 1.0f, 0.0f, 0.0f);
    EXPECT_TRUE(s.IsVertexAttached(4));
    s.DetachVertex(4);
    EXPECT_FALSE(s.IsVertexAttached(4));
    EXPECT_EQ(s.arrVertexState[4], kVertexFixed); // detaching leaves the state
    s.AttachVertexToSolid(&solid, -1, 0, 1.0f, 0.0f, 0.0f); // ignored
    EXPECT_FALSE(s.IsVertexAttached(99));
    s.DetachVertex(99);
}

TEST(ClothSolverStep, LinePinHoldsAVertexOnItsPolyline)
{
    // A solid plane at y = 20 facing +y; the polyline runs along x at z = 100
    // from x = 50 to x = 150, lifted by the cloth's 1.5 mm offset.
    Mesh solid;
    solid.SetGeometry({vec3(0, 20, 0), vec3(0, 20, 400), vec3(400, 20, 0)}, {0, 1, 2});
    SolidPointOnTriangle p0, p1;
    p0.Setup(0, 0, 0.625f, 0.25f, 0.125f);
    p1.Setup(0, 0, 0.375f, 0.25f, 0.375f);
    ClothSheet sheet = MakeSheet(11, 11, 10.0f);
    const uint32_t v = sheet.Vertex(10, 10); // at (100, 0, 100)
    LinePinPair pin;
    pin.uiVertex = v;
    pin.uiPolyline = 0;
    const uint32_t n = sheet.VertexCount(), t = sheet.TriangleCount();
    DeforQuilvane s;
    ASSERT_TRUE(s.SetupCloth(n, n, sheet.positions.data(), n, sheet.pattern.data(), t, t, sheet.triangles.data(),
                             nullptr, nullptr, sheet.wings, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr, {}, {},
                             {&solid}, {{p0, p1}}, {pin}, QuietParameters(), 1));
    s.SetVertexState(sheet.Vertex(0, 0), kVertexFixed);
    s.SetVertexState(sheet.Vertex(10, 0), kVertexFixed);

    // The force assembly moves the vertex onto the line, and the initial
    // guess carries that move.
    s.AssembleForces();
    EXPECT_EQ(s.arrVertexState[v], kVertexOnPolyline);
    EXPECT_FLOAT_EQ(s.arrPosition[v].x, 100.0f);
    EXPECT_FLOAT_EQ(s.arrPosition[v].y, 21.5f);
    EXPECT_FLOAT_EQ(s.arrSolution[v].y, 21.5f);
    EXPECT_FLOAT_EQ(std::fabs(s.arrConstraintDirection[v].x), 1.0f);

    // Steps keep it on the line while the rest of the sheet falls. The solid
    // pass frees a vertex it finds no contact for, pinned or not; the next
    // force assembly holds it on its line again.
    for (int i = 0; i < 3; ++i)
        s.Step(2, false, nullptr, nullptr);
    EXPECT_NEAR(s.arrPosition[v].y, 21.5f, 1e-3f);
    EXPECT_NEAR(s.arrPosition[v].z, 100.0f, 1e-3f);
    EXPECT_LT(s.arrPosition[sheet.Vertex(5, 10)].y, 0.0f);
    s.AssembleForces();
    EXPECT_EQ(s.arrVertexState[v], kVertexOnPolyline);

    // A fixed vertex is not taken by its pin.
    s.SetVertexState(v, kVertexFixed);
    const vec3 held = s.arrPosition[v];
    s.AssembleForces();
    EXPECT_EQ(s.arrVertexState[v], kVertexFixed);
    EXPECT_EQ(s.arrPosition[v].x, held.x);
}

TEST(ClothSolverStep, FreeSheetWithoutDampingFallsHalfGTSquared)
{
    // Each step must add h·g to the velocity; a step that forgot the
    // previous velocity added only 2/3 of it. Five steps per 1/30 s frame:
    // the start from zero history lags by h·g/2, under 1% over 1 s.
    ClothSheet sheet = MakeSheet(6, 6, 10.0f);
    DeforQuilvaneProperty parameters = QuietParameters();
    parameters.fAirDamping = 0.0f;
    parameters.fTimeStep = 1.0f / 150.0f;
    DeforQuilvane s;
    ASSERT_TRUE(SetupSheet(s, sheet, parameters, 2));
    const int steps = static_cast<int>(std::lround(1.0f / s.fTimeStep));
    for (int i = 0; i < steps; ++i)
        s.Step(2, false, nullptr, nullptr);
    const float t = static_cast<float>(steps) * s.fTimeStep;
    const float expected = 0.5f * s.fGravity_y * t * t;
    for (uint32_t i = 0; i < s.uiVertexCount; ++i)
        EXPECT_NEAR(s.arrPosition[i].y, expected, 0.01f * std::fabs(expected)) << "vertex " << i;
}

TEST(ClothSolverStep, DrapedShapeDoesNotDependOnTheVelocityHistory)
{
    // The history decides how the sheet comes to rest, not where: stepping
    // normally and stepping from rest every time (each step then a damped
    // static solve) reach the same hanging shape.
    PinnedSheet dynamic(2), quasiStatic(2);
    for (int i = 0; i < 600; ++i) {
        dynamic.solver.Step(2, false, nullptr, nullptr);
        quasiStatic.solver.ResetMotion();
        quasiStatic.solver.Step(2, false, nullptr, nullptr);
    }
    EXPECT_LT(dynamic.solver.fMaxSpeed, 0.5f);
    for (uint32_t i = 0; i < dynamic.solver.uiVertexCount; ++i) {
        const vec3 d = dynamic.solver.arrPosition[i] - quasiStatic.solver.arrPosition[i];
        EXPECT_LT(Vec3Length(d), 0.2f) << "vertex " << i;
    }
}

TEST(ClothSolverStep, StepIsIdenticalForEveryThreadCount)
{
    // Large enough for every parallel region; the build sums in colour and
    // row order and the solve in fixed chunks, whatever the workers.
    const ClothSheet sheet = MakeSheet(48, 48, 10.0f);
    std::vector<vec3> reference;
    for (int threads : {1, 4, 15}) {
        DeforQuilvane s;
        ASSERT_TRUE(HangSheet(s, sheet, threads));
        for (int i = 0; i < 4; ++i)
            s.Step(2, false, nullptr, nullptr);
        if (reference.empty()) {
            reference = s.arrPosition;
            continue;
        }
        ASSERT_TRUE(SamePositions(reference, s)) << threads << " threads";
    }
}

TEST(ClothSolverStep, ScatteredElementOrderKeepsTheBuildParallelAndTheStepIdentical)
{
    // A mesher hands out its triangles in no spatial order. Chunks of
    // consecutive indices then each touch the whole sheet, no two can share a
    // colour, and past the colour limit the rest runs on one thread.
    ClothSheet sheet = MakeSheet(100, 100, 10.0f);
    std::mt19937 random(7);
    const uint32_t triangles = sheet.TriangleCount();
    for (uint32_t t = triangles - 1; t > 0; --t) {
        const uint32_t other = static_cast<uint32_t>(random() % (t + 1));
        for (int k = 0; k < 3; ++k)
            std::swap(sheet.triangles[3 * t + k], sheet.triangles[3 * other + k]);
    }
    sheet.wings = BuildBendingWings(sheet.triangles);
    for (size_t w = sheet.wings.size() - 1; w > 0; --w)
        std::swap(sheet.wings[w], sheet.wings[random() % (w + 1)]);
    std::vector<vec3> reference;
    for (int threads : {1, 4, 15}) {
        DeforQuilvane s;
        ASSERT_TRUE(HangSheet(s, sheet, threads));
        for (int i = 0; i < 2; ++i)
            s.Step(2, false, nullptr, nullptr);
        EXPECT_LT(s.FinalColourShare(), 0.05) << threads << " threads";
        if (reference.empty()) {
            reference = s.arrPosition;
            continue;
        }
        ASSERT_TRUE(SamePositions(reference, s)) << threads << " threads";
    }
}

TEST(ClothSolverStep, ContactStatesFollowTheResidualForce)
{
    Mesh solid;
    solid.SetGeometry({vec3(0, -5, 0), vec3(0, -5, 400), vec3(400, -5, 0)}, {0, 1, 2});
    const float mu = 0.5f * (0.03f + solid.fKineticFrictionCoefficient); // sliding to sticking
    const float muStatic = solid.fStaticFrictionCoefficient; // sticking to sliding
    struct Case {
        const char* name;
        int32_t state;
        bool attached, withTriangle;
        vec3 force; // the residual too: the test's solution is zero
        int32_t expected;
        bool attachedAfter;
    };
    const Case cases[] = {
        {"sliding, pulled off", kVertexSliding, true, true, vec3(1, 1, 0), kVertexFree, false},
        {"sliding, pressed", kVertexSliding, true, true, vec3(0, -10, 0), kVertexStuck, true},
        {"sliding, pushed along", kVertexSliding, true, true, vec3(10 * mu * 1.1f, -10, 0), kVertexSliding, true},
        {"sliding on no solid", kVertexSliding, false, true, vec3(0, -10, 0), kVertexSliding, false},
        {"sliding without triangle", kVertexSliding, true, false, vec3(0, -10, 0), kVertexSliding, true},
        {"sticking, no tangential force", kVertexStuck, true, true, vec3(0, -10, 0), kVertexStuck, true},
        {"sticking, beyond static friction", kVertexStuck, true, true, vec3(0, -10, 10 * muStatic * 1.1f),
         kVertexSliding, true},
        {"sticking, within static friction", kVertexStuck, true, true, vec3(0, -10, 10 * muStatic * 0.9f), kVertexStuck,
         true},
        {"fixed", kVertexFixed, true, true, vec3(0, 10, 0), kVertexFixed, true},
    };
    for (const Case& c : cases) {
        PinnedSheet pinned(1);
        DeforQuilvane& s = pinned.solver;
        s.PrepareSystem(true);
        s.BuildSystem(false, true, true);
        std::fill(s.arrSolution.begin(), s.arrSolution.end(), vec3(0, 0, 0));
        const uint32_t v = pinned.sheet.Vertex(5, 5);
        s.arrRhs[v] = c.force;
        s.arrVertexState[v] = c.state;
        s.arrConstraintDirection[v] = vec3(0, 1, 0);
        s.arrSolverVertex[v].pContactMesh = c.attached ? &solid : nullptr;
        if (!c.withTriangle)
            s.arrInteractiveVertex[v].arrTriangle.clear();
        s.UpdateContactStates();
        EXPECT_EQ(s.arrVertexState[v], c.expected) << c.name;
        EXPECT_EQ(s.arrSolverVertex[v].pContactMesh != nullptr, c.attachedAfter) << c.name;
        EXPECT_EQ(s.arrResidualForce[v].y, c.force.y) << c.name;
    }

    // The residual is b − A·Δx of the assembled system.
    PinnedSheet pinned(1);
    DeforQuilvane& s = pinned.solver;
    s.PrepareSystem(true);
    s.BuildSystem(false, true, true);
    for (uint32_t i = 0; i < s.uiVertexCount; ++i)
        s.arrSolution[i] = vec3(0.01f * i, -0.02f * (i % 7), 0.03f);
    s.UpdateContactStates();
    s.MultiplySystem(s.arrSolution.data());
    for (uint32_t i = 0; i < s.uiVertexCount; ++i) {
        if (s.arrVertexState[i] & kVertexStuck)
            continue;
        const vec3 expected = s.arrRhs[i] - s.arrProduct[i];
        EXPECT_NEAR(s.arrResidualForce[i].x, expected.x, 1e-4f * (1.0f + std::fabs(expected.x))) << i;
        EXPECT_NEAR(s.arrResidualForce[i].y, expected.y, 1e-4f * (1.0f + std::fabs(expected.y))) << i;
    }
}

TEST(ClothSolverStep, ConstraintsOfThePlaneAndOfLinePins)
{
    // The sheet's vertex normals face −y.
    struct PlaneCase {
        float planeY;
        vec3 normal;
        bool lifted;
    };
    const PlaneCase planes[] = {
        {0.5f, vec3(0, -1, 0), true}, // 0.5 away, facing the vertex's side
        {1.5f, vec3(0, -1, 0), false}, // too far
        {0.5f, vec3(0, 1, 0), false}, // facing away
    };
    for (const PlaneCase& c : planes) {
        PinnedSheet pinned(1);
        DeforQuilvane& s = pinned.solver;
        s.bPlaneConstraint = true;
        s.v3PlanePoint = vec3(0, c.planeY, 0);
        s.v3PlaneNormal = c.normal;
        const uint32_t v = pinned.sheet.Vertex(5, 5);
        s.UpdateConstraints();
        EXPECT_EQ(s.arrVertexState[v], c.lifted ? kVertexSliding : kVertexFree) << c.planeY;
        EXPECT_FLOAT_EQ(s.arrPosition[v].y, c.lifted ? c.planeY : 0.0f) << c.planeY;
        if (c.lifted)
            EXPECT_EQ(s.arrConstraintDirection[v].y, c.normal.y);
        else // at rest without history: no displacement
            EXPECT_EQ(Vec3Length(s.arrSolution[v]), 0.0f);
    }

    // Polylines on a solid plane at y = 20 (offset 1.5 above it); the vertex
    // sits at (100, 0, 100).
    Mesh solid;
    solid.SetGeometry({vec3(0, 20, 0), vec3(0, 20, 400), vec3(400, 20, 0)}, {0, 1, 2});
    auto point = [](float x, float z) {
        SolidPointOnTriangle p;
        p.Setup(0, 0, 1.0f - x / 400.0f - z / 400.0f, z / 400.0f, x / 400.0f);
        return p;
    };
    struct LineCase {
        const char* name;
        std::vector<SolidPointOnTriangle> line;
        float x, z; // where the vertex goes
        vec3 direction; // up to its sign
    };
    const LineCase lines[] = {
        {"beyond the last point of an open line", {point(20, 100), point(60, 100)}, 100, 100, vec3(1, 0, 0)},
        {"a closed loop ends at its corner",
         {point(20, 100), point(60, 100), point(60, 140), point(20, 100)},
         60,
         100,
         vec3(1, 0, 0)},
        {"a middle segment; a tie keeps the earlier piece",
         {point(0, 0), point(0, 50), point(100, 50), point(100, 0)},
         100,
         50,
         vec3(1, 0, 0)},
        {"beyond the first point of an open line", {point(100, 200), point(100, 300)}, 100, 100, vec3(0, 0, 1)},
    };
    for (const LineCase& c : lines) {
        ClothSheet sheet = MakeSheet(11, 11, 10.0f);
        const uint32_t v = sheet.Vertex(10, 10);
        LinePinPair pin;
        pin.uiVertex = v;
        const uint32_t n = sheet.VertexCount(), t = sheet.TriangleCount();
        DeforQuilvane s;
        ASSERT_TRUE(s.SetupCloth(n, n, sheet.positions.data(), n, sheet.pattern.data(), t, t, sheet.triangles.data(),
                                 nullptr, nullptr, sheet.wings, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr, {},
                                 {}, {&solid}, {c.line}, {pin}, QuietParameters(), 1));
        s.arrVelocity[v] = vec3(3, 4, 5);
        s.arrPrevVelocity[v] = vec3(1, 2, 3);
        s.UpdateConstraints();
        EXPECT_EQ(s.arrVertexState[v], kVertexOnPolyline) << c.name;
        EXPECT_NEAR(s.arrPosition[v].x, c.x, 1e-3f) << c.name;
        EXPECT_NEAR(s.arrPosition[v].y, 21.5f, 1e-3f) << c.name;
        EXPECT_NEAR(s.arrPosition[v].z, c.z, 1e-3f) << c.name;
        const vec3 d = s.arrConstraintDirection[v];
        EXPECT_NEAR(std::fabs(Vec3Dot(d, c.direction)), 1.0f, 1e-6f) << c.name;
        // Motion along the line only.
        EXPECT_NEAR(Vec3Length(Vec3Cross(s.arrVelocity[v], d)), 0.0f, 1e-5f) << c.name;
        EXPECT_NEAR(Vec3Length(Vec3Cross(s.arrPrevVelocity[v], d)), 0.0f, 1e-5f) << c.name;
        EXPECT_NEAR(s.arrSolution[v].y, 21.5f, 1e-3f) << c.name;
    }
}
