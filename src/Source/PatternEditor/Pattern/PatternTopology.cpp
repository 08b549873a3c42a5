// Mesh adjacency of a pattern: edge tables, per-edge, per-triangle and
// per-vertex lists, the 3D triangle grid, weld groups, and the geometric
// queries built on them (normals, bending angles, vertex reconstruction).

#include <algorithm>
#include <cmath>

#include "Simulation/Base/PlaneGeometry.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/Common/KqAssert.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Pattern/PatternMeshAccess.h"

namespace Quilvane {

namespace {

// Right-handed rotation of v by angle about the unit axis k (Rodrigues).
vec3 RotateAboutAxis(const vec3& v, const vec3& k, float angle)
{
    // The axis must have unit length, or the result is scaled as well as turned. Turning (1, 0, 0)
    // by 90 degrees about (0, 0, 1) has c = 0 and s = 1, which leaves the cross product (0, 1, 0).
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    return v * c + Vec3Cross(k, v) * s + k * (Vec3Dot(k, v) * (1.0f - c));
}

} // namespace

// --- Tables ---

bool Pattern::RebuildMeshAdjacency()
{
    // The edge table comes first because the loop below looks its indices up. The return value
    // reports only the grid build; the tables and lists are replaced whatever it is.
    BuildEdgeTable(edgeTable, arrEdgeTriangles, false);

    const uint32_t triangleCount = uiTriangleCount;
    // Slot 3t + k holds the edge from corner k to the next corner, so slot 3t + 2 closes the
    // triangle back to corner 0. Slots without an edge keep kNoIndex.
    arrTriangleEdges.assign(3u * static_cast<size_t>(triangleCount), kNoIndex);
    for (uint32_t t = 0; t < triangleCount; ++t) {
        for (int k = 0; k < 3; ++k) {
            ElementInfo info;
            const uint32_t a = baTri[3u * t + k];
            const uint32_t b = baTri[3u * t + (k + 1) % 3];
            const bool found = edgeTable.Find(a, b, info);
            // A triangle that repeats a corner has no edge between the two.
            KQ_ASSERT(found || a == b);
            if (found)
                arrTriangleEdges[3u * t + k] = info.uiIndex;
        }
    }

    BuildVertexTriangleLists();

    voxel.Clear();
    const PatternMesh3DView mesh(*this);
    // Two buckets per triangle, 20 entries per growth step, no margin.
    const int requested = static_cast<int>(std::min<uint32_t>(mesh.triangleCount, 0x3FFFFFFFu)) * 2;
    return voxel.BuildFromTrianglesAutoCell(requested, 20, mesh.positionCount, mesh.triangleCount,
                                            reinterpret_cast<const float*>(mesh.positions), mesh.indices, 0.0f);
}

// Lists triangles by 3D mesh vertex, in ascending order, unlike arrVertexTriangles2D, which is
// looked up with the vertex numbers of baTri. A triangle that repeats a corner appears twice in
// that vertex's list.
void Pattern::BuildVertexTriangleLists()
{
    const PatternMesh3DView mesh(*this);
    // Clearing first matters, since resize alone would keep the old lists and the loop would
    // append to them.
    arrVertexTriangles.clear();
    arrVertexTriangles.resize(mesh.vertexCount);
    for (uint32_t t = 0; t < mesh.triangleCount; ++t) {
        for (int k = 0; k < 3; ++k) {
            const uint32_t v = mesh.indices[3u * t + k];
            KQ_ASSERT(v < mesh.vertexCount);
            if (v < mesh.vertexCount)
                arrVertexTriangles[v].push_back(t);
        }
    }
}

// Drops the plain adjacency and the grid only; the welded tables have their own
// ClearSimulationEdgeTable.
void Pattern::ClearMeshAdjacency()
{
    edgeTable.Clear();
    arrEdgeTriangles.clear();
    arrTriangleEdges.clear();
    arrVertexTriangles.clear();
    uiTriangleOffset = 0;
    voxel.Clear();
}

void Pattern::ClearSimulationEdgeTable()
{
    edgeTableSim.Clear();
    arrEdgeTrianglesSim.clear();
    // The neighbour lists are derived from the per-edge lists; kept, they
    // would be appended to again on the next build.
    arrTriangleNeighboursSim.clear();
    arrWeldGroup.clear();
}

// Numbers the edges, then lists the triangles on each one. The plain form works on baTri; the
// welded form works on the 3D mesh with each corner replaced by its weld representative, so
// triangles on both sides of a weld meet at one edge. The table and edgeTriangles belong together,
// as the index found in one is the position in the other.
void Pattern::BuildEdgeTable(HashTable& table, std::vector<std::vector<uint32_t>>& edgeTriangles, bool welded) const
{
    const PatternMesh3DView mesh3D(*this);
    const uint32_t triangleCount = welded ? mesh3D.triangleCount : uiTriangleCount;
    const uint32_t* indices = welded ? mesh3D.indices : baTri.data();

    auto corners = [&](uint32_t t, uint32_t& a, uint32_t& b, uint32_t& c) {
        a = indices[3u * t];
        b = indices[3u * t + 1];
        c = indices[3u * t + 2];
        // Welding can collapse a triangle: corners 5, 6, 7 with 6 represented by 5 become 5, 5, 7.
        if (welded) {
            a = GetWeldRepresentative(a);
            b = GetWeldRepresentative(b);
            c = GetWeldRepresentative(c);
        }
    };

    const uint32_t next = NumberTriangleSides(table, triangleCount, corners);
    ElementInfo info;

    edgeTriangles.clear();
    edgeTriangles.reserve(next);
    edgeTriangles.resize(next);
    for (uint32_t t = 0; t < triangleCount; ++t) {
        uint32_t a, b, c;
        corners(t, a, b, c);
        // A collapsed triangle has no area, so it is not listed on its edges and cannot become a
        // neighbour through them.
        if (welded && (a == b || b == c || a == c))
            continue;
        const uint32_t pairs[3][2] = {{a, b}, {b, c}, {c, a}};
        for (const auto& p : pairs) {
            // A plain triangle that repeats a corner (a record can hold one)
            // has no edge between the two; that is not a missing entry.
            if (p[0] == p[1])
                continue;
            const bool found = table.Find(p[0], p[1], info);
            KQ_ASSERT(found);
            if (found)
                edgeTriangles[info.uiIndex].push_back(t);
        }
    }

    if (!welded)
        return;
    // Takes out edges that only collapsed triangles had. In the 5, 5, 7 case the edge 5-7 stays if
    // another triangle uses it. The emptied slots remain in edgeTriangles, so the indices of the
    // other edges stay valid.
    for (uint32_t t = 0; t < triangleCount; ++t) {
        uint32_t a, b, c;
        corners(t, a, b, c);
        const uint32_t pairs[3][2] = {{a, b}, {b, c}, {c, a}};
        for (const auto& p : pairs) {
            if (table.Find(p[0], p[1], info) && edgeTriangles[info.uiIndex].empty())
                table.Remove(p[0], p[1]);
        }
    }
}

// Weld groups must be complete before the edge table is built, because the table reads the
// representatives.
void Pattern::RebuildWeldedTopology()
{
    const PatternMesh3DView mesh(*this);
    arrWeldGroup.clear();
    arrWeldGroup.resize(mesh.vertexCount);
    for (uint32_t t = 0; t < mesh.triangleCount; ++t) {
        const uint32_t* c = mesh.indices + 3u * t;
        const uint32_t pairs[3][2] = {{c[0], c[1]}, {c[1], c[2]}, {c[2], c[0]}};
        for (const auto& p : pairs) {
            // Only the ends of a triangle side are compared, so two vertices with the same link
            // representative but no side between them are not merged directly.
            if (GetLinkRepresentative({uiSelfIndex, p[0]}) == GetLinkRepresentative({uiSelfIndex, p[1]}))
                MergeWeldGroups(p[0], p[1]);
        }
    }
    BuildEdgeTable(edgeTableSim, arrEdgeTrianglesSim, true);
}

// Makes triangles that share a welded edge neighbours of each other, in both directions. Two
// triangles that share two edges are entered twice.
void Pattern::BuildTriangleNeighbours()
{
    arrTriangleNeighboursSim.resize(uiTriangleCount);
    for (const std::vector<uint32_t>& list : arrEdgeTrianglesSim) {
        const size_t n = list.size();
        // Visits each pair of list positions once: three triangles on an edge give (0, 1), (0, 2)
        // and (1, 2), and a border edge with one triangle gives none.
        for (size_t k = 1; k < n; ++k) {
            for (size_t l = k; l < n; ++l) {
                const uint32_t s = list[k - 1];
                const uint32_t u = list[l];
                // The triangle numbers come from the 3D mesh, while the neighbour table is sized
                // by uiTriangleCount.
                if (s >= arrTriangleNeighboursSim.size() || u >= arrTriangleNeighboursSim.size()) {
                    KQ_ASSERT(false);
                    continue;
                }
                arrTriangleNeighboursSim[s].push_back(u);
                arrTriangleNeighboursSim[u].push_back(s);
            }
        }
    }
}

// Expresses a vertex as a triangle plus barycentric weights, with weight 1 at its own corner. On
// failure the result is kNoIndex and the weights are (1, 0, 0), so callers must test the index.
uint32_t Pattern::GetFirstTriangleOfVertex(uint32_t vertex, vec3& weights) const
{
    weights = vec3(1.0f, 0.0f, 0.0f);
    const bool listed = vertex < arrVertexTriangles2D.size() && !arrVertexTriangles2D[vertex].empty();
    KQ_ASSERT(listed);
    if (!listed)
        return kNoIndex;
    const uint32_t t = arrVertexTriangles2D[vertex].front();
    KQ_ASSERT(t < uiTriangleCount);
    if (t >= uiTriangleCount)
        return kNoIndex;
    if (baTri[3u * t] == vertex)
        weights = vec3(1.0f, 0.0f, 0.0f);
    else if (baTri[3u * t + 1] == vertex)
        weights = vec3(0.0f, 1.0f, 0.0f);
    else
        weights = vec3(0.0f, 0.0f, 1.0f);
    return t;
}

// Adds the offsets in place and keeps the map, so a second call shifts the same vertices again: an
// offset of 2 applied twice moves a vertex by 4. Texture coordinates move along where they exist.
void Pattern::ApplyVertexOffsets2D()
{
    for (const auto& [index, offset] : mapVertexOffset2D) {
        KQ_ASSERT(index < baRest.size());
        if (index >= baRest.size())
            continue;
        baRest[index] += offset;
        if (index < baTex.size())
            baTex[index] += offset;
    }
}

// --- Weld groups ---

void Pattern::MergeWeldGroups(uint32_t a, uint32_t b)
{
    // Works on the representatives so that whole groups are joined; two vertices already in one
    // group need nothing.
    a = GetWeldRepresentative(a);
    b = GetWeldRepresentative(b);
    if (a == b)
        return;
    KQ_ASSERT(a < arrWeldGroup.size() && b < arrWeldGroup.size());
    if (a >= arrWeldGroup.size() || b >= arrWeldGroup.size())
        return;
    MergeVertexGroups(a, b);
}

// --- Geometry ---

vec3& Pattern::GetTriangleNormal3D(vec3& normal, uint32_t triangle) const
{
    const PatternMesh3DView mesh(*this);
    vec3 p[3];
    if (!mesh.GetTriangle(triangle, p)) {
        KQ_ASSERT(false);
        normal = vec3(1.0f, 0.0f, 0.0f);
        return normal;
    }
    // The corner order sets the side: (0, 0, 0), (1, 0, 0), (0, 1, 0) gives (0, 0, 1). The
    // returned reference is the caller's own argument.
    normal = Vec3Cross(p[1] - p[0], p[2] - p[0]);
    Vec3Normalize(normal);
    return normal;
}

// Measures the fold at the edge opposite the vertex, with pi for flat. The edge is looked up by
// the vertex numbers of baTri, and edgeTriangles must come from the same build as the table.
float Pattern::GetBendingAngle(uint32_t triangle, uint32_t vertex, const HashTable& table,
                               const std::vector<std::vector<uint32_t>>& edgeTriangles) const
{
    const int c = FindCorner2D(*this, triangle, vertex);
    KQ_ASSERT(c >= 0);
    if (c < 0)
        return kPi;
    const uint32_t i = baTri[3u * triangle + (c + 1) % 3];
    const uint32_t e = baTri[3u * triangle + (c + 2) % 3];
    ElementInfo info;
    const bool found = table.Find(i, e, info) && info.uiIndex < edgeTriangles.size();
    KQ_ASSERT(found);
    if (!found)
        return kPi;
    // A border edge is flat. So is an edge of more than two triangles: a
    // mesh record can hold one, and it has no single fold to measure.
    const std::vector<uint32_t>& list = edgeTriangles[info.uiIndex];
    if (list.size() != 2)
        return kPi;
    const uint32_t other = list[0] == triangle ? list[1] : list[0];

    vec3 nt, nu;
    GetTriangleNormal3D(nt, triangle);
    GetTriangleNormal3D(nu, other);
    // Rounding can push the dot product of two unit vectors just past 1, where acos returns NaN.
    const float theta = std::acos(std::clamp(Vec3Dot(nt, nu), -1.0f, 1.0f));
    const PatternMesh3DView mesh(*this);
    const vec3 pv = mesh.CornerPosition(triangle, c);
    const vec3 pe = mesh.CornerPosition(triangle, (c + 2) % 3);
    // The angle between the normals has no sign, so the side decides. With normals 90 degrees
    // apart, a vertex on the side the other triangle's normal points to gives 3 pi / 2, and one on
    // the far side gives pi / 2.
    return Vec3Dot(pv - pe, nu) >= 0.0f ? kPi + theta : kPi - theta;
}

// Predicts the 3D place of a vertex as if it lay in the plane of the triangle, from their 2D rest
// positions. The vertex need not be a corner of the triangle. Invalid input yields the vertex's
// current position.
vec3& Pattern::EstimateVertexInTriangle(vec3& out, uint32_t triangle, uint32_t vertex) const
{
    const PatternMesh3DView mesh(*this);
    vec3 p[3];
    const bool valid = triangle < uiTriangleCount && vertex < baRest.size() && mesh.GetTriangle(triangle, p);
    KQ_ASSERT(valid);
    if (!valid) {
        out = mesh.Position(vertex);
        return out;
    }
    vec2 q[3];
    for (int k = 0; k < 3; ++k)
        q[k] = Rest2D(*this, baTri[3u * triangle + k]);
    const vec2 w2 = baRest[vertex];
    vec3 weights(1.0f, 0.0f, 0.0f);
    BarycentricWeights2D(q[0], q[1], q[2], w2, weights);
    const vec3 interpolated = p[0] * weights.x + p[1] * weights.y + p[2] * weights.z;
    vec3 sum(0.0f, 0.0f, 0.0f);
    // Interpolation alone would carry over the triangle's present stretch, so each corner corrects
    // the point to its rest distance. If the rest distance is 10 and the interpolated point lies
    // 20 away, that corner's estimate is pulled back to 10. The three estimates are averaged.
    for (int k = 0; k < 3; ++k) {
        vec3 d = interpolated - p[k];
        Vec3Normalize(d);
        const vec3 estimate = p[k] + d * Vec2Distance(w2, q[k]);
        sum += estimate * 0.33333334f;
    }
    out = sum;
    return out;
}

// Places a vertex beyond the edge opposite the given corner: first flat in the triangle's plane,
// then turned about that edge by the fold angle.
vec3& Pattern::EstimateVertexAcrossEdge(vec3& out, uint32_t triangle, uint32_t opposite, uint32_t vertex,
                                        float angle) const
{
    const int c = FindCorner2D(*this, triangle, opposite);
    KQ_ASSERT(c >= 0);
    if (c < 0) {
        out = PatternMesh3DView(*this).Position(vertex);
        return out;
    }
    const PatternMesh3DView mesh(*this);
    const vec3 pi = mesh.CornerPosition(triangle, (c + 1) % 3);
    const vec3 pj = mesh.CornerPosition(triangle, (c + 2) % 3);
    vec3 estimate;
    EstimateVertexInTriangle(estimate, triangle, vertex);
    // The direction fits the sign used by GetBendingAngle: angles above pi turn the vertex towards
    // the triangle's normal side. Reversing it would mirror the fold.
    vec3 axis = pi - pj;
    Vec3Normalize(axis);
    // A flat edge has angle pi and so no turn, while 3 pi / 2 gives a quarter turn. Subtracting
    // pi, a point on the edge, makes the axis pass through the origin for the rotation.
    out = RotateAboutAxis(estimate - pi, axis, angle - kPi) + pi;
    return out;
}

// Rebuilds a vertex from the triangles across the opposite edges of its own triangles. Only
// neighbours flagged in knownTriangles contribute, since their 3D corners are the basis of the
// estimate.
vec3& Pattern::ReconstructVertexPosition(vec3& out, uint32_t vertex, const HashTable& table,
                                         const std::vector<std::vector<uint32_t>>& edgeTriangles,
                                         const std::vector<float>& edgeAngles,
                                         const std::vector<uint8_t>& knownTriangles) const
{
    vec3 sum(0.0f, 0.0f, 0.0f);
    std::vector<vec3> estimates;
    if (vertex < arrVertexTriangles2D.size()) {
        for (uint32_t l : arrVertexTriangles2D[vertex]) {
            const int c = FindCorner2D(*this, l, vertex);
            KQ_ASSERT(c >= 0);
            if (c < 0)
                continue;
            // A triangle that repeats a corner has no edge opposite it.
            if (baTri[3u * l + (c + 1) % 3] == baTri[3u * l + (c + 2) % 3])
                continue;
            const ElementInfo edge = GetCornerEdgeInfo(l, (c + 1) % 3, table);
            const uint32_t g = edge.uiIndex;
            if (g >= edgeTriangles.size())
                continue;
            // Only an edge with exactly one triangle across it gives an
            // estimate (a record can hold a non-manifold mesh).
            const std::vector<uint32_t>& list = edgeTriangles[g];
            if (list.size() != 2)
                continue;
            const uint32_t m = list[0] == l ? list[1] : list[0];
            if (m >= knownTriangles.size() || knownTriangles[m] == 0 || m >= uiTriangleCount)
                continue;
            // Finds the neighbour's corner off the shared edge, which EstimateVertexAcrossEdge
            // needs to identify that edge. None exists if the neighbour repeats one of the edge's
            // ends.
            uint32_t b = kNoIndex;
            for (int k = 0; k < 3; ++k) {
                const uint32_t x = baTri[3u * m + k];
                if (x != edge.uiVertex0 && x != edge.uiVertex1) {
                    b = x;
                    break;
                }
            }
            if (b == kNoIndex)
                continue;
            // An edge without a stored angle is treated as flat.
            const float angle = g < edgeAngles.size() ? edgeAngles[g] : kPi;
            vec3 estimate;
            estimates.push_back(EstimateVertexAcrossEdge(estimate, m, b, vertex, angle));
        }
    }
    // With no usable neighbour the vertex keeps its current position, which also avoids dividing
    // by zero below.
    if (estimates.empty()) {
        out = PatternMesh3DView(*this).Position(vertex);
        return out;
    }
    const float count = static_cast<float>(estimates.size());
    for (const vec3& e : estimates)
        sum += vec3(e.x / count, e.y / count, e.z / count);
    out = sum;
    return out;
}

} // namespace Quilvane
