#pragma once

// A rectangular cloth sheet for solver tests and benchmarks: a grid in the
// x–z plane (y up) whose triangulation is mirror-symmetric about the middle
// of x, with its pattern (x, z) and the bending wings of its interior edges.

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "Simulation/DeforQuilvane.h"

namespace Quilvane::Testing {

struct ClothSheet {
    uint32_t cols = 0, rows = 0;
    std::vector<float> positions; // xyz per vertex
    std::vector<float> pattern; // xyz per vertex: (x, z, 0)
    std::vector<uint32_t> triangles;
    std::vector<BendingWing> wings;

    uint32_t VertexCount() const { return cols * rows; }
    uint32_t TriangleCount() const { return static_cast<uint32_t>(triangles.size() / 3); }
    uint32_t Vertex(uint32_t i, uint32_t j) const { return j * cols + i; }
};

inline ClothSheet MakeSheet(uint32_t cols, uint32_t rows, float spacing)
{
    ClothSheet s;
    s.cols = cols;
    s.rows = rows;
    for (uint32_t j = 0; j < rows; ++j) {
        for (uint32_t i = 0; i < cols; ++i) {
            const float x = static_cast<float>(i) * spacing, z = static_cast<float>(j) * spacing;
            s.positions.insert(s.positions.end(), {x, 0.0f, z});
            s.pattern.insert(s.pattern.end(), {x, z, 0.0f});
        }
    }
    const uint32_t cells = cols - 1;
    for (uint32_t j = 0; j + 1 < rows; ++j) {
        for (uint32_t i = 0; i + 1 < cols; ++i) {
            const uint32_t a = s.Vertex(i, j), b = s.Vertex(i + 1, j), c = s.Vertex(i + 1, j + 1),
                           d = s.Vertex(i, j + 1);
            if (2 * i < cells)
                s.triangles.insert(s.triangles.end(), {a, b, c, a, c, d});
            else
                s.triangles.insert(s.triangles.end(), {a, b, d, b, c, d});
        }
    }
    s.wings = BuildBendingWings(s.triangles);
    return s;
}

// Sets a solver up from the sheet with default fabric and parameters.
inline bool SetupSheet(DeforQuilvane& solver, const ClothSheet& s, const DeforQuilvaneProperty& parameters, int threads,
                       bool withWings = true)
{
    const uint32_t v = s.VertexCount(), t = s.TriangleCount();
    return solver.SetupCloth(v, v, s.positions.data(), v, s.pattern.data(), t, t, s.triangles.data(), nullptr, nullptr,
                             withWings ? s.wings : std::vector<BendingWing>(), 0, nullptr, nullptr, 0, nullptr, nullptr,
                             nullptr, {}, {}, {}, {}, {}, parameters, threads);
}

// Parameters without the collision passes (they arrive with the collision work).
inline DeforQuilvaneProperty QuietParameters()
{
    DeforQuilvaneProperty p;
    p.bVertexTriangleProximity = false;
    p.bEdgeEdgeProximity = false;
    p.bPreIntersectionResolution = false;
    p.bVertexTriangleSelfCollision = false;
    p.bEdgeEdgeSelfCollision = false;
    return p;
}

} // namespace Quilvane::Testing
