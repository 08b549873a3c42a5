// Angles and tile sizes of the textures of a fabric's face materials: the
// generic setters and those of the texture-transform page.

#include "Source/Common/KqAssert.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Fabric/Fabric.h"

namespace Quilvane {

namespace {

constexpr const char* kSource = "Source/PatternEditor/FabricTextureTransforms";

// Sets the width (or height) of the texture of the kind to the length in
// mm; with a locked aspect ratio the other side follows in the ratio the
// page showed before the change (the width is written first).
void SetPageLength(FaceMaterial& material, int kind, float length, bool width)
{
    if (!material.GetFixedAspectRatio()) {
        if (width)
            material.SetTextureWidth(length, kind);
        else
            material.SetTextureHeight(length, kind);
        return;
    }
    const Library* library = Library::GetInstance();
    const float a = library->ToDisplayUnit(material.GetTextureWidth(kind));
    const float b = library->ToDisplayUnit(material.GetTextureHeight(kind));
    // A side of no length has no ratio to keep.
    const float along = width ? a : b;
    const float across = width ? b : a;
    const float other = along != 0.0f ? length / along * across : (width ? b : a);
    material.SetTextureWidth(width ? length : other, kind);
    material.SetTextureHeight(width ? other : length, kind);
}

} // namespace

FaceMaterial* Fabric::FaceForEdit(unsigned int face) const
{
    // A back or side face without its own material edits the front one.
    FaceMaterial* material = GetFaceMaterial(face);
    kqAssert(material != nullptr, kSource, __LINE__);
    return material;
}

void Fabric::SetFaceTextureAngleOfKind(unsigned int face, float degrees, int kind)
{
    // The texture brings the angle into [0, 360).
    if (FaceMaterial* material = FaceForEdit(face))
        material->SetTextureAngle(degrees, kind);
}

void Fabric::SetFaceTextureSizeOfKind(unsigned int face, const vec2& size, int kind)
{
    if (FaceMaterial* material = FaceForEdit(face)) {
        material->SetTextureWidth(size.x, kind);
        material->SetTextureHeight(size.y, kind);
    }
}

void Fabric::SetFaceTextureWidthOfKind(unsigned int face, float width, int kind)
{
    if (FaceMaterial* material = FaceForEdit(face))
        material->SetTextureWidth(width, kind);
}

void Fabric::SetFaceTextureHeightOfKind(unsigned int face, float height, int kind)
{
    if (FaceMaterial* material = FaceForEdit(face))
        material->SetTextureHeight(height, kind);
}

void Fabric::SetFaceFixedAspectRatio(unsigned int face, bool fixed)
{
    if (FaceMaterial* material = FaceForEdit(face))
        material->SetFixedAspectRatio(fixed);
}

void Fabric::SetPageAngle(unsigned int face, int kind, float degrees)
{
    SetFaceTextureAngleOfKind(face, degrees, kind);
    UpdatePatternMaterials();
}

void Fabric::SetPageWidth(unsigned int face, int kind, float value)
{
    if (FaceMaterial* material = FaceForEdit(face))
        SetPageLength(*material, kind, Library::GetInstance()->FromDisplayUnit(value), true);
    UpdatePatternMaterials();
}

void Fabric::SetPageHeight(unsigned int face, int kind, float value)
{
    if (FaceMaterial* material = FaceForEdit(face))
        SetPageLength(*material, kind, Library::GetInstance()->FromDisplayUnit(value), false);
    UpdatePatternMaterials();
}

} // namespace Quilvane
