// Folded inner lines split a pattern's render surface: the triangles on one
// side of a marked line segment take split copies of its vertices, so the
// fold shows as a hard edge.

#include <algorithm>
#include <cmath>
#include <set>

#include <QDebug>

#include "Simulation/Base/VectorMath.h"
#include "Source/Cloth/ClothController.h"
#include "Source/Ingredient/Mesh/IndexedMesh.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/Ingredient/Simulate/ClothShape.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/LineHelpers.h"
#include "Source/PatternEditor/Pattern/Pattern.h"

namespace Quilvane {

namespace {

// The counter-clockwise angle from a to b in degrees, in [0, 360).
float CounterClockwiseDegrees(const vec2& a, const vec2& b)
{
    const float la = std::sqrt(a.x * a.x + a.y * a.y);
    const float lb = std::sqrt(b.x * b.x + b.y * b.y);
    // A vector without length has no direction, so the angle counts as 0 and the divisions below
    // are avoided.
    if (la <= 0.0f || lb <= 0.0f)
        return 0.0f;
    const vec2 u(a.x / la, a.y / la);
    const vec2 v(b.x / lb, b.y / lb);
    // The cross and dot products give a signed angle, which is then lifted to the full circle:
    // from (1, 0) to (0, -1) is -90 degrees and becomes 270.
    float degrees = std::atan2(u.x * v.y - u.y * v.x, u.x * v.x + u.y * v.y) * 180.0f / kPi;
    if (degrees < 0.0f)
        degrees += 360.0f;
    // A tiny negative angle plus 360 can round to exactly 360, which would compare as the largest
    // angle instead of the smallest.
    return degrees >= 360.0f ? 0.0f : degrees;
}

vec2 Minus(const vec2& a, const vec2& b)
{
    return vec2(a.x - b.x, a.y - b.y);
}

} // namespace

// Maps each mesh vertex to the render vertex of its split copy, or -1 if it has none. The walk is
// that of CollectInnerLineRenderPoints, whose extras start at vertexCount: with 100 vertices and
// lines {5,6,7} and {7,8}, vertices 5 to 8 map to 100 to 103. A vertex met again on another line
// or shape keeps its last number.
std::vector<int32_t> ClothController::BuildSplitNumbering(const Pattern& pattern, std::vector<uint32_t>* splitCounts)
{
    const uint32_t vertexCount = pattern.GetVertexCount();
    std::vector<int32_t> numbers(vertexCount, -1);
    uint32_t counter = 0;
    if (splitCounts)
        splitCounts->clear();
    for (const Shape2D* inner : pattern.listInnerShape) {
        if (!inner || inner->IsHole()) {
            // Null shapes and holes get a zero entry so that the counts stay parallel to
            // listInnerShape.
            if (splitCounts)
                splitCounts->push_back(0);
            continue;
        }
        const uint32_t before = counter;
        const LineList& lines = inner->GetLineList();
        const size_t count = lines.size();
        auto number = [&](uint32_t vertex) {
            if (vertex < vertexCount)
                numbers[vertex] = static_cast<int32_t>(vertexCount + counter);
            // The counter moves on even for a vertex out of range, because the render vertices
            // have a place for it too; otherwise the later numbers would slip.
            ++counter;
        };
        for (size_t i = 0; i < count; ++i) {
            const Line* line = lines[i];
            if (!line || line->GetMeshPointIndices().size() < 2)
                continue;
            const std::vector<uint32_t>& points = line->GetMeshPointIndices();
            for (size_t h = 0; h + 1 < points.size(); ++h)
                number(points[h]);
            const Line* next = lines[(i + 1) % count];
            if (!next || next->GetMeshPointIndices().empty() || next->GetMeshPointIndices().front() != points.back())
                number(points.back());
        }
        if (splitCounts)
            splitCounts->push_back(counter - before);
    }
    return numbers;
}

// Gives the size of one render surface, the mesh vertices plus the split copies. This equals F in
// BuildPatternShape and is therefore also the distance from a front vertex to its back copy.
uint32_t ClothController::GetRenderVertexCount(const Pattern& pattern)
{
    std::vector<uint32_t> counts;
    BuildSplitNumbering(pattern, &counts);
    uint32_t total = pattern.GetVertexCount();
    for (uint32_t c : counts)
        total += c;
    return total;
}

// Rewrites the position indices of the front and back groups in place; the number of triangles and
// vertices does not change. Corners are read from the pattern's own mesh, not from the indices
// being written, so the pass can run again after a fold has changed. Curved patterns and ones
// without a render shape are passed over.
void ClothController::SplitRenderVertices(const std::vector<Pattern*>& patterns)
{
    for (Pattern* pattern : patterns) {
        if (!pattern || pattern->IsCurvedPattern())
            continue;
        MatShape* render = pattern->GetRenderMesh();
        Shape* shape = render ? render->GetShape() : nullptr;
        if (!shape) {
            qCWarning(lcModel) << "ClothController::SplitRenderVertices: pattern" << pattern->GetName()
                               << "has no render shape";
            continue;
        }
        const uint32_t vertexCount = pattern->GetVertexCount();
        const uint32_t triangleCount = pattern->uiTriangleCount;
        const std::vector<uint32_t>& tri = pattern->baTri;
        if (tri.size() < 3u * size_t(triangleCount))
            continue;
        // Lists the triangles around each vertex, so that a segment needs to look only at those
        // touching its ends.
        std::vector<std::vector<uint32_t>> vertexTriangles(vertexCount);
        for (uint32_t t = 0; t < triangleCount; ++t) {
            for (int k = 0; k < 3; ++k) {
                if (tri[3u * t + k] < vertexCount)
                    vertexTriangles[tri[3u * t + k]].push_back(t);
            }
        }
        const std::vector<int32_t> split = BuildSplitNumbering(*pattern, nullptr);
        const uint32_t renderCount = GetRenderVertexCount(*pattern);
        auto P = [&](uint32_t v) { return v < pattern->baRest.size() ? pattern->baRest[v] : vec2(0.0f, 0.0f); };

        // Groups 0 and 1 are front and back. A single surface has just the first, and the rim
        // group is left as it is.
        const size_t groups = std::min<size_t>(2, shape->GetIndexedMeshes().size());
        for (size_t g = 0; g < groups; ++g) {
            IndexedMesh* mesh = shape->GetIndexedMeshes()[g];
            std::vector<uint32_t>& indices = mesh->GetPositionIndices();
            if (indices.size() < 3u * size_t(triangleCount))
                continue;
            auto write = [&](uint32_t t, int k, uint32_t value) {
                if (g == 0) {
                    indices[3u * t + k] = value;
                } else {
                    // The back triangles were built with corners 1 and 2 exchanged, so corner 1 of
                    // the mesh triangle sits in slot 2. With 108 render vertices, split copy 100
                    // is written as 208.
                    static const int kBackCorner[3] = {0, 2, 1};
                    indices[3u * t + kBackCorner[k]] = value + renderCount;
                }
            };
            for (const Shape2D* inner : pattern->listInnerShape) {
                if (!inner || inner->IsHole())
                    continue;
                const bool folded = inner->IsRenderFolded();
                auto replacement = [&](uint32_t v) {
                    // With the fold off the vertex itself is returned, and writing it joins again
                    // a corner that an earlier pass had split.
                    return folded && v < split.size() && split[v] >= 0 ? static_cast<uint32_t>(split[v]) : v;
                };
                const LineList& lines = inner->GetLineList();
                // Open unless the last line ends where the first begins (a
                // line without points closes nothing).
                const bool closed =
                    !lines.empty() && lines.front() && lines.back() && !lines.front()->GetMeshPointIndices().empty() &&
                    !lines.back()->GetMeshPointIndices().empty() &&
                    lines.front()->GetMeshPointIndices().front() == lines.back()->GetMeshPointIndices().back();
                const bool open = !closed;
                bool previous = false;
                uint32_t previousStart = 0;
                uint32_t lastStart = 0;
                for (size_t li = 0; li < lines.size(); ++li) {
                    Line* line = lines[li];
                    if (!line || line->GetMeshPointIndices().size() < 2) {
                        previous = false;
                        continue;
                    }
                    const std::vector<uint32_t>& points = line->GetMeshPointIndices();
                    const std::vector<bool>& bits = line->GetMeshEdgeFlags();
                    for (size_t h = 0; h + 1 < points.size(); ++h) {
                        // The flag at h + 1 belongs to the segment from point h to point h + 1. An
                        // unmarked segment ends the run, so the next marked one does not take it
                        // as its predecessor.
                        if (h + 1 >= bits.size() || !bits[h + 1]) {
                            previous = false;
                            continue;
                        }
                        const uint32_t A = points[h];
                        const uint32_t B = points[h + 1];
                        if (A >= vertexCount || B >= vertexCount)
                            continue;
                        // A set, since a triangle containing both ends is in both lists but is to
                        // be handled once.
                        std::set<uint32_t> around(vertexTriangles[A].begin(), vertexTriangles[A].end());
                        around.insert(vertexTriangles[B].begin(), vertexTriangles[B].end());
                        const vec2 axis = Minus(P(B), P(A));
                        // The reference bounds the split side at A, seen from the segment's
                        // direction. Within a run it points back to the start of the previous
                        // segment, so the bend of the line is respected. At the first segment of
                        // an open shape it is the segment's straight extension backwards, which
                        // gives 180 degrees.
                        vec2 reference;
                        if (previous)
                            reference = Minus(P(previousStart), P(A));
                        else if (h == 0 && li == 0 && open)
                            reference = Minus(P(A), P(B));
                        else
                            reference = Minus(P(lastStart), P(A));
                        const float referenceAngle = CounterClockwiseDegrees(axis, reference);
                        for (uint32_t t : around) {
                            const uint32_t c[3] = {tri[3u * t], tri[3u * t + 1], tri[3u * t + 2]};
                            int atA = -1;
                            int atB = -1;
                            for (int k = 0; k < 3; ++k) {
                                if (c[k] == A)
                                    atA = k;
                                if (c[k] == B)
                                    atB = k;
                            }
                            // The triangle runs from A to B in its own winding, which places it on
                            // the split side, so both corners take the copies.
                            if (atA >= 0 && atB == (atA + 1) % 3) {
                                write(t, atA, replacement(A));
                                write(t, atB, replacement(B));
                                continue;
                            }
                            // A triangle that holds the edge the other way round is across the
                            // fold and keeps its vertices. One that touches just B is left for the
                            // segment that starts at B, if there is one.
                            if (atA < 0 || atB >= 0)
                                continue;
                            // A triangle on the previous segment's edge was settled when that
                            // segment was handled.
                            if (previous && (c[0] == previousStart || c[1] == previousStart || c[2] == previousStart))
                                continue;
                            const uint32_t w = c[(atA + 1) % 3];
                            // The rest of the fan around A is sorted by angle. On a straight fold
                            // along (1, 0) the reference is at 180 degrees: a triangle whose next
                            // corner lies at 90 takes the copy, one at 270 keeps the original.
                            if (referenceAngle > CounterClockwiseDegrees(axis, Minus(P(w), P(A))))
                                write(t, atA, replacement(A));
                        }
                        previous = true;
                        previousStart = A;
                        lastStart = A;
                    }
                }
            }
            // The indices were changed in place, so the buffers made from the old ones have to be
            // renewed.
            InvalidateIndexBuffer(mesh);
            mesh->CreateVertexBuffers();
        }
        if (auto* cloth = dynamic_cast<ClothShape*>(shape))
            cloth->InvalidateAllBuffers();
    }
}

// Gives the rim vertices texture coordinates that carry the fabric on past the edge: each ring
// steps further outward from the flat outline, up to the rendering thickness, and the point is
// mapped through the grain transform. It needs the cloth node and writes straight into the shape's
// coordinate array.
void ClothController::UpdateSideTexCoords(const std::vector<Pattern*>& patterns)
{
    if (!pClothNode)
        return;
    const uint32_t S = static_cast<uint32_t>(uiRimSegmentCount);
    for (Pattern* pattern : patterns) {
        if (!pattern || pattern->IsCurvedPattern())
            continue;
        MatShape* render = pattern->GetRenderMesh();
        auto* cloth = render ? dynamic_cast<ClothShape*>(render->GetShape()) : nullptr;
        if (!cloth) {
            qCWarning(lcModel) << "ClothController::UpdateSideTexCoords: pattern" << pattern->GetName()
                               << "has no render shape";
            continue;
        }
        if (!cloth->UsesSurfaceOffset() || cloth->GetTexCoordSourceCount() == 0)
            continue;
        const uint32_t n = GetRenderVertexCount(*pattern);
        const uint32_t B = CountRimPoints(*pattern);
        // The layout of BuildPatternShape: two surfaces, then S + 1 rings of B. A shape with fewer
        // vertices or coordinates, such as one built as a single surface, is skipped because the
        // writes below would run past its end.
        const size_t needed = 2u * size_t(n) + size_t(B) * (S + 1u);
        if (cloth->GetTexCoordCount(0) < needed || cloth->GetVertexCount() < needed)
            continue;
        float* coordinates = cloth->GetTexCoordData(0);
        const mat3 grain = pattern->GetGrainTransform();
        const float width = pattern->GetRenderingThickness();
        auto flat = [&](uint32_t v) { return v < pattern->baRest.size() ? pattern->baRest[v] : vec2(0.0f, 0.0f); };
        uint32_t column = 0;
        // The outline, then each hole: the side faces away from the cloth,
        // out of the outline and into a hole.
        auto fill = [&](const Shape2D& shape, bool hole) {
            // The lines are joined with their shared ends kept double, which gives one entry per
            // rim column as counted by CountRimPoints.
            std::vector<uint32_t> sequence;
            for (const Line* line : shape.GetLineList()) {
                if (line)
                    sequence.insert(sequence.end(), line->GetMeshPointIndices().begin(),
                                    line->GetMeshPointIndices().end());
            }
            const bool clockwise = shape.IsOutlineOrientedWorld();
            const size_t m = sequence.size();
            for (size_t j = 0; j < m; ++j) {
                const vec2 p = flat(sequence[j]);
                // The neighbours along the outline, past points on the same
                // spot (shared line ends).
                vec2 previous = p;
                vec2 next = p;
                // Adding m before subtracting k keeps the unsigned index from going below zero. If
                // the whole loop lies on one spot, the search ends after m - 1 steps with a zero
                // tangent, and the rings then share one coordinate.
                for (size_t k = 1; k < m && previous.x == p.x && previous.y == p.y; ++k)
                    previous = flat(sequence[(j + m - k) % m]);
                for (size_t k = 1; k < m && next.x == p.x && next.y == p.y; ++k)
                    next = flat(sequence[(j + k) % m]);
                const vec2 tangent(next.x - previous.x, next.y - previous.y);
                const float length = std::sqrt(tangent.x * tangent.x + tangent.y * tangent.y);
                vec2 d(0.0f, 0.0f);
                if (length > 0.0f) {
                    // Left of the walk for a clockwise loop, right otherwise.
                    d = clockwise ? vec2(-tangent.y / length, tangent.x / length)
                                  : vec2(tangent.y / length, -tangent.x / length);
                    if (hole)
                        d = vec2(-d.x, -d.y);
                }
                for (uint32_t i = 0; i <= S; ++i) {
                    // With a width of 2 and S = 4 the rings lie at 0, 0.5, 1, 1.5 and 2. For S = 0
                    // there is one ring at distance 0, and the divisor 1 avoids dividing by zero.
                    const float f = width * static_cast<float>(i) / static_cast<float>(S == 0 ? 1u : S);
                    const vec2 uv = LineDetail::Map2D(grain, vec2(p.x + d.x * f, p.y + d.y * f));
                    // For n = 108, B = 20, ring 2 and column 3 this is 216 + 40 + 3 = 259, the
                    // same place that P gives in AppendRimIndices.
                    const size_t at = 2u * size_t(n) + size_t(i) * B + column;
                    coordinates[2u * at] = uv.x;
                    coordinates[2u * at + 1] = uv.y;
                }
                // The column is not reset between shapes, so the holes go on where the outline
                // ended, in the order in which the rim vertices were filled.
                ++column;
            }
        };
        fill(*pattern, false);
        for (const Shape2D* inner : pattern->listInnerShape) {
            if (inner && inner->IsHole())
                fill(*inner, true);
        }
        InvalidateShapeTexCoordBuffers(cloth);
    }
}

} // namespace Quilvane
