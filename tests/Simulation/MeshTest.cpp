// The triangle mesh base: geometry setters, normals, release and the
// collider defaults of a plain mesh.

#include <vector>

#include <gtest/gtest.h>

#include "Simulation/Base/KqVariantMap.h"
#include "Simulation/Base/VectorMath.h"
#include "Simulation/Mesh.h"

using namespace Quilvane;

namespace {

void ExpectVec(const vec3& v, float x, float y, float z)
{
    EXPECT_FLOAT_EQ(v.x, x);
    EXPECT_FLOAT_EQ(v.y, y);
    EXPECT_FLOAT_EQ(v.z, z);
}

} // namespace

TEST(Mesh, NormalsOfOrdinaryAndDegenerateTriangles)
{
    Mesh mesh;
    // 0-2: a right triangle in z = 0 (area 2); 3-5 and 7: collinear corners;
    // triangle (3, 3, 7) repeats a corner; vertex 6 is used by nothing.
    const std::vector<vec3> positions = {vec3(0, 0, 0), vec3(2, 0, 0), vec3(0, 2, 0), vec3(0, 0, 5),
                                         vec3(1, 0, 5), vec3(2, 0, 5), vec3(9, 9, 9), vec3(0, 1, 5)};
    mesh.SetGeometry(positions, {0, 1, 2, 3, 4, 5, 3, 3, 7, 0, 2, 1, 0});
    ASSERT_EQ(mesh.uiTriangleCount, 4u); // the thirteenth index is ignored
    ASSERT_EQ(mesh.arrIndex.size(), 12u);
    ExpectVec(mesh.arrTriangleNormal[0], 0, 0, 1);
    ExpectVec(mesh.arrTriangleNormal[1], 1, 0, 0); // collinear: (1, 0, 0)
    ExpectVec(mesh.arrTriangleNormal[2], 0, 0, 1); // repeated corner
    ExpectVec(mesh.arrTriangleNormal[3], 0, 0, -1);
    // Vertex 0 sums the opposite normals of triangles 0 and 3: nothing left.
    ExpectVec(mesh.arrVertexNormal[0], 1, 0, 0);
    ExpectVec(mesh.arrVertexNormal[6], 1, 0, 0); // unused
    ExpectVec(mesh.arrVertexNormal[7], 1, 0, 0); // only in the repeated-corner triangle
    ExpectVec(mesh.arrVertexNormal[4], 1, 0, 0); // only in the collinear one (zero cross product)

    // Area weighting: a big and a small triangle sharing vertex 0.
    Mesh fan;
    fan.SetGeometry({vec3(0, 0, 0), vec3(4, 0, 0), vec3(0, 4, 0), vec3(0, 0, 1)}, {0, 1, 2, 0, 3, 1});
    const vec3 expected = Vec3Normalized(vec3(0, 0, 16) + vec3(0, 4, 0));
    EXPECT_NEAR(fan.arrVertexNormal[0].y, expected.y, 1e-6f);
    EXPECT_NEAR(fan.arrVertexNormal[0].z, expected.z, 1e-6f);
    EXPECT_FLOAT_EQ(fan.GetTotalArea(), 8.0f + 2.0f);

    Mesh lonely;
    lonely.SetGeometry({vec3(1, 2, 3), vec3(4, 5, 6)}, {});
    ExpectVec(lonely.arrVertexNormal[1], 1, 0, 0);
}

