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

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "Simulation/InteractiveMeshBoxes.h"
#include "Simulation/VectorMath.h"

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
};

// walk(t, lo, hi) for every t in [0, n) on `rows` threads in static runs,
// true when the grid takes triangle t. Each thread bounds its own run and
// the runs are united in their order, so that equal values resolve alike
// at any thread count; ties keep the earlier value, as the grid's own
// choice of its origin does.
template <class Walk>
WalkBounds UniteWalks(int64_t n, int rows, Walk walk)
{
    const float top = std::numeric_limits<float>::max();
    const WalkBounds none{vec3(top, top, top), vec3(-top, -top, -top), vec3(top, top, top)};
    std::vector<WalkBounds> partial(static_cast<size_t>(rows), none);
    const auto widen = [&](WalkBounds& all, const vec3& lo, const vec3& hi) {
        Voxel::LowerCorner(all.vMin, lo);
        all.vMax.x = std::max(all.vMax.x, hi.x);
        all.vMax.y = std::max(all.vMax.y, hi.y);
        all.vMax.z = std::max(all.vMax.z, hi.z);
    };
#pragma omp parallel num_threads(rows)
    {
        WalkBounds mine = none;
#pragma omp for schedule(static)
        for (int64_t t = 0; t < n; ++t) {
            vec3 lo, hi;
            const bool kept = walk(t, lo, hi);
            if (Voxel::IsFiniteBox(lo, hi))
                widen(mine, lo, hi);
            if (kept)
                Voxel::LowerCorner(mine.vLowestKept, lo);
        }
        partial[static_cast<size_t>(omp_get_thread_num())] = mine;
    }
    WalkBounds all = none;
    for (const WalkBounds& p : partial) {
        widen(all, p.vMin, p.vMax);
        Voxel::LowerCorner(all.vLowestKept, p.vLowestKept);
    }
    return all;
}

} // namespace

void SkinMesh::PackCollisionBoxes()
{
    arrCollisionBox.resize(uiTriangleCount);
    const auto all = UniteWalks(uiTriangleCount, ThreadRows(), [&](int64_t t, vec3& lo, vec3& hi) {
        lo = arrInteractiveTriangle[t].vBoxMin;
        hi = arrInteractiveTriangle[t].vBoxMax;
        arrCollisionBox[t] = {lo, hi};
        return false;
    });
    allCollisionBoxes = {all.vMin, all.vMax};
}

void SkinMesh::RebuildCollisionGrid()
{
    SweepTriangles(false);
}

void SkinMesh::SweepTriangles(bool normals)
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
    vec3* normal = arrTriangleNormal.data();
    // Triangles of flag 0 or below stay out of the grid, those below 0 keep
    // their normals; the others' flags become 1.
    int32_t* flag = arrTriangleFlag.empty() ? nullptr : arrTriangleFlag.data();
    // On one thread the walk runs in index order and adds the extents as it
    // goes; several threads keep them for the sum after the walk.
    const bool serial = ThreadRows() == 1;
    float serialSum = 0.0f;
    const auto all = UniteWalks(n, ThreadRows(), [&](int64_t t, vec3& lo, vec3& hi) {
        const uint32_t* c = index + 3 * t;
        if (normals && (flag == nullptr || flag[t] >= 0))
            normal[t] = Vec3Normalized(Vec3Cross(x[c[1]] - x[c[0]], x[c[2]] - x[c[0]]));
        SweptCornerBox(x, previous, c, kSweptMargin, lo, hi);
        packed[t] = {lo, hi};
        const float e = Extent(lo, hi);
        if (serial)
            serialSum += e;
        else
            extent[t] = e;
        bool takes = Voxel::IsFiniteBox(lo, hi);
        if (flag != nullptr) {
            // Written only when it changes: the flags' lines stay clean.
            if (flag[t] > 1)
                flag[t] = 1;
            else if (flag[t] <= 0)
                takes = false;
        }
        keep[t] = takes ? 1 : 0;
        return takes;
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
