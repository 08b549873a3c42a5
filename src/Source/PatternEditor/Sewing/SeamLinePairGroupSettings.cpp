// The setters of a seam group's property block and flags, and what each one
// passes on to the derived pairs and to the running simulation.
#include <cmath>

#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/ColorAndStyle.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"

namespace Quilvane {

// Stores the seam group's flags and simulation values and hands them on to the seam line pairs
// derived from it. The plain setters write the group's own field first and then call
// ApplyPropertyToPairs, so the pairs are given the new value and not the old one. The bending
// scale also goes to the cloth controller, the rest angle goes straight to the pairs, and the
// normal-map setters do nothing while the group has no normal map.
void SeamLinePairGroup::SetActive(bool value)
{
    bActive = value;
    ApplyPropertyToPairs();
}

void SeamLinePairGroup::SetShow(bool value)
{
    bShow = value;
    ApplyPropertyToPairs();
}

void SeamLinePairGroup::Show()
{
    SetShow(true);
}

void SeamLinePairGroup::SetShowSeam(bool value)
{
    bShowSeam = value;
    ApplyPropertyToPairs();
}

void SeamLinePairGroup::SetAddedByUser(bool value)
{
    bAddedByUser = value;
    ApplyPropertyToPairs();
}

void SeamLinePairGroup::SetOffsetOnBoundary()
{
    bOffsetOnBoundary = true;
    ApplyPropertyToPairs();
}

void SeamLinePairGroup::SetBKScale(float value)
{
    fBKScale = value;
    ApplyPropertyToPairs();
    ApplyBKScaleToSolver(Library::GetInstance()->GetClothController());
}

// Five steps make a scale of 1, so step 3 gives 0.6; the float division keeps the fraction that
// integer division would drop.
void SeamLinePairGroup::SetFoldStrength(int step)
{
    SetBKScale(static_cast<float>(step) / 5.0f);
}

void SeamLinePairGroup::SetRestSineAngle(float value)
{
    fRestSineAngle = value;
    // The value is kept even when the group is undraped or inactive, but the pairs are then not
    // told.
    if (!bDraped || !bActive)
        return;
    for (SeamLinePair* pair : GetSeamLinePairs())
        pair->SetRestSineAngle(value);
}

void SeamLinePairGroup::SetFoldAngle(int degrees)
{
    // Sine of half the angle's distance from 180: 180 degrees gives 0, 270 gives sin(pi/4), about
    // 0.707, and 0 gives -1.
    SetRestSineAngle(std::sin(static_cast<float>(degrees - 180) / 360.0f * 3.1415927f));
}

void SeamLinePairGroup::SetUseSubLayer(bool value)
{
    bUseSubLayer = value;
    ApplyPropertyToPairs();
    for (SeamLinePair* pair : GetSeamLinePairs())
        pair->bUseSubLayer = value;
}

void SeamLinePairGroup::SetSubLayerDirection(bool value)
{
    bSubLayerDirection = value;
    ApplyPropertyToPairs();
    for (SeamLinePair* pair : GetSeamLinePairs())
        pair->bSubLayerDirection = value;
}

void SeamLinePairGroup::SetSubLayerDirectionIndex(int index)
{
    SetSubLayerDirection(index == 0);
}

void SeamLinePairGroup::SetSubLayerFace(bool value)
{
    bSubLayerFace = value;
    ApplyPropertyToPairs();
    for (SeamLinePair* pair : GetSeamLinePairs())
        pair->bSubLayerFace = value;
}

void SeamLinePairGroup::SetSubLayerFaceIndex(int index)
{
    // Index 0 means false here, the reverse of SetSubLayerDirectionIndex, where index 0 means
    // true.
    SetSubLayerFace(index != 0);
}

void SeamLinePairGroup::SetReverseDirection(bool checked)
{
    SetSubLayerDirection(!checked);
}

void SeamLinePairGroup::SetFromBlock(bool value)
{
    vec3 color;
    if (value) {
        const vec4& block = ColorAndStyle::GetInstance()->Block_Generated_Seam_Color;
        color = vec3(block.x, block.y, block.z);
    } else {
        // Each call with false asks for another palette colour, even if the flag was false
        // already.
        color = Library::GetInstance()->NextPaletteColor(true);
    }
    bFromBlock = value;
    SetColor(color);
}

void SeamLinePairGroup::SetSeamNormalIntensity(int value)
{
    if (normalMap)
        normalMap->SetIntensity(value);
}

void SeamLinePairGroup::SetNormalMapTexture(Texture* texture)
{
    if (normalMap)
        normalMap->SetTexture(texture);
}

void SeamLinePairGroup::SetSeamThickness(float value)
{
    if (normalMap)
        normalMap->SetThickness(Library::GetInstance()->FromDisplayUnit(value));
}

} // namespace Quilvane
