#include "Source/Common/MeshExchange/MtlMaterial.h"

#include "Source/Common/MeshExchange/MtlLoader.h"

namespace Quilvane {

MtlMaterial::MtlMaterial(const MtlMaterial& other)
    : name(other.name)
    , ambientMap(other.ambientMap)
    , diffuseMap(other.diffuseMap)
    , specularMap(other.specularMap)
    , opacityMap(other.opacityMap)
    , folder(other.folder)
{
    // Material's copy constructor takes only the element and the textures;
    // CopyFrom takes the colour, opacity and shading values as well.
    material.CopyFrom(other.material);
    material.SetName(other.material.GetName());
}

MtlMaterial& MtlMaterial::operator=(const MtlMaterial& other)
{
    if (this == &other)
        return *this;
    name = other.name;
    // Material has no assignment; CopyFrom takes the values and textures.
    material.CopyFrom(other.material);
    material.SetName(other.material.GetName());
    ambientMap = other.ambientMap;
    diffuseMap = other.diffuseMap;
    specularMap = other.specularMap;
    opacityMap = other.opacityMap;
    folder = other.folder;
    return *this;
}

QString MtlMaterial::ResolveMapPath(const QString& mapPath) const
{
    return ResolveFileInFolder(folder, mapPath);
}

} // namespace Quilvane
