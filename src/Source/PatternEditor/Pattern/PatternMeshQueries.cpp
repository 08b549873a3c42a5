// Queries on a pattern's triangle mesh and its welds: representatives,
// edge records, tiny and sliver triangles, collapsed triangles and edges.

#include <cmath>

#include "Simulation/Base/VectorMath.h"
#include "Source/Common/KqAssert.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Pattern/PatternMeshAccess.h"
#include "Source/PatternEditor/Shape/Pin.h"

namespace Quilvane {

namespace {

// Looks up the set stored under the pair's vertex number and swaps the pair for its entry when
// that is the set's single member and sorts before the pair. An empty table, a vertex past its
// end, an empty set, a set of two or more, or a single larger entry gives the pair back unchanged.
// The index is pair.second alone, so the table has to belong to the pattern the pair names.
GarmentVertexPair LinkRepresentative(const std::vector<std::set<GarmentVertexPair>>& links,
                                     const GarmentVertexPair& pair)
{
    if (links.empty() || pair.second >= links.size())
        return pair;
    const std::set<GarmentVertexPair>& set = links[pair.second];
    if (set.size() == 1 && *set.begin() < pair)
        return *set.begin();
    return pair;
}

// Twice the 2D area of triangle t and its corner positions.
float DoubleArea2D(const Pattern& pattern, uint32_t t, vec2 (&p)[3])
{
    for (int k = 0; k < 3; ++k)
        p[k] = Rest2D(pattern, pattern.baTri[3u * t + k]);
    return std::fabs((p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[1].y - p[0].y) * (p[2].x - p[0].x));
}

} // namespace

// The lookup is a single step and follows no chain, so a group must already hold its smallest
// member as its one entry. Vertex 7 with group {3} gives 3, vertex 3 with group {7} stays 3, and
// vertex 7 with group {3, 5} stays 7. Without weld groups each vertex stands for itself.
uint32_t Pattern::GetWeldRepresentative(uint32_t vertex) const
{
    if (arrWeldGroup.empty() || vertex >= arrWeldGroup.size())
        return vertex;
    const std::set<uint32_t>& group = arrWeldGroup[vertex];
    if (group.size() == 1 && *group.begin() < vertex)
        return *group.begin();
    return vertex;
}

GarmentVertexPair Pattern::GetLinkRepresentative(const GarmentVertexPair& pair) const
{
    return LinkRepresentative(arrVertexLink, pair);
}

// Same rule as GetLinkRepresentative, read from the second link table, so the two can give
// different answers for one pair.
GarmentVertexPair Pattern::GetLinkRepresentative2(const GarmentVertexPair& pair) const
{
    return LinkRepresentative(arrVertexLink2, pair);
}

// Corner c names the side from corner c to the next one, so corner 2 means the side from 2 back to
// 0. A triangle or corner out of range returns a record filled with kNoIndex. The table must have
// been filled from the same baTri indices, or the lookup finds nothing.
ElementInfo Pattern::GetCornerEdgeInfo(uint32_t triangle, int corner, const HashTable& table) const
{
    ElementInfo info(kNoIndex, kNoIndex, kNoIndex);
    const bool inRange = triangle < uiTriangleCount && corner >= 0 && corner < 3;
    KQ_ASSERT(inRange);
    if (!inRange)
        return info;
    const uint32_t a = baTri[3u * triangle + corner];
    const uint32_t b = baTri[3u * triangle + (corner + 1) % 3];
    const bool found = table.Find(a, b, info);
    KQ_ASSERT(found);
    return info;
}

// Measured on the flat rest shape, so draping does not change the answer. A right triangle with
// both legs 0.1 has a doubled area of 0.01, hence an area of 0.005, and counts as tiny.
bool Pattern::IsTinyTriangle2D(uint32_t triangle) const
{
    KQ_ASSERT(triangle < uiTriangleCount);
    if (triangle >= uiTriangleCount)
        return false;
    vec2 p[3];
    return 0.5f * DoubleArea2D(*this, triangle, p) < 0.01f;
}

// The test measures the 2D rest triangle, but the two vertices handed back come from the 3D index
// list, so the triangle must exist in both meshes. On a false return a and b are left untouched.
bool Pattern::FindCollapsingEdge(uint32_t triangle, uint32_t& a, uint32_t& b) const
{
    const PatternMesh3DView mesh(*this);
    const bool inRange = triangle < uiTriangleCount && triangle < mesh.triangleCount;
    KQ_ASSERT(inRange);
    if (!inRange)
        return false;
    vec2 p[3];
    const float area2 = DoubleArea2D(*this, triangle, p);
    const float e01 = Vec2Distance(p[0], p[1]);
    const float e12 = Vec2Distance(p[1], p[2]);
    const float e20 = Vec2Distance(p[2], p[0]);
    // A / e < 0.05 written as A < 0.05·e: the same test without dividing by
    // a zero-length edge (which the length tests then catch).
    constexpr float kLimit = 0.05f;
    int first = -1, second = -1;
    // Doubled area divided by a side is the height above that side. With e12 = 2 and a doubled
    // area of 0.08, the height of corner 0 is 0.04, and 0.08 < 0.1 reports corners 1 and 0. Each
    // branch joins a short side with a low height of one of its ends, and the first branch that
    // matches wins.
    if (e01 < kLimit || area2 < kLimit * e12) {
        first = 1;
        second = 0;
    } else if (e12 < kLimit || area2 < kLimit * e20) {
        first = 1;
        second = 2;
    } else if (e20 < kLimit || area2 < kLimit * e01) {
        first = 0;
        second = 2;
    } else {
        return false;
    }
    a = mesh.indices[3u * triangle + first];
    b = mesh.indices[3u * triangle + second];
    return true;
}

// Two corners with one representative leave the triangle without area. The answer follows the
// current weld groups, so they must be up to date before the call.
bool Pattern::IsCollapsedTriangle3D(uint32_t triangle) const
{
    const PatternMesh3DView mesh(*this);
    KQ_ASSERT(triangle < mesh.triangleCount);
    if (triangle >= mesh.triangleCount)
        return false;
    const uint32_t i = GetWeldRepresentative(mesh.indices[3u * triangle]);
    const uint32_t j = GetWeldRepresentative(mesh.indices[3u * triangle + 1]);
    const uint32_t k = GetWeldRepresentative(mesh.indices[3u * triangle + 2]);
    return i == j || j == k || i == k;
}

// Finds the edges that belong to collapsed triangles alone. It first rebuilds the weld groups from
// the vertex links, replacing the pattern's earlier groups, then numbers the sides by
// representative and reports those that no intact triangle uses. The two output vectors run in
// parallel: entry n of each gives one end of edge n.
void Pattern::CollectCollapsedEdges(std::vector<uint32_t>& first, std::vector<uint32_t>& second)
{
    const PatternMesh3DView mesh(*this);
    const uint32_t triangleCount = mesh.triangleCount;
    first.clear();
    second.clear();

    // Clearing before the resize matters, since a resize alone would keep the old sets of the
    // vertices that remain.
    arrWeldGroup.clear();
    arrWeldGroup.resize(mesh.vertexCount);
    for (uint32_t t = 0; t < triangleCount; ++t) {
        const uint32_t* c = mesh.indices + 3u * t;
        const uint32_t pairs[3][2] = {{c[0], c[1]}, {c[1], c[2]}, {c[2], c[0]}};
        for (const auto& p : pairs) {
            // Both ends of this side are linked to the same vertex, so the side has shrunk to a
            // point and its ends are welded.
            if (GetLinkRepresentative({uiSelfIndex, p[0]}) == GetLinkRepresentative({uiSelfIndex, p[1]}))
                MergeWeldGroups(p[0], p[1]);
        }
    }

    // Reads corners through the weld groups, so triangles that meet at welded vertices get the
    // same side. It must run after the merging loop above.
    auto representatives = [&](uint32_t t, uint32_t& i, uint32_t& j, uint32_t& k) {
        i = GetWeldRepresentative(mesh.indices[3u * t]);
        j = GetWeldRepresentative(mesh.indices[3u * t + 1]);
        k = GetWeldRepresentative(mesh.indices[3u * t + 2]);
    };

    HashTable table;
    const uint32_t next = NumberTriangleSides(table, triangleCount, representatives);
    ElementInfo info;

    // One flag for each side number. A triangle with three different representatives marks its
    // sides, and a collapsed triangle marks none.
    std::vector<uint8_t> marked(next, 0);
    for (uint32_t t = 0; t < triangleCount; ++t) {
        uint32_t i, j, k;
        representatives(t, i, j, k);
        if (i == j || j == k || i == k)
            continue;
        const uint32_t pairs[3][2] = {{i, j}, {j, k}, {k, i}};
        for (const auto& p : pairs) {
            const bool found = table.Find(p[0], p[1], info);
            KQ_ASSERT(found);
            if (found)
                marked[info.uiIndex] = 1;
        }
    }

    // Sides still unmarked are written as representatives, not as the original corner numbers.
    // Nothing removes repeats: two collapsed triangles sharing such a side each add it.
    for (uint32_t t = 0; t < triangleCount; ++t) {
        uint32_t i, j, k;
        representatives(t, i, j, k);
        const uint32_t pairs[3][2] = {{i, j}, {j, k}, {k, i}};
        for (const auto& p : pairs) {
            if (table.Find(p[0], p[1], info) && marked[info.uiIndex] == 0) {
                first.push_back(p[0]);
                second.push_back(p[1]);
            }
        }
    }
}

} // namespace Quilvane

