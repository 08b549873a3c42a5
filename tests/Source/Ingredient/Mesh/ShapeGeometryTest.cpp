/*
 * Exercises how Shape and its IndexedMesh lists are built, unified, triangulated, merged, given
 * normals, copied and loaded from OBJ text. Most cases fill the streams first and add index lists
 * that refer to them. UpdateGeometry or a welding constructor then turns separate position and
 * texture indices into a single index per corner, and the tests compare the exact vertex order
 * that results. New vertices are numbered in the order in which their corners are first met, so
 * the expected lists can be worked out by walking the corners by hand.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "Simulation/Base/KqVariantMap.h"
#include "Source/Common/MeshExchange/ObjLoader.h"
#include "Source/GuiBase/ProgressManagerBase.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/Shape.h"
#include "Source/Ingredient/Simulate/ClothShape.h"

using namespace Quilvane;

namespace {

using Indices = std::vector<uint32_t>;

// Returns a stream's whole float array by its number. Streams are numbered in the order they were
// added, so in the weld tests 0 holds the positions, 1 the normals and 2 the texture coordinates.
std::vector<float> Items(const Shape& shape, int source)
{
    return shape.GetSource(source)->GetArray();
}

// A mesh of the shape with its own per-attribute indices.
IndexedMesh* AddMesh(Shape& shape, uint32_t type, const Indices& positions, const Indices& texCoords)
{
    // The mesh is handed to the shape at the end of the helper. The returned pointer only lets a
    // test adjust it further, for instance to set polygon lengths.
    auto* mesh = new IndexedMesh(&shape, type);
    mesh->SetIndexCount(uint32_t(positions.size()));
    // The first argument names the stream the indices address: 0 for positions, 1 for normals, 2
    // for texture coordinates. The shape's streams must therefore have been added in exactly that
    // order before this helper runs.
    mesh->SetPositionIndices(0, positions);
    // Normals follow the position indices, so two corners on the same position can differ only in
    // their texture index.
    mesh->ShareNormalIndices(1);
    // An empty list means a mesh with no texture set at all, which the weld treats differently
    // from one whose indices happen to be equal.
    if (!texCoords.empty())
        mesh->AddTexCoordSet(2, texCoords);
    shape.AddIndexedMesh(mesh);
    return mesh;
}

// Stands in for the progress display and keeps each text with its percentage in call order, so a
// test can compare the whole sequence.
class RecordingProgress : public ProgressManagerBase {
public:
    void BeginLevel(bool) override {}
    void EndLevel(bool) override {}
    bool IsVisible() const override { return true; }
    void SetProgress(const QString& text, int percent) override { steps.push_back({text.toStdString(), percent}); }
    // Hands the value back unchanged, so that no scaling by nested levels alters the recorded
    // numbers.
    int SetProgressValue(int percent) override { return percent; }
    bool IsProcessEventsEnabled() const override { return false; }
    void SetDisplayMode(int) override {}
    std::vector<std::pair<std::string, int>> steps;
};

} // namespace

// A seam: two triangles share positions 0 and 2 but not their texture
// coordinates there; corners that agree on everything become one vertex.
TEST(ShapeWeldTest, SeamCornersStaySeparateAndEqualCornersWeld)
{
    Shape shape;
    const float points[] = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0};
    // Pairs 4 and 5 hold values found nowhere else, (9, 9) and (8, 8), so a vertex that took its
    // coordinates from them can be recognised in the output.
    const float uv[] = {0, 0, 1, 0, 1, 1, 0, 1, 9, 9, 8, 8};
    shape.SetPositions(4, points);
    shape.AddNormalSource(4);
    shape.AddTexCoords(6, uv);
    // Starting from the identity, the map shows after the weld which old vertex each new one came
    // from.
    shape.GetRenderToPhysicalMap() = {0, 1, 2, 3};
    AddMesh(shape, IndexedMesh::Triangles, {0, 1, 2, 0, 2, 3}, {0, 1, 2, 5, 4, 3});
    shape.UpdateGeometry(false);

    const IndexedMesh& mesh = *shape.GetIndexedMeshes()[0];
    EXPECT_TRUE(mesh.IsUnified());
    // The corners as position/pair are 0/0, 1/1, 2/2, 0/5, 2/4 and 3/3. All six differ, so each
    // becomes a vertex and the list counts up from 0 to 5.
    EXPECT_EQ(mesh.GetPositionIndices(), (Indices{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(mesh.GetTexCoordIndices(0), mesh.GetPositionIndices());
    EXPECT_EQ(shape.GetVertexCount(), 6u);
    // Positions 0 and 2 appear twice, as new vertices 3 and 4, because their second corners use
    // other texture pairs.
    EXPECT_EQ(Items(shape, 0), (std::vector<float>{0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 0, 0, 1, 1, 0, 0, 1, 0}));
    EXPECT_EQ(Items(shape, 2), (std::vector<float>{0, 0, 1, 0, 1, 1, 8, 8, 9, 9, 0, 1}));
    // The map grows with the vertices: new vertices 3 and 4 point to the same physical vertices, 0
    // and 2, as new vertices 0 and 2 do.
    EXPECT_EQ(shape.GetRenderToPhysicalMap(), (Indices{0, 1, 2, 0, 2, 3}));

    Shape same;
    same.SetPositions(4, points);
    same.AddNormalSource(4);
    same.AddTexCoords(6, uv);
    // Here the fourth and fifth corners repeat the pairs of the first and third, so they reuse
    // vertices 0 and 2 and the last corner becomes vertex 3.
    AddMesh(same, IndexedMesh::Triangles, {0, 1, 2, 0, 2, 3}, {0, 1, 2, 0, 2, 3});
    same.UpdateGeometry(false);
    EXPECT_EQ(same.GetIndexedMeshes()[0]->GetPositionIndices(), (Indices{0, 1, 2, 0, 2, 3}));
    // The texture stream held six pairs, but only the four that a corner names survive.
    EXPECT_EQ(same.GetVertexCount(), 4u);
}

// Meshes that carry different attributes: a corner with texture
// coordinates and one without never compare "equal" to two different
// vertices; the result does not depend on the order of insertion.
TEST(ShapeWeldTest, MeshesWithDifferentAttributesWeldByTheirFullRecords)
{
    Shape shape;
    const float points[] = {0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 1, 0};
    const float uv[] = {0, 0, 1, 0, 0, 1, 5, 5};
    shape.SetPositions(4, points);
    shape.AddNormalSource(4);
    shape.AddTexCoords(4, uv);
    AddMesh(shape, IndexedMesh::Triangles, {0, 1, 2}, {0, 1, 2});
    // Only the first corner differs from the first mesh: position 0 now goes with pair 3, (5, 5).
    // The other two corners match vertices made for the first mesh, so welding works across
    // meshes.
    AddMesh(shape, IndexedMesh::Triangles, {0, 1, 2}, {3, 1, 2});
    AddMesh(shape, IndexedMesh::Triangles, {1, 3, 2}, {});
    shape.UpdateGeometry(false);
    const auto& meshes = shape.GetIndexedMeshes();
    EXPECT_EQ(meshes[0]->GetPositionIndices(), (Indices{0, 1, 2}));
    // Vertices 0 to 2 came from the first mesh, so the new combination gets number 3 and the other
    // corners go back to 1 and 2.
    EXPECT_EQ(meshes[1]->GetPositionIndices(), (Indices{3, 1, 2}));
    // Without texture coordinates the corners are vertices of their own.
    EXPECT_EQ(meshes[2]->GetPositionIndices(), (Indices{4, 5, 6}));
    // Three vertices from the first mesh, one new one from the second and three without
    // coordinates from the third make seven.
    EXPECT_EQ(shape.GetVertexCount(), 7u);
    const std::vector<float> coordinates = Items(shape, 2);
    // Floats 6 and 7 are the pair of vertex 3, the one made from position 0 with pair 3.
    EXPECT_EQ(std::vector<float>(coordinates.begin() + 6, coordinates.begin() + 8), (std::vector<float>{5, 5}));
}

TEST(ShapeWeldTest, ProgressPerMeshAndNothingForUnifiedShapes)
{
    RecordingProgress progress;
    // The library is a singleton that outlives this test, while the recorder is a local variable;
    // the pointer is taken out again at the end.
    Library::GetInstance()->SetProgressManager(&progress);
    Shape shape;
    const float points[] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    shape.SetPositions(3, points);
    shape.AddNormalSource(3);
    for (int i = 0; i < 4; ++i)
        AddMesh(shape, IndexedMesh::Triangles, {0, 1, 2}, {});
    shape.UpdateGeometry(true);
    // The four meshes divide the first 80 percent evenly, 80 / 4 = 20 each, and a step is reported
    // as each one begins. The three later steps belong to the update after the weld.
    const std::vector<std::pair<std::string, int>> expected = {{"Optimizing Geometry", 0},  {"Optimizing Geometry", 20},
                                                               {"Optimizing Geometry", 40}, {"Optimizing Geometry", 60},
                                                               {"Updating geometry", 80},   {"Updating geometry", 85},
                                                               {"Updating geometry", 90}};
    EXPECT_EQ(progress.steps, expected);
    progress.steps.clear();
    // The first call left the meshes unified, so a second one finds nothing to weld and reports no
    // step, not even the later ones.
    shape.UpdateGeometry(true);
    EXPECT_TRUE(progress.steps.empty());
    Library::GetInstance()->SetProgressManager(nullptr);
}

TEST(ShapeTriangulateTest, StripsFansAndPolygonsGiveTheExpectedTriangles)
{
    // One input list with the triangle list it must turn into. The lengths matter only to polygons
    // and stay empty for the other types.
    struct Case {
        const char* name;
        uint32_t type;
        Indices indices;
        std::vector<uint32_t> lengths;
        Indices triangles;
    };
    // In a strip every second triangle swaps its last two corners to keep the winding, so (1, 2,
    // 3) becomes 1, 3, 2. The polygon lengths 4, 2, 3 split the list into (0, 1, 2, 3), (4, 0) and
    // (1, 2, 3): the first gives two triangles and the second none, yet its two corners must still
    // be stepped over to reach the third.
    const Case cases[] = {
        {"strip", IndexedMesh::TriangleStrip, {0, 1, 2, 3, 4}, {}, {0, 1, 2, 1, 3, 2, 2, 3, 4}},
        {"fan", IndexedMesh::TriangleFan, {0, 1, 2, 3, 4}, {}, {0, 1, 2, 0, 2, 3, 0, 3, 4}},
        {"polygons around a two-corner one",
         IndexedMesh::Polygon,
         {0, 1, 2, 3, 4, 0, 1, 2, 3},
         {4, 2, 3},
         {0, 1, 2, 0, 2, 3, 1, 2, 3}},
        {"triangles", IndexedMesh::Triangles, {0, 1, 2}, {}, {0, 1, 2}},
    };
    for (const Case& c : cases) {
        Shape shape;
        // All points may coincide, since only the indices are compared. Five of them cover the
        // largest index used, 4.
        const float points[15] = {};
        shape.SetPositions(5, points);
        shape.AddNormalSource(5);
        // The same list serves as texture indices, so both must be rewritten in step to match the
        // one expected result.
        IndexedMesh* mesh = AddMesh(shape, c.type, c.indices, c.indices);
        mesh->SetPolygonLengths(c.lengths);
        EXPECT_TRUE(mesh->Triangulate()) << c.name;
        EXPECT_EQ(mesh->GetPrimitiveType(), uint32_t(IndexedMesh::Triangles)) << c.name;
        EXPECT_EQ(mesh->GetPositionIndices(), c.triangles) << c.name;
        EXPECT_EQ(mesh->GetTexCoordIndices(0), c.triangles) << c.name;
        EXPECT_EQ(mesh->GetIndexCount(), c.triangles.size()) << c.name;
    }
    // Line segments enclose no triangle: the call reports false and must leave the list as it was.
    Shape lines;
    const float points[6] = {};
    lines.SetPositions(2, points);
    lines.AddNormalSource(2);
    IndexedMesh* mesh = AddMesh(lines, IndexedMesh::Lines, {0, 1}, {});
    EXPECT_FALSE(mesh->Triangulate());
    EXPECT_EQ(mesh->GetPositionIndices(), (Indices{0, 1}));
}

TEST(ShapeMergeTest, FrontAndBackListsOverBothShapes)
{
    // Builds a shape whose vertex i lies at x = i, so a coordinate in the merged result tells
    // which vertex it was copied from.
    auto make = [](uint32_t n, Indices triangles) {
        auto shape = std::make_unique<Shape>();
        std::vector<float> points(n * 3);
        for (uint32_t i = 0; i < n; ++i)
            points[i * 3] = float(i);
        shape->BuildFromArrays(n, points.data(), nullptr, nullptr, {uint32_t(triangles.size())}, {triangles.data()});
        return shape;
    };
    const auto a = make(4, {0, 1, 2, 0, 2, 3});
    const auto b = make(6, {0, 1, 2, 3, 4, 5});
    // The sides value selects the lists: 0 gives a front and a back one, 1 the front alone and 2
    // the back alone.
    struct Case {
        int sides;
        uint32_t vertices;
        std::vector<Indices> lists;
    };
    // The second shape's indices move up by the first one's four vertices, so its (3, 4, 5)
    // becomes 7, 8, 9. A back list swaps the last two corners of each triangle to turn it over,
    // giving 7, 9, 8. With sides 0 the back list also uses its own copy of the ten vertices, hence
    // 17, 19, 18.
    const Case cases[] = {
        {0, 20, {{0, 1, 2, 0, 2, 3, 4, 5, 6, 7, 8, 9}, {10, 12, 11, 10, 13, 12, 14, 16, 15, 17, 19, 18}}},
        {1, 10, {{0, 1, 2, 0, 2, 3, 4, 5, 6, 7, 8, 9}}},
        {2, 10, {{0, 2, 1, 0, 3, 2, 4, 6, 5, 7, 9, 8}}},
    };
    for (const Case& c : cases) {
        Shape merged;
        merged.MergeShapes({a.get(), b.get()}, c.sides);
        EXPECT_EQ(merged.GetVertexCount(), c.vertices) << c.sides;
        // Must stop the test on a mismatch, because the loop below indexes the merged meshes by
        // the expected number of lists.
        ASSERT_EQ(merged.GetIndexedMeshes().size(), c.lists.size()) << c.sides;
        for (size_t i = 0; i < c.lists.size(); ++i)
            EXPECT_EQ(merged.GetIndexedMeshes()[i]->GetPositionIndices(), c.lists[i]) << c.sides;
        // The second copy of the positions sits half-way with sides 0.
        EXPECT_EQ(merged.GetPositionData()[(c.vertices - 1) * 3], 5.0f) << c.sides;
    }
}

TEST(ShapeNormalsTest, AreaWeightedAndDegenerateTrianglesGiveTheFallback)
{
    Shape shape;
    // A unit right triangle in the xy plane and a triangle collapsed on vertex 3.
    const float points[] = {0, 0, 0, 1, 0, 0, 0, 1, 0, 5, 5, 5};
    // The second triangle names vertex 3 three times, so its area is zero and it adds nothing to
    // that vertex's normal.
    const uint32_t triangles[] = {0, 1, 2, 3, 3, 3};
    shape.BuildFromArrays(4, points, nullptr, nullptr, {6}, {triangles});
    const float* n = shape.GetNormalData();
    // The edges (1, 0, 0) and (0, 1, 0) have the cross product (0, 0, 1), which the first three
    // vertices get. Vertex 3 has a zero sum that cannot be normalised and receives the fallback
    // (1, 0, 0).
    EXPECT_EQ(std::vector<float>(n, n + 12), (std::vector<float>{0, 0, 1, 0, 0, 1, 0, 0, 1, 1, 0, 0}));
    shape.ComputeNormals(true, false);
    EXPECT_FLOAT_EQ(shape.GetNormalData()[2], 1.0f);
    // Float 9 is the x of vertex 3. Computed with these arguments it is 0, where the build above
    // had put the fallback's 1.
    EXPECT_FLOAT_EQ(shape.GetNormalData()[9], 0.0f);
}

TEST(ShapeCopyTest, CopyKeepsGeometryAndPolygonLengths)
{
    Shape source;
    const float points[] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    const float uv[] = {0, 0, 1, 0, 0, 1};
    const uint32_t triangle[] = {0, 1, 2};
    source.BuildFromArrays(3, points, nullptr, uv, {3}, {triangle});
    source.GetIndexedMeshes()[0]->SetPolygonLengths({3});
    // A reversed map cannot be mistaken for an identity map that the copy might make for itself.
    source.GetRenderToPhysicalMap() = {2, 1, 0};
    Shape copy;
    copy.CopyFrom(source);
    KqVariantMap a;
    KqVariantMap b;
    // Cleared only after the copy was taken. The two records can then be equal only if the copy
    // did not take the map over, while all else that Save writes must agree.
    source.GetRenderToPhysicalMap().clear();
    source.Save(a);
    copy.Save(b);
    EXPECT_TRUE(a == b);
}

TEST(ShapeObjTest, CornersWithTheirOwnTexturePairsWeldIntoSeams)
{
    // Two triangles of a square; along the shared edge (positions 1 and 3)
    // the second triangle names other texture pairs than the first, so the
    // edge splits into a seam; the unused pair 5 is dropped.
    ObjLoader loader;
    // OBJ indices count from 1. The second face's pairs 6, 7 and 4 are therefore entries 5, 6 and
    // 3 of the loaded list.
    ASSERT_TRUE(loader.ReadText("v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\n"
                                "vt 0 0\nvt 0.5 0\nvt 0.5 0.5\nvt 0 0.5\nvt 9 9\nvt 0.6 0\nvt 0.6 0.6\n"
                                "g front\nf 1/1 2/2 3/3\nf 1/6 3/7 4/4\n"));
    Shape welded(loader, true);
    EXPECT_EQ(welded.GetVertexCount(), 6u);
    ASSERT_EQ(welded.GetIndexedMeshes().size(), 1u);
    const IndexedMesh& mesh = *welded.GetIndexedMeshes()[0];
    EXPECT_TRUE(mesh.IsUnified());
    // The corners 1/1, 2/2, 3/3, 1/6, 3/7 and 4/4 are six different combinations, so nothing is
    // shared between the two triangles.
    EXPECT_EQ(mesh.GetPositionIndices(), (Indices{0, 1, 2, 3, 4, 5}));
    ASSERT_EQ(welded.GetTexCoordSourceCount(), 1);
    // The loops below read twelve floats through a bare pointer, so the count must hold before
    // they run.
    ASSERT_EQ(welded.GetTexCoordCount(0), 6u);
    const float* uv = welded.GetTexCoordData(0);
    const float* xyz = welded.GetPositionData();
    // Vertices 3 and 4 are the second triangle's copies of the shared edge: they repeat the
    // positions of vertices 0 and 2 but carry the pairs (0.6, 0) and (0.6, 0.6).
    const float expectedUV[] = {0, 0, 0.5f, 0, 0.5f, 0.5f, 0.6f, 0, 0.6f, 0.6f, 0, 0.5f};
    const float expectedXYZ[] = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 0, 0, 1, 1, 0, 0, 1, 0};
    for (int i = 0; i < 12; ++i)
        EXPECT_FLOAT_EQ(uv[i], expectedUV[i]) << i;
    for (int i = 0; i < 18; ++i)
        EXPECT_FLOAT_EQ(xyz[i], expectedXYZ[i]) << i;

    // The same corners naming the same pairs weld into the four corners.
    ObjLoader shared;
    ASSERT_TRUE(shared.ReadText("v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\n"
                                "vt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\n"
                                "g front\nf 1/1 2/2 3/3\nf 1/1 3/3 4/4\n"));
    Shape square(shared, true);
    EXPECT_EQ(square.GetVertexCount(), 4u);
    EXPECT_EQ(square.GetTexCoordCount(0), 4u);
    // Float 5 is the second coordinate of vertex 2, whose pair in the text is (1, 1).
    EXPECT_FLOAT_EQ(square.GetTexCoordData(0)[5], 1.0f);

    // Unwelded, every pair of the file stays and the corners keep their own
    // texture indices.
    Shape plain(loader, false);
    EXPECT_EQ(plain.GetVertexCount(), 4u);
    EXPECT_EQ(plain.GetTexCoordCount(0), 7u);
    ASSERT_EQ(plain.GetIndexedMeshes()[0]->GetTexCoordSetCount(), 1u);
    // These are the file's pair numbers less one, with the second triangle still naming pairs 5, 6
    // and 3.
    EXPECT_EQ(plain.GetIndexedMeshes()[0]->GetTexCoordIndices(0), (Indices{0, 1, 2, 5, 6, 3}));
}

TEST(ShapeObjTest, RenderGroupsAreCompactedAndWelded)
{
    ObjLoader loader;
    // No face names the second position, (9, 9, 9). Counted from 0 the front faces use 0, 2, 3 and
    // 0, 3, 4; without the gap these become 0, 1, 2 and 0, 2, 3.
    ASSERT_TRUE(loader.ReadText("v 0 0 0\nv 9 9 9\nv 1 0 0\nv 1 1 0\nv 0 1 0\n"
                                "g front\nf 1 3 4\nf 1 4 5\n"
                                "g spare\nf 3 4 5 1\n"));
    Shape welded(loader, true);
    // The unused second position is dropped; the rest keep their file order.
    EXPECT_EQ(welded.GetVertexCount(), 4u);
    ASSERT_EQ(welded.GetIndexedMeshes().size(), 2u);
    EXPECT_EQ(welded.GetIndexedMeshes()[0]->GetPositionIndices(), (Indices{0, 1, 2, 0, 2, 3}));
    EXPECT_EQ(welded.GetIndexedMeshes()[1]->GetPrimitiveType(), uint32_t(IndexedMesh::Polygon));
    // The four-cornered face stays a polygon and goes through the same renumbering: 2, 3, 4, 0
    // becomes 1, 2, 3, 0.
    EXPECT_EQ(welded.GetIndexedMeshes()[1]->GetPositionIndices(), (Indices{1, 2, 3, 0}));
    EXPECT_FLOAT_EQ(welded.GetNormalData()[2], 1.0f);

    Shape plain(loader, false);
    EXPECT_EQ(plain.GetVertexCount(), 5u);
    EXPECT_FALSE(plain.GetIndexedMeshes()[0]->IsUnified());

    // A copy of the loader's group, so that the vertex map checked below is read from the object
    // handed to the cloth shape.
    ObjMesh group = loader.GetMeshes()[0];
    ClothShape cloth(loader, group, nullptr, nullptr);
    EXPECT_EQ(cloth.GetVertexCount(), 4u);
    // The map leads from file positions to render vertices. Position 1 has no entry, and those
    // after it move down by one.
    EXPECT_EQ(group.vertexMap, (std::map<int, int>{{0, 0}, {2, 1}, {3, 2}, {4, 3}}));
    EXPECT_EQ(cloth.GetRenderToPatternMap(), (Indices{0, 1, 2, 3}));
    EXPECT_FALSE(cloth.UsesSurfaceOffset());
}
