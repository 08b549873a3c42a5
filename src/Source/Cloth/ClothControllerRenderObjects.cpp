// The render objects that ride on a pattern's cloth: its prints and button
// holes, each a mesh bound to the pattern's triangles, and the bands and
// 3D stitch objects of the thick lines on it.

#include <array>
#include <memory>
#include <set>

#include "Source/Cloth/ClothController.h"
#include "Source/Cloth/Trim/BindedTrimObject.h"
#include "Source/Common/KqAssert.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/Simulate/ClothControllerDisplayState.h"
#include "Source/Ingredient/Simulate/ClothShape.h"
#include "Source/Ingredient/Transform/Transformer3D.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Fabric/PrintTexture.h"
#include "Source/PatternEditor/Line/ThickParametricLine.h"
#include "Source/PatternEditor/Line/ThickRegion.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "Source/PatternEditor/Sewing/SeamLineStitch.h"
#include "Source/PatternEditor/Stitch/MultiStitchProperty.h"
#include "Source/PatternEditor/Stitch/StitchProperty.h"
#include "Source/PatternEditor/Stitch/TopStitchStyleProperty.h"

namespace Quilvane {

namespace {

const char* const kSource = "Source/Cloth/ClothControllerRenderObjects";

// A style draws at most this many stitch layers.
constexpr int kStitchLayers = 5;
// Lines of this type are always drawn as flat bands.
constexpr int kFlatOnlyLineType = 5;
// Below this thread thickness a blended stitch starts from the thin model.
constexpr float kThinStitchLimit = 0.55f;
// Height added to every stitch object over the cloth, mm.
constexpr float kStitchObjectLift = 0.5f;

// The shape's thick lines of the kind, decorative stitches and outer
// puckering alike.
std::vector<ThickParametricLine*> LinesOfKind(Shape2D& shape, int kind)
{
    std::vector<ThickParametricLine*> lines;
    for (ThickParametricLineList* list : {&shape.GetDecorStitches(), &shape.GetOuterPuckering()}) {
        for (ThickParametricLine* line : *list) {
            if (line && line->GetThickLineType() == kind)
                lines.push_back(line);
        }
    }
    return lines;
}

std::vector<vec2> ToWorld(const mat3& m, const std::vector<vec2>& points)
{
    std::vector<vec2> out;
    out.reserve(points.size());
    for (const vec2& p : points)
        out.emplace_back(m[0] * p.x + m[3] * p.y + m[6], m[1] * p.x + m[4] * p.y + m[7]);
    return out;
}

// One stitch of the layer placed on the quad; null when the quad or the
// model is degenerate. With both a thick and a thin model the stitch blends
// between the two by its thread thickness.
std::unique_ptr<Shape> MakeStitchInstance(const StitchProperty& layer, const std::vector<vec2>& quad)
{
    const Shape* thick = layer.GetThickStitchObject().get();
    const Shape* thin = layer.GetThinStitchObject().get();
    auto stitch = std::make_unique<Shape>();
    if (thick && thin) {
        const float thread = layer.GetThreadThickness();
        stitch->CopyFrom(thread < kThinStitchLimit ? *thin : *thick);
        // The start shape is fitted as well, so that models of different
        // vertex counts, which do not blend, still give a placed stitch.
        if (!stitch->FitToRectangle(quad))
            return nullptr;
        Shape thickFit;
        thickFit.CopyFrom(*thick);
        Shape thinFit;
        thinFit.CopyFrom(*thin);
        if (thickFit.FitToRectangle(quad) && thinFit.FitToRectangle(quad))
            stitch->BlendPositions(thinFit, layer.GetThinThreadThickness(), thickFit, layer.GetThickThreadThickness(),
                                   thread);
        return stitch;
    }
    const Shape* plain = layer.GetStitchObject().get();
    if (!plain)
        return nullptr;
    stitch->CopyFrom(*plain);
    if (!stitch->FitToRectangle(quad))
        return nullptr;
    return stitch;
}

ClothShape* ClothShapeOf(const MatShape* object)
{
    return object ? dynamic_cast<ClothShape*>(object->GetShape()) : nullptr;
}

// A band's shape follows the cloth only when every vertex has its binding
// record, and in the two-layer form only with an even vertex count.
bool CanFollowCloth(const ClothShape& shape, int side, int renderMode)
{
    const uint32_t count = shape.GetVertexCount();
    if (count == 0 || shape.GetBindingRecords().size() < (renderMode == 0 && side == 0 ? count / 2u : count))
        return false;
    return renderMode != 0 || side != 0 || count % 2u == 0;
}

// A stitch is placed only where the middle of its quad lies on the shape.
bool QuadCentreOn(const Shape2D* shape, const std::vector<vec2>& corners)
{
    if (shape == nullptr || corners.empty())
        return false;
    vec2 centre(0.0f, 0.0f);
    for (const vec2& p : corners)
        centre = centre + p;
    return shape->IsPointInside(centre * (1.0f / static_cast<float>(corners.size())));
}

// A band's render side as a face type of its bound shape.
int FaceTypeOf(const ThickRegion& region)
{
    const int side = region.GetRenderSide();
    return side >= 0 && side <= 2 ? side : 1;
}

// The cloth's own render shape is the reference the trims on it follow.
bool CarriesTrims(const Pattern* pattern)
{
    const MatShape* render = pattern ? pattern->GetRenderMesh() : nullptr;
    return render && render->GetShape() && render->GetShape()->GetNormalData() && pattern->HasPositions();
}

// The line's stitch objects and bands take the cloth's new shape under them.
void FollowCloth(const ThickParametricLine& line, int renderMode)
{
    for (TrimObject* trim : line.GetTrims()) {
        if (auto* bound = dynamic_cast<BindedTrimObject*>(trim))
            bound->UpdateFromCloth(renderMode);
    }
    for (ThickRegion* region : line.GetRegions()) {
        if (!region)
            continue;
        const uint32_t bound = static_cast<uint32_t>(region->arrTrianglePoint.size());
        region->UpdateFromCloth(bound > 0 && region->GetRenderEntryCount() == 2u * bound);
        ClothShape* shape = ClothShapeOf(region->GetMatShape());
        const int side = FaceTypeOf(*region);
        if (!shape || !CanFollowCloth(*shape, side, renderMode))
            continue;
        const std::vector<float>& offsets = shape->GetSurfaceOffsets();
        shape->UpdateFromCloth(side, offsets.empty() ? nullptr : offsets.data(), renderMode);
    }
}

} // namespace

void ClothController::BuildPrintShapes(Pattern* pattern)
{
    if (!pattern)
        return;
    const int patternIndex = GetPatternIndex(pattern);
    int position = 0;
    for (PrintTexture* print : pattern->listPrintTexture) {
        const int i = position++;
        if (!print || print->uiVertexCount2D == 0 || print->baRest.empty())
            continue;
        const int faceSide = print->GetFaceSide();
        ClothShape* shape = BuildBoundMeshShape(print, faceSide, patternIndex);
        Material* material = print->HasFabric() ? print->GetFabric()->GetMaterial(0) : nullptr;
        MatShape* object = CreateTrimMatShape(shape, faceSide, material, pattern, nullptr);
        // Overlapping prints must not flicker: each lies a little above the
        // one before.
        if (object)
            object->SetPolygonOffset(0.5f * static_cast<float>(i));
    }
}

void ClothController::BuildPatternThickLineTrims(Pattern* pattern, int kind)
{
    if (!pattern)
        return;
    BuildThickLineTrims(pattern, LinesOfKind(*pattern, kind));
    for (Shape2D* inner : pattern->listInnerShape) {
        kqAssert(inner != nullptr, kSource, __LINE__);
        if (inner)
            BuildThickLineTrims(pattern, LinesOfKind(*inner, kind));
    }
}

void ClothController::BuildSeamThickLineTrims(Pattern* pattern, int kind)
{
    if (!pattern || GetSeamLinePairGroups().empty())
        return;
    std::vector<ThickParametricLine*> lines;
    for (const SeamLinePairGroup* group : GetSeamLinePairGroups()) {
        if (!group)
            continue;
        std::vector<SeamLineStitch*> stitches;
        group->CollectStitchLinesOn(pattern, stitches, kind);
        lines.insert(lines.end(), stitches.begin(), stitches.end());
    }
    BuildThickLineTrims(pattern, lines);
}

void ClothController::BuildThickLineTrims(Pattern* pattern, const std::vector<ThickParametricLine*>& lines)
{
    if (!pattern)
        return;
    const int patternIndex = GetPatternIndex(pattern);
    for (ThickParametricLine* line : lines) {
        kqAssert(line != nullptr, kSource, __LINE__);
        if (!line)
            continue;
        line->Update();
        line->DeleteTrims();
        const TopStitchStyleProperty* style = line->GetTopStitchStyle();
        if (style && style->IsStitchObject() && line->GetThickLineType() != kFlatOnlyLineType) {
            const MultiStitchProperty* multi = style->GetMultiStitch();
            kqAssert(multi != nullptr, kSource, __LINE__);
            if (!multi)
                continue;
            const Shape2D* on = line->GetShape();
            const mat3 world = on ? on->GetWorldMatrix() : Mat3Identity();
            for (int layerIndex = 0; layerIndex < kStitchLayers; ++layerIndex) {
                const StitchProperty* layer = multi->GetStitch(layerIndex);
                if (!layer || !layer->GetStitchObject())
                    continue;
                std::vector<std::unique_ptr<Shape>> shapes;
                std::vector<std::vector<vec2>> quads;
                for (const ThickRegion* region : line->GetRegions()) {
                    if (!region || region->GetStitchIndex() != layerIndex ||
                        region->GetKind() != ThickRegionKind::Stitch)
                        continue;
                    // One stitch per dash of the row.
                    for (const ThickRegionQuad& dash : region->GetQuads()) {
                        kqAssert(dash.corners.size() == 4, kSource, __LINE__);
                        if (dash.corners.size() != 4 || !QuadCentreOn(on, dash.corners))
                            continue;
                        std::vector<vec2> quad = ToWorld(world, dash.corners);
                        if (std::unique_ptr<Shape> stitch = MakeStitchInstance(*layer, quad)) {
                            shapes.push_back(std::move(stitch));
                            quads.push_back(std::move(quad));
                        }
                    }
                }
                if (shapes.empty())
                    continue;
                Material* material = layer->GetFabric() ? layer->GetFabric()->GetMaterial(0) : nullptr;
                std::vector<const Shape*> parts;
                for (const std::unique_ptr<Shape>& shape : shapes)
                    parts.push_back(shape.get());
                auto* trim =
                    new BindedTrimObject(layer->GetRenderType(), material, parts, quads, kStitchObjectLift, pattern);
                // The stitch models are copied into the trim's one mesh.
                shapes.clear();
                trim->SetRenderShape(MakeBoundMeshShape(&trim->GetBinding(), trim->GetRenderType(), patternIndex));
                if (CarriesTrims(pattern))
                    trim->UpdateFromCloth(Library::GetInstance()->GetClothDisplayState().GetClothRenderMode());
                if (MatShape* object = trim->GetTrimShape(); object && pClothNode)
                    pClothNode->AddSceneObject(object);
                line->AddTrim(trim);
            }
            continue;
        }
        // Each band is cut along the cloth under it and drawn by a shape
        // that follows those triangles.
        auto* owner = dynamic_cast<Pattern*>(line->GetPattern());
        Mesh2D& clothMesh = owner ? *owner : *pattern;
        for (ThickRegion* region : line->GetRegions()) {
            if (!region)
                continue;
            region->BindToCloth(clothMesh.arrTriangleBox, clothMesh.voxel);
            if (region->uiVertexCount2D == 0)
                continue;
            const int side = FaceTypeOf(*region);
            ClothShape* shape = BuildBoundMeshShape(region, side, patternIndex);
            CreateTrimMatShape(shape, side, region->GetMaterial(), pattern, region);
        }
    }
}

void ClothController::FollowThickLines(const std::set<const Pattern*>& moved)
{
    const int renderMode = Library::GetInstance()->GetClothDisplayState().GetClothRenderMode();
    const auto followIfMoved = [&](ThickParametricLine& line) {
        const Shape2D* on = line.GetShape();
        const auto* pattern = on ? dynamic_cast<const Pattern*>(on->GetOwnerPattern()) : nullptr;
        if (pattern && moved.count(pattern) != 0 && CarriesTrims(pattern))
            FollowCloth(line, renderMode);
    };
    // The seam groups' topstitches and puckering, then the lines of their
    // two sides.
    for (SeamLinePairGroup* group : GetSeamLinePairGroups()) {
        if (!group)
            continue;
        for (const SeamLineStitchPairList* pairs : {&group->GetStitchViewPairs(), &group->GetPuckeringViewPairs()}) {
            for (const SeamLineStitchPair* pair : *pairs) {
                if (pair)
                    pair->ForEachStitch(followIfMoved);
            }
        }
        for (int side : {0, 1}) {
            for (ThickParametricLine* line : group->GetSideLines(side)) {
                if (line)
                    followIfMoved(*line);
            }
        }
    }
    // The moved patterns' own decorative stitches and puckering, then those
    // of their inner shapes; in the controller's order.
    for (int i = 0; i < GetPatternCount(); ++i) {
        Pattern* pattern = GetPatternAt(i);
        if (!pattern || moved.count(pattern) == 0 || !CarriesTrims(pattern))
            continue;
        std::vector<Shape2D*> shapes{pattern};
        for (Shape2D* inner : pattern->listInnerShape) {
            if (inner)
                shapes.push_back(inner);
        }
        for (Shape2D* shape : shapes) {
            for (ThickParametricLineList* list : {&shape->GetDecorStitches(), &shape->GetOuterPuckering()}) {
                for (ThickParametricLine* line : *list) {
                    if (line)
                        FollowCloth(*line, renderMode);
                }
            }
        }
    }
}

void ClothController::UpdateSurfaceTrims()
{
    std::set<const Pattern*> all;
    for (int i = 0; i < GetPatternCount(); ++i) {
        if (const Pattern* pattern = GetPatternAt(i))
            all.insert(pattern);
    }
    FollowThickLines(all);
}

} // namespace Quilvane
