// What a pattern shows after an edit: texture coordinates, the display
// state of its render meshes, the grain-line arrow, the refresh of its thick
// lines and measures, and its answers to deselection.

#include <cmath>
#include <vector>

#include "Simulation/MatrixMath.h"
#include "Simulation/VectorMath.h"
#include "Source/Common/KqAssert.h"
#include "Source/Ingredient/Library.h"
#include "Source/Ingredient/MatShape.h"
#include "Source/Ingredient/Material.h"
#include "Source/Ingredient/Texture.h"
#include "Source/PatternEditor/Fabric.h"
#include "Source/PatternEditor/Line.h"
#include "Source/PatternEditor/Pattern.h"
#include "Source/PatternEditor/Shape2DHelpers.h"
#include "Source/PatternEditor/ThickParametricLine.h"

namespace Quilvane {

namespace {

const char* const kSource = "Source/PatternEditor/PatternRenderData";

// Display states of the render meshes.
constexpr uint32_t kStateActive = 0;
constexpr uint32_t kStateDeactivated = 1;
constexpr uint32_t kStateFrozen = 3;
constexpr uint32_t kStateHighlighted = 4;

// The pattern first, then its inner shapes.
template <typename Visit>
void ForPatternAndInnerShapes(Pattern& pattern, Visit visit)
{
    visit(static_cast<Shape2D&>(pattern));
    for (Shape2D* inner : pattern.listInnerShape) {
        if (inner)
            visit(*inner);
    }
}

mat3 Rotation2D(float degrees)
{
    const float radians = degrees * kPi / 180.0f;
    mat3 m = Mat3Identity();
    m[0] = std::cos(radians);
    m[1] = std::sin(radians);
    m[3] = -m[1];
    m[4] = m[0];
    return m;
}

} // namespace

// --- Texture coordinates. ---

mat3 Pattern::GetGrainTransform() const
{
    // The fabric's weave turns with the grain line and follows the piece's
    // placement, so the texture stays put when the piece moves. A piece made
    // before any colourway has no grain entry yet: the weave is unturned.
    const mat3 placement = Mat3Inverse(GetRigidWorldTransform());
    const int entry = GetGrainEntryIndex();
    if (entry < 0 || entry >= GetGrainLineCount())
        return placement;
    const vec2 translation = GetGrainTranslation();
    const mat3 grain = Mat3Multiply(ShapeDetail::Translation(translation.x, translation.y),
                                    Rotation2D(-GetGrainAngle()));
    return Mat3Multiply(grain, placement);
}

void Pattern::UpdateTextureCoordinates(int* keepImageCoordinates)
{
    std::vector<Pattern*> copies{this};
    for (Instance* item = GetNext(); item && item != this; item = item->GetNext()) {
        if (auto* copy = dynamic_cast<Pattern*>(item))
            copies.push_back(copy);
    }
    for (Pattern* copy : copies) {
        // A piece made without a fabric (a bare outline) has no weave to follow.
        if (!copy->HasFabric())
            continue;
        if (keepImageCoordinates && *keepImageCoordinates != 0) {
            const FaceMaterial* front = copy->GetFabric()->GetFaceMaterialRaw(0);
            const Texture* base = front ? front->GetBaseColorTexture() : nullptr;
            if (base && base->GetImage())
                continue;
        }
        if (copy->baRest.empty())
            continue;
        const mat3 grain = copy->GetGrainTransform();
        std::vector<vec2> coordinates;
        coordinates.reserve(copy->baRest.size());
        for (const vec2& p : copy->baRest)
            coordinates.push_back(ShapeDetail::Map2D(grain, p));
        copy->ReplaceBuffer(std::move(coordinates));
        if (copy->IsZipperTeethPattern() && copy->IsTextureUMirrored())
            copy->MirrorTextureU();
    }
}

void Pattern::ComputeTextureCoordinates(const BoundingRectangle& rectangle, const mat3& matrix)
{
    kqAssert(!baRest.empty(), kSource, __LINE__);
    const vec2 lo = rectangle.GetMin();
    const vec2 hi = rectangle.GetMax();
    // A flat rectangle has no extent to normalise by: its side maps to 0.
    const float width = hi.x - lo.x;
    const float height = hi.y - lo.y;
    auto normalised = [&](const vec2& p) {
        const vec2 q = ShapeDetail::Map2D(matrix, p);
        return vec2(width != 0.0f ? (q.x - lo.x) / width : 0.0f, height != 0.0f ? (q.y - lo.y) / height : 0.0f);
    };
    std::vector<vec2> coordinates;
    coordinates.reserve(baRest.size());
    for (const vec2& p : baRest)
        coordinates.push_back(normalised(p));
    ReplaceBuffer(std::move(coordinates));
}

// --- Display state. ---

uint32_t Pattern::GetDisplayState(bool highlight) const
{
    if (highlight)
        return kStateHighlighted;
    if (IsActive())
        return kStateActive;
    return IsFrozen() ? kStateFrozen : kStateDeactivated;
}

int Pattern::RefreshRenderState(bool highlight)
{
    MatShape* shape = GetRenderMesh();
    if (!shape)
        return 0;
    const uint32_t state = GetDisplayState(highlight);
    shape->SetMeshDisplayState(state);
    for (PrintTexture* print : listPrintTexture) {
        if (print && print->GetRenderMesh())
            print->GetRenderMesh()->SetMeshDisplayState(state);
    }
    return static_cast<int>(listPrintTexture.size());
}

// --- Grain line. ---

void Pattern::UpdateGrainLine()
{
    RefreshBounds(false, false);
    vec2 centre = GetBounds().GetCenter();
    const bool placement = Library::GetInstance()->IsPlacementOnFabricMode();
    if (placement)
        centre = ShapeDetail::Map2D(GetPlacementOnFabricMatrix(), centre);
    const float angle = placement ? 0.0f : GetWorldRotationDegrees() + GetGrainAngle();
    grainLine.SetCenter(centre);
    grainLine.ComputeArrow(angle);
}

// --- Refresh families. ---

void Pattern::RebuildThickLines()
{
    RebuildBandsOf(&Shape2D::GetDecorStitches);
    UpdateMeshAttachments(false, true, false, false);
}

void Pattern::RebuildThickLines2()
{
    RebuildBandsOf(&Shape2D::GetOuterPuckering);
    UpdateMeshAttachments(false, false, true, false);
}

void Pattern::RebuildBandsOf(ThickParametricLineList& (Shape2D::*lines)())
{
    ForPatternAndInnerShapes(*this, [lines](Shape2D& shape) {
        for (ThickParametricLine* line : (shape.*lines)()) {
            if (line)
                line->RebuildStitchRegions();
        }
    });
}

void Pattern::RebuildThickLineRegions()
{
    // Inner shapes carry no outer seam allowance of the garment's outline.
    for (ThickParametricLine* line : GetOuterSeamAllowanceLines()) {
        if (line)
            line->RebuildStitchRegions();
    }
}

} // namespace Quilvane
