#include "Source/PatternEditor/Line/ThickRegion.h"

#include "Source/PatternEditor/Line/ThickParametricLine.h"

namespace Quilvane {

float ThickRegion::GetOffset() const
{
    return 0.0f;
}
float ThickRegion::GetOffsetValue() const
{
    return GetOffset();
}
float ThickRegion::GetWidth() const
{
    return 0.0f;
}
float ThickRegion::GetTextureLength() const
{
    return 0.0f;
}
float ThickRegion::GetTextureScaleV() const
{
    return 0.0f;
}
float ThickRegion::GetTextureExtentV() const
{
    return 0.0f;
}
Material* ThickRegion::GetMaterial() const
{
    return nullptr;
}
Texture* ThickRegion::GetTexture() const
{
    return nullptr;
}
Texture* ThickRegion::GetNormalMapTexture() const
{
    return nullptr;
}
int ThickRegion::GetNormalMapIntensity() const
{
    return 0;
}
void ThickRegion::SetNormalMapIntensity(int) {}
int ThickRegion::GetRenderSide() const
{
    return 1;
}
float ThickRegion::GetOuterSeamAllowanceWidth() const
{
    return 0.0f;
}
void ThickRegion::SetOuterSeamAllowanceWidth(float) {}
bool ThickRegion::IsOuterSeamAllowance() const
{
    return false;
}
bool ThickRegion::IsInstructionLineRegion() const
{
    return false;
}
bool ThickRegion::UsesRightAngledCorners() const
{
    return false;
}
bool ThickRegion::IsWholeLoop() const
{
    return false;
}
bool ThickRegion::ExtendsEnd() const
{
    return false;
}
bool ThickRegion::IsJunctionLine(const Line*, bool) const
{
    return false;
}

void ThickRegion::SetUpAsPuckering(ThickParametricLine* owner, PuckeringProperty* style, ThickRegionKind k, int s, bool)
{
    Init();
    line = owner, puckering = style, kind = k, side = s;
}

void ThickRegion::SetUpWithValue(ThickParametricLine* owner, int64_t v, ThickRegionKind k, int s, bool)
{
    Init();
    line = owner, value = v, kind = k, side = s;
}

void ThickRegion::SetUpAsSeamNormalMap(ThickParametricLine* owner, SeamLineNormalMapProperty* style, ThickRegionKind k,
                                       const int& s, bool)
{
    Init();
    line = owner, seamNormalMap = style, kind = k, side = s;
}

void ThickRegion::SetUpAsStitchNormalMap(ThickParametricLine* owner, StitchNormalMapProperty* style, ThickRegionKind k,
                                         bool)
{
    Init();
    line = owner, stitchNormalMap = style, kind = k;
}

void ThickRegion::SetUpAsStitch(ThickParametricLine* owner, StitchProperty* style, ThickRegionKind k, int s, bool)
{
    Init();
    line = owner, stitch = style, kind = k, side = s;
}

void ThickRegion::SetUpAsWidthBand(ThickParametricLine* owner, float* width, ThickRegionKind k, const int& s, float v,
                                   bool)
{
    Init();
    line = owner, ownedWidth = width, kind = k, side = s, widthValue = v;
}

} // namespace Quilvane
