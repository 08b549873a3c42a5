#include "Source/PatternEditor/Line/ThickRegion.h"

#include "Simulation/Base/VectorMath.h"
#include "Source/Ingredient/Material/Material.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/PatternEditor/Fabric/Material2D.h"
#include "Source/PatternEditor/Fabric/Material2DList.h"
#include "Source/PatternEditor/Line/ThickParametricLine.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "Source/PatternEditor/Stitch/MultiStitchProperty.h"
#include "Source/PatternEditor/Stitch/StitchProperty.h"
#include "Source/PatternEditor/Stitch/TopStitchStyleProperty.h"

namespace Quilvane {

ThickRegion::ThickRegion(ThickParametricLine* line, int stitchIndex) : line(line), stitchIndex(stitchIndex)
{
    SetName(QStringLiteral("ThickRegion"));
}

ThickRegion::~ThickRegion()
{
    // The render shape must not keep a link to a destroyed band.
    if (matShape != nullptr && matShape->GetThickRegion() == this)
        matShape->SetThickRegion(nullptr);
}

StitchProperty* ThickRegion::GetStitch() const
{
    const TopStitchStyleProperty* style = line != nullptr ? line->GetTopStitchStyle() : nullptr;
    const MultiStitchProperty* preset = style != nullptr ? style->GetMultiStitch() : nullptr;
    return preset != nullptr ? preset->GetStitch(stitchIndex) : nullptr;
}

Material* ThickRegion::GetMaterial() const
{
    const StitchProperty* stitch = GetStitch();
    const Material2D* row = stitch != nullptr ? stitch->GetMaterials().GetCurrent() : nullptr;
    return row != nullptr ? row->GetFace(kFaceFront) : nullptr;
}

int ThickRegion::GetFaceSide() const
{
    const StitchProperty* stitch = GetStitch();
    const int type = stitch != nullptr ? stitch->GetRenderType() : 1;
    return type >= 0 && type <= 2 ? type : 1;
}

bool ThickRegion::StitchSegment::IsVisibleOn(const Shape2D* shape) const
{
    if (shape == nullptr || points.empty())
        return false;
    vec2 centre(0.0f, 0.0f);
    for (const vec2& p : points)
        centre = centre + p;
    return shape->IsPointInside(centre * (1.0f / static_cast<float>(points.size())));
}

Material* ThickRegion::GetShownMaterial() const
{
    return static_cast<Material*>(shownMaterial.Get());
}

void ThickRegion::RefreshColorway()
{
    shownMaterial.Set(GetMaterial());
}

} // namespace Quilvane
