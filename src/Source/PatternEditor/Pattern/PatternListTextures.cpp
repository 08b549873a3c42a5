// The textures the patterns of a list show, through their fabrics.
#include "Source/Ingredient/Material/Texture.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Fabric/Material2D.h"
#include "Source/PatternEditor/Fabric/PrintTexture.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Pattern/PatternList.h"

namespace Quilvane {

namespace {

// Calls visit on the fabric of each pattern of the list and of each of its
// prints.
template <class Visit>
void ForEachPieceFabric(const PatternList& list, Visit visit)
{
    // A fabric used by several patterns or prints is visited once per use, so visit must cope with
    // repeats.
    for (Shape2D* shape : list) {
        auto* pattern = dynamic_cast<Pattern*>(shape);
        if (pattern == nullptr)
            continue;
        // A pattern without a fabric of its own still has its prints visited.
        if (pattern->HasFabric())
            visit(*pattern->GetFabricConst());
        for (PrintTexture* print : pattern->listPrintTexture) {
            if (print != nullptr && print->HasFabric())
                visit(*print->GetFabricConst());
        }
    }
}

} // namespace

// Adds to the set without clearing it; what counts as a texture is left to each fabric.
void PatternList::CollectFabricTextures(TextureSet& out) const
{
    ForEachPieceFabric(*this, [&out](const Fabric& fabric) { fabric.CollectTextures(out); });
}

// Narrower than CollectFabricTextures: only the base colour, normal map and roughness textures of
// each face material are taken. The set is added to, not cleared.
void PatternList::CollectMaterialTextures(TextureSet& out) const
{
    ForEachPieceFabric(*this, [&out](const Fabric& fabric) {
        for (unsigned int face = 0; face < kFaceCount; ++face) {
            // Faces the fabric lacks are skipped before their material is asked for.
            if (!fabric.HasFace(face))
                continue;
            const FaceMaterial* material = fabric.GetFaceMaterial(face);
            if (material == nullptr)
                continue;
            for (int kind : {kTextureBaseColor, kTextureNormalMap, kTextureRoughness}) {
                // A kind the material does not have gives null, which must not enter the set.
                if (Texture* texture = material->FindTextureByType(kind))
                    out.insert(texture);
            }
        }
    });
}

} // namespace Quilvane
