/*
 * Files an element under the cells its box spans, from the lower corner's cell to the upper
 * corner's, or in every bucket once the span is too large.
 */
#include "Simulation/InteractiveMeshGrid.h"

namespace Quilvane {

void InteractiveMeshGrid::FileBox(const vec3& boxMin, const vec3& boxMax, uint32_t element)
{
    int32_t lo[3], hi[3];
    GetCellCoordinates3D(boxMin, lo[0], lo[1], lo[2]);
    GetCellCoordinates3D(boxMax, hi[0], hi[1], hi[2]);
    // In double, because the product of three 32-bit spans can exceed even a 64-bit integer.
    const double cells = (static_cast<double>(hi[0]) - lo[0] + 1.0) * (static_cast<double>(hi[1]) - lo[1] + 1.0)
                         * (static_cast<double>(hi[2]) - lo[2] + 1.0);
    // With 100 buckets the limit is 400 cells: a span of 8 × 8 × 8 = 512 goes once into each
    // bucket instead.
    if (!(cells <= 4.0 * static_cast<double>(GetBucketCount()))) {
        for (uint32_t j = 0; j < GetBucketCount(); ++j)
            AppendToBucket(j, element);
        return;
    }
    // 64-bit counters: a box that ends at the largest cell coordinate must
    // not wrap around.
    for (int64_t x = lo[0]; x <= hi[0]; ++x)
        for (int64_t y = lo[1]; y <= hi[1]; ++y)
            for (int64_t z = lo[2]; z <= hi[2]; ++z)
                AppendToBucket(GetBucketIndex3D(static_cast<int32_t>(x), static_cast<int32_t>(y),
                                                static_cast<int32_t>(z)),
                               element);
}

} // namespace Quilvane
