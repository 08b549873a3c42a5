// The skin's collision grid over its offset surface swept through the
// sub-step, rebuilt before every sub-step in which the skin moves. One walk
// over the triangles gives each its swept box (packed, which both queries
// read), whether the grid takes it, its extent and, in a surface update, its
// end normal, and unites the boxes for the cloth's early test; the grid is
// then filled from the packed boxes. The result is the grid, cell size and
// boxes of the general triangle build on the offset surface. Like the
// general build it leaves the large triangle records alone: writing a box
// into each fetched a line per triangle that nothing read.
#include "Simulation/SkinMesh.h"

#include <omp.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "Simulation/Base/VectorMath.h"
#include "Simulation/InteractiveMeshBoxes.h"
#include "Simulation/VectorLanes.h"

namespace Quilvane {

using namespace ElementBoxMath;

namespace {

constexpr float kSweptMargin = 0.1f;

// What a walk over the triangles gives: the union of the finite boxes (min
// above max without any) and the smallest lower corner of those the grid
// takes (the largest float without any).
struct WalkBounds {
    vec3 vMin;
    vec3 vMax;
    vec3 vLowestKept;

    static WalkBounds None()
    {
        const float top = std::numeric_limits<float>::max();
        return {vec3(top, top, top), vec3(-top, -top, -top), vec3(top, top, top)};
    }
    void Widen(const vec3& lo, const vec3& hi)
    {
        Voxel::LowerCorner(vMin, lo);
        vMax.x = std::max(vMax.x, hi.x);
        vMax.y = std::max(vMax.y, hi.y);
        vMax.z = std::max(vMax.z, hi.z);
    }
    // Box lo, hi in index order, `kept` when the grid takes it.
    void Take(const vec3& lo, const vec3& hi, bool kept)
    {
        if (Voxel::IsFiniteBox(lo, hi))
            Widen(lo, hi);
        if (kept)
            Voxel::LowerCorner(vLowestKept, lo);
    }
};

// walk(begin, end, bounds) for consecutive runs covering [0, n), one per
// thread of `rows`, each taking its triangles into its bounds in index
// order. The runs are united in their order, so that equal values resolve
// alike at any thread count; ties keep the earlier value, as the grid's own
// choice of its origin does.
template <class Walk>
WalkBounds UniteWalks(int64_t n, int rows, Walk walk)
{
    std::vector<WalkBounds> partial(static_cast<size_t>(rows), WalkBounds::None());
#pragma omp parallel num_threads(rows)
    {
        const int64_t k = omp_get_thread_num();
        const int64_t team = omp_get_num_threads();
        WalkBounds mine = WalkBounds::None();
        walk(n * k / team, n * (k + 1) / team, mine);
        partial[static_cast<size_t>(k)] = mine;
    }
    WalkBounds all = WalkBounds::None();
    for (const WalkBounds& p : partial) {
        all.Widen(p.vMin, p.vMax);
        Voxel::LowerCorner(all.vLowestKept, p.vLowestKept);
    }
    return all;
}

#if defined(__SSE2__)
// SweptCornerBox with the sweep's margin in the low lanes of lo and hi, four
// lanes at a time with the same float operations: a lane's min and max are
// std::min(lo, p) and std::max(hi, p), NaN and ties included. Also gives
// x1 − x0 and x2 − x0.
inline void SweptLanes(const vec3* x, const vec3* previous, const uint32_t* c, __m128& lo, __m128& hi, __m128& a,
                       __m128& b)
{
    const __m128 x0 = Vec3ToLanes(x[c[0]]);
    const __m128 x1 = Vec3ToLanes(x[c[1]]);
    const __m128 x2 = Vec3ToLanes(x[c[2]]);
    __m128 low = x0;
    __m128 high = x0;
    for (const __m128 p :
         {Vec3ToLanes(previous[c[0]]), x1, Vec3ToLanes(previous[c[1]]), x2, Vec3ToLanes(previous[c[2]])}) {
        low = _mm_min_ps(p, low);
        high = _mm_max_ps(p, high);
    }
    const __m128 g = _mm_set1_ps(kSweptMargin);
    lo = _mm_sub_ps(low, g);
    hi = _mm_add_ps(high, g);
    a = _mm_sub_ps(x1, x0);
    b = _mm_sub_ps(x2, x0);
}

// The box lo, hi (low lanes) into a 24-byte record of two points.
inline void StoreBoxLanes(float* box, __m128 lo, __m128 hi)
{
    // The fourth lane of lo lands on the upper corner's x, written next.
    _mm_storeu_ps(box, lo);
    _mm_storel_pi(reinterpret_cast<__m64*>(box + 3), hi);
    _mm_store_ss(box + 5, _mm_movehl_ps(hi, hi));
}

// Extent(lo, hi) of the low lanes: the same three differences, added in
// the same order.
inline float ExtentLanes(__m128 lo, __m128 hi)
{
    const __m128 d = _mm_sub_ps(hi, lo);
    return (_mm_cvtss_f32(d) + _mm_cvtss_f32(_mm_shuffle_ps(d, d, _MM_SHUFFLE(1, 1, 1, 1)))) +
           _mm_cvtss_f32(_mm_movehl_ps(d, d));
}

// Voxel::IsFiniteBox of the low lanes; x − x is 0 exactly for every finite
// x and NaN otherwise (the fourth lanes are finite).
inline bool FiniteLanes(__m128 lo, __m128 hi)
{
    const __m128 zero = _mm_setzero_ps();
    return _mm_movemask_ps(
               _mm_and_ps(_mm_cmpeq_ps(_mm_sub_ps(lo, lo), zero), _mm_cmpeq_ps(_mm_sub_ps(hi, hi), zero))) == 0xF;
}

// Vec3Cross(a, b) in the low lanes:
// (a.y·b.z − a.z·b.y, a.z·b.x − a.x·b.z, a.x·b.y − a.y·b.x).
inline __m128 Cross(__m128 a, __m128 b)
{
    return _mm_sub_ps(
        _mm_mul_ps(_mm_shuffle_ps(a, a, _MM_SHUFFLE(3, 0, 2, 1)), _mm_shuffle_ps(b, b, _MM_SHUFFLE(3, 1, 0, 2))),
        _mm_mul_ps(_mm_shuffle_ps(a, a, _MM_SHUFFLE(3, 1, 0, 2)), _mm_shuffle_ps(b, b, _MM_SHUFFLE(3, 0, 2, 1))));
}

// Vec3Normalized of four vectors (the low lanes of v[0..3]) at once: one
// root and three divisions for the four, each lane as the scalar steps
// give it. Only the outputs not null are written.
inline void Normalize4(__m128 v[4], vec3* out[4])
{
    _MM_TRANSPOSE4_PS(v[0], v[1], v[2], v[3]);
    const __m128 length =
        _mm_sqrt_ps(_mm_add_ps(_mm_add_ps(_mm_mul_ps(v[0], v[0]), _mm_mul_ps(v[1], v[1])), _mm_mul_ps(v[2], v[2])));
    const int longEnough = _mm_movemask_ps(_mm_cmpge_ps(length, _mm_set1_ps(1e-5f)));
    alignas(16) float n[3][4];
    for (int k = 0; k < 3; ++k)
        _mm_store_ps(n[k], _mm_div_ps(v[k], length));
    for (int j = 0; j < 4; ++j) {
        if (out[j] != nullptr)
            *out[j] = (longEnough >> j & 1) != 0 ? vec3(n[0][j], n[1][j], n[2][j]) : vec3(1.0f, 0.0f, 0.0f);
    }
}
#endif

} // namespace

void SkinMesh::PackCollisionBoxes()
{
    arrCollisionBox.resize(uiTriangleCount);
    const auto all = UniteWalks(uiTriangleCount, ThreadRows(), [&](int64_t begin, int64_t end, WalkBounds& bounds) {
        for (int64_t t = begin; t < end; ++t) {
            const vec3& lo = arrInteractiveTriangle[t].vBoxMin;
            const vec3& hi = arrInteractiveTriangle[t].vBoxMax;
            arrCollisionBox[t] = {lo, hi};
            bounds.Take(lo, hi, false);
        }
    });
    allCollisionBoxes = {all.vMin, all.vMax};
}

void SkinMesh::RebuildCollisionGrid()
{
    SweepTriangles(false);
}

void SkinMesh::SweepTriangles(bool withNormals)
{
    const uint32_t count = uiTriangleCount;
    arrCollisionBox.resize(count);
    arrGridKeep.resize(count);
    arrGridExtent.resize(count);
    const int64_t n = count;
    const vec3* x = arrSurfacePosition.data();
    const vec3* previous = arrPreviousSurfacePosition.data();
    const uint32_t* index = arrIndex.data();
    CollisionBox* packed = arrCollisionBox.data();
    uint8_t* keep = arrGridKeep.data();
    float* extent = arrGridExtent.data();
    vec3* normals = arrTriangleNormal.data();
    // Triangles of flag 0 or below stay out of the grid, those below 0 keep
    // their normals; the others' flags become 1.
    int32_t* flag = arrTriangleFlag.empty() ? nullptr : arrTriangleFlag.data();
    // On one thread the walk runs in index order and adds the extents as it
    // goes; several threads keep them for the sum after the walk.
    const bool serial = ThreadRows() == 1;
    float serialSum = 0.0f;
    // Triangle t's extent, keep byte and flag, its box `finite` or not;
    // true when the grid takes it.
    const auto keepBox = [&](int64_t t, float e, bool finite) {
        if (serial)
            serialSum += e;
        else
            extent[t] = e;
        bool takes = finite;
        if (flag != nullptr) {
            // Written only when it changes: the flags' lines stay clean.
            if (flag[t] > 1)
                flag[t] = 1;
            else if (flag[t] <= 0)
                takes = false;
        }
        keep[t] = takes ? 1 : 0;
        return takes;
    };
    const auto wantsNormal = [&](int64_t t) { return withNormals && (flag == nullptr || flag[t] >= 0); };
    const auto all = UniteWalks(n, ThreadRows(), [&](int64_t begin, int64_t end, WalkBounds& bounds) {
#if defined(__SSE2__)
        // The normals four triangles at a time; the box, its extent and the
        // bounds in lanes: the same comparisons in the same order as
        // WalkBounds::Take.
        const float top = std::numeric_limits<float>::max();
        __m128 boundMin = _mm_set1_ps(top);
        __m128 boundMax = _mm_set1_ps(-top);
        __m128 lowestKept = _mm_set1_ps(top);
        __m128 cross[4];
        vec3* out[4];
        for (int64_t t = begin; t < end; ++t) {
            const int j = static_cast<int>((t - begin) & 3);
            __m128 lo, hi, a, b;
            const uint32_t* c = index + 3 * t;
            SweptLanes(x, previous, c, lo, hi, a, b);
            cross[j] = Cross(a, b);
            out[j] = wantsNormal(t) ? &normals[t] : nullptr;
            StoreBoxLanes(&packed[t].vMin.x, lo, hi);
            const bool finite = FiniteLanes(lo, hi);
            if (finite) {
                boundMin = _mm_min_ps(lo, boundMin);
                boundMax = _mm_max_ps(hi, boundMax);
            }
            if (keepBox(t, ExtentLanes(lo, hi), finite))
                lowestKept = _mm_min_ps(lo, lowestKept);
            if (j == 3)
                Normalize4(cross, out);
        }
        const int left = static_cast<int>((end - begin) & 3);
        if (left != 0) {
            for (int j = left; j < 4; ++j) {
                cross[j] = _mm_set1_ps(1.0f);
                out[j] = nullptr;
            }
            Normalize4(cross, out);
        }
        if (end > begin) {
            bounds.Widen(LanesToVec3(boundMin), LanesToVec3(boundMax));
            Voxel::LowerCorner(bounds.vLowestKept, LanesToVec3(lowestKept));
        }
#else
        for (int64_t t = begin; t < end; ++t) {
            const uint32_t* c = index + 3 * t;
            if (wantsNormal(t))
                normals[t] = Vec3Normalized(Vec3Cross(x[c[1]] - x[c[0]], x[c[2]] - x[c[0]]));
            vec3 lo, hi;
            SweptCornerBox(x, previous, c, kSweptMargin, lo, hi);
            packed[t] = {lo, hi};
            bounds.Take(lo, hi, keepBox(t, Extent(lo, hi), Voxel::IsFiniteBox(lo, hi)));
        }
#endif
    });
    allCollisionBoxes = {all.vMin, all.vMax};
    // The float sum in index order, so that the cell size is the same at any
    // thread count.
    float sum = serialSum;
    if (!serial) {
        for (uint32_t t = 0; t < count; ++t)
            sum += extent[t];
    }
    float meanExtent = MeanExtent(sum, count);
    if (!std::isfinite(meanExtent)) {
        // Over the finite boxes only (10 without any).
        double finiteSum = 0.0;
        uint32_t finite = 0;
        for (uint32_t t = 0; t < count; ++t) {
            if (!Voxel::IsFiniteBox(packed[t].vMin, packed[t].vMax))
                continue;
            const vec3& lo = packed[t].vMin;
            const vec3& hi = packed[t].vMax;
            finiteSum += static_cast<double>(hi.x - lo.x) + (hi.y - lo.y) + (hi.z - lo.z);
            ++finite;
        }
        const float mean = finite == 0 ? 10.0f : static_cast<float>(finiteSum / (3.0 * finite));
        meanExtent = std::isfinite(mean) && mean > 0.0f ? mean : 10.0f;
    }
    vertexCollisionGrid.SetCellSize(2.0f * meanExtent);
    vertexCollisionGrid.SetFillThreads(ThreadRows());
    vertexCollisionGrid.InsertKeptBoxes(count, packed, keep, &all.vLowestKept);
}

} // namespace Quilvane
