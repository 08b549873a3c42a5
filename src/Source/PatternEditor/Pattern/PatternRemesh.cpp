// Meshing a pattern again: the new 2D mesh, fresh steam data and the 3D
// positions either carried over from the old mesh or placed anew.

#include <limits>

#include "Simulation/Base/VectorMath.h"
#include "Source/PatternEditor/Line/LineList.h"
#include "Source/PatternEditor/Pattern/Pattern.h"

namespace Quilvane {

bool Pattern::Remesh(bool keepShape, bool forcePlacement)
{
    if (GetLineList().empty() || !GetLineList().IsClosed())
        return false;
    EnsureSegmentGraph();
    if (!listUBP || listUBP->size() < 3)
        return false;
    const mat3 world = GetWorldMatrix();
    const bool keeping = keepShape && GetVertexCount() > 0 && GetPositions() != nullptr;
    std::vector<vec3> oldPositions;
    Mesh2D oldMesh;
    if (keeping) {
        oldPositions.assign(GetPositions(), GetPositions() + GetVertexCount());
        // The copy keeps its grid over the old triangles for the lookup.
        oldMesh = static_cast<const Mesh2D&>(*this);
    }
    if (!GenerateMesh())
        return false;
    AssignMeshVerticesToLines();
    ResetSteamTriangles();
    ResetVertexColors();
    // Indices of the old mesh name nothing in the new one.
    arrSteamTriangleIndex.clear();
    arrSteamDrawIndex.clear();

    if (bNeedsInitialPlacement || forcePlacement) {
        // A pattern put on no arrangement point (its record names no
        // volume; the record's own name is never empty) is placed anew.
        if (arrangement.GetPanName().isEmpty() || forcePlacement)
            ResetArrangement();
        bNeedsInitialPlacement = false;
    }

    SetTriangleCount(0);
    if (keeping) {
        SetPositions(std::vector<vec3>(baRest.size()));
        InterpolateFromOldMesh(oldPositions, oldMesh);
    } else {
        std::vector<vec3> flat;
        flat.reserve(baRest.size());
        for (const vec2& p : baRest)
            flat.emplace_back(p.x, p.y, 0.0f);
        SetPositions(std::move(flat));
        PlaceAtArrangement(false);
    }
    ClearMeshAdjacency();
    ClearSimulationEdgeTable();
    RefreshAfterMeshChange(world);
    // The sewing names cloth-mesh vertices: the old ones mean nothing now.
    UpdateMeshAttachments(false, false, false, true);
    setSelectedVertex.clear();
    return true;
}

void Pattern::InterpolateFromOldMesh(const std::vector<vec3>& oldPositions, Mesh2D& oldMesh)
{
    vec3* positions = GetPositions();
    if (!positions || oldPositions.empty())
        return;
    const uint32_t count = std::min<uint32_t>(GetVertexCount(), static_cast<uint32_t>(baRest.size()));
    int32_t triangle = -1;
    for (uint32_t i = 0; i < count; ++i) {
        const vec2& p = baRest[i];
        vec3 weights;
        if (oldMesh.Locate(p, triangle, weights) && triangle >= 0 &&
            3 * static_cast<size_t>(triangle) + 2 < oldMesh.baTri.size()) {
            const uint32_t* c = &oldMesh.baTri[3 * static_cast<size_t>(triangle)];
            if (c[0] < oldPositions.size() && c[1] < oldPositions.size() && c[2] < oldPositions.size()) {
                positions[i] =
                    oldPositions[c[0]] * weights.x + oldPositions[c[1]] * weights.y + oldPositions[c[2]] * weights.z;
                continue;
            }
        }
        // Outside the old mesh (a grown outline): the nearest old vertex.
        float best = std::numeric_limits<float>::max();
        size_t nearest = 0;
        const size_t oldCount = std::min(oldMesh.baRest.size(), oldPositions.size());
        for (size_t j = 0; j < oldCount; ++j) {
            const vec2 d = oldMesh.baRest[j] - p;
            const float distance = d.x * d.x + d.y * d.y;
            if (distance < best) {
                best = distance;
                nearest = j;
            }
        }
        positions[i] = oldPositions[nearest];
        triangle = -1;
    }
}

} // namespace Quilvane
