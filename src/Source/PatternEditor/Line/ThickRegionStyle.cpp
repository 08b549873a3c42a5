/*
 * Describes a region along a line by its kind: how far it sits from the line, how wide it is, how
 * its texture repeats, and which material and textures it uses. A SetUpAs method runs Init, stores
 * the owner line, the kind and the pointer to the matching style or width, and may then call
 * Rebuild. The getters switch on the kind and read through that pointer at each call, so an edit
 * to the style shows in the next answer without a new setup. A null style pointer yields a neutral
 * answer: zero, null or render side 1. Checks on the owner line's type separate outer seam
 * allowances from instruction lines, which share the width band kind.
 */
#include "Source/Common/KqAssert.h"
#include "Source/Ingredient/Material/Material.h"
#include "Source/Ingredient/Material/Texture.h"
#include "Source/PatternEditor/Fabric/Material2D.h"
#include "Source/PatternEditor/Fabric/Material2DList.h"
#include "Source/PatternEditor/Line/ThickParametricLine.h"
#include "Source/PatternEditor/Line/ThickRegion.h"
#include "Source/PatternEditor/Sewing/SeamLineNormalMapProperty.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "Source/PatternEditor/Stitch/PuckeringProperty.h"
#include "Source/PatternEditor/Stitch/StitchNormalMapProperty.h"
#include "Source/PatternEditor/Stitch/StitchProperty.h"

