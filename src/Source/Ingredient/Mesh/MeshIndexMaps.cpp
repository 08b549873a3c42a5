/*
 * Resets the export's index tables and counts together, and looks up written flags without adding
 * absent keys, unlike GetVertexIndex.
 */
#include "Source/Ingredient/Mesh/MeshIndexMaps.h"

namespace Quilvane {

void MeshIndexMaps::Clear()
{
    vertexMap.clear();
    writtenMap.clear();
    texCoordStartBefore.clear();
    texCoordStartAfter.clear();
    normals.clear();
    vertexCount = 0;
    patternCount = 0;
}

bool MeshIndexMaps::IsWritten(const VertexKey& key) const
{
    const auto found = writtenMap.find(key);
    return found != writtenMap.end() && found->second;
}

} // namespace Quilvane
