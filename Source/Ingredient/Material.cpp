/*
 * Manages a material's colour and its counted textures. Each entry in the texture list stands for
 * one reference, so every path that adds or drops an entry changes the count with it. Dropping a
 * reference deletes nothing here; ClearTextures asks the Library to purge afterwards.
 */
#include "Source/Ingredient/Material.h"

#include "Source/Ingredient/Library.h"
#include "Source/Ingredient/Texture.h"

namespace Quilvane {

Material::Material() = default;

Material::Material(const Material& other) : Element(other), textures(other.textures)
{
    for (Texture* texture : textures)
        texture->IncreaseReferCount();
}

Material::~Material()
{
    ReleaseTextures();
}

void Material::ReleaseTextures()
{
    std::vector<Texture*> held;
    // The member list is emptied before the counts fall, so it never names a texture whose
    // reference is already given back.
    held.swap(textures);
    for (Texture* texture : held)
        texture->DecreaseReferCount();
}

void Material::SetOpacity(float opacity)
{
    v4Color.w = opacity;
    bOpacitySet = true;
}

void Material::CopyFrom(const Material& source)
{
    if (&source == this)
        return;
    v4Color = source.v4Color;
    bOpacitySet = source.bOpacitySet;
    // Take the new references before letting go of the old ones: the two
    // lists may share textures.
    for (Texture* texture : source.textures)
        texture->IncreaseReferCount();
    ReleaseTextures();
    textures = source.textures;
}

void Material::CopyDeepFrom(const Material& source)
{
    // Copying from itself would release the very list that is about to be cloned.
    if (&source == this)
        return;
    v4Color = source.v4Color;
    bOpacitySet = source.bOpacitySet;
    ReleaseTextures();
    for (const Texture* texture : source.textures) {
        Texture* copy = texture->Clone();
        copy->IncreaseReferCount();
        textures.push_back(copy);
    }
}

bool Material::IsEqual(const Material& other) const
{
    return v4Color.x == other.v4Color.x && v4Color.y == other.v4Color.y && v4Color.z == other.v4Color.z
           && v4Color.w == other.v4Color.w;
}

void Material::RemoveTexturesByType(int type)
{
    std::vector<Texture*> kept;
    for (Texture* texture : textures) {
        if (texture->GetTextureType() == type)
            texture->DecreaseReferCount();
        else
            kept.push_back(texture);
    }
    textures.swap(kept);
}

void Material::ClearTextures()
{
    DeleteSwatch();
    // The references must go before the purge, or these textures would still count as held and
    // survive it.
    ReleaseTextures();
    Library::GetInstance()->PurgeUnreferencedTextures();
}

void Material::AddTexture(Texture* texture)
{
    if (texture == nullptr)
        return;
    // Counting up first keeps a texture that is added again from touching zero: its count goes 1,
    // 2, 1.
    texture->IncreaseReferCount();
    for (Texture*& held : textures) {
        if (held->GetTextureType() == texture->GetTextureType()) {
            held->DecreaseReferCount();
            held = texture;
            return;
        }
    }
    textures.push_back(texture);
}

Texture* Material::FindTextureByType(int type) const
{
    for (Texture* texture : textures) {
        if (texture->GetTextureType() == type)
            return texture;
    }
    return nullptr;
}

} // namespace Quilvane
