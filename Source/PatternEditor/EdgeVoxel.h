#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Simulation/Base/MathTypes.h"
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
    // The same filing for count boxes; the origin is the smallest minimum.
    void InsertBoxes(uint32_t count, const vec2* minima, const vec2* maxima);
    // As InsertBoxes with the origin given.
    void InsertBoxesAt(uint32_t count, const vec2* minima, const vec2* maxima, float originX, float originY);
    // Records that carry their box: boxOf(record) gives (min x, min y, max
    // x, max y). Serves segment records and edge records alike.
    template <typename Records, typename BoxOf>
    void InsertSegmentRecords(const Records& records, BoxOf boxOf)
    {
        std::vector<vec2> minima;
        std::vector<vec2> maxima;
        minima.reserve(records.size());
        maxima.reserve(records.size());
        for (const auto& record : records) {
            const vec4 box = boxOf(record);
            minima.push_back(vec2(box.x, box.y));
            maxima.push_back(vec2(box.z, box.w));
        }
        InsertBoxes(static_cast<uint32_t>(minima.size()), minima.data(), maxima.data());
    }
    template <typename Edges, typename BoxOf>
    void InsertSegmentEdges(const Edges& edges, BoxOf boxOf)
    {
        InsertSegmentRecords(edges, boxOf);
    }

private:
    // With origin null the smallest minimum is the origin.
    void FileBoxes(size_t count, const vec2* minima, const vec2* maxima, const vec2* origin);
};

} // namespace Quilvane
