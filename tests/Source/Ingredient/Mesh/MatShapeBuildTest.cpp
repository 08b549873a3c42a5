/*
 * Builds MatShapes from a listed Shape, raw points, a cloth shape with a print, another MatShape,
 * new triangles and OBJ text, then checks the meshes, materials, links and coordinates that come
 * out. Shapes and materials stay on the lists of the shared Library, so a destroyed MatShape gives
 * back its count but leaves its Shape listed. The geometry tests place a MatShape under a
 * Transformer3D and compare world positions. The OBJ tests go from ObjLoader text through a mesh
 * group or the whole file to pattern, trim or plain meshes. The cloth controller and plug-in 120
 * are set on the Library, so the tests that use them switch them off again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "Simulation/Base/MatrixMath.h"
#include "Source/Cloth/Trim/ButtonHead.h"
#include "Source/Common/MeshExchange/ObjLoader.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/Material.h"
#include "Source/Ingredient/Mesh/IndexedMesh.h"
#include "Source/Ingredient/Mesh/MatMesh.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/Mesh/Shape.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "Source/Ingredient/Simulate/ClothShape.h"
#include "Source/Ingredient/Simulate/Controller.h"
#include "Source/Ingredient/Transform/Transformer3D.h"
#include "Source/Ingredient/Trim/ButtonHeadStyle.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Fabric/PrintTexture.h"
#include "Source/PatternEditor/Line/ThickRegion.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "support/DocumentPatternEditor.h"

using namespace Quilvane;

namespace {

// Two triangles of a unit square in the z = 0 plane, one index list each.
const float kSquare[] = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0};
const uint32_t kFirst[] = {0, 1, 2};
// Shares corners 0 and 2, the square's diagonal, with the first list, so the two triangles fill
// the square without overlapping.
const uint32_t kSecond[] = {0, 2, 3};

Shape* ListedTwoListShape()
{
    auto* shape = new Shape();
    // Two index lists of three give two indexed meshes, and so two MatMeshes. The texture
    // coordinates are null; the test that needs them builds its own shape.
    shape->BuildFromArrays(4, kSquare, nullptr, nullptr, {3, 3}, {kFirst, kSecond});
    // Once listed, the shape is the Library's to free in a purge; a MatShape built on it only
    // counts its use.
    Library::GetInstance()->GetShapes().push_back(shape);
    return shape;
}

bool Listed(const Shape* shape)
{
    // A search by address, so the shape itself is not read.
    const auto& list = Library::GetInstance()->GetShapes();
    return std::find(list.begin(), list.end(), shape) != list.end();
}

void ExpectNear(const vec3& a, const vec3& b)
{
    // The tolerance is absolute. Near 1000 neighbouring floats lie about 6e-5 apart, so for
    // coordinates of that size the match has to be exact.
    EXPECT_NEAR(a.x, b.x, 1e-5f);
    EXPECT_NEAR(a.y, b.y, 1e-5f);
    EXPECT_NEAR(a.z, b.z, 1e-5f);
}

TEST(MatShapeBuildTest, PlainShapeGetsOneOwnDefaultMaterialPerMesh)
{
    Shape* shape = ListedTwoListShape();
    {
        // The inner block destroys the MatShape before the test ends, so what it leaves behind on
        // the Shape can be checked.
        MatShape render(shape, nullptr, nullptr);
        ASSERT_EQ(render.GetMatMeshCount(), 2u);
        EXPECT_EQ(shape->GetOwner(), &render);
        EXPECT_EQ(shape->GetReferCount(), 1u);
        MatMesh* a = render.GetMatMeshAt(0);
        MatMesh* b = render.GetMatMeshAt(1);
        EXPECT_EQ(a->GetMeshType(), MAT_MESH_PLAIN);
        EXPECT_EQ(a->GetIndexedMesh(), shape->GetIndexedMeshes()[0]);
        EXPECT_EQ(a->GetShape(), shape);
        ASSERT_NE(a->GetMaterial(), nullptr);
        // No material list was passed, so each mesh makes a default of its own; sharing one would
        // let an edit to one mesh change the other.
        EXPECT_NE(a->GetMaterial(), b->GetMaterial());
        EXPECT_EQ(render.GetMatMesh(1), b);
        EXPECT_EQ(render.GetMatMeshOrNull(1), b);
        // Totals over both meshes: 3 + 3 indices, and 6 / 3 = 2 triangles.
        EXPECT_EQ(render.GetIndexCount(), 6u);
        EXPECT_EQ(render.GetPrimitiveCount(), 2u);
        EXPECT_EQ(a->GetPrimitiveTypeText(), QStringLiteral("TRIANGLE"));
        EXPECT_EQ(a->GetPrimitiveCountText(), QStringLiteral("1"));
        std::vector<uint32_t> indices(render.GetIndexCount());
        render.CopyIndices(indices.data());
        // The lists are joined in mesh order, the first triangle before the second.
        EXPECT_EQ(indices, (std::vector<uint32_t>{0, 1, 2, 0, 2, 3}));
        std::vector<uint32_t> triangles;
        EXPECT_EQ(render.CollectTriangleIndices(triangles), 6u);
        // There is no mesh 7, so nothing is collected and the result is 0.
        EXPECT_EQ(render.CollectMeshTriangleIndices(triangles, 7), 0u);
    }
    // The shape stays listed for the purge, with the count given back.
    EXPECT_TRUE(Listed(shape));
    EXPECT_EQ(shape->GetReferCount(), 0u);
    EXPECT_EQ(shape->GetOwner(), nullptr);
}

TEST(MatShapeBuildTest, SingleMeshAnswersEveryIndex)
{
    // This form makes its own Shape from the points and puts it on the Library's list, which the
    // check below confirms.
    MatShape render(std::vector<vec3>{vec3(0, 0, 0), vec3(1, 0, 0), vec3(0, 1, 0)}, {0, 1, 2});
    ASSERT_EQ(render.GetMatMeshCount(), 1u);
    EXPECT_TRUE(Listed(render.GetShape()));
    MatMesh* only = render.GetMatMeshAt(0);
    // GetMatMesh lets the sole mesh stand for index 3, while GetMatMeshOrNull and GetMatMeshAt
    // already return null for 1.
    EXPECT_EQ(render.GetMatMesh(3), only);
    EXPECT_EQ(render.GetMatMeshOrNull(0), only);
    EXPECT_EQ(render.GetMatMeshOrNull(1), nullptr);
    EXPECT_EQ(render.GetMatMeshAt(1), nullptr);
}

TEST(MatShapeBuildTest, PrintClothShapeWithThickRegionGetsFlaggedOverlays)
{
    PrintTexture print;
    const uint32_t front[] = {0, 1, 2};
    // One list of three indices gives one mesh, and the print passed along is what makes that mesh
    // a print overlay.
    auto* cloth = new ClothShape(4, kSquare, nullptr, nullptr, {3}, {front}, nullptr, &print, nullptr);
    Library::GetInstance()->GetShapes().push_back(cloth);
    auto region = std::make_unique<ThickRegion>();
    Material* material = Library::GetInstance()->NewMaterial();
    // One material for the one mesh; the overlay must use this very object and not make a default.
    const std::vector<Material*> materials{material};
    {
        MatShape render(cloth, &materials, region.get());
        ASSERT_EQ(render.GetMatMeshCount(), 1u);
        PrintOverlayMatMesh* overlay = render.GetPrintOverlayMatMesh();
        ASSERT_NE(overlay, nullptr);
        EXPECT_TRUE(overlay->IsThickRegion());
        EXPECT_FALSE(overlay->IsButtonHole());
        EXPECT_EQ(overlay->GetMaterial(), material);
        EXPECT_EQ(overlay->GetPrintTexture(), &print);
        EXPECT_FLOAT_EQ(render.GetPolygonOffset(), 0.5f);
        // The constructor makes these links itself, in both directions: the region and the print
        // both point back at the new MatShape.
        EXPECT_EQ(region->GetMatShape(), &render);
        EXPECT_EQ(render.GetFabricShape(), &print);
        EXPECT_EQ(print.GetRenderMesh(), &render);
        EXPECT_EQ(render.GetShapeSource(), &print);
    }
    // The region and the print outlive the MatShape, so its destructor has to clear the pointers
    // they keep to it.
    EXPECT_EQ(region->GetMatShape(), nullptr);
    EXPECT_EQ(print.GetRenderMesh(), nullptr);
}

TEST(MatShapeBuildTest, RegionDestroyedFirstClearsTheShapesLink)
{
    MatShape render(ListedTwoListShape(), nullptr, nullptr);
    auto region = std::make_unique<ThickRegion>();
    render.SetThickRegion(region.get());
    EXPECT_EQ(region->GetMatShape(), &render);
    // The opposite order to the test above: here the MatShape survives and must not keep a pointer
    // to the freed region.
    region.reset();
    EXPECT_EQ(render.GetThickRegion(), nullptr);
}

TEST(MatShapeBuildTest, BoxesRigidityAndCameraFitOfThePlacedMeshes)
{
    MatShape empty;
    const WorldBoundingBox none = empty.GetWorldBoundingBox();
    // The empty box is inside out, with max at the lowest float and min at the highest, so the
    // first point merged in would replace both.
    EXPECT_EQ(none.max.x, -3.4028235e38f);
    EXPECT_EQ(none.min.z, 3.4028235e38f);

    // The unit square centred on the view axis, 1000 in front of a camera
    // at the origin with a 90° square view (half extents 1 at the near
    // plane 1): each corner leaves 1000 − 0.5 − 0.1 × 0.5.
    Transformer3D node;
    node.SetWorldMatrix(Mat4Translation(vec3(-0.5f, -0.5f, -1000.0f)));
    auto* render = new MatShape(ListedTwoListShape(), nullptr, nullptr);
    ASSERT_TRUE(node.AddSceneObject(render));
    const WorldBoundingBox box = render->GetWorldBoundingBox();
    ExpectNear(box.min, vec3(-0.5f, -0.5f, -1000.0f));
    ExpectNear(box.max, vec3(0.5f, 0.5f, -1000.0f));
    // Triangle (0, 1, 2) alone touches all four sides of the square, so the first mesh's box
    // equals that of the whole shape.
    const WorldBoundingBox meshBox = render->GetMatMeshAt(0)->GetWorldBoundingBox();
    ExpectNear(meshBox.max, box.max);

    Camera camera;
    camera.SetViewportSize(0, 0, 100, 100);
    camera.SetPerspective(90.0f, 1.0f, 10000.0f);
    camera.SetViewMatrix(Mat4Identity());
    // Worked out: 1000 − 0.5 − 0.05 = 999.45. The tolerance of 1e-3 leaves room for float rounding
    // at this size.
    EXPECT_NEAR(render->GetMatMeshAt(0)->GetCameraFitDistance(camera), 999.45f, 1e-3f);
    // Far away, the distance stays at its start; without positions too.
    node.SetWorldMatrix(Mat4Translation(vec3(0.0f, 0.0f, -5000.0f)));
    // The corners would now give about 4999, above the starting 3000, so the start acts as an
    // upper limit on the result.
    EXPECT_EQ(render->GetMatMeshAt(0)->GetCameraFitDistance(camera), 3000.0f);
    EXPECT_EQ(MatMesh().GetCameraFitDistance(camera), 3000.0f);

    MatMesh* mesh = render->GetMatMeshAt(0);
    EXPECT_TRUE(mesh->IsRigid());
    Controller cloth;
    // A controller on the Shape marks it as simulated, and its meshes then stop being rigid.
    render->GetShape()->SetController(&cloth);
    EXPECT_FALSE(mesh->IsRigid());
    // The controller is a local object, so the link is taken off before the shape is given up.
    render->GetShape()->SetController(nullptr);
    // The node still refers to the MatShape, so it is detached before the delete.
    node.RemoveSceneObject(render);
    delete render;
}

TEST(MatShapeBuildTest, CopyHasMaterialsOfItsOwn)
{
    MatShape source(ListedTwoListShape(), nullptr, nullptr);
    MatShape copy(source);
    ASSERT_EQ(copy.GetMatMeshCount(), 2u);
    // The copy is deep: it has a Shape of its own, listed like the source's, so moving its
    // vertices leaves the source alone.
    EXPECT_NE(copy.GetShape(), source.GetShape());
    EXPECT_TRUE(Listed(copy.GetShape()));
    for (unsigned int i = 0; i < 2; ++i) {
        EXPECT_NE(copy.GetMatMeshAt(i)->GetMaterial(), source.GetMatMeshAt(i)->GetMaterial());
        // The copied meshes must point into the copy's Shape; pointers into the source's would
        // dangle once the source is gone.
        EXPECT_EQ(copy.GetMatMeshAt(i)->GetIndexedMesh(), copy.GetShape()->GetIndexedMeshes()[i]);
    }
}

TEST(MatShapeBuildTest, EdgeTableKeepsFirstOrientationAndSkipsDegenerateEdges)
{
    MatMesh mesh;
    // Triangle 1 walks the shared edge 2–0 the other way; triangle 2 has
    // two equal corners, so its one real edge is walked twice.
    const uint32_t indices[] = {0, 1, 2, 2, 0, 3, 4, 4, 5};
    // Nine indices make three triangles. The mesh needs no shape for this, as the table is built
    // from the array alone.
    mesh.BuildEdgeAdjacency(indices, 9);
    // The pairs appear in the order first met. Triangle 0 gives 0–1, 1–2 and 2–0; triangle 1 finds
    // 2–0 already there and adds 0–3 and 3–2; triangle 2 skips 4–4 and adds 4–5, which its way
    // back, 5–4, then matches.
    EXPECT_EQ(mesh.GetEdges(), (std::vector<uint32_t>{0, 1, 1, 2, 2, 0, 0, 3, 3, 2, 4, 5}));
    // Row i lists the triangles on pair i. Pair 2, the edge 2–0, belongs to triangles 0 and 1,
    // while pair 5 names triangle 2 twice because that triangle walks it both ways.
    const std::vector<std::vector<uint32_t>> expected{{0}, {0}, {0, 1}, {1}, {1}, {2, 2}};
    EXPECT_EQ(mesh.GetEdgeTriangles(), expected);
    mesh.ClearEdgeAdjacency();
    EXPECT_TRUE(mesh.GetEdges().empty());
}

TEST(MatShapeBuildTest, MeshWithoutPositionsHasEmptyGeometry)
{
    MatMesh mesh;
    vec3 min;
    vec3 max;
    // On failure min and max are still written, as an inside-out box, so a caller has to check the
    // result before using them.
    EXPECT_FALSE(mesh.GetWorldBounds(min, max));
    EXPECT_EQ(min.x, 3.4028235e38f);
    EXPECT_EQ(max.y, -3.4028235e38f);
    ExpectNear(mesh.GetCenter(), vec3(0, 0, 0));
    EXPECT_EQ(mesh.GetRadius(), 0.0f);
    // Triangle −1 is what a missed pick leaves behind, so it must be accepted: the normal falls
    // back to +y and the point to the origin.
    ExpectNear(mesh.GetTriangleNormal(-1), vec3(0, 1, 0));
    ExpectNear(mesh.GetPointOnTriangle(-1, vec2(0.5f, 0.5f)), vec3(0, 0, 0));
    MatShape empty;
    ExpectNear(empty.GetCenter(), vec3(0, 0, 0));
    EXPECT_EQ(empty.GetMeshDisplayState(), 0u);
    EXPECT_EQ(empty.GetPrimitiveCount(), 0u);
}

TEST(MatShapeBuildTest, GeometryIsPlacedByTheParentNode)
{
    Transformer3D node;
    // Moves the square 10 along x, so a result that ignored the parent node would be off by 10.
    node.SetWorldMatrix(Mat4Translation(vec3(10, 0, 0)));
    auto* render = new MatShape(ListedTwoListShape(), nullptr, nullptr);
    ASSERT_TRUE(node.AddSceneObject(render));
    MatMesh* mesh = render->GetMatMeshAt(1);
    vec3 min;
    vec3 max;
    ASSERT_TRUE(mesh->GetWorldBounds(min, max));
    ExpectNear(min, vec3(10, 0, 0));
    ExpectNear(max, vec3(11, 1, 0));
    ExpectNear(render->GetCenter(), vec3(10.5f, 0.5f, 0));
    // The expected radius, about 10.512, is far larger than the unit square itself, since the
    // node's offset goes into it.
    EXPECT_NEAR(mesh->GetRadius(), std::sqrt(10.5f * 10.5f + 0.25f), 1e-4f);
    // Triangle 0 of the second list is (0, 2, 3).
    ExpectNear(mesh->GetWorldPointOnTriangle(0, vec2(0.5f, 0.5f)), vec3(10.5f, 1, 0));
    // The corners (0, 0), (1, 1) and (0, 1) run counter-clockwise seen from +z, so the normal is
    // +z; a pure translation does not turn it.
    ExpectNear(mesh->GetTriangleNormal(0), vec3(0, 0, 1));
    ExpectNear(mesh->GetFirstVertexWorldPosition(), vec3(10, 0, 0));

    int32_t meshIndex = 0;
    int32_t triangle = 0;
    vec3 weights;
    float t = 0.0f;
    // In the square this point is (0.25, 0.75), above the diagonal, so it falls in the second
    // mesh. The two end points are 1 apart and the plane lies 5 from the start, so t = 5: the hit
    // is found beyond the segment's end, as along a ray.
    render->IntersectSegment(vec3(10.25f, 0.75f, 5), vec3(10.25f, 0.75f, 4), meshIndex, triangle, weights, t);
    EXPECT_EQ(meshIndex, 1);
    EXPECT_EQ(triangle, 0);
    EXPECT_NEAR(t, 5.0f, 1e-4f);
    // The square now spans x from 10 to 11, so x = 0 misses, and both indices are overwritten with
    // −1 instead of keeping the last hit.
    render->IntersectSegment(vec3(0, 0, 5), vec3(0, 0, 4), meshIndex, triangle, weights, t);
    EXPECT_EQ(meshIndex, -1);
    EXPECT_EQ(triangle, -1);
    // Rewrites the positions stored in the Shape by undoing the node's placement: corner 1 goes
    // from x = 1 to 1 − 10 = −9. That corner is not in this mesh's list (0, 2, 3), so the call
    // changes the whole Shape and not just the mesh's own vertices.
    mesh->ShapePositionsToLocal();
    ExpectNear(reinterpret_cast<const vec3*>(render->GetShape()->GetPositionData())[1], vec3(-9, 0, 0));
    node.RemoveSceneObject(render);
    delete render;
}

TEST(MatShapeBuildTest, UnifiedCoordinatesOfTheIdentityTransform)
{
    auto* shape = new Shape();
    const float uvs[] = {0, 0, 1, 1, 0, 1};
    shape->BuildFromArrays(3, kSquare, nullptr, uvs, {3}, {kFirst});
    Library::GetInstance()->GetShapes().push_back(shape);
    MatShape render(shape, nullptr, nullptr);
    Library* library = Library::GetInstance();
    // The plug-ins are set up before one is switched on, and the assertion stops the test if the
    // switch did not take.
    library->InitPlugIns(0);
    library->SetPlugInEnabled(120, true);
    ASSERT_TRUE(library->IsPlugInEnabled(120));
    std::vector<vec2> out;
    render.GetMatMeshAt(0)->CollectUnifiedUVs(out);
    // Switched off before the next ASSERT, which would leave the test on failure and keep the
    // plug-in on for the tests that follow.
    Library::GetInstance()->SetPlugInEnabled(120, false);
    ASSERT_EQ(out.size(), 3u);
    // The expected values fit (uv − 0.5) × 0.1 on both axes: 0 becomes −0.05 and 1 becomes 0.05.
    EXPECT_NEAR(out[0].x, -0.05f, 1e-6f);
    EXPECT_NEAR(out[0].y, -0.05f, 1e-6f);
    EXPECT_NEAR(out[1].x, 0.05f, 1e-6f);
    EXPECT_NEAR(out[1].y, 0.05f, 1e-6f);
    // With the layout off, the unified form is the plain one.
    uint32_t plainCount = 0;
    uint32_t unifiedCount = 0;
    // Both getters return a new array that the caller has to free, hence the unique_ptr, and
    // report its length through the argument.
    std::unique_ptr<vec2[]> plain(render.GetTexCoords(plainCount));
    std::unique_ptr<vec2[]> unified(render.GetUnifiedTexCoords(unifiedCount));
    ASSERT_EQ(plainCount, 3u);
    ASSERT_EQ(unifiedCount, 3u);
    EXPECT_EQ(unified[2].y, plain[2].y);
    EXPECT_EQ(plain[1].x, 1.0f);
}

TEST(MatShapeBuildTest, RebuildKeepsACopiedMaterialAndTheUnifiedPairs)
{
    MatShape render(ListedTwoListShape(), nullptr, nullptr);
    // Kept for its address only, to show that the rebuilt mesh holds a different material object.
    Material* old = render.GetMatMeshAt(0)->GetMaterial();
    const vec3 points[] = {vec3(0, 0, 0), vec3(2, 0, 0), vec3(0, 2, 0)};
    const vec2 uvs[] = {vec2(0, 0), vec2(1, 0), vec2(0, 1)};
    const uint32_t triangle[] = {0, 1, 2};
    // Three points and one triangle replace the old geometry, so the two meshes become one and the
    // vertex count goes from 4 to 3.
    render.RebuildFromTriangles(points, uvs, 3, triangle, 3);
    ASSERT_EQ(render.GetMatMeshCount(), 1u);
    EXPECT_EQ(render.GetVertexCount(), 3u);
    EXPECT_NE(render.GetMatMeshAt(0)->GetMaterial(), old);
    // One unified pair per vertex is kept on the mesh itself.
    EXPECT_EQ(render.GetMatMeshAt(0)->GetUnifiedUVs().size(), 3u);
    EXPECT_TRUE(Listed(render.GetShape()));
}

} // namespace

TEST(MatShapeBuildTest, CurvedPatternFormMakesOneMeshOfTheGroup)
{
    ObjLoader loader;
    // Face indices in OBJ count from 1, so vertex 2, the one at (9, 9, 9), is used by no face. It
    // tells the group form, which drops it, from the forms that keep all five vertices.
    ASSERT_TRUE(loader.ReadText("v 0 0 0\nv 9 9 9\nv 1 0 0\nv 1 1 0\nv 0 1 0\n"
                                "g front\nusemtl Silk\nf 1 3 4\nf 1 4 5\n"));
    // A copy, since the constructor works on the group's vertexMap; the second build below starts
    // from a fresh one.
    ObjMesh group = loader.GetMeshes()[0];
    // A fabric has to be current before the piece is made, because pieces take it on construction.
    Library::GetInstance()->AddFabric(std::make_shared<Fabric>(), false, false);
    Pattern piece(std::vector<vec2>{vec2(0, 0), vec2(1, 0), vec2(1, 1), vec2(0, 1)});
    // Counted after the fabric and the piece exist, so the difference of 1 below comes from the
    // MatShape alone.
    const size_t materialsBefore = Library::GetInstance()->GetMaterials().size();
    MatShape curved(loader, group, &piece, &piece);
    auto* cloth = dynamic_cast<ClothShape*>(curved.GetShape());
    ASSERT_NE(cloth, nullptr);
    EXPECT_TRUE(Listed(cloth));
    // Only the four vertices the faces use are taken over, and vertexMap has an entry for each.
    EXPECT_EQ(cloth->GetVertexCount(), 4u);
    EXPECT_EQ(group.vertexMap.size(), 4u);
    EXPECT_EQ(cloth->GetPattern(), &piece);
    ASSERT_EQ(curved.GetMatMeshCount(), 1u);
    EXPECT_EQ(curved.GetMatMeshAt(0)->GetMeshType(), int(MAT_MESH_PATTERN));
    // No MTL is read: one new default material.
    EXPECT_NE(curved.GetMatMeshAt(0)->GetMaterial(), nullptr);
    EXPECT_EQ(Library::GetInstance()->GetMaterials().size(), materialsBefore + 1);
    // The caller links the pattern and the shape.
    EXPECT_EQ(curved.GetFabricShape(), nullptr);

    ObjMesh again = loader.GetMeshes()[0];
    MatShape plain(loader, again, nullptr, nullptr);
    ASSERT_NE(plain.GetShape(), nullptr);
    EXPECT_EQ(dynamic_cast<ClothShape*>(plain.GetShape()), nullptr);
    // Without a piece the result is a plain Shape that keeps all five vertices, the unused one
    // included.
    EXPECT_EQ(plain.GetShape()->GetVertexCount(), 5u);
    ASSERT_EQ(plain.GetMatMeshCount(), 1u);
    EXPECT_EQ(plain.GetMatMeshAt(0)->GetMeshType(), int(MAT_MESH_PLAIN));

    // The whole-file form with the piece: a cloth shape, pattern meshes.
    MatShape whole(loader, false, &piece, &piece, true);
    ASSERT_NE(dynamic_cast<ClothShape*>(whole.GetShape()), nullptr);
    // The whole-file form keeps the unused vertex even with a piece, unlike the group form's four.
    EXPECT_EQ(whole.GetShape()->GetVertexCount(), 5u);
    ASSERT_EQ(whole.GetMatMeshCount(), 1u);
    EXPECT_EQ(whole.GetMatMeshAt(0)->GetMeshType(), int(MAT_MESH_PATTERN));
    // Same flags but no piece: the meshes are now trim meshes, where the piece made them pattern
    // meshes above.
    MatShape trim(loader, false, nullptr, nullptr, true);
    EXPECT_EQ(trim.GetMatMeshAt(0)->GetMeshType(), int(MAT_MESH_TRIM));
}

TEST(MatShapeBuildTest, CurvedPatternTexCoordsCopyItsObjShapesFirstSet)
{
    ObjLoader loader;
    // Each face corner names a position and a texture pair, and the four pairs all differ, so a
    // mix-up in the order would show.
    ASSERT_TRUE(loader.ReadText("v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\n"
                                "vt 0.1 0.2\nvt 0.3 0.4\nvt 0.5 0.6\nvt 0.7 0.8\n"
                                "g head\nf 1/1 2/2 3/3\nf 1/1 3/3 4/4\n"));
    ObjMesh group = loader.GetMeshes()[0];
    Library::GetInstance()->AddFabric(std::make_shared<Fabric>(), false, false);
    ButtonHead button;
    MatShape curved(loader, group, &button, &button);
    // The constructor leaves this link to its caller, so the test has to make it.
    button.SetRenderMesh(&curved);
    const Shape* shape = curved.GetShape();
    ASSERT_NE(shape, nullptr);
    ASSERT_EQ(shape->GetTexCoordCount(0), 4u);
    // Set 0 is found in the shape's own data, and set 1, which was not built, gives null.
    EXPECT_EQ(shape->FindTexCoordSource(0), shape->GetTexCoordData(0));
    EXPECT_EQ(shape->FindTexCoordSource(1), nullptr);

    // The count starts at 3 to show that the call adds to it: 3 + 4 pairs = 7, not 4.
    uint32_t count = 3;
    std::unique_ptr<vec2[]> pairs(curved.GetCurvedPatternTexCoords(count));
    ASSERT_NE(pairs, nullptr);
    EXPECT_EQ(count, 7u);
    // Each welded corner keeps the pair its file corner named.
    const auto* positions = reinterpret_cast<const vec3*>(shape->GetPositionData());
    for (uint32_t i = 0; i < 4; ++i) {
        // The expected pair is chosen by position, so the test does not depend on the order of the
        // welded vertices. A corner at (1, 1), for instance, has to carry (0.5, 0.6).
        const vec2 expected = positions[i].y == 0.0f ? (positions[i].x == 0.0f ? vec2(0.1f, 0.2f) : vec2(0.3f, 0.4f))
                                                     : (positions[i].x == 1.0f ? vec2(0.5f, 0.6f) : vec2(0.7f, 0.8f));
        EXPECT_FLOAT_EQ(pairs[i].x, expected.x);
        EXPECT_FLOAT_EQ(pairs[i].y, expected.y);
    }
    // Takes the link back off while both objects are still alive.
    button.SetRenderMesh(nullptr);
}

static void ExpectSamePair(const vec2& a, const vec2& b)
{
    // Exact comparison, because the pairs are expected to be copied and not worked out again.
    EXPECT_EQ(a.x, b.x);
    EXPECT_EQ(a.y, b.y);
}

TEST(MatShapeBuildTest, ButtonHeadsTakeTheirHeadStylesCoordinates)
{
    Library* library = Library::GetInstance();
    library->AddFabric(std::make_shared<Fabric>(), false, false);
    ObjLoader loader;
    ASSERT_TRUE(loader.ReadText("v 0 0 0\nv 1 0 0\nv 0 1 0\nvt 0.25 0.5\nvt 0.75 0.5\nvt 0.25 1\n"
                                "g head\nf 1/1 2/2 3/3\n"));
    // Read without a piece and with the last flag set, so the style's shape consists of trim
    // meshes.
    MatShape styleShape(loader, false, nullptr, nullptr, true);
    ASSERT_EQ(styleShape.GetMatMeshAt(0)->GetMeshType(), int(MAT_MESH_TRIM));
    auto style = std::make_unique<ButtonHeadStyle>();
    style->SetMatShape(&styleShape);
    std::vector<vec2> expected;
    styleShape.CollectTexCoords(expected);
    ASSERT_EQ(expected.size(), 3u);

    ObjLoader own;
    // The button's own pairs are 0 and 1 only, while the style's are 0.25, 0.5, 0.75 and 1, so the
    // results show which shape they came from.
    ASSERT_TRUE(own.ReadText("v 0 0 0\nv 2 0 0\nv 0 2 0\nvt 0 0\nvt 1 0\nvt 0 1\ng b\nf 1/1 2/2 3/3\n"));
    ObjMesh group = own.GetMeshes()[0];
    ButtonHead button;
    MatShape render(own, group, &button, &button);
    Controller cloth;
    library->SetClothController(&cloth);
    QuilvanixTest::DocumentPatternEditor editor;
    MeshExportOptions options;

    // Without a head style there is nothing to take.
    uint32_t count = 2;
    EXPECT_EQ(render.GetButtonHeadTexCoords(count), nullptr);
    EXPECT_EQ(render.GetButtonHeadUnifiedTexCoords(count), nullptr);
    EXPECT_EQ(render.GetPatternExportTexCoords(options, count, 0), nullptr);
    std::vector<vec2> collected{vec2(9, 9)};
    // The return value is the size of the list, not the number added: the one pair already there
    // gives 1.
    EXPECT_EQ(render.CollectExportTexCoords(collected, 0), 1u);
    // A getter that returns null must leave the count alone, so it is still 2.
    EXPECT_EQ(count, 2u);

    button.SetHeadStyle(style.get());
    EXPECT_EQ(button.GetHeadStyle(), style.get());
    ASSERT_EQ(button.GetHeadStyleShape(), &styleShape);
    for (bool unified : {false, true}) {
        // The unified setting must make no difference here: both passes give the style's pairs,
        // and the count goes from 2 to 2 + 3 = 5.
        options.unifiedUV = unified;
        count = 2;
        std::unique_ptr<vec2[]> pairs(render.GetPatternExportTexCoords(options, count, 0));
        ASSERT_NE(pairs, nullptr);
        EXPECT_EQ(count, 5u);
        for (size_t i = 0; i < expected.size(); ++i)
            ExpectSamePair(pairs[i], expected[i]);
    }
    // The export list takes the style's pairs unchanged, in order, whatever
    // the mode.
    for (int mode : {0, 1}) {
        // Filled afresh for each mode because the call appends: one old pair plus three new ones
        // gives 4, with the old pair still in front.
        collected = {vec2(9, 9)};
        EXPECT_EQ(render.CollectExportTexCoords(collected, mode), 4u);
        ExpectSamePair(collected[0], vec2(9, 9));
        for (size_t i = 0; i < expected.size(); ++i)
            ExpectSamePair(collected[i + 1], expected[i]);
    }

    // A style deleted since reads as absent (deleted elsewhere, the button's
    // use of it going with it).
    style->DecreaseReferCount();
    // The button is not told to drop the style; it has to notice by itself that the style is gone
    // and answer null.
    style.reset();
    EXPECT_EQ(button.GetHeadStyle(), nullptr);
    EXPECT_EQ(render.GetButtonHeadTexCoords(count), nullptr);
    // The controller is a local object, so the Library must not keep its address after the test.
    library->SetClothController(nullptr);
}
