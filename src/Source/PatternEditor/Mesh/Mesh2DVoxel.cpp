#include "Source/PatternEditor/Mesh/Mesh2DVoxel.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace Quilvane {

void Mesh2DVoxel::InsertPoints(uint32_t count, const vec2* positions)
{
    InsertPoints2D(count, positions);
}

void Mesh2DVoxel::InsertTriangleBoxes(const std::vector<Mesh2DTriangleBox>& boxes)
{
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
