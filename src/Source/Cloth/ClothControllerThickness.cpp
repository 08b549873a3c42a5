// The per-vertex offsets of the thick cloth display: each pattern is drawn
// as a slab, its front pushed out along the normals by half the rendering
// thickness, its back pushed in, a rounded rim between them.

#include <algorithm>
#include <cmath>

#include <QDebug>

#include "Simulation/Base/VectorMath.h"
#include "Source/Cloth/ClothController.h"
#include "Source/Cloth/Trim/BindedTrimObject.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/Ingredient/Simulate/ClothControllerDisplayState.h"
#include "Source/Ingredient/Simulate/ClothShape.h"
#include "Source/PatternEditor/Fabric/PrintTexture.h"
#include "Source/PatternEditor/Line/ThickParametricLine.h"
#include "Source/PatternEditor/Line/ThickRegion.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "Source/PatternEditor/Sewing/SeamLineStitch.h"

namespace Quilvane {

namespace {

// Hands the offsets to the cloth shape of a render object; only an array
// that covers every vertex is taken.
void GiveOffsets(MatShape* render, const std::vector<float>& offsets)
{
    auto* cloth = render ? dynamic_cast<ClothShape*>(render->GetShape()) : nullptr;
    if (!cloth || offsets.size() < cloth->GetVertexCount())
        return;
    cloth->SetSurfaceOffsets(offsets.data());
}

// n front entries +T/2, then n back entries -T/2.
std::vector<float> TwoSidedOffsets(uint32_t n, float thickness)
{
    std::vector<float> offsets(2u * size_t(n), -0.5f * thickness);
    std::fill(offsets.begin(), offsets.begin() + n, 0.5f * thickness);
    return offsets;
}

// Each stitch row of the line drawn by a render object of its own takes,
// with front and back copies (2n vertices), +T/2 for its front and -T/2 for
// its back; drawn on one face only, +T/2 (a back face is drawn with its
// normals turned, so that this lays it on the back). The line's stitch
// objects stand on the same faces.
void GiveRegionOffsets(const ThickParametricLine* line, float thickness)
{
    if (!line)
        return;
    for (ThickRegion* region : line->GetRegions()) {
        // The band's own front and back copies of its bound vertices; a
        // line drawn by stitch objects keeps only its normal-map bands so.
        const auto bound = region ? static_cast<uint32_t>(region->arrTrianglePoint.size()) : 0u;
        if (bound > 0 && (!line->HasTrims() || region->GetKind() == ThickRegionKind::StitchNormalMap))
            region->SetThicknessOffsets(TwoSidedOffsets(bound, thickness).data());
        MatShape* render = region ? region->GetMatShape() : nullptr;
        const uint32_t count = render && render->GetShape() ? render->GetShape()->GetVertexCount() : 0u;
        if (count == 0)
            continue;
        if (region->GetRenderSide() == 0 && count % 2 == 0)
            GiveOffsets(render, TwoSidedOffsets(count / 2, thickness));
        else
            GiveOffsets(render, std::vector<float>(count, 0.5f * thickness));
    }
    for (TrimObject* trim : line->GetTrims()) {
        if (auto* bound = dynamic_cast<BindedTrimObject*>(trim))
            bound->SetBaseOffset(0.5f * thickness);
    }
}

// The thickness of the pattern a line lies on; 0 when it lies on none.
float LineThickness(const ThickParametricLine* line)
{
    auto* pattern = line ? dynamic_cast<Pattern*>(line->GetPattern()) : nullptr;
    return pattern ? pattern->GetRenderingThickness() : 0.0f;
}

} // namespace

std::vector<float> ClothController::BuildThicknessOffsets(Pattern& pattern, uint32_t rimSegments)
{
    const float T = pattern.GetRenderingThickness();
    const uint32_t F = pattern.GetVertexCount() + static_cast<uint32_t>(CollectInnerLineRenderPoints(pattern).size());
    const uint32_t B = CountRimPoints(pattern);
    std::vector<float> offsets(2u * size_t(F) + size_t(B) * (rimSegments + 1u), 0.0f);
    for (uint32_t k = 0; k < F; ++k) {
        offsets[k] = 0.5f * T;
        offsets[F + k] = -0.5f * T;
    }
    // Ring c of the rim turns from the front (+T/2) to the back (-T/2)
    // round a half circle.
    for (uint32_t c = 0; c <= rimSegments; ++c) {
        const float angle = kPi * static_cast<float>(c) / static_cast<float>(rimSegments == 0 ? 1u : rimSegments);
        const float value = 0.5f * T * std::cos(angle);
        for (uint32_t p = 0; p < B; ++p)
            offsets[2u * size_t(F) + size_t(c) * B + p] = value;
    }
    return offsets;
}

void ClothController::UpdateRenderThicknessOffsets(const PatternList& patterns)
{
    if (!pClothNode || Library::GetInstance()->GetClothDisplayState().GetClothRenderMode() != 0)
        return;
    for (Shape2D* shape : patterns) {
        auto* pattern = dynamic_cast<Pattern*>(shape);
        if (!pattern)
            continue;
        if (!pattern->IsCurvedPattern() && !pattern->IsButtonHeadPattern()) {
            if (!pattern->GetRenderMesh()) {
                qCWarning(lcModel) << "ClothController::UpdateRenderThicknessOffsets: pattern" << pattern->GetName()
                                   << "has no render shape";
            } else {
                GiveOffsets(pattern->GetRenderMesh(),
                            BuildThicknessOffsets(*pattern, static_cast<uint32_t>(uiRimSegmentCount)));
            }
        }
        const float T = pattern->GetRenderingThickness();
        for (PrintTexture* print : pattern->listPrintTexture) {
            if (print && print->uiVertexCount2D > 0)
                GiveOffsets(print->GetRenderMesh(), TwoSidedOffsets(print->uiVertexCount2D, T));
        }
        // The decorative stitches and outer puckering of the pattern and its
        // inner shapes ride on the same front and back.
        std::vector<const Shape2D*> shapes{pattern};
        for (const Shape2D* inner : pattern->listInnerShape) {
            if (inner)
                shapes.push_back(inner);
        }
        for (const Shape2D* owner : shapes) {
            for (const ThickParametricLine* line : owner->GetDecorStitches())
                GiveRegionOffsets(line, T);
            for (const ThickParametricLine* line : owner->GetOuterPuckering())
                GiveRegionOffsets(line, T);
        }
    }
    // The seam lines and seam stitches along the listed patterns; those
    // along other patterns keep theirs.
    const auto listed = [&patterns](const ThickParametricLine* line) {
        return line && std::find(patterns.begin(), patterns.end(), line->GetPattern()) != patterns.end();
    };
    for (SeamLinePairGroup* group : listSeamLinePairGroup) {
        if (!group)
            continue;
        for (int side = 0; side < 2; ++side) {
            for (const ThickParametricLine* line : group->GetSideLines(side)) {
                if (listed(line))
                    GiveRegionOffsets(line, LineThickness(line));
            }
        }
        for (const SeamLineStitchPairList* stitches : {&group->GetStitchViewPairs(), &group->GetPuckeringViewPairs()}) {
            for (const SeamLineStitchPair* stitch : *stitches) {
                if (!stitch)
                    continue;
                for (int side = 0; side < 2; ++side) {
                    for (const SeamLineStitch* line : stitch->GetStitches(side)) {
                        if (listed(line))
                            GiveRegionOffsets(line, LineThickness(line));
                    }
                }
            }
        }
    }
}

void ClothController::UpdateRenderingThickness(const PatternList& patterns)
{
    UpdateRenderThicknessOffsets(patterns);
    std::vector<Pattern*> refilled;
    for (Shape2D* shape : patterns) {
        if (auto* pattern = dynamic_cast<Pattern*>(shape))
            refilled.push_back(pattern);
    }
    RefreshPatternRenderMeshes(refilled);
}

} // namespace Quilvane
