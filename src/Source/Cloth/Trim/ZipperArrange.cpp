// A zipper on the cloth: its teeth strips laid along their tapes, and its
// slider standing where the zipped part ends.
#include "Source/Cloth/Trim/Zipper.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "Simulation/Base/MatrixMath.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/Cloth/ClothController.h"
#include "Source/Cloth/Trim/ZipperSlider.h"
#include "Source/Cloth/Trim/ZipperTeethPattern.h"
#include "Source/Common/KqAssert.h"
#include "Source/Ingredient/Trim/GlueData.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"

namespace Quilvane {

namespace {

constexpr const char* kSource = "Source/Cloth/Trim/ZipperArrange";
constexpr size_t kZipupEdge = 1;

// The triangle of the 3D mesh on the edge a-b; -1 when none.
int TriangleWithEdge(const Pattern& pattern, int a, int b)
{
    const uint32_t* indices = pattern.GetTriangleIndices();
    const uint32_t count = pattern.GetTriangleCount3D();
    if (indices == nullptr || a < 0 || b < 0)
        return -1;
    // The first triangle holding both corners wins, whichever way round it names them.
    for (uint32_t t = 0; t < count; ++t) {
        int ka = -1;
        int kb = -1;
        for (int k = 0; k < 3; ++k) {
            if (static_cast<int>(indices[3 * t + k]) == a)
                ka = k;
            if (static_cast<int>(indices[3 * t + k]) == b)
                kb = k;
        }
        if (ka >= 0 && kb >= 0)
            return static_cast<int>(t);
    }
    return -1;
}

} // namespace

void Zipper::ArrangeTeeth(ClothController& controller)
{
    ZipperTeethPattern* teeth[kSideCount] = {GetTeeth(0), GetTeeth(1)};
    kqAssert(teeth[0] != nullptr && teeth[1] != nullptr, kSource, __LINE__);
    if (teeth[0] == nullptr || teeth[1] == nullptr)
        return;
    // Every tape line is checked before a strip is moved, so a garment pattern unknown to the
    // controller leaves both strips as they were.
    for (const ParametricLineGroupElement& tape : tapeLines)
        for (const ThickParametricLine* line : tape)
            if (line == nullptr || controller.GetPatternIndex(dynamic_cast<Pattern*>(line->GetPattern())) < 0)
                return;
    for (int side = 0; side < kSideCount; ++side) {
        ParametricLineGroupElement& tape = tapeLines[static_cast<size_t>(side)];
        if (tape.IsUsable())
            continue;
        teeth[side]->PlaceMeshAlongLineGroup(&controller, tape);
        for (SeamLinePairGroup* group : tape.GetSeamGroups())
            if (group)
                group->SetDraped(true);
    }
    // Set after the loop, so that the next call skips both tapes until something marks them as not
    // arranged again.
    SetTapesArranged(true);
    // A built simulation takes the strips where they now lie.
    if (!controller.HasSimulationMesh())
        return;
    for (ZipperTeethPattern* strip : teeth)
        if (controller.GetPatternIndex(strip) >= 0 && strip->IsActive())
            controller.PushPatternToSolver(strip, true, true);
    // Reached with a simulation mesh present, after the strips have moved, because the slider's
    // place is read from their 3D positions.
    PlaceSliderAtRatio();
}

bool Zipper::PlaceSliderAtRatio()
{
    if (!slider)
        return false;
    Pattern* teeth = GetTeethPattern(secondPosition);
    kqAssert(teeth != nullptr, kSource, __LINE__);
    if (teeth == nullptr || teeth->GetPositions() == nullptr)
        return false;
    LineList& lines = teeth->GetLineList();
    Line* edge = kZipupEdge < lines.size() ? lines[kZipupEdge] : nullptr;
    if (edge == nullptr)
        return false;
    const float ratio = GetSliderRatio();
    const std::span<const vec3> positions(teeth->GetPositions(), teeth->GetVertexCount());
    int a = -1;
    int b = -1;
    float s = 0.0f;
    const vec3 at = edge->LocateMeshEdge3D(ratio, positions, a, b, s, true);
    // The slider is glued to a triangle, not to an edge, so the mesh edge a-b found at the ratio
    // has to be traced to one. Without it the slider keeps its old place.
    const int triangle = TriangleWithEdge(*teeth, a, b);
    if (triangle < 0)
        return false;
    // The point lies s of the way from corner a to corner b.
    float w[3] = {0.0f, 0.0f, 0.0f};
    // Barycentric weights in the triangle's own corner order. With s = 0.25, corner a gets 0.75,
    // corner b 0.25 and the third corner 0, which keeps the point on the edge.
    for (int k = 0; k < 3; ++k) {
        const int v = static_cast<int>(teeth->GetTriangleIndices()[3 * triangle + k]);
        w[k] = v == a ? 1.0f - s : (v == b ? s : 0.0f);
    }
    const vec3 weights(w[0], w[1], w[2]);
    vec3 normal(1.0f, 0.0f, 0.0f);
    teeth->GetTriangleNormal3D(normal, static_cast<uint32_t>(triangle));
    normal = Vec3Length(normal) < 1e-5f ? vec3(1.0f, 0.0f, 0.0f) : Vec3Normalized(normal);
    // Runs from b to a and is turned round on a reversed side, so the slider faces along the zip
    // direction.
    vec3 direction = positions[static_cast<size_t>(a)] - positions[static_cast<size_t>(b)];
    direction = Vec3Length(direction) < 1e-5f ? vec3(1.0f, 0.0f, 0.0f) : Vec3Normalized(direction);
    if (IsSideReversed(secondPosition))
        direction = direction * -1.0f;
    // Removing the part along the normal makes y perpendicular to it, and x = y × normal then
    // completes a right-handed frame. The fallbacks keep zero-length vectors out of the matrix.
    vec3 y = direction - normal * Vec3Dot(direction, normal);
    y = Vec3Length(y) < 1e-5f ? vec3(0.0f, 1.0f, 0.0f) : Vec3Normalized(y);
    vec3 x = Vec3Cross(y, normal);
    x = Vec3Length(x) < 1e-5f ? vec3(1.0f, 0.0f, 0.0f) : Vec3Normalized(x);
    mat4 frame = Mat4Identity();
    const vec3 axes[4] = {x, y, normal, at};
    // Column-major: x, y and the normal fill the first three columns and the position the fourth.
    // The bottom row stays as the identity set it.
    for (int c = 0; c < 4; ++c) {
        frame[4 * c + 0] = axes[c].x;
        frame[4 * c + 1] = axes[c].y;
        frame[4 * c + 2] = axes[c].z;
    }
    slider->SetLocalMatrix(frame);
    slider->UpdateWorldTransform();
    GlueData previous;
    slider->GlueToPattern(teeth, static_cast<unsigned int>(triangle), weights, &previous);
    return true;
}

void Zipper::UpdateRatioFromSlider()
{
    if (!slider)
        return;
    Pattern* teeth = GetTeethPattern(secondPosition);
    kqAssert(teeth != nullptr, kSource, __LINE__);
    LineList* lines = teeth != nullptr ? &teeth->GetLineList() : nullptr;
    if (lines == nullptr || lines->size() <= kZipupEdge || (*lines)[kZipupEdge] == nullptr)
        return;
    const GlueData glue = slider->GetGlueData();
    const vec2 local = glue.v2LocalPositionOnGluedPattern;
    const mat3 m = teeth->GetWorldMatrix();
    // Takes the glue's 2D point from the strip's own space to the space of the outline, with m[6]
    // and m[7] as the translation.
    const vec2 world(m[0] * local.x + m[3] * local.y + m[6], m[1] * local.x + m[4] * local.y + m[7]);
    vec2 nearest;
    float t = 0.0f;
    (*lines)[kZipupEdge]->GetNearestPoint(world, nearest, t);
    // Inverse of GetSliderRatio. On a side that is not reversed, t = 0.3 gives 0.7, and
    // GetSliderRatio turns 0.7 back into 0.3.
    const float f = IsSideReversed(secondPosition) ? t : 1.0f - t;
    // The tolerance spares a seam rebuild for rounding noise. The slider is not placed again, as
    // the ratio was just read from where it stands.
    if (std::fabs(f - zipupRatio) > 1e-5f) {
        zipupRatio = std::clamp(f, 0.0f, 1.0f);
        UpdateZipupSeam();
    }
}

} // namespace Quilvane
