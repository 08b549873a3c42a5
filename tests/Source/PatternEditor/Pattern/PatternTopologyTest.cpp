#include <cmath>
#include <cstdint>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "Simulation/Base/VectorMath.h"
#include "Simulation/HashTable.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "tests/Source/PatternEditor/Pattern/PatternTopologyFixtures.h"
#include "tests/support/TestEnvironment.h"

using namespace Quilvane;
using namespace QuilvanixTest;

using PatternTopology = PatternMeshTest;

namespace {

uint32_t EdgeId(const HashTable& table, uint32_t a, uint32_t b)
{
    ElementInfo info(0, 0, Pattern::kNoIndex);
    table.Find(a, b, info);
    return info.uiIndex;
}

using Lists = std::vector<std::vector<uint32_t>>;

// Two flat triangles sharing the edge 0–2 along the y axis:
// A = (0, 1, 2) on the +x side, B = (0, 2, 3) on the −x side.
std::unique_ptr<Pattern> MakeHinge(const vec3& fourth)
{
    return MakeMeshPattern({vec2(0, 0), vec2(10, 0), vec2(0, 10), vec2(-10, 0)}, {0, 1, 2, 0, 2, 3},
                           {vec3(0, 0, 0), vec3(10, 0, 0), vec3(0, 10, 0), fourth});
}

} // namespace

TEST_F(PatternTopology, StripEdgeTablesAndAdjacency)
{
    auto pattern = MakeStripPattern();
    ASSERT_TRUE(pattern->RebuildMeshAdjacency());

    // 6 vertices, 4 triangles: 9 edges, the 6 of the outline with one
    // triangle and the 3 inner ones with two.
    ASSERT_EQ(pattern->edgeTable.GetEntryCount(), 9u);
    ASSERT_EQ(pattern->arrEdgeTriangles.size(), 9u);
    EXPECT_EQ(pattern->edgeTable.GetBucketCount(), 12u);
    const std::set<std::set<uint32_t>> inner = {{0, 4}, {1, 4}, {1, 5}};
    const std::vector<std::vector<uint32_t>> expected = {{0, 1}, {1, 4}, {0, 4}, {4, 3}, {0, 3},
                                                         {1, 2}, {2, 5}, {1, 5}, {5, 4}};
    for (uint32_t id = 0; id < expected.size(); ++id) {
        const uint32_t a = expected[id][0], b = expected[id][1];
        EXPECT_EQ(EdgeId(pattern->edgeTable, a, b), id) << a << "-" << b;
        EXPECT_EQ(pattern->arrEdgeTriangles[id].size(), inner.count({a, b}) ? 2u : 1u) << a << "-" << b;
    }
    EXPECT_EQ(pattern->arrEdgeTriangles[EdgeId(pattern->edgeTable, 1, 4)], (std::vector<uint32_t>{0, 3}));

    // Entry k of a triangle is its edge from corner k to corner k + 1.
    ASSERT_EQ(pattern->arrTriangleEdges.size(), 12u);
    for (uint32_t t = 0; t < 4; ++t)
        for (uint32_t k = 0; k < 3; ++k)
            EXPECT_EQ(pattern->arrTriangleEdges[3 * t + k],
                      EdgeId(pattern->edgeTable, pattern->baTri[3 * t + k], pattern->baTri[3 * t + (k + 1) % 3]));

    ASSERT_EQ(pattern->arrVertexTriangles.size(), 6u);
    EXPECT_EQ(pattern->arrVertexTriangles[1], (std::vector<uint32_t>{0, 2, 3}));
    EXPECT_EQ(pattern->arrVertexTriangles[4], (std::vector<uint32_t>{0, 1, 3}));
    // Filled lists are kept: a second call adds nothing.
    pattern->BuildVertexTriangleLists();
    EXPECT_EQ(pattern->arrVertexTriangles[4], (std::vector<uint32_t>{0, 1, 3}));

    // Without links the welded simulation table equals the plain one.
    pattern->RebuildWeldedTopology();
    EXPECT_EQ(pattern->arrEdgeTrianglesSim, pattern->arrEdgeTriangles);
    EXPECT_EQ(pattern->edgeTableSim.GetEntryCount(), 9u);
    for (const std::set<uint32_t>& group : pattern->arrWeldGroup)
        EXPECT_TRUE(group.empty());
    pattern->BuildTriangleNeighbours();
    ASSERT_EQ(pattern->arrTriangleNeighboursSim.size(), 4u);
    // Pairs by edge id: {1, 4} gives 0–3, {0, 4} 0–1, {1, 5} 2–3.
    EXPECT_EQ(pattern->arrTriangleNeighboursSim[0], (std::vector<uint32_t>{3, 1}));
    EXPECT_EQ(pattern->arrTriangleNeighboursSim[1], (std::vector<uint32_t>{0}));
    EXPECT_EQ(pattern->arrTriangleNeighboursSim[2], (std::vector<uint32_t>{3}));
    EXPECT_EQ(pattern->arrTriangleNeighboursSim[3], (std::vector<uint32_t>{0, 2}));

    // Clearing empties everything, the neighbour lists with the simulation table.
    pattern->uiTriangleOffset = 7;
    pattern->ClearMeshAdjacency();
    EXPECT_EQ(pattern->edgeTable.GetEntryCount(), 0u);
    EXPECT_TRUE(pattern->arrEdgeTriangles.empty());
    EXPECT_TRUE(pattern->arrTriangleEdges.empty());
    EXPECT_TRUE(pattern->arrVertexTriangles.empty());
    EXPECT_EQ(pattern->uiTriangleOffset, 0u);
    EXPECT_EQ(pattern->voxel.GetBucketCount(), 0u);
    pattern->ClearSimulationEdgeTable();
    EXPECT_EQ(pattern->edgeTableSim.GetEntryCount(), 0u);
    EXPECT_TRUE(pattern->arrEdgeTrianglesSim.empty());
    EXPECT_TRUE(pattern->arrTriangleNeighboursSim.empty());
    EXPECT_TRUE(pattern->arrWeldGroup.empty());
}

