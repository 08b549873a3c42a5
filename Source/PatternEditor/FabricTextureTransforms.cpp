// Angles and tile sizes of the textures of a fabric's face materials: the
// generic setters and those of the texture-transform page.

#include "Source/Common/KqAssert.h"
#include "Source/Ingredient/Library.h"
#include "Source/PatternEditor/Fabric.h"

namespace Quilvane {

namespace {

constexpr const char* kSource = "Source/PatternEditor/FabricTextureTransforms";

} // namespace

// Asserts on a missing material but still returns the null, so each caller tests the pointer again
// and changes nothing for such a face.
FaceMaterial* Fabric::FaceForEdit(unsigned int face) const
{
    // A back or side face without its own material edits the front one.
    FaceMaterial* material = GetFaceMaterial(face);
    kqAssert(material != nullptr, kSource, __LINE__);
    return material;
}

// Does not call UpdatePatternMaterials itself; SetPageAngle wraps this setter and adds that call.
void Fabric::SetFaceTextureAngleOfKind(unsigned int face, float degrees, int kind)
{
    // The texture brings the angle into [0, 360).
    if (FaceMaterial* material = FaceForEdit(face))
        material->SetTextureAngle(degrees, kind);
}

// Sets both sides as given, without consulting the fixed-aspect flag; only the page setters keep
// the ratio.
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

// Takes the value in display units and stores it converted. With a fixed aspect ratio the height
// follows: for a texture 10 wide and 20 high, a new width of 30 gives 30 / 10 * 20 = 60.
void Fabric::SetPageWidth(unsigned int face, int kind, float value)
{
    const Library* library = Library::GetInstance();
    const float width = library->FromDisplayUnit(value);
    FaceMaterial* material = FaceForEdit(face);
    if (material != nullptr) {
        if (material->GetFixedAspectRatio()) {
            // The ratio as the page shows it, taken before the change.
            const float a = library->ToDisplayUnit(material->GetTextureWidth(kind));
            // Both sides go through the same conversion, so b / a is a pure ratio and the new
            // height comes out in the unit of width. Read after SetTextureWidth, a would already
            // be the new width and the height would not scale.
            const float b = library->ToDisplayUnit(material->GetTextureHeight(kind));
            material->SetTextureWidth(width, kind);
            material->SetTextureHeight(width / a * b, kind);
        } else {
            material->SetTextureWidth(width, kind);
        }
    }
    // Runs once, after both sides are set, so the patterns are not refreshed with only one of them
    // changed.
    UpdatePatternMaterials();
}

// Mirror of SetPageWidth with the height leading: a texture 10 wide and 20 high given a height of
// 30 becomes 30 / 20 * 10 = 15 wide.
void Fabric::SetPageHeight(unsigned int face, int kind, float value)
{
    const Library* library = Library::GetInstance();
    const float height = library->FromDisplayUnit(value);
    FaceMaterial* material = FaceForEdit(face);
    if (material != nullptr) {
        if (material->GetFixedAspectRatio()) {
            // Both old sides are read before either setter runs, as the ratio must come from the
            // unchanged texture.
            const float a = library->ToDisplayUnit(material->GetTextureWidth(kind));
            const float b = library->ToDisplayUnit(material->GetTextureHeight(kind));
            material->SetTextureWidth(height / b * a, kind);
            material->SetTextureHeight(height, kind);
        } else {
            material->SetTextureHeight(height, kind);
        }
    }
    UpdatePatternMaterials();
}

} // namespace Quilvane
