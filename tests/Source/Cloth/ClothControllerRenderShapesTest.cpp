#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "Simulation/Base/MatrixMath.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/Cloth/ClothController.h"
#include "Source/Cloth/Trim/ButtonHead.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/IndexedMesh.h"
#include "Source/Ingredient/Mesh/MatMesh.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/Simulate/ClothControllerDisplayState.h"
#include "Source/Ingredient/Simulate/ClothShape.h"
#include "Source/Ingredient/Transform/Transformer3D.h"
#include "Source/PatternEditor/Fabric/PrintTexture.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/ThickParametricLine.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Stitch/StitchProperty.h"
#include "Source/PatternEditor/Stitch/TopStitchStyleProperty.h"
#include "tests/Source/PatternEditor/Pattern/PatternTopologyFixtures.h"
#include "tests/support/SquarePattern.h"

using namespace Quilvane;

namespace {

// A 10 × 10 vertex grid (100 mesh vertices) whose four outline lines hold
// its border, 10 mesh points each (40 in all).
class ClothControllerRenderShapesTest : public QuilvanixTest::PatternMeshTest {
protected:
    std::unique_ptr<Pattern> grid;
    std::vector<std::unique_ptr<Line>> lines;
    std::unique_ptr<ClothController> cloth;
    int savedMode = 0;

    void SetUp() override
    {
        PatternMeshTest::SetUp();
        savedMode = Display().GetClothRenderMode();
        grid = QuilvanixTest::MakeGridPattern(10, 10.0f);
        grid->GetLineList().clear();
        std::vector<std::vector<uint32_t>> sides(4);
        for (uint32_t i = 0; i < 10; ++i) {
            sides[0].push_back(i); // bottom, left to right
            sides[1].push_back(9 + 10 * i); // right, upwards
            sides[2].push_back(99 - i); // top, right to left
            sides[3].push_back(90 - 10 * i); // left, downwards
        }
        for (auto& points : sides) {
            lines.push_back(std::make_unique<Line>());
            lines.back()->GetMeshPointIndices() = points;
            grid->GetLineList().push_back(lines.back().get());
        }
        ClothItems items;
        items.GetPatterns().push_back(grid.get());
        cloth = std::make_unique<ClothController>(items, std::vector<Mesh*>{}, DeforQuilvaneProperty());
    }

    void TearDown() override
    {
        Display().SetRenderMode(savedMode);
        grid->SetRenderMesh(nullptr);
        cloth.reset();
        grid->GetLineList().clear();
    }

    static ClothControllerDisplayState& Display() { return Library::GetInstance()->GetClothDisplayState(); }

    // An inner shape whose one line runs 31 -> 32 -> 33 along y = 30, both
    // segments marked.
    Shape2D* AddFoldLine()
    {
        Shape2D* inner = QuilvanixTest::AddInner(*grid, QuilvanixTest::Rect(10, 25, 30, 35));
        for (Line* line : inner->GetLineList())
            line->GetMeshPointIndices().clear();
        Line* fold = inner->GetLineList().front();
        fold->GetMeshPointIndices() = {31, 32, 33};
        fold->GetMeshEdgeFlags() = {false, true, true};
        return inner;
    }

    const ClothShape& ShapeOf(MatShape* shape) { return *dynamic_cast<ClothShape*>(shape->GetShape()); }
};

} // namespace

TEST_F(ClothControllerRenderShapesTest, ThickModeAddsBackAndRimVertices)
{
    struct Case {
        int mode;
        uint32_t vertices;
        size_t indexLists;
    };
    for (const Case& c : {Case{1, 100u, 1u}, Case{0, 200u + 40u * 19u, 3u}}) {
        SCOPED_TRACE(c.mode);
        Display().SetRenderMode(c.mode);
        MatShape* shape = cloth->BuildPatternShape(grid.get());
        ASSERT_NE(shape, nullptr);
        EXPECT_EQ(shape->GetVertexCount(), c.vertices);
        const ClothShape& clothShape = ShapeOf(shape);
        ASSERT_EQ(clothShape.GetIndexedMeshes().size(), c.indexLists);
        EXPECT_EQ(clothShape.GetIndexedMeshes()[0]->GetIndexCount(), 3u * grid->GetTriangleCount3D());
        EXPECT_EQ(shape->GetMatMeshCount(), c.indexLists);
    }
    // The thick mode's example: 960 vertices.
    EXPECT_EQ(cloth->BuildPatternShape(grid.get())->GetVertexCount(), 960u);
}

