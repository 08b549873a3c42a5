// Proximity detection of an InteractiveMesh: which vertices lie near which
// triangles, which edges near which edges, and which edges cross which
// triangles, found per triangle pair of the proximity grid.
#include <emmintrin.h>
#include <omp.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <type_traits>

#include "Simulation/Base/SpaceGeometry.h"
#include "Simulation/DoubleVector.h"
#include "Simulation/InteractiveMesh.h"
#include "Simulation/InteractiveMeshBoxes.h"
#include "Simulation/MovingTriangle.h"
#include "Simulation/VectorLanes.h"

namespace Quilvane {

namespace {

// Boxes of the proximity pass grow by this (mm) beyond the thickness.
constexpr float kProximityMargin = 0.02f;
// Reach beyond the two thicknesses within which a pair is recorded (mm).
constexpr float kProximityBand = 0.04f;
// The crossing test shrinks the triangle box by the thicknesses plus this,
// less the intersection margin (mm).
constexpr float kCrossingMargin = 0.02f - 0.1f;
// Triangles a thread takes at a time in the pair walk.
constexpr int64_t kPairRun = 256;
// The offset root search stops at brackets narrower than this (mm).
const double kOffsetTolerance = static_cast<double>(0.1f);

// The terms of the moving-triangle test of the proximity pass: the corners
// moved along their vertex normals by one offset s. With e1 = x1 − x0,
// e2 = x2 − x0, d1 = N1 − N0, d2 = N2 − N0: −N0·(d1 × d2),
// −N0·(d1 × e2) − N0·(e1 × d2), −N0·(e1 × e2), then e1 × d2, e1 × e2,
// d1 × d2 and d1 × e2. Made when a vertex test needs them: fewer triangles
// meet a vertex whose box reaches them than the pass packs.
struct OffsetPolynomial {
    float fScalar[3];
    vec3 vPoint[4];

