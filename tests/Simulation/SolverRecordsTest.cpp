#include <gtest/gtest.h>

#include <vector>

#include "Simulation/Mesh.h"
#include "Simulation/SolverRecords.h"

using namespace Quilvane;

TEST(SolverRecords, PointOnTriangleQueries)
{
    struct Case {
        float w[3];
        bool vertex, inside, edge;
        uint32_t edgeSlot, vertexSlot;
    };
    const Case cases[] = {
        {{0.2f, 0.3f, 0.5f}, false, true, false, 0, 2},
        {{1.0f, 0.0f, 0.0f}, true, false, false, 2, 0},   // two zeros: a corner, not an edge
        {{0.0f, 1.0f, 0.0f}, true, false, false, 1, 1},
        {{0.0f, 0.0f, 1.0f}, true, false, false, 1, 2},
        {{0.0f, 0.4f, 0.6f}, false, false, true, 1, 2},
        {{0.4f, 0.0f, 0.6f}, false, false, true, 2, 2},
        {{0.4f, 0.6f, 0.0f}, false, false, true, 0, 2},
    };
    for (const Case& c : cases) {
        PointOnTriangle p;
        for (int k = 0; k < 3; ++k)
            p.fWeight[k] = c.w[k];
        EXPECT_EQ(p.IsOnVertex(), c.vertex) << c.w[0] << " " << c.w[1] << " " << c.w[2];
        EXPECT_EQ(p.IsInside(), c.inside) << c.w[0] << " " << c.w[1] << " " << c.w[2];
        EXPECT_EQ(p.IsOnEdge(), c.edge) << c.w[0] << " " << c.w[1] << " " << c.w[2];
        EXPECT_EQ(p.GetEdgeSlot(), c.edgeSlot) << c.w[0] << " " << c.w[1] << " " << c.w[2];
        EXPECT_EQ(p.GetVertexSlot(), c.vertexSlot) << c.w[0] << " " << c.w[1] << " " << c.w[2];
    }
}

TEST(SolverRecords, PointsOnSolids)
{
    Mesh solid;
    solid.SetGeometry({vec3(0, 0, 0), vec3(10, 0, 0), vec3(0, 10, 0)}, {0, 1, 2});
    const std::vector<Mesh*> colliders = {nullptr, &solid};

    SolidPointOnTriangle p;
    p.bOnPolyline = true;
    p.Setup(1, 0, -1.0f, 1.0f, 3.0f);   // outside the triangle: clamped onto it
    EXPECT_FALSE(p.bOnPolyline);
    EXPECT_EQ(p.uiMesh, 1u);
    EXPECT_FLOAT_EQ(p.fWeight[0], 0.0f);
    EXPECT_FLOAT_EQ(p.fWeight[1], 0.25f);
    EXPECT_FLOAT_EQ(p.fWeight[2], 0.75f);

    vec3 out(-1, -1, -1);
    ASSERT_TRUE(p.GetPosition(out, colliders, 2.0f));   // lifted along the normal (+z)
    EXPECT_FLOAT_EQ(out.x, 2.5f);
    EXPECT_FLOAT_EQ(out.y, 7.5f);
    EXPECT_FLOAT_EQ(out.z, 2.0f);

    // No such collider, an empty slot, no such triangle: refused, out untouched.
    out = vec3(-1, -1, -1);
    MeshPointOnTriangle q;
    q.Setup(2, 0, 1.0f, 0.0f, 0.0f);
    EXPECT_FALSE(q.GetPosition(out, colliders, 0.0f));
    q.Setup(0, 0, 1.0f, 0.0f, 0.0f);
    EXPECT_FALSE(q.GetPosition(out, colliders, 0.0f));
    q.Setup(1, 1, 1.0f, 0.0f, 0.0f);
    EXPECT_FALSE(q.GetPosition(out, colliders, 0.0f));
    EXPECT_EQ(out.x, -1.0f);
}
