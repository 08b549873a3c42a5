// Geometric queries on a mesh: exact point-triangle distances, the nearest
// and the central triangle, ray picks and moving a mesh by a matrix.

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "Simulation/Base/MatrixMath.h"
#include "Simulation/Base/VectorMath.h"
#include "Simulation/Mesh.h"

using namespace Quilvane;

namespace {

constexpr float kNoDistance = std::numeric_limits<float>::max();
constexpr uint32_t kNoTriangle = 0xFFFFFFFFu;

Mesh OneTriangle(const vec3& a, const vec3& b, const vec3& c)
{
    Mesh mesh;
    mesh.SetGeometry({a, b, c}, {0, 1, 2});
    return mesh;
}

// The distance to the triangle by dense sampling of its surface: an upper
// bound that comes within the sampling step of the true distance.
float SampledDistance(const vec3& a, const vec3& b, const vec3& c, const vec3& p, int steps)
{
    float best = kNoDistance;
    for (int i = 0; i <= steps; ++i) {
        for (int j = 0; i + j <= steps; ++j) {
            const float s = static_cast<float>(i) / steps, t = static_cast<float>(j) / steps;
            best = std::fmin(best, Vec3Length(a + (b - a) * s + (c - a) * t - p));
        }
    }
    return best;
}

} // namespace

