#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "Simulation/Base/MatrixMath.h"
#include "Simulation/Base/VectorMath.h"
#include "Simulation/DeforQuilvane.h"
#include "tests/Simulation/ClothSheetFixture.h"
#include "tests/support/WarningCapture.h"

using namespace Quilvane;
using namespace Quilvane::Testing;

namespace {

constexpr float kH = 1.0f / 30.0f;

// A sheet whose positions are its pattern scaled by stretch in both
// directions (1 = at rest), without air damping.
struct StretchedSheet {
    ClothSheet sheet;
    DeforQuilvane solver;

    StretchedSheet(uint32_t cols, float stretch, int threads = 1, float spacing = 10.0f)
        : sheet(MakeSheet(cols, cols, spacing))
    {
        for (float& p : sheet.positions)
            p *= stretch;
        EXPECT_TRUE(SetupSheet(solver, sheet, QuietParameters(), threads));
        solver.fAirDamping = 0.0f;
    }
    void Run(int steps, int mode)
    {
        for (int i = 0; i < steps; ++i) {
            solver.Step(mode, false, nullptr, nullptr);
            ASSERT_FALSE(solver.bStepRefused) << "step " << i;
        }
    }
};

// The largest |L/L0 − 1| over the mesh-edge springs.
float MaxEdgeStrain(const DeforQuilvane& s)
{
    float worst = 0.0f;
    for (uint32_t k = 0; k < s.uiSpringCount; ++k) {
        const DeforQuilvaneSpring& sp = s.arrSpring[k];
        if (sp.iType != kSpringMeshEdge || sp.fRestLength <= 0.0f)
            continue;
        const float L = Vec3Length(s.arrPosition[sp.uiVertexA] - s.arrPosition[sp.uiVertexB]);
        worst = std::fmax(worst, std::fabs(L / sp.fRestLength - 1.0f));
    }
    return worst;
}

void ExpectSamePositions(const std::vector<vec3>& a, const std::vector<vec3>& b, const char* what)
{
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        ASSERT_EQ(a[i].x, b[i].x) << what << ", vertex " << i;
        ASSERT_EQ(a[i].y, b[i].y) << what << ", vertex " << i;
        ASSERT_EQ(a[i].z, b[i].z) << what << ", vertex " << i;
    }
}

// Two vertices joined by one spring of rest length 10, the second at x =
// 10 + extension, the first held.
struct OneSpring {
    DeforQuilvane solver;
    explicit OneSpring(float extension, int32_t kind = kSpringMeshEdge)
    {
        const float xy[] = {0, 0, 10 + extension, 0};
        const uint32_t pair[] = {0, 1};
        const float rest[] = {10};
        EXPECT_TRUE(solver.SetupPlanarSprings(2, xy, 1, pair, rest, 1, 1));
        solver.arrSpring[0].iType = kind;
    }
};

} // namespace

// Springs at rest without history: nothing to solve, nothing moves.
TEST(ReducedStep, Bdf2AtRestStaysAtRest)
{
    StretchedSheet f(5, 1.0f);
    const std::vector<vec3> before = f.solver.arrPosition;
    f.solver.BuildSystemBdf2();
    for (uint32_t i = 0; i < f.solver.uiVertexCount; ++i)
        EXPECT_EQ(Vec3Length(f.solver.arrRhs[i]), 0.0f) << i;
    f.Run(3, 4);
    ExpectSamePositions(before, f.solver.arrPosition, "mode 4 at rest");
    EXPECT_EQ(f.solver.fMaxSpeed, 0.0f);
}