TEST_F(PatternTopology, OneAndTwoTriangleEdgeIds)
{
    auto one = MakeMeshPattern({vec2(0, 0), vec2(10, 0), vec2(0, 10)}, {0, 1, 2});
    HashTable table;
    Lists lists;
    one->BuildEdgeTable(table, lists, false);
    EXPECT_EQ(EdgeId(table, 0, 1), 0u);
    EXPECT_EQ(EdgeId(table, 1, 2), 1u);
    EXPECT_EQ(EdgeId(table, 0, 2), 2u);
    EXPECT_EQ(lists, (Lists{{0}, {0}, {0}}));
    for (uint32_t v = 0; v < 3; ++v)
        EXPECT_FLOAT_EQ(one->GetBendingAngle(0, v, table, lists), kPi);

    auto two = MakeMeshPattern({vec2(0, 0), vec2(10, 0), vec2(0, 10), vec2(10, 10)}, {0, 1, 2, 2, 1, 3});
    two->BuildEdgeTable(two->edgeTableSim, two->arrEdgeTrianglesSim, false);
    const uint32_t expected[5][2] = {{0, 1}, {1, 2}, {0, 2}, {1, 3}, {2, 3}};
    for (uint32_t id = 0; id < 5; ++id)
        EXPECT_EQ(EdgeId(two->edgeTableSim, expected[id][0], expected[id][1]), id);
    EXPECT_EQ(two->arrEdgeTrianglesSim[1], (std::vector<uint32_t>{0, 1}));
    two->BuildTriangleNeighbours();
    EXPECT_EQ(two->arrTriangleNeighboursSim, (Lists{{1}, {0}}));
}

TEST_F(PatternTopology, WeldedTableDropsCollapsedTriangles)
{
    // Triangle 0 = (0, 1, 2) and triangle 1 = (1, 3, 2); vertices 2 and 3 weld.
    auto pattern = MakeMeshPattern({vec2(0, 0), vec2(10, 0), vec2(0, 10), vec2(10, 10)}, {0, 1, 2, 1, 3, 2});
    pattern->arrWeldGroup.assign(4, {});
    pattern->MergeWeldGroups(3, 2);
    EXPECT_EQ(pattern->GetWeldRepresentative(3), 2u);
    HashTable table;
    Lists lists;
    pattern->BuildEdgeTable(table, lists, true);
    // Ids: {0,1} 0, {1,2} 1, {0,2} 2 from triangle 0; triangle 1 → (1, 2, 2)
    // adds nothing new. Triangle 1 is skipped, so every list holds only 0.
    EXPECT_EQ(lists, (Lists{{0}, {0}, {0}}));
    EXPECT_EQ(table.GetEntryCount(), 3u);

    // A welded triangle whose remaining edge no other triangle uses: its id
    // is numbered, then erased, while its empty list stays in place.
    auto lone = MakeMeshPattern({vec2(0, 0), vec2(10, 0), vec2(0, 10), vec2(30, 0), vec2(40, 0), vec2(30, 10)},
                                {0, 1, 2, 3, 4, 5});
    lone->arrWeldGroup.assign(6, {});
    lone->MergeWeldGroups(4, 5);
    lone->BuildEdgeTable(table, lists, true);
    ASSERT_EQ(lists.size(), 4u);
    EXPECT_EQ(EdgeId(table, 3, 4), Pattern::kNoIndex);
    EXPECT_TRUE(lists[3].empty());
    EXPECT_EQ(table.GetEntryCount(), 3u);
    EXPECT_TRUE(lone->IsCollapsedTriangle3D(1));
    EXPECT_FALSE(lone->IsCollapsedTriangle3D(0));
}

