// The step driver of the implicit modes: force assembly and initial guess,
// system build, solve, state update and the finishing phase. Contact,
// proximity and collision passes run through hooks that the collision work
// fills in.

#include <cmath>

#include <QDebug>
#include <omp.h>

#include "Simulation/DeforQuilvane.h"
#include "Simulation/SpaceGeometry.h"
#include "Simulation/VectorMath.h"

namespace Quilvane {

void DeforQuilvane::Step(int mode, bool timing, float* time1, float* time2)
{
    if (uiVertexCount == 0)
        return;
    if (mode < 0 || mode > 2) {
        qWarning() << "DeforQuilvane::Step: mode" << mode << "is not available";
        return;
    }
    if (!IsSetUp()) {
        qWarning() << "DeforQuilvane::Step: the solver is not set up";
        return;
    }
    // A non-finite position would reach the collision grids' cell indices;
    // the cloth is refused until it is reset.
    bStepRefused = !PositionsAreFinite("at the start of the step");
    if (bStepRefused)
        return;
    KeepStepStartState();
    stopwatch.Lap();
    if (bVertexTriangleProximity || bEdgeEdgeProximity || bPreIntersectionResolution)
        DetectProximity();
    if (bVertexTriangleProximity || bEdgeEdgeProximity)
        ApplyProximityVelocityResponse();
    CheckContactNormalConsistency();
    dProximitySeconds = stopwatch.Lap();

    AssembleForces();
    PrepareSystem(mode != 0);
    BuildSystem(mode == 1, mode != 1, true);
    dBuildSeconds = stopwatch.Lap();

    if (uiFinishingCondition == 0)
        SolveConjugateGradient(true, static_cast<int>(uiCGIterationCount), 0.0f, 0);
    else
        SolveConjugateGradient(true, 0, fGivenResidual, 1);
    UpdateStepState();
    if (!PositionsAreFinite("after the linear solve")) {
        bStepRefused = true;
        RestoreStepStartState();
        return;
    }
    UpdateContactStates();
    arrPrevVelocity = arrVelocity;
    arrPrevDisplacement = arrSolution;
    dSolveUpdateSeconds = stopwatch.Lap();

    RespondToSolidCollisions();
    if (!PositionsAreFinite("after the solid collision response")) {
        bStepRefused = true;
        RestoreStepStartState();
        return;
    }
    dSolidCollisionSeconds = stopwatch.Lap();

    if (bVertexTriangleSelfCollision || bEdgeEdgeSelfCollision) {
        for (uint32_t k = 0; k < uiSelfColIterationCount; ++k) {
            RespondToSelfCollisions();
            ResolveImpacts();
            if (!PositionsAreFinite("after the impact response")) {
                bStepRefused = true;
                RestoreStepStartState();
                return;
            }
        }
    }
    arrPreviousPosition = arrPosition;
    UpdateNormals();
    UpdateMaxSpeed();
    dSelfCollisionSeconds = stopwatch.Lap();

    if (timing) {
        if (time1)
            *time1 = static_cast<float>(dProximitySeconds + dBuildSeconds + dSolveUpdateSeconds);
        if (time2)
            *time2 = static_cast<float>(dSolidCollisionSeconds + dSelfCollisionSeconds);
    }
}

void DeforQuilvane::AssembleForces()
{
    if (!IsSetUp())
        return;
    // Pins move their vertices before the initial guess is written, so that
    // the guess (position − previous position for a held vertex) carries
    // the vertex onto its polyline; moved after it, the move would be lost
    // in the step's position update.
    ApplyLinePins();
    const float h = fTimeStep;
    const int64_t n = uiInteractiveVertexCount;
#pragma omp parallel for num_threads(Workers()) schedule(static) if (n >= kParallelMinimum)
    for (int64_t i = 0; i < n; ++i) {
        int32_t& state = arrVertexState[i];
        DeforQuilvaneVertex& sv = arrSolverVertex[i];
        const InteractiveVertex& iv = arrInteractiveVertex[i];
        if (state != kVertexFree && sv.pContactMesh) {
            // The vertex rides on its solid at its collision offset; without
            // a contact record it keeps its position.
            if (!iv.arrSolidContact.empty()) {
                const VertexSolidTriangleCollision& c = iv.arrSolidContact.front();
                const Mesh* solid = sv.pContactMesh;
                if (c.pSolid && c.uiTriangle < c.pSolid->uiTriangleCount)
                    arrConstraintDirection[i] = c.pSolid->GetTriangleNormal(c.uiTriangle);
                if (sv.uiContactElement < solid->uiTriangleCount)
                    arrPosition[i] = solid->GetSurfacePoint(sv.uiContactElement, c.fWeight[0], c.fWeight[1],
                                                            c.fWeight[2], iv.fThickness);
            }
        } else if (state == kVertexFree && bPlaneConstraint) {
            const float d = Vec3Dot(v3PlanePoint - arrPosition[i], v3PlaneNormal);
            if (Vec3Dot(arrVertexNormal[i], v3PlaneNormal) > 0.0f && std::fabs(d) < 1.0f) {
                arrPosition[i] += v3PlaneNormal * d;
                state = kVertexSliding;
                arrConstraintDirection[i] = v3PlaneNormal;
                sv.pContactMesh = nullptr;
            }
        }
        if (state == kVertexFree)
            arrSolution[i] = arrPrevDisplacement[i] * 0.3333333f + arrVelocity[i] * (0.6666666f * h);
        else
            arrSolution[i] = arrPosition[i] - arrPreviousPosition[i];
    }
}

void DeforQuilvane::ApplyLinePins()
{
    for (const LinePinPair& pin : listLinePin) {
        const uint32_t v = pin.uiVertex;
        if (v >= uiInteractiveVertexCount || arrVertexState[v] == kVertexFixed
            || pin.uiPolyline >= listLinePolyline.size())
            continue;
        const std::vector<SolidPointOnTriangle>& line = listLinePolyline[pin.uiPolyline];
        const float offset = arrInteractiveVertex[v].fThickness;
        const vec3 x = arrPosition[v];
        bool found = false;
        float best = 0.0f;
        vec3 nearest(0.0f, 0.0f, 0.0f), direction(0.0f, 0.0f, 0.0f);
        vec3 previous(0.0f, 0.0f, 0.0f);
        bool hasPrevious = false;
        for (const SolidPointOnTriangle& point : line) {
            vec3 p;
            if (!point.GetPosition(p, listCollider, offset)) {
                hasPrevious = false;   // a point that cannot be placed breaks the line
                continue;
            }
            // A lone point holds the vertex (zero direction); a segment lets
            // it slide along.
            vec3 candidate = p, along(0.0f, 0.0f, 0.0f);
            if (hasPrevious) {
                float s = 0.0f;
                candidate = ClosestPointOnSegment3D(previous, p, x, s);
                along = p - previous;
                if (Vec3Length(along) < 1e-5f)
                    along = vec3(0.0f, 0.0f, 0.0f);
                else
                    Vec3Normalize(along);
            }
            const float d = Vec3Length(candidate - x);
            // On a tie the segment wins over its end point alone.
            if (!found || d < best || (d == best && hasPrevious)) {
                found = true;
                best = d;
                nearest = candidate;
                direction = along;
            }
            previous = p;
            hasPrevious = true;
        }
        if (!found)
            continue;
        arrPosition[v] = nearest;
        arrVertexState[v] = kVertexOnPolyline;
        arrConstraintDirection[v] = direction;
        arrSolverVertex[v].pContactMesh = nullptr;
    }
}

void DeforQuilvane::UpdateStepState()
{
    if (!IsSetUp())
        return;
    const float h = fTimeStep;
    const int64_t n = uiInteractiveVertexCount;
#pragma omp parallel for num_threads(Workers()) schedule(static) if (n >= kParallelMinimum)
    for (int64_t i = 0; i < n; ++i) {
        arrPosition[i] = arrPreviousPosition[i] + arrSolution[i];
        arrVelocity[i] = (arrSolution[i] * 1.5f - arrPrevDisplacement[i] * 0.5f) * (1.0f / h);
    }
}

void DeforQuilvane::UpdateContactStates()
{
    // The friction rules that move vertices between sliding and sticking
    // arrive with the contact handling; the triangle flags follow the states.
    for (uint32_t t = 0; t < uiTriangleCount && t < arrInteractiveTriangle.size(); ++t) {
        for (int k = 0; k < 3; ++k) {
            if (arrVertexState[arrIndex[3 * t + k]] == kVertexFree) {
                arrInteractiveTriangle[t].bCollided = false;
                break;
            }
        }
    }
}

void DeforQuilvane::UpdateMaxSpeed()
{
    fMaxSpeed = 0.0f;
    for (uint32_t i = 0; i < uiVertexCount && i < arrVelocity.size(); ++i) {
        const float s = Vec3Length(arrVelocity[i]);
        if (s > fMaxSpeed)
            fMaxSpeed = s;
    }
}

} // namespace Quilvane
