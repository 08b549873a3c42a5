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

ThickRegion::ThickRegion()
{
    Init();
}

ThickRegion::ThickRegion(ThickParametricLine* line, PuckeringProperty* puckering, int side, bool rebuild)
{
    SetUpAsPuckering(line, puckering, ThickRegionKind::Puckering, side, rebuild);
}

ThickRegion::ThickRegion(ThickParametricLine* line, int64_t value, ThickRegionKind kind, int side, bool rebuild)
{
    SetUpWithValue(line, value, kind, side, rebuild);
}

ThickRegion::ThickRegion(ThickParametricLine* line, SeamLineNormalMapProperty* seamNormalMap, const int& side,
                         bool rebuild)
{
    SetUpAsSeamNormalMap(line, seamNormalMap, ThickRegionKind::SeamNormalMap, side, rebuild);
}

ThickRegion::ThickRegion(ThickParametricLine* line, StitchNormalMapProperty* stitchNormalMap, bool rebuild)
{
    SetUpAsStitchNormalMap(line, stitchNormalMap, ThickRegionKind::StitchNormalMap, rebuild);
}

ThickRegion::ThickRegion(ThickParametricLine* line, StitchProperty* stitch, bool asNormalMap, int side, bool clip,
                         bool rebuild)
{
    const ThickRegionKind k = asNormalMap ? ThickRegionKind::StitchNormalMap : ThickRegionKind::Stitch;
    SetUpAsStitch(line, stitch, k, side, rebuild);
    if (k == ThickRegionKind::Stitch)
        clipToPattern = clip;
}

ThickRegion::ThickRegion(ThickParametricLine* line, float* ownedWidth, const int& side, float widthValue, bool rebuild)
{
    SetUpAsWidthBand(line, ownedWidth, ThickRegionKind::WidthBand, side, widthValue, rebuild);
}

ThickRegion::ThickRegion(ThickParametricLine* line, int stitchIndex)
{
    Init();
    this->line = line;
    this->stitchIndex = stitchIndex;
    stitch = GetOwnerStitch();
}

ThickRegion::~ThickRegion()
{
    // The render shape must not keep a link to a destroyed band.
    if (matShape != nullptr && matShape->GetThickRegion() == this)
        matShape->SetThickRegion(nullptr);
    Clear();
    delete[] renderPositions;
    delete[] renderNormals;
    delete ownedWidth;
}

void ThickRegion::Init()
{
    SetName(QStringLiteral("ThickRegion"));
}

void ThickRegion::Clear()
{
    for (ThickRegionEdge* edge : edges)
        delete edge;
    edges.clear();
    for (ThickRegionVertex* vertex : vertices)
        delete vertex;
    vertices.clear();
    quads.clear();
}

ThickRegionVertex* ThickRegion::FindOrAddVertex(const vec2& point, ThickRegionVertexList& list)
{
    (void)point;
    (void)list;
    return nullptr;
}

void ThickRegion::TransformVerticesToShape() {}

void ThickRegion::TransformQuadsToShape() {}

bool ThickRegion::IsPointInsideShape(const vec2& point) const
{
    (void)point;
    return false;
}

StitchProperty* ThickRegion::GetOwnerStitch() const
{
    const TopStitchStyleProperty* style = line != nullptr ? line->GetTopStitchStyle() : nullptr;
    const MultiStitchProperty* preset = style != nullptr ? style->GetMultiStitch() : nullptr;
    return preset != nullptr ? preset->GetStitch(stitchIndex) : nullptr;
}

int ThickRegion::GetFaceSide() const
{
    const StitchProperty* s = GetOwnerStitch();
    const int type = s != nullptr ? s->GetRenderType() : 1;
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
    const StitchProperty* s = GetOwnerStitch();
    const Material2D* current = s != nullptr ? s->GetMaterials().GetCurrent() : nullptr;
    shownMaterial.Set(current != nullptr ? current->GetFace(kFaceFront) : nullptr);
}

} // namespace Quilvane
