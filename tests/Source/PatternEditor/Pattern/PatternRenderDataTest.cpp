#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "Simulation/Base/MatrixMath.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/Simulate/ClothShape.h"
#include "Source/Ingredient/Simulate/Controller.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Fabric/PrintTexture.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/LineHelpers.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Shape/BoundingRectangle.h"
#include "Source/PatternEditor/Shape/GrainLine.h"
#include "support/DocumentPatternEditor.h"
#include "support/FakePatternEditor.h"
#include "tests/Source/PatternEditor/ColorwayTestBytes.h"
#include "tests/Source/PatternEditor/Garment/GarmentFixtures.h"
#include "tests/support/TestEnvironment.h"

using namespace Quilvane;
using QuilvanixTest::GiveRenderShape;

namespace {

std::unique_ptr<Pattern> Grid()
{
    return QuilvanixTest::MakeGridPattern(3, 10.0f);
}

void ExpectUv(const vec2& uv, float u, float v)
{
    EXPECT_FLOAT_EQ(uv.x, u);
    EXPECT_FLOAT_EQ(uv.y, v);
}

class PatternRenderDataTest : public ::testing::Test {
protected:
    void SetUp() override { QuilvanixTest::AddTestFabric(); }
};

// A cloth that records what the patterns ask of it.
class RecordingCloth : public Controller {
public:
    void ForwardHook(int a, int b, int c) override { hooks.push_back({a, b, c}); }
    void RefreshPatternRenderMeshes(const std::vector<Pattern*>& patterns) override { refreshed = patterns; }
    uint32_t GetSideCount() const override { return sides; }
    void SetPickedPoint(MatMesh* mesh, const vec3&, int32_t triangle, const vec2&, int32_t vertex) override
    {
        pickedMesh = mesh;
        pickedTriangle = triangle;
        pickedVertex = vertex;
    }
    std::vector<std::array<int, 3>> hooks;
    std::vector<Pattern*> refreshed;
    uint32_t sides = 1;
    MatMesh* pickedMesh = nullptr;
    int32_t pickedTriangle = -2;
    int32_t pickedVertex = -2;
};

// The 3 × 3 grid (spacing 10) with its outline as four lines whose mesh
// points run round the grid's border: two mesh segments a line.
std::unique_ptr<Pattern> GridWithOutline()
{
    auto pattern = std::make_unique<Pattern>(QuilvanixTest::Rect(0.0f, 0.0f, 20.0f, 20.0f));
    static_cast<Mesh2D&>(*pattern) = Mesh2D(Grid()->baRest, QuilvanixTest::GridTriangles(3, 3));
    std::vector<vec3> positions;
    for (const vec2& p : pattern->baRest)
        positions.emplace_back(p.x, p.y, 0.0f);
    pattern->SetPositions(std::move(positions));
    const std::vector<std::vector<uint32_t>> runs = {{0, 1, 2}, {2, 5, 8}, {8, 7, 6}, {6, 3, 0}};
    for (size_t i = 0; i < runs.size(); ++i)
        pattern->GetLineList()[i]->GetMeshPointIndices() = runs[i];
    return pattern;
}

// Highlight wins; an active pattern is 0 whatever its freeze flag says; an
// inactive one is 3 when frozen, else 1. Prints take the same state.
TEST_F(PatternRenderDataTest, DisplayStateOfPatternAndPrints)
{
    struct Case {
        bool highlight, active, frozen;
        uint32_t state;
    };
    const Case cases[] = {
        {false, true, false, 0},  {false, true, true, 0}, {false, false, true, 3},
        {false, false, false, 1}, {true, false, true, 4},
    };
    auto pattern = Grid();
    EXPECT_EQ(pattern->RefreshRenderState(false), 0); // no render shape yet
    std::unique_ptr<MatShape> shape(GiveRenderShape(*pattern, 3));
    auto* print = new PrintTexture();
    std::unique_ptr<MatShape> printShape(GiveRenderShape(*print, 1));
    pattern->listPrintTexture.push_back(print);
    pattern->listPrintTextureOwned.push_back(print);
    pattern->listPrintTextureOwned.SetOwnsItems(true);
    for (const Case& c : cases) {
        pattern->bActive = c.active;
        pattern->bFreeze = c.frozen;
        EXPECT_EQ(pattern->RefreshRenderState(c.highlight), 1);
        EXPECT_EQ(shape->GetMeshDisplayState(), c.state) << c.highlight << c.active << c.frozen;
        EXPECT_EQ(printShape->GetMeshDisplayState(), c.state);
    }
}

// Normalised coordinates: the rectangle's corners map to (0, 0) and (1, 1)
// after the matrix; a flat rectangle side maps to 0.
TEST_F(PatternRenderDataTest, NormalisedTextureCoordinates)
{
    auto pattern = Grid();
    BoundingRectangle rectangle;
    rectangle.SetCorners(vec2(10.0f, 10.0f), vec2(30.0f, 30.0f));
    mat3 shift = Mat3Identity();
    shift[6] = 10.0f;
    shift[7] = 10.0f;
    pattern->ComputeTextureCoordinates(rectangle, shift);
    ASSERT_EQ(pattern->baTex.size(), 9u);
    ExpectUv(pattern->baTex[0], 0.0f, 0.0f);
    ExpectUv(pattern->baTex[8], 1.0f, 1.0f);
    ExpectUv(pattern->baTex[4], 0.5f, 0.5f);

    rectangle.SetCorners(vec2(10.0f, 10.0f), vec2(30.0f, 10.0f));
    pattern->ComputeTextureCoordinates(rectangle, shift);
    ExpectUv(pattern->baTex[8], 1.0f, 0.0f);
}

// Texture coordinates follow the grain: turned by the grain angle and moved
// by its translation.
TEST_F(PatternRenderDataTest, TextureCoordinatesFollowTheGrain)
{
    auto pattern = Grid();
    int keep = 0;
    pattern->UpdateTextureCoordinates(&keep);
    ASSERT_EQ(pattern->baTex.size(), 9u);
    EXPECT_NEAR(pattern->baTex[5].x, 20.0f, 1e-4f);
    EXPECT_NEAR(pattern->baTex[5].y, 10.0f, 1e-4f);

    pattern->SetGrainAngle(90.0f);
    pattern->SetGrainTranslation(vec2(1.0f, 2.0f));
    keep = 1; // no image texture: recomputed all the same
    pattern->UpdateTextureCoordinates(&keep);
    // (20, 10) turned by -90 degrees is (10, -20), then moved.
    EXPECT_NEAR(pattern->baTex[5].x, 11.0f, 1e-4f);
    EXPECT_NEAR(pattern->baTex[5].y, -18.0f, 1e-4f);
}

// A new copy of the coordinates held, else those of the grain.
TEST_F(PatternRenderDataTest, OwnCoordinatesAreTheHeldOnesOrTheGrains)
{
    auto pattern = Grid();
    pattern->SetGrainAngle(90.0f);
    pattern->SetGrainTranslation(vec2(1.0f, 2.0f));
    std::unique_ptr<vec2[]> grain(pattern->CreateTextureCoordinates(0));
    ASSERT_NE(grain, nullptr);
    ExpectUv(grain[5], 11.0f, -18.0f);
    std::vector<vec2> held(9, vec2(0.5f, 0.25f));
    held[5] = vec2(0.75f, 0.125f);
    pattern->ReplaceBuffer(std::move(held));
    std::unique_ptr<vec2[]> copy(pattern->CreateTextureCoordinates(0));
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy.get(), pattern->baTex.data());
    ExpectUv(copy[5], 0.75f, 0.125f);
    Pattern bare;
    EXPECT_EQ(bare.CreateTextureCoordinates(0), nullptr);
}

