/*
 * Builds the interaction records of a triangle mesh and keeps them consistent: numbered edges,
 * adjacency lists, ownership bits, visit marks, layers and half-thicknesses. InitialiseGeometry
 * resets the state, loads the arrays and runs BuildInteraction, which derives the records from
 * arrIndex and ends by sizing the mark rows. Records refer to each other by index, so the other
 * methods rely on that build having followed the last change of triangles. The mark resets prepare
 * the per-record marks and the per-thread rows together.
 */
#include "Simulation/InteractiveMesh.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "Simulation/HashTable.h"

namespace Quilvane {

namespace {

// Room reserved in the adjacency lists: two triangles per edge, about seven
// edges and triangles around a vertex of a regular mesh.
constexpr size_t kEdgeTriangleRoom = 2;
constexpr size_t kVertexRoom = 7;

template <class T>
void Free(std::vector<T>& v)
{
    // clear() would keep the capacity; the swap hands the buffer to a temporary, which frees it at
    // the end of the statement.
    std::vector<T>().swap(v);
}

} // namespace

InteractiveMesh::InteractiveMesh() = default;

InteractiveMesh::~InteractiveMesh()
{
    // The grids and paths are left to their own destructors.
    Release(false);
}

void InteractiveMesh::InitialiseGeometry(uint32_t vertexCount, const float* coordinates, int width,
                                         uint32_t triangleCount, const uint32_t* indices, int threadCount)
{
    // Must come before the build: it drops the old mark rows and records, so nothing sized for a
    // former mesh survives.
    ResetState();
    SetGeometryFromArrays(vertexCount, coordinates, width, triangleCount, indices);
    BuildInteraction(threadCount);
}

void InteractiveMesh::BuildInteraction(int threadCount)
{
    uiInteractiveVertexCount = uiVertexCount;
    uiInteractiveTriangleCount = uiTriangleCount;
    // Previous and current positions start equal, so GetVertexDisplacement yields zero until a
    // position moves.
    arrPreviousPosition = arrPosition;
    arrVelocity.assign(uiVertexCount, vec3(0.0f, 0.0f, 0.0f));
    arrPreviousTriangleNormal = arrTriangleNormal;

    // Fresh records also bring back layer 0 and half-thickness 1.5, so SetLayer and SetThickness
    // have to be called again after each build.
    arrInteractiveTriangle.assign(uiTriangleCount, InteractiveTriangle());
    {
        // The table lives only in this block; its memory is gone before the adjacency lists grow.
        HashTable edges;
        edges.BuildFromTriangles(uiTriangleCount, arrIndex.data());
        ElementInfo found;
        auto edgeOf = [&](uint32_t a, uint32_t b) {
            edges.Find(a, b, found);
            return found.uiIndex;
        };
        for (uint32_t t = 0; t < uiTriangleCount; ++t) {
            const uint32_t a = arrIndex[3 * t], b = arrIndex[3 * t + 1], c = arrIndex[3 * t + 2];
            InteractiveTriangle& tri = arrInteractiveTriangle[t];
            // Degenerate triangles get their edge numbers too, because MarkOwnedElements, SetLayer
            // and SetThickness read uiEdge without testing bDegenerate.
            tri.uiEdge[0] = edgeOf(a, b);
            tri.uiEdge[1] = edgeOf(b, c);
            tri.uiEdge[2] = edgeOf(c, a);
            tri.bDegenerate = (a == b || b == c || a == c);
        }
        uiEdgeCount = edges.GetEntryCount();
        // Widened before doubling, so that a large edge count cannot overflow 32 bits.
        std::vector<uint32_t> pairs(2 * static_cast<size_t>(uiEdgeCount));
        edges.ExportPairs(pairs.data());
        arrInteractiveEdge.assign(uiEdgeCount, InteractiveEdge());
        for (uint32_t e = 0; e < uiEdgeCount; ++e) {
            arrInteractiveEdge[e].uiVertex0 = pairs[2 * static_cast<size_t>(e)];
            arrInteractiveEdge[e].uiVertex1 = pairs[2 * static_cast<size_t>(e) + 1];
        }
    }
    arrInteractiveVertex.assign(uiVertexCount, InteractiveVertex());

    // Adjacency: edges to triangles, vertices to edges, vertices to
    // triangles, each list in increasing order by construction.
    for (InteractiveEdge& e : arrInteractiveEdge)
        e.arrTriangle.reserve(kEdgeTriangleRoom);
    for (InteractiveVertex& v : arrInteractiveVertex) {
        // Only a starting capacity: a vertex with more edges or triangles still gets them all.
        v.arrEdge.reserve(kVertexRoom);
        v.arrTriangle.reserve(kVertexRoom);
    }
    for (uint32_t t = 0; t < uiTriangleCount; ++t) {
        // A triangle (a, a, c) has sides (a, c) and (c, a), so it would enter the list of that
        // edge twice, and that of vertex a twice as well.
        if (arrInteractiveTriangle[t].bDegenerate)
            continue;
        for (int k = 0; k < 3; ++k)
            arrInteractiveEdge[arrInteractiveTriangle[t].uiEdge[k]].arrTriangle.push_back(t);
    }
    // Walking e upwards is what keeps arrEdge increasing, and with it the choice of edge in
    // GetVertexFrame repeatable.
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
    // Neighbours: the triangles around each corner, in corner order, once each.
    for (uint32_t t = 0; t < uiTriangleCount; ++t) {
        // A triangle across a side is met at both shared corners, hence the search before adding.
        // A degenerate triangle gets neighbours here but appears in no other triangle's list.
        std::vector<uint32_t>& neighbours = arrInteractiveTriangle[t].arrNeighbour;
        for (int k = 0; k < 3; ++k) {
            for (uint32_t other : arrInteractiveVertex[arrIndex[3 * t + k]].arrTriangle) {
                if (other != t && std::find(neighbours.begin(), neighbours.end(), other) == neighbours.end())
                    neighbours.push_back(other);
            }
        }
    }
    // Needs uiEdge and uiEdgeCount, both settled above.
    MarkOwnedElements();
    // The qualified name bypasses virtual dispatch, so an override in a derived class does not run
    // during the build. It comes after the edge count, which enters the row length.
    InteractiveMesh::SetThreadCount(threadCount);
}

void InteractiveMesh::MarkOwnedElements()
{
    std::vector<uint8_t> vertexMet(uiVertexCount, 0);
    std::vector<uint8_t> edgeMet(uiEdgeCount, 0);
    // For triangles (0, 1, 2) and (2, 1, 3) the first owns all its corners and sides. The second
    // owns only corner 3 and the sides (1, 3) and (3, 2), so vertices 1 and 2 and their common
    // edge are tested once.
    for (uint32_t t = 0; t < uiTriangleCount; ++t) {
        InteractiveTriangle& tri = arrInteractiveTriangle[t];
        for (int k = 0; k < 3; ++k) {
            const uint32_t v = arrIndex[3 * t + k];
            tri.bOwnsVertex[k] = vertexMet[v] == 0;
            vertexMet[v] = 1;
            const uint32_t e = tri.uiEdge[k];
            tri.bOwnsEdge[k] = edgeMet[e] == 0;
            edgeMet[e] = 1;
        }
    }
}

void InteractiveMesh::SetThreadCount(int threadCount)
{
    iThreadCount = threadCount < 1 ? 1 : threadCount;
    Mesh::SetThreadCount(iThreadCount);
    // One row serves vertex, edge and triangle marks in turn, so it takes the largest count: 1000
    // vertices, 2900 edges and 1900 triangles on 4 threads give 4 rows of 2900.
    const size_t rowLength = std::max({uiVertexCount, uiEdgeCount, uiTriangleCount});
    // With matching rows nothing is reallocated and the old marks stay in them.
    if (arrThreadMark.size() == static_cast<size_t>(iThreadCount) &&
        std::all_of(arrThreadMark.begin(), arrThreadMark.end(),
                    [&](const std::vector<int32_t>& row) { return row.size() == rowLength; }))
        return;
    // Rows are filled by the mark resets before a pass stamps them.
    arrThreadMark.assign(static_cast<size_t>(iThreadCount), std::vector<int32_t>(rowLength));
}

void InteractiveMesh::Release(bool clearAll)
{
    // The element counts stay as they are, so later code has to check the array sizes and not the
    // counts alone.
    Free(arrPreviousPosition);
    Free(arrVelocity);
    Free(arrInteractiveEdge);
    Free(arrInteractiveTriangle);
    Free(arrInteractiveVertex);
    Free(arrPreviousTriangleNormal);
    Free(arrThreadMark);
    if (clearAll) {
        Free(arrIntersectionPath);
        triangleProximityGrid.Clear();
        intersectionGrid.Clear();
        vertexCollisionGrid.Clear();
        edgeCollisionGrid.Clear();
    }
}

void InteractiveMesh::Clear()
{
    ClearGeometry();
    Release(true);
}

void InteractiveMesh::ClearInteractiveData()
{
    // clear() keeps each list's capacity for the next step. The two flags are dropped along with
    // the solid contacts they describe; crossing records and impacts are not touched.
    for (InteractiveVertex& v : arrInteractiveVertex) {
        v.arrSolidContact.clear();
        v.arrTriangleProximity.clear();
        v.bContactConflict = false;
    }
    for (InteractiveEdge& e : arrInteractiveEdge)
        e.arrEdgeProximity.clear();
    for (InteractiveTriangle& t : arrInteractiveTriangle) {
        t.arrSolidVertexContact.clear();
        t.bCollided = false;
    }
}

void InteractiveMesh::ResetThreadMarks(uint32_t count)
{
    // Each row by a thread of its own: the rows are as many as the threads.
    const int64_t rows = static_cast<int64_t>(arrThreadMark.size());
#pragma omp parallel for num_threads(ThreadRows()) schedule(static)
    // The counter is signed because older OpenMP implementations accept no unsigned one.
    for (int64_t k = 0; k < rows; ++k) {
        std::vector<int32_t>& row = arrThreadMark[static_cast<size_t>(k)];
        // −1 equals no element index. Entries from count onwards keep their old values, so a pass
        // may only use the range it had reset.
        std::fill(row.begin(), row.begin() + std::min<size_t>(count, row.size()), -1);
    }
}

void InteractiveMesh::ResetEdgeMarks()
{
    const int64_t count = static_cast<int64_t>(arrInteractiveEdge.size());
#pragma omp parallel for num_threads(ThreadRows()) schedule(static)
    for (int64_t i = 0; i < count; ++i)
        arrInteractiveEdge[i].iMark = -1;
    // Record marks and thread rows are reset as a pair; a stale entry in either could pass for a
    // visit of the new pass.
    ResetThreadMarks(uiEdgeCount);
}

void InteractiveMesh::ResetVertexMarks()
{
    const int64_t count = static_cast<int64_t>(arrInteractiveVertex.size());
#pragma omp parallel for num_threads(ThreadRows()) schedule(static)
    for (int64_t i = 0; i < count; ++i)
        arrInteractiveVertex[i].iMark = -1;
    ResetThreadMarks(uiVertexCount);
}

void InteractiveMesh::ResetCollisionMarks()
{
    const int64_t count = static_cast<int64_t>(arrInteractiveTriangle.size());
#pragma omp parallel for num_threads(ThreadRows()) schedule(static)
    for (int64_t i = 0; i < count; ++i)
        arrInteractiveTriangle[i].iMark = -1;
    ResetThreadMarks(uiTriangleCount);
}

void InteractiveMesh::SetLayer(uint32_t triangleCount, const uint32_t* triangles, int32_t layer)
{
    for (uint32_t i = 0; i < triangleCount; ++i) {
        const uint32_t t = triangles[i];
        // Guards against the record array, which Release may have emptied, and skips a bad index
        // without giving up the rest of the list.
        if (t >= arrInteractiveTriangle.size())
            continue;
        InteractiveTriangle& tri = arrInteractiveTriangle[t];
        tri.iLayer = layer;
        for (int k = 0; k < 3; ++k) {
            // Corners and sides shared with other triangles are overwritten, so the last call
            // wins: layer 1 on one triangle, then 2 on its neighbour, leaves their common edge at
            // 2.
            arrInteractiveVertex[arrIndex[3 * t + k]].iLayer = layer;
            arrInteractiveEdge[tri.uiEdge[k]].iLayer = layer;
        }
    }
}

void InteractiveMesh::SetThickness(uint32_t triangleCount, const uint32_t* triangles, float thickness)
{
    // Each element carries half, so the sum for two elements is the full distance: 3.0 gives 1.5
    // each, the constructed value.
    const float half = thickness * 0.5f;
    for (uint32_t i = 0; i < triangleCount; ++i) {
        const uint32_t t = triangles[i];
        if (t >= arrInteractiveTriangle.size())
            continue;
        for (int k = 0; k < 3; ++k)
            arrInteractiveVertex[arrIndex[3 * t + k]].fThickness = half;
        for (int k = 0; k < 3; ++k)
            arrInteractiveEdge[arrInteractiveTriangle[t].uiEdge[k]].fThickness = half;
        arrInteractiveTriangle[t].fThickness = half;
    }
}

void InteractiveMesh::RefreshNormalsAroundVertex(uint32_t a)
{
    if (a >= uiVertexCount || a >= arrInteractiveVertex.size())
        return;
    // A set, since neighbouring triangles share corners and each normal needs summing only once.
    // It holds a itself and the vertices around it.
    std::set<uint32_t> corners;
    for (uint32_t t : arrInteractiveVertex[a].arrTriangle) {
        const uint32_t* c = &arrIndex[3 * static_cast<size_t>(t)];
        const vec3 x0 = GetVertexPosition(c[0]);
        const vec3 x1 = GetVertexPosition(c[1]);
        const vec3 x2 = GetVertexPosition(c[2]);
        arrTriangleNormal[t] = Vec3Normalized(Vec3Cross(x1 - x0, x2 - x0));
        corners.insert({c[0], c[1], c[2]});
    }
    // Runs only after all triangle normals around a are renewed, as a corner's sum mixes them with
    // stored normals of triangles that do not touch a.
    for (uint32_t v : corners) {
        vec3 sum(0.0f, 0.0f, 0.0f);
        for (uint32_t t : arrInteractiveVertex[v].arrTriangle)
            sum += arrTriangleNormal[t];
        arrVertexNormal[v] = Vec3Normalized(sum);
    }
}

void InteractiveMesh::GetVertexFrame(uint32_t i, vec3& tangent, vec3& normal, vec3& bitangent) const
{
    normal = arrVertexNormal[i];
    const std::vector<uint32_t>& edges = arrInteractiveVertex[i].arrEdge;
    if (edges.empty()) {
        // No edge gives a direction: the axis least along the normal, made
        // normal to it, so that the frame is still a frame.
        const float ax = std::fabs(normal.x), ay = std::fabs(normal.y), az = std::fabs(normal.z);
        // The smallest component of a unit normal is at most about 0.577, so at least about 0.816
        // of the axis remains once the normal part is removed. Normal (0, 0, 1) gives tangent (1,
        // 0, 0) and bitangent (0, −1, 0).
        tangent = ax <= ay && ax <= az ? vec3(1.0f, 0.0f, 0.0f)
                                       : (ay <= az ? vec3(0.0f, 1.0f, 0.0f) : vec3(0.0f, 0.0f, 1.0f));
    } else {
        for (uint32_t edge : edges) {
            const InteractiveEdge& e = arrInteractiveEdge[edge];
            // The far end, whichever slot i takes, so the tangent points away from i.
            const uint32_t other = e.uiVertex0 == i ? e.uiVertex1 : e.uiVertex0;
            tangent = arrPosition[other] - arrPosition[i];
            if (Vec3Length(tangent) > 1e-5f)
                break;
        }
    }
    // Removal shortens the tangent, so normalising has to follow it.
    Vec3RemoveComponent(tangent, normal);
    Vec3Normalize(tangent);
    bitangent = Vec3Normalized(Vec3Cross(tangent, normal));
}

void InteractiveMesh::SetVertexPositionBetween(uint32_t i, const vec3& p, const vec3& q, float s)
{
    // From 2 to 6, s = 0.25 gives 3 and s = 1.5 gives 8. At s = 1 rounding may leave the result
    // slightly off q.
    arrPosition[i] = vec3(p.x + s * (q.x - p.x), p.y + s * (q.y - p.y), p.z + s * (q.z - p.z));
}

void InteractiveMesh::ResetState()
{
    // Unlike Release, this keeps the capacity for the next build.
    arrPreviousPosition.clear();
    arrVelocity.clear();
    arrPreviousTriangleNormal.clear();
    arrInteractiveVertex.clear();
    arrInteractiveEdge.clear();
    arrInteractiveTriangle.clear();
    arrThreadMark.clear();
    uiEdgeCount = 0;
    uiInteractiveVertexCount = 0;
    uiInteractiveTriangleCount = 0;
    bPreviousChanged = false;
    bChanged = false;
    // With the rows gone ThreadRows() answers 1 until SetThreadCount makes new ones.
    iThreadCount = -1;
}

void InteractiveMesh::ResetAll()
{
    Mesh::Reset();
    ResetState();
}

void InteractiveMesh::GetOtherTriangleEdges(uint32_t triangle, uint32_t edge, uint32_t& first, uint32_t& second) const
{
    // For sides {4, 7, 9}, edge 7 gives (4, 9). An edge foreign to the triangle gives (4, 7), the
    // same as 9, so the caller must know that the edge belongs to it.
    const uint32_t* e = arrInteractiveTriangle[triangle].uiEdge;
    if (edge == e[0]) {
        first = e[1];
        second = e[2];
    } else if (edge == e[1]) {
        first = e[0];
        second = e[2];
    } else {
        first = e[0];
        second = e[1];
    }
}

uint32_t InteractiveMesh::GetVertexOppositeEdge(uint32_t triangle, uint32_t edge) const
{
    const InteractiveEdge& e = arrInteractiveEdge[edge];
    for (int k = 0; k < 3; ++k) {
        const uint32_t v = arrIndex[3 * static_cast<size_t>(triangle) + k];
        // Corners (5, 8, 2) with edge (2, 8) give 5.
        if (v != e.uiVertex0 && v != e.uiVertex1)
            return v;
    }
    // Reached when every corner is an end of the edge, as for the degenerate triangle (a, b, b)
    // and edge (a, b); the result is then no opposite vertex.
    return arrIndex[3 * static_cast<size_t>(triangle)];
}

} // namespace Quilvane
