#include <cstdint>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "Simulation/HashTable.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "tests/Source/PatternEditor/Pattern/PatternTopologyFixtures.h"
#include "tests/support/TestEnvironment.h"

using namespace Quilvane;
using namespace QuilvanixTest;

using PatternMeshQueries = PatternMeshTest;

TEST_F(PatternMeshQueries, LinkRepresentatives)
{
    auto pattern = MakeStripPattern();
    pattern->uiSelfIndex = 1;
    // An empty table leaves every pair as it is.
    EXPECT_EQ(pattern->GetLinkRepresentative({1, 4}), GarmentVertexPair(1, 4));

    // Group {(0, 9), (1, 2), (1, 4)} with root (0, 9) in another pattern.
    pattern->arrVertexLink.assign(6, {});
    pattern->arrVertexLink[2] = {{0, 9}};
    pattern->arrVertexLink[4] = {{0, 9}};
    // A root held here: its set names every member, so it represents itself.
    pattern->arrVertexLink[0] = {{1, 0}, {1, 5}};
    pattern->arrVertexLink[5] = {{1, 0}};
    EXPECT_EQ(pattern->GetLinkRepresentative({1, 4}), GarmentVertexPair(0, 9));
    EXPECT_EQ(pattern->GetLinkRepresentative({1, 2}), GarmentVertexPair(0, 9));
    EXPECT_EQ(pattern->GetLinkRepresentative({1, 0}), GarmentVertexPair(1, 0));
    EXPECT_EQ(pattern->GetLinkRepresentative({1, 5}), GarmentVertexPair(1, 0));
    EXPECT_EQ(pattern->GetLinkRepresentative({1, 3}), GarmentVertexPair(1, 3));
    // A single pair that is not smaller is no representative.
    pattern->arrVertexLink[3] = {{2, 0}};
    EXPECT_EQ(pattern->GetLinkRepresentative({1, 3}), GarmentVertexPair(1, 3));
    // A vertex beyond the table represents itself.
    EXPECT_EQ(pattern->GetLinkRepresentative({1, 40}), GarmentVertexPair(1, 40));

    // The second table is read the same way, independently.
    EXPECT_EQ(pattern->GetLinkRepresentative2({1, 4}), GarmentVertexPair(1, 4));
    pattern->arrVertexLink2.assign(6, {});
    pattern->arrVertexLink2[4] = {{1, 1}};
    EXPECT_EQ(pattern->GetLinkRepresentative2({1, 4}), GarmentVertexPair(1, 1));
    EXPECT_EQ(pattern->GetLinkRepresentative({1, 4}), GarmentVertexPair(0, 9));
}

TEST_F(PatternMeshQueries, TinyAndSliverTriangles)
{
    struct Case {
        const char* name;
        std::vector<vec2> corners;
        bool tiny;
        bool collapses;
        int first, second; // corners of the edge to collapse
    };
    const Case cases[] = {
        {"well shaped", {vec2(0, 0), vec2(10, 0), vec2(0, 10)}, false, false, 0, 0},
        {"area 0.005", {vec2(0, 0), vec2(0.1f, 0), vec2(0, 0.1f)}, true, false, 0, 0},
        {"area 0.02", {vec2(0, 0), vec2(0.2f, 0), vec2(0, 0.2f)}, false, false, 0, 0},
        // Corner 1 within 0.03 of corner 0, otherwise well shaped.
        {"short 0-1", {vec2(0, 0), vec2(0.03f, 0), vec2(5, 10)}, false, true, 1, 0},
        // Corner 0 near the line through corners 1 and 2.
        {"0 near 1-2", {vec2(5, 0.01f), vec2(0, 0), vec2(10, 0)}, false, true, 1, 0},
        {"short 1-2", {vec2(0, 0), vec2(10, 0), vec2(10.03f, 0.02f)}, false, true, 1, 2},
        // Corner 1 near the line through corners 2 and 0, the others not
        // near theirs (the long edge 2–0 makes only that height small).
        {"1 near 2-0", {vec2(0, 0), vec2(50, 0.04f), vec2(100, 0)}, false, true, 1, 2},
        // Corner 2 near the line through corners 0 and 1 in the same way.
        {"2 near 0-1", {vec2(0, 0), vec2(100, 0), vec2(50, 0.04f)}, false, true, 0, 2},
        // A short edge 2–0 puts corner 0 near the line 1–2: the earlier test decides.
        {"short 2-0", {vec2(0, 0), vec2(10, 5), vec2(0.02f, 0.03f)}, false, true, 1, 0},
        // A flat sliver: corner 0's height is tested first.
        {"flat", {vec2(0, 0), vec2(10, 0), vec2(5, 0.01f)}, false, true, 1, 0},
        // All three corners in one point.
        {"point", {vec2(3, 3), vec2(3, 3), vec2(3, 3)}, true, true, 1, 0},
    };
    for (const Case& c : cases) {
        // The 3D mesh numbers the corners differently, so the edge comes
        // back in 3D indices.
        auto pattern = MakeMeshPattern(c.corners, {0, 1, 2});
        pattern->SetPositions(
            {vec3(0, 0, 0), vec3(1, 0, 0), vec3(0, 1, 0), vec3(0, 0, 1), vec3(1, 1, 1), vec3(2, 2, 2)});
        pattern->SetTriangles({5, 3, 4});
        EXPECT_EQ(pattern->IsTinyTriangle2D(0), c.tiny) << c.name;
        uint32_t a = 99, b = 99;
        EXPECT_EQ(pattern->FindCollapsingEdge(0, a, b), c.collapses) << c.name;
        if (c.collapses) {
            const uint32_t own[3] = {5, 3, 4};
            EXPECT_EQ(a, own[c.first]) << c.name;
            EXPECT_EQ(b, own[c.second]) << c.name;
        }
    }
}

