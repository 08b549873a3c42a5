#include "Simulation/DeforQuilvane.h"

#include <algorithm>

#include <omp.h>

namespace Quilvane {

float StiffnessCurve::Evaluate(float r) const
{
    const size_t n = std::min(arrLengthRatio.size(), arrStiffness.size());
    if (n == 0)
        return 0.0f;
    if (r < arrLengthRatio[0])
        return arrStiffness[0];
    if (r >= arrLengthRatio[n - 1])
        return arrStiffness[n - 1];
    for (size_t i = 1; i < n; ++i) {
        if (r < arrLengthRatio[i]) {
            const float span = arrLengthRatio[i] - arrLengthRatio[i - 1];
            if (!(span > 0.0f))
                return arrStiffness[i];
            const float g = (r - arrLengthRatio[i - 1]) / span;
            return arrStiffness[i - 1] + g * (arrStiffness[i] - arrStiffness[i - 1]);
        }
    }
    return arrStiffness[n - 1];
}

DeforQuilvane::DeforQuilvane()
{
    ResetSolverState();
}

DeforQuilvane::~DeforQuilvane()
{
    ReleaseSolverArrays();
}

int DeforQuilvane::DefaultThreadCount()
{
    return std::max(1, omp_get_num_procs() / 2);
}

void DeforQuilvane::ResetSolverState()
{
    // Every solver array is emptied as well as counted out: arrays left
    // behind a zero count would be indexed by the next build with the old
    // spring and triangle numbers. The vectors own their storage, so
    // emptying them here loses nothing that a release would have freed.
    EmptySolverArrays();
    iThreadCount = -1;
    uiTackSpringCount = 0;
    uiSolidTackSpringCount = 0;
    fMaxSpeed = 0.0f;
    bPlaneConstraint = false;
    v3PlanePoint = vec3(0.0f, 0.0f, 0.0f);
    v3PlaneNormal = vec3(0.0f, 0.0f, 1.0f);
    dBuildSeconds = dSolveUpdateSeconds = dSelfCollisionSeconds = 0.0;
    dProximitySeconds = dSolidCollisionSeconds = 0.0;
    dContinuousCollisionSeconds = dImpactSeconds = 0.0;
    dCgSeconds = dCgWarmProductSeconds = 0.0;
    iLastCgIterations = 0;
}

void DeforQuilvane::EmptySolverArrays()
{
    arrSolverTriangle = {};
    arrSolverVertex = {};
    arrSolverEdge = {};
    arrBendingWing = {};
    uiBendingWingCount = 0;
    arrSpring = {};
    uiSpringCount = 0;
    arrVertexState = {};
    arrPrevDisplacement = {};
    arrPrevVelocity = {};
    arrMass = {};
    arrConstraintDirection = {};
    arrRhs = {};
    arrEffectiveMass = {};
    arrExtraSpring = {};
    uiExtraSpringCount = 0;
    uiBaseExtraSpringCount = 0;
    arrVertexExtraSpring = {};
    arrTackSpring = {};
    uiTackSpringCount = 0;
    arrSolidTackSpring = {};
    uiSolidTackSpringCount = 0;
    arrMassBlock = {};
    arrPreconditioner = {};
    arrPrecondResidual = {};
    arrSearchDirection = {};
    arrProduct = {};
    arrResidual = {};
    arrSolution = {};
    arrThreadForce = {};
    arrBaseRowKey = {};
    arrRowKey = {};
    arrResidualForce = {};
    arrBlockSpring = {};
    arrContactBlockSpring = {};
    matContact = BlockSparseMatrix();
    triangleColours = {};
    wingColours = {};
    arrSpringForce = {};
    bMatrixLayoutValid = false;
    arrReductionPartial = {};
    matSystem = BlockSparseMatrix();
    uiBaseBlockCount = 0;
    uiBlockCount = 0;
}

bool DeforQuilvane::IsSetUp() const
{
    const size_t v = uiVertexCount;
    return v > 0 && uiInteractiveVertexCount <= uiVertexCount && uiInteractiveTriangleCount <= uiTriangleCount &&
           arrPosition.size() == v && arrPreviousPosition.size() == v && arrVelocity.size() == v &&
           arrVertexNormal.size() == v && arrInteractiveVertex.size() == v && arrSolverVertex.size() == v &&
           arrVertexState.size() == v && arrMass.size() == v && arrRhs.size() == v && arrMassBlock.size() == v &&
           arrPreconditioner.size() == v && arrSolution.size() == v && arrPrevDisplacement.size() == v &&
           arrPrevVelocity.size() == v && arrConstraintDirection.size() == v && arrBaseRowKey.size() == v &&
           arrVertexExtraSpring.size() == v && arrSolverTriangle.size() == uiTriangleCount &&
           arrInteractiveTriangle.size() == uiTriangleCount && arrSpring.size() == uiSpringCount &&
           arrBendingWing.size() == uiBendingWingCount;
}

void DeforQuilvane::ReleaseSolverArrays()
{
    EmptySolverArrays();
    mapPatternLayerOrder.clear();
}

void DeforQuilvane::ReleaseSimulationMesh()
{
    InteractiveMesh::Clear();
    ReleaseSolverArrays();
    InteractiveMesh::ClearInteractiveData();
    uiInteractiveVertexCount = 0;
    uiInteractiveTriangleCount = 0;
    uiEdgeCount = 0;
    ResetSolverState();
}

void DeforQuilvane::ClearAll()
{
    ReleaseSimulationMesh();
    DeforQuilvaneProperty::SetDefaults();
    Mesh::Reset();
}

void DeforQuilvane::Clear()
{
    DeforQuilvaneProperty::SetDefaults();
    InteractiveMesh::ClearInteractiveData();
    ResetSolverState();
}

void DeforQuilvane::AddCollider(Mesh* collider)
{
    listCollider.push_back(collider);
}

void DeforQuilvane::RemoveCollider(Mesh* collider)
{
    if (arrSolverVertex.size() == uiVertexCount && arrInteractiveTriangle.size() == uiTriangleCount) {
        for (uint32_t t = 0; t < uiTriangleCount; ++t) {
            for (int k = 0; k < 3; ++k) {
                if (arrSolverVertex[arrIndex[3 * t + k]].pContactMesh == collider) {
                    arrInteractiveTriangle[t].bCollided = false;
                    break;
                }
            }
        }
    }
    for (uint32_t v = 0; v < uiVertexCount && v < arrInteractiveVertex.size(); ++v) {
        InteractiveVertex& iv = arrInteractiveVertex[v];
        const bool touches = std::any_of(iv.arrSolidContact.begin(), iv.arrSolidContact.end(),
                                         [&](const VertexSolidTriangleCollision& c) { return c.pSolid == collider; });
        if (!touches)
            continue;
        if (v < arrVertexState.size() && arrVertexState[v] != kVertexFixed)
            arrVertexState[v] = kVertexFree;
        iv.arrSolidContact.clear();
        if (v < arrSolverVertex.size())
            arrSolverVertex[v].pContactMesh = nullptr;
    }
    listCollider.erase(std::remove(listCollider.begin(), listCollider.end(), collider), listCollider.end());
}

void DeforQuilvane::SetThreadCount(int threadCount)
{
    const int n = threadCount < 1 ? DefaultThreadCount() : threadCount;
    InteractiveMesh::SetThreadCount(n);
    arrThreadForce.assign(static_cast<size_t>(n), std::vector<vec3>(uiVertexCount, vec3(0.0f, 0.0f, 0.0f)));
    for (Mesh* collider : listCollider) {
        if (collider)
            collider->SetThreadCount(n);
    }
}

void DeforQuilvane::CopyParameters(const DeforQuilvaneProperty& parameters)
{
    DeforQuilvaneProperty::CopyFrom(parameters);
    // The ground collider takes fGroundHeight once colliders can be grounds.
}

} // namespace Quilvane