TEST_F(PatternTopology, WeldGroupsMergeIntoTheSmallestRoot)
{
    auto pattern = MakeStripPattern();
    pattern->arrWeldGroup.assign(10, {});
    pattern->MergeWeldGroups(5, 3);
    pattern->MergeWeldGroups(7, 5);
    pattern->MergeWeldGroups(9, 2);
    EXPECT_EQ(pattern->arrWeldGroup[3], (std::set<uint32_t>{3, 5, 7}));
    EXPECT_EQ(pattern->arrWeldGroup[2], (std::set<uint32_t>{2, 9}));
    // Joining two groups through non-root members: the smaller root wins.
    pattern->MergeWeldGroups(7, 9);
    EXPECT_EQ(pattern->arrWeldGroup[2], (std::set<uint32_t>{2, 3, 5, 7, 9}));
    for (uint32_t m : {3u, 5u, 7u, 9u}) {
        EXPECT_EQ(pattern->arrWeldGroup[m], (std::set<uint32_t>{2})) << m;
        EXPECT_EQ(pattern->GetWeldRepresentative(m), 2u) << m;
    }
    EXPECT_EQ(pattern->GetWeldRepresentative(2), 2u);
    // Members of one group: nothing changes.
    pattern->MergeWeldGroups(9, 3);
    EXPECT_EQ(pattern->arrWeldGroup[2].size(), 5u);
    EXPECT_EQ(pattern->GetWeldRepresentative(0), 0u);
    EXPECT_TRUE(pattern->arrWeldGroup[0].empty());
}

TEST_F(PatternTopology, WeldedTopologyFollowsVertexLinks)
{
    // Vertices 4 and 5 of the strip are linked to each other (5 → 4):
    // triangles 2 (1, 2, 5) keeps its shape, triangle 3 (1, 5, 4) collapses.
    auto pattern = MakeStripPattern();
    pattern->uiSelfIndex = 3;
    pattern->arrVertexLink.assign(6, {});
    pattern->arrVertexLink[4] = {{3, 4}, {3, 5}};
    pattern->arrVertexLink[5] = {{3, 4}};
    pattern->RebuildWeldedTopology();
    EXPECT_EQ(pattern->arrWeldGroup[4], (std::set<uint32_t>{4, 5}));
    EXPECT_EQ(pattern->arrWeldGroup[5], (std::set<uint32_t>{4}));
    EXPECT_TRUE(pattern->IsCollapsedTriangle3D(3));
    // Edge {2, 4} (from 2–5) now carries triangle 2 only; {1, 4} has 0 and 2.
    ElementInfo info;
    ASSERT_TRUE(pattern->edgeTableSim.Find(2, 4, info));
    EXPECT_EQ(pattern->arrEdgeTrianglesSim[info.uiIndex], (std::vector<uint32_t>{2}));
    ASSERT_TRUE(pattern->edgeTableSim.Find(1, 4, info));
    EXPECT_EQ(pattern->arrEdgeTrianglesSim[info.uiIndex], (std::vector<uint32_t>{0, 2}));
    EXPECT_FALSE(pattern->edgeTableSim.Find(4, 5, info));
}