TEST_F(ClothControllerRenderShapesTest, BackFacesReverseAndRimsFollowTheLines)
{
    Display().SetRenderMode(0);
    ClothController::RenderIndexRecord triangles;
    triangles.primitiveCount = grid->GetTriangleCount3D();
    triangles.frontVertexCount = 100;
    triangles.ringSize = 40;
    cloth->BuildRenderIndices(triangles, grid.get());
    ASSERT_EQ(triangles.arrays.size(), 3u);
    const std::vector<uint32_t>& front = triangles.arrays[0];
    const std::vector<uint32_t>& back = triangles.arrays[1];
    ASSERT_EQ(front.size(), back.size());
    EXPECT_EQ(back[0], front[0] + 100);
    EXPECT_EQ(back[1], front[2] + 100);
    EXPECT_EQ(back[2], front[1] + 100);
    // Four lines of 9 segments, 18 ring steps, two triangles each.
    EXPECT_EQ(triangles.arrays[2].size(), 4u * 9u * 18u * 6u);
    EXPECT_EQ(triangles.groupCounts,
              (std::vector<uint32_t>{uint32_t(front.size()), uint32_t(front.size()), 4u * 9u * 18u * 6u}));
    for (uint32_t index : triangles.arrays[2]) {
        EXPECT_GE(index, 200u);
        EXPECT_LT(index, 960u);
    }

    // A quad (a, b, c, d) backs as (a, d, c, b) + F; one line of three
    // points gives 2 × 18 rim quads.
    grid->baQuad = {0, 1, 11, 10};
    grid->uiQuadCount = 1;
    grid->GetLineList().resize(1);
    lines[0]->GetMeshPointIndices() = {0, 1, 2};
    ClothController::RenderIndexRecord quads;
    quads.primitiveSize = 4;
    quads.primitiveCount = 1;
    quads.frontVertexCount = 100;
    quads.ringSize = 3;
    cloth->BuildRenderIndices(quads, grid.get());
    ASSERT_EQ(quads.arrays.size(), 3u);
    EXPECT_EQ(quads.arrays[1], (std::vector<uint32_t>{100, 110, 111, 101}));
    EXPECT_EQ(quads.arrays[2].size(), 144u);
    EXPECT_TRUE(quads.secondCounts.empty());
}

TEST_F(ClothControllerRenderShapesTest, SinglePointLineGetsRimVerticesButNoFaces)
{
    Display().SetRenderMode(0);
    lines[1]->GetMeshPointIndices() = {9};
    EXPECT_EQ(ClothController::CountRimPoints(*grid), 31u);
    ClothController::RenderIndexRecord record;
    record.primitiveCount = grid->GetTriangleCount3D();
    record.frontVertexCount = 100;
    record.ringSize = 31;
    cloth->BuildRenderIndices(record, grid.get());
    ASSERT_EQ(record.arrays.size(), 3u);
    EXPECT_EQ(record.arrays[2].size(), 3u * 9u * 18u * 6u);
    // The top line's faces start at its first rim point, which comes after
    // the single point: rim point 11 of some ring.
    const uint32_t topFirst = 9u * 18u * 6u;
    EXPECT_EQ((record.arrays[2][topFirst] - 200u) % 31u, 11u);
}

TEST_F(ClothControllerRenderShapesTest, DisplayStateFollowsTheDynamicsFlags)
{
    Display().SetRenderMode(1);
    grid->SetActiveFlag(true);
    EXPECT_EQ(cloth->BuildPatternShape(grid.get())->GetMeshDisplayState(), 0u);
    grid->SetActiveFlag(false);
    EXPECT_EQ(cloth->BuildPatternShape(grid.get())->GetMeshDisplayState(), 1u);
    grid->SetFreeze(true);
    EXPECT_EQ(cloth->BuildPatternShape(grid.get())->GetMeshDisplayState(), 3u);
}

// A pattern read without its fabric used to end the program; now its shape
// is skipped and the rest goes on.
TEST_F(ClothControllerRenderShapesTest, PatternWithoutFabricIsSkipped)
{
    Pattern::FabricKind kind;
    kind.noDefaultFabric = true;
    Pattern bare(kind);
    static_cast<Mesh2D&>(bare) = static_cast<const Mesh2D&>(*grid);
    ASSERT_FALSE(bare.HasFabric());
    EXPECT_EQ(cloth->BuildPatternShape(&bare), nullptr);
    EXPECT_EQ(bare.GetRenderMesh(), nullptr);
    // Nor does a pattern that has no mesh yet.
    Pattern unmeshed;
    EXPECT_EQ(cloth->BuildPatternShape(&unmeshed), nullptr);
    // The controller's own pattern still gets its shape.
    EXPECT_NE(cloth->BuildPatternShape(grid.get()), nullptr);
}

TEST_F(ClothControllerRenderShapesTest, IndexPairsAreCheckedAgainstThePattern)
{
    EXPECT_FALSE(cloth->IsValidIndexPair({-1, 0}, true));
    EXPECT_FALSE(cloth->IsValidIndexPair({0, 100}, true));
    EXPECT_TRUE(cloth->IsValidIndexPair({0, 99}, true));
    EXPECT_FALSE(cloth->IsValidIndexPair({1, 0}, true));
    EXPECT_TRUE(cloth->IsValidIndexPair({0, 161}, false));
    EXPECT_FALSE(cloth->IsValidIndexPair({0, 162}, false));
}

TEST_F(ClothControllerRenderShapesTest, ThicknessOffsetsLayFrontBackAndRim)
{
    const std::vector<float> offsets = ClothController::BuildThicknessOffsets(*grid, 18);
    ASSERT_EQ(offsets.size(), 960u);
    const float T = grid->GetRenderingThickness();
    EXPECT_FLOAT_EQ(offsets[0], 0.5f * T);
    EXPECT_FLOAT_EQ(offsets[100], -0.5f * T);
    EXPECT_FLOAT_EQ(offsets[200], 0.5f * T);
    EXPECT_FLOAT_EQ(offsets[959], -0.5f * T);
}

