#include <gtest/gtest.h>

#include "Simulation/DeforQuilvane.h"
#include "tests/Simulation/ClothSheetFixture.h"

using namespace Quilvane;
using namespace Quilvane::Testing;

namespace {

// Two parallel 1×1-cell sheets 2 mm apart (vertices 0–3 below, 4–7 above),
// pattern 1 below and pattern 2 above; a third piece (8–10) stands upright.
struct Layers {
    DeforQuilvane solver;

    Layers()
    {
        const float positions[] = {0, 0,  0,  10, 0, 0,  10, 10, 0, 0, 10, 0, 0, 0, 2, 10, 0,
                                   2, 10, 10, 2,  0, 10, 2,  0,  0, 5, 10, 0, 5, 0, 0, 15};
        const uint32_t triangles[] = {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7, 8, 9, 10};
        EXPECT_TRUE(solver.SetupCloth(11, 11, positions, 0, nullptr, 5, 5, triangles, nullptr, nullptr, {}, 0, nullptr,
                                      nullptr, 0, nullptr, nullptr, nullptr, {}, {}, {}, {}, {}, QuietParameters(), 1));
        const int32_t group[] = {1, 1, 2, 2, 3};
        for (uint32_t t = 0; t < 5; ++t)
            solver.arrInteractiveTriangle[t].iLayerGroup = group[t];
        for (uint32_t v = 0; v < solver.uiVertexCount; ++v)
            for (uint32_t t : solver.arrInteractiveVertex[v].arrTriangle)
                solver.arrInteractiveVertex[v].arrLayerGroup.push_back(static_cast<uint32_t>(group[t]));
        for (InteractiveEdge& e : solver.arrInteractiveEdge)
            for (uint32_t t : e.arrTriangle)
                e.arrLayerGroup.push_back(static_cast<uint32_t>(group[t]));
    }
};

} // namespace

TEST(LayerOrder, EmptyMapsAndCrossingNormals)
{
    Layers l;
    uint8_t flag = 7;
    vec3 n(9, 9, 9);
    EXPECT_FALSE(l.solver.QueryVertexTriangleOrder(0, 2, flag, n));
    EXPECT_FALSE(l.solver.QueryVertexVertexOrder(0, 4, flag, n));
    EXPECT_EQ(flag, 7);
    l.solver.mapPatternLayerOrder[{1, 3}] = 1;
    // Triangle 4 stands at 90° to vertex 0's normal: never an order.
    EXPECT_FALSE(l.solver.QueryVertexTriangleOrder(0, 4, flag, n));
}

TEST(LayerOrder, PatternPairsAndTheirValues)
{
    Layers l;
    DeforQuilvane& s = l.solver;
    const vec3 nx = s.arrVertexNormal[0];
    uint8_t flag = 0;
    vec3 n;
    // (1, 2) stored with 2: flag 1, X's own normal.
    s.mapPatternLayerOrder[{1, 2}] = 2;
    ASSERT_TRUE(s.QueryVertexTriangleOrder(0, 2, flag, n));
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(n.z, nx.z);
    // The same pair stored with 0: the normal negated.
    s.mapPatternLayerOrder[{1, 2}] = 0;
    ASSERT_TRUE(s.QueryVertexTriangleOrder(0, 2, flag, n));
    EXPECT_EQ(n.z, -nx.z);
    // Seen from the upper piece the pair is reversed: flag 0, Y's normal.
    ASSERT_TRUE(s.QueryVertexTriangleOrder(4, 0, flag, n));
    EXPECT_EQ(flag, 0);
    EXPECT_EQ(n.z, -s.arrTriangleNormal[0].z);
    // Edges and vertices of the two pieces follow the same map.
    EXPECT_TRUE(s.QueryEdgeTriangleOrder(0, 2, flag, n));
    EXPECT_TRUE(s.QueryVertexVertexOrder(0, 4, flag, n));
}

TEST(LayerOrder, VertexPairs)
{
    Layers l;
    DeforQuilvane& s = l.solver;
    uint8_t flag = 9;
    vec3 n;
    // (x, y) stored with 2: flag 0 and Y's normal negated.
    s.mapVertexLayerOrder[{0, 4}] = 2;
    ASSERT_TRUE(s.QueryVertexVertexOrder(0, 4, flag, n));
    EXPECT_EQ(flag, 0);
    EXPECT_EQ(n.z, -s.arrVertexNormal[4].z);
    // Asked the other way round: flag 1 with X's normal, again negated.
    ASSERT_TRUE(s.QueryVertexVertexOrder(4, 0, flag, n));
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(n.z, -s.arrVertexNormal[4].z);
    s.mapVertexLayerOrder[{0, 4}] = 1;
    ASSERT_TRUE(s.QueryVertexTriangleOrder(0, 2, flag, n)); // triangle 2 has corner 4
    EXPECT_EQ(n.z, s.arrTriangleNormal[2].z);
}

TEST(LayerOrder, SeamVertexTriesItsFirstPatternFirst)
{
    Layers l;
    DeforQuilvane& s = l.solver;
    s.mapPatternLayerOrder[{1, 2}] = 2; // the normal itself
    s.mapPatternLayerOrder[{7, 2}] = 0; // the normal negated
    uint8_t flag = 0;
    vec3 n;
    s.arrInteractiveVertex[0].arrLayerGroup = {1, 7};
    ASSERT_TRUE(s.QueryVertexTriangleOrder(0, 2, flag, n));
    EXPECT_EQ(n.z, s.arrVertexNormal[0].z);
    s.arrInteractiveVertex[0].arrLayerGroup = {7, 1};
    ASSERT_TRUE(s.QueryVertexTriangleOrder(0, 2, flag, n));
    EXPECT_EQ(n.z, -s.arrVertexNormal[0].z);
}
