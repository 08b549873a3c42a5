// The step driver. The implicit modes: proximity detection and response,
// the vertex constraints, system build, solve, state update, the solid and
// self-collision passes and the intersection resolution, in that order. The
// reduced modes: explicit sub-steps with strain limiting (3), and a solve of
// the springs-only (4) or the linear membrane system (5).

#include <algorithm>
#include <cmath>

#include <QDebug>
#include <omp.h>

#include "Simulation/Base/SpaceGeometry.h"
#include "Simulation/Base/VectorMath.h"
#include "Simulation/DeforQuilvane.h"
#include "Simulation/SolverLog.h"

namespace Quilvane {

void DeforQuilvane::Step(int mode, bool timing, float* time1, float* time2)
{
    if (uiVertexCount == 0)
        return;
    if (mode < 0 || mode > 5) {
        qCWarning(lcSolver) << "DeforQuilvane::Step: mode" << mode << "is not available (modes 0 to 5 are)";
        return;
    }
    if (!IsSetUp()) {
        qCWarning(lcSolver) << "DeforQuilvane::Step: the solver is not set up";
        return;
    }
    // A non-finite position would reach the collision grids' cell indices;
    // the cloth is refused until it is reset.
    bStepRefused = !PositionsAreFinite("at the start of the step");
    if (bStepRefused)
        return;
    KeepStepStartState();
    // Every phase that writes positions is followed by this check; a failed
    // one puts back the state the step began with.
    auto refused = [this](const char* phase) {
        if (PositionsAreFinite(phase))
            return false;
        bStepRefused = true;
        RestoreStepStartState();
        return true;
    };
    stopwatch.Lap();

    if (mode >= 3) {
        // The reduced modes take no laps of their own and run no collision
        // pass; their timing outputs repeat the last laps with this solve.
        if (mode == 3 ? StepSubsteps(refused) : StepReduced(mode, refused))
            ReportTimings(timing, time1, time2);
        return;
    }

    if (bVertexTriangleProximity || bEdgeEdgeProximity || bPreIntersectionResolution)
        DetectProximity();
    // A pass that found nothing leaves no record to respond to: the walks
    // over every vertex and edge are saved.
    if ((bVertexTriangleProximity || bEdgeEdgeProximity) && !ProximityPassLeftListsEmpty())
        ApplyProximityVelocityResponse();
    CheckContactNormalConsistency();
    dProximitySeconds = stopwatch.Lap();

    UpdateConstraints();
    PrepareSystem(mode != 0);
    BuildSystem(mode == 1, mode != 1, true);
    dBuildSeconds = stopwatch.Lap();

    if (uiFinishingCondition == 0)
        SolveConjugateGradient(true, static_cast<int>(uiCGIterationCount), 0.0f, 0);
    else
        SolveConjugateGradient(true, 0, fGivenResidual, 1);
    UpdateStepState();
    if (refused("after the linear solve"))
        return;
    UpdateContactStates();
    arrPrevDisplacement = arrSolution;
    dSolveUpdateSeconds = stopwatch.Lap();

    RespondToSolidCollisions();
    if (refused("after the solid collision response"))
        return;
    dSolidCollisionSeconds = stopwatch.Lap();

    dContinuousCollisionSeconds = dImpactSeconds = 0.0;
    if (bVertexTriangleSelfCollision || bEdgeEdgeSelfCollision) {
        // The marking lists the impacted records for the response.
        ImpactedRecords impacted;
        for (uint32_t k = 0; k < uiSelfColIterationCount; ++k) {
            const double t0 = stopwatch.Now();
            RunSelfCollisionDetection();
            MarkCoveredCollisions(impacted);
            const double t1 = stopwatch.Now();
            ResolveImpacts(impacted);
            dContinuousCollisionSeconds += t1 - t0;
            dImpactSeconds += stopwatch.Now() - t1;
            if (refused("after the impact response"))
                return;
        }
    }
    if (bPostIntersectionResolution) {
        ResolvePostIntersections();
        if (refused("after the intersection resolution"))
            return;
    }
    dSelfCollisionSeconds = stopwatch.Lap();

    arrPreviousPosition = arrPosition;
    UpdateNormals();
    UpdateMaxSpeed();
    ReportTimings(timing, time1, time2);
}

void DeforQuilvane::ReportTimings(bool timing, float* time1, float* time2) const
{
    if (!timing)
        return;
    if (time1)
        *time1 = static_cast<float>(dProximitySeconds + dBuildSeconds + dSolveUpdateSeconds + dCgSeconds +
                                    dCgWarmProductSeconds);
    if (time2)
        *time2 = static_cast<float>(dSolidCollisionSeconds + dSelfCollisionSeconds);
}

bool DeforQuilvane::StepSubsteps(const std::function<bool(const char*)>& refused)
{
    AssembleForces();
    // Each sub-step starts where the one before ended: its velocity is the
    // move over the sub-step, so the previous positions follow it.
    const float hSub = fTimeStep / 5.0f;
    const int64_t n = uiVertexCount;
    for (int k = 0; k < 5; ++k) {
        ComputeSubstepForces(hSub);
        ExplicitSubstep(hSub);
        LimitStrain(5);
#pragma omp parallel for num_threads(Workers()) schedule(static) if (n >= kParallelMinimum)
        for (int64_t i = 0; i < n; ++i)
            arrVelocity[i] = (arrPosition[i] - arrPreviousPosition[i]) * (1.0f / hSub);
        if (refused("after an explicit sub-step"))
            return false;
        arrPreviousPosition = arrPosition;
    }
    // The history of a following implicit step: this step's move and the
    // velocity it started with.
    for (uint32_t i = 0; i < uiVertexCount; ++i)
        arrPrevDisplacement[i] = arrPosition[i] - stepStart.position[i];
    arrPrevVelocity = stepStart.velocity;
    arrPreviousPosition = arrPosition;
    UpdateNormals();
    UpdateMaxSpeed();
    return true;
}

bool DeforQuilvane::StepReduced(int mode, const std::function<bool(const char*)>& refused)
{
    if (mode == 4)
        BuildSystemBdf2();
    else
        BuildSystemStatic();
    // No constraint update runs: the solve starts from the last solution,
    // except that a vertex left out of it (stuck or fixed) keeps its place
    // instead of repeating the move it made in the last step.
    const int64_t n = uiVertexCount;
#pragma omp parallel for num_threads(Workers()) schedule(static) if (n >= kParallelMinimum)
    for (int64_t i = 0; i < n; ++i) {
        if (arrVertexState[i] & kVertexStuck)
            arrSolution[i] = arrPosition[i] - arrPreviousPosition[i];
    }
    SolveConjugateGradient(true, static_cast<int>(uiCGIterationCount), 0.0f, 0);
    UpdateStepState();
    if (refused("after the linear solve"))
        return false;
    arrPrevDisplacement = arrSolution;
    arrPreviousPosition = arrPosition;
    UpdateMaxSpeed();
    return true;
}

void DeforQuilvane::ResolvePostIntersections()
{
    // A short corrective solve: the step's forces and contact states are
    // put back afterwards, only the positions keep its result.
    std::vector<int32_t> states = arrVertexState;
    std::vector<vec3> forces = arrRhs;
    UpdateNormals();
    if (BuildIntersectionGrid(1))
        DetectIntersections(*this);
    ApplyIntersectionForces(0);
    UpdateSystemMatrix();
    for (uint32_t i = 0; i < uiVertexCount; ++i)
        arrSolution[i] = arrPosition[i] - arrPreviousPosition[i];
    SolveConjugateGradient(true, 5, 0.0f, 0);
    for (uint32_t i = 0; i < uiVertexCount; ++i)
        arrPosition[i] = arrPreviousPosition[i] + arrSolution[i];
    arrRhs = std::move(forces);
    arrVertexState = std::move(states);
}

void DeforQuilvane::UpdateConstraints()
{
    if (!IsSetUp())
        return;
    const float h = fTimeStep;
    const int64_t n = uiInteractiveVertexCount;
#pragma omp parallel for num_threads(Workers()) schedule(dynamic, 1024) if (n >= kParallelMinimum)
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
    ApplyLinePins();
}

namespace {

// Unit vector from a to b; (1, 0, 0) for points closer than 1e-5.
vec3 PieceDirection(const vec3& a, const vec3& b)
{
    vec3 d = b - a;
    if (Vec3Length(d) < 1e-5f)
        return vec3(1.0f, 0.0f, 0.0f);
    Vec3Normalize(d);
    return d;
}

// The point of the ray from start along the unit direction nearest to x.
vec3 ClosestPointOnRay(const vec3& start, const vec3& direction, const vec3& x)
{
    const float t = Vec3Dot(x - start, direction);
    return t > 0.0f ? start + direction * t : start;
}

} // namespace

void DeforQuilvane::ApplyLinePins()
{
    for (const LinePinPair& pin : listLinePin) {
        if (pin.uiVertex < uiInteractiveVertexCount && pin.uiPolyline < listLinePolyline.size())
            PinVertexToLine(pin.uiVertex, listLinePolyline[pin.uiPolyline]);
    }
}

void DeforQuilvane::PinVertexToLine(uint32_t v, const std::vector<SolidPointOnTriangle>& line)
{
    if (arrVertexState[v] == kVertexFixed || line.empty())
        return;
    const float offset = arrInteractiveVertex[v].fThickness;
    std::vector<vec3> points(line.size());
    for (size_t k = 0; k < line.size(); ++k) {
        // A point its collider cannot place leaves the pin out this step.
        if (!line[k].GetPosition(points[k], listCollider, offset))
            return;
    }
    const vec3 x0 = arrPosition[v];
    const size_t n = points.size();
    vec3 best = x0;
    vec3 direction = arrConstraintDirection[v];
    float bestDistance = 3.4028235e38f;
    auto consider = [&](const vec3& candidate, const vec3& along) {
        const float d = Vec3Length(candidate - x0);
        if (d < bestDistance) {
            bestDistance = d;
            best = candidate;
            direction = along;
        }
    };
    if (Vec3Length(points.front() - points.back()) < 0.1f) {
        // A closed loop: only its own segments.
        for (size_t j = 0; j + 1 < n; ++j) {
            float t = 0.0f;
            consider(ClosestPointOnSegment3D(points[j], points[j + 1], x0, t),
                     PieceDirection(points[j], points[j + 1]));
        }
    } else {
        // An open line goes on beyond both ends.
        const vec3 head = PieceDirection(points[1], points[0]);
        consider(ClosestPointOnRay(points[1], head, x0), head);
        for (size_t j = 1; j + 2 < n; ++j) {
            float t = 0.0f;
            consider(ClosestPointOnSegment3D(points[j], points[j + 1], x0, t),
                     PieceDirection(points[j], points[j + 1]));
        }
        const vec3 tail = PieceDirection(points[n - 2], points[n - 1]);
        consider(ClosestPointOnRay(points[n - 2], tail, x0), tail);
    }
    arrPosition[v] = best;
    arrConstraintDirection[v] = direction;
    arrVertexState[v] = kVertexOnPolyline;
    arrSolverVertex[v].pContactMesh = nullptr;
    arrSolution[v] = arrPosition[v] - arrPreviousPosition[v];
    const vec3 d = direction;
    arrVelocity[v] = d * Vec3Dot(arrVelocity[v], d);
    arrPrevVelocity[v] = d * Vec3Dot(arrPrevVelocity[v], d);
    arrPrevDisplacement[v] = d * Vec3Dot(arrPrevDisplacement[v], d);
}

void DeforQuilvane::UpdateStepState()
{
    if (!IsSetUp())
        return;
    const float h = fTimeStep;
    const int64_t n = uiInteractiveVertexCount;
    // The velocity being replaced is the previous one of the next step's
    // second-order formula; copying the new velocity over it instead would
    // make each step gain only 2/3·h·a.
#pragma omp parallel for num_threads(Workers()) schedule(dynamic, 1024) if (n >= kParallelMinimum)
    for (int64_t i = 0; i < n; ++i) {
        arrPosition[i] = arrPreviousPosition[i] + arrSolution[i];
        arrPrevVelocity[i] = arrVelocity[i];
        arrVelocity[i] = (arrSolution[i] * 1.5f - arrPrevDisplacement[i] * 0.5f) * (1.0f / h);
    }
    for (uint32_t i = uiInteractiveVertexCount; i < uiVertexCount; ++i)
        arrPrevVelocity[i] = arrVelocity[i];
}

void DeforQuilvane::UpdateContactStates()
{
    if (!IsSetUp() || matSystem.iRowCount != static_cast<int32_t>(uiVertexCount))
        return;
    if (arrResidualForce.size() != uiVertexCount)
        arrResidualForce.assign(uiVertexCount, vec3(0.0f, 0.0f, 0.0f));
    const int64_t n = uiInteractiveVertexCount;
    const bool contacts = matContact.iEntryCount > 0;
#pragma omp parallel for num_threads(Workers()) schedule(dynamic, 1024) if (n >= kParallelMinimum)
    for (int64_t i = 0; i < n; ++i) {
        // r = b − A·Δx of the assembled system, row by row.
        vec3 product = matSystem.MultiplyRow(static_cast<int32_t>(i), arrSolution.data());
        if (contacts)
            product += matContact.MultiplyRow(static_cast<int32_t>(i), arrSolution.data());
        const vec3 r = arrRhs[i] - product;
        arrResidualForce[i] = r;
        int32_t& state = arrVertexState[i];
        if (state != kVertexSliding && state != kVertexStuck)
            continue;
        DeforQuilvaneVertex& sv = arrSolverVertex[i];
        const vec3 nrm = arrConstraintDirection[i];
        const vec3 F = arrRhs[i];
        const float rn = Vec3Dot(r, nrm);
        const float tangential = Vec3Length(F - nrm * Vec3Dot(F, nrm));
        if (state == kVertexStuck) {
            if (sv.pContactMesh && tangential > -rn * sv.pContactMesh->fStaticFrictionCoefficient)
                state = kVertexSliding;
        } else if (rn > 0.0f) {
            // What is left of the force pulls the vertex off the surface.
            state = kVertexFree;
            sv.pContactMesh = nullptr;
        } else if (!arrInteractiveVertex[i].arrTriangle.empty() && sv.pContactMesh) {
            const float clothFriction = arrSolverTriangle[arrInteractiveVertex[i].arrTriangle.front()].fFriction;
            if (tangential < -((clothFriction + sv.pContactMesh->fKineticFrictionCoefficient) * 0.5f) * rn)
                state = kVertexStuck;
        }
    }
    // A triangle with a free corner is no longer in contact.
    const int64_t triangles = std::min<int64_t>(uiTriangleCount, static_cast<int64_t>(arrInteractiveTriangle.size()));
#pragma omp parallel for num_threads(Workers()) schedule(static) if (triangles >= kParallelMinimum)
    for (int64_t t = 0; t < triangles; ++t) {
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
    // A maximum is the same in any order, so the reduction is exact.
    const int64_t n = std::min<int64_t>(uiVertexCount, static_cast<int64_t>(arrVelocity.size()));
    float top = 0.0f;
#pragma omp parallel for num_threads(Workers()) schedule(static) reduction(max : top) if (n >= kParallelMinimum)
    for (int64_t i = 0; i < n; ++i) {
        const float s = Vec3Length(arrVelocity[i]);
        if (s > top)
            top = s;
    }
    fMaxSpeed = top;
}

} // namespace Quilvane
