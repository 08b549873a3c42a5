#include "Source/Ingredient/Material.h"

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
    for (Texture* texture : textures)
        texture->DecreaseReferCount();
}

void Material::AddTexture(Texture* texture)
{
    if (texture == nullptr)
        return;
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
