#pragma once

#include <vector>

#include "Simulation/MathTypes.h"
#include "Simulation/Voxel.h"

namespace Quilvane {

// A Voxel over the bounding boxes of edges or segments. Its user initialises
// it (bucket count and step) and sets the cell size, then fills it and reads
// the buckets itself; element indices are positions in the user's list.
class EdgeVoxel : public Voxel {
public:
    EdgeVoxel() = default;
    ~EdgeVoxel() override = default;

    // Fills the grid with the n − 1 segments of a polyline of n points, given
    // each segment's box (minima[i], maxima[i]). The origin becomes the
    // smallest box corner; segment i goes into every cell from its minimum's
    // cell to its maximum's, both inclusive. Nothing is inserted without
    // buckets, without a usable cell size, or for fewer than two points.
    void InsertPolyline(const std::vector<vec2>& points, const std::vector<vec2>& minima,
                        const std::vector<vec2>& maxima);
};

} // namespace Quilvane
