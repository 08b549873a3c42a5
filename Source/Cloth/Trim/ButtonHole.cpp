/*
 * Builds the buttonhole on top of PrintTexture: copies go through the copying constructor, the
 * image can be taken from the front material, and bounds and measure follow the anchor point.
 * Without an anchor both are left as they were.
 */
#include "Source/Cloth/Trim/ButtonHole.h"

#include "Source/PatternEditor/IPatternPiece.h"

#include "Source/Ingredient/Material.h"
#include "Source/Ingredient/Texture.h"
#include "Source/PatternEditor/Fabric.h"

namespace Quilvane {

ButtonHole::ButtonHole() : PrintTexture(false) {}

ButtonHole::ButtonHole(ButtonHole& source, const vec2& offset, bool linkCopy) : PrintTexture(false)
{
    CopyPrintFrom(source, offset, linkCopy);
}

ButtonHole::~ButtonHole() = default;

PrintTexture* ButtonHole::CopyPrint(const vec2& offset, bool linkCopy)
{
    // The copy is again a ButtonHole, although it is handed back as a PrintTexture.
    return new ButtonHole(*this, offset, linkCopy);
}

void ButtonHole::TakeFrontMaterialImage()
{
    Material* front = HasFabric() ? GetFabricConst()->GetFaceMaterial(kFaceFront) : nullptr;
    // Without a fabric or a front material the present image stays, but a front material without
    // textures clears it.
    if (front != nullptr)
        SetPrintTexture(front->GetTextures().empty() ? nullptr : front->GetTextures().front());
}

void ButtonHole::CollapseBoundsToAnchor()
{
    if (!anchor)
        return;
    const vec2 position = anchor->GetPosition2D();
    // Equal corners shrink the bounds to a single point.
    GetBoundsRef().SetCorners(position, position);
}

void ButtonHole::UpdateMeasures()
{
    IPatternPiece* pattern = anchor ? anchor->GetPattern() : nullptr;
    if (!pattern || !anchor->IsValid())
        return;
    anchorMeasure.BuildForPoint(pattern->GetPatternShape(), anchor->GetPosition2D(), false);
}

Texture* ButtonHole::GetPrintTexture() const
{
    // Null also when the held object is not a Texture.
    return dynamic_cast<Texture*>(printTexture.Get());
}

void ButtonHole::SetPrintTexture(Texture* texture)
{
    printTexture.Set(texture);
}

} // namespace Quilvane
