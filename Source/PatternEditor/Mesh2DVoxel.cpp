/*
 * Files points or triangle boxes into the buckets of a 2D cell grid and gives the grid its copy
 * and move operations. Copies go through CopyState, while a move takes the bucket arrays and
 * clears the source. A lookup turns a position into cell coordinates and those into a bucket
 * index.
 */
#include "Source/PatternEditor/Mesh2DVoxel.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace Quilvane {

Mesh2DVoxel::Mesh2DVoxel(const Mesh2DVoxel& other) : Voxel() { CopyState(other); }

Mesh2DVoxel::Mesh2DVoxel(Mesh2DVoxel&& other) noexcept : Voxel()
{
    *this = std::move(other);
}

Mesh2DVoxel& Mesh2DVoxel::operator=(const Mesh2DVoxel& other)
{
    if (this != &other)
        CopyState(other);
    return *this;
}

Mesh2DVoxel& Mesh2DVoxel::operator=(Mesh2DVoxel&& other) noexcept
{
    // Without this test a self-move would end in Clear and wipe the grid's own state.
    if (this == &other)
        return *this;
    iKind = other.iKind;
    fCellSize = other.fCellSize;
    uiBucketStep = other.uiBucketStep;
    arrBucket = std::move(other.arrBucket);
    arrBucketSize = std::move(other.arrBucketSize);
    uiBucketCount = other.uiBucketCount;
    vOrigin = other.vOrigin;
    // Has to follow the reads above. It also keeps the source from holding a bucket count that no
    // longer matches its moved arrays.
    other.Clear();
    return *this;
}

void Mesh2DVoxel::CopyState(const Mesh2DVoxel& other)
{
    iKind = other.iKind;
    fCellSize = other.fCellSize;
    uiBucketStep = other.uiBucketStep;
    arrBucket = other.arrBucket;
    arrBucketSize = other.arrBucketSize;
    uiBucketCount = other.uiBucketCount;
    vOrigin = other.vOrigin;
}

void Mesh2DVoxel::InsertPoints(uint32_t count, const vec2* positions)
{
    InsertPoints2D(count, positions);
}

void Mesh2DVoxel::InsertTriangleBoxes(const std::vector<Mesh2DTriangleBox>& boxes)
{
    // Set before the early return, so a grid without buckets or boxes still takes the triangle
    // kind.
    iKind = KindTriangles;
    if (uiBucketCount == 0 || boxes.empty())
        return;
    // A cell size that is not a positive finite number would spread every
    // box over unboundedly many cells: nothing is filed.
    if (!(fCellSize > 0.0f) || !std::isfinite(fCellSize)) {
        ResetBucketSizes();
        return;
    }
    InsertBoxes2D(boxes);
}

uint32_t Mesh2DVoxel::GetPointBucket(const vec2& point) const
{
    int32_t x, y;
    GetCellCoordinates(point, x, y);
    return GetBucketIndex(x, y);
}

} // namespace Quilvane
