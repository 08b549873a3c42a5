// Axis-aligned boxes of the vertices, edges and triangles of an
// InteractiveMesh: the broad phase of every proximity and collision pass.
#include <omp.h>

#include <algorithm>
#include <atomic>
#include <limits>
#include <memory>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "Simulation/Base/VectorMath.h"
#include "Simulation/InteractiveMesh.h"
#include "Simulation/InteractiveMeshBoxes.h"

namespace Quilvane {

using namespace ElementBoxMath;

namespace {

// The solid-collision boxes are built from records that the step before
// has pushed out of the cache: the lines of a record a few iterations ahead
// are requested early.
constexpr int64_t kRecordsAhead = 8;
// The kept swept edge boxes take little work per record and wait for the
// records' lines: they request them further ahead.
constexpr int64_t kEdgeRecordsAhead = 32;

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

// A hint to the core that the thread waits in a loop.
inline void SpinPause()
{
#if defined(__SSE2__)
    _mm_pause();
#endif
}

// Elements per chunk of the box passes.
constexpr int64_t kBoxChunk = 1024;

inline int64_t BoxChunks(int64_t n)
{
    return (n + kBoxChunk - 1) / kBoxChunk;
}

// Runs build(c, begin, end) for every chunk c = [begin, end) of [0, n) on
// `threads` threads, and sum(begin, end) over the chunks in increasing
// order, each after its chunk's build. With several threads one of them
// sums behind the builds, building a chunk itself whenever the next one to
// sum is not ready: a float sum in index order (which must not depend on
// the thread count) then costs no serial pass of its own.
template <class Build, class Sum>
void BuildSummingBehind(int64_t n, int threads, Build build, Sum sum)
{
    const int64_t chunks = BoxChunks(n);
    const auto begin = [&](int64_t c) { return c * kBoxChunk; };
    const auto end = [&](int64_t c) { return std::min(n, (c + 1) * kBoxChunk); };
    if (threads <= 1 || chunks < 2) {
        for (int64_t c = 0; c < chunks; ++c) {
            build(c, begin(c), end(c));
            sum(begin(c), end(c));
        }
        return;
    }
    std::unique_ptr<std::atomic<uint8_t>[]> built(new std::atomic<uint8_t>[static_cast<size_t>(chunks)]);
    for (int64_t c = 0; c < chunks; ++c)
        built[c].store(0, std::memory_order_relaxed);
    std::atomic<int64_t> next{0};
    const auto buildNext = [&]() {
        const int64_t c = next.fetch_add(1, std::memory_order_relaxed);
        if (c >= chunks)
            return false;
        build(c, begin(c), end(c));
        built[c].store(1, std::memory_order_release);
        return true;
    };
#pragma omp parallel num_threads(threads)
    {
        if (omp_get_thread_num() == 0) {
            for (int64_t c = 0; c < chunks;) {
                if (built[c].load(std::memory_order_acquire) != 0) {
                    sum(begin(c), end(c));
                    ++c;
                } else if (!buildNext()) {
                    // Every chunk is taken: the rest only waits for its builds.
                    while (built[c].load(std::memory_order_acquire) == 0)
                        SpinPause();
                }
            }
        } else {
            while (buildNext()) {}
        }
    }
}

// BuildSummingBehind with kept(i) building element i's box and returning
// its lower corner, or null for an element left out: keep[i] becomes 1 or 0
// and the result is the smallest lower corner of the kept boxes, per chunk
// and then over the chunks in their order, each comparison keeping the
// first of equal values, as a walk in index order does.
template <class Kept, class Sum>
vec3 KeepBoxes(int64_t n, int threads, uint8_t* keep, Kept kept, Sum sum)
{
    const float top = std::numeric_limits<float>::max();
    std::vector<vec3> lowest(static_cast<size_t>(BoxChunks(n)), vec3(top, top, top));
    BuildSummingBehind(
        n, threads,
        [&](int64_t c, int64_t begin, int64_t end) {
            vec3 low(top, top, top);
            for (int64_t i = begin; i < end; ++i) {
                const vec3* lo = kept(i);
                keep[i] = lo != nullptr ? 1 : 0;
                if (lo == nullptr)
                    continue;
                Voxel::LowerCorner(low, *lo);
            }
            lowest[static_cast<size_t>(c)] = low;
        },
        sum);
    vec3 origin(top, top, top);
    for (const vec3& low : lowest)
        Voxel::LowerCorner(origin, low);
    return origin;
}

// sum(begin, end) of BuildSummingBehind that adds the extents of those
// boxes to `total`, in index order.
template <class Box>
auto ExtentSum(const Box* boxes, float& total)
{
    return [boxes, &total](int64_t begin, int64_t end) {
        float sum = total;
        for (int64_t i = begin; i < end; ++i)
            sum += Extent(boxes[i].vBoxMin, boxes[i].vBoxMax);
        total = sum;
    };
}

} // namespace

vec3 InteractiveMesh::ComputeKeptSweptVertexBoxes(float m)
{
    const vec3* x = arrPosition.data();
    const vec3* previous = arrPreviousPosition.data();
    arrSweptVertexBox.resize(uiVertexCount);
    arrSweptKeep.resize(uiVertexCount);
    SweptBox* packed = arrSweptVertexBox.data();
    return KeepBoxes(
        uiVertexCount, ThreadRows(), arrSweptKeep.data(),
        [&](int64_t i) -> const vec3* {
            SweptBox& box = packed[i];
            ComputeSweptPointBox(previous[i], x[i], m, box.vBoxMin, box.vBoxMax);
            return Voxel::IsFiniteBox(box.vBoxMin, box.vBoxMax) ? &box.vBoxMin : nullptr;
        },
        [](int64_t, int64_t) {});
}

void InteractiveMesh::ComputeSweptEdgeBoxes(float m, float& meanExtent, bool records)
{
    const int64_t n = uiEdgeCount;
    const vec3* x = arrPosition.data();
    const vec3* previous = arrPreviousPosition.data();
    InteractiveEdge* record = arrInteractiveEdge.data();
    arrSweptEdge.resize(uiEdgeCount);
    SweptEdge* packed = arrSweptEdge.data();
    float sum = 0.0f;
    BuildSummingBehind(
        n, ThreadRows(),
        [&](int64_t, int64_t begin, int64_t end) {
            for (int64_t i = begin; i < end; ++i) {
                // A record is read for its two ends only: the next ones are fetched ahead.
                if (i + kRecordsAhead < n)
                    __builtin_prefetch(&record[i + kRecordsAhead].uiVertex0);
                InteractiveEdge& e = record[i];
                SweptEdge& box = packed[i];
                box.uiVertex0 = e.uiVertex0;
                box.uiVertex1 = e.uiVertex1;
                SweptEdgeBox(x, previous, m, box);
                if (records) {
                    e.vBoxMin = box.vBoxMin;
                    e.vBoxMax = box.vBoxMax;
                }
            }
        },
        ExtentSum(packed, sum));
    meanExtent = MeanExtent(sum, uiEdgeCount);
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
    float sum = 0.0f;
    const vec3 lowest = KeepBoxes(
        n, ThreadRows(), arrSweptKeep.data(),
        [&](int64_t i) -> const vec3* {
            if (i + kEdgeRecordsAhead < n)
                __builtin_prefetch(&records[i + kEdgeRecordsAhead].uiVertex0);
            SweptEdge& box = packed[i];
            box.uiVertex0 = records[i].uiVertex0;
            box.uiVertex1 = records[i].uiVertex1;
            SweptEdgeBox(x, previous, m, box);
            const bool kept = Voxel::IsFiniteBox(box.vBoxMin, box.vBoxMax) &&
                              Vec3Length(x[box.uiVertex1] - x[box.uiVertex0]) >= shortest;
            return kept ? &box.vBoxMin : nullptr;
        },
        ExtentSum(packed, sum));
    meanExtent = MeanExtent(sum, uiEdgeCount);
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
    // The mean reads the packed boxes, not the records.
    float sum = 0.0f;
    BuildSummingBehind(
        n, ThreadRows(),
        [&](int64_t, int64_t begin, int64_t end) {
            for (int64_t t = begin; t < end; ++t) {
                SweptBox& box = packed[t];
                SweptCornerBox(x, previous, index + 3 * t, m, box.vBoxMin, box.vBoxMax);
                if (records) {
                    record[t].vBoxMin = box.vBoxMin;
                    record[t].vBoxMax = box.vBoxMax;
                }
            }
        },
        ExtentSum(packed, sum));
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
        if (i + kRecordsAhead < count)
            RequestThickBoxLines(records[i + kRecordsAhead]);
        ThickSweptPointBox(x, previous, i, m, records[i]);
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
        if (t + kRecordsAhead < count)
            RequestThickBoxLines(records[t + kRecordsAhead]);
        ThickSweptCornerBox(x, previous, index + 3 * t, m, records[t]);
    }
}

} // namespace Quilvane
