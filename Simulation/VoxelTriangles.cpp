/*
 * Files triangles into the hashed 3D grid by their bounding boxes. BuildFromTriangles makes two
 * passes: the first widens a box around each triangle and derives the cell size and origin from
 * the boxes, the second turns each box into a range of cells and appends the triangle to their
 * buckets. The coordinate and bucket functions read the state that the build leaves behind, so
 * queries must go through them and only after a build that returned true.
 */
#include <algorithm>
#include <cmath>

#include "Simulation/Voxel.h"
#include "Source/Common/SaturatingCast.h"

namespace Quilvane {

namespace {

int32_t CellCoordinate3D(float position, float origin, float cellSize)
{
    // With tiny cells the quotient can exceed the int32_t range, and a plain cast of such a float
    // is undefined in C++.
    return SaturatingCast<int32_t>((position - origin) / cellSize);
}

struct Box3 {
    float lo[3];
    float hi[3];
};

} // namespace

uint32_t Voxel::GetBucketIndex3D(int32_t x, int32_t y, int32_t z) const
{
    // Unsigned arithmetic makes negative coordinates and overflow wrap in a defined way. Cell (0,
    // 0, 1) gives 3407524639, which is bucket 1 of 7.
    const uint32_t h = 2376512323u * static_cast<uint32_t>(x) - 669632447u * static_cast<uint32_t>(y)
                       - 887442657u * static_cast<uint32_t>(z);
    return h % uiBucketCount;
}

void Voxel::GetCellCoordinates3D(const vec3& point, int32_t& x, int32_t& y, int32_t& z) const
{
    x = CellCoordinate3D(point.x, vOrigin.x, fCellSize);
    y = CellCoordinate3D(point.y, vOrigin.y, fCellSize);
    z = CellCoordinate3D(point.z, vOrigin.z, fCellSize);
}

bool Voxel::BuildFromTriangles(int requestedBucketCount, int bucketStep, uint32_t vertexCount,
                               uint32_t triangleCount, const float* positions, const uint32_t* indices,
                               float margin)
{
    Clear();
    // Runs before the input checks, so a build that returns false still leaves empty buckets
    // behind.
    Init(requestedBucketCount, bucketStep);
    iKind = KindTriangles;
    // A grid that could not be built has no cell size.
    fCellSize = 0.0f;
    if (triangleCount == 0 || positions == nullptr || indices == nullptr)
        return false;

    // A corner beyond the vertex array gives an empty box, filed nowhere.
    std::vector<Box3> boxes(triangleCount);
    std::vector<bool> valid(triangleCount, true);
    double extentSum = 0.0;
    float origin[3] = {0.0f, 0.0f, 0.0f};
    bool haveOrigin = false;
    for (uint32_t t = 0; t < triangleCount; ++t) {
        const uint32_t* c = indices + 3u * static_cast<size_t>(t);
        if (c[0] >= vertexCount || c[1] >= vertexCount || c[2] >= vertexCount) {
            valid[t] = false;
            continue;
        }
        Box3& b = boxes[t];
        for (int axis = 0; axis < 3; ++axis) {
            const float p0 = positions[3u * static_cast<size_t>(c[0]) + axis];
            const float p1 = positions[3u * static_cast<size_t>(c[1]) + axis];
            const float p2 = positions[3u * static_cast<size_t>(c[2]) + axis];
            b.lo[axis] = std::min({p0, p1, p2}) - margin;
            b.hi[axis] = std::max({p0, p1, p2}) + margin;
            extentSum += static_cast<double>(b.hi[axis] - b.lo[axis]);
            // haveOrigin is raised only after all three axes, so the first valid triangle seeds
            // the whole origin and later ones can only lower it.
            origin[axis] = haveOrigin ? std::min(origin[axis], b.lo[axis]) : b.lo[axis];
        }
        haveOrigin = true;
    }
    // Skipped triangles still count in the divisor. Two triangles, one of them valid with extents
    // 1, 2 and 3, give 6 / 6 = 1.
    const float cellSize = static_cast<float>(extentSum / (3.0 * static_cast<double>(triangleCount)));
    // Also refuses NaN extents.
    if (!(cellSize >= 1e-5f) || !haveOrigin)
        return false;
    fCellSize = cellSize;
    vOrigin = vec3(origin[0], origin[1], origin[2]);

    for (uint32_t t = 0; t < triangleCount; ++t) {
        if (!valid[t])
            continue;
        int32_t lo[3], hi[3];
        GetCellCoordinates3D(vec3(boxes[t].lo[0], boxes[t].lo[1], boxes[t].lo[2]), lo[0], lo[1], lo[2]);
        GetCellCoordinates3D(vec3(boxes[t].hi[0], boxes[t].hi[1], boxes[t].hi[2]), hi[0], hi[1], hi[2]);
        // A triangle far larger than the mean cell would visit more cells than
        // there are buckets (or billions of them); filing it in every bucket
        // gives the same candidates at a bounded cost.
        const double cells = (static_cast<double>(hi[0]) - lo[0] + 1.0) * (static_cast<double>(hi[1]) - lo[1] + 1.0)
                             * (static_cast<double>(hi[2]) - lo[2] + 1.0);
        // With 101 buckets the limit is 404 cells: a box of 7×7×7 = 343 is walked cell by cell,
        // one of 8×8×8 = 512 goes into every bucket once.
        if (cells > 4.0 * static_cast<double>(uiBucketCount)) {
            for (uint32_t j = 0; j < uiBucketCount; ++j)
                AppendToBucket(j, t);
            continue;
        }
        for (int32_t x = lo[0]; x <= hi[0]; ++x)
            for (int32_t y = lo[1]; y <= hi[1]; ++y)
                for (int32_t z = lo[2]; z <= hi[2]; ++z)
                    AppendToBucket(GetBucketIndex3D(x, y, z), t);
    }
    return true;
}

} // namespace Quilvane
