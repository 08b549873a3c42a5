// A pattern's bookkeeping around its mesh: taking a fresh triangulation,
// re-binding what is placed on the mesh after a re-mesh, and the selected
// mesh vertices.

#include <cmath>

#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Mesh/Triangulator.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/SeamLinePair.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"

namespace Quilvane {

namespace {

// The corner of the largest weight: the mesh vertex a bound vertex follows.
uint32_t HeaviestCorner(const TrianglePoint& point)
{
    int best = 0;
    for (int k = 1; k < 3; ++k) {
        if (point.fWeight[k] > point.fWeight[best])
            best = k;
    }
    return point.uiCorner[best];
}

} // namespace

void Pattern::SetMeshFromTriangulation(const TriangulateIO& triangulation)
{
    // A zipper strip turned over keeps its front outward by reversed winding.
    const bool flip = IsZipperTeethPattern() && IsNormalFlipped();
    SetFromTriangulation(triangulation, &flip);
}

bool Pattern::HasMeshDependents() const
{
    auto hasThickLines = [](const Shape2D& shape) {
        return !shape.GetDecorStitches().empty() || !shape.GetOuterPuckering().empty();
    };
    if (!listPrintTexture.empty() || hasThickLines(*this))
        return true;
    for (const Shape2D* inner : listInnerShape) {
        if (inner && hasThickLines(*inner))
            return true;
    }
    std::vector<SeamLinePairGroup*> groups;
    Library::GetInstance()->CollectAllSeamLinePairGroups(groups);
    return !groups.empty();
}

void Pattern::RebindPrintToMesh(Mesh2D& print)
{
    const uint32_t count = print.uiVertexCount2D;
    std::vector<TrianglePoint> points(count);
    for (uint32_t i = 0; i < count && i < print.baRest.size(); ++i) {
        int32_t triangle = -1;
        vec3 weights(1.0f, 0.0f, 0.0f);
        // A print vertex outside the outline follows the nearest triangle.
        if (!FindInGrid(print.baRest[i], triangle, weights, 1e-6f))
            FindNearest(print.baRest[i], triangle, weights);
        TrianglePoint& point = points[i];
        if (triangle < 0 || static_cast<uint32_t>(triangle) >= uiTriangleCount)
            continue;
        for (int k = 0; k < 3; ++k)
            point.uiCorner[k] = baTri[3u * static_cast<uint32_t>(triangle) + k];
        point.fWeight[0] = weights.x;
        point.fWeight[1] = weights.y;
        point.fWeight[2] = weights.z;
        point.uiVertex = HeaviestCorner(point);
    }
    print.arrTrianglePoint = std::move(points);
}

void Pattern::UpdateMeshAttachments(bool prints, bool stitches, bool puckering, bool seams)
{
    if (!HasMeshDependents())
        return;
    if (prints && uiTriangleCount > 0) {
        for (PrintTexture* print : listPrintTexture) {
            if (print)
                RebindPrintToMesh(*print);
        }
    }
    // Decorative stitches and outer puckering keep their places as line
    // parameters, not mesh vertices: with the outline unchanged they stay
    // where they were.
    (void)stitches;
    (void)puckering;
    if (seams) {
        std::vector<SeamLinePairGroup*> groups;
        Library::GetInstance()->CollectAllSeamLinePairGroups(groups);
        for (SeamLinePairGroup* group : groups) {
            for (SeamLinePair* pair : group->GetSeamLinePairs()) {
                if (pair)
                    pair->RebuildMeshPointIndices(this);
            }
        }
    }
}

void Pattern::ToggleMeshVertexSelection(uint32_t vertex)
{
    if (setSelectedVertex.erase(vertex) == 0)
        setSelectedVertex.insert(vertex);
}

void Pattern::ToggleMeshVerticesSelection(const std::set<uint32_t>& vertices)
{
    for (uint32_t vertex : vertices) {
        const bool pinned = vertex < arrPinnedVertex.size() && arrPinnedVertex[vertex] != 0;
        if (!pinned)
            ToggleMeshVertexSelection(vertex);
    }
}

} // namespace Quilvane
