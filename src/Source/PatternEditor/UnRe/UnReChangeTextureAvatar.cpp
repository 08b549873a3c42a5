/*
 * Switches the texture of one type on the materials of a set of meshes. Meshes are held by ID;
 * textures are held by ID and pointer, with a reference on each taken in the constructor and given
 * back in the destructor. Undo and redo both run Apply, which puts on the old or new texture of
 * each mesh, or removes that type when there is none, and then refreshes the display.
 */
#include "Source/PatternEditor/UnRe/UnReChangeTextureAvatar.h"

#include <algorithm>

#include "Source/Ingredient/Element/UIDElement.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/Material.h"
#include "Source/Ingredient/Material/Texture.h"
#include "Source/Ingredient/Mesh/MatMesh.h"
#include "Source/PatternEditor/UnRe/UnReChangeFaceMaterialTexture.h"
#include "Source/PatternEditor/UnRe/UndoFunctions.h"

namespace Quilvane {

namespace {

// Gives the held pointer back only if its ID still leads to that same object. The pointer is
// compared and not dereferenced, so it may be stale when passed in.
template <class T>
T* Find(unsigned int id, T* expected)
{
    if (expected == nullptr || id == 0)
        return nullptr;
    return UIDElement::GetInstance()->Find(id) == expected ? expected : nullptr;
}

// Besides collecting the IDs, this takes one reference per non-null entry: a texture listed three
// times gets three.
std::vector<unsigned int> IdsOf(const std::vector<Texture*>& textures)
{
    std::vector<unsigned int> ids;
    for (Texture* texture : textures) {
        ids.push_back(texture != nullptr ? texture->GetID() : 0u);
        if (texture != nullptr)
            texture->IncreaseReferCount();
    }
    return ids;
}

} // namespace

UnReChangeTextureAvatar::UnReChangeTextureAvatar(Editor2D* editor, const QString& text,
                                                 const std::vector<Texture*>& before,
                                                 const std::vector<Texture*>& after,
                                                 const std::vector<MatMesh*>& meshes, int type)
    : UnReFunctionCloth(editor, text)
    , oldTextures(before)
    , newTextures(after)
    , textureType(type)
{
    // All lists are cut to the shortest before IdsOf runs, so references are taken just for the
    // entries that the destructor's loop will visit.
    const size_t count = std::min({before.size(), after.size(), meshes.size()});
    oldTextures.resize(count);
    newTextures.resize(count);
    for (size_t i = 0; i < count; ++i)
        meshIds.push_back(meshes[i] != nullptr ? meshes[i]->GetID() : 0u);
    oldIds = IdsOf(oldTextures);
    newIds = IdsOf(newTextures);
}

UnReChangeTextureAvatar::~UnReChangeTextureAvatar()
{
    for (size_t i = 0; i < meshIds.size(); ++i) {
        // One reference goes back per entry, matching IdsOf; a texture that is no longer found is
        // not touched.
        if (Texture* texture = Find(oldIds[i], oldTextures[i]))
            texture->DecreaseReferCount();
        if (Texture* texture = Find(newIds[i], newTextures[i]))
            texture->DecreaseReferCount();
    }
}

void UnReChangeTextureAvatar::UndoChange(Editor2D* /*editor*/)
{
    Apply(true);
}

void UnReChangeTextureAvatar::RedoChange(Editor2D* /*editor*/)
{
    Apply(false);
}

void UnReChangeTextureAvatar::Apply(bool undo)
{
    for (size_t i = 0; i < meshIds.size(); ++i) {
        auto* mesh = dynamic_cast<MatMesh*>(UIDElement::GetInstance()->Find(meshIds[i]));
        Material* material = mesh != nullptr ? mesh->GetMaterial() : nullptr;
        if (material == nullptr)
            continue;
        // Null means either that the mesh had no texture on this side or that the texture is gone;
        // both lead to the removal below.
        Texture* texture = undo ? Find(oldIds[i], oldTextures[i]) : Find(newIds[i], newTextures[i]);
        if (texture != nullptr) {
            texture->SetTextureType(textureType);
            material->AddTexture(texture);
        } else {
            RemoveTexturesOfKindOnly(*material, textureType);
            // For a normal map, removing the textures is not enough: the material's generated
            // normal intensity is set to 0 as well.
            if (textureType == kTextureNormalMap)
                material->SetGeneratedNormalIntensity(0);
        }
        // Made after the texture change so that the swatch shows the new state; the list and the
        // views are refreshed once, after all meshes.
        CreateMaterialSwatchPixmap(material);
    }
    RefreshColorwayList();
    Library::GetInstance()->RedrawViews();
}

} // namespace Quilvane