// The inverse of the grain-placed, turned and sized texture tile: the tile's
// corners come out as whole texture coordinates.
TEST_F(PatternRenderDataTest, FaceTextureMatrixInvertsThePlacedTile)
{
    auto pattern = Grid();
    pattern->SetGrainAngle(90.0f);
    pattern->SetGrainTranslation(vec2(1.0f, 2.0f));
    // The default tile: unit size, no turn.
    mat3 m = pattern->GetFaceTextureMatrix(0);
    vec2 uv = LineDetail::Map2D(m, vec2(1.0f, 2.0f));
    EXPECT_NEAR(uv.x, 0.0f, 1e-5f);
    EXPECT_NEAR(uv.y, 0.0f, 1e-5f);
    uv = LineDetail::Map2D(m, vec2(1.0f, 3.0f));
    EXPECT_NEAR(uv.x, 1.0f, 1e-5f);
    EXPECT_NEAR(uv.y, 0.0f, 1e-5f);

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    FaceMaterial* front = pattern->GetFabric()->GetFaceMaterialRaw(0);
    ASSERT_NE(front, nullptr);
    front->AddTexture(QuilvanixTest::TextureWithImage(dir.filePath(QStringLiteral("base.png")), kTextureBaseColor));
    front->SetTextureSize(vec2(4.0f, 2.0f), kTextureBaseColor);
    front->SetTextureAngle(30.0f, kTextureBaseColor);
    m = pattern->GetFaceTextureMatrix(0);
    // The tile turned by 120 degrees: its far corner (1, 1).
    const float c = std::cos(120.0f * 3.1415927f / 180.0f);
    const float s = std::sin(120.0f * 3.1415927f / 180.0f);
    const vec2 corner(1.0f + 4.0f * c - 2.0f * s, 2.0f + 4.0f * s + 2.0f * c);
    uv = LineDetail::Map2D(m, corner);
    EXPECT_NEAR(uv.x, 1.0f, 1e-5f);
    EXPECT_NEAR(uv.y, 1.0f, 1e-5f);
    // A tile of no extent gives no mapping.
    front->SetTextureSize(vec2(0.0f, 2.0f), kTextureBaseColor);
    m = pattern->GetFaceTextureMatrix(0);
    ExpectUv(LineDetail::Map2D(m, vec2(3.0f, 4.0f)), 3.0f, 4.0f);
}