TEST_F(PatternTopology, NormalsAndBendingAngles)
{
    struct Case {
        vec3 fourth;
        float angle;
    };
    // B flat, folded up (+z) and folded down by 90° about the shared y axis.
    const Case cases[] = {{vec3(-10, 0, 0), kPi}, {vec3(0, 0, 10), kPi + kPi / 2}, {vec3(0, 0, -10), kPi - kPi / 2}};
    for (const Case& c : cases) {
        auto pattern = MakeHinge(c.fourth);
        ASSERT_TRUE(pattern->RebuildMeshAdjacency());
        EXPECT_NEAR(pattern->GetBendingAngle(0, 1, pattern->edgeTable, pattern->arrEdgeTriangles), c.angle, 1e-5f)
            << c.fourth.z;
        // Seen from the other triangle the fold is the same.
        EXPECT_NEAR(pattern->GetBendingAngle(1, 3, pattern->edgeTable, pattern->arrEdgeTriangles), c.angle, 1e-5f)
            << c.fourth.z;
        // A border edge gives π.
        EXPECT_FLOAT_EQ(pattern->GetBendingAngle(0, 2, pattern->edgeTable, pattern->arrEdgeTriangles), kPi);
    }
    auto pattern = MakeHinge(vec3(0, 0, 10));
    vec3 n;
    pattern->GetTriangleNormal3D(n, 1);
    EXPECT_NEAR(n.x, 1.0f, 1e-6f);
    EXPECT_NEAR(n.z, 0.0f, 1e-6f);
    // A zero-area 3D triangle has the normal (1, 0, 0).
    auto flat = MakeMeshPattern({vec2(0, 0), vec2(10, 0), vec2(0, 10)}, {0, 1, 2},
                                {vec3(1, 2, 3), vec3(2, 4, 6), vec3(3, 6, 9)});
    flat->GetTriangleNormal3D(n, 0);
    EXPECT_EQ(n.x, 1.0f);
    EXPECT_EQ(n.y, 0.0f);
    EXPECT_EQ(n.z, 0.0f);
}

TEST_F(PatternTopology, GridNeedsTrianglesOfSomeSize)
{
    auto pattern = MakeStripPattern();
    ASSERT_TRUE(pattern->RebuildMeshAdjacency());
    EXPECT_EQ(pattern->voxel.GetBucketCount(), Voxel::ChooseBucketCount(8));
    EXPECT_EQ(pattern->voxel.GetBucketStep(), 20u);
    // Extents per triangle 10 + 10 + 0: mean 20 / 3.
    EXPECT_FLOAT_EQ(pattern->voxel.GetCellSize(), 20.0f / 3.0f);

    const float s = 1e-6f;
    auto tiny = MakeMeshPattern({vec2(0, 0), vec2(s, 0), vec2(0, s)}, {0, 1, 2});
    EXPECT_FALSE(tiny->RebuildMeshAdjacency());
    // The tables are built all the same.
    EXPECT_EQ(tiny->edgeTable.GetEntryCount(), 3u);
    EXPECT_EQ(tiny->arrVertexTriangles.size(), 3u);

    // A pattern whose 3D shape is not made yet (no positions) reads no
    // positions and makes no grid.
    auto bare = MakeStripPattern();
    bare->FreeStorage();
    EXPECT_FALSE(bare->RebuildMeshAdjacency());
    EXPECT_EQ(bare->edgeTable.GetEntryCount(), 9u);
}

