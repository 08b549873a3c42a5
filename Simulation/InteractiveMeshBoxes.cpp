// Axis-aligned boxes of the vertices, edges and triangles of an
// InteractiveMesh: the broad phase of every proximity and collision pass.
#include <omp.h>

#include <algorithm>
#include <limits>
#include <vector>

#include "Simulation/InteractiveMesh.h"
#include "Simulation/InteractiveMeshBoxes.h"
#include "Simulation/VectorMath.h"

namespace Quilvane {

using namespace ElementBoxMath;

namespace {

// The solid-collision boxes are built from records that the step before
// has pushed out of the cache: the lines of a record a few iterations ahead
// (its thickness and its box) are requested early.
constexpr int64_t kRecordsAhead = 8;

template <class Record>
void PrefetchRecord(Record* records, int64_t i, int64_t count)
{
    if (i < count) {
        __builtin_prefetch(&records[i].fThickness, 1);
        __builtin_prefetch(&records[i].vBoxMin, 1);
        __builtin_prefetch(reinterpret_cast<const char*>(&records[i].vBoxMax + 1) - 1, 1);
    }
}

} // namespace

void ComputeSweptPointBox(const vec3& p, const vec3& q, float margin, vec3& boxMin, vec3& boxMax)
{
    SegmentBox(p, q, margin, boxMin, boxMax);
}

void InteractiveMesh::ComputeVertexBoxes(float m)
{
    const int64_t n = uiVertexCount;
    const vec3* x = arrPosition.data();
    InteractiveVertex* records = arrInteractiveVertex.data();
#pragma omp parallel for num_threads(ThreadRows()) schedule(static)
    for (int64_t i = 0; i < n; ++i) {
        InteractiveVertex& v = records[i];
        PointBox(x[i], m + v.fThickness, v.vBoxMin, v.vBoxMax);
    }
}

void InteractiveMesh::ComputeEdgeBoxes(float m)
{
    const int64_t n = uiEdgeCount;
    const vec3* x = arrPosition.data();
    InteractiveEdge* records = arrInteractiveEdge.data();
#pragma omp parallel for num_threads(ThreadRows()) schedule(static)
    for (int64_t i = 0; i < n; ++i) {
        InteractiveEdge& e = records[i];
        SegmentBox(x[e.uiVertex0], x[e.uiVertex1], m + e.fThickness, e.vBoxMin, e.vBoxMax);
    }
}

uint32_t InteractiveMesh::ComputeTriangleBoxes(float m, float& meanExtent)
{
    const int64_t n = uiTriangleCount;
    arrPackedTriangleBox.resize(uiTriangleCount);
    ElementBox* packed = arrPackedTriangleBox.data();
#pragma omp parallel for num_threads(ThreadRows()) schedule(static)
    for (int64_t t = 0; t < n; ++t) {
        InteractiveTriangle& tri = arrInteractiveTriangle[t];
        const uint32_t* c = &arrIndex[3 * static_cast<size_t>(t)];
        CornerBox(arrPosition[c[0]], arrPosition[c[1]], arrPosition[c[2]], m + tri.fThickness, tri.vBoxMin,
                  tri.vBoxMax);
        packed[t] = {tri.vBoxMin, tri.vBoxMax};
    }
    // The float sum in index order, so that the cell size is the same at
    // any thread count; it reads the packed boxes, not the records.
    float sum = 0.0f;
    for (uint32_t t = 0; t < uiTriangleCount; ++t)
        sum += Extent(packed[t].vBoxMin, packed[t].vBoxMax);
    meanExtent = MeanExtent(sum, uiTriangleCount);
    return uiTriangleCount;
}

void InteractiveMesh::ComputeSweptVertexBoxes(float m, bool records)
{
    const int64_t n = uiVertexCount;
    const vec3* x = arrPosition.data();
    const vec3* previous = arrPreviousPosition.data();
    InteractiveVertex* record = arrInteractiveVertex.data();
    arrSweptVertexBox.resize(uiVertexCount);
    SweptBox* packed = arrSweptVertexBox.data();
#pragma omp parallel for num_threads(ThreadRows()) schedule(static)
    for (int64_t i = 0; i < n; ++i) {
        SweptBox& box = packed[i];
        ComputeSweptPointBox(previous[i], x[i], m, box.vBoxMin, box.vBoxMax);
        if (records) {
            record[i].vBoxMin = box.vBoxMin;
            record[i].vBoxMax = box.vBoxMax;
        }
    }
}

namespace {

// An edge's swept box from its ends' previous and current positions, grown by m.
template <class Edge>
inline void SweptEdgeBox(const vec3* x, const vec3* previous, float m, Edge& box)
{
    box.vBoxMin = x[box.uiVertex0];
    box.vBoxMax = x[box.uiVertex0];
    Enclose(box.vBoxMin, box.vBoxMax, x[box.uiVertex1]);
    Enclose(box.vBoxMin, box.vBoxMax, previous[box.uiVertex0]);
    Enclose(box.vBoxMin, box.vBoxMax, previous[box.uiVertex1]);
    Grow(box.vBoxMin, box.vBoxMax, m);
}

// The float sum of the boxes' extents in index order, so that the cell size
// taken from it is the same at any thread count.
template <class Box>
float MeanSweptExtent(const Box* boxes, uint32_t count)
{
    float sum = 0.0f;
    for (uint32_t i = 0; i < count; ++i)
        sum += Extent(boxes[i].vBoxMin, boxes[i].vBoxMax);
    return MeanExtent(sum, count);
}

// Runs kept(i) over [0, n) on `threads` threads, each over one stretch of
// consecutive elements; kept(i) builds element i's box and returns its lower
// corner, or null for an element left out. keep[i] becomes 1 or 0 and the
// result is the smallest lower corner of the kept boxes: per stretch, then
// over the stretches in their order, each comparison keeping the first of
// equal values, as a walk in index order does.
template <class Kept>
vec3 KeepBoxes(int64_t n, int threads, uint8_t* keep, Kept kept)
{
    const float top = std::numeric_limits<float>::max();
    std::vector<vec3> lowest(static_cast<size_t>(threads), vec3(top, top, top));
#pragma omp parallel num_threads(threads)
    {
        const int64_t k = omp_get_thread_num();
        const int64_t team = omp_get_num_threads();
        const int64_t begin = n * k / team, end = n * (k + 1) / team;
        vec3 low(top, top, top);
        for (int64_t i = begin; i < end; ++i) {
            const vec3* lo = kept(i);
            keep[i] = lo != nullptr ? 1 : 0;
            if (lo == nullptr)
                continue;
            low.x = lo->x < low.x ? lo->x : low.x;
            low.y = lo->y < low.y ? lo->y : low.y;
            low.z = lo->z < low.z ? lo->z : low.z;
        }
        lowest[static_cast<size_t>(k)] = low;
    }
    vec3 origin(top, top, top);
    for (const vec3& low : lowest) {
        origin.x = low.x < origin.x ? low.x : origin.x;
        origin.y = low.y < origin.y ? low.y : origin.y;
        origin.z = low.z < origin.z ? low.z : origin.z;
    }
    return origin;
}

} // namespace

vec3 InteractiveMesh::ComputeKeptSweptVertexBoxes(float m)
{
    const vec3* x = arrPosition.data();
    const vec3* previous = arrPreviousPosition.data();
    arrSweptVertexBox.resize(uiVertexCount);
    arrSweptKeep.resize(uiVertexCount);
    SweptBox* packed = arrSweptVertexBox.data();
    return KeepBoxes(uiVertexCount, ThreadRows(), arrSweptKeep.data(), [&](int64_t i) -> const vec3* {
        SweptBox& box = packed[i];
        ComputeSweptPointBox(previous[i], x[i], m, box.vBoxMin, box.vBoxMax);
        return Voxel::IsFiniteBox(box.vBoxMin, box.vBoxMax) ? &box.vBoxMin : nullptr;
    });
}

void InteractiveMesh::ComputeSweptEdgeBoxes(float m, float& meanExtent, bool records)
{
    const int64_t n = uiEdgeCount;
    const vec3* x = arrPosition.data();
    const vec3* previous = arrPreviousPosition.data();
    arrSweptEdge.resize(uiEdgeCount);
    SweptEdge* packed = arrSweptEdge.data();
#pragma omp parallel for num_threads(ThreadRows()) schedule(static)
    for (int64_t i = 0; i < n; ++i) {
        // A record is read for its two ends only: the next ones are fetched ahead.
        if (i + kRecordsAhead < n)
            __builtin_prefetch(&arrInteractiveEdge[i + kRecordsAhead].uiVertex0);
        InteractiveEdge& e = arrInteractiveEdge[i];
        SweptEdge& box = packed[i];
        box.uiVertex0 = e.uiVertex0;
        box.uiVertex1 = e.uiVertex1;
        SweptEdgeBox(x, previous, m, box);
        if (records) {
            e.vBoxMin = box.vBoxMin;
            e.vBoxMax = box.vBoxMax;
        }
    }
    meanExtent = MeanSweptExtent(packed, uiEdgeCount);
}

vec3 InteractiveMesh::ComputeKeptSweptEdgeBoxes(float m, float shortest, float& meanExtent)
{
    const int64_t n = uiEdgeCount;
    const vec3* x = arrPosition.data();
    const vec3* previous = arrPreviousPosition.data();
    const InteractiveEdge* records = arrInteractiveEdge.data();
    arrSweptEdge.resize(uiEdgeCount);
    arrSweptKeep.resize(uiEdgeCount);
    SweptEdge* packed = arrSweptEdge.data();
    const vec3 lowest = KeepBoxes(n, ThreadRows(), arrSweptKeep.data(), [&](int64_t i) -> const vec3* {
        if (i + kRecordsAhead < n)
            __builtin_prefetch(&records[i + kRecordsAhead].uiVertex0);
        SweptEdge& box = packed[i];
        box.uiVertex0 = records[i].uiVertex0;
        box.uiVertex1 = records[i].uiVertex1;
        SweptEdgeBox(x, previous, m, box);
        const bool kept = Voxel::IsFiniteBox(box.vBoxMin, box.vBoxMax) &&
                          Vec3Length(x[box.uiVertex1] - x[box.uiVertex0]) >= shortest;
        return kept ? &box.vBoxMin : nullptr;
    });
    meanExtent = MeanSweptExtent(packed, uiEdgeCount);
    return lowest;
}

uint32_t InteractiveMesh::ComputeSweptTriangleBoxes(float m, float& meanExtent, bool records)
{
    const int64_t n = uiTriangleCount;
    const vec3* x = arrPosition.data();
    const vec3* previous = arrPreviousPosition.data();
    const uint32_t* index = arrIndex.data();
    InteractiveTriangle* record = arrInteractiveTriangle.data();
    arrSweptTriangleBox.resize(uiTriangleCount);
    SweptBox* packed = arrSweptTriangleBox.data();
#pragma omp parallel for num_threads(ThreadRows()) schedule(static)
    for (int64_t t = 0; t < n; ++t) {
        SweptBox& box = packed[t];
        const uint32_t* c = index + 3 * t;
        box.vBoxMin = x[c[0]];
        box.vBoxMax = x[c[0]];
        for (int k = 0; k < 3; ++k) {
            Enclose(box.vBoxMin, box.vBoxMax, x[c[k]]);
            Enclose(box.vBoxMin, box.vBoxMax, previous[c[k]]);
        }
        Grow(box.vBoxMin, box.vBoxMax, m);
        if (records) {
            record[t].vBoxMin = box.vBoxMin;
            record[t].vBoxMax = box.vBoxMax;
        }
    }
    // It reads the packed boxes, not the records.
    meanExtent = MeanSweptExtent(packed, uiTriangleCount);
    return uiTriangleCount;
}

void InteractiveMesh::ComputeThickSweptVertexBoxes(uint32_t n, float m)
{
    const int64_t count = std::min(n, uiVertexCount);
    const vec3* x = arrPosition.data();
    const vec3* previous = arrPreviousPosition.data();
    InteractiveVertex* records = arrInteractiveVertex.data();
#pragma omp parallel for num_threads(ThreadRows()) schedule(static)
    for (int64_t i = 0; i < count; ++i) {
        PrefetchRecord(records, i + kRecordsAhead, count);
        ComputeSweptPointBox(previous[i], x[i], m + records[i].fThickness, records[i].vBoxMin, records[i].vBoxMax);
    }
}

void InteractiveMesh::ComputeThickSweptTriangleBoxes(uint32_t n, float m)
{
    const int64_t count = std::min(n, uiTriangleCount);
    const vec3* x = arrPosition.data();
    const vec3* previous = arrPreviousPosition.data();
    const uint32_t* index = arrIndex.data();
    InteractiveTriangle* records = arrInteractiveTriangle.data();
#pragma omp parallel for num_threads(ThreadRows()) schedule(static)
    for (int64_t t = 0; t < count; ++t) {
        InteractiveTriangle& tri = records[t];
        PrefetchRecord(records, t + kRecordsAhead, count);
        const uint32_t* c = index + 3 * t;
        tri.vBoxMin = x[c[0]];
        tri.vBoxMax = x[c[0]];
        for (int k = 0; k < 3; ++k) {
            Enclose(tri.vBoxMin, tri.vBoxMax, x[c[k]]);
            Enclose(tri.vBoxMin, tri.vBoxMax, previous[c[k]]);
        }
        Grow(tri.vBoxMin, tri.vBoxMax, m + tri.fThickness);
    }
}

} // namespace Quilvane
