#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "Simulation/Base/MathTypes.h"

namespace Quilvane {

class MatShape;
class Pattern;

// The index bookkeeping of a mesh export of the cloth: which exported vertex
// each pattern vertex becomes, which pattern vertices are written (one per
// welded class), the seam-shared normals and, filled by the export itself,
// where each group's texture coordinates start. One record serves one export.
//
// The fields under the names the export writers use elsewhere:
//   vertexMap           the welded index of a vertex key
//   writtenMap          whether the vertex key is the kept one of its class
//   texCoordStartBefore the texture-coordinate base of a shape key
//   texCoordStartAfter  the texture-coordinate end of a shape key
//   normals             the vertex normals, one list per pattern index
//   patternCount        the number of normal lists
// A shape key is a pattern's self index; shapes without a pattern take the
// keys above the largest pattern key, one each (see KeyOfShape).
class MeshIndexMaps {
public:
    // (shape key, vertex number within that shape's mesh).
    using VertexKey = std::pair<int, int>;

    void Clear();

    // The exported vertex of a pattern vertex; an absent key becomes a new
    // entry with value 0, as the writers expect.
    int GetVertexIndex(const VertexKey& key) { return vertexMap[key]; }
    // The exported vertex, or -1 for a key the fill did not register (the
    // export then drops the face rather than guess a vertex).
    int FindVertexIndex(const VertexKey& key) const;
    // Whether the vertex is written itself (false for an absent key).
    bool IsWritten(const VertexKey& key) const;
    // The shape key the fill gave the object at objectIndex of the export
    // options' object list; -1 for an object it did not register. The fill
    // and every export look keys up here, so the two cannot disagree.
    int KeyOfShape(int objectIndex) const;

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
    // The cloth controller's patterns that the export writes, in the order
    // of the options' object list (not owned).
    std::vector<Pattern*> patterns;
    // Index in the options' object list to its shape key.
    std::map<int, int> objectKeys;
};

// Whether the controller that moves the shape's geometry is a skin: such
// shapes are the avatar's, which a garment export leaves to the avatar export.
bool IsSkinDeformedShape(const MatShape* shape);

} // namespace Quilvane
