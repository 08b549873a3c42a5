#include "Source/Ingredient/Texture.h"

#include "Source/Ingredient/Image.h"

namespace Quilvane {

Texture::Texture(const QString& filePath, int textureType) : filePath(filePath), textureType(textureType) {}

Texture::~Texture()
{
    SetImage(nullptr);
}

void Texture::SetImage(Image* newImage)
{
    if (newImage == image)
        return;
    if (newImage != nullptr)
        newImage->IncreaseReferCount();
    if (image != nullptr)
        image->DecreaseReferCount();
    image = newImage;
}

void Texture::ReloadImage()
{
    if (image != nullptr)
        image->Refresh();
}

} // namespace Quilvane