TEST_F(ClothControllerRenderShapesTest, SplitNumbersInnerLinePoints)
{
    // A closed inner square of four lines meeting end to end on vertices
    // 11, 12, 22, 21: one number per distinct point.
    Shape2D* inner = QuilvanixTest::AddInner(*grid, QuilvanixTest::Rect(10, 10, 20, 20));
    ASSERT_EQ(inner->GetLineList().size(), 4u);
    const std::vector<std::vector<uint32_t>> chain{{11, 12}, {12, 22}, {22, 21}, {21, 11}};
    for (size_t i = 0; i < 4; ++i)
        inner->GetLineList()[i]->GetMeshPointIndices() = chain[i];
    std::vector<uint32_t> counts;
    const std::vector<int32_t> numbers = ClothController::BuildSplitNumbering(*grid, &counts);
    EXPECT_EQ(counts, std::vector<uint32_t>{4u});
    EXPECT_EQ(numbers[11], 100);
    EXPECT_EQ(numbers[21], 103);
    EXPECT_EQ(numbers[0], -1);
    EXPECT_EQ(ClothController::GetRenderVertexCount(*grid), 104u);
    // An open chain's last point gets its own number.
    inner->GetLineList()[3]->GetMeshPointIndices() = {21, 31};
    ClothController::BuildSplitNumbering(*grid, &counts);
    EXPECT_EQ(counts, std::vector<uint32_t>{5u});
    EXPECT_EQ(ClothController::CollectInnerLineRenderPoints(*grid).size(), 5u);
}

TEST_F(ClothControllerRenderShapesTest, FoldedLineSplitsTheTrianglesOnItsLeft)
{
    // A marked line 31 -> 32 -> 33 along y = 30; the grid's triangles are
    // counter-clockwise, so the left of the line is above it.
    Shape2D* inner = AddFoldLine();
    Display().SetRenderMode(0);
    MatShape* shape = cloth->BuildPatternShape(grid.get());
    ASSERT_NE(shape, nullptr);
    const uint32_t render = ClothController::GetRenderVertexCount(*grid);
    ASSERT_EQ(render, 103u);
    const std::vector<uint32_t> before = shape->GetShape()->GetIndexedMeshes()[0]->GetPositionIndices();

    struct Case {
        bool folded;
        uint32_t above0;
        uint32_t above1;
    };
    for (const Case& c : {Case{false, 31u, 32u}, Case{true, 100u, 101u}}) {
        SCOPED_TRACE(c.folded);
        inner->SetRenderFolded(c.folded);
        cloth->SplitRenderVertices({grid.get()});
        const std::vector<uint32_t>& front = shape->GetShape()->GetIndexedMeshes()[0]->GetPositionIndices();
        const std::vector<uint32_t>& back = shape->GetShape()->GetIndexedMeshes()[1]->GetPositionIndices();
        // Triangle 56 is (31, 32, 42), above the first segment.
        EXPECT_EQ(front[3 * 56], c.above0);
        EXPECT_EQ(front[3 * 56 + 1], c.above1);
        EXPECT_EQ(back[3 * 56], c.above0 + render);
        EXPECT_EQ(back[3 * 56 + 2], c.above1 + render);
        // Triangles 57 (31, 42, 41) and 54 (30, 31, 41) lie above as well;
        // 39 (21, 32, 31) and 36 (20, 21, 31) below keep their vertices.
        EXPECT_EQ(front[3 * 57], c.above0);
        EXPECT_EQ(front[3 * 54 + 1], c.above0);
        EXPECT_EQ(front[3 * 36 + 2], 31u);
        EXPECT_EQ(std::vector<uint32_t>(front.begin() + 3 * 39, front.begin() + 3 * 40),
                  (std::vector<uint32_t>{21, 32, 31}));
        if (!c.folded)
            EXPECT_EQ(front, before);
    }
    // A line whose segments are all unmarked changes nothing.
    inner->SetRenderFolded(true);
    grid->SetRenderMesh(nullptr);
    shape = cloth->BuildPatternShape(grid.get());
    inner->GetLineList().front()->GetMeshEdgeFlags() = {false, false, false};
    cloth->SplitRenderVertices({grid.get()});
    EXPECT_EQ(shape->GetShape()->GetIndexedMeshes()[0]->GetPositionIndices(), before);
}

namespace {

// A print of one triangle bound to the grid's first corner cell.
std::unique_ptr<PrintTexture> MakePrint(bool empty)
{
    auto print = std::make_unique<PrintTexture>();
    if (empty)
        return print;
    static_cast<Mesh2D&>(*print) = Mesh2D({vec2(1, 1), vec2(9, 1), vec2(9, 9)}, {0, 1, 2});
    print->arrTrianglePoint.resize(3);
    const vec3 weights[3] = {vec3(0.8f, 0.1f, 0.1f), vec3(0.1f, 0.8f, 0.1f), vec3(0.1f, 0.1f, 0.8f)};
    for (int v = 0; v < 3; ++v) {
        TrianglePoint& point = print->arrTrianglePoint[v];
        point.uiCorner[0] = 0;
        point.uiCorner[1] = 1;
        point.uiCorner[2] = 11;
        point.fWeight[0] = weights[v].x;
        point.fWeight[1] = weights[v].y;
        point.fWeight[2] = weights[v].z;
    }
    return print;
}

} // namespace

