// What the owner line asks of its band in the pattern window without
// drawing: the outline as points, the two ends and the mouse test.

#include <cmath>

#include "Simulation/Base/PlaneGeometry.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/PatternEditor/Line/LineHelpers.h"
#include "Source/PatternEditor/Line/ThickParametricLine.h"
#include "Source/PatternEditor/Line/ThickRegion.h"
#include "Source/PatternEditor/Shape/Shape2D.h"

namespace Quilvane {

namespace {

// Joined corner types 3 to 7 start or end the outline at the corner itself.
bool EndsAtCorner(int cornerType)
{
    return cornerType >= 3 && cornerType <= 7;
}

float Distance(const vec2& a, const vec2& b)
{
    const vec2 d = a - b;
    return std::sqrt(d.x * d.x + d.y * d.y);
}

// Inside the convex quad (either winding) or on one of its sides.
bool InsideQuad(const std::vector<vec2>& c, const vec2& p)
{
    // A point to the left of one side and to the right of another is outside. For the square from
    // (0, 0) to (2, 2), point (3, 1) gives 2 on the bottom side and -2 on the right side, so it
    // fails. A point on a side gives 0 there and sets neither flag.
    bool positive = false;
    bool negative = false;
    for (size_t i = 0; i < c.size(); ++i) {
        const vec2& a = c[i];
        const vec2& b = c[(i + 1) % c.size()];
        const float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        positive = positive || cross > 0.0f;
        negative = negative || cross < 0.0f;
    }
    return !(positive && negative);
}

} // namespace

// Appends to points, and adds nothing when the band's two ends lie on different lines. Consecutive
// edges are taken to share a point, so after the first start only edge ends are added. The owner
// line's own end positions come in where the corner type does not end the outline at the corner.
void ThickRegion::GetOutlinePolyline(std::vector<vec2>& points, bool local) const
{
    const Shape2D* shape = line != nullptr ? line->GetShape() : nullptr;
    if (shape == nullptr || line->GetStartLine() != line->GetEndLine() || edges.empty())
        return;
    const mat3 world = shape->GetWorldMatrix();
    const auto add = [&](const vec2& p) { points.push_back(local ? p : LineDetail::Map2D(world, p)); };
    const auto vertexAt = [&](int32_t index) {
        return index >= 0 && size_t(index) < vertices.size() && vertices[index] != nullptr ? vertices[index]->position
                                                                                           : vec2(0.0f, 0.0f);
    };
    if (!EndsAtCorner(line->GetStartOuterSeamAllowanceType()))
        add(line->GetStartPosition());
    add(vertexAt(edges.front()->startIndex));
    for (const ThickRegionEdge* edge : edges)
        add(vertexAt(edge->endIndex));
    if (!EndsAtCorner(line->GetEndOuterSeamAllowanceType()))
        add(line->GetEndPosition());
}

// The origin stands for an empty chain or an index out of range and cannot be told from a real
// point there; HitTest therefore checks for edges first.
vec2 ThickRegion::GetStartPoint() const
{
    if (edges.empty())
        return vec2(0.0f, 0.0f);
    const int32_t index = edges.front()->startIndex;
    return index >= 0 && size_t(index) < vertices.size() ? vertices[index]->position : vec2(0.0f, 0.0f);
}

vec2 ThickRegion::GetEndPoint() const
{
    if (edges.empty())
        return vec2(0.0f, 0.0f);
    const int32_t index = edges.back()->endIndex;
    return index >= 0 && size_t(index) < vertices.size() ? vertices[index]->position : vec2(0.0f, 0.0f);
}

// Returns 1 for the start, 2 for the end, 3 for the rest of the band and 0 for a miss. ratio and
// hitLine are written for 1 and 2 only. The start wins when both ends are within tolerance.
int ThickRegion::HitTest(const vec2& point, float tolerance, float& ratio, Line*& hitLine) const
{
    if (line != nullptr && !edges.empty()) {
        if (Distance(point, GetStartPoint()) < tolerance) {
            ratio = line->GetStartRatio();
            hitLine = line->GetStartLine();
            return 1;
        }
        if (Distance(point, GetEndPoint()) < tolerance) {
            ratio = line->GetEndRatio();
            hitLine = line->GetEndLine();
            return 2;
        }
    }
    for (const ThickRegionQuad& quad : quads) {
        if (quad.corners.size() < 3)
            continue;
        for (size_t i = 0; i < quad.corners.size(); ++i) {
            // The border test widens the band: with tolerance 2, a point 1.5 outside a side still
            // hits.
            if (PointSegmentDistance2D(quad.corners[i], quad.corners[(i + 1) % quad.corners.size()], point) < tolerance)
                return 3;
        }
        if (InsideQuad(quad.corners, point))
            return 3;
    }
    return 0;
}

} // namespace Quilvane
