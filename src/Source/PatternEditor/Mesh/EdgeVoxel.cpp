/*
 * Bounding boxes are filed into the cells of a grid by their position in the input. The public
 * methods reduce unusable input to a count of 0 and pass on to FileBoxes, which empties the
 * buckets, places the origin and appends each index. Buckets and cell size must be set beforehand.
 */
#include "Source/PatternEditor/Mesh/EdgeVoxel.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace Quilvane {

void EdgeVoxel::InsertPolyline(const std::vector<vec2>& points, const std::vector<vec2>& minima,
                               const std::vector<vec2>& maxima)
{
    // The shortest list decides: 5 points with 4 minima and 3 maxima file 3 boxes.
    const size_t count = points.size() < 2 ? 0 : std::min({points.size() - 1, minima.size(), maxima.size()});
    FileBoxes(count, minima.data(), maxima.data(), nullptr);
}

void EdgeVoxel::InsertBoxes(uint32_t count, const vec2* minima, const vec2* maxima)
{
    FileBoxes(minima && maxima ? count : 0, minima, maxima, nullptr);
}

void EdgeVoxel::InsertBoxesAt(uint32_t count, const vec2* minima, const vec2* maxima, float originX, float originY)
{
    const vec2 origin(originX, originY);
    FileBoxes(minima && maxima ? count : 0, minima, maxima, &origin);
}

void EdgeVoxel::FileBoxes(size_t count, const vec2* minima, const vec2* maxima, const vec2* origin)
{
    iKind = KindEdges;
    if (uiBucketCount == 0)
        return;
    // Done before the checks below, so a refused fill does not leave the previous entries behind.
    ResetBucketSizes();
    // A cell size that is not a positive number would put one box into
    // unboundedly many cells.
    if (!(fCellSize > 0.0f) || !std::isfinite(fCellSize))
        return;
    if (count == 0)
        return;

    if (origin) {
        SetOrigin2D(origin->x, origin->y);
    } else {
        float ox = std::numeric_limits<float>::max();
        float oy = std::numeric_limits<float>::max();
        for (size_t i = 0; i < count; ++i) {
            ox = std::min(ox, minima[i].x);
            oy = std::min(oy, minima[i].y);
        }
        SetOrigin2D(ox, oy);
    }

    for (size_t i = 0; i < count; ++i) {
        int32_t x0, y0, x1, y1;
        GetCellCoordinates(minima[i], x0, y0);
        GetCellCoordinates(maxima[i], x1, y1);
        // A box inverted in x is skipped here; one inverted in y files nothing because the inner
        // loop does not run.
        if (x1 < x0)
            continue;
        // The counters are 64-bit so that a box ending at the largest int32_t cell still ends the
        // loop.
        for (int64_t x = x0; x <= x1; ++x) {
            for (int64_t y = y0; y <= y1; ++y)
                AppendToBucket(GetBucketIndex(static_cast<int32_t>(x), static_cast<int32_t>(y)),
                               static_cast<uint32_t>(i));
        }
    }
}

} // namespace Quilvane
