#pragma once

#include <cstdint>
#include <vector>

#include "Simulation/Base/MathTypes.h"
#include "Simulation/Voxel.h"

namespace Quilvane {

// One record per triangle of a 2D mesh: the triangle's corners and its box
// over the rest positions, widened by 0.1 mm on every side (36 bytes).
struct Mesh2DTriangleBox {
    uint32_t uiIndex = 0;
    uint32_t uiCorner[3] = {0, 0, 0};
    float fMinX = 0.0f;
    float fMinY = 0.0f;
    float fMaxX = 0.0f;
    float fMaxY = 0.0f;
    uint32_t uiFlag = 0;
};

// The flat grid of a 2D mesh: points (vertex welding) or triangle boxes
// (point location). It copies and moves as a Voxel does, so a mesh that
// holds one stays copyable.
class Mesh2DVoxel : public Voxel {
public:
    Mesh2DVoxel() = default;
    Mesh2DVoxel(const Mesh2DVoxel&) = default;
    Mesh2DVoxel(Mesh2DVoxel&&) noexcept = default;
    Mesh2DVoxel& operator=(const Mesh2DVoxel&) = default;
    Mesh2DVoxel& operator=(Mesh2DVoxel&&) noexcept = default;
    ~Mesh2DVoxel() override = default;

    // Kind 0. Nothing without buckets or points. Origin = (smallest x,
    // smallest y); point i goes into the bucket of its cell.
    void InsertPoints(uint32_t count, const vec2* positions);
    // Kind 2. Nothing without buckets or boxes. Origin = (smallest minX,
    // smallest minY); the record's position in the vector goes into the
    // bucket of every cell its box covers. A cell size that is not a
    // positive finite number inserts nothing (a box would cover unboundedly
    // many cells).
    void InsertTriangleBoxes(const std::vector<Mesh2DTriangleBox>& boxes);

    // The bucket of the cell that holds the point; the grid must have buckets.
    uint32_t GetPointBucket(const vec2& point) const;
};

} // namespace Quilvane