TEST(MeshQueries, DistanceToTriangleTable)
{
    struct Row {
        const char* name;
        vec3 a, b, c, p;
        float distance, s, t;
    };
    const vec3 o(0, 0, 0), x(1, 0, 0), y(0, 1, 0);
    const std::vector<Row> rows = {
        {"inside, above the plane", o, x, y, vec3(0.25f, 0.25f, 2), 2.0f, 0.25f, 0.25f},
        {"inside, below the plane", o, x, y, vec3(0.25f, 0.25f, -2), 2.0f, 0.25f, 0.25f},
        {"beyond edge BC", o, x, y, vec3(2, 2, 0), std::sqrt(4.5f), 0.5f, 0.5f},
        {"behind corner A", o, x, y, vec3(-1, -1, 0), std::sqrt(2.0f), 0.0f, 0.0f},
        {"along edge AB", o, x, y, vec3(0.5f, -1, 0), 1.0f, 0.5f, 0.0f},
        {"along edge AC", o, x, y, vec3(-3, 0.75f, 4), 5.0f, 0.0f, 0.75f},
        {"beyond corner B", o, x, y, vec3(3, -1, 0), std::sqrt(5.0f), 1.0f, 0.0f},
        {"beyond corner C", o, x, y, vec3(-1, 3, 0), std::sqrt(5.0f), 0.0f, 1.0f},
        // Obtuse at A: s = −0.3 and t = −0.5 point at edge AC, but edge AB
        // holds the nearest point (0.2, 0, 0), 0.5 away (not |P − A| ≈ 0.5385).
        {"obtuse corner, nearer side AB", o, x, vec3(-1, 1, 0), vec3(0.2f, -0.5f, 0), 0.5f, 0.2f, 0.0f},
        {"obtuse corner, nearer side AC", o, vec3(-1, 1, 0), x, vec3(0.2f, -0.5f, 0), 0.5f, 0.0f, 0.2f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const Mesh mesh = OneTriangle(row.a, row.b, row.c);
        float s = -9.0f, t = -9.0f;
        EXPECT_NEAR(mesh.DistanceToTriangle(0, row.p, s, t), row.distance, 1e-6f);
        EXPECT_NEAR(s, row.s, 1e-6f);
        EXPECT_NEAR(t, row.t, 1e-6f);
    }
}

TEST(MeshQueries, DistanceNeverExceedsTheSampledDistance)
{
    std::mt19937 random(17);
    std::uniform_real_distribution<float> coordinate(-2.0f, 2.0f);
    const auto point = [&] { return vec3(coordinate(random), coordinate(random), coordinate(random)); };
    for (int trial = 0; trial < 300; ++trial) {
        const vec3 a = point(), b = point(), c = point(), p = point() * 2.0f;
        const Mesh mesh = OneTriangle(a, b, c);
        float s = 0.0f, t = 0.0f;
        const float d = mesh.DistanceToTriangle(0, p, s, t);
        if (d == kNoDistance)
            continue;
        // The distance is that of the point the weights name, and no sample
        // of the triangle is nearer.
        EXPECT_NEAR(d, Vec3Length(a + (b - a) * s + (c - a) * t - p), 1e-4f) << trial;
        EXPECT_LE(d, SampledDistance(a, b, c, p, 60) + 1e-4f) << trial;
        EXPECT_GE(s, 0.0f);
        EXPECT_GE(t, 0.0f);
        EXPECT_LE(s + t, 1.0f + 1e-6f);
    }
}

TEST(MeshQueries, SignedDistanceAndDegenerateTriangles)
{
    const Mesh mesh = OneTriangle(vec3(0, 0, 0), vec3(1, 0, 0), vec3(0, 1, 0));
    float s = 0.0f, t = 0.0f, signedDistance = 0.0f;
    EXPECT_FLOAT_EQ(mesh.DistanceToTriangleSigned(0, vec3(0.25f, 0.25f, -2), s, t, signedDistance), 2.0f);
    EXPECT_FLOAT_EQ(signedDistance, -2.0f);
    // The plane coordinates of the projection, unclamped.
    EXPECT_FLOAT_EQ(mesh.DistanceToTriangleSigned(0, vec3(2, 2, 1), s, t, signedDistance), std::sqrt(5.5f));
    EXPECT_FLOAT_EQ(s, 2.0f);
    EXPECT_FLOAT_EQ(t, 2.0f);
    EXPECT_FLOAT_EQ(signedDistance, 1.0f);

    // Two equal corners, or a sliver: the largest float, parameters untouched.
    const Mesh degenerate = OneTriangle(vec3(0, 0, 0), vec3(0, 0, 0), vec3(0, 1, 0));
    const Mesh sliver = OneTriangle(vec3(0, 0, 0), vec3(1, 0, 0), vec3(2, 1e-4f, 0));
    for (const Mesh* m : {&degenerate, &sliver}) {
        s = 7.0f;
        t = 8.0f;
        EXPECT_EQ(m->DistanceToTriangle(0, vec3(1, 1, 1), s, t), kNoDistance);
        EXPECT_EQ(m->DistanceToTriangleSigned(0, vec3(1, 1, 1), s, t, signedDistance), kNoDistance);
        EXPECT_EQ(s, 7.0f);
        EXPECT_EQ(t, 8.0f);
        float distance = 0.0f;
        EXPECT_EQ(m->FindClosestTriangle(vec3(1, 1, 1), s, t, distance), kNoTriangle);
        EXPECT_EQ(distance, kNoDistance);
    }
}

TEST(MeshQueries, SearchesKeepTheLowerIndexAmongEquals)
{
    // Two triangles mirrored in the plane z = 0, one above, one below.
    Mesh mesh;
    mesh.SetGeometry(
        {vec3(0, 0, 1), vec3(1, 0, 1), vec3(0, 1, 1), vec3(0, 0, -1), vec3(1, 0, -1), vec3(0, 1, -1), vec3(5, 5, 5)},
        {0, 1, 2, 3, 5, 4, 6, 6, 6});
    float s = 0.0f, t = 0.0f, distance = 0.0f;
    EXPECT_EQ(mesh.FindClosestTriangle(vec3(0.2f, 0.2f, 0), s, t, distance), 0u);
    EXPECT_FLOAT_EQ(distance, 1.0f);
    EXPECT_EQ(mesh.FindClosestTriangle(vec3(0.2f, 0.2f, -0.5f), s, t, distance), 1u);
    EXPECT_FLOAT_EQ(s, 0.2f); // triangle 1 is (3, 5, 4): corner 1 lies along y
    EXPECT_FLOAT_EQ(t, 0.2f);
    // Without the lone vertex 6 the mean is the origin: both centroids are
    // equally far.
    Mesh pair;
    pair.SetGeometry({vec3(0, 0, 1), vec3(1, 0, 1), vec3(0, 1, 1), vec3(0, 0, -1), vec3(1, 0, -1), vec3(0, 1, -1)},
                     {0, 1, 2, 3, 5, 4});
    EXPECT_EQ(pair.FindCentralTriangle(), 0u);
    EXPECT_EQ(Mesh().FindCentralTriangle(), 0u);
}

TEST(MeshQueries, PicksTheEntryAndExitTriangles)
{
    // A closed box of 12 triangles around the unit cube, normals outward.
    Mesh box;
    std::vector<vec3> corners;
    for (int i = 0; i < 8; ++i)
        corners.push_back(vec3(i & 1 ? 1.0f : 0.0f, i & 2 ? 1.0f : 0.0f, i & 4 ? 1.0f : 0.0f));
    box.SetGeometry(corners, {0, 2, 3, 0, 3, 1, 4, 5, 7, 4, 7, 6, 0, 1, 5, 0, 5, 4,
                              2, 6, 7, 2, 7, 3, 0, 4, 6, 0, 6, 2, 1, 3, 7, 1, 7, 5});
    float s = 0.0f, t = 0.0f, r = 0.0f;
    // Down the z axis through (0.3, 0.6): enters the top face z = 1, leaves z = 0.
    const vec3 origin(0.3f, 0.6f, 5.0f), down(0, 0, -1);
    const uint32_t entry = box.PickTriangle(origin, down, s, t, r, true);
    ASSERT_NE(entry, kNoTriangle);
    EXPECT_FLOAT_EQ(r, 4.0f);
    EXPECT_GE(entry, 2u);
    EXPECT_LE(entry, 3u);
    const vec3 hit = box.GetSurfacePoint(entry, 1 - s - t, s, t, 0.0f);
    EXPECT_NEAR(hit.x, 0.3f, 1e-6f);
    EXPECT_NEAR(hit.y, 0.6f, 1e-6f);
    const uint32_t exit = box.PickFarthestTriangle(origin, down, s, t, r);
    EXPECT_LE(exit, 1u);
    EXPECT_FLOAT_EQ(r, 5.0f);

    // From inside, the faces seen from their back: culled, found without.
    const vec3 inside(0.3f, 0.6f, 0.5f);
    EXPECT_EQ(box.PickTriangle(inside, down, s, t, r, true), kNoTriangle);
    EXPECT_LE(box.PickTriangle(inside, down, s, t, r, false), 1u);
    EXPECT_FLOAT_EQ(r, 0.5f);
    // Pointing away: nothing behind the origin is hit.
    EXPECT_EQ(box.PickTriangle(origin, vec3(0, 0, 1), s, t, r, false), kNoTriangle);
    EXPECT_EQ(box.PickFarthestTriangle(origin, vec3(0, 0, 1), s, t, r), kNoTriangle);
}

TEST(MeshQueries, TransformMovesPositionsAndScalesNormals)
{
    Mesh mesh = OneTriangle(vec3(0, 0, 0), vec3(1, 0, 0), vec3(0, 1, 0));
    mat4 m = Mat4Identity();
    m[0] = m[5] = m[10] = 2.0f;
    m[12] = 10.0f;
    mesh.Transform(m);
    EXPECT_FLOAT_EQ(mesh.arrPosition[1].x, 12.0f);
    EXPECT_FLOAT_EQ(mesh.arrPosition[2].y, 2.0f);
    EXPECT_FLOAT_EQ(mesh.arrTriangleNormal[0].z, 2.0f);
    EXPECT_FLOAT_EQ(mesh.arrVertexNormal[0].z, 2.0f);

    EXPECT_FALSE(mesh.HasTopology());
    mesh.arrEdgeTriangles.assign(3, {0});
    mesh.arrTriangleEdges.assign(1, {0, 1, 2});
    mesh.arrVertexTriangles.assign(3, {0});
    EXPECT_FALSE(mesh.HasTopology()); // the grid is still missing
    ASSERT_TRUE(mesh.triangleGrid.BuildFromMesh(2, 20, mesh, 0.0f));
    EXPECT_TRUE(mesh.HasTopology());
    EXPECT_EQ(mesh.edgeHash.GetEntryCount(), 0u);
}