namespace Quilvane {

// With the table empty, GetLinkRepresentative returns each pair unchanged.
void Pattern::ClearVertexLinks()
{
    for (std::set<GarmentVertexPair>& links : arrVertexLink)
        links.clear();
    arrVertexLink.clear();
}

void Pattern::ClearVertexLinks2()
{
    for (std::set<GarmentVertexPair>& links : arrVertexLink2)
        links.clear();
    arrVertexLink2.clear();
}

// Pins are held both by the pattern itself and by its lines, so both places are walked. The value
// -1 stands for no picked triangle.
void Pattern::ResetPickState()
{
    setSelectedVertex.clear();
    if (listPin) {
        for (Pin* pin : *listPin) {
            if (pin)
                pin->Deselect();
        }
    }
    for (Line* line : GetLineList()) {
        if (!line)
            continue;
        for (Pin* pin : line->GetPins()) {
            if (pin)
                pin->Deselect();
        }
    }
    iPickedTriangle = -1;
}

} // namespace Quilvane

namespace Quilvane {

// Vertex numbers past the mesh are dropped, so the result can be shorter than the input and its
// positions need not line up with it.
std::vector<vec3> Pattern::GetMeshPolyline3D(const std::vector<uint32_t>& vertices) const
{
    std::vector<vec3> points;
    const uint32_t count = GetVertexCount();
    for (const uint32_t v : vertices) {
        if (v < count)
            points.push_back(GetMesh3DPosition(static_cast<int>(v)));
    }
    return points;
}

} // namespace Quilvane
