/*
 * Tests the calculations behind drawing and picking a mesh: the corner nearest to a hit, the order
 * of vertex references, texture coordinates inside an atlas cell and silhouette lines. They are
 * mostly static functions that work on plain arrays, so no graphics device is needed. Bad input
 * such as an index past the end or a missing array gives an empty or cleared result.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Simulation/MatrixMath.h"
#include "Source/Ingredient/MatMesh.h"
#include "Source/Ingredient/MatShape.h"

using namespace Quilvane;

// The corners weigh 1 - u - v, u and v. For (0.6, 0.3) that is 0.1, 0.6 and 0.3, so corner 1 wins.
TEST(MatMeshDisplay, PickedCornerIsTheOneOfLargestWeight)
{
    struct Case {
        float u, v;
        int corner;
    };
    const Case cases[] = {
        {0.6f, 0.3f, 1},
        {0.2f, 0.2f, 0},
        {0.1f, 0.7f, 2},
        // Ties go to the later corner.
        {0.5f, 0.5f, 2},
        {1.0f / 3.0f, 1.0f / 3.0f, 2},
        {0.25f, 0.5f, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MatMesh::NearestPickedCorner(c.u, c.v), c.corner) << c.u << ", " << c.v;
}

TEST(MatMeshDisplay, PickedHitSetsTheFieldsAndDeselectClearsThem)
{
    MatMesh mesh;
    const uint32_t indices[] = {0, 1, 2, 4, 5, 6};
    // Triangle 1 uses indices 3 to 5, which are 4, 5 and 6. Corner 1 weighs the most, so vertex 5
    // is picked. The result is the weight of corner 0: 1 - 0.6 - 0.3 = 0.1.
    const float w = mesh.TakePickedHit(1, vec2(0.6f, 0.3f), vec3(1.0f, 2.0f, 3.0f), indices, 6);
    EXPECT_NEAR(w, 0.1f, 1e-6f);
    EXPECT_EQ(mesh.GetPickedTriangle(), 1);
    EXPECT_EQ(mesh.GetPickedVertex(), 5);
    EXPECT_FLOAT_EQ(mesh.GetPickedWorldPoint().z, 3.0f);

    // A triangle past the index list keeps the triangle but names no vertex.
    EXPECT_NEAR(mesh.TakePickedHit(2, vec2(0.2f, 0.2f), vec3(0.0f, 0.0f, 0.0f), indices, 6), 0.6f, 1e-6f);
    EXPECT_EQ(mesh.GetPickedTriangle(), 2);
    EXPECT_EQ(mesh.GetPickedVertex(), -1);

    // A negative triangle means no hit: the weight is 0 and the earlier pick is cleared.
    EXPECT_EQ(mesh.TakePickedHit(-1, vec2(0.2f, 0.2f), vec3(0.0f, 0.0f, 0.0f), indices, 6), 0.0f);
    EXPECT_EQ(mesh.GetPickedTriangle(), -1);

    // The pick was just cleared, so a new hit is needed to show that Deselect clears it.
    mesh.TakePickedHit(0, vec2(0.6f, 0.3f), vec3(0.0f, 0.0f, 0.0f), indices, 6);
    mesh.Select();
    mesh.Deselect();
    EXPECT_FALSE(mesh.IsSelected());
    EXPECT_EQ(mesh.GetPickedTriangle(), -1);
    EXPECT_EQ(mesh.GetPickedVertex(), -1);
}

TEST(MatMeshDisplay, VertexReferenceWritesFollowTheModes)
{
    using W = std::vector<std::pair<uint32_t, uint32_t>>;
    const auto flat = [](const std::vector<VertexReferenceWrite>& writes) {
        W out;
        for (const VertexReferenceWrite& w : writes)
            out.emplace_back(w.corner, w.source);
        return out;
    };
    const uint32_t sources[] = {7, 8, 9};
    // Print overlay mode 3: straight, then the second layer swapped.
    EXPECT_EQ(flat(MatMesh::PrintOverlayReferenceWrites(3, sources, 3)),
              (W{{0, 7}, {1, 8}, {2, 9}, {3, 7}, {5, 8}, {4, 9}}));
    EXPECT_EQ(flat(MatMesh::PrintOverlayReferenceWrites(3, sources, 5)), (W{{0, 7}, {2, 8}, {1, 9}}));
    EXPECT_EQ(flat(MatMesh::PrintOverlayReferenceWrites(3, sources, 1)), (W{{0, 7}, {1, 8}, {2, 9}}));
    EXPECT_TRUE(MatMesh::PrintOverlayReferenceWrites(3, sources, 2).empty());
    EXPECT_EQ(flat(MatMesh::PatternReferenceWrites(3, sources, 0)), (W{{0, 7}, {1, 8}, {2, 9}}));
    EXPECT_EQ(flat(MatMesh::PatternReferenceWrites(3, sources, 1)), (W{{0, 7}, {2, 8}, {1, 9}}));
    EXPECT_TRUE(MatMesh::PatternReferenceWrites(3, nullptr, 1).empty());
}

TEST(MatMeshDisplay, TrimCoordinatesFoldIntoTheirAtlasCell)
{
    const vec2 uvs[] = {{1.25f, -0.5f}, {0.0f, 1.0f}, {2.75f, 0.5f}};
    // Whole parts are dropped, then x is scaled by 0.25 and y by 0.5 before the cell's origin is
    // added. For x, 1.25 becomes 0.25, then 0.0625, then 0.5625. For y, -0.5 keeps its sign and
    // becomes -0.25.
    const std::vector<vec2> out = MatMesh::UnifiedUVsInCell(uvs, 3, vec2(0.5f, 0.0f), 0.5f, 0.25f, 1.0f);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_FLOAT_EQ(out[0].x, 0.5625f);
    EXPECT_FLOAT_EQ(out[0].y, -0.25f);
    EXPECT_FLOAT_EQ(out[1].x, 0.5f);
    EXPECT_FLOAT_EQ(out[1].y, 0.0f);
    EXPECT_FLOAT_EQ(out[2].x, 0.6875f);
    EXPECT_FLOAT_EQ(out[2].y, 0.25f);
    // In a larger atlas the cell shrinks by its size.
    EXPECT_FLOAT_EQ(MatMesh::UnifiedUVsInCell(uvs, 1, vec2(0.5f, 0.0f), 0.5f, 0.25f, 2.0f)[0].x, 0.28125f);
}

namespace {

// Two triangles over the edge from (0, 0, 0) to (0, 1, 0); the second's far
// corner sets the fold so that its normal's z is wanted.
struct Hinge {
    std::vector<vec3> positions;
    // The second triangle runs along the shared edge in the opposite direction, as neighbours with
    // the same winding do.
    std::vector<uint32_t> indices{0, 1, 2, 1, 0, 3};
    std::vector<uint32_t> edges{0, 1};
    std::vector<std::vector<uint32_t>> edgeTriangles{{0, 1}};

    // First normal (0.866, 0, 0.5): z = 0.5; second normal's z as given.
    explicit Hinge(float secondZ)
    {
        // Gives the second normal, (-s, 0, secondZ), a length of 1. For -0.2, s is about 0.98.
        const float s = std::sqrt(1.0f - secondZ * secondZ);
        positions = {{0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {-0.5f, 0.0f, 0.866025f}, {secondZ, 0.0f, s}};
    }
    std::vector<vec3> Lines(const mat4& view) const
    {
        return MatMesh::StyleLineSilhouette(positions.data(), 4, indices.data(), 6, edges, edgeTriangles,
                                            Mat4Identity(), view);
    }
};

} // namespace

TEST(MatMeshDisplay, SilhouetteLineWhereTheFaceNormalsTurnAcrossTheView)
{
    // The eye at (0, 0, 10): a view translating by −10 along z.
    mat4 view = Mat4Identity();
    view[14] = -10.0f;
    // The normals' z values are 0.5 and -0.2, so one face looks towards the eye and the other
    // away. With 0.3 both face it and no line is drawn.
    const std::vector<vec3> lines = Hinge(-0.2f).Lines(view);
    ASSERT_EQ(lines.size(), 2u);
    // Pulled one unit towards the eye.
    EXPECT_NEAR(lines[0].x, 0.0f, 1e-5f);
    EXPECT_NEAR(lines[0].z, 1.0f, 1e-5f);
    // This end lies at (0, 1, 0), which is the square root of 101 away from the eye. One unit
    // along that way lowers y by about 0.1 and raises z to about 0.995.
    EXPECT_NEAR(lines[1].y, 1.0f - 1.0f / std::sqrt(101.0f), 1e-5f);
    EXPECT_NEAR(lines[1].z, 10.0f / std::sqrt(101.0f), 1e-5f);

    EXPECT_TRUE(Hinge(0.3f).Lines(view).empty());

    // An edge of one triangle, or tables that name vertices past the
    // positions, draw nothing.
    Hinge open(-0.2f);
    open.edgeTriangles = {{0}};
    EXPECT_TRUE(open.Lines(view).empty());
    Hinge bad(-0.2f);
    bad.edges = {0, 9};
    EXPECT_TRUE(bad.Lines(view).empty());
}

TEST(MatMeshDisplay, ShapeTakesUnifiedUVsOnlyForOneArrayPerMesh)
{
    MatShape shape;
    shape.AddMatMesh(new MatMesh);
    shape.AddMatMesh(new MatMesh);
    const vec2 a[] = {{0.1f, 0.2f}, {0.3f, 0.4f}};
    const vec2 b[] = {{0.5f, 0.6f}};
    // One array for two meshes is refused as a whole, so even the first mesh, which it could
    // serve, gets nothing.
    shape.SetUnifiedUVs({a}, {2});
    EXPECT_TRUE(shape.GetMatMeshAt(0)->GetUnifiedUVs().empty());
    shape.SetUnifiedUVs({a, b}, {2, 1});
    EXPECT_EQ(shape.GetMatMeshAt(0)->GetUnifiedUVs().size(), 2u);
    ASSERT_EQ(shape.GetMatMeshAt(1)->GetUnifiedUVs().size(), 1u);
    EXPECT_FLOAT_EQ(shape.GetMatMeshAt(1)->GetUnifiedUVs()[0].y, 0.6f);
}