TEST_F(ClothControllerRenderShapesTest, PrintsRideOnThePatternWithGrowingDepthOffsets)
{
    std::vector<std::unique_ptr<PrintTexture>> prints;
    for (bool empty : {false, true, false, false})
        prints.push_back(MakePrint(empty));
    for (auto& print : prints)
        grid->listPrintTexture.push_back(print.get());
    Transformer3D node;
    cloth->AttachToClothNode(false, cloth->GetPatterns(), &node);

    // The pattern's shape and three print objects (the empty print gets
    // none); the prints at list positions 0, 2 and 3.
    ASSERT_EQ(node.GetSceneObjects().size(), 4u);
    const std::vector<float> offsets{0.0f, 1.0f, 1.5f};
    for (size_t k = 0; k < 3; ++k) {
        auto* object = dynamic_cast<MatShape*>(node.GetSceneObjects()[k + 1]);
        ASSERT_NE(object, nullptr);
        EXPECT_FLOAT_EQ(object->GetPolygonOffset(), offsets[k]);
    }
    EXPECT_EQ(prints[1]->GetRenderMesh(), nullptr);
    MatShape* first = prints[0]->GetRenderMesh();
    ASSERT_NE(first, nullptr);
    // Thick mode: both faces, the back copy's triangle reversed; every
    // vertex where its weights put it on the pattern.
    Display().SetRenderMode(0);
    ClothShape* bound = cloth->BuildBoundMeshShape(prints[0].get(), 0, 0);
    ASSERT_NE(bound, nullptr);
    EXPECT_EQ(bound->GetVertexCount(), 6u);
    EXPECT_EQ(bound->GetIndexedMeshes()[0]->GetPositionIndices(), (std::vector<uint32_t>{0, 1, 2, 3, 5, 4}));
    const float* p = bound->GetPositionData();
    EXPECT_NEAR(p[0], 0.8f * 0.0f + 0.1f * 10.0f + 0.1f * 10.0f, 1e-4f);
    EXPECT_NEAR(p[1], 0.1f * 10.0f, 1e-4f);
    EXPECT_EQ(cloth->BuildBoundMeshShape(prints[0].get(), 2, 0)->GetIndexedMeshes()[0]->GetPositionIndices(),
              (std::vector<uint32_t>{0, 2, 1}));

    // Thickness offsets: nothing outside the thick mode, then +T/2 / -T/2.
    ClothShape& patternShape = *dynamic_cast<ClothShape*>(grid->GetRenderMesh()->GetShape());
    Display().SetRenderMode(1);
    cloth->UpdateRenderThicknessOffsets(cloth->GetPatterns());
    EXPECT_TRUE(patternShape.GetSurfaceOffsets().empty());
    Display().SetRenderMode(0);
    cloth->AttachToClothNode(false, cloth->GetPatterns(), &node);
    cloth->UpdateRenderThicknessOffsets(cloth->GetPatterns());
    ClothShape& thick = *dynamic_cast<ClothShape*>(grid->GetRenderMesh()->GetShape());
    const float T = grid->GetRenderingThickness();
    ASSERT_EQ(thick.GetSurfaceOffsets().size(), 960u);
    EXPECT_FLOAT_EQ(thick.GetSurfaceOffsets()[150], -0.5f * T);
    ClothShape& printShape = *dynamic_cast<ClothShape*>(prints[0]->GetRenderMesh()->GetShape());
    ASSERT_EQ(printShape.GetSurfaceOffsets().size(), 6u);
    EXPECT_FLOAT_EQ(printShape.GetSurfaceOffsets()[0], 0.5f * T);
    EXPECT_FLOAT_EQ(printShape.GetSurfaceOffsets()[3], -0.5f * T);

    // A new additional thickness reaches the offsets at once.
    grid->SetAdditionalRenderingThickness(grid->fAdditionalRenderingThickness + 2.0f);
    EXPECT_FLOAT_EQ(thick.GetSurfaceOffsets()[0], 0.5f * (T + 2.0f));

    // A rebuild replaces the node's shapes rather than adding to them, also
    // when one pattern's shape is built anew.
    EXPECT_EQ(node.GetSceneObjects().size(), 4u);
    cloth->BuildPatternShape(grid.get());
    EXPECT_EQ(node.GetSceneObjects().size(), 4u);
    for (auto& print : prints)
        print->SetRenderMesh(nullptr);
    grid->listPrintTexture.clear();
    node.DetachSceneObjects();
}

