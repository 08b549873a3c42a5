// The lighter systems of the solver: a springs-only second-order step, a
// step on the membrane at its linear stiffness, the explicit forces and
// moves of the sub-stepped mode, and a fixed spring Jacobian.
//
// The two implicit systems fill the whole matrix, off-diagonal blocks
// included, from the blocks they compute, so the solve works on the system
// they describe and not on blocks left by an earlier full assembly.

#include <algorithm>

#include <QDebug>
#include <omp.h>

#include "Simulation/Base/MatrixMath.h"
#include "Simulation/Base/VectorMath.h"
#include "Simulation/DeforQuilvane.h"
#include "Simulation/SolverLog.h"

namespace Quilvane {

namespace {

constexpr float kFourNinths = 0.4444444f;
// The sub-steps' own gravity (mm/s²) and spring stiffness, whatever the
// parameters and the springs say.
constexpr float kSubstepGravity = -1000.0f;
constexpr float kSubstepStiffness = 10.0f;
constexpr float kSubstepDamping = 0.099999994f; // the float just below 0.1

float Clamp(float v, float lo, float hi)
{
    return v < lo ? lo : (v > hi ? hi : v);
}

} // namespace

void DeforQuilvane::SetAsideExtraSprings()
{
    BeginContactSprings();
    for (uint32_t k = 0; k < uiBaseExtraSpringCount && k < arrExtraSpring.size(); ++k) {
        arrExtraSpring[k].m3BlockS = Mat3Zero();
        arrExtraSpring[k].m3BlockD = Mat3Zero();
    }
}

void DeforQuilvane::BuildSystemBdf2()
{
    if (!IsSetUp()) {
        qCWarning(lcSolver) << "DeforQuilvane::BuildSystemBdf2: the solver is not set up";
        return;
    }
    EnsureMatrixLayout();
    SetAsideExtraSprings();
    const int64_t n = uiVertexCount;
    const int64_t springs = uiSpringCount;
    const vec3* xp = arrPreviousPosition.data();
#pragma omp parallel num_threads(Workers()) if (n + springs >= kParallelMinimum)
    {
#pragma omp for schedule(static)
        for (int64_t i = 0; i < n; ++i) {
            vec3 b(0.0f, 0.0f, 0.0f);
            AddInertiaHistory(static_cast<uint32_t>(i), b);
            arrRhs[i] = b;
            mat3 P = Mat3Zero();
            Mat3AddDiagonal(P, arrMass[i]);
            arrMassBlock[i] = P;
        }
        // Every spring at its own stiffness and rest length, whatever its
        // kind: the extension is not clamped.
#pragma omp for schedule(static)
        for (int64_t s = 0; s < springs; ++s) {
            DeforQuilvaneSpring& sp = arrSpring[s];
            sp.m3BlockS = Mat3Zero();
            sp.m3BlockD = Mat3Zero();
            arrSpringForce[s] = vec3(0.0f, 0.0f, 0.0f);
            vec3 d;
            const float L = SpringDirection(sp, xp, d);
            if (L < 1e-6f)
                continue;
            const float u = L - sp.fRestLength;
            arrSpringForce[s] = d * (-sp.fStiffness * u);
            AddSpringBlocks(sp, d, SpringShape(d, sp.fRestLength / L, u < 0.0f, false), sp.fStiffness);
            arrSpringForce[s] += SpringHistoryForce(sp);
        }
    }
    LayOutSprings();
    FillSystemMatrix(true);
}

void DeforQuilvane::BuildSystemStatic()
{
    if (!IsSetUp()) {
        qCWarning(lcSolver) << "DeforQuilvane::BuildSystemStatic: the solver is not set up";
        return;
    }
    EnsureMatrixLayout();
    SetAsideExtraSprings();
    // Only the membrane and the springs' damping act: what an earlier build
    // left in the right-hand side (forces already scaled, or not finite)
    // must not enter this one.
    std::fill(arrRhs.begin(), arrRhs.end(), vec3(0.0f, 0.0f, 0.0f));
    const int64_t springs = uiSpringCount;
#pragma omp parallel num_threads(Workers()) if (springs + uiInteractiveTriangleCount >= kParallelMinimum)
    {
#pragma omp for schedule(static)
        for (int64_t s = 0; s < springs; ++s) {
            arrSpring[s].m3BlockS = Mat3Zero();
            arrSpring[s].m3BlockD = Mat3Zero();
        }
        AccumulateMembranePhase(MembraneModel::Linear);
#pragma omp for schedule(static)
        for (int64_t s = 0; s < springs; ++s)
            arrSpringForce[s] = SpringHistoryForce(arrSpring[s]);
    }
    // The diagonal starts from arrMassBlock as the last full build or the
    // set-up (m·I) left it.
    LayOutSprings();
    FillSystemMatrix(true);
}

void DeforQuilvane::ComputeSubstepForces(float hSub)
{
    if (!IsSetUp()) {
        qCWarning(lcSolver) << "DeforQuilvane::ComputeSubstepForces: the solver is not set up";
        return;
    }
    for (uint32_t i = 0; i < uiVertexCount; ++i)
        arrRhs[i] = vec3(0.0f, kSubstepGravity * arrMass[i], 0.0f);
    const vec3* xp = arrPreviousPosition.data();
    for (uint32_t s = 0; s < uiSpringCount; ++s) {
        const DeforQuilvaneSpring& sp = arrSpring[s];
        if (sp.iType != kSpringMeshEdge && sp.iType != kSpringWingTips && sp.iType != kSpringLayer)
            continue;
        vec3 d;
        const float L = SpringDirection(sp, xp, d);
        if (L < 1e-6f)
            continue;
        const bool overridden = sp.bOverride0 || sp.bOverride1;
        float e = L - (overridden ? sp.fOverrideRestRatio * sp.fRestLength : sp.fRestLength);
        if (sp.iType == kSpringLayer)
            e = Clamp(e, -50.0f, 50.0f);
        const vec3 f = d * (kSubstepStiffness * e);
        const uint32_t a = sp.uiVertexA, b = sp.uiVertexB;
        arrRhs[a] -= f;
        arrRhs[b] += f;
        const vec3 o = d * (Vec3Dot(arrVelocity[a] - arrVelocity[b], d) * hSub * kSubstepDamping);
        arrRhs[a] -= o;
        arrRhs[b] += o;
    }
}

void DeforQuilvane::ExplicitSubstep(float hSub)
{
    if (!IsSetUp())
        return;
    const int64_t n = uiVertexCount;
#pragma omp parallel for num_threads(Workers()) schedule(static) if (n >= kParallelMinimum)
    for (int64_t i = 0; i < n; ++i) {
        const int32_t state = arrVertexState[i];
        vec3 move;
        if (state == kVertexFree || state == kVertexSliding || state == kVertexOnPolyline) {
            move = (arrVelocity[i] + arrRhs[i] * (hSub / arrMass[i])) * hSub;
            FilterVector(static_cast<uint32_t>(i), move);
        } else {
            move = arrPosition[i] - arrPreviousPosition[i];
        }
        arrPosition[i] = arrPreviousPosition[i] + move;
        arrVelocity[i] = move * (1.0f / hSub);
    }
}

void DeforQuilvane::SetConstantSpringJacobians()
{
    if (!IsSetUp()) {
        qCWarning(lcSolver) << "DeforQuilvane::SetConstantSpringJacobians: the solver is not set up";
        return;
    }
    const float h = fTimeStep;
    for (uint32_t s = 0; s < uiSpringCount; ++s) {
        DeforQuilvaneSpring& sp = arrSpring[s];
        if (sp.iType == kSpringWingTips)
            continue;
        vec3 d;
        SpringDirection(sp, arrPosition.data(), d);
        mat3 G = Mat3OuterScaled(d, 0.9f);
        Mat3AddDiagonal(G, 0.1f);
        sp.m3BlockS = Mat3Zero();
        Mat3AddScaled(sp.m3BlockS, G, kFourNinths * h * h * sp.fStiffness);
    }
}

} // namespace Quilvane
