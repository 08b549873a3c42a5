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
    if (this == &other)
        return *this;
    iKind = other.iKind;
    fCellSize = other.fCellSize;
    uiBucketStep = other.uiBucketStep;
    arrBucket = std::move(other.arrBucket);
    arrBucketSize = std::move(other.arrBucketSize);
    uiBucketCount = other.uiBucketCount;
    vOrigin = other.vOrigin;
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
    iKind = KindPoints;
    if (uiBucketCount == 0 || count == 0 || positions == nullptr)
        return;
    float ox = std::numeric_limits<float>::max();
    float oy = std::numeric_limits<float>::max();
    for (uint32_t i = 0; i < count; ++i) {
        ox = std::min(ox, positions[i].x);
        oy = std::min(oy, positions[i].y);
    }
    SetOrigin2D(ox, oy);
    ResetBucketSizes();
    for (uint32_t i = 0; i < count; ++i)
        AppendToBucket(GetPointBucket(positions[i]), i);
}

void Mesh2DVoxel::InsertTriangleBoxes(const std::vector<TriangleBox>& boxes)
{
    iKind = KindTriangles;
    if (uiBucketCount == 0 || boxes.empty())
        return;
    float ox = std::numeric_limits<float>::max();
    float oy = std::numeric_limits<float>::max();
    for (const TriangleBox& box : boxes) {
        ox = std::min(ox, box.fMinX);
        oy = std::min(oy, box.fMinY);
    }
    SetOrigin2D(ox, oy);
    ResetBucketSizes();
    if (!(fCellSize > 0.0f) || !std::isfinite(fCellSize))
        return;
    for (size_t i = 0; i < boxes.size(); ++i) {
        int32_t x0, y0, x1, y1;
        GetCellCoordinates(vec2(boxes[i].fMinX, boxes[i].fMinY), x0, y0);
        GetCellCoordinates(vec2(boxes[i].fMaxX, boxes[i].fMaxY), x1, y1);
        for (int64_t x = x0; x <= x1; ++x) {
            for (int64_t y = y0; y <= y1; ++y)
                AppendToBucket(GetBucketIndex(static_cast<int32_t>(x), static_cast<int32_t>(y)),
                               static_cast<uint32_t>(i));
        }
    }
}

uint32_t Mesh2DVoxel::GetPointBucket(const vec2& point) const
{
    int32_t x, y;
    GetCellCoordinates(point, x, y);
    return GetBucketIndex(x, y);
}

} // namespace Quilvane
