#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_set>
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

    // visit(edges[i], edges[j], i) for every edge i and every entry j with
    // i < j < edges.size() filed in a cell of i's box (fMinX, fMinY) to
    // (fMaxX, fMaxY). An entry filed in several of those cells is met once
    // per cell; callers that must see a pair once keep their own mark. A
    // false from visit ends the walk, which then gives false.
    template <typename Edge, typename Visit>
    bool ForEachLaterEdgeInCells(std::vector<Edge>& edges, Visit visit) const
    {
        for (size_t i = 0; i < edges.size(); ++i) {
            int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
            GetCellCoordinates(vec2(edges[i].fMinX, edges[i].fMinY), x0, y0);
            GetCellCoordinates(vec2(edges[i].fMaxX, edges[i].fMaxY), x1, y1);
            for (int32_t cx = x0; cx <= x1; ++cx) {
                for (int32_t cy = y0; cy <= y1; ++cy) {
                    const uint32_t bucket = GetBucketIndex(cx, cy);
                    const uint32_t* entries = GetBucket(bucket);
                    const uint32_t count = GetBucketSize(bucket);
                    for (uint32_t k = 0; k < count; ++k) {
                        const uint32_t j = entries[k];
                        if (j <= i || j >= edges.size())
                            continue;
                        if (!visit(edges[i], edges[j], i))
                            return false;
                    }
                }
            }
        }
        return true;
    }

    // The entries below limit of the cell that holds p, each once, in filing
    // order. A false from visit ends the walk, which then gives false.
    template <typename Visit>
    bool ForEachEntryAt(const vec2& p, size_t limit, Visit visit) const
    {
        int32_t cx = 0;
        int32_t cy = 0;
        GetCellCoordinates(p, cx, cy);
        const uint32_t bucket = GetBucketIndex(cx, cy);
        const uint32_t* entries = GetBucket(bucket);
        const uint32_t count = GetBucketSize(bucket);
        std::unordered_set<uint32_t> seen;
        for (uint32_t k = 0; k < count; ++k) {
            const uint32_t q = entries[k];
            if (q >= limit || !seen.insert(q).second)
                continue;
            if (!visit(q))
                return false;
        }
        return true;
    }

private:
    // With origin null the smallest minimum is the origin.
    void FileBoxes(size_t count, const vec2* minima, const vec2* maxima, const vec2* origin);
};

} // namespace Quilvane