    OffsetPolynomial(const vec3& x0, const vec3& x1, const vec3& x2, const vec3& n0, const vec3& n1, const vec3& n2)
    {
        const vec3 e1 = x1 - x0, e2 = x2 - x0;
        const vec3 d1 = n1 - n0, d2 = n2 - n0;
        vPoint[0] = Vec3Cross(e1, d2);
        vPoint[1] = Vec3Cross(e1, e2);
        vPoint[2] = Vec3Cross(d1, d2);
        vPoint[3] = Vec3Cross(d1, e2);
        fScalar[0] = -Vec3Dot(n0, vPoint[2]);
        fScalar[1] = -Vec3Dot(n0, vPoint[3]) - Vec3Dot(n0, vPoint[0]);
        fScalar[2] = -Vec3Dot(n0, vPoint[1]);
    }
};

// How many records ahead the packing walks request the lines they read.
constexpr int64_t kRecordsAhead = 8;

// Requests the lines of three fields of one record (the same line may come
// more than once).
inline void RequestLines(const void* a, const void* b, const void* c)
{
    __builtin_prefetch(a, 1);
    __builtin_prefetch(b, 1);
    __builtin_prefetch(c, 1);
}

inline bool IsCorner(const uint32_t* corners, uint32_t v)
{
    return corners[0] == v || corners[1] == v || corners[2] == v;
}

} // namespace

bool ProjectionStaysOutsideOffsetTriangle(const vec3* corner, const vec3* normal, const vec3& point, double reach)
{
    // With y_k = x_k + s·N_k and N(s) = (y1 − y0) × (y2 − y0), the weight of
    // corner k of the projection is g(s) / |N(s)|², g(s) = ((y_i − p) ×
    // (y_j − p))·N(s) for the other corners i, j: a quartic in s, and the
    // signed distance of the projection from side ij is g(s) / (|N(s)|·|y_j −
    // y_i|). Bounding g from above over |s| ≤ reach and the lengths from
    // above shows the distance stays below −margin on one side. In double:
    // the products of float differences keep their digits.
    const dvec3 p = DVec3From(point);
    dvec3 rel[3], n[3];
    double magnitude = DVec3AbsSum(p);
    for (int k = 0; k < 3; ++k) {
        const dvec3 y = DVec3From(corner[k]);
        magnitude = std::max(magnitude, DVec3AbsSum(y));
        rel[k] = y - p;
        n[k] = DVec3From(normal[k]);
    }
    const dvec3 e1 = rel[1] - rel[0], e2 = rel[2] - rel[0];
    const dvec3 c0 = DVec3Cross(e1, e2);
    // The side the point lies furthest outside of at s = 0.
    int side = -1;
    double least = 0.0;
    dvec3 q0{0.0, 0.0, 0.0};
    for (int k = 0; k < 3; ++k) {
        const dvec3 q = DVec3Cross(rel[(k + 1) % 3], rel[(k + 2) % 3]);
        const double g = DVec3Dot(q, c0);
        if (g < least) {
            least = g;
            side = k;
            q0 = q;
        }
    }
    if (side < 0)
        return false;
    const double s = reach;
    const dvec3 d1 = n[1] - n[0], d2 = n[2] - n[0];
    const dvec3 c1 = DVec3Cross(e1, d2) + DVec3Cross(d1, e2);
    const dvec3 c2 = DVec3Cross(d1, d2);
    const double spread = s * (DVec3AbsSum(c1) + s * DVec3AbsSum(c2));
    const double areaHigh = DVec3AbsSum(c0) + spread;
    const double areaLow = DVec3Length(c0) - spread;
    // A fair shape at every offset (the sine of the angle at corner 0 at
    // least 0.2) keeps the rounding of the float weights far below the
    // margin. NaN fails every comparison below and refuses nothing.
    if (!(areaLow >= 0.2 * (DVec3AbsSum(e1) + s * DVec3AbsSum(d1)) * (DVec3AbsSum(e2) + s * DVec3AbsSum(d2))))
        return false;
    const int i = (side + 1) % 3, j = (side + 2) % 3;
    const dvec3 q1 = DVec3Cross(rel[i], n[j]) + DVec3Cross(n[i], rel[j]);
    const dvec3 q2 = DVec3Cross(n[i], n[j]);
    const double g1 = DVec3Dot(q0, c1) + DVec3Dot(q1, c0);
    const double g2 = DVec3Dot(q0, c2) + DVec3Dot(q1, c1) + DVec3Dot(q2, c0);
    const double g3 = DVec3Dot(q1, c2) + DVec3Dot(q2, c1);
    const double g4 = DVec3Dot(q2, c2);
    const double highest = least + s * (std::fabs(g1) + s * (std::fabs(g2) + s * (std::fabs(g3) + s * std::fabs(g4))));
    const double sideHigh = DVec3AbsSum(rel[j] - rel[i]) + s * DVec3AbsSum(n[j] - n[i]);
    // Far above the float rounding of the moved corners and of the weights.
    const double margin = 0.5 + 1e-4 * magnitude + 1e-3 * sideHigh;
    return highest < -margin * areaHigh * sideHigh;
}

bool InteractiveMesh::HasFinitePositions() const
{
    const size_t n = std::min<size_t>(uiVertexCount, arrPosition.size());
    for (size_t i = 0; i < n; ++i) {
        if (!IsFinite(arrPosition[i]))
            return false;
    }
    return true;
}

bool InteractiveMesh::UpdateProximityGrid()
{
    bProximityListsEmpty = false;
    if (!HasFinitePositions()) {
        // A fill of no elements only sets the kind: no pass reads a grid of
        // stale triangles against positions that are not numbers.
        triangleProximityGrid.InsertVertices(0, arrInteractiveVertex);
        return false;
    }
    ComputeVertexBoxes(kProximityMargin);
    ComputeEdgeBoxes(kProximityMargin);
    float meanExtent = 0.0f;
    ComputeTriangleBoxes(kProximityMargin, meanExtent);
    FillProximityGrid(meanExtent);
    return true;
}

void InteractiveMesh::FillProximityGrid(float meanExtent, const vec3* lowest)
{
    triangleProximityGrid.SetCellSize(2.0f * meanExtent);
    triangleProximityGrid.SetFillThreads(ThreadRows());
    triangleProximityGrid.InsertTriangles(uiTriangleCount, arrPackedTriangleBox, lowest);
}

bool InteractiveMesh::ProximityPassRuns(const InteractiveMesh& other, bool vertexTriangle, bool edgeEdge,
                                        bool crossing) const
{
    return (vertexTriangle || edgeEdge || crossing) && other.uiVertexCount == uiVertexCount &&
           other.arrPosition.size() >= uiVertexCount && !arrThreadMark.empty();
}

void InteractiveMesh::DetectProximities(const InteractiveMesh& other, bool vertexTriangle, bool edgeEdge, bool crossing)
{
    bProximityListsEmpty = false;
    if (triangleProximityGrid.GetKind() != Voxel::KindTriangles ||
        !ProximityPassRuns(other, vertexTriangle, edgeEdge, crossing))
        return;
    PackProximityElements(false);
    TestProximityPairs(other, vertexTriangle, edgeEdge, crossing, arrProximityBox.data());
}

bool InteractiveMesh::RunProximityPass(const InteractiveMesh& other, bool vertexTriangle, bool edgeEdge, bool crossing)
{
    bProximityListsEmpty = false;
    if (!HasFinitePositions() || !ProximityPassRuns(other, vertexTriangle, edgeEdge, crossing))
        return UpdateProximityGrid();
    // The boxes are built while the elements are packed: one walk over the
    // large records instead of two.
    PackProximityElements(true);
    // The float sum in index order, as the triangle box builder takes it.
    float sum = 0.0f;
    for (uint32_t t = 0; t < uiTriangleCount; ++t)
        sum += arrProximityExtent[t];
    // The threads' corners in their order, each the first of equal values
    // in its run: the first in index order, as the fill would find it.
    vec3 lowest = arrProximityLowest.front();
    for (const vec3& low : arrProximityLowest)
        Voxel::LowerCorner(lowest, low);
    FillProximityGrid(ElementBoxMath::MeanExtent(sum, uiTriangleCount), &lowest);
    TestProximityPairs(other, vertexTriangle, edgeEdge, crossing, arrPackedTriangleBox.data());
    return true;
}

void InteractiveMesh::PackProximityElements(bool buildBoxes)
{
    using namespace ElementBoxMath;
    const int64_t vertexCount = uiVertexCount;
    const int64_t edgeCount = uiEdgeCount;
    const int64_t triangleCount = uiTriangleCount;
    const int64_t records = static_cast<int64_t>(arrInteractiveTriangle.size());
    // With the boxes built here the tests read the grid's packed boxes;
    // otherwise a copy of the records' boxes.
    if (!buildBoxes)
        arrProximityBox.resize(static_cast<size_t>(triangleCount));
    arrProximityTriangle.resize(static_cast<size_t>(triangleCount));
    arrProximityVertex.resize(static_cast<size_t>(vertexCount));
    arrProximityEdge.resize(static_cast<size_t>(edgeCount));
    arrProximityNeighbours.resize(static_cast<size_t>(triangleCount));
    const float top = std::numeric_limits<float>::max();
    if (buildBoxes) {
        arrPackedTriangleBox.resize(static_cast<size_t>(triangleCount));
        arrProximityExtent.resize(static_cast<size_t>(triangleCount));
        arrProximityLowest.assign(static_cast<size_t>(ThreadRows()), vec3(top, top, top));
    }
    const vec3* x = arrPosition.data();
#pragma omp parallel num_threads(ThreadRows())
    {
        // The smallest lower corner of this thread's run of triangle boxes.
        vec3 lowest(top, top, top);
        // Most lists are empty: reading them leaves their cache lines clean.
#pragma omp for schedule(static) nowait
        for (int64_t i = 0; i < vertexCount; ++i) {
            if (i + kRecordsAhead < vertexCount)
                RequestLines(&arrInteractiveVertex[i + kRecordsAhead].fThickness,
                             &arrInteractiveVertex[i + kRecordsAhead].vBoxMin,
                             &arrInteractiveVertex[i + kRecordsAhead].arrTriangleProximity);
            InteractiveVertex& vertex = arrInteractiveVertex[i];
            if (buildBoxes)
                PointBox(x[i], kProximityMargin + vertex.fThickness, vertex.vBoxMin, vertex.vBoxMax);
            if (!vertex.arrTriangleProximity.empty())
                vertex.arrTriangleProximity.clear();
            arrProximityVertex[static_cast<size_t>(i)] = {{vertex.vBoxMin, vertex.vBoxMax}, vertex.fThickness};
        }
#pragma omp for schedule(static) nowait
        for (int64_t i = 0; i < edgeCount; ++i) {
            if (i + kRecordsAhead < edgeCount)
                RequestLines(&arrInteractiveEdge[i + kRecordsAhead].uiVertex0,
                             &arrInteractiveEdge[i + kRecordsAhead].vBoxMax,
                             &arrInteractiveEdge[i + kRecordsAhead].arrEdgeProximity);
            InteractiveEdge& edge = arrInteractiveEdge[i];
            if (buildBoxes)
                SegmentBox(x[edge.uiVertex0], x[edge.uiVertex1], kProximityMargin + edge.fThickness, edge.vBoxMin,
                           edge.vBoxMax);
            if (!edge.arrEdgeProximity.empty())
                edge.arrEdgeProximity.clear();
            arrProximityEdge[static_cast<size_t>(i)] = {
                {edge.vBoxMin, edge.vBoxMax}, edge.uiVertex0, edge.uiVertex1, edge.fThickness};
        }
        // The visit marks of every triangle record start unset.
#pragma omp for schedule(static) nowait
        for (int64_t t = triangleCount; t < records; ++t)
            arrInteractiveTriangle[t].iMark = -1;
#pragma omp for schedule(static)
        for (int64_t t = 0; t < triangleCount; ++t) {
            if (t + kRecordsAhead < triangleCount)
                RequestLines(&arrInteractiveTriangle[t + kRecordsAhead].uiEdge,
                             &arrInteractiveTriangle[t + kRecordsAhead].vBoxMin,
                             &arrInteractiveTriangle[t + kRecordsAhead].arrIntersection);
            InteractiveTriangle& tri = arrInteractiveTriangle[t];
            const uint32_t* c = &arrIndex[3 * t];
            if (buildBoxes) {
                CornerBox(x[c[0]], x[c[1]], x[c[2]], kProximityMargin + tri.fThickness, tri.vBoxMin, tri.vBoxMax);
                arrPackedTriangleBox[static_cast<size_t>(t)] = {tri.vBoxMin, tri.vBoxMax};
                arrProximityExtent[static_cast<size_t>(t)] = Extent(tri.vBoxMin, tri.vBoxMax);
                Voxel::LowerCorner(lowest, tri.vBoxMin);
            } else {
                arrProximityBox[static_cast<size_t>(t)] = {tri.vBoxMin, tri.vBoxMax};
            }
            tri.iMark = -1;
            if (!tri.arrIntersection.empty())
                tri.arrIntersection.clear();
            uint32_t owned = 0;
            for (int k = 0; k < 3; ++k)
                owned |= (tri.bOwnsVertex[k] ? 1u : 0u) << k | (tri.bOwnsEdge[k] ? 8u : 0u) << k;
            arrProximityTriangle[static_cast<size_t>(t)] = {
                {c[0], c[1], c[2]}, {tri.uiEdge[0], tri.uiEdge[1], tri.uiEdge[2]}, owned, tri.fThickness};
            arrProximityNeighbours[static_cast<size_t>(t)] = {tri.arrNeighbour.data(),
                                                              tri.arrNeighbour.data() + tri.arrNeighbour.size()};
        }
        // A static schedule gives thread k the k-th run of triangles.
        if (buildBoxes)
            arrProximityLowest[static_cast<size_t>(omp_get_thread_num())] = lowest;
    }
}

void InteractiveMesh::TestProximityPairs(const InteractiveMesh& other, bool vertexTriangle, bool edgeEdge,
                                         bool crossing, const ElementBox* boxes)
{
    const int64_t triangleCount = uiTriangleCount;
    arrProximityVertexTouched.clear();
    arrProximityEdgeTouched.clear();
    arrProximityTriangleTouched.clear();
    arrProximityPairMark.resize(static_cast<size_t>(ThreadRows()));
    arrProximityMemberBuckets.resize(static_cast<size_t>(ThreadRows()));
    // Every list is empty before any pair is tested.
#pragma omp parallel num_threads(ThreadRows())
    {
        const int thread = omp_get_thread_num();
        // The tests of a pair whose boxes overlap, kept out of line so that
        // the candidate loop below stays small. The cheap refusals of each
        // element test (a shared corner, boxes apart) are made here, from
        // the packed elements: most element pairs end there, and only the
        // others call their test.
        const ProximityVertex* vertices = arrProximityVertex.data();
        const ProximityEdge* edges = arrProximityEdge.data();
        const ProximityTriangle* triangles = arrProximityTriangle.data();
        const vec3* x = arrPosition.data();
        const vec3* normals = arrTriangleNormal.data();
        auto testPair = [&](int64_t a, uint32_t b) __attribute__((noinline))
        {
            // Neighbours lying open never come here (their marks are set
            // before the walk); folded back, they are tested.
            const uint32_t ua = static_cast<uint32_t>(a);
            const ProximityTriangle& ta = triangles[ua];
            const ProximityTriangle& tb = triangles[b];
            const uint32_t* ca = ta.uiCorner;
            const uint32_t* cb = tb.uiCorner;
            const ElementBox& boxA = boxes[ua];
            const ElementBox& boxB = boxes[b];
            // The owned corners (bits 0 to 2) and sides (bits 3 to 5), met
            // lowest first.
            const uint32_t vertexBitsA = ta.uiOwned & 7u, vertexBitsB = tb.uiOwned & 7u;
            const uint32_t edgeBitsA = ta.uiOwned >> 3 & 7u, edgeBitsB = tb.uiOwned >> 3 & 7u;
            if (vertexTriangle) {
                auto vertexAgainst = [&](uint32_t v, uint32_t t, const uint32_t* c, const ElementBox& box) {
                    const ProximityVertex& vertex = vertices[v];
                    if (!IsCorner(c, v) &&
                        BoxesOverlap(vertex.box.vBoxMin, vertex.box.vBoxMax, box.vBoxMin, box.vBoxMax))
                        TestVertexTriangle(v, t);
                };
                for (uint32_t m = vertexBitsA; m != 0; m &= m - 1)
                    vertexAgainst(ca[std::countr_zero(m)], b, cb, boxB);
                for (uint32_t m = vertexBitsB; m != 0; m &= m - 1)
                    vertexAgainst(cb[std::countr_zero(m)], ua, ca, boxA);
            }
            if (edgeEdge && edgeBitsB != 0) {
                for (uint32_t mg = edgeBitsA; mg != 0; mg &= mg - 1) {
                    const uint32_t g = ta.uiEdge[std::countr_zero(mg)];
                    const ProximityEdge& eg = edges[g];
                    for (uint32_t mh = edgeBitsB; mh != 0; mh &= mh - 1) {
                        const uint32_t h = tb.uiEdge[std::countr_zero(mh)];
                        const ProximityEdge& eh = edges[h];
                        if (eg.uiVertex0 == eh.uiVertex0 || eg.uiVertex0 == eh.uiVertex1 ||
                            eg.uiVertex1 == eh.uiVertex0 || eg.uiVertex1 == eh.uiVertex1)
                            continue;
                        if (BoxesOverlap(eg.box.vBoxMin, eg.box.vBoxMax, eh.box.vBoxMin, eh.box.vBoxMax))
                            TestEdgeEdge(other, g, h);
                    }
                }
            }
            if (crossing) {
                auto edgeThrough = [&](uint32_t e, uint32_t t, const ProximityTriangle& tri, const ElementBox& box) {
                    const ProximityEdge& edge = edges[e];
                    const uint32_t* c = tri.uiCorner;
                    if (IsCorner(c, edge.uiVertex0) || IsCorner(c, edge.uiVertex1))
                        return;
                    const float delta = edge.fThickness + tri.fThickness + kCrossingMargin;
                    const vec3 shrink(delta, delta, delta);
                    if (!BoxesOverlap(edge.box.vBoxMin, edge.box.vBoxMax, box.vBoxMin + shrink, box.vBoxMax - shrink))
                        return;
                    // The crossing test's own first refusal, made here with the
                    // same arithmetic: most edges near a triangle lie wholly
                    // on one side of its plane.
                    const vec3& n = normals[t];
                    const vec3& x0 = x[c[0]];
                    const float u0 = Vec3Dot(n, x[edge.uiVertex0] - x0);
                    const float u1 = Vec3Dot(n, x[edge.uiVertex1] - x0);
                    if ((u0 > 0.0f && u1 > 0.0f) || (u0 < 0.0f && u1 < 0.0f))
                        return;
                    TestCrossing(e, t);
                };
                for (uint32_t m = edgeBitsA; m != 0; m &= m - 1)
                    edgeThrough(ta.uiEdge[std::countr_zero(m)], b, tb, boxB);
                for (uint32_t m = edgeBitsB; m != 0; m &= m - 1)
                    edgeThrough(tb.uiEdge[std::countr_zero(m)], ua, ta, boxA);
            }
        };
        // Pairs of two passive triangles are never tested, and a passive
        // triangle meets only later, passive ones.
        const int64_t activeCount = std::min<int64_t>(triangleCount, uiInteractiveTriangleCount);
        // Runs of neighbouring triangles handed out in increasing order, so
        // that each pair is met by one thread, each thread's stamps only grow
        // and its walks stay in one part of the cloth.
        const int64_t runs = (activeCount + kPairRun - 1) / kPairRun;
        const int64_t stride = bPairedProximityWalk ? 2 : 1;
        // Two consecutive triangles (mostly the halves of one quad) walk
        // their buckets together, each with marks of its own: the buckets
        // they share, most of them, are read once for both. The two marks
        // of a triangle b lie side by side (2b for the first member, 2b + 1
        // for the second): one load and one store serve both. The rows are
        // the pass's own; the thread rows of the mesh are left to the
        // passes that reset them.
        std::vector<int32_t>& pairMarks = arrProximityPairMark[static_cast<size_t>(thread)];
        pairMarks.assign(2 * static_cast<size_t>(triangleCount), -1);
        int32_t* const pm = pairMarks.data();
        std::vector<uint32_t>& memberBuckets = arrProximityMemberBuckets[static_cast<size_t>(thread)];
        // The walk of one bucket for the members in `members` (bit k: a + k),
        // without branches up to the one that calls the tests: whether b
        // was met and whether the boxes overlap both vary from entry to
        // entry. A mark never exceeds its row's stamp, so the store keeps or
        // sets it. A bucket holds its triangles in ascending order: walking
        // down from its end reads only those above a.
        const auto walkBucket = [&](int64_t a, uint32_t bucket, auto members, const __m128* upper,
                                    const __m128* lower) {
            constexpr unsigned m = decltype(members)::value;
            constexpr int firstMember = (m & 1u) != 0 ? 0 : 1;
            const uint32_t first = static_cast<uint32_t>(a + firstMember);
            const int32_t stamp0 = static_cast<int32_t>(a), stamp1 = static_cast<int32_t>(a + 1);
            const uint64_t stamps =
                static_cast<uint64_t>(static_cast<uint32_t>(stamp1)) << 32 | static_cast<uint32_t>(stamp0);
            const ElementBox* const packed = boxes;
            const uint32_t* const list = triangleProximityGrid.GetBucket(bucket);
            const uint32_t* at = list + triangleProximityGrid.GetBucketSize(bucket);
            while (at != list && at[-1] > first) {
                const uint32_t b = *--at;
                // The other box in two loads, for both members' tests.
                const float* const bb = &packed[b].vBoxMin.x;
                const __m128 low = _mm_loadu_ps(bb), high = _mm_loadu_ps(bb + 2);
                int32_t* const mark = pm + 2 * static_cast<size_t>(b);
                // b = a + 1 is the first member's pair; its mark in the
                // second row is never read.
                bool fresh0 = false, fresh1 = false;
                if constexpr (m == 3u) {
                    uint64_t both;
                    std::memcpy(&both, mark, sizeof both);
                    fresh0 = static_cast<int32_t>(static_cast<uint32_t>(both)) != stamp0;
                    fresh1 = (static_cast<int32_t>(static_cast<uint32_t>(both >> 32)) != stamp1) &
                             (b != static_cast<uint32_t>(a + 1));
                    std::memcpy(mark, &stamps, sizeof stamps);
                } else if constexpr (m == 1u) {
                    fresh0 = mark[0] != stamp0;
                    mark[0] = stamp0;
                } else {
                    fresh1 = (mark[1] != stamp1) & (b != static_cast<uint32_t>(a + 1));
                    mark[1] = stamp1;
                }
                if constexpr ((m & 1u) != 0) {
                    if (fresh0 & BoxLanesOverlap(low, high, upper[0], lower[0]))
                        testPair(a, b);
                }
                if constexpr ((m & 2u) != 0) {
                    if (fresh1 & BoxLanesOverlap(low, high, upper[1], lower[1]))
                        testPair(a + 1, b);
                }
            }
        };
#pragma omp for schedule(dynamic, 1) nowait
        for (int64_t run = 0; run < runs; ++run)
            for (int64_t a = run * kPairRun, end = std::min(activeCount, a + kPairRun); a < end; a += stride) {
                const int count = stride == 2 && a + 1 < end ? 2 : 1;
                __m128 upper[2], lower[2];
                size_t split[3] = {0, 0, 0};
                memberBuckets.clear();
                for (int k = 0; k < count; ++k) {
                    const int64_t member = a + k;
                    const ElementBox box = boxes[member];
                    upper[k] = BoxUpperLanes(box.vBoxMax);
                    lower[k] = BoxLowerLanes(box.vBoxMin);
                    // Neighbours lying open are no contact (folded back they
                    // may be): marked as met, the walk passes over them.
                    const vec3& normal = arrTriangleNormal[member];
                    const ProximityNeighbours& near = arrProximityNeighbours[static_cast<size_t>(member)];
                    for (const uint32_t* at = near.pFirst; at != near.pEnd; ++at) {
                        const uint32_t b = *at;
                        if (b > member && b < triangleCount && Vec3Dot(normal, arrTriangleNormal[b]) > 0.0f)
                            pm[2 * static_cast<size_t>(b) + k] = static_cast<int32_t>(member);
                    }
                    triangleProximityGrid.VisitBoxBuckets(box.vBoxMin, box.vBoxMax,
                                                          [&](uint32_t bucket) { memberBuckets.push_back(bucket); });
                    split[k + 1] = memberBuckets.size();
                }
                const uint32_t* const own0 = memberBuckets.data();
                // A run's last member may walk alone: then the second has
                // no buckets.
                const size_t n0 = split[1], n1 = split[count] - split[1];
                const uint32_t* const own1 = own0 + split[1];
                // Few buckets each: shared ones found by comparison. Boxes
                // over many cells walk their own buckets.
                constexpr size_t kShared = 8;
                if (count == 1 || n0 > kShared || n1 > kShared) {
                    for (size_t k = 0; k < n0; ++k)
                        walkBucket(a, own0[k], std::integral_constant<unsigned, 1u>{}, upper, lower);
                    for (size_t k = 0; k < n1; ++k)
                        walkBucket(a, own1[k], std::integral_constant<unsigned, 2u>{}, upper, lower);
                    continue;
                }
                bool shared1[kShared] = {};
                for (size_t i = 0; i < n0; ++i) {
                    bool both = false;
                    for (size_t j = 0; j < n1; ++j) {
                        // Each of the second member's buckets joins the
                        // first walk of it at most.
                        if (!shared1[j] && own1[j] == own0[i]) {
                            shared1[j] = true;
                            both = true;
                            break;
                        }
                    }
                    if (both)
                        walkBucket(a, own0[i], std::integral_constant<unsigned, 3u>{}, upper, lower);
                    else
                        walkBucket(a, own0[i], std::integral_constant<unsigned, 1u>{}, upper, lower);
                }
                for (size_t j = 0; j < n1; ++j) {
                    if (!shared1[j])
                        walkBucket(a, own1[j], std::integral_constant<unsigned, 2u>{}, upper, lower);
                }
            }
#pragma omp barrier
        // The appends above came in thread order: sorting by the other
        // element (unique within each list) gives the same lists at any
        // thread count. Only the lists this pass filled hold records; the
        // order in which they are visited does not matter.
        const int64_t touchedVertices = static_cast<int64_t>(arrProximityVertexTouched.size());
        const int64_t touchedEdges = static_cast<int64_t>(arrProximityEdgeTouched.size());
        const int64_t touchedTriangles = static_cast<int64_t>(arrProximityTriangleTouched.size());
#pragma omp for schedule(static) nowait
        for (int64_t k = 0; k < touchedVertices; ++k) {
            std::vector<VertexTriangleProximity>& list =
                arrInteractiveVertex[arrProximityVertexTouched[static_cast<size_t>(k)]].arrTriangleProximity;
            std::sort(list.begin(), list.end(), [](const VertexTriangleProximity& x, const VertexTriangleProximity& y) {
                return x.uiTriangle < y.uiTriangle;
            });
        }
#pragma omp for schedule(static) nowait
        for (int64_t k = 0; k < touchedEdges; ++k) {
            std::vector<EdgeEdgeProximity>& list =
                arrInteractiveEdge[arrProximityEdgeTouched[static_cast<size_t>(k)]].arrEdgeProximity;
            std::sort(list.begin(), list.end(),
                      [](const EdgeEdgeProximity& x, const EdgeEdgeProximity& y) { return x.uiEdge < y.uiEdge; });
        }
#pragma omp for schedule(static)
        for (int64_t k = 0; k < touchedTriangles; ++k) {
            std::vector<TriangleEdgeIntersection>& list =
                arrInteractiveTriangle[arrProximityTriangleTouched[static_cast<size_t>(k)]].arrIntersection;
            std::sort(list.begin(), list.end(),
                      [](const TriangleEdgeIntersection& x, const TriangleEdgeIntersection& y) {
                          return x.uiEdge < y.uiEdge;
                      });
        }
    }

    bProximityListsEmpty =
        arrProximityVertexTouched.empty() && arrProximityEdgeTouched.empty() && arrProximityTriangleTouched.empty();
    if (arrProximityTriangleTouched.empty()) {
        // No crossing, so no path: the follow-ups would only walk every
        // record to find that out (fresh records are unvisited and outside
        // any region).
        arrIntersectionPath.clear();
        return;
    }
    TracePaths();
    AveragePathDirections();
    LabelIntersectionRegions();
    DisableCrossedEdgeProximities();
}

void InteractiveMesh::TestVertexTriangle(uint32_t v, uint32_t t)
{
    // The packed triangle's line is the one the pair test has just read.
    const ProximityTriangle& packed = arrProximityTriangle[t];
    const uint32_t* c = packed.uiCorner;
    const ProximityVertex& vertex = arrProximityVertex[v];
    const float thickness = packed.fThickness;
    const float band = thickness + vertex.fThickness + kProximityBand;
    // Most candidates lie well beside the triangle: the root search below
    // would only find offsets whose projection falls outside. Its offsets
    // lie in [−2·band, 2·band] (their float rounding within the reach).
    const vec3 corners[3] = {arrPosition[c[0]], arrPosition[c[1]], arrPosition[c[2]]};
    const vec3 cornerNormals[3] = {arrVertexNormal[c[0]], arrVertexNormal[c[1]], arrVertexNormal[c[2]]};
    if (ProjectionStaysOutsideOffsetTriangle(corners, cornerNormals, arrPosition[v], 2.0 * band + 0.01))
        return;
    const OffsetPolynomial tri(arrPosition[c[0]], arrPosition[c[1]], arrPosition[c[2]], arrVertexNormal[c[0]],
                               arrVertexNormal[c[1]], arrVertexNormal[c[2]]);

    // Coplanarity of v with the triangle moved by s along its vertex normals.
    const vec3 q = arrPosition[v] - arrPosition[c[0]];
    const double c3 = tri.fScalar[0];
    const double c2 = Vec3Dot(q, tri.vPoint[2]) + tri.fScalar[1];
    const double c1 = Vec3Dot(q, tri.vPoint[0] + tri.vPoint[3]) + tri.fScalar[2];
    const double c0 = Vec3Dot(q, tri.vPoint[1]);
    // The root search needs a non-negative interval: s ∈ [−2A, 2A] becomes
    // x = s + L ∈ [1, 4A + 1], and the cubic P(x − L).
    const double shift = 2.0 * band + 1.0;
    MovingTriangle moving;
    moving.SetCubic(c3, c2 - 3.0 * c3 * shift, c1 - 2.0 * c2 * shift + 3.0 * c3 * shift * shift,
                    c0 - c1 * shift + c2 * shift * shift - c3 * shift * shift * shift);
    moving.fTolerance = kOffsetTolerance;
    for (int k = 0; k < 3; ++k) {
        moving.vStart[k] = arrPosition[c[k]];
        moving.vVelocity[k] = arrVertexNormal[c[k]];
    }
    moving.vStart[3] = arrPosition[v];
    moving.vVelocity[3] = vec3(0.0f, 0.0f, 0.0f);
    float w1 = 0.0f, w2 = 0.0f, s = 0.0f;
    if (!moving.FindContact(1.0, 4.0 * band + 1.0, shift, w1, w2, s))
        return;
    const float w0 = 1.0f - w1 - w2;
    vec3 normal = arrVertexNormal[c[0]] * w0 + arrVertexNormal[c[1]] * w1 + arrVertexNormal[c[2]] * w2;
    const float d = s * Vec3Normalize(normal);
    if (!(band >= std::fabs(d)))
        return;
    VertexTriangleProximity record;
    record.uiTriangle = t;
    record.fWeight[0] = w0;
    record.fWeight[1] = w1;
    record.fWeight[2] = w2;
    record.fDistance = std::fabs(d);
    record.fThickness = vertex.fThickness + thickness;
    record.vNormal = d < 0.0f ? -normal : normal;
#pragma omp critical(VertexTriangleProximityList)
    {
        std::vector<VertexTriangleProximity>& list = arrInteractiveVertex[v].arrTriangleProximity;
        if (list.empty())
            arrProximityVertexTouched.push_back(v);
        list.push_back(record);
    }
}

void InteractiveMesh::TestEdgeEdge(const InteractiveMesh& other, uint32_t g, uint32_t h)
{
    const ProximityEdge& eg = arrProximityEdge[g];
    const ProximityEdge& eh = arrProximityEdge[h];
    float s = 0.0f, t = 0.0f, distance = 0.0f;
    vec3 direction;
    if (!ClosestPointsOfSegments(arrPosition[eg.uiVertex0], arrPosition[eg.uiVertex1], other.arrPosition[eh.uiVertex0],
                                 other.arrPosition[eh.uiVertex1], s, t, direction, distance))
        return;
    // The cheap distance test first: the exposure tests read both edges' wings.
    if (!(distance <= eg.fThickness + eh.fThickness + kProximityBand))
        return;
    if (!IsEdgeDirectionExposed(h, direction) || !IsEdgeDirectionExposed(g, -direction))
        return;
    EdgeEdgeProximity record;
    record.uiEdge = h;
    record.fParam0 = s;
    record.fParam1 = t;
    record.vNormal = direction;
    record.fDistance = distance;
    record.fThickness = eg.fThickness + eh.fThickness;
#pragma omp critical(EdgeEdgeProximityList)
    {
        std::vector<EdgeEdgeProximity>& list = arrInteractiveEdge[g].arrEdgeProximity;
        if (list.empty())
            arrProximityEdgeTouched.push_back(g);
        list.push_back(record);
    }
}

void InteractiveMesh::TestCrossing(uint32_t e, uint32_t t)
{
    const ProximityEdge& edge = arrProximityEdge[e];
    const uint32_t* c = arrProximityTriangle[t].uiCorner;
    // Most candidates do not cross: the crossing itself, from the packed
    // edge, before the record is made from the edge's own record.
    const vec3& x0 = arrPosition[c[0]];
    const vec3& x1 = arrPosition[c[1]];
    const vec3& x2 = arrPosition[c[2]];
    float w1 = 0.0f, w2 = 0.0f, at = 0.0f;
    if (!IntersectSegmentTriangle(x0, x1, x2, arrTriangleNormal[t], arrPosition[edge.uiVertex0],
                                  arrPosition[edge.uiVertex1], w1, w2, at))
        return;
    TriangleEdgeIntersection record;
    if (!MakeCrossing(e, x0, x1, x2, arrTriangleNormal[t], record))
        return;
#pragma omp critical(TriangleEdgeIntersectionList)
    {
        std::vector<TriangleEdgeIntersection>& list = arrInteractiveTriangle[t].arrIntersection;
        if (list.empty())
            arrProximityTriangleTouched.push_back(t);
        list.push_back(record);
    }
}

bool InteractiveMesh::MakeCrossing(uint32_t e, const vec3& x0, const vec3& x1, const vec3& x2, const vec3& n,
                                   TriangleEdgeIntersection& record) const
{
    const InteractiveEdge& edge = arrInteractiveEdge[e];
    const vec3& p = arrPosition[edge.uiVertex0];
    const vec3& q = arrPosition[edge.uiVertex1];
    float w1 = 0.0f, w2 = 0.0f, t = 0.0f;
    if (!IntersectSegmentTriangle(x0, x1, x2, n, p, q, w1, w2, t))
        return false;
    const vec3 crossing = p + (q - p) * t;
    vec3 along = q - p;
    const float length = Vec3Normalize(along);
    const float across = Vec3Dot(along, n);
    if (!(std::fabs(across) >= 1e-6f) || edge.arrTriangle.empty())
        return false;
    // Each wing of the edge pulls it out along the wing, away from the
    // pierced plane's side it came through.
    vec3 sum(0.0f, 0.0f, 0.0f);
    for (uint32_t wing : edge.arrTriangle) {
        vec3 out = Vec3Normalized(Vec3Cross(n, arrTriangleNormal[wing]));
        vec3 r = arrPosition[GetVertexOppositeEdge(wing, e)] - crossing;
        Vec3RemoveComponent(r, along);
        if (Vec3Dot(r, out) < 0.0f)
            out = -out;
        sum += out + n * (-2.0f * Vec3Dot(out, along) / across);
    }
    const float strength = Vec3Normalize(sum);
    record.uiEdge = e;
    record.fWeight[0] = 1.0f - w1 - w2;
    record.fWeight[1] = w1;
    record.fWeight[2] = w2;
    record.fEdgeParam = t;
    record.vDirection = sum;
    record.fStrength = strength * length / std::sqrt(strength * strength + 2.25f);
    return true;
}

bool InteractiveMesh::IsEdgeDirectionExposed(uint32_t edge, const vec3& direction) const
{
    const InteractiveEdge& e = arrInteractiveEdge[edge];
    const vec3& p = arrPosition[e.uiVertex0];
    const vec3 along = Vec3Normalized(arrPosition[e.uiVertex1] - p);
    for (uint32_t wing : e.arrTriangle) {
        vec3 into = arrPosition[GetVertexOppositeEdge(wing, edge)] - p;
        Vec3RemoveComponent(into, along);
        Vec3Normalize(into);
        if (Vec3Dot(into, direction) > 0.0f && std::fabs(Vec3Dot(direction, arrTriangleNormal[wing])) < 0.5f)
            return false;
    }
    return true;
}

void InteractiveMesh::DisableCrossedEdgeProximities()
{
    auto disable = [](std::vector<EdgeEdgeProximity>& list, uint32_t other) {
        for (EdgeEdgeProximity& record : list) {
            if (record.uiEdge == other) {
                record.bEnabled = false;
                return;
            }
        }
    };
    for (const IntersectionPath& path : arrIntersectionPath) {
        for (const Intersection& member : path) {
            const InteractiveTriangle& tri = arrInteractiveTriangle[member.uiTriangle];
            const uint32_t crossing = tri.arrIntersection[member.uiIndex].uiEdge;
            for (uint32_t side : tri.uiEdge) {
                disable(arrInteractiveEdge[side].arrEdgeProximity, crossing);
                disable(arrInteractiveEdge[crossing].arrEdgeProximity, side);
            }
        }
    }
}

} // namespace Quilvane