TEST_F(PatternTopology, ReconstructsVerticesAcrossKnownEdges)
{
    // Vertex 1 lies in triangle A only; across A's edge 0–2 lies B.
    auto pattern = MakeHinge(vec3(-10, 0, 0));
    ASSERT_TRUE(pattern->RebuildMeshAdjacency());
    FillVertexTriangles2D(*pattern);
    const uint32_t hinge = EdgeId(pattern->edgeTable, 0, 2);
    std::vector<float> angles(pattern->arrEdgeTriangles.size(), kPi);
    std::vector<uint8_t> known = {0, 1};

    // Move vertex 1 away in 3D; the flat estimate from B puts it back.
    pattern->GetPositions()[1] = vec3(50, 50, 50);
    vec3 out;
    pattern->ReconstructVertexPosition(out, 1, pattern->edgeTable, pattern->arrEdgeTriangles, angles, known);
    EXPECT_NEAR(out.x, 10.0f, 1e-4f);
    EXPECT_NEAR(out.y, 0.0f, 1e-4f);
    EXPECT_NEAR(out.z, 0.0f, 1e-4f);

    // With the hinge bent to 3π/2 the estimate turns up to +z.
    angles[hinge] = kPi + kPi / 2;
    pattern->ReconstructVertexPosition(out, 1, pattern->edgeTable, pattern->arrEdgeTriangles, angles, known);
    EXPECT_NEAR(out.x, 0.0f, 1e-4f);
    EXPECT_NEAR(out.y, 0.0f, 1e-4f);
    EXPECT_NEAR(out.z, 10.0f, 1e-4f);

    // No known neighbour: the current position stays.
    known = {1, 0};
    pattern->ReconstructVertexPosition(out, 1, pattern->edgeTable, pattern->arrEdgeTriangles, angles, known);
    EXPECT_FLOAT_EQ(out.x, 50.0f);
    EXPECT_FLOAT_EQ(out.z, 50.0f);

    // The in-triangle estimate keeps the 2D distances of a stretched copy:
    // a vertex outside the triangle still lands at its 2D place.
    pattern->GetPositions()[1] = vec3(10, 0, 0);
    pattern->EstimateVertexInTriangle(out, 0, 3);
    EXPECT_NEAR(out.x, -10.0f, 1e-4f);
    EXPECT_NEAR(out.y, 0.0f, 1e-4f);
    pattern->EstimateVertexAcrossEdge(out, 1, 3, 1, kPi);
    EXPECT_NEAR(out.x, 10.0f, 1e-4f);
}

TEST_F(PatternTopology, FirstTriangleOfVertexAndOffsets)
{
    auto pattern = MakeStripPattern();
    FillVertexTriangles2D(*pattern);
    vec3 w;
    EXPECT_EQ(pattern->GetFirstTriangleOfVertex(4, w), 0u);
    EXPECT_EQ(w.z, 1.0f);
    EXPECT_EQ(pattern->GetFirstTriangleOfVertex(2, w), 2u);
    EXPECT_EQ(w.y, 1.0f);
    EXPECT_EQ(pattern->GetFirstTriangleOfVertex(3, w), 1u);
    EXPECT_EQ(w.z, 1.0f);

    pattern->baTex = pattern->baRest;
    pattern->mapVertexOffset2D[1] = vec2(0.5f, -1.0f);
    pattern->ApplyVertexOffsets2D();
    EXPECT_FLOAT_EQ(pattern->baRest[1].x, 10.5f);
    EXPECT_FLOAT_EQ(pattern->baRest[1].y, -1.0f);
    EXPECT_FLOAT_EQ(pattern->baTex[1].x, 10.5f);
    EXPECT_EQ(pattern->mapVertexOffset2D.size(), 1u);
}

TEST_F(PatternTopology, BrokenMeshesFromRecordsAreNoProgrammingErrors)
{
    // A triangle that repeats a corner and three triangles on the edge 0–1,
    // as a mesh record can hold them: tables build, angles stay flat.
    auto pattern = MakeMeshPattern({vec2(0, 0), vec2(10, 0), vec2(5, 10), vec2(5, -10), vec2(5, 5)},
                                   {0, 1, 2, 1, 0, 3, 0, 1, 4, 2, 2, 4});
    ASSERT_TRUE(pattern->RebuildMeshAdjacency());
    ElementInfo info;
    ASSERT_TRUE(pattern->edgeTable.Find(0, 1, info));
    EXPECT_EQ(pattern->arrEdgeTriangles[info.uiIndex], (std::vector<uint32_t>{0, 1, 2}));
    EXPECT_FALSE(pattern->edgeTable.Contains(2, 2));
    EXPECT_EQ(pattern->arrTriangleEdges[3 * 3], Pattern::kNoIndex);
    EXPECT_FLOAT_EQ(pattern->GetBendingAngle(0, 2, pattern->edgeTable, pattern->arrEdgeTriangles), kPi);

    FillVertexTriangles2D(*pattern);
    std::vector<float> angles(pattern->arrEdgeTriangles.size(), kPi);
    const std::vector<uint8_t> known(4, 1);
    vec3 out;
    pattern->ReconstructVertexPosition(out, 2, pattern->edgeTable, pattern->arrEdgeTriangles, angles, known);
    EXPECT_FLOAT_EQ(out.x, 5.0f);
    EXPECT_FLOAT_EQ(out.y, 10.0f);
    pattern->ReconstructVertexPosition(out, 4, pattern->edgeTable, pattern->arrEdgeTriangles, angles, known);
    EXPECT_FLOAT_EQ(out.y, 5.0f);
}