namespace Quilvane {

namespace {

// Seam and stitch normal maps repeat every 15 mm, width bands every 45 mm.
constexpr float kNormalMapRepeat = 15.0f;
constexpr float kWidthBandRepeat = 45.0f;

// The stitch's texture of one kind (0 base colour, 4 normal map) for the
// current colourway, front face.
Texture* CurrentStitchTexture(const StitchProperty* stitch, int textureKind)
{
    // Both the stitch and its current colourway may be missing; either case ends in a null
    // texture, which callers must expect.
    const Material2D* current = stitch != nullptr ? stitch->GetMaterials().GetCurrent() : nullptr;
    return current != nullptr ? current->GetFaceTextureOfKind(textureKind, kFaceFront) : nullptr;
}

} // namespace

// ---- values by kind -------------------------------------------------------

float ThickRegion::GetOffset() const
{
    switch (kind) {
    case ThickRegionKind::Stitch:
        // Zigzag rows straddle the line whatever the offset.
        if (stitch == nullptr || side == 3 || side == 4)
            return 0.0f;
        // Rows step away from the first one by the stitch distance: with offset 2, distance 3 and
        // row 2 the result is 2 + 3 * 2 = 8. Row 0 lies at the plain offset.
        return stitch->GetOffset() + stitch->GetStitchDistance() * static_cast<float>(row);
    case ThickRegionKind::Puckering: return puckering != nullptr ? puckering->GetBandOffset() : 0.0f;
    case ThickRegionKind::SeamNormalMap: return 0.0f;
    case ThickRegionKind::WidthBand:
    case ThickRegionKind::InstructionSymbol:
        // An outer seam allowance reads its live width, so SetOuterSeamAllowanceWidth moves the
        // offset too. Other width bands, and instruction symbols in every case, use the value
        // copied in at setup.
        if (IsOuterSeamAllowance())
            return ownedWidth != nullptr ? *ownedWidth : 0.0f;
        return widthValue;
    case ThickRegionKind::StitchNormalMap:
        if (stitchNormalMap == nullptr)
            return 0.0f;
        // The same formula as for a stitch, fed from the owner's values, so a normal map with the
        // same row number as its stitch lands at the same offset.
        return stitchNormalMap->GetOwnerOffset() + stitchNormalMap->GetOwnerStitchDistance() * static_cast<float>(row);
    }
    return 0.0f;
}

float ThickRegion::GetOffsetValue() const
{
    return GetOffset();
}

// The sign matters to callers: for an outer seam allowance of width 10, GetOffset gives 10 and
// this gives -10. Use GetOuterSeamAllowanceWidth for the positive value.
float ThickRegion::GetWidth() const
{
    switch (kind) {
    case ThickRegionKind::Stitch: return stitch != nullptr ? stitch->GetThickness() : 0.0f;
    case ThickRegionKind::Puckering: return puckering != nullptr ? puckering->GetHeight() : 0.0f;
    case ThickRegionKind::SeamNormalMap: return seamNormalMap != nullptr ? seamNormalMap->GetThickness() : 0.0f;
    case ThickRegionKind::WidthBand:
    case ThickRegionKind::InstructionSymbol:
        // The band lies away from the line: its width is reported negated.
        KQ_ASSERT(ownedWidth != nullptr);
        return ownedWidth != nullptr ? -*ownedWidth : 0.0f;
    case ThickRegionKind::StitchNormalMap: return stitchNormalMap != nullptr ? stitchNormalMap->GetHeight() : 0.0f;
    }
    // Reached only when kind holds a value outside the enumeration, since each case above returns.
    KQ_ASSERT(false);
    return 0.0f;
}

// The length along the line that one repeat of the texture covers. Zero means there is nothing to
// repeat, so check for it before dividing by the result.
float ThickRegion::GetTextureLength() const
{
    switch (kind) {
    case ThickRegionKind::Stitch: return stitch != nullptr ? stitch->GetPitch() * widthScale : 0.0f;
    case ThickRegionKind::Puckering: {
        const Texture* texture = puckering != nullptr ? puckering->GetTexture() : nullptr;
        if (texture == nullptr)
            return 0.0f;
        // Density is a percentage of the image's own width: 50 with an image 20 mm wide gives a
        // repeat of 10 mm. The cast comes before the division so that the fraction survives.
        return static_cast<float>(puckering->GetDensity()) / 100.0f * texture->GetImageSizeMM().x;
    }
    case ThickRegionKind::SeamNormalMap: return seamNormalMap != nullptr ? kNormalMapRepeat : 0.0f;
    case ThickRegionKind::WidthBand:
    case ThickRegionKind::InstructionSymbol: return ownedWidth != nullptr ? kWidthBandRepeat : 0.0f;
    case ThickRegionKind::StitchNormalMap: return stitchNormalMap != nullptr ? kNormalMapRepeat : 0.0f;
    }
    KQ_ASSERT(false);
    return 0.0f;
}

float ThickRegion::GetTextureScaleV() const
{
    switch (kind) {
    case ThickRegionKind::Stitch: return stitch != nullptr ? 1.0f : 0.0f;
    case ThickRegionKind::Puckering: return puckering != nullptr ? 1.0f : 0.0f;
    case ThickRegionKind::SeamNormalMap: return seamNormalMap != nullptr ? 1.0f : 0.0f;
    case ThickRegionKind::WidthBand: return ownedWidth != nullptr ? 1.0f : 0.0f;
    case ThickRegionKind::StitchNormalMap: return stitchNormalMap != nullptr ? 1.0f : 0.0f;
    // Instruction symbols have no scale across the band. Asking for one asserts and gives 0,
    // although GetTextureLength does answer for this kind.
    case ThickRegionKind::InstructionSymbol: break;
    }
    KQ_ASSERT(false);
    return 0.0f;
}

float ThickRegion::GetTextureExtentV() const
{
    // The strip spans the whole texture across the band.
    return GetTextureScaleV();
}

Material* ThickRegion::GetMaterial() const
{
    switch (kind) {
    case ThickRegionKind::Stitch: return stitch != nullptr ? stitch->GetCurrentMaterial() : nullptr;
    case ThickRegionKind::Puckering: return puckering != nullptr ? puckering->GetFaceMaterial() : nullptr;
    case ThickRegionKind::StitchNormalMap:
        return stitchNormalMap != nullptr ? stitchNormalMap->GetFaceMaterial() : nullptr;
    // These kinds carry no material, so null is a regular answer here and not a sign of a broken
    // region.
    case ThickRegionKind::SeamNormalMap:
    case ThickRegionKind::WidthBand:
    case ThickRegionKind::InstructionSymbol: break;
    }
    return nullptr;
}

Texture* ThickRegion::GetTexture() const
{
    switch (kind) {
    case ThickRegionKind::Stitch: return CurrentStitchTexture(stitch, kTextureBaseColor);
    case ThickRegionKind::Puckering: return puckering != nullptr ? puckering->GetTexture() : nullptr;
    case ThickRegionKind::SeamNormalMap: return seamNormalMap != nullptr ? seamNormalMap->GetTexture() : nullptr;
    case ThickRegionKind::StitchNormalMap: return stitchNormalMap != nullptr ? stitchNormalMap->GetTexture() : nullptr;
    case ThickRegionKind::WidthBand:
    case ThickRegionKind::InstructionSymbol: break;
    }
    return nullptr;
}

Texture* ThickRegion::GetNormalMapTexture() const
{
    // A stitch is the one kind with separate base colour and normal map textures, so it cannot
    // share the path through GetTexture. Width bands and instruction symbols get null from that
    // path.
    if (kind == ThickRegionKind::Stitch)
        return CurrentStitchTexture(stitch, kTextureNormalMap);
    // The other styles' one texture is their normal map.
    return GetTexture();
}

int ThickRegion::GetNormalMapIntensity() const
{
    switch (kind) {
    case ThickRegionKind::Stitch: {
        // A stitch keeps its intensity in its current material, not in the stitch style, so the
        // answer can change with the colourway.
        const Material* material = GetMaterial();
        return material != nullptr ? material->GetNormalIntensityPercent() : 0;
    }
    case ThickRegionKind::Puckering: return puckering != nullptr ? puckering->GetIntensity() : 0;
    case ThickRegionKind::SeamNormalMap: return seamNormalMap != nullptr ? seamNormalMap->GetIntensity() : 0;
    case ThickRegionKind::StitchNormalMap: return stitchNormalMap != nullptr ? stitchNormalMap->GetIntensity() : 0;
    case ThickRegionKind::WidthBand:
    case ThickRegionKind::InstructionSymbol: break;
    }
    return 0;
}

// Writes to the same place GetNormalMapIntensity reads from: the material for a stitch, the style
// object for the others. The region keeps no copy, so whatever else uses that object sees the
// change. The percentage is passed on without a range check, and kinds without a normal map ignore
// the call.
void ThickRegion::SetNormalMapIntensity(int percent)
{
    switch (kind) {
    case ThickRegionKind::Stitch:
        if (Material* material = GetMaterial())
            material->SetNormalIntensityPercent(percent);
        break;
    case ThickRegionKind::Puckering:
        if (puckering != nullptr)
            puckering->SetIntensity(percent);
        break;
    case ThickRegionKind::SeamNormalMap:
        if (seamNormalMap != nullptr)
            seamNormalMap->SetIntensity(percent);
        break;
    case ThickRegionKind::StitchNormalMap:
        if (stitchNormalMap != nullptr)
            stitchNormalMap->SetIntensity(percent);
        break;
    case ThickRegionKind::WidthBand:
    case ThickRegionKind::InstructionSymbol: break;
    }
}

int ThickRegion::GetRenderSide() const
{
    switch (kind) {
    case ThickRegionKind::Stitch: return stitch != nullptr ? stitch->GetRenderType() : 1;
    case ThickRegionKind::Puckering: return puckering != nullptr ? puckering->GetRenderType() : 1;
    // A seam normal map has no render type of its own to ask for; its side is fixed at 0 while the
    // style is set.
    case ThickRegionKind::SeamNormalMap: return seamNormalMap != nullptr ? 0 : 1;
    case ThickRegionKind::StitchNormalMap:
        return stitchNormalMap != nullptr ? stitchNormalMap->GetOwnerRenderType() : 1;
    case ThickRegionKind::WidthBand:
    // A width band must belong to an outer seam allowance or an instruction line, and a symbol to
    // an instruction line. Both then take the default side 1.
    case ThickRegionKind::InstructionSymbol: KQ_ASSERT(IsOuterSeamAllowance() || IsInstructionLineRegion()); break;
    }
    return 1;
}

float ThickRegion::GetOuterSeamAllowanceWidth() const
{
    return IsOuterSeamAllowance() && ownedWidth != nullptr ? *ownedWidth : 0.0f;
}

void ThickRegion::SetOuterSeamAllowanceWidth(float width)
{
    // Writes through the held pointer, so GetOffset and GetWidth follow at once. Rebuild is not
    // called here; geometry already built keeps the old width until it runs.
    if (IsOuterSeamAllowance() && ownedWidth != nullptr)
        *ownedWidth = width;
}

// ---- the owner line ---------------------------------------------------------

bool ThickRegion::IsOuterSeamAllowance() const
{
    return kind == ThickRegionKind::WidthBand && line != nullptr && line->GetThickLineType() == 13;
}

bool ThickRegion::IsInstructionLineRegion() const
{
    // Line type 14 marks an instruction line, as 13 marks an outer seam allowance. The kind is
    // tested as well because a width band can sit on either.
    return (kind == ThickRegionKind::WidthBand || kind == ThickRegionKind::InstructionSymbol) && line != nullptr &&
           line->GetThickLineType() == 14;
}

bool ThickRegion::UsesRightAngledCorners() const
{
    const bool cornered = kind == ThickRegionKind::Stitch || kind == ThickRegionKind::WidthBand ||
                          kind == ThickRegionKind::StitchNormalMap;
    return cornered && line != nullptr && line->GetRightAngled();
}

bool ThickRegion::IsWholeLoop() const
{
    KQ_ASSERT(line != nullptr);
    return line != nullptr && line->IsWholeLoop(false);
}

bool ThickRegion::ExtendsEnd() const
{
    KQ_ASSERT(line != nullptr);
    return line != nullptr && line->GetExtendEnd();
}

// Tells whether the outer seam allowance found for outlineLine is a direct neighbour of this
// region's line, joined at an end whose corner type belongs to the group asked for by outer.
bool ThickRegion::IsJunctionLine(const Line* outlineLine, bool outer) const
{
    if (!IsOuterSeamAllowance() || line == nullptr || line->GetPattern() == nullptr)
        return false;
    const Shape2D* shape = line->GetShape();
    const ThickParametricLine* found = shape != nullptr ? shape->FindOuterSeamAllowanceOfLine(outlineLine) : nullptr;
    if (found == nullptr)
        return false;
    // Both arrays are indexed by end, 0 for the start and 1 for the end, and must stay in step.
    const ThickParametricLine* neighbours[2] = {line->GetStartNeighbour(), line->GetEndNeighbour()};
    const int cornerTypes[2] = {line->GetStartOuterSeamAllowanceType(), line->GetEndOuterSeamAllowanceType()};
    for (int end = 0; end < 2; ++end) {
        const ThickParametricLine* neighbour = neighbours[end];
        // A neighbour counts only if it lies on the same shape and starts and ends on one outline
        // line; one that spans several is passed over.
        if (neighbour == nullptr || neighbour->GetShape() != shape ||
            neighbour->GetStartLine() != neighbour->GetEndLine())
            continue;
        const int type = cornerTypes[end];
        // Corner types 4 to 7 count when outer is true, and only type 3 when it is false. A start
        // corner of type 5 thus matches for outer, while type 2 matches for neither.
        const bool counts = outer ? type >= 4 && type <= 7 : type == 3;
        if (counts && found == neighbour)
            return true;
    }
    return false;
}

// ---- setting a region up as a kind ------------------------------------------

void ThickRegion::SetUpAsPuckering(ThickParametricLine* owner, PuckeringProperty* style, ThickRegionKind k, int s,
                                   bool rebuild)
{
    // Init comes first so that the assignments below are not undone by it, and Rebuild comes last
    // because it must see the new owner, kind and style. The other setup methods keep this order.
    Init();
    line = owner, kind = k, side = s;
    renderLayer = 2;
    puckering = style;
    if (rebuild)
        Rebuild(false);
}

void ThickRegion::SetUpWithValue(ThickParametricLine* owner, int64_t v, ThickRegionKind k, int s, bool rebuild)
{
    Init();
    line = owner, kind = k, side = s;
    renderLayer = 0;
    value = v;
    if (rebuild)
        Rebuild(false);
}

void ThickRegion::SetUpAsSeamNormalMap(ThickParametricLine* owner, SeamLineNormalMapProperty* style, ThickRegionKind k,
                                       const int& s, bool rebuild)
{
    Init();
    line = owner, kind = k, side = s;
    // Seam normal maps and value regions go on layer 0; puckering, stitches, stitch normal maps
    // and width bands go on layer 2.
    renderLayer = 0;
    seamNormalMap = style;
    if (rebuild)
        Rebuild(false);
}

void ThickRegion::SetUpAsStitchNormalMap(ThickParametricLine* owner, StitchNormalMapProperty* style, ThickRegionKind k,
                                         bool rebuild)
{
    Init();
    // This setup takes no side and fixes it at 0. The row that GetOffset uses is not assigned here
    // either; with rebuild false it can be set before the geometry is built.
    line = owner, kind = k, side = 0;
    renderLayer = 2;
    stitchNormalMap = style;
    if (rebuild)
        Rebuild(false);
}

void ThickRegion::SetUpAsStitch(ThickParametricLine* owner, StitchProperty* style, ThickRegionKind k, int s,
                                bool rebuild)
{
    Init();
    line = owner, kind = k, side = s;
    renderLayer = 2;
    stitch = style;
    if (rebuild)
        Rebuild(false);
}

// The width is held by pointer, not copied, and must stay valid as long as the region holds it; v
// is copied and serves as the offset of bands that are not outer seam allowances.
void ThickRegion::SetUpAsWidthBand(ThickParametricLine* owner, float* width, ThickRegionKind k, const int& s, float v,
                                   bool rebuild)
{
    // Init lets go of a held width; the one given may be that same value.
    if (width == ownedWidth)
        ownedWidth = nullptr;
    Init();
    line = owner, kind = k, side = s;
    renderLayer = 2;
    ownedWidth = width;
    widthValue = v;
    flagA = false;
    clipToPattern = false;
    if (rebuild)
        Rebuild(false);
}

} // namespace Quilvane