// The springs-only system uses each spring's own stiffness and its whole
// extension (the full system clamps a seam spring to 20 mm), and couples the
// two ends through the off-diagonal blocks.
TEST(ReducedStep, Bdf2SpringsActWithTheirFullExtension)
{
    for (const int32_t kind : {kSpringMeshEdge, kSpringSeam, kSpringLayer}) {
        SCOPED_TRACE(kind);
        OneSpring f(100.0f, kind);
        DeforQuilvane& s = f.solver;
        s.arrSpring[0].fStiffness = 2000.0f;
        s.BuildSystemBdf2();
        const float scale = 0.4444444f * kH * kH;
        EXPECT_NEAR(s.arrRhs[1].x, -2000.0f * 100.0f * scale, 1e-3f);
        EXPECT_EQ(s.arrRhs[1].y, 0.0f);
        // Stretched: G = (L0/L)·d·dᵀ + (1 − L0/L)·I with L0/L = 10/110.
        const mat3& S = s.arrSpring[0].m3BlockS;
        EXPECT_NEAR(S[0], scale * 2000.0f + 0.6666666f * kH * 2000.0f * 0.0001f, 1e-5f);
        EXPECT_NEAR(S[4], scale * 2000.0f * (1.0f - 10.0f / 110.0f), 1e-5f);
        const DeforQuilvaneSpring& sp = s.arrSpring[0];
        ASSERT_NE(sp.uiBlockAB, DeforQuilvane::kNoBlock);
        EXPECT_TRUE(Mat3Equal(s.matSystem.EntryBlock(static_cast<int32_t>(sp.uiBlockAB)), Mat3Negated(S)));
        // The diagonal of the free end: its mass plus the spring block.
        const int32_t row1 = s.matSystem.arrRowStart[1];
        EXPECT_FLOAT_EQ(s.matSystem.EntryBlock(row1)[4], s.arrMass[1] + S[4]);

        s.Step(4, false, nullptr, nullptr);
        EXPECT_LT(s.arrPosition[1].x, 110.0f);
        EXPECT_EQ(s.arrPosition[0].x, 0.0f);
    }
}

// A free sheet in uniform motion keeps it, and the step leaves its history:
// the solution as the previous displacement, the velocity it started with as
// the previous velocity, the new positions as the previous positions.
TEST(ReducedStep, Bdf2HistoryOfUniformMotion)
{
    StretchedSheet f(5, 1.0f);
    DeforQuilvane& s = f.solver;
    const vec3 v0(30.0f, -60.0f, 15.0f);
    const float h = s.fTimeStep;
    for (uint32_t i = 0; i < s.uiVertexCount; ++i) {
        s.arrVelocity[i] = s.arrPrevVelocity[i] = v0;
        s.arrPrevDisplacement[i] = v0 * h;
        s.arrSolution[i] = v0 * h; // the warm start the last step would leave
    }
    const std::vector<vec3> before = s.arrPosition;
    s.fGravity_y = -9800.0f; // mode 4 has no gravity
    s.Step(4, false, nullptr, nullptr);
    for (uint32_t i = 0; i < s.uiVertexCount; ++i) {
        const vec3 moved = s.arrPosition[i] - before[i];
        EXPECT_NEAR(Vec3Length(moved - v0 * h), 0.0f, 1e-3f) << i;
        EXPECT_NEAR(Vec3Length(s.arrVelocity[i] - v0), 0.0f, 0.05f) << i;
        EXPECT_EQ(s.arrPrevDisplacement[i].y, s.arrSolution[i].y) << i;
        EXPECT_EQ(s.arrPrevVelocity[i].y, v0.y) << i;
        EXPECT_EQ(s.arrPreviousPosition[i].y, s.arrPosition[i].y) << i;
        const vec3 v = (s.arrSolution[i] * 1.5f - v0 * h * 0.5f) * (1.0f / h);
        EXPECT_FLOAT_EQ(s.arrVelocity[i].y, v.y) << i;
    }
    EXPECT_NEAR(s.fMaxSpeed, Vec3Length(v0), 0.1f);

    // A velocity that changes over the step: the one it began with becomes
    // the previous velocity of the next second-order step, in mode 5 too.
    for (const int mode : {4, 5}) {
        const std::vector<vec3> began = s.arrVelocity;
        s.arrVelocity[0] = s.arrVelocity[0] * 2.0f;
        const vec3 before0 = s.arrVelocity[0];
        s.Step(mode, false, nullptr, nullptr);
        EXPECT_EQ(s.arrPrevVelocity[0].y, before0.y) << mode;
        EXPECT_EQ(s.arrPrevVelocity[3].y, began[3].y) << mode;
        EXPECT_NE(s.arrVelocity[0].y, before0.y) << mode;
    }
}

