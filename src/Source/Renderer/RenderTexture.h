#pragma once

#include <memory>

#include "Source/Ingredient/Material/Texture.h"
#include "Source/Ingredient/Material/Texture2DDescription.h"
#include "Source/Renderer/TextureNameGL.h"

namespace Quilvane {

// A texture made empty on the graphics card from a description: the colour
// and depth targets of framebuffers (the shadow map among them). It needs a
// current OpenGL context when made and when destroyed.
class RenderTexture : public Texture {
public:
    explicit RenderTexture(const Texture2DDescription& description);
    ~RenderTexture() override;

    const Texture2DDescription& GetDescription() const { return description; }
    // 0 when the texture could not be made.
    uint32_t GetTextureName() const override { return name != nullptr ? name->GetName() : 0u; }
    int32_t GetWidth() const { return description.GetWidth(); }
    int32_t GetHeight() const { return description.GetHeight(); }

    // The OpenGL internal format, pixel format and pixel type of a format
    // index of Texture2DDescription; false for an index outside the table.
    static bool GetGLFormat(int32_t format, uint32_t& internalFormat, uint32_t& pixelFormat, uint32_t& pixelType);

private:
    Texture2DDescription description;
    std::unique_ptr<TextureNameGL> name;
};

} // namespace Quilvane
