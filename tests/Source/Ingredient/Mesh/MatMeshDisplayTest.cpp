/*
 * Checks how render meshes and the shapes holding them turn picks, clicks and display settings
 * into selection, line geometry and draw state. The static MatMesh helpers are fed plain arrays,
 * while the other tests build small shapes in which a MatShape draws a Shape or ClothShape through
 * its meshes. Several tests go through the Library singleton, so display settings changed there
 * have to be put back before later checks read them. For pattern pieces, selection and visibility
 * are held by the Pattern, and the mesh and shape pass them on.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "Simulation/Base/MatrixMath.h"
#include "Source/Common/MeshExchange/ObjLoader.h"
#include "Source/Ingredient/Avatar/AvatarDisplayState.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/Material.h"
#include "Source/Ingredient/Mesh/MatMesh.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/Mesh/Shape.h"
#include "Source/Ingredient/Simulate/ClothControllerDisplayState.h"
#include "Source/Ingredient/Simulate/ClothShape.h"
#include "Source/Ingredient/Simulate/Controller.h"
#include "Source/Ingredient/Transform/Transformer3D.h"
#include "Source/PatternEditor/Pattern/Pattern.h"

using namespace Quilvane;

TEST(MatMeshDisplay, PickedCornerIsTheOneOfLargestWeight)
{
    struct Case {
        float u, v;
        int corner;
    };
    // The corner weights are 1 − u − v, u and v for corners 0, 1 and 2. For (0.6, 0.3) they are
    // 0.1, 0.6 and 0.3, so corner 1 wins; for (0.2, 0.2) the first weight is 0.6 and corner 0
    // wins.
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
    // Two triangles. Triangle 1 starts at index 3 and reads 4, 5, 6, so a hit nearest to its
    // corner 1 names vertex 5.
    const uint32_t indices[] = {0, 1, 2, 4, 5, 6};
    const float w = mesh.TakePickedHit(1, vec2(0.6f, 0.3f), vec3(1.0f, 2.0f, 3.0f), indices, 6);
    // The return value is the weight of the triangle's first corner: 1 − 0.6 − 0.3 = 0.1.
    EXPECT_NEAR(w, 0.1f, 1e-6f);
    EXPECT_EQ(mesh.GetPickedTriangle(), 1);
    EXPECT_EQ(mesh.GetPickedVertex(), 5);
    EXPECT_FLOAT_EQ(mesh.GetPickedWorldPoint().z, 3.0f);

    // A triangle past the index list keeps the triangle but names no vertex.
    EXPECT_NEAR(mesh.TakePickedHit(2, vec2(0.2f, 0.2f), vec3(0.0f, 0.0f, 0.0f), indices, 6), 0.6f, 1e-6f);
    // Triangle 2 would need indices 6 to 8 of a list of six. The weight 1 − 0.2 − 0.2 = 0.6 is
    // still returned, so a caller cannot tell from it that no vertex was found.
    EXPECT_EQ(mesh.GetPickedTriangle(), 2);
    EXPECT_EQ(mesh.GetPickedVertex(), -1);

    // A negative triangle means no hit: the weight is 0 and the earlier pick is cleared.
    EXPECT_EQ(mesh.TakePickedHit(-1, vec2(0.2f, 0.2f), vec3(0.0f, 0.0f, 0.0f), indices, 6), 0.0f);
    EXPECT_EQ(mesh.GetPickedTriangle(), -1);

    // Sets a fresh pick first, so that the −1 values below can come only from Deselect.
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
    // Turns the writes into plain pairs of corner and source, which can be compared with the
    // literal lists below.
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
    // Mode 5 writes just the swapped layer and mode 1 just the straight one. Swapping the last two
    // corners reverses the winding of the triangle.
    EXPECT_EQ(flat(MatMesh::PrintOverlayReferenceWrites(3, sources, 5)), (W{{0, 7}, {2, 8}, {1, 9}}));
    EXPECT_EQ(flat(MatMesh::PrintOverlayReferenceWrites(3, sources, 1)), (W{{0, 7}, {1, 8}, {2, 9}}));
    // Mode 2 asks for no writes, which gives an empty list and not an error.
    EXPECT_TRUE(MatMesh::PrintOverlayReferenceWrites(3, sources, 2).empty());
    EXPECT_EQ(flat(MatMesh::PatternReferenceWrites(3, sources, 0)), (W{{0, 7}, {1, 8}, {2, 9}}));
    EXPECT_EQ(flat(MatMesh::PatternReferenceWrites(3, sources, 1)), (W{{0, 7}, {2, 8}, {1, 9}}));
    // Null sources also give an empty list, so the count of 3 beside them is not trusted.
    EXPECT_TRUE(MatMesh::PatternReferenceWrites(3, nullptr, 1).empty());
}

// The same three coordinates go first through the static helper and then through a mesh read from
// text, and both must agree.
TEST(MatMeshDisplay, TrimCoordinatesFoldIntoTheirAtlasCell)
{
    const vec2 uvs[] = {{1.25f, -0.5f}, {0.0f, 1.0f}, {2.75f, 0.5f}};
    const std::vector<vec2> out = MatMesh::UnifiedUVsInCell(uvs, 3, vec2(0.5f, 0.0f), 0.5f, 0.25f, 1.0f);
    ASSERT_EQ(out.size(), 3u);
    // The whole part is dropped, the rest scaled and the cell's origin added: 1.25 leaves 0.25,
    // and 0.5 + 0.25 × 0.25 = 0.5625.
    EXPECT_FLOAT_EQ(out[0].x, 0.5625f);
    // The whole part is cut towards zero, so the sign stays: −0.5 × 0.5 = −0.25.
    EXPECT_FLOAT_EQ(out[0].y, -0.25f);
    EXPECT_FLOAT_EQ(out[1].x, 0.5f);
    // A coordinate of exactly 1 folds to 0 and lands on the cell's start, not on its far side.
    EXPECT_FLOAT_EQ(out[1].y, 0.0f);
    EXPECT_FLOAT_EQ(out[2].x, 0.6875f);
    EXPECT_FLOAT_EQ(out[2].y, 0.25f);
    // In a larger atlas the cell shrinks by its size.
    EXPECT_FLOAT_EQ(MatMesh::UnifiedUVsInCell(uvs, 1, vec2(0.5f, 0.0f), 0.5f, 0.25f, 2.0f)[0].x, 0.28125f);

    // A trim read with its texture pairs lays them into the cell as its
    // unified coordinates.
    ObjLoader loader;
    // The vt pairs repeat the coordinates above, and each corner of the face names its own pair,
    // so the expected results are the same.
    ASSERT_TRUE(loader.ReadText("v 0 0 0\nv 1 0 0\nv 0 1 0\nvt 1.25 -0.5\nvt 0 1\nvt 2.75 0.5\nf 1/1 2/2 3/3\n"));
    MatShape trim(loader, true, true);
    MatMesh* mesh = trim.GetMatMeshAt(0);
    mesh->ComputeUnifiedUVsInCell(vec2(0.5f, 0.0f), 0.5f, 0.25f, 1.0f);
    ASSERT_EQ(mesh->GetUnifiedUVs().size(), 3u);
    EXPECT_FLOAT_EQ(mesh->GetUnifiedUVs()[0].x, 0.5625f);
    EXPECT_FLOAT_EQ(mesh->GetUnifiedUVs()[2].y, 0.25f);
}

namespace {

// Two triangles over the edge from (0, 0, 0) to (0, 1, 0); the second's far
// corner sets the fold so that its normal's z is wanted.
struct Hinge {
    std::vector<vec3> positions;
    // The second triangle runs along the shared edge the opposite way, 1 to 0, which keeps the
    // winding of the two consistent and their normals comparable.
    std::vector<uint32_t> indices{0, 1, 2, 1, 0, 3};
    std::vector<uint32_t> edges{0, 1};
    // One list for each edge, holding the numbers of the triangles that meet there; this list runs
    // parallel to the vertex pairs in edges.
    std::vector<std::vector<uint32_t>> edgeTriangles{{0, 1}};

    // First normal (0.866, 0, 0.5): z = 0.5; second normal's z as given.
    explicit Hinge(float secondZ)
    {
        // Puts the far corner at distance 1 from the edge, so the second normal is (−s, 0,
        // secondZ) with length 1. secondZ must lie between −1 and 1, or the root is not a number.
        const float s = std::sqrt(1.0f - secondZ * secondZ);
        positions = {{0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {-0.5f, 0.0f, 0.866025f}, {secondZ, 0.0f, s}};
    }
    // The model matrix is the identity, so the positions are already in world space and just the
    // view changes.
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
    // Element 14 is the z translation of a column-major matrix.
    view[14] = -10.0f;
    // The normals' z values are 0.5 and −0.2, so one face looks towards the eye and the other
    // away, and the edge between them becomes a line of two points.
    const std::vector<vec3> lines = Hinge(-0.2f).Lines(view);
    ASSERT_EQ(lines.size(), 2u);
    // Pulled one unit towards the eye.
    EXPECT_NEAR(lines[0].x, 0.0f, 1e-5f);
    EXPECT_NEAR(lines[0].z, 1.0f, 1e-5f);
    // The direction from (0, 1, 0) to the eye is (0, −1, 10) with length √101, so one unit along
    // it lowers y by 1/√101 and raises z to 10/√101, about 0.995.
    EXPECT_NEAR(lines[1].y, 1.0f - 1.0f / std::sqrt(101.0f), 1e-5f);
    EXPECT_NEAR(lines[1].z, 10.0f / std::sqrt(101.0f), 1e-5f);

    // With z values of 0.5 and 0.3 both faces look towards the eye, so the edge is no outline.
    EXPECT_TRUE(Hinge(0.3f).Lines(view).empty());

    // An edge of one triangle, or tables that name vertices past the
    // positions, draw nothing.
    Hinge open(-0.2f);
    open.edgeTriangles = {{0}};
    EXPECT_TRUE(open.Lines(view).empty());
    Hinge bad(-0.2f);
    // Vertex 9 does not exist among the four positions; the edge has to be skipped before it is
    // read.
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
    // One array for two meshes is refused as a whole, so even the first mesh, which has a matching
    // array, stays empty.
    shape.SetUnifiedUVs({a}, {2});
    EXPECT_TRUE(shape.GetMatMeshAt(0)->GetUnifiedUVs().empty());
    // The second list gives the length of each array, since the arrays arrive as bare pointers.
    shape.SetUnifiedUVs({a, b}, {2, 1});
    EXPECT_EQ(shape.GetMatMeshAt(0)->GetUnifiedUVs().size(), 2u);
    ASSERT_EQ(shape.GetMatMeshAt(1)->GetUnifiedUVs().size(), 1u);
    EXPECT_FLOAT_EQ(shape.GetMatMeshAt(1)->GetUnifiedUVs()[0].y, 0.6f);
}

namespace {

// A render shape over a listed empty shape with one mesh of the class.
std::unique_ptr<MatShape> ShapeWithMesh(MatMesh* mesh)
{
    auto shape = std::make_unique<MatShape>();
    auto* geometry = new Shape();
    const float positions[] = {0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f};
    const uint32_t triangle[] = {0, 1, 2};
    geometry->BuildFromArrays(3, positions, nullptr, nullptr, {3}, {triangle});
    // The geometry goes into the Library's list as well as into the render shape, so it is
    // reachable from both.
    Library::GetInstance()->GetShapes().push_back(geometry);
    shape->SetShape(geometry);
    // The mesh's present material is handed back in, so the reset attaches the geometry without
    // asking for another material.
    mesh->Reset(nullptr, geometry->GetIndexedMeshes()[0], mesh->GetMaterial());
    shape->AddMatMesh(mesh);
    return shape;
}

} // namespace

// GetDrawState takes the pass and whether a shader is in use. The checks build on one another,
// because the mode and offset set on the plain shape stay in force for the following calls.
TEST(MatMeshDisplay, DrawStateOfThePasses)
{
    std::unique_ptr<MatShape> plain = ShapeWithMesh(new MatMesh);
    MatShapeDrawState state = plain->GetDrawState(3, false);
    EXPECT_TRUE(state.draw);
    EXPECT_EQ(state.cullMode, 0);
    EXPECT_FALSE(state.frontOnly);
    EXPECT_FALSE(state.polygonOffsetFill);

    // Lines without depth offset: back faces culled, the front drawn as lines.
    plain->SetRenderMode(6913);
    state = plain->GetDrawState(3, false);
    EXPECT_EQ(state.renderMode, 6913u);
    EXPECT_EQ(state.cullMode, 1);
    EXPECT_TRUE(state.frontOnly);

    // A thick region's offset: polygon offset without a shader, the uniform with one.
    plain->SetRenderMode(6914);
    plain->SetPolygonOffset(0.5f);
    state = plain->GetDrawState(3, false);
    EXPECT_TRUE(state.polygonOffsetFill);
    // The offset of 0.5 comes out negative in both factor and units, which in OpenGL moves the
    // filled faces nearer to the viewer.
    EXPECT_FLOAT_EQ(state.offsetFactor, -2.5f);
    EXPECT_FLOAT_EQ(state.offsetUnits, -0.5f);
    state = plain->GetDrawState(3, true);
    EXPECT_FALSE(state.polygonOffsetFill);
    EXPECT_TRUE(state.setPositionOffset);
    EXPECT_FLOAT_EQ(state.positionOffset, 0.5f);

    // The flag concerns pass 4 alone; pass 3 goes on drawing the same shape.
    plain->SetDrawnInPass4(false);
    EXPECT_FALSE(plain->GetDrawState(4, false).draw);
    EXPECT_TRUE(plain->GetDrawState(3, false).draw);
    // A render mode of 0 switches the shape off.
    plain->SetRenderMode(0);
    EXPECT_FALSE(plain->GetDrawState(3, false).draw);

    std::unique_ptr<MatShape> print = ShapeWithMesh(new PrintOverlayMatMesh);
    state = print->GetDrawState(3, false);
    EXPECT_TRUE(state.draw);
    // A print overlay has its own depth offset though none was set on the shape: −10 units without
    // a shader, or 1 as the position offset with one.
    EXPECT_FLOAT_EQ(state.offsetUnits, -10.0f);
    EXPECT_FLOAT_EQ(print->GetDrawState(3, true).positionOffset, 1.0f);
    EXPECT_FALSE(print->GetDrawState(4, false).draw);

    ClothControllerDisplayState& display = Library::GetInstance()->GetClothDisplayState();
    // The state is a reference into the Library, so a copy is kept and written back after each
    // change; otherwise later tests would see the altered settings.
    const ClothControllerDisplayState saved = display;
    display.SetRenderMode(2);
    EXPECT_FALSE(print->GetDrawState(3, false).draw);
    display = saved;
    // With true as the last argument the overlay is drawn or hidden by ShowButton, which is tried
    // in both positions.
    std::unique_ptr<MatShape> hole = ShapeWithMesh(new PrintOverlayMatMesh(nullptr, nullptr, nullptr, true));
    display.ShowButton = false;
    EXPECT_FALSE(hole->GetDrawState(3, false).draw);
    display.ShowButton = true;
    EXPECT_TRUE(hole->GetDrawState(3, false).draw);
    display = saved;

    // A mesh alone is not enough to draw: this shape was never given any geometry.
    MatShape without;
    without.AddMatMesh(new MatMesh);
    EXPECT_FALSE(without.GetDrawState(3, false).draw);
}

// A mesh belongs either to the transparent pass 1 or to the opaque pass 3, as the opaque and the
// highlighted mesh show from both sides.
TEST(MatMeshDisplay, MeshesSortIntoTheOpaqueAndTransparentPasses)
{
    MatMesh opaque;
    EXPECT_TRUE(opaque.DrawsInPass(3));
    EXPECT_FALSE(opaque.DrawsInPass(1));
    EXPECT_TRUE(opaque.DrawsInPass(4));

    MatMesh highlighted;
    highlighted.SetDisplayState(4);
    EXPECT_TRUE(highlighted.DrawsInPass(1));
    EXPECT_FALSE(highlighted.DrawsInPass(3));

    MatMesh seeThrough;
    seeThrough.GetMaterial()->SetColor(vec4(1.0f, 1.0f, 1.0f, 0.5f));
    // Compared with the material's own answer and not with a fixed value, so the test holds
    // whatever rule the material uses for transparency.
    EXPECT_EQ(seeThrough.NeedsTransparentPass(), seeThrough.GetMaterial()->IsTransparent());

    AvatarDisplayState& avatar = Library::GetInstance()->GetAvatarDisplayState();
    // This Library setting sends even an opaque mesh to the transparent pass. It is turned off
    // again so that the check after it fails pass 3 through the visibility alone.
    avatar.ShowJoint = true;
    EXPECT_TRUE(opaque.NeedsTransparentPass());
    avatar.ShowJoint = false;

    opaque.SetVisible(false);
    EXPECT_FALSE(opaque.DrawsInPass(3));

    // A selected plain mesh binds its material as selected (5).
    MatMesh selected;
    selected.SetDisplayState(0);
    selected.Select();
    // The bound state is worked out when asked for: selection turns 0 into 5 without overwriting
    // the stored 0, which is why deselecting gives 0 again.
    EXPECT_EQ(selected.GetBoundDisplayState(), 5u);
    selected.Deselect();
    EXPECT_EQ(selected.GetBoundDisplayState(), 0u);
}

TEST(MatMeshDisplay, MovesReachTheNodeOnlyForMeshesThatMayMove)
{
    Transformer3D node;
    // Released from their unique pointers, so this test must delete the three shapes itself at the
    // end.
    auto* trimShape = ShapeWithMesh(new TrimMatMesh).release();
    auto* plainShape = ShapeWithMesh(new MatMesh).release();
    auto* clothShape = ShapeWithMesh(new MatMesh).release();
    Controller cloth;
    // The controller is what marks this shape as cloth; its mesh is an ordinary MatMesh like the
    // one in the plain shape.
    clothShape->GetShape()->SetController(&cloth);
    for (MatShape* shape : {trimShape, plainShape, clothShape})
        ASSERT_TRUE(node.AddSceneObject(shape));

    // A mesh without a node moves nothing and does not fail.
    MatMesh loose;
    loose.Translate(vec3(1.0f, 0.0f, 0.0f), false);

    // All three shapes hang on one node, so moves through different meshes add up there: x = 10
    // from the plain mesh and y = 5 from the trim.
    plainShape->GetMatMeshAt(0)->Translate(vec3(10.0f, 0.0f, 0.0f), false);
    EXPECT_FLOAT_EQ(node.GetWorldPosition().x, 10.0f);
    trimShape->GetMatMeshAt(0)->Translate(vec3(0.0f, 5.0f, 0.0f), false);
    EXPECT_FLOAT_EQ(node.GetWorldPosition().y, 5.0f);
    // Cloth follows its controller, never a direct move.
    EXPECT_FALSE(clothShape->GetMatMeshAt(0)->CanTransformDirectly());
    clothShape->GetMatMeshAt(0)->Translate(vec3(100.0f, 0.0f, 0.0f), false);
    EXPECT_FLOAT_EQ(node.GetWorldPosition().x, 10.0f);
    EXPECT_FALSE(clothShape->GetMatMeshAt(0)->IsGlued());
    // Gluing without a pattern returns null, and the mesh was not glued before either.
    EXPECT_EQ(clothShape->GetMatMeshAt(0)->GlueToPattern(nullptr, 0, vec3(1.0f, 0.0f, 0.0f), nullptr), nullptr);
    // The geometry is also listed in the Library and could outlive this test, so the pointer to
    // the local controller is taken out first.
    clothShape->GetShape()->SetController(nullptr);
    for (MatShape* shape : {trimShape, plainShape, clothShape})
        shape->DetachFromParent();
    // Deleted only after they are detached, so the node, which is destroyed later, is not left
    // holding pointers to them.
    delete trimShape;
    delete plainShape;
    delete clothShape;
}

// A click without the toggle always ends selected, even when repeated; a click with it flips the
// present state.
TEST(MatMeshDisplay, ClicksSelectAndToggle)
{
    MatMesh mesh;
    mesh.SelectByClick(false);
    EXPECT_TRUE(mesh.IsSelected());
    mesh.SelectByClick(false);
    EXPECT_TRUE(mesh.IsSelected());
    mesh.SelectByClick(true);
    EXPECT_FALSE(mesh.IsSelected());
    mesh.SelectByClick(true);
    EXPECT_TRUE(mesh.IsSelected());
}

namespace {

// A 100 × 100 pattern, a one-triangle cloth shape of it and the render shape
// over that: the render mesh finds its pattern through the cloth shape.
struct PatternRenderShape {
    // Pieces take the Library's current fabric when made.
    static bool EnsureFabric()
    {
        // Creates a default fabric only if none is current, so repeated fixtures share one.
        if (!Library::GetInstance()->GetCurrentFabric())
            Library::GetInstance()->CreateDefaultFabric();
        return true;
    }

    // Four corners as x, y, z triples in the plane z = 0. The single front triangle uses the first
    // three, so the fourth belongs to no face.
    static constexpr float kCorners[] = {0, 0, 0, 100, 0, 0, 100, 100, 0, 0, 100, 0};
    static constexpr uint32_t kFront[] = {0, 1, 2};

    // Members are initialised in the order they are declared. This one must stay ahead of the
    // pattern, whose construction needs a current fabric; the function returns true just so that
    // it can run here.
    bool fabric = EnsureFabric();
    Pattern pattern{std::vector<vec2>{vec2(0, 0), vec2(100, 0), vec2(100, 100), vec2(0, 100)}};
    // The cloth takes the pattern's address, and the shape below takes those of the cloth and the
    // materials, so each has to be declared after what it points to. Copying the struct would
    // leave these pointers on the old object.
    ClothShape cloth{4, kCorners, nullptr, nullptr, {3}, {kFront}, nullptr, &pattern, &pattern};
    const std::vector<Material*> materials{Library::GetInstance()->NewMaterial()};
    MatShape shape{&cloth, &materials, nullptr};
};

} // namespace

TEST(MatMeshDisplay, PatternAndPrintMeshesSelectTheirTwoDimensionalElement)
{
    PatternRenderShape piece;
    Pattern& pattern = piece.pattern;
    // The shape chooses the mesh class itself; the cast proves that cloth with a pattern gets a
    // PatternMatMesh.
    auto* mesh = dynamic_cast<PatternMatMesh*>(piece.shape.GetMatMeshAt(0));
    ASSERT_NE(mesh, nullptr);
    ASSERT_EQ(mesh->GetPattern(), &pattern);
    mesh->SelectByClick(false);
    EXPECT_TRUE(pattern.IsSelected());
    EXPECT_TRUE(mesh->IsSelected());
    // The qualified call bypasses the override and reads the mesh's own flag, which stays false
    // because the selection is held by the pattern.
    EXPECT_FALSE(mesh->Element::IsSelected());
    const uint32_t indices[] = {0, 1, 2};
    mesh->TakePickedHit(0, vec2(0.2f, 0.2f), vec3(0.0f, 0.0f, 0.0f), indices, 3);
    // Toggling off deselects the pattern and also drops the pick made just before.
    mesh->SelectByClick(true);
    EXPECT_FALSE(pattern.IsSelected());
    EXPECT_EQ(mesh->GetPickedTriangle(), -1);

    // Without a print the overlay has no selection.
    PrintOverlayMatMesh print;
    print.Select();
    EXPECT_FALSE(print.IsSelected());
}

TEST(MatMeshDisplay, PatternShapesShowByTheirPatternsDisplayFlag)
{
    PatternRenderShape piece;
    Pattern& pattern = piece.pattern;
    MatShape& shape = piece.shape;

    // Hiding the shape writes the pattern's flag, and the mesh then reports itself hidden as well.
    shape.SetVisible(false);
    EXPECT_FALSE(pattern.GetDisplayFlag());
    EXPECT_FALSE(shape.IsVisible());
    EXPECT_FALSE(shape.GetMatMeshAt(0)->IsVisible());
    // The pattern's flag decides, whatever the shape's own says.
    pattern.SetDisplayFlag(true);
    EXPECT_TRUE(shape.IsVisible());
    // The shape's own flag is still false from the earlier call, which shows that SetVisible
    // stored it too although it no longer decides.
    EXPECT_FALSE(shape.Element::IsVisible());
    shape.SetVisible(true);
    EXPECT_TRUE(shape.GetMatMeshAt(0)->IsVisible());

    // A plain shape answers by its own flag.
    MatShape plain(std::vector<vec3>{vec3(0, 0, 0), vec3(1, 0, 0), vec3(0, 1, 0)}, {0, 1, 2});
    // There is no pattern here, so the shape's own flag decides and its mesh follows it.
    plain.SetVisible(false);
    EXPECT_FALSE(plain.IsVisible());
    EXPECT_FALSE(plain.GetMatMeshAt(0)->IsVisible());
}