// Stretched by 10 %, a free sheet pulls back to the lengths of its springs.
TEST(ReducedStep, Bdf2RelaxesAStretchedSheet)
{
    StretchedSheet f(6, 1.1f);
    ASSERT_NEAR(MaxEdgeStrain(f.solver), 0.1f, 1e-5f);
    f.Run(60, 4);
    EXPECT_LT(MaxEdgeStrain(f.solver), 0.01f);
    for (uint32_t i = 0; i < f.solver.uiVertexCount; ++i)
        EXPECT_EQ(f.solver.arrPosition[i].y, 0.0f); // nothing acts out of the plane
}

// The membrane at its linear stiffness relaxes a stretched sheet towards its
// rest lengths; neither gravity nor any per-vertex force acts.
TEST(ReducedStep, StaticStepRelaxesTowardsRestLengths)
{
    StretchedSheet f(6, 1.2f);
    DeforQuilvane& s = f.solver;
    s.fGravity_y = -9800.0f;
    s.bNonlinearSimulation = true; // the linear stiffness whatever the switch
    const float before = MaxEdgeStrain(s);
    const float stateBefore = s.arrSolverTriangle[3].fCurrentSuK;
    f.Run(1, 5);
    const float afterOne = MaxEdgeStrain(s);
    EXPECT_LT(afterOne, before);
    f.Run(80, 5);
    EXPECT_LT(MaxEdgeStrain(s), 0.02f);
    for (uint32_t i = 0; i < s.uiVertexCount; ++i)
        EXPECT_EQ(s.arrPosition[i].y, 0.0f) << i;
    EXPECT_EQ(s.arrSolverTriangle[3].fCurrentSuK, stateBefore); // the smoothed state stays
}

// Straight after a set-up from arrays (the pattern tools' three steps) the
// diagonal is the mass; the steps move the stretched mesh towards its rest
// shape and report its speed.
TEST(ReducedStep, StaticStepsRightAfterASetUpFromArrays)
{
    const float xy[] = {0, 0, 24, 0, 12, 20.78461f, 36, 20.78461f};
    const uint32_t triangles[] = {0, 1, 2, 1, 3, 2};
    DeforQuilvane s;
    ASSERT_TRUE(s.SetupFromArrays(4, xy, 2, triangles, 0, 1));
    for (uint32_t i = 0; i < 4; ++i)
        EXPECT_FLOAT_EQ(s.arrMassBlock[i][0], s.arrMass[i]);
    const float side = Vec3Length(s.arrPosition[1] - s.arrPosition[0]);
    QuilvanixTest::WarningCapture log;
    for (int i = 0; i < 3; ++i)
        s.Step(5, false, nullptr, nullptr);
    EXPECT_FALSE(s.bStepRefused);
    EXPECT_FALSE(log.Contains("singular"));
    EXPECT_LT(Vec3Length(s.arrPosition[1] - s.arrPosition[0]), side);
    EXPECT_GT(s.fMaxSpeed, 0.0f);
}

// Mode 5 starts its right-hand side from nothing: forces an earlier build
// left there do not move a sheet at rest.
TEST(ReducedStep, StaticStepIgnoresWhatAnEarlierBuildLeft)
{
    StretchedSheet f(5, 1.0f);
    DeforQuilvane& s = f.solver;
    for (vec3& b : s.arrRhs)
        b = vec3(0.0f, -3.0f, 0.0f);
    const std::vector<vec3> before = s.arrPosition;
    f.Run(2, 5);
    ExpectSamePositions(before, s.arrPosition, "mode 5 at rest");
}

