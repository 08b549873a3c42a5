// A temporary picture over the front base texture, and its end.

#include <QXmlStreamWriter>

#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/Image.h"
#include "Source/Ingredient/Material/Texture.h"
#include "Source/PatternEditor/Fabric/Fabric.h"

namespace Quilvane {

// May be called repeatedly to swap the picture: only the first call saves state, so the original
// survives. Without an image or a front base texture nothing changes.
void Fabric::BeginTemporaryImage(Image* image)
{
    FaceMaterial* front = GetFaceMaterialRaw(kFaceFront);
    Texture* base = front != nullptr ? front->GetBaseTexture() : nullptr;
    if (image == nullptr || base == nullptr)
        return;
    if (!temporaryImage) {
        // The texture's own image and normal map wait for the end.
        savedImage = base->GetImage();
        // Keeps the original alive while the texture points elsewhere;
        // ReleaseTemporaryImageReferences gives the reference back.
        if (savedImage != nullptr)
            savedImage->IncreaseReferCount();
        savedNormalMap = front->GetNormalMapTexture();
        if (savedNormalMap != nullptr)
            savedNormalMap->IncreaseReferCount();
        temporaryImage = true;
    }
    base->SetImage(image);
}

// Puts the picture back before the normal map, since a map made from the base picture needs that
// picture in place. Does nothing when no temporary image is running.
void Fabric::EndTemporaryImage()
{
    if (!temporaryImage)
        return;
    Library* library = Library::GetInstance();
    FaceMaterial* front = GetFaceMaterialRaw(kFaceFront);
    if (front != nullptr && front->GetBaseTexture() != nullptr) {
        if (savedImage == nullptr) {
            // The texture never had a picture of its own: none stays.
            front->ClearTextures();
            // Released before the purge, so this fabric no longer holds the saved normal map when
            // unused textures are removed.
            ReleaseTemporaryImageReferences();
            library->PurgeUnreferencedTextures();
            return;
        }
        front->GetBaseTexture()->SetImage(savedImage);
        savedImage->Reload();
    }
    if (front != nullptr && savedNormalMap != nullptr) {
        const Image* normalImage = savedNormalMap->GetImage();
        if (savedImage != nullptr && normalImage != nullptr &&
            savedImage->GetFileName() == normalImage->GetFileName()) {
            // The normal map was made from the base picture: make it again.
            front->SetNormalMapMode(1);
            savedNormalMap->DecreaseReferCount();
            if (savedNormalMap->GetReferCount() == 0)
                library->PurgeUnreferencedTextures();
        } else {
            front->SetNormalMapMode(2);
            // The material gets the map before the saved reference is dropped, so the count does
            // not reach zero in between.
            front->AddTexture(savedNormalMap);
            savedNormalMap->DecreaseReferCount();
        }
        // The reference is already given back; clearing the pointer stops
        // ReleaseTemporaryImageReferences from dropping it twice.
        savedNormalMap = nullptr;
    }
    ReleaseTemporaryImageReferences();
}

// The size is read first because ending may clear the front textures. Without a front base texture
// it is 0 by 0.
void Fabric::EndTemporaryImageWithSize(vec2& size)
{
    const FaceMaterial* front = GetFaceMaterialRaw(kFaceFront);
    size = front != nullptr && front->GetBaseTexture() != nullptr ? front->GetBaseTextureSize() : vec2(0.0f, 0.0f);
    EndTemporaryImage();
}

// Restores nothing itself, so it must run after the saved image and map have been put back.
void Fabric::ReleaseTemporaryImageReferences()
{
    if (savedNormalMap != nullptr)
        savedNormalMap->DecreaseReferCount();
    savedNormalMap = nullptr;
    if (savedImage != nullptr)
        savedImage->DecreaseReferCount();
    savedImage = nullptr;
    temporaryImage = false;
}

void Fabric::WriteMaterialXml(QXmlStreamWriter& writer, const QString& textureFolder, bool flag) const
{
    const ColorwayInfo* info = GetCurrentColorwayInfo();
    const Material2D* row = info != nullptr ? info->GetMaterial2D() : nullptr;
    if (row == nullptr)
        return;
    // Indexed by face number, so the order must follow kFaceFront to kFaceSide.
    static const char* const kFaceNames[] = {"Front", "BACK", "SIDE"};
    writer.writeStartElement(QStringLiteral("Material2DList"));
    for (unsigned int face = kFaceFront; face <= kFaceSide; ++face) {
        writer.writeStartElement(QStringLiteral("Material2D"));
        writer.writeAttribute(QStringLiteral("Face"), QLatin1String(kFaceNames[face]));
        // A face without a material still gets its element, with only the Face attribute.
        if (const FaceMaterial* material = row->GetFace(face))
            WriteMaterialXmlContent(*material, writer, textureFolder, flag);
        writer.writeEndElement();
    }
    writer.writeEndElement();
}

} // namespace Quilvane
