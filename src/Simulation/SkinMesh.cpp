#include "Simulation/SkinMesh.h"

#include <omp.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "Simulation/Base/SpaceGeometry.h"
#include "Simulation/Base/VectorMath.h"
#include "Simulation/DeforQuilvane.h"
#include "Simulation/InteractiveMeshBoxes.h"
#include "Simulation/MovingTriangle.h"

namespace Quilvane {

namespace {

constexpr float kDefaultOffset = 0.3f;
// The sub-step of a resetting update made outside the simulation.
constexpr float kResetTimeStep = 0.0333f;
// Band above the surface (beyond the thickness) that keeps a contact, and the
// depth below it that still counts as resting on it (mm).
constexpr float kBandAbove = 0.3f;
constexpr float kBandBelow = 0.1f;
// How deep inside (mm) a vertex that ended behind the surface is still pushed out.
constexpr float kDeepestInside = 5.0f;
constexpr float kRestingTime = 1e-6f;
constexpr float kInsideFromStart = 1.000001f;
// How many cloth triangles ahead the vertex pass requests records.
constexpr int64_t kClothAhead = 24;
// The cloth triangles a thread takes at a time, and the grid queries of a
// batch in the vertex pass.
constexpr int64_t kClothRun = 256;
constexpr size_t kBatchQueries = 32;

// The states the skin leaves alone: the bit of value 4 (sticking, fixed) and
// the line pin.
bool SkipsSolids(int32_t state)
{
    return (state & 4) != 0 || state == 2;
}

// The end-plane projection needs two sides from corner 0 that are long enough
// and not parallel; BarycentricInTriangle refuses the same triangles but does
// not tell them from a point outside.
bool IsFlat(const vec3& s0, const vec3& s1, const vec3& s2)
{
    vec3 a = s1 - s0;
    vec3 b = s2 - s0;
    const float la = Vec3Normalize(a);
    const float lb = Vec3Normalize(b);
    const float c = Vec3Dot(a, b);
    return !(std::fabs(1.0f - c * c) >= 1e-4f) || !(la >= 1e-6f) || !(lb >= 1e-6f);
}

// BoxesOverlap as 1 or 0, without a branch.
uint32_t OverlapBits(const vec3& aMin, const vec3& aMax, const vec3& bMin, const vec3& bMax)
{
    return static_cast<uint32_t>(aMin.x <= bMax.x) & static_cast<uint32_t>(bMin.x <= aMax.x) &
           static_cast<uint32_t>(aMin.y <= bMax.y) & static_cast<uint32_t>(bMin.y <= aMax.y) &
           static_cast<uint32_t>(aMin.z <= bMax.z) & static_cast<uint32_t>(bMin.z <= aMax.z);
}

// A skin triangle hit by a cloth vertex.
struct Hit {
    uint32_t uiVertex;
    VertexSolidTriangleCollision contact;
};

} // namespace

void SkinMesh::SetGeometry(uint32_t vertexCount, const float* coordinates, uint32_t triangleCount,
                           const uint32_t* indices, int threadCount)
{
    fSurfaceOffset = kDefaultOffset;
    arrTriangleFlag.clear();
    arrSurfacePosition.clear();
    arrPreviousSurfacePosition.clear();
    Clear();
    InitialiseGeometry(vertexCount, coordinates, 3, triangleCount, indices, threadCount);
    SetCollisionThickness(0.0f);
    AllocateSurface();
}

void SkinMesh::ResetSurface()
{
    fSurfaceOffset = kDefaultOffset;
    arrTriangleFlag.clear();
    arrSurfacePosition.clear();
    arrPreviousSurfacePosition.clear();
}

void SkinMesh::SetCollisionThickness(float h)
{
    for (uint32_t t = 0; t < arrInteractiveTriangle.size(); ++t) {
        InteractiveTriangle& tri = arrInteractiveTriangle[t];
        tri.fThickness = h;
        for (int k = 0; k < 3; ++k) {
            arrInteractiveEdge[tri.uiEdge[k]].fThickness = h;
            arrInteractiveVertex[arrIndex[3 * static_cast<size_t>(t) + k]].fThickness = h;
        }
    }
}

void SkinMesh::AllocateSurface()
{
    arrTriangleFlag.assign(uiTriangleCount, 1);
    arrSurfacePosition.resize(uiVertexCount);
    for (uint32_t v = 0; v < uiVertexCount; ++v)
        arrSurfacePosition[v] = arrPosition[v] + arrVertexNormal[v] * fSurfaceOffset;
}

void SkinMesh::PrepareSurface()
{
    arrSurfacePosition.assign(uiVertexCount, vec3(0.0f, 0.0f, 0.0f));
    arrPreviousSurfacePosition.assign(uiVertexCount, vec3(0.0f, 0.0f, 0.0f));
    // A skin read without AllocateSurface collides everywhere.
    arrTriangleFlag.resize(uiTriangleCount, 1);
    AllocateCollisionGrid(Voxel::KindTriangles);
    UpdateSurface(true, kResetTimeStep);
}

void SkinMesh::PrepareCollision(bool force)
{
    if (bPrepared && !force)
        return;
    bPrepared = true;
    PrepareSurface();
}

void SkinMesh::StorePreviousState()
{
    if (!bPreviousChanged && !bChanged)
        return;
    arrPreviousSurfacePosition = arrSurfacePosition;
    arrPreviousTriangleNormal = arrTriangleNormal;
}

void SkinMesh::Advance(float timeStep)
{
    if (bChanged)
        UpdateSurface(false, timeStep);
    else if (bPreviousChanged)
        UpdateSurface(true, timeStep);
}

void SkinMesh::SetSurfaceOffset(float offset)
{
    if (!std::isfinite(offset))
        return;
    fSurfaceOffset = offset;
    bPreviousChanged = true;
}

void SkinMesh::UpdateSurface(bool reset, float dt)
{
    if (!bPrepared)
        return;
    // The geometry may have been replaced since the surfaces were sized.
    if (arrSurfacePosition.size() != uiVertexCount || arrPreviousSurfacePosition.size() != uiVertexCount) {
        arrSurfacePosition.assign(uiVertexCount, vec3(0.0f, 0.0f, 0.0f));
        arrPreviousSurfacePosition.assign(uiVertexCount, vec3(0.0f, 0.0f, 0.0f));
        reset = true;
    }
    arrTriangleFlag.resize(uiTriangleCount, 1);
    arrVelocity.resize(uiVertexCount);
    arrTriangleNormal.resize(uiTriangleCount);
    arrPreviousTriangleNormal.resize(uiTriangleCount);

    // A step that is not positive gives no velocity rather than an infinite one.
    const bool still = reset || !(dt > 0.0f);
    const float rate = still ? 0.0f : 1.0f / dt;
    const int64_t vertexCount = uiVertexCount;
#pragma omp parallel for num_threads(ThreadRows()) schedule(static)
    for (int64_t v = 0; v < vertexCount; ++v) {
        arrSurfacePosition[v] = arrPosition[v] + arrVertexNormal[v] * fSurfaceOffset;
        arrVelocity[v] =
            still ? vec3(0.0f, 0.0f, 0.0f) : (arrSurfacePosition[v] - arrPreviousSurfacePosition[v]) * rate;
    }
    if (reset)
        arrPreviousSurfacePosition = arrSurfacePosition;
    // The normals come from the same walk over the triangles as the grid.
    SweepTriangles(true);
    if (reset)
        arrPreviousTriangleNormal = arrTriangleNormal;
}

float SkinMesh::DistanceToTriangle(uint32_t t, const vec3& p, float& s, float& u) const
{
    const size_t at = 3 * static_cast<size_t>(t);
    return DistanceToCorners(arrSurfacePosition[arrIndex[at]], arrSurfacePosition[arrIndex[at + 1]],
                             arrSurfacePosition[arrIndex[at + 2]], p, s, u);
}

vec3 SkinMesh::GetSurfacePoint(uint32_t t, float w0, float w1, float w2, float offset) const
{
    const size_t at = 3 * static_cast<size_t>(t);
    return arrSurfacePosition[arrIndex[at]] * w0 + arrSurfacePosition[arrIndex[at + 1]] * w1 +
           arrSurfacePosition[arrIndex[at + 2]] * w2 + arrTriangleNormal[t] * offset;
}

vec3 SkinMesh::GetSurfaceDisplacement(uint32_t t, float w0, float w1, float w2) const
{
    const size_t at = 3 * static_cast<size_t>(t);
    return arrVelocity[arrIndex[at]] * w0 + arrVelocity[arrIndex[at + 1]] * w1 + arrVelocity[arrIndex[at + 2]] * w2;
}

void SkinMesh::ConstrainVelocityOnTriangle(vec3& v, uint32_t t, float w0, float w1, float w2) const
{
    const vec3 base = GetSurfaceDisplacement(t, w0, w1, w2);
    const vec3& n = arrTriangleNormal[t];
    v = base + n * Vec3Dot(v - base, n);
}

void SkinMesh::ConstrainVelocityAtVertex(vec3& v, uint32_t i) const
{
    const vec3& base = arrVelocity[i];
    const vec3& n = arrVertexNormal[i];
    v = base + n * Vec3Dot(v - base, n);
}

bool SkinMesh::TestVertexAgainstTriangle(uint32_t s, const vec3& p, const vec3& q, bool inContact, float h, float& w1,
                                         float& w2, float& t) const
{
    const uint32_t* c = &arrIndex[3 * static_cast<size_t>(s)];
    const vec3 S[3] = {arrSurfacePosition[c[0]], arrSurfacePosition[c[1]], arrSurfacePosition[c[2]]};
    const vec3 R[3] = {arrPreviousSurfacePosition[c[0]], arrPreviousSurfacePosition[c[1]],
                       arrPreviousSurfacePosition[c[2]]};
    const float d0 = Vec3Dot(q - R[0], arrPreviousTriangleNormal[s]);
    const float d1 = Vec3Dot(p - S[0], arrTriangleNormal[s]);
    if (d0 > h + kBandAbove && d1 > h + kBandAbove)
        return false;

    // Resting in the band around the end surface. A projection that
    // missed here misses again below: the same test of the same points.
    bool missed = false;
    if (inContact && d1 >= -kBandBelow && d1 < h + kBandAbove) {
        if (IsFlat(S[0], S[1], S[2]))
            return false;
        if (BarycentricInTriangle(S[0], S[1], S[2], p, w1, w2)) {
            t = kRestingTime;
            return true;
        }
        missed = true;
    }

    // Crossing during the sub-step.
    MovingTriangle moving;
    for (int k = 0; k < 3; ++k) {
        moving.vStart[k] = R[k];
        moving.vVelocity[k] = S[k] - R[k];
    }
    moving.vStart[3] = q;
    moving.vVelocity[3] = p - q;
    moving.fTolerance = 1e-6;
    moving.SetCoplanarityCubic();
    if (!moving.KeepsSignOn(1.0) && moving.FindContact(0.0, 1.0, 0.0, w1, w2, t))
        return true;

    // Ended inside without a crossing found.
    if (!missed && d1 >= -kDeepestInside && d1 <= h - kBandBelow && !IsFlat(S[0], S[1], S[2]) &&
        BarycentricInTriangle(S[0], S[1], S[2], p, w1, w2)) {
        t = d0 < 0.0f ? kInsideFromStart : 1.0f;
        return true;
    }
    return false;
}

VertexSolidTriangleCollision SkinMesh::MakeContact(uint32_t s, float w1, float w2, float t)
{
    VertexSolidTriangleCollision contact;
    contact.uiTriangle = s;
    contact.fWeight[0] = 1.0f - w1 - w2;
    contact.fWeight[1] = w1;
    contact.fWeight[2] = w2;
    contact.fTime = t;
    contact.vNormal = arrTriangleNormal[s];
    contact.bCovered = false;
    contact.bFrontSide = true;
    contact.pSolid = this;
    return contact;
}

void SkinMesh::CollideClothVertices(DeforQuilvane* cloth, int pass)
{
    if (!bCollidable || cloth == nullptr || cloth->uiVertexCount == 0 || cloth->uiTriangleCount == 0 ||
        uiTriangleCount == 0 || uiVertexCount == 0 || arrThreadMark.empty() ||
        vertexCollisionGrid.GetKind() != Voxel::KindTriangles || arrSurfacePosition.size() != uiVertexCount ||
        arrPreviousSurfacePosition.size() != uiVertexCount)
        return;
    if (arrCollisionBox.size() != uiTriangleCount)
        PackCollisionBoxes();
    // Only the thread rows stamp this pass; the triangle records' own marks
    // belong to CollideVertex, whose callers reset them.
    ResetThreadMarks(uiTriangleCount);
    arrThreadBatch.resize(static_cast<size_t>(ThreadRows()));

    const int64_t clothTriangles = std::min<int64_t>(cloth->uiInteractiveTriangleCount,
                                                     static_cast<int64_t>(cloth->arrInteractiveTriangle.size()));
    const int64_t runs = (clothTriangles + kClothRun - 1) / kClothRun;
    const std::vector<int32_t>& states = cloth->arrVertexState;
    const Voxel& grid = vertexCollisionGrid;
    // The region has as many threads as the skin has mark rows.
#pragma omp parallel num_threads(ThreadRows())
    {
        const int k = omp_get_thread_num();
        std::vector<int32_t>& mark = arrThreadMark[static_cast<size_t>(k)];
        // The thread's grid queries in turn: the stamp of its marks.
        int32_t stamp = -1;
        QueryBatch& batch = arrThreadBatch[static_cast<size_t>(k)];
        std::vector<Hit> hits;
        // Runs of neighbouring triangles keep a thread's grid cells in
        // cache.
#pragma omp for schedule(dynamic, 1)
        for (int64_t run = 0; run < runs; ++run) {
            const int64_t end = std::min(clothTriangles, (run + 1) * kClothRun);
            for (int64_t c = run * kClothRun; c < end;) {
                // The queries of the next cloth triangles.
                batch.arrQuery.clear();
                batch.arrBucket.clear();
                for (; c < end && batch.arrQuery.size() < kBatchQueries; ++c) {
                    // Most cloth triangles end at the early tests below,
                    // which wait for their records: the lines a few
                    // triangles ahead are requested early.
                    if (c + kClothAhead < clothTriangles) {
                        const InteractiveTriangle& ahead = cloth->arrInteractiveTriangle[c + kClothAhead];
                        __builtin_prefetch(&ahead.bOwnsVertex);
                        ElementBoxMath::RequestBoxLines(ahead);
                    }
                    const InteractiveTriangle& clothTriangle = cloth->arrInteractiveTriangle[c];
                    const uint32_t* corner = &cloth->arrIndex[3 * static_cast<size_t>(c)];
                    // Only the corners a triangle owns are tested through
                    // it, and only near the skin.
                    bool anyCorner = false;
                    for (int owned = 0; owned < 3; ++owned) {
                        const uint32_t u = corner[owned];
                        anyCorner = anyCorner || (clothTriangle.bOwnsVertex[owned] &&
                                                  !SkipsSolids(u < states.size() ? states[u] : 0));
                    }
                    if (!anyCorner || !BoxesOverlap(clothTriangle.vBoxMin, clothTriangle.vBoxMax,
                                                    allCollisionBoxes.vMin, allCollisionBoxes.vMax))
                        continue;
                    for (int owned = 0; owned < 3; ++owned) {
                        if (!clothTriangle.bOwnsVertex[owned])
                            continue;
                        const uint32_t u = corner[owned];
                        const int32_t state = u < states.size() ? states[u] : 0;
                        if (SkipsSolids(state))
                            continue;
                        // Its box is read in the next loop.
                        const InteractiveVertex& vertex = cloth->arrInteractiveVertex[u];
                        ElementBoxMath::RequestBoxLines(vertex);
                        batch.arrQuery.push_back({u, static_cast<uint32_t>(c), pass != 0 || state != 0, 0u, 0u});
                    }
                }
                // Their buckets, in a loop of their own: the starts of many
                // queries' buckets are then on their way at once.
                for (ClothQuery& query : batch.arrQuery) {
                    // A hit needs the skin box to meet the vertex's box as
                    // well as the triangle's: the smaller vertex box picks
                    // the cells.
                    const InteractiveVertex& vertex = cloth->arrInteractiveVertex[query.uiVertex];
                    const InteractiveTriangle& clothTriangle = cloth->arrInteractiveTriangle[query.uiClothTriangle];
                    const bool finite = Voxel::IsFiniteBox(vertex.vBoxMin, vertex.vBoxMax);
                    grid.VisitBoxBuckets(finite ? vertex.vBoxMin : clothTriangle.vBoxMin,
                                         finite ? vertex.vBoxMax : clothTriangle.vBoxMax,
                                         [&](uint32_t bucket) { batch.arrBucket.push_back(bucket); });
                    query.uiBucketEnd = static_cast<uint32_t>(batch.arrBucket.size());
                }
                // The candidates of each query, each skin triangle once:
                // the stages keep their survivors by arithmetic instead of
                // a branch, so that the loads of many candidates overlap,
                // and request the boxes the next stage reads.
                size_t n = 0;
                uint32_t bucketFrom = 0;
                for (ClothQuery& query : batch.arrQuery) {
                    ++stamp;
                    for (uint32_t b = bucketFrom; b < query.uiBucketEnd; ++b) {
                        const uint32_t bucket = batch.arrBucket[b];
                        const uint32_t* list = grid.GetBucket(bucket);
                        const uint32_t size = grid.GetBucketSize(bucket);
                        if (batch.arrCandidate.size() < n + size)
                            batch.arrCandidate.resize(2 * (n + size));
                        uint32_t* out = batch.arrCandidate.data();
                        for (uint32_t j = 0; j < size; ++j) {
                            // A triangle stamped by this query is listed
                            // already; stamping it again changes nothing.
                            const uint32_t s = list[j];
                            __builtin_prefetch(&arrCollisionBox[s]);
                            __builtin_prefetch(reinterpret_cast<const char*>(&arrCollisionBox[s] + 1) - 1);
                            out[n] = s;
                            n += mark[s] < stamp ? 1 : 0;
                            mark[s] = stamp;
                        }
                    }
                    bucketFrom = query.uiBucketEnd;
                    query.uiCandidateEnd = static_cast<uint32_t>(n);
                }
                // The boxes, then the tests. The tests do not depend on
                // their order; each vertex's hits are sorted below.
                hits.clear();
                uint32_t candidateFrom = 0;
                for (const ClothQuery& query : batch.arrQuery) {
                    const uint32_t u = query.uiVertex;
                    const InteractiveVertex& vertex = cloth->arrInteractiveVertex[u];
                    const InteractiveTriangle& clothTriangle = cloth->arrInteractiveTriangle[query.uiClothTriangle];
                    uint32_t* listed = batch.arrCandidate.data();
                    uint32_t kept = candidateFrom;
                    for (uint32_t j = candidateFrom; j < query.uiCandidateEnd; ++j) {
                        const uint32_t s = listed[j];
                        const CollisionBox& skinBox = arrCollisionBox[s];
                        listed[kept] = s;
                        kept += (OverlapBits(clothTriangle.vBoxMin, clothTriangle.vBoxMax, skinBox.vMin, skinBox.vMax) &
                                 OverlapBits(vertex.vBoxMin, vertex.vBoxMax, skinBox.vMin, skinBox.vMax));
                    }
                    const size_t first = hits.size();
                    for (uint32_t j = candidateFrom; j < kept; ++j) {
                        const uint32_t s = listed[j];
                        float w1 = 0.0f, w2 = 0.0f, t = 0.0f;
                        if (TestVertexAgainstTriangle(s, cloth->arrPosition[u], cloth->arrPreviousPosition[u],
                                                      query.bInContact, vertex.fThickness, w1, w2, t))
                            hits.push_back({u, MakeContact(s, w1, w2, t)});
                    }
                    // The grid's bucket order follows its cell size; the
                    // skin triangle order does not, so ties resolve alike
                    // at any thread count.
                    std::sort(hits.begin() + static_cast<std::ptrdiff_t>(first), hits.end(),
                              [](const Hit& x, const Hit& y) { return x.contact.uiTriangle < y.contact.uiTriangle; });
                    candidateFrom = query.uiCandidateEnd;
                }
                for (const Hit& hit : hits) {
                    std::vector<VertexSolidTriangleCollision>& contacts =
                        cloth->arrInteractiveVertex[hit.uiVertex].arrSolidContact;
#pragma omp critical(skin_solid_contacts)
                    {
                        if (contacts.empty())
                            contacts.push_back(hit.contact);
                        else if (hit.contact.fTime < contacts.front().fTime)
                            contacts.insert(contacts.begin(), hit.contact);
                    }
                }
            }
        }
    }
}

void SkinMesh::CollideVertex(uint32_t i, const vec3& position, const vec3& previous, bool inContact, float thickness,
                             std::vector<VertexSolidTriangleCollision>& contacts)
{
    if (uiTriangleCount == 0 || vertexCollisionGrid.GetKind() != Voxel::KindTriangles ||
        arrSurfacePosition.size() != uiVertexCount || arrPreviousSurfacePosition.size() != uiVertexCount)
        return;
    if (arrCollisionBox.size() != uiTriangleCount)
        PackCollisionBoxes();
    vec3 boxMin, boxMax;
    ComputeSweptPointBox(previous, position, thickness, boxMin, boxMax);
    std::vector<VertexSolidTriangleCollision> hits;
    const int32_t stamp = static_cast<int32_t>(i);
    vertexCollisionGrid.VisitBoxBuckets(boxMin, boxMax, [&](uint32_t bucket) {
        const uint32_t* list = vertexCollisionGrid.GetBucket(bucket);
        const uint32_t size = vertexCollisionGrid.GetBucketSize(bucket);
        for (uint32_t j = 0; j < size; ++j) {
            InteractiveTriangle& skinTriangle = arrInteractiveTriangle[list[j]];
            if (skinTriangle.iMark >= stamp)
                continue;
            skinTriangle.iMark = stamp;
            const CollisionBox& skinBox = arrCollisionBox[list[j]];
            if (!BoxesOverlap(boxMin, boxMax, skinBox.vMin, skinBox.vMax))
                continue;
            float w1 = 0.0f, w2 = 0.0f, t = 0.0f;
            if (TestVertexAgainstTriangle(list[j], position, previous, inContact, thickness, w1, w2, t))
                hits.push_back(MakeContact(list[j], w1, w2, t));
        }
    });
    std::sort(hits.begin(), hits.end(),
              [](const VertexSolidTriangleCollision& x, const VertexSolidTriangleCollision& y) {
                  return x.uiTriangle < y.uiTriangle;
              });
    float first = contacts.empty() ? std::numeric_limits<float>::max() : contacts.front().fTime;
    for (const VertexSolidTriangleCollision& hit : hits) {
        if (first > hit.fTime) {
            contacts.insert(contacts.begin(), hit);
            first = hit.fTime;
        } else {
            contacts.push_back(hit);
        }
    }
}

} // namespace Quilvane
