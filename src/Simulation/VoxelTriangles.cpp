// Grids built straight from a triangle list: one grown box per triangle, the
// cell size given or taken from the boxes, then the boxes filed.

#include <algorithm>
#include <cmath>

#include "Simulation/Mesh.h"
#include "Simulation/Voxel.h"

namespace Quilvane {

// Common path of the public builders: position maps a vertex index to its point, and a null
// cellSize asks for the mean box edge as the cell size. Init has already run when a build is
// refused, so false does not mean the grid was left as it was.
template <class Position>
bool Voxel::BuildBoxes(int requestedBucketCount, int bucketStep, uint32_t vertexCount, uint32_t triangleCount,
                       Position position, const uint32_t* indices, const float* cellSize, float margin)
{
    Init(requestedBucketCount, bucketStep);
    if (triangleCount == 0 || indices == nullptr)
        return false;

    std::vector<TriangleBox> boxes(triangleCount);
    std::vector<int8_t> valid(triangleCount, 1);
    double extentSum = 0.0;
    uint32_t validCount = 0;
    for (uint32_t t = 0; t < triangleCount; ++t) {
        TriangleBox& box = boxes[t];
        const uint32_t* c = indices + 3u * static_cast<size_t>(t);
        std::copy(c, c + 3, box.uiIndex);
        // A triangle with an index out of range keeps its slot with its flag cleared, so box t
        // still belongs to triangle t, and it adds nothing to the mean.
        if (c[0] >= vertexCount || c[1] >= vertexCount || c[2] >= vertexCount) {
            valid[t] = 0;
            continue;
        }
        const vec3 p0 = position(c[0]), p1 = position(c[1]), p2 = position(c[2]);
        box.vBoxMin = vec3(std::min({p0.x, p1.x, p2.x}) - margin, std::min({p0.y, p1.y, p2.y}) - margin,
                           std::min({p0.z, p1.z, p2.z}) - margin);
        box.vBoxMax = vec3(std::max({p0.x, p1.x, p2.x}) + margin, std::max({p0.y, p1.y, p2.y}) + margin,
                           std::max({p0.z, p1.z, p2.z}) + margin);
        // Summed in double, since a float total over many triangles would lose small edges. The
        // margins count too: a flat triangle of 10 by 4 by 0 with margin 1 adds 12 + 6 + 2 = 20, a
        // mean edge of about 6.67.
        extentSum += static_cast<double>(box.vBoxMax.x - box.vBoxMin.x) + (box.vBoxMax.y - box.vBoxMin.y) +
                     (box.vBoxMax.z - box.vBoxMin.z);
        ++validCount;
    }
    if (validCount == 0)
        return false;
    const float mean = static_cast<float>(extentSum / (3.0 * static_cast<double>(validCount)));
    // Also refuses NaN extents.
    if (!(mean >= 1e-5f))
        return false;
    // The extent test above runs even when the caller gives the size, so nearly pointlike
    // triangles without margin are refused either way.
    fCellSize = cellSize ? *cellSize : mean;
    if (validCount == triangleCount)
        InsertTriangleBoxes(boxes);
    else
        FillRecords(KindTriangles, triangleCount, boxes, valid);
    return true;
}

bool Voxel::BuildFromTriangles(int requestedBucketCount, int bucketStep, uint32_t triangleCount, const vec3* positions,
                               const uint32_t* indices, float cellSize, float margin)
{
    // With no positions the count drops to zero, so BuildBoxes refuses before the lambda can read
    // the null array.
    if (positions == nullptr)
        triangleCount = 0;
    // No vertex count is known here, so UINT32_MAX lets practically every index pass; the caller
    // must keep the indices within positions.
    return BuildBoxes(
        requestedBucketCount, bucketStep, UINT32_MAX, triangleCount, [positions](uint32_t v) { return positions[v]; },
        indices, &cellSize, margin);
}

bool Voxel::BuildFromTrianglesAutoCell(int requestedBucketCount, int bucketStep, uint32_t triangleCount,
                                       const vec3* positions, const uint32_t* indices, float margin)
{
    if (positions == nullptr)
        triangleCount = 0;
    return BuildBoxes(
        requestedBucketCount, bucketStep, UINT32_MAX, triangleCount, [positions](uint32_t v) { return positions[v]; },
        indices, nullptr, margin);
}

bool Voxel::BuildFromTrianglesAutoCell(int requestedBucketCount, int bucketStep, uint32_t vertexCount,
                                       uint32_t triangleCount, const float* positions, const uint32_t* indices,
                                       float margin)
{
    // A vertex count of zero makes each triangle fail the index test, so the build ends with no
    // valid box and returns false.
    if (positions == nullptr)
        vertexCount = 0;
    const auto position = [positions](uint32_t v) {
        // Widened before multiplying, so the offset of a high vertex does not wrap at 32 bits.
        const float* p = positions + 3u * static_cast<size_t>(v);
        return vec3(p[0], p[1], p[2]);
    };
    return BuildBoxes(requestedBucketCount, bucketStep, vertexCount, triangleCount, position, indices, nullptr, margin);
}

bool Voxel::BuildFromMesh(int requestedBucketCount, int bucketStep, const Mesh& mesh, float margin)
{
    const uint32_t vertexCount = static_cast<uint32_t>(std::min<size_t>(mesh.uiVertexCount, mesh.arrPosition.size()));
    // The division drops an incomplete last triple: 11 indices give at most 3 triangles.
    const uint32_t triangleCount =
        static_cast<uint32_t>(std::min<size_t>(mesh.uiTriangleCount, mesh.arrIndex.size() / 3));
    const vec3* positions = mesh.arrPosition.data();
    return BuildBoxes(
        requestedBucketCount, bucketStep, vertexCount, triangleCount, [positions](uint32_t v) { return positions[v]; },
        mesh.arrIndex.data(), nullptr, margin);
}

} // namespace Quilvane
