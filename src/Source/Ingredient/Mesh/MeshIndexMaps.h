#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "Simulation/Base/MathTypes.h"

namespace Quilvane {

// The index bookkeeping of a mesh export of the cloth: which exported vertex
// each pattern vertex becomes, which pattern vertices are written (one per
// welded class), the seam-shared normals and, filled by the export itself,
// where each group's texture coordinates start.
class MeshIndexMaps {
public:
    // (pattern self index, pattern vertex).
    using VertexKey = std::pair<int, int>;

    void Clear();

    // The exported vertex of a pattern vertex; an absent key becomes a new
    // entry with value 0, as the writers expect.
    int GetVertexIndex(const VertexKey& key) { return vertexMap[key]; }
    // Whether the vertex is written itself (false for an absent key).
    bool IsWritten(const VertexKey& key) const;

    std::map<VertexKey, int> vertexMap;
    std::map<VertexKey, bool> writtenMap;
    // Group key (a pattern self index, or the group number of meshes
    // without pattern) to the first texture coordinate of the group, before
    // and after its block.
    std::map<int, int> texCoordStartBefore;
    std::map<int, int> texCoordStartAfter;
    // Per pattern self index, a normal per vertex, shared across welds.
    std::vector<std::vector<vec3>> normals;
    // Exported vertices (the largest vertex number + 1) and patterns.
    uint32_t vertexCount = 0;
    uint32_t patternCount = 0;
};

} // namespace Quilvane