// Mode 5 takes no laps and leaves the normals as they were; its timing
// outputs are the last laps with its own solve.
TEST(ReducedStep, StaticStepLeavesLapsAndNormals)
{
    StretchedSheet f(5, 1.2f);
    DeforQuilvane& s = f.solver;
    s.dProximitySeconds = 1.0;
    s.dBuildSeconds = 2.0;
    s.dSolveUpdateSeconds = 3.0;
    s.dSolidCollisionSeconds = 4.0;
    s.dSelfCollisionSeconds = 5.0;
    s.arrVertexNormal[7] = vec3(0.0f, 0.0f, 1.0f);
    const float x = s.arrPosition[7].x;
    float time1 = -1.0f, time2 = -1.0f;
    s.Step(5, true, &time1, &time2);
    EXPECT_EQ(s.dBuildSeconds, 2.0);
    EXPECT_EQ(s.dSolidCollisionSeconds, 4.0);
    EXPECT_EQ(s.arrVertexNormal[7].z, 1.0f);
    EXPECT_FLOAT_EQ(time1, static_cast<float>(6.0 + s.dCgSeconds + s.dCgWarmProductSeconds));
    EXPECT_FLOAT_EQ(time2, 9.0f);
    EXPECT_NE(s.arrPosition[7].x, x); // it did step
    EXPECT_EQ(s.arrPosition[7].x, s.arrPreviousPosition[7].x);
}

// A fixed or stuck vertex keeps its place in the solved modes, whatever the
// last solution held for it.
TEST(ReducedStep, ExcludedVerticesKeepTheirPlace)
{
    for (const int mode : {4, 5}) {
        for (const int32_t state : {kVertexFixed, kVertexStuck}) {
            SCOPED_TRACE(testing::Message() << "mode " << mode << ", state " << state);
            StretchedSheet f(5, 1.2f);
            DeforQuilvane& s = f.solver;
            s.SetVertexState(0, state);
            s.arrSolution[0] = vec3(1.0f, 2.0f, 3.0f); // the move of an earlier step
            const vec3 x = s.arrPosition[0], neighbour = s.arrPosition[6];
            f.Run(2, mode);
            EXPECT_EQ(s.arrPosition[0].x, x.x);
            EXPECT_EQ(s.arrPosition[0].y, x.y);
            EXPECT_EQ(s.arrPosition[0].z, x.z);
            EXPECT_NE(s.arrPosition[6].x, neighbour.x);
        }
    }
}

// The sub-step forces: a fixed gravity of 1000 mm/s², springs of kinds 0, 2
// and 5 at the fixed stiffness 10 (a kind-5 extension clamped to ±50, an
// overridden rest length scaled), damping along the spring.
TEST(ReducedStep, SubstepForces)
{
    struct Case {
        int32_t kind;
        float extension;
        bool overridden;
        float expected; // x force on the free end, without gravity and damping
    } cases[] = {
        {kSpringMeshEdge, 2.0f, false, -20.0f}, {kSpringWingTips, 2.0f, false, -20.0f},
        {kSpringLayer, 80.0f, false, -500.0f},  {kSpringLayer, -80.0f, false, 500.0f},
        {kSpringMeshEdge, 2.0f, true, -70.0f},  {kSpringSeam, 2.0f, false, 0.0f},
        {kSpringExtra, 2.0f, false, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << ", extension " << c.extension);
        OneSpring f(c.extension, c.kind);
        DeforQuilvane& s = f.solver;
        s.arrSpring[0].fStiffness = 123456.0f; // not used
        if (c.overridden) {
            s.arrSpring[0].bOverride1 = true;
            s.arrSpring[0].fOverrideRestRatio = 0.5f; // rest 5: extension 7
        }
        s.ComputeSubstepForces(kH / 5.0f);
        EXPECT_FLOAT_EQ(s.arrRhs[1].x, c.expected);
        EXPECT_FLOAT_EQ(s.arrRhs[1].y, -1000.0f * s.arrMass[1]);
        EXPECT_FLOAT_EQ(s.arrRhs[0].x, -c.expected);
    }
    // Damping: ((v_a − v_b)·d)·h′·0.099999994 along the spring.
    OneSpring f(0.0f);
    DeforQuilvane& s = f.solver;
    s.arrVelocity[1] = vec3(-50.0f, 0.0f, 0.0f);
    s.ComputeSubstepForces(0.01f);
    EXPECT_FLOAT_EQ(s.arrRhs[1].x, 50.0f * 0.01f * 0.099999994f);
}