TEST_F(ClothControllerRenderShapesTest, RimTextureCoordinatesStepAcrossTheThickness)
{
    Display().SetRenderMode(0);
    Transformer3D node;
    cloth->AttachToClothNode(false, cloth->GetPatterns(), &node);
    ClothShape& shape = *dynamic_cast<ClothShape*>(grid->GetRenderMesh()->GetShape());
    const mat3 grain = grid->GetGrainTransform();
    for (int i = 0; i < 9; ++i)
        ASSERT_FLOAT_EQ(grain[i], (i % 4 == 0) ? 1.0f : 0.0f);
    cloth->UpdateSideTexCoords({grid.get()});
    const float T = grid->GetRenderingThickness();
    ASSERT_GT(T, 0.0f);
    const float* uv = shape.GetTexCoordData(0);
    auto at = [&](uint32_t ring, uint32_t point) { return uv + 2u * (200u + ring * 40u + point); };
    // Rim point 5 is vertex 5 on the bottom line (50, 0); rim point 35 is
    // vertex 40 on the left line (0, 40).
    EXPECT_FLOAT_EQ(at(0, 5)[0], 50.0f);
    EXPECT_FLOAT_EQ(at(0, 5)[1], 0.0f);
    EXPECT_FLOAT_EQ(at(18, 5)[0], 50.0f);
    EXPECT_NEAR(std::fabs(at(18, 5)[1]), T, 1e-4f);
    EXPECT_NEAR(at(9, 5)[1], 0.5f * at(18, 5)[1], 1e-4f);
    EXPECT_FLOAT_EQ(at(18, 35)[1], 40.0f);
    EXPECT_NEAR(std::fabs(at(18, 35)[0]), T, 1e-4f);
    // Both sides move the same way round: both out of the square or both in.
    EXPECT_EQ(at(18, 5)[1] < 0.0f, at(18, 35)[0] < 0.0f);
    node.DetachSceneObjects();
}

TEST_F(ClothControllerRenderShapesTest, RenderModeIsReappliedAndPrintsAreFoundByTheirShapes)
{
    auto print = MakePrint(false);
    grid->listPrintTexture.push_back(print.get());
    // Without shapes under a node there is nothing to rebuild.
    cloth->ReapplyRenderMode();
    EXPECT_EQ(grid->GetRenderMesh(), nullptr);
    Display().SetRenderMode(1);
    Transformer3D node;
    cloth->AttachToClothNode(false, cloth->GetPatterns(), &node);
    ASSERT_NE(grid->GetRenderMesh(), nullptr);
    EXPECT_EQ(grid->GetRenderMesh()->GetVertexCount(), 100u);
    Display().SetRenderMode(0);
    cloth->ReapplyRenderMode();
    EXPECT_EQ(grid->GetRenderMesh()->GetVertexCount(), 960u);
    EXPECT_EQ(node.GetSceneObjects().size(), 2u);

    Shape* patternShape = grid->GetRenderMesh()->GetShape();
    Shape* printShape = print->GetRenderMesh()->GetShape();
    EXPECT_EQ(cloth->FindPatternOfPrintShape(patternShape, printShape), grid.get());
    EXPECT_EQ(cloth->FindPrintOfShape(patternShape, printShape), print.get());
    EXPECT_EQ(cloth->FindPatternOfPrintShape(patternShape, nullptr), nullptr);
    // The first shape must hang under the cloth node.
    ClothShape* loose = cloth->BuildBoundMeshShape(print.get(), 1, 0);
    EXPECT_EQ(cloth->FindPatternOfPrintShape(loose, printShape), nullptr);
    EXPECT_EQ(cloth->FindPrintOfShape(patternShape, loose), nullptr);

    print->SetRenderMesh(nullptr);
    grid->listPrintTexture.clear();
}

// After the pattern moved, its render shape takes the new vertices: one
// surface as they are; the thick display with its front and back half the
// rendering thickness to either side along the normal and the rim rings
// from front to back. Without render shapes nothing is touched.
TEST_F(ClothControllerRenderShapesTest, RenderMeshesFollowThePattern)
{
    Transformer3D node;
    for (int mode : {1, 0}) {
        SCOPED_TRACE(mode);
        Display().SetRenderMode(mode);
        cloth->AttachToClothNode(false, cloth->GetPatterns(), &node);
        ASSERT_TRUE(cloth->HasRenderShapes());
        for (uint32_t v = 0; v < 100; ++v)
            grid->GetPositions()[v] += vec3(1.0f, 2.0f, 7.0f);
        cloth->UpdateRenderMeshes({grid.get()});
        EXPECT_TRUE(cloth->IsPatternMarkedUpdated(grid.get()));
        const ClothShape& shape = ShapeOf(grid->GetRenderMesh());
        const vec3* p = reinterpret_cast<const vec3*>(shape.GetPositionData());
        const vec3* n = reinterpret_cast<const vec3*>(shape.GetNormalData());
        const float T = grid->GetRenderingThickness();
        for (uint32_t v : {0u, 55u, 99u}) {
            const vec3 at = grid->GetPositions()[v];
            ASSERT_NEAR(std::fabs(n[v].z), 1.0f, 1e-5f);
            if (mode == 1) {
                EXPECT_EQ(Vec3Length(p[v] - at), 0.0f) << v;
                continue;
            }
            EXPECT_NEAR(Vec3Length(p[v] - (at + n[v] * (0.5f * T))), 0.0f, 1e-4f) << v;
            EXPECT_NEAR(Vec3Length(p[100 + v] - (at - n[v] * (0.5f * T))), 0.0f, 1e-4f) << v;
            // Both copies share the front normal.
            EXPECT_EQ(Vec3Length(n[100 + v] - n[v]), 0.0f);
        }
        if (mode == 0) {
            // Rim point 5 is vertex 5: ring 0 at the front, ring 18 at the back.
            EXPECT_NEAR(Vec3Length(p[200 + 5] - p[5]), 0.0f, 1e-4f);
            EXPECT_NEAR(Vec3Length(p[200 + 18 * 40 + 5] - p[105]), 0.0f, 1e-4f);
        }
    }
    node.DetachSceneObjects();

    // Without render objects on the node the shape stays where it is.
    const vec3 before = reinterpret_cast<const vec3*>(ShapeOf(grid->GetRenderMesh()).GetPositionData())[0];
    grid->GetPositions()[0] += vec3(0.0f, 0.0f, 30.0f);
    EXPECT_FALSE(cloth->HasRenderShapes());
    cloth->UpdateRenderMeshes({grid.get()});
    EXPECT_EQ(Vec3Length(reinterpret_cast<const vec3*>(ShapeOf(grid->GetRenderMesh()).GetPositionData())[0] - before),
              0.0f);
}

