/*
 * Builds a flat rectangular strip and lays its 2D mesh along lines on the garment by asking a
 * virtual method where each vertex goes. A vertex's rest position becomes a fraction of the
 * strip's length, the fraction picks a line of the group, and that line's direction flag goes to
 * the virtual method with the point. Width and height are stored apart from the outline points, so
 * changing one does not by itself move the other. Saved records and legacy streams hold the two
 * sizes ahead of the base pattern's data.
 */
#include "Source/Cloth/Trim/TrimPattern.h"

#include <algorithm>
#include <cmath>

#include "Simulation/Base/KqVariantMap.h"
#include "Source/Common/KqAssert.h"
#include "Source/Common/LegacyStream.h"
#include "Source/Ingredient/Simulate/Controller.h"
#include "Source/PatternEditor/Line/ParametricLine.h"
#include "Source/PatternEditor/Line/ParametricLineGroup.h"
#include "Source/PatternEditor/Line/Point.h"

namespace Quilvane {

namespace {

const char* const kSource = "Source/Cloth/Trim/TrimPattern";

} // namespace

TrimPattern::TrimPattern() : Pattern() {}

TrimPattern::TrimPattern(const std::vector<vec2>& positions, const std::vector<int>& kinds) : Pattern(positions, kinds)
{
}

TrimPattern::TrimPattern(float width, float height, const int* outlineFlag) : Pattern()
{
    // A null flag counts as 0. SetWidth relies on this corner order: 0 and 1 are the left side, 2
    // and 3 the right.
    if (!outlineFlag || *outlineFlag == 0) {
        const std::vector<vec2> corners = {vec2(-width / 2, -height / 2), vec2(-width / 2, height / 2),
                                           vec2(width / 2, height / 2), vec2(width / 2, -height / 2)};
        BuildFromPoints(corners, std::vector<int>(corners.size(), 0), nullptr, true, false, false);
    }
    fWidth = width;
    fHeight = height;
}

vec3 TrimPattern::Evaluate3DPosition(Controller*, const ParametricLineGroup&, const vec2&, bool, vec3*)
{
    return vec3(0.0f, 0.0f, 0.0f);
}

float TrimPattern::GetLineParameter(const vec2& point)
{
    // Measuring from the bounds' centre makes the result independent of where the strip lies. With
    // width 100 and centre x 20, x = 45 gives (45 - 20 + 50) / 100 = 0.75. The width must not be
    // 0.
    const vec2 centre = GetBoundingBoxCenter();
    return (point.x - centre.x + fWidth / 2) / fWidth;
}

void TrimPattern::PlaceMeshAlongLineGroup(Controller* controller, const ParametricLineGroup& group)
{
    if (uiVertexCount2D == 0)
        return;
    kqAssert(controller != nullptr, kSource, __LINE__);
    if (!controller)
        return;
    controller->BuildSewnVertexLinks(false);
    // Holds one flag per line in group order, so the index from FindLineAt can address it. A
    // missing line still adds false, which keeps later indices aligned.
    std::vector<bool> directions;
    for (int i = 0; i < group.GetLineCount(); ++i) {
        const ParametricLine* line = group.GetLine(i);
        kqAssert(line && line->GetPattern(), kSource, __LINE__);
        directions.push_back(line && line->GetDirection());
    }
    if (directions.empty())
        return;
    // GetLineParameter reads the bounding box centre, so the bounds are brought up to date before
    // the loop.
    RefreshBounds(true, false);
    vec3* positions3D = GetPositions();
    // The smaller count keeps the loop inside both the 3D positions and the 2D rest positions.
    const uint32_t count = positions3D ? std::min(GetOwnVertexCount(), uiVertexCount2D) : 0u;
    for (uint32_t i = 0; i < count; ++i) {
        const vec2& flat = baRest[i];
        const int k = group.FindLineAt(GetLineParameter(flat));
        vec3 scratch(0.0f, 0.0f, 0.0f);
        positions3D[i] = Evaluate3DPosition(controller, group, flat, directions[static_cast<size_t>(k)], &scratch);
    }
}

void TrimPattern::SetWidth(float width)
{
    if (width == 0.0f)
        return;
    fWidth = width;
    PointList& points = GetPointList();
    for (size_t i = 0; i < 4 && i < points.size(); ++i) {
        Point* point = points[i];
        if (!point)
            continue;
        // Only x changes; y is read back from the point. A width of 80 puts the corners at -40 and
        // +40.
        const float x = i < 2 ? -width / 2 : width / 2;
        Point::MoveLinked(point, vec2(x, point->GetPosition2D().y), false);
    }
}

bool TrimPattern::LoadRecord(const KqVariantMap& map, int version, const PatternRecordOptions& options)
{
    KqVariantMapGetFiniteFloat(map, "fWidth", fWidth, "TrimPattern");
    KqVariantMapGetFiniteFloat(map, "fHeight", fHeight, "TrimPattern");
    return Pattern::LoadRecord(map, version, options);
}

void TrimPattern::SaveRecord(KqVariantMap& map, bool compactSteam, const PieceWriteStores& stores)
{
    KqVariantMapInsert(map, "fWidth", KqVariantFromFloat(fWidth));
    KqVariantMapInsert(map, "fHeight", KqVariantFromFloat(fHeight));
    Pattern::SaveRecord(map, compactSteam, stores);
}

bool TrimPattern::ReadLegacyStream(FILE* file, int version, const PatternRecordOptions& options)
{
    // Both sizes go into locals first, so a stream that ends early leaves the members unchanged.
    float width = 0.0f;
    float height = 0.0f;
    if (!ReadStreamFloat(file, width) || !ReadStreamFloat(file, height))
        return false;
    // A size that is not a number keeps the strip's own.
    if (std::isfinite(width))
        fWidth = width;
    if (std::isfinite(height))
        fHeight = height;
    return Pattern::ReadLegacyStream(file, version, options);
}

} // namespace Quilvane
