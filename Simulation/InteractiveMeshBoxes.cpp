// Axis-aligned boxes of the vertices, edges and triangles of an
// InteractiveMesh: the broad phase of every proximity and collision pass.
#include <algorithm>

#include "Simulation/InteractiveMesh.h"
#include "Simulation/InteractiveMeshBoxes.h"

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

void InteractiveMesh::ComputeSweptEdgeBoxes(float m, float& meanExtent, bool records)
{
    const int64_t n = uiEdgeCount;
    arrSweptEdge.resize(uiEdgeCount);
    SweptEdge* packed = arrSweptEdge.data();
#pragma omp parallel for num_threads(ThreadRows()) schedule(static)
    for (int64_t i = 0; i < n; ++i) {
        // A record is read for its two ends only: the next ones are fetched ahead.
        if (i + 8 < n)
            __builtin_prefetch(&arrInteractiveEdge[i + 8].uiVertex0);
        InteractiveEdge& e = arrInteractiveEdge[i];
        SweptEdge& box = packed[i];
        box.uiVertex0 = e.uiVertex0;
        box.uiVertex1 = e.uiVertex1;
        box.vBoxMin = arrPosition[box.uiVertex0];
        box.vBoxMax = arrPosition[box.uiVertex0];
        Enclose(box.vBoxMin, box.vBoxMax, arrPosition[box.uiVertex1]);
        Enclose(box.vBoxMin, box.vBoxMax, arrPreviousPosition[box.uiVertex0]);
        Enclose(box.vBoxMin, box.vBoxMax, arrPreviousPosition[box.uiVertex1]);
        Grow(box.vBoxMin, box.vBoxMax, m);
        if (records) {
            e.vBoxMin = box.vBoxMin;
            e.vBoxMax = box.vBoxMax;
        }
    }
    // The float sum in index order, from the packed boxes.
    float sum = 0.0f;
    for (uint32_t i = 0; i < uiEdgeCount; ++i)
        sum += Extent(packed[i].vBoxMin, packed[i].vBoxMax);
    meanExtent = MeanExtent(sum, uiEdgeCount);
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
    // The float sum in index order: a reduction would group it by thread,
    // and the cell size taken from it would change with the thread count.
    // It reads the packed boxes, not the records.
    float sum = 0.0f;
    for (uint32_t t = 0; t < uiTriangleCount; ++t)
        sum += Extent(packed[t].vBoxMin, packed[t].vBoxMax);
    meanExtent = MeanExtent(sum, uiTriangleCount);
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