TEST(GrainLineArrow, TurnsAboutTheCentreAndMirrorsWhenFlipped)
{
    GrainLine grain;
    grain.fHalfLength = 10.0f;
    grain.SetCenter(vec2(5.0f, 0.0f));
    grain.ComputeArrow(90.0f);
    EXPECT_NEAR(grain.v2ArrowTip.x, -5.0f, 1e-4f);
    EXPECT_NEAR(grain.v2ArrowTip.y, 0.0f, 1e-4f);
    EXPECT_NEAR(grain.v2ArrowTail.x, 15.0f, 1e-4f);
    // The head starts 3 mm back from the tip and is 1.5 mm wide each side.
    EXPECT_NEAR(grain.v2ArrowHeadLeft.x, -2.0f, 1e-4f);
    EXPECT_NEAR(std::fabs(grain.v2ArrowHeadLeft.y - grain.v2ArrowHeadRight.y), 3.0f, 1e-4f);

    grain.bFlipped = true;
    grain.ComputeArrow(0.0f);
    EXPECT_NEAR(grain.v2ArrowTip.x, -5.0f, 1e-4f);
    EXPECT_NEAR(grain.v2ArrowTip.y, 10.0f, 1e-4f);
}

// After a re-mesh each print vertex knows where it lies on the pattern's
// mesh: its weights rebuild its position.
TEST_F(PatternRenderDataTest, PrintsRebindToTheMesh)
{
    auto pattern = Grid();
    pattern->RebuildVoxels();
    auto* print = new PrintTexture();
    static_cast<Mesh2D&>(*print) =
        Mesh2D({vec2(2.0f, 3.0f), vec2(17.0f, 4.0f), vec2(12.0f, 19.0f), vec2(25.0f, -1.0f)}, {0, 1, 2});
    pattern->listPrintTexture.push_back(print);
    pattern->listPrintTextureOwned.push_back(print);
    pattern->listPrintTextureOwned.SetOwnsItems(true);

    pattern->UpdateMeshAttachments(true, false, false, false);
    ASSERT_EQ(print->arrTrianglePoint.size(), 4u);
    for (size_t i = 0; i < 3; ++i) {
        const TrianglePoint& point = print->arrTrianglePoint[i];
        vec2 rebuilt(0.0f, 0.0f);
        for (int k = 0; k < 3; ++k)
            rebuilt = rebuilt + pattern->baRest[point.uiCorner[k]] * point.fWeight[k];
        EXPECT_NEAR(rebuilt.x, print->baRest[i].x, 1e-3f) << i;
        EXPECT_NEAR(rebuilt.y, print->baRest[i].y, 1e-3f) << i;
    }
    // Just outside the outline: bound to the nearest triangle, following the
    // nearest corner.
    const TrianglePoint& outside = print->arrTrianglePoint[3];
    EXPECT_EQ(outside.uiVertex, 2u);
    EXPECT_NEAR(outside.fWeight[0] + outside.fWeight[1] + outside.fWeight[2], 1.0f, 1e-4f);
}

