// Render meshes following simulated and skinned vertices, blending, the
// stitch-model fit, the skin hand-over and ray picks of an index list.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Simulation/Base/MatrixMath.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/Cloth/Trim/ButtonHead.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/Mesh/Shape.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "Source/Ingredient/Simulate/ClothShape.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "support/SquarePattern.h"
#include "support/TestEnvironment.h"

using namespace Quilvane;

namespace {

// Two triangles of the unit square in the z = 0 plane, or the square at a
// given height.
void BuildSquare(Shape& shape, float z = 0.0f)
{
    // The corners run counter-clockwise seen from above, so the computed normals point along +z;
    // the overlay test relies on this.
    const float positions[] = {0, 0, z, 1, 0, z, 1, 1, z, 0, 1, z};
    static const uint32_t indices[] = {0, 1, 2, 0, 2, 3};
    shape.BuildFromArrays(4, positions, nullptr, nullptr, {6}, {indices});
}

// Copies the three floats out, so the result is not affected by later updates of the stream.
vec3 PositionOf(const Shape& shape, uint32_t i)
{
    const float* p = shape.GetPositionData() + size_t(i) * 3;
    return vec3(p[0], p[1], p[2]);
}

void ExpectNear(const vec3& a, const vec3& b, float tolerance = 1e-5f)
{
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

// What the placement hook saw on its last call, plus how often it ran. It lives outside the test
// because the hook is a plain function and cannot carry state of its own.
struct PlacementCall {
    ButtonHead* button = nullptr;
    int face = -1;
    bool freshPoint = false;
    int calls = 0;
};
PlacementCall placementCall;

// Takes the place of the real placement computation. It notes the arguments and writes a shift
// that would be easy to see if it ever reached the vertices.
void RecordPlacement(ButtonHead& button, mat4& placement, int face, ParametricPoint& point)
{
    placementCall.button = &button;
    placementCall.face = face;
    placementCall.freshPoint = !point.IsValid();
    ++placementCall.calls;
    placement = Mat4Translation(vec3(1.0f, 2.0f, 3.0f));
}

} // namespace

// A button's frame recomputes its placement (face 0, a fresh point) through
// the one placement computation; its render positions stay in its model.
TEST(ShapeVertexUpdates, ButtonsRecomputeTheirPlacementInsteadOfFollowingThePattern)
{
    Library::GetInstance()->AddFabric(std::make_shared<Fabric>(), false, false);
    ButtonHead button;
    Shape shape;
    BuildSquare(shape);
    // The record is shared at file level, so it is reset before use in case an earlier run left
    // values in it.
    placementCall = PlacementCall();
    // With no hook set there is nothing to compute the placement, so the call reports false.
    EXPECT_FALSE(shape.UpdateButtonPlacement(button));
    EXPECT_EQ(placementCall.calls, 0);

    ButtonHead::SetPlacementHook(&RecordPlacement);
    EXPECT_TRUE(shape.UpdateButtonPlacement(button));
    // Removed before the checks, so the hook is gone even if one of them fails.
    ButtonHead::SetPlacementHook(nullptr);
    EXPECT_EQ(placementCall.calls, 1);
    EXPECT_EQ(placementCall.button, &button);
    EXPECT_EQ(placementCall.face, 0);
    EXPECT_TRUE(placementCall.freshPoint);
    // Had the shift (1, 2, 3) been applied to the vertices, this corner would stand at (2, 3, 3).
    ExpectNear(PositionOf(shape, 2), vec3(1, 1, 0));
}

TEST(ShapeVertexUpdates, RenderVerticesFollowTheirMappedSourceVertices)
{
    Shape shape;
    BuildSquare(shape);
    shape.GetRenderToPatternMap() = {2, 0, 1, 7}; // 7 lies past the points
    const std::vector<vec3> simulated = {vec3(5, 0, 0), vec3(6, 0, 0), vec3(7, 0, 0)};
    // Vertex i takes the point that its map entry names: entry 2 gives x = 7, entry 0 gives 5 and
    // entry 1 gives 6. The count of 3 is what lets the call reject entry 7.
    shape.UpdatePositionsFromPoints(simulated.data(), 3);
    ExpectNear(PositionOf(shape, 0), vec3(7, 0, 0));
    ExpectNear(PositionOf(shape, 1), vec3(5, 0, 0));
    ExpectNear(PositionOf(shape, 2), vec3(6, 0, 0));
    // An unmapped vertex keeps its place.
    ExpectNear(PositionOf(shape, 3), vec3(0, 1, 0));

    // Several render vertices may follow one physical vertex: here the first two share vertex 1
    // and the last two vertex 0.
    shape.GetRenderToPhysicalMap() = {1, 1, 0, 0};
    const std::vector<vec3> skin = {vec3(1, 2, 3), vec3(4, 5, 6)};
    const std::vector<vec3> skinNormals = {vec3(0, 0, 2), vec3(3, 0, 0)};
    // The normals are looked up through the same map and brought to unit length, so (3, 0, 0)
    // arrives at vertex 0 as (1, 0, 0) and (0, 0, 2) at vertex 3 as (0, 0, 1).
    shape.FollowPhysicalVertices(skin.data(), skinNormals.data(), 2);
    ExpectNear(PositionOf(shape, 0), vec3(4, 5, 6));
    ExpectNear(PositionOf(shape, 3), vec3(1, 2, 3));
    const float* normals = shape.GetNormalData();
    ExpectNear(vec3(normals[0], normals[1], normals[2]), vec3(1, 0, 0));
    ExpectNear(vec3(normals[9], normals[10], normals[11]), vec3(0, 0, 1));
}

TEST(ShapeVertexUpdates, BlendingIsLinearInsideTheIntervalAndCopiesOutside)
{
    Shape a, b, blended;
    BuildSquare(a, 0.0f);
    BuildSquare(b, 10.0f);
    // Starts at a height that no case expects, so a blend that wrote nothing would be noticed at
    // once.
    BuildSquare(blended, -3.0f);
    struct Case {
        float timeA, timeB, time, z;
    };
    // At time 1.25 between 1 and 2 the weight is 0.25, and 0.25 x 10 gives 2.5. Times before the
    // first shape or after the second take that shape's positions unchanged instead of
    // extrapolating.
    const Case cases[] = {
        {1.0f, 2.0f, 0.5f, 0.0f},
        {1.0f, 2.0f, 1.0f, 0.0f},
        {1.0f, 2.0f, 1.25f, 2.5f},
        {1.0f, 2.0f, 2.0f, 10.0f},
        {1.0f, 2.0f, 3.0f, 10.0f},
        // Both shapes at the same time: the first shape, never 0 ÷ 0.
        {1.0f, 1.0f, 1.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.timeA << " " << c.timeB << " " << c.time);
        blended.BlendPositions(a, c.timeA, b, c.timeB, c.time);
        for (uint32_t i = 0; i < 4; ++i) {
            // Checked apart from the height so that a division by an empty interval shows up as
            // what it is.
            EXPECT_FALSE(std::isnan(PositionOf(blended, i).z));
            EXPECT_FLOAT_EQ(PositionOf(blended, i).z, c.z);
        }
    }
    Shape other;
    const float three[] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    const uint32_t triangle[] = {0, 1, 2};
    other.BuildFromArrays(3, three, nullptr, nullptr, {3}, {triangle});
    // Four vertices cannot be paired with three, so the target keeps the positions that the last
    // case left in it.
    blended.BlendPositions(a, 0.0f, other, 1.0f, 0.5f);
    EXPECT_FLOAT_EQ(PositionOf(blended, 0).z, 0.0f) << "shapes of other counts change nothing";
}

TEST(ShapeVertexUpdates, StitchModelFitsItsRectangleAboveThePattern)
{
    Shape model;
    // A box 2 wide (x), 4 long (y), 1 thick (z).
    const float positions[] = {0, 0, 0, 2, 0, 0, 2, 4, 0, 0, 4, 0, 0, 0, 1, 2, 0, 1, 2, 4, 1, 0, 4, 1};
    // Only the bottom and top faces are listed; the fit is judged by the extent of the vertices,
    // so the sides are not needed.
    const uint32_t indices[] = {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7};
    model.BuildFromArrays(8, positions, nullptr, nullptr, {12}, {indices});
    // A copy, since the fit rewrites the positions in place and a pointer would show the new
    // values.
    const std::vector<float> before(model.GetPositionData(), model.GetPositionData() + 24);

    // The first two corners coincide, so the rectangle has no length direction to align the model
    // with. A refused fit must leave each coordinate untouched.
    EXPECT_FALSE(model.FitToRectangle({vec2(1, 1), vec2(1, 1), vec2(3, 1), vec2(3, 1)}));
    EXPECT_EQ(std::vector<float>(model.GetPositionData(), model.GetPositionData() + 24), before);

    // A flat model would be scaled by a division by zero: refused.
    Shape flat;
    BuildSquare(flat);
    EXPECT_FALSE(flat.FitToRectangle({vec2(10, 0), vec2(16, 0), vec2(16, 2), vec2(10, 2)}));
    // The flat model still spans the unit square, so the refusal came before its positions were
    // changed.
    EXPECT_FLOAT_EQ(flat.GetMax(0), 1.0f);

    // Along x from (10, 0): length 6, width 2, centred on (13, 1).
    ASSERT_TRUE(model.FitToRectangle({vec2(10, 0), vec2(16, 0), vec2(16, 2), vec2(10, 2)}));
    // The lowest point ends slightly above the pattern plane instead of in it.
    EXPECT_NEAR(model.GetMin(2), 0.1f, 1e-5f);
    EXPECT_NEAR(model.GetExtent(0), 6.0f, 1e-4f);
    EXPECT_NEAR(model.GetCenter().x, 13.0f, 1e-4f);
    EXPECT_NEAR(model.GetCenter().y, 1.0f, 1e-4f);
}

TEST(ShapeVertexUpdates, TriangleMeshHandOverSharesFreshNormalsAndMakesTheIdentityMap)
{
    Shape lines;
    const float ends[] = {0, 0, 0, 1, 0, 0};
    const uint32_t segment[] = {0, 1};
    lines.SetPositions(2, ends);
    lines.AddIndexedMesh(new IndexedMesh(&lines, IndexedMesh::Lines, 2, segment, false));
    std::vector<float> positions;
    std::vector<uint32_t> triangles;
    // A mesh of line segments has no triangles to hand over, so the export is refused.
    EXPECT_FALSE(lines.ExportTriangleMesh(nullptr, positions, triangles, true));

    Shape square;
    BuildSquare(square);
    ASSERT_TRUE(square.ExportTriangleMesh(nullptr, positions, triangles, true));
    // Four vertices of three floats each.
    EXPECT_EQ(positions.size(), 12u);
    EXPECT_EQ(triangles, std::vector<uint32_t>({0, 1, 2, 0, 2, 3}));
    // The square had no map of its own; the export makes one in which each render vertex is its
    // own physical vertex.
    EXPECT_EQ(square.GetRenderToPhysicalMap(), std::vector<uint32_t>({0, 1, 2, 3}));
    EXPECT_EQ(square.GetNormalCount(), 4u);
    // The normals share the position indices, so a position index also finds its normal.
    EXPECT_TRUE(square.GetIndexedMeshes()[0]->NormalRefersToPositions());
}

TEST(ShapeVertexUpdates, SurfaceOffsetPushesAlongTheNormals)
{
    ClothShape cloth;
    BuildSquare(cloth);
    // One offset per vertex. The setter receives only a pointer, so the array must cover all four
    // vertices of the cloth.
    const float offsets[] = {1.0f, 2.0f, 0.0f, -1.0f};
    cloth.SetSurfaceOffsets(offsets);
    // Deliberately not of unit length: an offset of 1 must move a vertex by 1 and not by 5, so the
    // direction has to be normalised first.
    const std::vector<vec3> normals(4, vec3(0, 0, 5));
    cloth.ApplySurfaceOffset(normals.data());
    EXPECT_FLOAT_EQ(PositionOf(cloth, 0).z, 1.0f);
    EXPECT_FLOAT_EQ(PositionOf(cloth, 1).z, 2.0f);
    EXPECT_FLOAT_EQ(PositionOf(cloth, 2).z, 0.0f);
    EXPECT_FLOAT_EQ(PositionOf(cloth, 3).z, -1.0f);
}

TEST(ShapeVertexUpdates, PickFindsTheFaceThenTheNearestEdge)
{
    Shape square;
    BuildSquare(square);
    IndexedMesh* mesh = square.GetIndexedMeshes()[0];
    vec3 hit;
    // Straight down through (0.75, 0.25): the first triangle.
    EXPECT_EQ(mesh->Pick(vec3(0.75f, 0.25f, 5), vec3(0, 0, -1), Mat4Identity(), hit, nullptr), 0);
    // The hit is not a point in space: x and y are the weights of the triangle's second and third
    // corners, and z is the distance along the ray. In (0,0), (1,0), (1,1) the point (0.75, 0.25)
    // is 0.5 x (1,0) + 0.25 x (1,1), and the ray starts 5 above the plane.
    EXPECT_NEAR(hit.x, 0.5f, 1e-5f);
    EXPECT_NEAR(hit.y, 0.25f, 1e-5f);
    EXPECT_NEAR(hit.z, 5.0f, 1e-5f);
    // Through (0.25, 0.75): the second one.
    EXPECT_EQ(mesh->Pick(vec3(0.25f, 0.75f, 5), vec3(0, 0, -1), Mat4Identity(), hit, nullptr), 1);
    // Placed by a matrix: one unit further along x.
    const mat4 shifted = Mat4Translation(vec3(1, 0, 0));
    // Moved back by the matrix, x = 1.75 is 0.75 in the mesh's own space, so the same triangle
    // answers.
    EXPECT_EQ(mesh->Pick(vec3(1.75f, 0.25f, 5), vec3(0, 0, -1), shifted, hit, nullptr), 0);

    // Beside the bottom edge (0,0)-(1,0): its triangle, with v = 0.
    EXPECT_EQ(mesh->Pick(vec3(0.25f, -0.1f, 5), vec3(0, 0, -1), Mat4Identity(), hit, nullptr), 0);
    EXPECT_NEAR(hit.x, 0.25f, 1e-5f);
    EXPECT_EQ(hit.y, 0.0f);
    // With a camera an edge counts only within 8 pixels of the ray.
    Camera camera;
    camera.SetViewportSize(0, 0, 400, 300);
    camera.SetPosition(vec3(0.5f, 0.5f, 40.0f));
    // The world size of one pixel at the edge, so that the offsets below can be stated in pixels
    // whatever the camera's settings are.
    const float pixel = camera.PixelSizeAt(vec3(0.25f, 0, 0), 1.0f);
    // With a size of 0 both offsets would vanish and the two picks below could not differ.
    ASSERT_GT(pixel, 0.0f);
    EXPECT_EQ(mesh->Pick(vec3(0.25f, -5 * pixel, 5), vec3(0, 0, -1), Mat4Identity(), hit, &camera), 0);
    EXPECT_EQ(hit.y, 0.0f);
    // Ten pixels lie outside the limit of 8 that five pixels stay within, so the same edge no
    // longer counts.
    EXPECT_EQ(mesh->Pick(vec3(0.25f, -10 * pixel, 5), vec3(0, 0, -1), Mat4Identity(), hit, &camera), -1);
    // Behind the origin nothing counts.
    EXPECT_EQ(mesh->Pick(vec3(0.75f, 0.25f, 5), vec3(0, 0, 1), Mat4Identity(), hit, nullptr), -1);

    Shape lines;
    const float ends[] = {0, 0, 0, 1, 0, 0};
    const uint32_t segment[] = {0, 1};
    lines.SetPositions(2, ends);
    lines.AddIndexedMesh(new IndexedMesh(&lines, IndexedMesh::Lines, 2, segment, false));
    // The ray passes straight through the segment, yet a line mesh has no faces to report.
    EXPECT_EQ(lines.GetIndexedMeshes()[0]->Pick(vec3(0.5f, 0, 5), vec3(0, 0, -1), Mat4Identity(), hit, nullptr), -1);
}

TEST(ShapeVertexUpdates, ClothTakesTexCoordsFromItsPatternsOutlineRectangle)
{
    // A pattern takes the document's first fabric.
    Library::GetInstance()->AddFabric(std::make_shared<Fabric>(), false, false);
    Pattern pattern(QuilvanixTest::kSquare);
    QuilvanixTest::GiveSquareMesh(pattern);
    // Vertex 0 lies at (0, 0) here but is mapped to pattern vertex 2 below. If the coordinates
    // came from these positions instead of the pattern, the result would be different.
    const float positions[] = {0, 0, 5, 100, 0, 5, 100, 100, 5, 0, 100, 5};
    // The value 9 cannot arise from the outline rectangle, so it marks the set that was passed in.
    const float coordinates[] = {9, 9, 9, 9, 9, 9, 9, 9};
    const uint32_t toPattern[] = {2, 1, 0, 3};
    const uint32_t indices[] = {0, 1, 2, 0, 2, 3};
    ClothShape cloth(4, positions, nullptr, coordinates, nullptr, toPattern, {6}, {indices}, &pattern, &pattern, {}, {},
                     false);
    ASSERT_EQ(cloth.GetTexCoordSourceCount(), 3);
    EXPECT_EQ(cloth.GetSource(cloth.GetTexCoordSourceIndex(2))->GetPurpose(), Source::PurposePatternTexCoords);
    EXPECT_EQ(cloth.GetIndexedMeshes()[0]->GetTexCoordSetCount(), 3u);
    // Each pattern vertex is expressed as a fraction of the outline rectangle, which runs from 0
    // to 100. Render vertex 0 follows pattern vertex 2 at (100, 100) and so gets (1, 1); render
    // vertex 2 follows vertex 0 and gets (0, 0).
    const std::vector<float> expected = {1, 1, 1, 0, 0, 0, 0, 1};
    EXPECT_EQ(std::vector<float>(cloth.GetTexCoordData(2), cloth.GetTexCoordData(2) + 8), expected);
    EXPECT_EQ(cloth.GetTexCoordData(0)[0], 9.0f) << "the fabric's own set stays";

    // A later run rewrites the same set.
    cloth.GetRenderToPatternMap() = {0, 1, 2, 3};
    cloth.UpdateTextureCoordinates();
    // The count must not grow, or each update would add another stream to the shape.
    ASSERT_EQ(cloth.GetTexCoordSourceCount(), 3);
    EXPECT_EQ(std::vector<float>(cloth.GetTexCoordData(2), cloth.GetTexCoordData(2) + 4),
              std::vector<float>({0, 0, 1, 0}));

    // A print's cloth shape takes no pattern-space set.
    ClothShape print(4, positions, nullptr, coordinates, nullptr, toPattern, {6}, {indices}, nullptr, &pattern, {}, {},
                     false);
    EXPECT_EQ(print.GetTexCoordSourceCount(), 2);
}

TEST(ShapeVertexUpdates, PrintOverlayFollowsItsBindingRecordsInTwoLayers)
{
    Library::GetInstance()->AddFabric(std::make_shared<Fabric>(), false, false);
    Pattern pattern(QuilvanixTest::kSquare);
    QuilvanixTest::GiveSquareMesh(pattern); // simulated at z = 5
    // Serves as the pattern's render mesh; its normals give the direction in which the offsets
    // below push.
    Shape reference;
    BuildSquare(reference); // normals (0, 0, 1)
    MatShape material;
    material.SetShape(&reference);
    pattern.SetRenderMesh(&material);

    // Two render vertices per layer: one on simulated vertex 2, one in the
    // middle of triangle (0, 1, 2).
    ShapeBindingRecord records[4];
    // The whole weight on one vertex places the render vertex exactly on simulated vertex 2.
    records[0].vertex[0] = 2, records[0].vertex[1] = 0, records[0].vertex[2] = 1;
    records[0].weight[0] = 1.0f;
    records[1].vertex[0] = 0, records[1].vertex[1] = 1, records[1].vertex[2] = 2;
    records[1].weight[0] = records[1].weight[1] = records[1].weight[2] = 1.0f / 3.0f;
    // All zero, so whatever the checks find must have been written by the update.
    const float positions[12] = {};
    const uint32_t indices[] = {0, 1, 2, 1, 3, 2};
    // Two index lists make two layers, so the four vertices are split into a front half and a back
    // half of two each.
    ClothShape print(4, positions, nullptr, nullptr, {3, 3}, {indices, indices + 3}, records, nullptr, &pattern);
    print.UpdateFromCloth(0, nullptr, 0);
    ExpectNear(PositionOf(print, 0), vec3(100, 100, 5));
    // The mean of (0, 0), (100, 0) and (100, 100) is (200/3, 100/3); the looser tolerance allows
    // for rounding of the thirds.
    ExpectNear(PositionOf(print, 1), vec3(200.0f / 3.0f, 100.0f / 3.0f, 5), 1e-4f);
    // Vertices 2 and 3 are the back layer and repeat the front positions as long as no offsets are
    // given.
    ExpectNear(PositionOf(print, 2), PositionOf(print, 0));
    ExpectNear(PositionOf(print, 3), PositionOf(print, 1));

    // Offsets push the back copies away along the normals.
    const float offsets[] = {0.0f, 0.0f, -1.0f, -1.0f};
    print.UpdateFromCloth(0, offsets, 0);
    // The offset -1 along (0, 0, 1) lowers the back copy from 5 to 4, while the front copy with
    // offset 0 stays at 5.
    EXPECT_FLOAT_EQ(PositionOf(print, 2).z, 4.0f);
    EXPECT_FLOAT_EQ(PositionOf(print, 0).z, 5.0f);
    // The pattern was declared before the material and outlives it, so the pointer is taken back
    // before the material is destroyed.
    pattern.SetRenderMesh(nullptr);
}