// A vertex on an inner line has a copy in the render shape; the two share
// one normal, the normalised sum of their own.
TEST_F(ClothControllerRenderShapesTest, InnerLineCopiesShareTheirVertexNormal)
{
    Shape2D* inner = AddFoldLine();
    inner->SetRenderFolded(true);
    // Lift the row above the line, so that the two sides of the fold face
    // different ways.
    for (uint32_t v = 40; v < 100; ++v)
        grid->GetPositions()[v].z += 0.5f * static_cast<float>(v / 10 - 3) * 10.0f;
    Display().SetRenderMode(1);
    Transformer3D node;
    cloth->AttachToClothNode(false, cloth->GetPatterns(), &node);
    const ClothShape& shape = ShapeOf(grid->GetRenderMesh());
    ASSERT_EQ(shape.GetVertexCount(), 103u);
    ASSERT_EQ(shape.GetRenderToPhysicalMap()[100], 31u);
    const vec3* n = reinterpret_cast<const vec3*>(shape.GetNormalData());
    for (uint32_t k = 0; k < 3; ++k) {
        EXPECT_EQ(Vec3Length(n[100 + k] - n[31 + k]), 0.0f) << k;
        EXPECT_NEAR(Vec3Length(n[31 + k]), 1.0f, 1e-5f);
    }
    node.DetachSceneObjects();
}

// The stitch rows of a decorative stitch line of the pattern ride on the
// thick display's front and back like the prints.
TEST_F(ClothControllerRenderShapesTest, DecorativeStitchRowsTakeTheFrontAndBackOffsets)
{
    TopStitchStyleProperty style;
    auto entry = std::make_unique<StitchProperty>();
    entry->SetEnabled(true);
    entry->SetNumberOfLines(1);
    // A stitch shown on both faces: its band has a front and a back copy.
    entry->SetRenderType(0);
    style.GetMultiStitch()->AppendStitch(std::move(entry));
    ThickParametricLine line;
    line.SetTopStitchStyle(&style);
    ASSERT_EQ(line.GetRegions().size(), 1u);
    grid->GetDecorStitches().push_back(&line);
    // A band of two vertices a side.
    const std::vector<float> positions(12, 0.0f);
    const std::vector<uint32_t> indices{0, 1, 2, 1, 3, 2};
    auto* band =
        new ClothShape(4, positions.data(), nullptr, nullptr, {6u}, {indices.data()}, nullptr, nullptr, grid.get());
    Library::GetInstance()->GetShapes().push_back(band);
    MatShape object(band, nullptr, line.GetRegions()[0]);
    ASSERT_EQ(line.GetRegions()[0]->GetMatShape(), &object);

    Display().SetRenderMode(0);
    Transformer3D node;
    cloth->AttachToClothNode(false, cloth->GetPatterns(), &node);
    cloth->UpdateRenderThicknessOffsets(cloth->GetPatterns());
    const float T = grid->GetRenderingThickness();
    EXPECT_EQ(band->GetSurfaceOffsets(), (std::vector<float>{0.5f * T, 0.5f * T, -0.5f * T, -0.5f * T}));
    // The row's render object counts as a drawn stitch and is found as the
    // line's.
    EXPECT_EQ(cloth->GetStitchVertexCount(), 4u);
    EXPECT_EQ(cloth->GetStitchTriangleCount(), 2u);
    EXPECT_EQ(cloth->GetStitchQuadCount(), 0u);
    bool found = false;
    EXPECT_EQ(cloth->FindItemOwningShape(band, found), &line);
    EXPECT_TRUE(found);
    node.DetachSceneObjects();
    grid->GetDecorStitches().clear();
}

// A rigid move of the garment moves its render shapes with it; a new render
// mode refills them where the pattern is.
TEST_F(ClothControllerRenderShapesTest, RenderShapesMoveWithTheGarment)
{
    Display().SetRenderMode(1);
    Transformer3D node;
    cloth->AttachToClothNode(false, cloth->GetPatterns(), &node);
    const auto renderAt = [&](uint32_t v) {
        return reinterpret_cast<const vec3*>(ShapeOf(grid->GetRenderMesh()).GetPositionData())[v];
    };
    const vec3 before = grid->GetPositions()[7];
    cloth->TransformPatterns(Mat4Translation(vec3(5.0f, 0.0f, -2.0f)));
    EXPECT_EQ(Vec3Length(grid->GetPositions()[7] - (before + vec3(5.0f, 0.0f, -2.0f))), 0.0f);
    EXPECT_NEAR(Vec3Length(renderAt(7) - grid->GetPositions()[7]), 0.0f, 1e-5f);
    grid->GetPositions()[7] += vec3(0.0f, 0.0f, 1.0f);
    cloth->SetRenderShapesMode(1);
    EXPECT_EQ(Vec3Length(renderAt(7) - grid->GetPositions()[7]), 0.0f);
    node.DetachSceneObjects();
}

