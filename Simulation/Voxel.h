#pragma once

#include <cstdint>
#include <vector>

#include "Simulation/MathTypes.h"

namespace Quilvane {

// The spatial hash of proximity searches: a uniform grid whose cells are not
// stored but hashed into a prime number of buckets, each a growable array of
// element indices. A fill replaces the whole content; callers turn a query
// box into a range of cells, hash each cell and read the indices in those
// buckets as candidates. Candidates are not exact (an element is listed in
// every cell its box touches, cells share buckets, an index may repeat), so
// callers test the candidates themselves.
//
// Cell coordinates of a point are (p − origin) / cell size per axis,
// truncated toward zero; cell (x, y) lives in bucket
// (33·x + y + 5859909) mod bucket count, in wrapping unsigned 32-bit
// arithmetic.
class Voxel {
public:
    // What the last fill inserted.
    enum Kind : int32_t { KindPoints = 0, KindEdges = 1, KindTriangles = 2 };

    // Empty: no buckets, bucket count and step 0.
    Voxel() = default;
    Voxel(const Voxel&) = delete;
    Voxel& operator=(const Voxel&) = delete;
    virtual ~Voxel();

    // Allocates the prime nearest to the request (the larger on a tie; 2
    // and 3 are never chosen, so 0, 1 and 2 give one bucket), each bucket
    // with room for one step of entries and empty. Replaces what was there.
    // A step below 1 counts as 1.
    void Init(int requestedBucketCount, int bucketStep);
    // Frees every bucket; the grid is empty again.
    void Clear();

    void SetCellSize(float size) { fCellSize = size; }
    float GetCellSize() const { return fCellSize; }
    void SetOrigin2D(float x, float y);
    const vec3& GetOrigin() const { return vOrigin; }
    int32_t GetKind() const { return iKind; }

    void GetCellCoordinates(const vec2& point, int32_t& x, int32_t& y) const;
    // The bucket of cell (x, y); the grid must have buckets.
    uint32_t GetBucketIndex(int32_t x, int32_t y) const;

    uint32_t GetBucketCount() const { return uiBucketCount; }
    uint32_t GetBucketStep() const { return uiBucketStep; }
    // Number of indices used in bucket j, and room for them (a multiple of
    // the step).
    uint32_t GetBucketSize(uint32_t j) const { return arrBucketSize[j]; }
    uint32_t GetBucketCapacity(uint32_t j) const { return static_cast<uint32_t>(arrBucket[j].size()); }
    // The first GetBucketSize(j) entries are the indices of bucket j.
    const uint32_t* GetBucket(uint32_t j) const { return arrBucket[j].data(); }

    // The prime that Init takes for a request.
    static uint32_t ChooseBucketCount(int requestedBucketCount);

    // 3D grid over triangles (kind 2): Init with the request and step, cell
    // edge = mean extent of the triangle boxes (x, y and z extents, each box
    // widened by `margin` on every side, over 3 × triangle count), origin =
    // smallest box corner, each triangle filed in the bucket of every cell
    // its box covers. `positions` holds 3 floats per vertex, `indices` 3 per
    // triangle. False, with nothing filed, when that mean is below 1e-5.
    bool BuildFromTriangles(int requestedBucketCount, int bucketStep, uint32_t vertexCount,
                            uint32_t triangleCount, const float* positions, const uint32_t* indices,
                            float margin);
    // The bucket of 3D cell (x, y, z); the grid must have buckets.
    uint32_t GetBucketIndex3D(int32_t x, int32_t y, int32_t z) const;
    void GetCellCoordinates3D(const vec3& point, int32_t& x, int32_t& y, int32_t& z) const;

protected:
    // Every bucket empty, arrays kept.
    void ResetBucketSizes();
    // Appends an element index to a bucket, growing it by one step when full.
    void AppendToBucket(uint32_t j, uint32_t element);

    int32_t iKind = KindPoints;
    float fCellSize = 0.0f;
    uint32_t uiBucketStep = 0;
    std::vector<std::vector<uint32_t>> arrBucket;
    std::vector<uint32_t> arrBucketSize;
    uint32_t uiBucketCount = 0;
    vec3 vOrigin{0.0f, 0.0f, 0.0f};
};

} // namespace Quilvane