// The render object's coordinates: the corners of the rectangle map to 0
// and 1; the mesh points of an inner shape drawn on the piece follow the
// piece's vertices, each shared line end once; a cloth with a surface offset
// repeats every value for its back layer.
TEST_F(PatternRenderDataTest, NormalisedCoordinatesOfTheRenderObject)
{
    auto pattern = Grid();
    Shape2D* inner = QuilvanixTest::AddInner(*pattern, QuilvanixTest::Rect(0.0f, 0.0f, 10.0f, 10.0f));
    const std::vector<std::vector<uint32_t>> runs = {{0, 1}, {1, 4}, {4, 3}, {3, 0}};
    for (size_t i = 0; i < runs.size(); ++i)
        inner->GetLineList()[i]->GetMeshPointIndices() = runs[i];
    ClothShape cloth;
    cloth.SetSurfaceOffset(true);
    std::unique_ptr<MatShape> shape(GiveRenderShape(*pattern, 1));
    shape->SetShape(&cloth);
    BoundingRectangle rectangle;
    rectangle.SetCorners(vec2(0.0f, 0.0f), vec2(20.0f, 20.0f));
    const uint32_t generation = cloth.GetUploadGeneration();

    pattern->SetNormalizedTextureCoordinates(Mat3Identity(), rectangle);
    const std::vector<vec2>& uv = cloth.GetTexCoordBuffer();
    const size_t n = 9 + 4;
    ASSERT_EQ(uv.size(), 2 * n);
    ExpectUv(uv[0], 0.0f, 0.0f);
    ExpectUv(uv[8], 1.0f, 1.0f);
    ExpectUv(uv[9 + 1], 0.5f, 0.0f); // inner mesh point 1
    ExpectUv(uv[9 + 2], 0.5f, 0.5f); // inner mesh point 4
    ExpectUv(uv[n + 8], 1.0f, 1.0f); // back layer
    ExpectUv(uv[n + 9 + 2], 0.5f, 0.5f);
    EXPECT_GT(cloth.GetUploadGeneration(), generation);

    // A hole is not drawn on the piece, and a cloth without offset keeps one
    // layer.
    inner->SetHole(true);
    cloth.SetSurfaceOffset(false);
    cloth.GetTexCoordBuffer().clear();
    pattern->SetNormalizedTextureCoordinates(Mat3Identity(), rectangle);
    EXPECT_EQ(cloth.GetTexCoordBuffer().size(), 9u);
    shape.reset();
}

// Upload: front and back take the 3D triangles, the side face two
// triangles per outline mesh segment and side strip between the layers;
// then the cloth refreshes this pattern's render meshes.
TEST_F(PatternRenderDataTest, UploadFillsTheThreeFacesAndAsksTheCloth)
{
    QuilvanixTest::DocumentPatternEditor editor;
    RecordingCloth cloth;
    cloth.sides = 2;
    Library::GetInstance()->SetClothController(&cloth);
    auto pattern = GridWithOutline();
    std::unique_ptr<MatShape> shape(GiveRenderShape(*pattern, 3));

    pattern->UploadRenderMeshes(); // no cloth of its own yet: nothing
    EXPECT_TRUE(cloth.refreshed.empty());

    pattern->SetClothController(&cloth);
    pattern->ComputeTextureCoordinates(BoundingRectangle(), Mat3Identity());
    EXPECT_EQ(pattern->CountSideIndices(), 6u * 8u * 2u);
    pattern->UploadRenderMeshes();
    EXPECT_EQ(cloth.refreshed, std::vector<Pattern*>{pattern.get()});
    const MatMesh* front = shape->GetMatMeshAt(0);
    EXPECT_EQ(front->GetGeometryVertexCount(), 9u);
    EXPECT_EQ(front->GetGeometryIndices().size(), 8u * 3u);
    EXPECT_EQ(front->GetGeometryTexCoords().size(), 9u);
    const std::vector<uint32_t>& side = shape->GetMatMeshAt(2)->GetGeometryIndices();
    ASSERT_EQ(side.size(), 96u);
    // First segment 0–1 on the first strip, then on the second (one layer,
    // nine vertices, further).
    EXPECT_EQ(std::vector<uint32_t>(side.begin(), side.begin() + 12),
              (std::vector<uint32_t>{0, 1, 9, 1, 10, 9, 9, 10, 18, 10, 19, 18}));
    Library::GetInstance()->SetClothController(nullptr);
    shape.reset();
}

