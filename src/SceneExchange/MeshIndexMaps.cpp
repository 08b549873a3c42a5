/*
 * Looks up and resets the index records that the mesh export of the cloth shares. Lookups search
 * with find and leave the maps unchanged, so asking for an unknown key never registers it.
 */
#include "SceneExchange/MeshIndexMaps.h"

#include "Source/Avatar/SkinController.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/Mesh/Shape.h"

namespace Quilvane {

void MeshIndexMaps::Clear()
{
    // Vertex numbers and texture-coordinate bases hold for one export only, so every record is
    // dropped together.
    vertexMap.clear();
    writtenMap.clear();
    texCoordStartBefore.clear();
    texCoordStartAfter.clear();
    normals.clear();
    vertexCount = 0;
    patternCount = 0;
    patterns.clear();
    objectKeys.clear();
}

int MeshIndexMaps::FindVertexIndex(const VertexKey& key) const
{
    const auto found = vertexMap.find(key);
    return found != vertexMap.end() ? found->second : -1;
}

bool MeshIndexMaps::IsWritten(const VertexKey& key) const
{
    const auto found = writtenMap.find(key);
    return found != writtenMap.end() && found->second;
}

int MeshIndexMaps::KeyOfShape(int objectIndex) const
{
    const auto found = objectKeys.find(objectIndex);
    return found != objectKeys.end() ? found->second : -1;
}

bool IsSkinDeformedShape(const MatShape* shape)
{
    // A null shape, or one without geometry, counts as not deformed by a skin and so falls to the
    // garment.
    const Shape* geometry = shape ? shape->GetShape() : nullptr;
    return geometry && dynamic_cast<const SkinController*>(geometry->GetController()) != nullptr;
}

} // namespace Quilvane
