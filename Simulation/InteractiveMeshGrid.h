#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <vector>

#include "Simulation/Voxel.h"

namespace Quilvane {

// A grid of an InteractiveMesh: the Voxel with the fills from the boxes of
// the mesh's vertex, edge and triangle records (vBoxMin, vBoxMax). Each fill
// sets the kind, takes the smallest lower box corner of what it inserts as
// the origin, empties every bucket and files each element, by its index,
// in the bucket of every cell of its box (x outermost, then y, then z). On a
// grid without buckets, or with a count of 0, a fill only sets the kind.
class InteractiveMeshGrid : public Voxel {
public:
    // Kind 0: vertex records; kinds 0 and 2 take the same optional byte
    // filter as the edges.
    template <class Records, class Filter = std::nullptr_t>
    void InsertVertices(uint32_t count, const Records& records, const Filter& filter = nullptr)
    {
        FillRecords(KindPoints, count, records, filter);
    }
    // Kind 1: edge records; with a byte filter (pointer or vector, null or
    // empty for none) only edges whose byte is not zero take part.
    template <class Records, class Filter = std::nullptr_t>
    void InsertEdges(uint32_t count, const Records& records, const Filter& filter = nullptr)
    {
        FillRecords(KindEdges, count, records, filter);
    }
    // Kind 2: triangle records.
    template <class Records, class Filter = std::nullptr_t>
    void InsertTriangles(uint32_t count, const Records& records, const Filter& filter = nullptr)
    {
        FillRecords(KindTriangles, count, records, filter);
    }

private:
    template <class Filter>
    static bool Takes(const Filter& filter, uint32_t i)
    {
        if constexpr (std::is_same_v<Filter, std::nullptr_t>) {
            return true;
        } else if constexpr (std::is_pointer_v<Filter>) {
            return filter == nullptr || filter[i] != 0;
        } else {
            return filter.empty() || filter[i] != 0;
        }
    }

    template <class Records, class Filter>
    void FillRecords(int32_t kind, uint32_t count, const Records& records, const Filter& filter)
    {
        iKind = kind;
        if (GetBucketCount() == 0 || count == 0)
            return;
        const float top = std::numeric_limits<float>::max();
        vOrigin = vec3(top, top, top);
        for (uint32_t i = 0; i < count; ++i) {
            if (!Takes(filter, i))
                continue;
            const vec3& lo = records[i].vBoxMin;
            vOrigin.x = lo.x < vOrigin.x ? lo.x : vOrigin.x;
            vOrigin.y = lo.y < vOrigin.y ? lo.y : vOrigin.y;
            vOrigin.z = lo.z < vOrigin.z ? lo.z : vOrigin.z;
        }
        ResetBucketSizes();
        for (uint32_t i = 0; i < count; ++i) {
            if (Takes(filter, i))
                FileBox(records[i].vBoxMin, records[i].vBoxMax, i);
        }
    }

    // A box over more cells than a few times the buckets is filed once in
    // every bucket instead: the same candidates at a bounded cost.
    void FileBox(const vec3& boxMin, const vec3& boxMax, uint32_t element);
};

} // namespace Quilvane
