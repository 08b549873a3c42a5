#include "Source/PatternEditor/Fabric/FabricFromMtl.h"

#include "Source/Common/MeshExchange/MtlLoader.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/Texture.h"
#include "Source/PatternEditor/Fabric/Fabric.h"

namespace Quilvane {

Fabric* MakeFabricFromMtlMaterial(const MtlLoader* library, int materialIndex)
{
    auto* fabric = new Fabric();
    if (library == nullptr || materialIndex < 0 || static_cast<size_t>(materialIndex) >= library->GetMaterials().size())
        return fabric;
    const MtlMaterial& source = library->GetMaterials()[static_cast<size_t>(materialIndex)];
    if (FaceMaterial* front = fabric->GetFaceMaterialRaw(kFaceFront))
        front->CopyMaterial(source.material, false);
    // The map path is only text until here; a missing file leaves the colour
    // alone.
    const QString diffuse = source.ResolveMapPath(source.diffuseMap);
    if (!diffuse.isEmpty()) {
        // Listed with the document's textures, which free it once unused.
        auto* texture = new Texture(diffuse, QString());
        Library::GetInstance()->AppendTexture(texture);
        fabric->SetFaceBaseTexture(texture, kFaceFront);
    }
    // Named last: the face materials take the fabric's name.
    fabric->SetFabricName(source.name);
    return fabric;
}

std::shared_ptr<Fabric> MakeSharedFabric(Fabric* fabric)
{
    return std::shared_ptr<Fabric>(fabric);
}

} // namespace Quilvane