TEST_F(PatternMeshQueries, CollapsedTrianglesAndTheirEdges)
{
    // Strip of 4 triangles; links make vertex 5 one with 4, so triangle 3
    // (1, 5, 4) collapses onto the edge 1–4, which triangle 0 also uses,
    // and triangle 2 (1, 2, 5) keeps its shape.
    auto pattern = MakeStripPattern();
    pattern->uiSelfIndex = 2;
    for (uint32_t t = 0; t < 4; ++t)
        EXPECT_FALSE(pattern->IsCollapsedTriangle3D(t));

    pattern->arrVertexLink.assign(6, {});
    pattern->arrVertexLink[4] = {{2, 4}, {2, 5}};
    pattern->arrVertexLink[5] = {{2, 4}};
    std::vector<uint32_t> first = {77}, second;
    pattern->CollectCollapsedEdges(first, second);
    EXPECT_EQ(pattern->arrWeldGroup[4], (std::set<uint32_t>{4, 5}));
    EXPECT_TRUE(pattern->IsCollapsedTriangle3D(3));
    EXPECT_FALSE(pattern->IsCollapsedTriangle3D(2));
    // Every welded edge of triangle 3 is used by a healthy triangle too.
    EXPECT_TRUE(first.empty());
    EXPECT_TRUE(second.empty());

    // A lone triangle collapsing onto an edge nobody else has: its edge is
    // listed (once per corner pair of the collapsed triangle that has it).
    auto lone = MakeMeshPattern({vec2(0, 0), vec2(10, 0), vec2(0, 10), vec2(30, 0), vec2(40, 0), vec2(30, 10)},
                                {0, 1, 2, 3, 4, 5});
    lone->arrVertexLink.assign(6, {});
    lone->arrVertexLink[4] = {{0, 4}, {0, 5}};
    lone->arrVertexLink[5] = {{0, 4}};
    lone->CollectCollapsedEdges(first, second);
    ASSERT_EQ(first.size(), second.size());
    ASSERT_EQ(first.size(), 2u);
    // Representatives (3, 4, 4): edges (3, 4) and (4, 3).
    EXPECT_EQ(first, (std::vector<uint32_t>{3, 4}));
    EXPECT_EQ(second, (std::vector<uint32_t>{4, 3}));
}

TEST_F(PatternMeshQueries, CornerEdgeInfo)
{
    auto pattern = MakeStripPattern();
    ASSERT_TRUE(pattern->RebuildMeshAdjacency());
    // Triangle 3 = (1, 5, 4): corner 2 to corner 0 is the edge 4–1.
    const ElementInfo info = pattern->GetCornerEdgeInfo(3, 2, pattern->edgeTable);
    EXPECT_EQ(info.uiVertex0, 1u);
    EXPECT_EQ(info.uiVertex1, 4u);
    EXPECT_EQ(info.uiIndex, pattern->arrTriangleEdges[3 * 3 + 2]);

    // A missing edge is a programming error.
    HashTable empty;
    ExpectAssertions guard;
    EXPECT_EQ(pattern->GetCornerEdgeInfo(3, 2, empty).uiIndex, Pattern::kNoIndex);
    EXPECT_GE(guard.Count(), 1);
}