TEST(ReducedStep, ConstantSpringJacobians)
{
    OneSpring f(5.0f);
    DeforQuilvane& s = f.solver;
    s.arrSpring[0].fStiffness = 3000.0f;
    s.arrSpring[0].m3BlockD = Mat3Identity();
    s.SetConstantSpringJacobians();
    const float e = 0.4444444f * kH * kH * 3000.0f;
    const mat3& S = s.arrSpring[0].m3BlockS;
    EXPECT_FLOAT_EQ(S[0], e * 1.0f);
    EXPECT_FLOAT_EQ(S[4], e * 0.1f);
    EXPECT_FLOAT_EQ(S[8], e * 0.1f);
    EXPECT_EQ(S[1], 0.0f);
    EXPECT_TRUE(Mat3Equal(s.arrSpring[0].m3BlockD, Mat3Identity())); // D stays
    // Wing-tip springs keep their block.
    OneSpring tips(5.0f, kSpringWingTips);
    tips.solver.arrSpring[0].m3BlockS = Mat3Identity();
    tips.solver.SetConstantSpringJacobians();
    EXPECT_TRUE(Mat3Equal(tips.solver.arrSpring[0].m3BlockS, Mat3Identity()));
}

// The explicit mode: a free sheet stretched by 10 % falls at the sub-steps'
// own gravity (1000 mm/s², whatever the parameters say) while strain limiting
// draws its edges back to their rest lengths.
TEST(ReducedStep, SubstepsFallAndLimitTheStrain)
{
    StretchedSheet f(11, 1.1f);
    DeforQuilvane& s = f.solver;
    s.fGravity_y = -9800.0f;
    f.Run(1, 3);
    EXPECT_LT(MaxEdgeStrain(s), 0.05f);
    f.Run(29, 3); // one second in all
    EXPECT_LT(MaxEdgeStrain(s), 0.005f);
    for (uint32_t i = 0; i < s.uiVertexCount; ++i) {
        ASSERT_NEAR(s.arrVelocity[i].y, -1000.0f, 1.0f) << i;
        ASSERT_NEAR(s.arrPosition[i].y, -500.0f, 5.0f) << i;
        // The step's end: previous positions caught up, the step's move
        // and the velocity it began with as the history.
        ASSERT_EQ(s.arrPreviousPosition[i].y, s.arrPosition[i].y) << i;
        // Five sub-steps from v0: h·v0 + 15·h′²·g.
        const float hSub = s.fTimeStep / 5.0f;
        ASSERT_NEAR(s.arrPrevVelocity[i].y, -1000.0f + 1000.0f * s.fTimeStep, 1.0f) << i;
        ASSERT_NEAR(s.arrPrevDisplacement[i].y, s.arrPrevVelocity[i].y * s.fTimeStep - 15.0f * hSub * hSub * 1000.0f,
                    0.02f)
            << i;
    }
    EXPECT_NEAR(s.fMaxSpeed, 1000.0f, 1.0f);
}

