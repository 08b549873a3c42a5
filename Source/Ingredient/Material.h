#pragma once

#include <vector>

#include "Source/Ingredient/Element.h"

namespace Quilvane {

class Texture;

// A render material with its textures, at most one of each kind. It holds
// one reference of each texture; letting go never deletes, the Library's
// texture purge does.
class Material : public Element {
public:
    Material();
    // Shares the other's textures, each held once more.
    Material(const Material& other);
    Material& operator=(const Material&) = delete;
    // Lets go of its textures.
    ~Material() override;

    // Holds the texture (its count rises by one), replacing and letting go
    // of a texture of the same kind; null is ignored.
    void AddTexture(Texture* texture);
    // The texture of the kind, or null.
    Texture* FindTextureByType(int type) const;
    const std::vector<Texture*>& GetTextures() const { return textures; }

private:
    std::vector<Texture*> textures;
};

} // namespace Quilvane
