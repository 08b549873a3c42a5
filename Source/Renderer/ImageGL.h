#pragma once

#include "Source/Ingredient/Image.h"

namespace Quilvane {

// Builds images' OpenGL textures in the current context: empty render
// targets, pixel rows read from files, and the pending bitmaps of derived
// pictures. Each build frees the memory copy it uploaded.
class ImageTextureBuilderGL : public ImageTextureBuilder {
public:
    void CreateTexture(Image& image) override;
    void CleanTextureColor(Image& image) override;
    void UploadPendingBitmap(Image& image) override;
    bool UploadPixels(Image& image) override;
};

// The program's builder, installed once at start-up.
void InstallImageTextureBuilder();

} // namespace Quilvane
