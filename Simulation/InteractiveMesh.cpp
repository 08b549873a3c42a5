/*
 * Derives the connectivity of a triangle mesh from its index list and manages the contact records
 * stored beside it. SetMeshGeometry loads the arrays and hands over to BuildInteraction, which
 * numbers the unique edges first and then fills the adjacency lists that depend on those numbers.
 * ClearInteractiveData empties contact results but keeps connectivity, while Clear empties the
 * geometry and record arrays.
 */
#include "Simulation/InteractiveMesh.h"

#include <unordered_map>

namespace Quilvane {

void InteractiveMesh::SetThreadCount(int threadCount)
{
    // The count is the mesh's own: the process-wide runtime setting is left
    // alone so that another mesh cannot change what this one's buffers are
    // sized for.
    iThreadCount = threadCount < 1 ? 1 : threadCount;
}

void InteractiveMesh::SetMeshGeometry(uint32_t vertexCount, const float* coordinates, int width,
                                      uint32_t triangleCount, const uint32_t* indices, int threadCount)
{
    SetGeometryFromArrays(vertexCount, coordinates, width, triangleCount, indices);
    BuildInteraction(threadCount);
}

void InteractiveMesh::BuildInteraction(int threadCount)
{
    uiInteractiveVertexCount = uiVertexCount;
    uiInteractiveTriangleCount = uiTriangleCount;
    // Previous and current positions start equal, so displacements are zero until something moves.
    arrPreviousPosition = arrPosition;
    arrVelocity.assign(uiVertexCount, vec3(0.0f, 0.0f, 0.0f));
    arrPreviousTriangleNormal = arrTriangleNormal;

    // Triangle, edge and vertex records are all replaced, so thickness and layer values return to
    // their defaults and have to be set after this call.
    arrInteractiveTriangle.assign(uiTriangleCount, InteractiveTriangle());
    std::unordered_map<uint64_t, uint32_t> edgeOf;
    edgeOf.reserve(static_cast<size_t>(uiTriangleCount) * 2);
    std::vector<std::pair<uint32_t, uint32_t>> edgeEnds;
    // Ordering the ends makes both directions of a side meet in one key: (7, 3) and (3, 7) both
    // become 3 and 7. An existing key keeps its number; a new one takes the next free index.
    auto findOrAdd = [&](uint32_t a, uint32_t b) {
        const uint32_t lo = a < b ? a : b;
        const uint32_t hi = a < b ? b : a;
        const uint64_t key = (static_cast<uint64_t>(lo) << 32) | hi;
        auto [it, added] = edgeOf.emplace(key, static_cast<uint32_t>(edgeEnds.size()));
        if (added)
            edgeEnds.emplace_back(lo, hi);
        return it->second;
    };
    for (uint32_t t = 0; t < uiTriangleCount; ++t) {
        const uint32_t a = arrIndex[3 * t], b = arrIndex[3 * t + 1], c = arrIndex[3 * t + 2];
        InteractiveTriangle& tri = arrInteractiveTriangle[t];
        tri.uiEdge[0] = findOrAdd(a, b);
        tri.uiEdge[1] = findOrAdd(b, c);
        tri.uiEdge[2] = findOrAdd(c, a);
        tri.bDegenerate = (a == b || b == c || a == c);
    }
    uiEdgeCount = static_cast<uint32_t>(edgeEnds.size());
    arrInteractiveEdge.assign(uiEdgeCount, InteractiveEdge());
    for (uint32_t e = 0; e < uiEdgeCount; ++e) {
        arrInteractiveEdge[e].uiVertex0 = edgeEnds[e].first;
        arrInteractiveEdge[e].uiVertex1 = edgeEnds[e].second;
        arrInteractiveEdge[e].arrTriangle.reserve(2);
    }
    arrInteractiveVertex.assign(uiVertexCount, InteractiveVertex());

    for (uint32_t t = 0; t < uiTriangleCount; ++t) {
        // Degenerate triangles still own edge numbers but stay out of the adjacency lists, so an
        // edge or vertex can end up with an empty triangle list.
        if (arrInteractiveTriangle[t].bDegenerate)
            continue;
        for (int k = 0; k < 3; ++k)
            arrInteractiveEdge[arrInteractiveTriangle[t].uiEdge[k]].arrTriangle.push_back(t);
    }
    for (uint32_t e = 0; e < uiEdgeCount; ++e) {
        arrInteractiveVertex[arrInteractiveEdge[e].uiVertex0].arrEdge.push_back(e);
        arrInteractiveVertex[arrInteractiveEdge[e].uiVertex1].arrEdge.push_back(e);
    }
    for (uint32_t t = 0; t < uiTriangleCount; ++t) {
        if (arrInteractiveTriangle[t].bDegenerate)
            continue;
        for (int k = 0; k < 3; ++k)
            arrInteractiveVertex[arrIndex[3 * t + k]].arrTriangle.push_back(t);
    }
    // The qualified name bypasses virtual dispatch, so an override in a derived class does not run
    // from here.
    InteractiveMesh::SetThreadCount(threadCount);
}

void InteractiveMesh::ClearInteractiveData()
{
    for (InteractiveVertex& v : arrInteractiveVertex) {
        v.arrSolidContact.clear();
        v.arrTriangleProximity.clear();
        v.bContactConflict = false;
    }
    for (InteractiveEdge& e : arrInteractiveEdge)
        e.arrEdgeProximity.clear();
    for (InteractiveTriangle& t : arrInteractiveTriangle)
        t.bCollided = false;
}

void InteractiveMesh::Clear()
{
    ClearGeometry();
    arrPreviousPosition.clear();
    arrVelocity.clear();
    arrPreviousTriangleNormal.clear();
    arrInteractiveVertex.clear();
    arrInteractiveEdge.clear();
    arrInteractiveTriangle.clear();
}

} // namespace Quilvane
