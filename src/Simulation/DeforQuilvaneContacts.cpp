// Contact handling of the solver: the velocity response of proximity pairs,
// the state-scaled masses, the solid contacts and their vertex states, and
// the consistency of contacts around intersection paths.

#include <omp.h>

#include <algorithm>
#include <cmath>

#include <QDebug>

#include "Simulation/Base/RayGeometry.h"
#include "Simulation/Base/SpaceGeometry.h"
#include "Simulation/Base/VectorMath.h"
#include "Simulation/DeforQuilvane.h"
#include "Simulation/InteractiveMeshBoxes.h"

namespace Quilvane {

namespace {

// How far beyond their thickness the boxes of the solid pass reach.
constexpr float kSolidBoxMargin = 0.3f;

// A state with the bit of value 4 (stuck, fixed) is left out of the solve
// and keeps its contacts.
bool IsExcluded(int32_t state)
{
    return (state & 4) != 0;
}

} // namespace

// Removes approaching velocity from each enabled proximity pair and damps its sliding by friction:
// first vertices against triangles, then edges against edges through VisitEdgeProximities. Only
// arrVelocity changes. The impulses are split by mass so that a pair's total momentum stays the
// same.
void DeforQuilvane::ApplyProximityVelocityResponse()
{
    if (!IsSetUp())
        return;
    vec3* v = arrVelocity.data();
    // Each record sees the velocities as the records before it left them,
    // so the pass runs in vertex and list order on one thread.
    SelectVerticesWithProximities();
    // The selection holds only vertices that have both a proximity and an adjacent triangle, so
    // the front() that supplies the friction never meets an empty list.
    for (const uint32_t i : arrSelectedVertex) {
        const InteractiveVertex& iv = arrInteractiveVertex[i];
        const float frictionA = arrSolverTriangle[iv.arrTriangle.front()].fFriction;
        for (const VertexTriangleProximity& p : iv.arrTriangleProximity) {
            if (!p.bEnabled || p.uiTriangle >= uiTriangleCount)
                continue;
            const uint32_t A = arrIndex[3 * p.uiTriangle], B = arrIndex[3 * p.uiTriangle + 1],
                           C = arrIndex[3 * p.uiTriangle + 2];
            const float a = p.fWeight[0], b = p.fWeight[1], c = p.fWeight[2];
            const vec3& n = p.vNormal;
            // Velocity of the vertex relative to the point of the triangle at weights a, b, c. Its
            // component w along the normal is negative while the two approach.
            const vec3 u = v[i] - (v[A] * a + v[B] * b + v[C] * c);
            const float w = Vec3Dot(u, n);
            // Written as a negated test so that a NaN speed is skipped too, along with resting and
            // separating pairs.
            if (!(w < 0.0f))
                continue;
            const float mi = arrMass[i];
            // Share of the vertex in the combined mass. With all masses 1 and weights of 1/3 the
            // weighted triangle mass is 1 and e is 0.5: the vertex loses half of g and each corner
            // gains a sixth. A heavier vertex has a larger e and so changes less itself.
            const float e = mi / (a * arrMass[A] + b * arrMass[B] + c * arrMass[C] + mi);
            const float mu = (frictionA + arrSolverTriangle[p.uiTriangle].fFriction) * 0.5f;
            // Both vectors are formed from u before any velocity is written, so the friction step
            // does not alter the normal step. The tangential part is scaled by the mean friction
            // of the two sides, the normal part is taken whole.
            for (const vec3 g : {(u - n * w) * mu, n * w}) {
                v[i] -= g * (1.0f - e);
                v[A] += g * (e * a);
                v[B] += g * (e * b);
                v[C] += g * (e * c);
            }
        }
    }
    // The edge pass starts from the velocities the vertex pass left. The visitor hands over only
    // pairs in which both edges have a triangle, which the two front() calls for friction depend
    // on.
    VisitEdgeProximities(
        [&](uint32_t, const InteractiveEdge& edge, const InteractiveEdge& other, const EdgeEdgeProximity& p) {
            const uint32_t P0 = edge.uiVertex0, P1 = edge.uiVertex1, Q0 = other.uiVertex0, Q1 = other.uiVertex1;
            const float s = p.fParam0, t = p.fParam1;
            const vec3& n = p.vNormal;
            // Relative velocity of the two nearest points, at parameter s on this edge and t on
            // the other; zero selects the first end of an edge.
            const vec3 u = (v[P0] * (1.0f - s) + v[P1] * s) - (v[Q0] * (1.0f - t) + v[Q1] * t);
            const float w = Vec3Dot(u, n);
            if (!(w < 0.0f))
                return;
            const float mu = (arrSolverTriangle[other.arrTriangle.front()].fFriction +
                              arrSolverTriangle[edge.arrTriangle.front()].fFriction) *
                             0.5f;
            const float mE = (1.0f - s) * arrMass[P0] + s * arrMass[P1];
            const float mF = (1.0f - t) * arrMass[Q0] + t * arrMass[Q1];
            // Each side is weighted by the mass of the opposite one, so the lighter edge moves
            // more. With equal masses and s = t = 0.5, o is 0.5 and each of the four ends takes a
            // quarter of g.
            const float o = mF / (mE + mF);
            for (const vec3 g : {(u - n * w) * mu, n * w}) {
                v[P0] -= g * ((1.0f - s) * o);
                v[P1] -= g * (s * o);
                v[Q0] += g * ((1.0f - t) * (1.0f - o));
                v[Q1] += g * (t * (1.0f - o));
            }
        });
}

// Calls visit in turn for each enabled edge pair whose partner index is valid and whose two edges
// both have a triangle. It runs on the calling thread, so a callback may write shared vertex data.
// It overwrites arrSelectedEdge, so a callback must not start another visit.
void DeforQuilvane::VisitEdgeProximities(
    const std::function<void(uint32_t, const InteractiveEdge&, const InteractiveEdge&, const EdgeEdgeProximity&)>&
        visit)
{
    SelectInOrder(
        uiEdgeCount,
        [&](uint32_t e) {
            // The list first: most are empty, and the other field lies on
            // another cache line of the record.
            const InteractiveEdge& edge = arrInteractiveEdge[e];
            return !edge.arrEdgeProximity.empty() && !edge.arrTriangle.empty();
        },
        arrSelectedEdge);
    for (const uint32_t e : arrSelectedEdge) {
        const InteractiveEdge& edge = arrInteractiveEdge[e];
        for (const EdgeEdgeProximity& p : edge.arrEdgeProximity) {
            // The selection vouches only for the edge that owns the list. The partner is checked
            // here, index first, as the triangle test reads its record.
            if (!p.bEnabled || p.uiEdge >= uiEdgeCount || arrInteractiveEdge[p.uiEdge].arrTriangle.empty())
                continue;
            visit(e, edge, arrInteractiveEdge[p.uiEdge], p);
        }
    }
}

void DeforQuilvane::SelectVerticesWithProximities()
{
    SelectInOrder(
        uiVertexCount,
        [&](uint32_t i) {
            const InteractiveVertex& iv = arrInteractiveVertex[i];
            return !iv.arrTriangleProximity.empty() && !iv.arrTriangle.empty();
        },
        arrSelectedVertex);
}

// Derives arrEffectiveMass from arrMass and the vertex states, so that a held vertex barely yields
// in the solve. It must run again after states change. A mass of 0.002 becomes 2e6 when sliding or
// on a polyline, 2e10 when stuck and 2e14 when fixed; a free vertex keeps its mass.
void DeforQuilvane::UpdateEffectiveMasses()
{
    const uint32_t n = std::min<uint32_t>(uiVertexCount, static_cast<uint32_t>(arrMass.size()));
    arrEffectiveMass.resize(arrMass.size());
    for (uint32_t i = 0; i < n; ++i) {
        double scale = 1.0;
        switch (arrVertexState[i]) {
        case kVertexSliding:
        case kVertexOnPolyline: scale = 1e9; break;
        case kVertexStuck: scale = 1e13; break;
        case kVertexFixed: scale = 1e17; break;
        default: break;
        }
        arrEffectiveMass[i] = static_cast<float>(static_cast<double>(arrMass[i]) * scale);
    }
}

// Empties the solid contact lists ahead of a new pass and, with sweptBoxes, rebuilds the boxes of
// vertices and triangles in the same walk, so each record is loaded once. Excluded vertices keep
// their contacts but still get a new box.
void DeforQuilvane::ClearContactLists(bool sweptBoxes)
{
    const int64_t n = std::min<uint32_t>(uiInteractiveVertexCount, static_cast<uint32_t>(arrVertexState.size()));
    const int64_t triangles = static_cast<int64_t>(arrInteractiveTriangle.size());
    const int64_t boxedVertices = sweptBoxes ? std::min(uiInteractiveVertexCount, uiVertexCount) : 0;
    const int64_t boxedTriangles = sweptBoxes ? std::min(uiInteractiveTriangleCount, uiTriangleCount) : 0;
    // Clearing and box building may cover different counts, so the walk runs to the larger one and
    // each job tests its own limit inside the loop.
    const int64_t vertices = std::max(n, boxedVertices);
    const int64_t faces = std::max(triangles, boxedTriangles);
    const vec3* x = arrPosition.data();
    const vec3* previous = arrPreviousPosition.data();
    const uint32_t* index = arrIndex.data();
    InteractiveVertex* vertexRecords = arrInteractiveVertex.data();
    InteractiveTriangle* triangleRecords = arrInteractiveTriangle.data();
#pragma omp parallel num_threads(Workers()) if (vertices + faces >= kParallelMinimum)
    {
        // The lines of the record a few ahead are requested early: the step
        // before has pushed the records out of the cache.
        const auto requestAhead = [sweptBoxes](auto* records, int64_t i, int64_t count, auto list) {
            // The last eight records have nothing ahead to request; without this check the pointer
            // would run past the array.
            constexpr int64_t ahead = 8;
            if (i + ahead >= count)
                return;
            auto& next = records[i + ahead];
            __builtin_prefetch(&(next.*list), 1);
            if (sweptBoxes)
                ElementBoxMath::RequestThickBoxLines(next);
        };
#pragma omp for schedule(static) nowait
        // No barrier follows this loop: the triangle loop writes other records and reads nothing
        // written here, so a thread that is done can go straight on.
        for (int64_t i = 0; i < vertices; ++i) {
            InteractiveVertex& record = vertexRecords[i];
            requestAhead(vertexRecords, i, vertices, &InteractiveVertex::arrSolidContact);
            if (i < boxedVertices)
                ElementBoxMath::ThickSweptPointBox(x, previous, i, kSolidBoxMargin, record);
            if (i < n && !IsExcluded(arrVertexState[i]))
                record.arrSolidContact.clear();
        }
#pragma omp for schedule(static) nowait
        for (int64_t t = 0; t < faces; ++t) {
            InteractiveTriangle& record = triangleRecords[t];
            requestAhead(triangleRecords, t, faces, &InteractiveTriangle::arrSolidVertexContact);
            if (t < boxedTriangles)
                ElementBoxMath::ThickSweptCornerBox(x, previous, index + 3 * t, kSolidBoxMargin, record);
            if (t < triangles)
                record.arrSolidVertexContact.clear();
        }
    }
}

// Flags vertices whose contacts oppose each other, then marks in bSkip the intersection paths that
// should be left alone. It reads the contact lists, states and constraint directions, so these
// must be up to date before the call.
void DeforQuilvane::CheckContactNormalConsistency()
{
    if (!IsSetUp())
        return;
    const int64_t vertices = static_cast<int64_t>(arrInteractiveVertex.size());
#pragma omp parallel for num_threads(Workers()) schedule(static) if (vertices >= kParallelMinimum)
    for (int64_t i = 0; i < vertices; ++i) {
        InteractiveVertex& iv = arrInteractiveVertex[i];
        const std::vector<VertexSolidTriangleCollision>& contacts = iv.arrSolidContact;
        bool conflict = false;
        for (size_t k = 1; k < contacts.size(); ++k) {
            // Later normals are compared with the first one only. A floor normal (0,1,0) and a
            // ceiling normal (0,-1,0) give -1 and conflict; two walls at a right angle give 0 and
            // do not. Fewer than two contacts never conflict.
            if (Vec3Dot(contacts[k].vNormal, contacts.front().vNormal) < 0.0f) {
                conflict = true;
                break;
            }
        }
        // Stored only when it changes: most flags stay unset from step to
        // step, and their records' lines then stay clean.
        if (iv.bContactConflict != conflict)
            iv.bContactConflict = conflict;
    }

    // A state other than free is not enough, as a vertex can be held without a solid; the contact
    // mesh must be set as well.
    auto onContact = [&](uint32_t v) {
        return arrVertexState[v] != kVertexFree && arrSolverVertex[v].pContactMesh != nullptr;
    };
    auto conflicted = [&](uint32_t v) { return arrInteractiveVertex[v].bContactConflict; };
    for (IntersectionPath& path : arrIntersectionPath) {
        // The mark is decided anew on each call, so a path skipped earlier is taken up again once
        // its contacts agree.
        path.bSkip = false;
        // A crossing edge pressed against the contacts of the triangle it
        // pierces: pulling them apart would push the cloth into its solid.
        for (const Intersection& x : path) {
            if (x.uiTriangle >= uiTriangleCount)
                continue;
            const std::vector<TriangleEdgeIntersection>& list = arrInteractiveTriangle[x.uiTriangle].arrIntersection;
            if (x.uiIndex >= list.size() || list[x.uiIndex].uiEdge >= uiEdgeCount)
                continue;
            // Sum of the constraint directions of those triangle corners that rest on a solid. It
            // stays zero when none does, and the crossing then has nothing to be compared with.
            vec3 sigma(0.0f, 0.0f, 0.0f);
            for (int k = 0; k < 3; ++k) {
                const uint32_t c = arrIndex[3 * x.uiTriangle + k];
                if (onContact(c))
                    sigma += arrConstraintDirection[c];
            }
            if (sigma.x == 0.0f && sigma.y == 0.0f && sigma.z == 0.0f)
                continue;
            const InteractiveEdge& e = arrInteractiveEdge[list[x.uiIndex].uiEdge];
            for (const uint32_t end : {e.uiVertex0, e.uiVertex1}) {
                // With three corners on a floor sigma is (0,3,0); an edge end held by a ceiling,
                // direction (0,-1,0), gives -3 and the path is skipped.
                if (onContact(end) && Vec3Dot(arrConstraintDirection[end], sigma) < 0.0f)
                    path.bSkip = true;
            }
            if (path.bSkip)
                break;
        }
        if (path.bSkip)
            continue;
        // Second test, for paths that passed the first: one vertex with conflicting contacts, at a
        // corner of the triangle or an end of the crossing edge, is enough to skip the whole path.
        for (const Intersection& x : path) {
            if (x.uiTriangle >= uiTriangleCount)
                continue;
            bool corner = false;
            for (int k = 0; k < 3; ++k)
                corner = corner || conflicted(arrIndex[3 * x.uiTriangle + k]);
            const std::vector<TriangleEdgeIntersection>& list = arrInteractiveTriangle[x.uiTriangle].arrIntersection;
            bool end = false;
            // A crossing with an outdated index has no edge to test, but its triangle corners
            // still count.
            if (x.uiIndex < list.size() && list[x.uiIndex].uiEdge < uiEdgeCount) {
                const InteractiveEdge& e = arrInteractiveEdge[list[x.uiIndex].uiEdge];
                end = conflicted(e.uiVertex0) || conflicted(e.uiVertex1);
            }
            if (corner || end) {
                path.bSkip = true;
                break;
            }
        }
    }
}

// Gathers cloth contacts from each collider after clearing the old ones and rebuilding the boxes.
// The result tells whether the pass ran, not whether anything was hit. On false the lists are
// untouched, and both callers then leave the vertex states as they are.
bool DeforQuilvane::CollideWithSolids(int pass)
{
    if (listCollider.empty() || !bSolidTriangleToClothVertexCollisionHandling || !IsSetUp())
        return false;
    ClearContactLists(true);
    for (Mesh* collider : listCollider) {
        if (collider)
            collider->CollideClothVertices(this, pass);
    }
    return true;
}

void DeforQuilvane::RespondToSolidCollisions()
{
    if (CollideWithSolids(0))
        UpdateSolidContacts();
}

// Gathers contacts again and updates state, contact mesh and constraint direction, but unlike
// UpdateSolidContacts it moves no vertex and changes no velocity. Vertices on a polyline are
// passed over along with the excluded ones.
void DeforQuilvane::RefreshSolidContacts()
{
    if (!CollideWithSolids(1))
        return;
    for (uint32_t i = 0; i < uiInteractiveVertexCount; ++i) {
        int32_t& state = arrVertexState[i];
        if (IsExcluded(state) || state == kVertexOnPolyline)
            continue;
        const std::vector<VertexSolidTriangleCollision>& contacts = arrInteractiveVertex[i].arrSolidContact;
        DeforQuilvaneVertex& sv = arrSolverVertex[i];
        const VertexSolidTriangleCollision* c = contacts.empty() ? nullptr : &contacts.front();
        if (c && c->pSolid && c->uiTriangle < c->pSolid->uiTriangleCount) {
            sv.pContactMesh = c->pSolid;
            sv.uiContactElement = c->uiTriangle;
            state = kVertexSliding;
            arrConstraintDirection[i] = c->pSolid->GetTriangleNormal(c->uiTriangle);
        } else {
            // uiContactElement keeps its old value here, so it means something only while
            // pContactMesh is set.
            sv.pContactMesh = nullptr;
            state = kVertexFree;
        }
    }
}

// Turns the first contact of each vertex into its sliding state, places the vertex on the solid's
// surface and constrains its velocity there. Without a usable contact the vertex becomes free and
// its position and velocity stay as they were.
void DeforQuilvane::UpdateSolidContacts()
{
    if (!IsSetUp())
        return;
    // Each vertex takes its own first contact and the solids are only read,
    // unless the cloth is one of its own solids.
    const bool ownSolid =
        std::find(listCollider.begin(), listCollider.end(), static_cast<const Mesh*>(this)) != listCollider.end();
    // The loop writes positions and velocities of the cloth. If the cloth is also a collider,
    // these belong to the very mesh the solid calls work on, hence the single thread in that case.
    const int64_t n = uiInteractiveVertexCount;
#pragma omp parallel for num_threads(ownSolid ? 1 : Workers()) schedule(static) if (n >= kParallelMinimum)
    for (int64_t i = 0; i < n; ++i) {
        int32_t& state = arrVertexState[i];
        if (IsExcluded(state))
            continue;
        InteractiveVertex& iv = arrInteractiveVertex[i];
        DeforQuilvaneVertex& sv = arrSolverVertex[i];
        const VertexSolidTriangleCollision* c = iv.arrSolidContact.empty() ? nullptr : &iv.arrSolidContact.front();
        // A record naming no solid triangle cannot hold the vertex.
        if (!c || !c->pSolid || c->uiTriangle >= c->pSolid->uiTriangleCount) {
            state = kVertexFree;
            sv.pContactMesh = nullptr;
            continue;
        }
        const Mesh* solid = c->pSolid;
        state = kVertexSliding;
        sv.pContactMesh = c->pSolid;
        sv.uiContactElement = c->uiTriangle;
        arrConstraintDirection[i] = solid->GetTriangleNormal(c->uiTriangle);
        arrPosition[i] =
            solid->GetSurfacePoint(c->uiTriangle, c->fWeight[0], c->fWeight[1], c->fWeight[2], iv.fThickness);
        solid->ConstrainVelocityOnTriangle(arrVelocity[i], c->uiTriangle, c->fWeight[0], c->fWeight[1], c->fWeight[2]);
    }
}

// Allocates the three search grids on first use, a bucket count of zero meaning not yet allocated.
// With force all three are allocated again.
void DeforQuilvane::PrepareCollision(bool force)
{
    if (force || triangleProximityGrid.GetBucketCount() == 0)
        AllocateProximityGrid();
    if (force || vertexCollisionGrid.GetBucketCount() == 0)
        AllocateCollisionGrid(0);
    if (force || edgeCollisionGrid.GetBucketCount() == 0)
        AllocateCollisionGrid(1);
}

void DeforQuilvane::DetectProximity()
{
    if (!IsSetUp())
        return;
    // The grids have to exist before the proximity pass searches them.
    PrepareCollision(false);
    // A mesh whose positions are not finite has no grid to search.
    if (!RunProximityPass(*this, bVertexTriangleProximity, bEdgeEdgeProximity, bPreIntersectionResolution))
        return;
    // A pass that found nothing leaves no record to cap: the walk over
    // every spring is saved.
    if (!ProximityPassLeftListsEmpty())
        CapSeamProximities();
}

// Runs the enabled continuous tests, vertices against triangles first. Each grid is filled right
// before its own detection.
void DeforQuilvane::RunSelfCollisionDetection()
{
    if (!IsSetUp())
        return;
    PrepareCollision(false);
    if (bVertexTriangleSelfCollision) {
        BuildCollisionGrid(0, nullptr);
        // The codes differ between the calls: the vertex grid is 0 when allocated and built, but
        // its detection is 2. For edges both the allocation and the detection use 1.
        DetectContinuousCollisions(2);
    }
    if (bEdgeEdgeSelfCollision) {
        BuildEdgeCollisionGrid();
        DetectContinuousCollisions(1);
    }
}

// Looks for intersections once the grid could be built; when BuildIntersectionGrid fails, the
// detection is not started.
void DeforQuilvane::ResolveIntersectionPaths()
{
    if (!IsSetUp())
        return;
    if (BuildIntersectionGrid(1))
        DetectIntersections(*this);
}

// Tests edge e against triangle t at the current positions and stores the crossing point in p. On
// false p is left unchanged. The stored triangle normal is used, so it must match the positions.
bool DeforQuilvane::IntersectTriangleEdge(uint32_t t, uint32_t e, vec3& p) const
{
    if (t >= uiTriangleCount || e >= uiEdgeCount || e >= arrInteractiveEdge.size())
        return false;
    const vec3 a = arrPosition[arrInteractiveEdge[e].uiVertex0], b = arrPosition[arrInteractiveEdge[e].uiVertex1];
    float w1 = 0.0f, w2 = 0.0f, s = 0.0f;
    if (!IntersectSegmentTriangle(arrPosition[arrIndex[3 * t]], arrPosition[arrIndex[3 * t + 1]],
                                  arrPosition[arrIndex[3 * t + 2]], arrTriangleNormal[t], a, b, w1, w2, s))
        return false;
    // s runs from the first end of the edge to the second: at 0.25 the point lies a quarter of the
    // way along.
    p = a + (b - a) * s;
    return true;
}

// Finds the closest approach of a ray and the line through an edge, and accepts it if it falls
// within both. The distance between the two lines is not tested, so a caller that needs a near hit
// has to measure it from the returned parameters.
bool DeforQuilvane::RayHitsEdge(uint32_t e, const vec3& origin, const vec3& direction, float out[2]) const
{
    if (e >= uiEdgeCount || e >= arrInteractiveEdge.size())
        return false;
    const vec3 p = arrPosition[arrInteractiveEdge[e].uiVertex0];
    vec3 d = arrPosition[arrInteractiveEdge[e].uiVertex1] - p;
    // With d normalized, su[1] is a distance along the edge rather than a fraction, which is why
    // it is compared with length.
    const float length = Vec3Normalize(d);
    float su[2];
    LineLineClosestParams3D(origin, direction, p, d, su);
    // The slack of 0.1 is a length on the edge: for an edge of length 2, values from -0.1 to 2.1
    // pass. On the ray it counts in multiples of direction, which is not normalized here. Accepted
    // values are returned unclamped and may lie slightly outside the edge.
    if (su[0] < -0.1f || su[1] < -0.1f || su[1] > length + 0.1f)
        return false;
    out[0] = su[0];
    out[1] = su[1];
    return true;
}

} // namespace Quilvane