TEST(Mesh, SettersCopyWidthsAndResetTheSurfaceValues)
{
    Mesh mesh;
    mesh.fStaticFrictionCoefficient = 0.3f;
    mesh.fKineticFrictionCoefficient = 0.2f;
    mesh.bCollidable = false;
    mesh.bPrepared = true;
    mesh.SetGeometry({vec3(0, 0, 0), vec3(1, 0, 0), vec3(0, 1, 0)}, {0, 1, 2});
    EXPECT_EQ(mesh.fStaticFrictionCoefficient, 0.8f);
    EXPECT_EQ(mesh.fKineticFrictionCoefficient, 0.05f);
    EXPECT_TRUE(mesh.bCollidable);
    EXPECT_FALSE(mesh.bPrepared);

    const float pairs[] = {1, 2, 3, 4};
    const uint32_t none[] = {0};
    Mesh flat;
    flat.SetGeometryFromArrays(2, pairs, 2, 0, none);
    ASSERT_EQ(flat.uiVertexCount, 2u);
    ExpectVec(flat.arrPosition[0], 1, 2, 0);
    ExpectVec(flat.arrPosition[1], 3, 4, 0);
    Mesh line;
    line.SetGeometryFromArrays(2, pairs, 1, 0, nullptr);
    ExpectVec(line.arrPosition[1], 2, 0, 0);
    Mesh wrong;
    wrong.SetGeometryFromArrays(1, pairs, 4, 0, nullptr);
    EXPECT_EQ(wrong.uiVertexCount, 0u);
    EXPECT_TRUE(wrong.arrPosition.empty());
}

TEST(Mesh, ClearedGeometryCountsNothing)
{
    Mesh mesh;
    mesh.SetGeometry({vec3(0, 0, 0), vec3(1, 0, 0), vec3(0, 1, 0)}, {0, 1, 2});
    mesh.edgeHash.BuildFromTriangles(1, mesh.arrIndex.data());
    mesh.arrEdgeTriangles.assign(3, {0});
    mesh.ClearGeometry();
    // The counts are the record of the lengths: freed arrays count 0, so
    // nothing reads the released arrays through them.
    EXPECT_EQ(mesh.uiVertexCount, 0u);
    EXPECT_EQ(mesh.uiTriangleCount, 0u);
    EXPECT_TRUE(mesh.arrPosition.empty());
    EXPECT_TRUE(mesh.arrTriangleNormal.empty());
    EXPECT_EQ(mesh.edgeHash.GetBucketCount(), 0u);
    EXPECT_TRUE(mesh.arrEdgeTriangles.empty());
    EXPECT_EQ(mesh.GetTotalArea(), 0.0f);
    mesh.UpdateNormals();
    KqVariantMap saved;
    mesh.Save(saved);
    unsigned int count = 7;
    EXPECT_TRUE(KqVariantMapGetUInt(saved, "uiVertexCount", count));
    EXPECT_EQ(count, 0u);
    EXPECT_FALSE(KqVariantMapContains(saved, "baPosition"));
}

TEST(Mesh, PlainMeshColliderDefaults)
{
    Mesh mesh;
    mesh.SetGeometry({vec3(0, 0, 0), vec3(0, 0, 1), vec3(1, 0, 0)}, {0, 1, 2});
    ExpectVec(mesh.arrTriangleNormal[0], 0, 1, 0);
    vec3 v(1, -2, 3);
    mesh.ConstrainVelocityOnTriangle(v, 0, 0.2f, 0.3f, 0.5f);
    ExpectVec(v, 1, 0, 3);
    vec3 w(1, -2, 3);
    mesh.ConstrainVelocityAtVertex(w, 2);
    ExpectVec(w, 1, 0, 3);
    ExpectVec(mesh.GetSurfacePoint(0, 1, 0, 0, 2.0f), 0, 2, 0);
    ExpectVec(mesh.GetSurfacePoint(0, 0.2f, 0.3f, 0.5f, 0.0f), 0.5f, 0, 0.3f);
    ExpectVec(mesh.GetVertexDisplacement(1), 0, 0, 0);
    ExpectVec(mesh.GetSurfaceDisplacement(0, 0.2f, 0.3f, 0.5f), 0, 0, 0);
    ExpectVec(mesh.GetCollisionPosition(1), 0, 0, 1);
    EXPECT_EQ(mesh.GetSurfaceOffset(), 0.0f);
}