// The pattern's render shape carries its render-to-pattern map, by which
// each frame refills it and the outline texture coordinates are laid.
TEST_F(ClothControllerRenderShapesTest, RenderShapesFollowTheirPatternMap)
{
    for (int mode : {1, 0}) {
        SCOPED_TRACE(mode);
        Display().SetRenderMode(mode);
        MatShape* render = cloth->BuildPatternShape(grid.get());
        ASSERT_NE(render, nullptr);
        const ClothShape& shape = ShapeOf(render);
        ASSERT_EQ(shape.GetRenderToPatternMap().size(), shape.GetVertexCount());
        EXPECT_EQ(shape.GetRenderToPatternMap(), shape.GetRenderToPhysicalMap());
        EXPECT_EQ(shape.GetRenderToPatternMap()[55], 55u);
        if (mode == 0)
            EXPECT_EQ(shape.GetRenderToPatternMap()[100 + 55], 55u);
    }
    // Outline coordinates of a 100 mm square: its corners at 0 and 1.
    Pattern square(QuilvanixTest::kSquare);
    QuilvanixTest::GiveSquareMesh(square);
    ClothItems items;
    items.GetPatterns().push_back(&square);
    ClothController squareCloth(items, std::vector<Mesh*>{}, DeforQuilvaneProperty());
    Display().SetRenderMode(1);
    MatShape* render = squareCloth.BuildPatternShape(&square);
    ASSERT_NE(render, nullptr);
    const ClothShape& shape = ShapeOf(render);
    ASSERT_EQ(shape.GetTexCoordSourceCount(), 3);
    EXPECT_EQ(std::vector<float>(shape.GetTexCoordData(2), shape.GetTexCoordData(2) + 8),
              (std::vector<float>{0, 0, 1, 0, 1, 1, 0, 1}));
    square.SetRenderMesh(nullptr);
}

namespace {
int placements = 0;
int lastFace = -1;
void CountPlacement(ButtonHead&, mat4&, int face, ParametricPoint&)
{
    ++placements;
    lastFace = face;
}
} // namespace

// A button's render shape is placed by the button itself, once in each
// post-step update of the patterns and once in each frame of the render
// shapes; without a placement computation nothing happens.
TEST_F(ClothControllerRenderShapesTest, ButtonsPlaceThemselvesEachFrame)
{
    Display().SetRenderMode(1);
    ButtonHead head;
    const std::vector<float> positions(9, 0.0f);
    const std::vector<uint32_t> indices{0, 1, 2};
    auto* model =
        new ClothShape(3, positions.data(), nullptr, nullptr, {3u}, {indices.data()}, nullptr, nullptr, &head);
    Library::GetInstance()->GetShapes().push_back(model);
    MatShape headShape(model, nullptr, nullptr);
    head.SetRenderMesh(&headShape);
    Transformer3D node;
    cloth->AttachToClothNode(false, cloth->GetPatterns(), &node);

    placements = 0;
    cloth->UpdateRenderMeshes({grid.get(), &head});
    EXPECT_EQ(placements, 0);
    ButtonHead::SetPlacementHook(CountPlacement);
    cloth->UpdateRenderMeshes({grid.get(), &head});
    EXPECT_EQ(placements, 1);
    EXPECT_EQ(lastFace, 0);

    // The post-step update places the garment's buttons too.
    ClothItems items;
    items.GetPatterns().push_back(grid.get());
    items.GetPatterns().push_back(&head);
    {
        ClothController withButton(items, std::vector<Mesh*>{}, DeforQuilvaneProperty());
        for (uint32_t v = 0; v < grid->GetVertexCount(); ++v) {
            withButton.GetPatterns().InsertVertexIndex({0, static_cast<int>(v)}, static_cast<int>(v));
            withButton.arrPosition.push_back(grid->GetMesh3DPosition(static_cast<int>(v)) + vec3(0, 0, 1));
        }
        withButton.GetPatterns().InsertTriangleIndex({0, 0}, 0);
        ASSERT_TRUE(withButton.HasSimulationMesh());
        placements = 0;
        withButton.UpdatePatternsFromSimulation();
        EXPECT_EQ(placements, 1);
        EXPECT_EQ(grid->GetMesh3DPosition(5).z, 1.0f);
        // So does an undo of the garment's shape.
        PatternList restored;
        restored.push_back(&head);
        withButton.RestoreGarmentGeometry(restored, {0u}, {{}}, false);
        EXPECT_EQ(placements, 2);
    }
    ButtonHead::SetPlacementHook(nullptr);
    head.SetRenderMesh(nullptr);
    node.DetachSceneObjects();
}