// Hanging from two corners, the sub-steps stretch the edges at the corners;
// with strain limiting (5 passes after each sub-step, as the mode runs it)
// the worst strain of the swing is far below that of the bare sub-steps, and
// the held corners stay.
TEST(ReducedStep, StrainLimitingHoldsAHangingSheet)
{
    auto run = [](bool limit) {
        StretchedSheet f(11, 1.0f);
        DeforQuilvane& s = f.solver;
        s.SetVertexState(f.sheet.Vertex(0, 0), kVertexFixed);
        s.SetVertexState(f.sheet.Vertex(10, 0), kVertexFixed);
        const float hSub = s.fTimeStep / 5.0f;
        float worst = 0.0f;
        for (int step = 0; step < 45; ++step) {
            if (limit) {
                s.Step(3, false, nullptr, nullptr);
            } else {
                for (int k = 0; k < 5; ++k) {
                    s.ComputeSubstepForces(hSub);
                    s.ExplicitSubstep(hSub);
                    s.arrPreviousPosition = s.arrPosition;
                }
            }
            worst = std::fmax(worst, MaxEdgeStrain(s));
        }
        EXPECT_EQ(s.arrPosition[f.sheet.Vertex(0, 0)].y, 0.0f);
        EXPECT_EQ(s.arrPosition[f.sheet.Vertex(10, 0)].x, 100.0f);
        return worst;
    };
    const float limited = run(true), bare = run(false);
    EXPECT_LT(limited * 4.0f, bare);
    EXPECT_LT(limited, 1.5f);
}

// A phase that leaves a non-finite position stops the step and puts back
// the state it began with; a non-finite start is refused in every mode.
TEST(ReducedStep, NonFinitePositionsStopTheReducedModes)
{
    StretchedSheet f(5, 1.2f);
    DeforQuilvane& s = f.solver;
    const std::vector<vec3> positions = s.arrPosition;
    s.arrVelocity[3] = vec3(std::numeric_limits<float>::infinity(), 0.0f, 0.0f);
    QuilvanixTest::WarningCapture log;
    s.Step(3, false, nullptr, nullptr);
    EXPECT_TRUE(s.bStepRefused);
    EXPECT_TRUE(log.Contains("non-finite position after an explicit sub-step"));
    ExpectSamePositions(positions, s.arrPosition, "positions");
    ExpectSamePositions(positions, s.arrPreviousPosition, "previous positions");
    EXPECT_TRUE(std::isinf(s.arrVelocity[3].x));

    s.arrVelocity[3] = vec3(0.0f, 0.0f, 0.0f);
    s.arrPosition[4].z = std::numeric_limits<float>::quiet_NaN();
    for (const int mode : {3, 4, 5}) {
        log.Clear();
        s.Step(mode, false, nullptr, nullptr);
        EXPECT_TRUE(s.bStepRefused) << mode;
        EXPECT_TRUE(log.Contains("vertex 4 has a non-finite position at the start of the step")) << mode;
    }
    s.arrPosition[4] = s.arrPreviousPosition[4];
    for (const int mode : {3, 4, 5}) {
        s.Step(mode, false, nullptr, nullptr);
        EXPECT_FALSE(s.bStepRefused) << mode;
    }
}

// Modes beyond the defined ones are refused with a message; nothing moves.
TEST(ReducedStep, UndefinedModesAreRefused)
{
    StretchedSheet f(5, 1.2f);
    DeforQuilvane& s = f.solver;
    const std::vector<vec3> before = s.arrPosition;
    for (const int mode : {-1, 6, 7}) {
        QuilvanixTest::WarningCapture log;
        s.Step(mode, false, nullptr, nullptr);
        EXPECT_TRUE(log.Contains("is not available")) << mode;
    }
    ExpectSamePositions(before, s.arrPosition, "refused modes");
}

// Every reduced mode gives the same cloth at 1 and 4 threads (the sheet is
// large enough for every parallel region).
TEST(ReducedStep, ReducedModesAreIdenticalAtOneAndFourThreads)
{
    for (const int mode : {3, 4, 5}) {
        SCOPED_TRACE(mode);
        std::vector<vec3> reference;
        for (const int threads : {1, 4}) {
            StretchedSheet f(48, 1.1f, threads);
            f.solver.SetVertexState(f.sheet.Vertex(0, 0), kVertexFixed);
            f.solver.SetVertexState(f.sheet.Vertex(47, 0), kVertexFixed);
            f.Run(3, mode);
            if (reference.empty())
                reference = f.solver.arrPosition;
            else
                ExpectSamePositions(reference, f.solver.arrPosition, "1 and 4 threads");
        }
    }
}
