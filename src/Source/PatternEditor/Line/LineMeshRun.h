#pragma once

#include <cstdint>
#include <vector>

namespace Quilvane {

// The run of cloth-mesh points a line holds, with its tables: the mesh
// vertices in order along the line, one edge flag per vertex, and the 3D and
// flat ratios that place each vertex along the line (empty when unknown).
struct LineMeshRun {
    std::vector<uint32_t> indices;
    std::vector<bool> edgeFlags;
    std::vector<float> ratios;
    std::vector<float> flatRatios;
};

} // namespace Quilvane