// A free button is a piece of the simulation: the post-step update gives it
// the solver's positions. One without collision rides glued on the cloth and
// keeps its own mesh.
TEST_F(ClothControllerRenderShapesTest, AFreeButtonTakesTheSolversPositionsAGluedOneKeepsItsOwn)
{
    ButtonHead head;
    static_cast<Mesh2D&>(head) = Mesh2D({vec2(0, 0), vec2(1, 0), vec2(0, 1)}, {0, 1, 2});
    head.SetPositions({vec3(0, 0, 7), vec3(1, 0, 7), vec3(0, 1, 7)});
    ClothItems items;
    items.GetPatterns().push_back(&head);
    ClothController buttonCloth(items, std::vector<Mesh*>{}, DeforQuilvaneProperty());
    for (int v = 0; v < 3; ++v) {
        buttonCloth.GetPatterns().InsertVertexIndex({0, v}, v);
        buttonCloth.arrPosition.push_back(head.GetMesh3DPosition(v) + vec3(0, 0, 1));
    }
    buttonCloth.GetPatterns().InsertTriangleIndex({0, 0}, 0);
    ASSERT_TRUE(buttonCloth.HasSimulationMesh());
    ASSERT_TRUE(head.IsSimulatable());
    ASSERT_FALSE(head.IsGlued());

    buttonCloth.UpdatePatternsFromSimulation();
    EXPECT_EQ(head.GetMesh3DPosition(2).z, 8.0f);

    head.SetSimulatable(false);
    buttonCloth.arrPosition[2].z = 20.0f;
    buttonCloth.UpdatePatternsFromSimulation();
    EXPECT_EQ(head.GetMesh3DPosition(2).z, 8.0f);
}

// A pick on a copy of a pattern vertex (the thick display's back layer or
// a rim ring) names the pattern vertex itself.
TEST_F(ClothControllerRenderShapesTest, PickOnACopyNamesItsPatternVertex)
{
    Display().SetRenderMode(0);
    MatShape* render = cloth->BuildPatternShape(grid.get());
    ASSERT_NE(render, nullptr);
    cloth->GetPatterns().RenumberSelfIndex();
    MatMesh* back = render->GetMatMesh(1);
    ASSERT_NE(back, nullptr);
    for (const auto& [rendered, expected] : {std::pair{55, 55}, std::pair{100 + 55, 55}, std::pair{200 + 5, 5}}) {
        cloth->SetPickedPoint(back, vec3(0, 0, 0), 3, vec2(0.2f, 0.3f), rendered);
        EXPECT_EQ(cloth->GetPickedVertex(), (PLIndex{0, expected})) << rendered;
        EXPECT_EQ(cloth->GetPickedTriangle(), (PLIndex{0, 3}));
    }
    // The pattern holds the same pick.
    EXPECT_EQ(grid->iPickedTriangle, 3);
    EXPECT_EQ(grid->fPickedWeight1, 0.2f);
    EXPECT_EQ(grid->fPickedWeight2, 0.3f);
    // A render vertex past the map is kept as it came.
    cloth->SetPickedPoint(back, vec3(0, 0, 0), 3, vec2(0.2f, 0.3f), 5000);
    EXPECT_EQ(cloth->GetPickedVertex().second, 5000);
}

// A pick holds still what the tool grabs: a selection tool the selected
// vertices and the grabbed one, the pin tools nothing, any other tool the
// grabbed vertex alone; the user's earlier fixes are released first.
TEST_F(ClothControllerRenderShapesTest, PickFixesWhatTheToolGrabs)
{
    Display().SetRenderMode(1);
    MatShape* render = cloth->BuildPatternShape(grid.get());
    ASSERT_NE(render, nullptr);
    cloth->GetPatterns().RenumberSelfIndex();
    MatMesh* mesh = render->GetMatMesh(0);
    ASSERT_NE(mesh, nullptr);
    Library* library = Library::GetInstance();
    struct Case {
        int tool;
        std::set<uint32_t> fixed;
    };
    for (const Case& c : {Case{16, {3, 55}}, Case{17, {3, 55}}, Case{18, {7}}, Case{19, {7}}, Case{0, {55}}}) {
        grid->arrVertexFlag1.assign(grid->GetVertexCount(), 0);
        grid->arrVertexFlag1[7] = 1;
        grid->setSelectedVertex = {3};
        library->SetCurrent3DTool(c.tool);
        cloth->SetPickedPoint(mesh, vec3(0, 0, 0), 3, vec2(0.2f, 0.3f), 55);
        std::set<uint32_t> fixed;
        for (uint32_t v = 0; v < grid->arrVertexFlag1.size(); ++v) {
            if (grid->arrVertexFlag1[v] != 0)
                fixed.insert(v);
        }
        EXPECT_EQ(fixed, c.fixed) << "tool " << c.tool;
    }
    // A miss clears the pick and fixes nothing.
    library->SetCurrent3DTool(0);
    grid->arrVertexFlag1.assign(grid->GetVertexCount(), 0);
    cloth->PickOnRenderMesh(mesh, -1, vec2(0, 0), 55);
    EXPECT_EQ(cloth->GetPickedTriangle(), kInvalidPLIndex);
    EXPECT_EQ(cloth->GetPickedVertex(), kInvalidPLIndex);
    EXPECT_EQ(std::count(grid->arrVertexFlag1.begin(), grid->arrVertexFlag1.end(), 1), 0);
    grid->setSelectedVertex.clear();
}