// A ray through the flat grid hits the triangle under it; the weights, the
// point and the nearest corner are recorded and the cloth gets the pick. A
// ray beside the grid hits nothing.
TEST_F(PatternRenderDataTest, PickOnTheClothRecordsTheHitAndTellsTheCloth)
{
    RecordingCloth cloth;
    Library::GetInstance()->SetClothController(&cloth);
    auto pattern = Grid();
    std::unique_ptr<MatShape> shape(GiveRenderShape(*pattern, 1));
    ClothPickRecord record;

    EXPECT_EQ(pattern->PickClothAtRay(vec3(2.0f, 1.0f, 10.0f), vec3(2.0f, 1.0f, -10.0f), record), 0);
    EXPECT_EQ(record.triangle, 0);
    EXPECT_EQ(record.vertex, 0);
    EXPECT_NEAR(record.point.x, 2.0f, 1e-4f);
    EXPECT_NEAR(record.point.z, 0.0f, 1e-4f);
    EXPECT_EQ(cloth.pickedMesh, shape->GetMatMeshAt(0));
    EXPECT_EQ(cloth.pickedTriangle, 0);
    EXPECT_EQ(shape->GetMatMeshAt(0)->GetPickedTriangle(), 0);

    EXPECT_EQ(pattern->PickClothAtRay(vec3(19.0f, 18.0f, 10.0f), vec3(19.0f, 18.0f, -10.0f), record), 6);
    EXPECT_EQ(record.vertex, 8);

    EXPECT_EQ(pattern->PickClothAtRay(vec3(50.0f, 1.0f, 10.0f), vec3(50.0f, 1.0f, -10.0f), record), -1);
    EXPECT_EQ(cloth.pickedTriangle, -1);
    Library::GetInstance()->SetClothController(nullptr);
    shape.reset();
}

// Hooks go to the pattern's own cloth; deselecting tells the document's
// cloth to refresh.
TEST_F(PatternRenderDataTest, HooksAndDeselectionReachTheCloth)
{
    RecordingCloth cloth;
    auto pattern = Grid();
    pattern->ForwardHook(1, 2, 3); // no cloth: nothing
    pattern->SetClothController(&cloth);
    pattern->ForwardHook(1, 2, 3);
    EXPECT_EQ(cloth.hooks, (std::vector<std::array<int, 3>>{{1, 2, 3}}));

    Library::GetInstance()->SetClothController(&cloth);
    pattern->Select();
    pattern->DeselectAll();
    EXPECT_FALSE(pattern->Shape2D::IsSelected());
    EXPECT_EQ(cloth.GetRefreshFlag(), 1);
    cloth.SetRefreshFlag(0);
    pattern->setSelectedVertex.insert(3);
    pattern->Deselect();
    EXPECT_EQ(cloth.GetRefreshFlag(), 1);
    EXPECT_TRUE(pattern->setSelectedVertex.empty());
    Library::GetInstance()->SetClothController(nullptr);
}

// Every segment of the pattern and of its inner shapes is listed by the
// line it lies on, once; the overlap collection gathers them all.
TEST_F(PatternRenderDataTest, LinesListTheirSegments)
{
    auto pattern = std::make_unique<Pattern>(QuilvanixTest::Rect(0.0f, 0.0f, 40.0f, 40.0f));
    QuilvanixTest::AddInner(*pattern, QuilvanixTest::Rect(10.0f, 10.0f, 20.0f, 20.0f), true);
    pattern->BuildSegmentGraph();
    pattern->RebuildLineSegmentLinks();
    size_t segments = 0;
    std::vector<Shape2D*> shapes{pattern.get()};
    pattern->CollectInnerShapes(shapes);
    for (Shape2D* shape : shapes) {
        segments += shape->GetSegmentList().size();
        for (Line* line : shape->GetLineList()) {
            for (Segment* segment : line->GetSegmentLinks())
                EXPECT_EQ(segment->GetLine(), line);
        }
    }
    ASSERT_GT(segments, 0u);
    std::vector<Segment*> collected;
    pattern->ForEachLine(collected);
    EXPECT_EQ(collected.size(), segments);

    // Segments that go take their links with them.
    pattern->ClearSegmentLists();
    collected.clear();
    pattern->ForEachLine(collected);
    EXPECT_TRUE(collected.empty());
}

} // namespace
