#pragma once

#include "Source/Ingredient/Material/Texture.h"

namespace Quilvane {

// Binds textures in the current context: the image's texture on its unit
// with the texture's sampler state and, on the fixed-function path, the
// texture matrix of its placement.
class TextureBinderGL : public TextureBinder {
public:
    void Bind(const Texture& texture, int unit, bool forShader) override;
};

// The program's binder, installed once at start-up.
void InstallTextureBinder();

} // namespace Quilvane
