#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Simulation/Base/MatrixMath.h"
#include "Source/Cloth/ClothController.h"
#include "Source/Cloth/Trim/BindedTrimObject.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/Simulate/ClothControllerDisplayState.h"
#include "Source/Ingredient/Simulate/ClothShape.h"
#include "Source/Ingredient/Transform/Transformer3D.h"
#include "Source/PatternEditor/Fabric/PrintTexture.h"
#include "Source/PatternEditor/Line/ThickParametricLine.h"
#include "Source/PatternEditor/Line/ThickRegion.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "Source/PatternEditor/Sewing/SeamLineStitch.h"
#include "Source/PatternEditor/Stitch/MultiStitchProperty.h"
#include "Source/PatternEditor/Stitch/StitchProperty.h"
#include "Source/PatternEditor/Stitch/TopStitchStyleProperty.h"
#include "tests/Source/PatternEditor/Pattern/PatternTopologyFixtures.h"
#include "tests/support/SquarePattern.h"

using namespace Quilvane;

namespace {

// An axis-aligned box of count copies side by side along x: 8 vertices a
// copy, x in [-1, 1], y in [0, 1], z in [0, depth].
std::shared_ptr<Shape> MakeBoxes(int count, float depth)
{
    std::vector<float> positions;
    std::vector<uint32_t> indices;
    const uint32_t faces[] = {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
                              2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5};
    for (int c = 0; c < count; ++c) {
        const auto base = static_cast<uint32_t>(positions.size() / 3);
        for (int k = 0; k < 8; ++k)
            positions.insert(positions.end(), {(k & 1 ? 1.0f : -1.0f) + 3.0f * static_cast<float>(c),
                                               k & 2 ? 1.0f : 0.0f, k & 4 ? depth : 0.0f});
        for (uint32_t f : faces)
            indices.push_back(base + f);
    }
    auto shape = std::make_shared<Shape>();
    shape->BuildFromArrays(static_cast<uint32_t>(positions.size() / 3), positions.data(), nullptr, nullptr,
                           {static_cast<uint32_t>(indices.size())}, {indices.data()});
    return shape;
}

std::vector<vec2> Quad(float x, float y)
{
    return {vec2(x, y), vec2(x, y + 4.0f), vec2(x + 2.0f, y + 4.0f), vec2(x + 2.0f, y)};
}

// One stitch dash of a band, 2 × 4 mm from (x, y).
ThickRegionQuad Dash(float x, float y)
{
    ThickRegionQuad quad;
    quad.corners = Quad(x, y);
    quad.texCoords = {vec2(0, 0), vec2(0, 1), vec2(1, 1), vec2(1, 0)};
    return quad;
}

// The band quad at x 30..40, y 10..12: on the square's lower triangle.
ThickRegionQuad BandQuad()
{
    ThickRegionQuad quad;
    quad.corners = {vec2(30, 10), vec2(30, 12), vec2(40, 12), vec2(40, 10)};
    quad.texCoords = {vec2(0, 0), vec2(0, 1), vec2(1, 1), vec2(1, 0)};
    return quad;
}

// The 100 mm square pattern (two triangles at z = 5) with one decorative
// stitch line along its first outline line; its style has one stitch layer.
class ClothControllerRenderObjectsTest : public QuilvanixTest::PatternMeshTest {
protected:
    std::unique_ptr<Pattern> square;
    std::unique_ptr<ClothController> cloth;
    TopStitchStyleProperty style;
    std::unique_ptr<ThickParametricLine> line;
    int savedMode = 0;

    void SetUp() override
    {
        PatternMeshTest::SetUp();
        savedMode = Display().GetClothRenderMode();
        Display().SetRenderMode(1);
        square = std::make_unique<Pattern>(QuilvanixTest::kSquare);
        QuilvanixTest::GiveSquareMesh(*square);
        square->RebuildVoxels();
        auto stitch = std::make_unique<StitchProperty>();
        stitch->SetEnabled(true);
        stitch->SetNumberOfLines(1);
        style.GetMultiStitch()->AppendStitch(std::move(stitch));
        Line* first = square->GetLineList().front();
        line = std::make_unique<ThickParametricLine>(square.get(), first, first, 0.0f, 1.0f, 3);
        line->SetTopStitchStyle(&style);
        square->GetDecorStitches().push_back(line.get());
        ClothItems items;
        items.GetPatterns().push_back(square.get());
        cloth = std::make_unique<ClothController>(items, std::vector<Mesh*>{}, DeforQuilvaneProperty());
    }

    void TearDown() override
    {
        square->GetDecorStitches().clear();
        line.reset();
        square->SetRenderMesh(nullptr);
        cloth.reset();
        Display().SetRenderMode(savedMode);
    }

    static ClothControllerDisplayState& Display() { return Library::GetInstance()->GetClothDisplayState(); }
    StitchProperty& Layer() { return *style.GetMultiStitch()->GetStitch(0); }
    ThickRegion& Region() { return *line->GetRegions().front(); }

    BindedTrimObject* OnlyTrim()
    {
        EXPECT_EQ(line->GetTrims().size(), 1u);
        return line->GetTrims().empty() ? nullptr : dynamic_cast<BindedTrimObject*>(line->GetTrims().front());
    }
};

} // namespace

// A line is drawn as flat bands, its quads cut along the cloth, unless its
// style asks for stitch objects and it is not of type 5.
TEST_F(ClothControllerRenderObjectsTest, LinesDrawAsBandsOrAsStitchObjects)
{
    struct Case {
        bool stitchObjects;
        int lineType;
        bool band;
    };
    for (const Case c : {Case{false, 3, true}, Case{true, 5, true}, Case{true, 3, false}}) {
        SCOPED_TRACE(testing::Message() << c.stitchObjects << " " << c.lineType);
        style.SetStitchObject(c.stitchObjects);
        line->SetThickLineType(c.lineType);
        Layer().SetStitchObjects(MakeBoxes(1, 1.0f), nullptr, nullptr);
        line->RebuildStitchRegions();
        Region().GetQuads().push_back(Dash(40, 30));
        ASSERT_NE(cloth->BuildPatternShape(square.get()), nullptr);
        // Lines of type 5 are the seams' stitches: the worker builds them.
        if (c.lineType == 5)
            cloth->BuildThickLineTrims(square.get(), {line.get()});
        const MatShape* band = Region().GetMatShape();
        EXPECT_EQ(band != nullptr, c.band);
        EXPECT_EQ(line->GetTrims().size(), c.band ? 0u : 1u);
        if (band) {
            ASSERT_NE(band->GetShape(), nullptr);
            // The band rebuilt along its line and cut along the cloth.
            EXPECT_GT(Region().uiVertexCount2D, 0u);
            EXPECT_EQ(band->GetShape()->GetVertexCount(), Region().uiVertexCount2D);
            // The band lies on the cloth, at the square's height.
            EXPECT_FLOAT_EQ(band->GetShape()->GetPositionData()[2], 5.0f);
        }
    }
}

// One stitch model per visible stitch position, fitted into its quad and
// bound to the cloth under it: it keeps its height when the cloth moves.
// A second build replaces the line's stitch objects.
TEST_F(ClothControllerRenderObjectsTest, StitchObjectsSitOnTheirQuadsAndRideOnTheCloth)
{
    Layer().SetStitchObjects(MakeBoxes(1, 1.0f), nullptr, nullptr);
    // The third stitch lies past the square's edge and is cut.
    Region().GetQuads() = {Dash(30, 30), Dash(60, 30), Dash(101, 30)};
    ASSERT_NE(cloth->BuildPatternShape(square.get()), nullptr);
    ASSERT_NE(cloth->BuildPatternShape(square.get()), nullptr);
    BindedTrimObject* trim = OnlyTrim();
    ASSERT_NE(trim, nullptr);
    const std::vector<std::vector<vec2>> quads{Quad(30, 30), Quad(60, 30)};
    ASSERT_EQ(trim->GetQuads().size(), quads.size());
    for (size_t q = 0; q < quads.size(); ++q) {
        for (size_t k = 0; k < 4; ++k) {
            EXPECT_EQ(trim->GetQuads()[q][k].x, quads[q][k].x);
            EXPECT_EQ(trim->GetQuads()[q][k].y, quads[q][k].y);
        }
    }
    EXPECT_EQ(trim->GetBinding().uiVertexCount2D, 16u);
    EXPECT_EQ(trim->GetBinding().uiTriangleCount, 24u);
    ASSERT_NE(trim->GetTrimShape(), nullptr);
    const ClothShape* shape = trim->GetRenderShape();
    ASSERT_NE(shape, nullptr);
    ASSERT_EQ(shape->GetVertexCount(), 16u);
    // The stitch objects count among the garment's stitches and are found
    // as the line's.
    EXPECT_EQ(cloth->GetStitchVertexCount(), 16u);
    EXPECT_EQ(cloth->GetStitchTriangleCount(), 24u);
    bool found = false;
    EXPECT_EQ(cloth->FindItemOwningShape(shape, found), line.get());
    EXPECT_TRUE(found);
    const Mesh2D& binding = trim->GetBinding();
    for (uint32_t v = 0; v < 16u; ++v) {
        // Every model vertex lies inside its quad and above the cloth.
        const vec2 p = binding.baRest[v];
        EXPECT_TRUE((p.x >= 30.0f && p.x <= 32.0f) || (p.x >= 60.0f && p.x <= 62.0f)) << v;
        EXPECT_GE(trim->GetHeights()[v], trim->GetLift());
    }

    const auto expectOnCloth = [&](float clothHeight) {
        const float* positions = shape->GetPositionData();
        for (uint32_t v = 0; v < 16u; ++v) {
            EXPECT_NEAR(positions[3 * v], binding.baRest[v].x, 1e-4f) << v;
            EXPECT_NEAR(positions[3 * v + 1], binding.baRest[v].y, 1e-4f) << v;
            EXPECT_NEAR(positions[3 * v + 2], clothHeight + trim->GetHeights()[v], 1e-4f) << v;
        }
    };
    expectOnCloth(5.0f);
    square->SetPositions({vec3(0, 0, 15), vec3(100, 0, 15), vec3(100, 100, 15), vec3(0, 100, 15)});
    cloth->UpdateSurfaceTrims();
    expectOnCloth(15.0f);
}

// With a thick and a thin model, a stitch starts from the thin one below a
// thread thickness of 0.55 and from the thick one above; models of one
// vertex count blend by the thread thickness.
TEST_F(ClothControllerRenderObjectsTest, ThreadThicknessChoosesAndBlendsTheStitchModels)
{
    struct Case {
        float thread;
        int thinCopies;
        uint32_t vertices;
    };
    for (const Case c : {Case{0.5f, 1, 8u}, Case{0.6f, 1, 16u}, Case{0.5f, 2, 16u}}) {
        SCOPED_TRACE(c.thread);
        Layer().SetStitchObjects(MakeBoxes(1, 1.0f), MakeBoxes(2, 3.0f), MakeBoxes(c.thinCopies, 1.0f));
        Layer().SetThreadThickness(c.thread);
        Region().GetQuads() = {Dash(50, 50)};
        cloth->BuildPatternShape(square.get());
        BindedTrimObject* trim = OnlyTrim();
        ASSERT_NE(trim, nullptr);
        EXPECT_EQ(trim->GetBinding().uiVertexCount2D, c.vertices);
    }

    Layer().SetThinThreadThickness(0.4f);
    Layer().SetThickThreadThickness(0.8f);
    Layer().SetThreadThickness(0.5f);
    cloth->BuildPatternShape(square.get());
    BindedTrimObject* trim = OnlyTrim();
    ASSERT_NE(trim, nullptr);
    Shape thin;
    thin.CopyFrom(*Layer().GetThinStitchObject());
    Shape thick;
    thick.CopyFrom(*Layer().GetThickStitchObject());
    ASSERT_TRUE(thin.FitToRectangle(Quad(50, 50)) && thick.FitToRectangle(Quad(50, 50)));
    ASSERT_EQ(trim->GetHeights().size(), 16u);
    for (uint32_t v = 0; v < 16u; ++v) {
        const float a = thin.GetPositionData()[3 * v + 2];
        const float b = thick.GetPositionData()[3 * v + 2];
        EXPECT_NEAR(trim->GetHeights()[v], a + (b - a) * 0.25f + trim->GetLift(), 1e-4f) << v;
    }
}

// The stitch objects hang under the cloth node; binding the controller to
// the node again replaces them there, once.
TEST_F(ClothControllerRenderObjectsTest, StitchObjectsHangUnderTheClothNodeOnce)
{
    Layer().SetStitchObjects(MakeBoxes(1, 1.0f), nullptr, nullptr);
    Region().GetQuads() = {Dash(30, 30)};
    Transformer3D node;
    const auto hung = [&] {
        int count = 0;
        for (SceneObject* object : node.GetSceneObjects())
            count += line->GetTrims().size() == 1 && object == line->GetTrims()[0]->GetTrimShape();
        return count;
    };
    cloth->AttachToClothNode(false, cloth->GetPatterns(), &node);
    EXPECT_EQ(hung(), 1);
    cloth->AttachToClothNode(false, cloth->GetPatterns(), &node);
    EXPECT_EQ(hung(), 1);
    // The line's objects leave the scene with the line.
    const size_t before = node.GetSceneObjects().size();
    square->GetDecorStitches().clear();
    line.reset();
    EXPECT_EQ(node.GetSceneObjects().size(), before - 1);
    node.DetachSceneObjects();
}

// A print shows on the faces its render type names: in the thick display
// both faces copy its vertices, one face does not; the cloth's later
// refresh keeps each on its own face.
TEST_F(ClothControllerRenderObjectsTest, PrintsShowOnTheFacesTheyName)
{
    Display().SetRenderMode(0);
    square->GetDecorStitches().clear();
    struct Case {
        int renderType;
        uint32_t vertices;
        float side;
    };
    for (const Case c : {Case{0, 6u, 1.0f}, Case{1, 3u, 1.0f}, Case{2, 3u, -1.0f}, Case{7, 6u, 1.0f}}) {
        SCOPED_TRACE(c.renderType);
        PrintTexture print;
        static_cast<Mesh2D&>(print) = Mesh2D({vec2(10, 10), vec2(20, 10), vec2(20, 20)}, {0, 1, 2});
        square->RebindPrintToMesh(print);
        print.SetRenderType(c.renderType);
        square->listPrintTexture.push_back(&print);
        Transformer3D node;
        cloth->AttachToClothNode(false, cloth->GetPatterns(), &node);
        ASSERT_NE(print.GetRenderMesh(), nullptr);
        auto* shape = dynamic_cast<ClothShape*>(print.GetRenderMesh()->GetShape());
        ASSERT_NE(shape, nullptr);
        EXPECT_EQ(shape->GetVertexCount(), c.vertices);
        cloth->UpdateRenderMeshes({square.get()});
        // The first copy lies on the face it shows on, half the thickness
        // off the cloth at z = 5.
        const float T = square->GetRenderingThickness();
        EXPECT_NEAR(shape->GetPositionData()[2], 5.0f + c.side * 0.5f * T, 1e-4f);
        square->listPrintTexture.clear();
        print.SetRenderMesh(nullptr);
        node.DetachSceneObjects();
    }
}

// In the thick display a band of one face lies on that face, and the stitch
// objects stand on the front face rather than in the middle of the cloth.
TEST_F(ClothControllerRenderObjectsTest, ThickDisplayLaysBandsAndStitchObjectsOnTheFace)
{
    Display().SetRenderMode(0);
    style.SetStitchObject(false);
    Transformer3D node;
    cloth->AttachToClothNode(false, cloth->GetPatterns(), &node);
    const float T = square->GetRenderingThickness();
    ASSERT_GT(T, 0.0f);
    auto* band = dynamic_cast<ClothShape*>(Region().GetMatShape()->GetShape());
    ASSERT_NE(band, nullptr);
    ASSERT_GT(Region().uiVertexCount2D, 0u);
    EXPECT_EQ(band->GetSurfaceOffsets(), std::vector<float>(Region().uiVertexCount2D, 0.5f * T));
    // The band's own arrays take a back copy of every bound vertex, which
    // follows the cloth with the front.
    const uint32_t n = Region().uiVertexCount2D;
    ASSERT_EQ(Region().GetRenderEntryCount(), 2 * n);
    cloth->UpdateSurfaceTrims();
    EXPECT_NEAR(Region().GetRenderPositions()[n].z, Region().GetRenderPositions()[0].z, 1.0f);
    EXPECT_NEAR(Region().GetRenderNormals()[n].z, -Region().GetRenderNormals()[0].z, 1e-4f);

    style.SetStitchObject(true);
    Layer().SetStitchObjects(MakeBoxes(1, 1.0f), nullptr, nullptr);
    Region().GetQuads() = {Dash(40, 30)};
    cloth->AttachToClothNode(false, cloth->GetPatterns(), &node);
    BindedTrimObject* trim = OnlyTrim();
    ASSERT_NE(trim, nullptr);
    cloth->UpdateSurfaceTrims();
    const ClothShape* shape = trim->GetRenderShape();
    ASSERT_EQ(shape->GetVertexCount(), 8u);
    for (uint32_t v = 0; v < 8u; ++v)
        EXPECT_NEAR(shape->GetPositionData()[3 * v + 2], 5.0f + 0.5f * T + trim->GetHeights()[v], 1e-4f) << v;
    node.DetachSceneObjects();
}

// After a step or a transform the bands of a seam's topstitches, of its
// puckering and of its side lines follow the cloth of the listed patterns;
// a refresh that lists other patterns leaves them where they are.
TEST_F(ClothControllerRenderObjectsTest, SeamStitchesAndSideLinesFollowTheirMovedPattern)
{
    style.SetStitchObject(false);
    Line* first = square->GetLineList().front();
    auto bandOn = [&](ThickParametricLine& seamLine) {
        seamLine.Set(square.get(), first, first, 0.5f, 0.5f, true, false);
        seamLine.SetTopStitchStyle(&style);
        seamLine.GetRegions().front()->GetQuads() = {BandQuad()};
    };
    SeamLinePairGroup group;
    auto* topstitch = new SeamLineStitchPair();
    auto* puckering = new SeamLineStitchPair();
    auto* topstitchLine = new SeamLineStitch();
    auto* puckeringLine = new SeamLineStitch();
    auto* sideLine = new ThickParametricLine();
    topstitch->AddStitch(0, topstitchLine);
    puckering->AddStitch(0, puckeringLine);
    group.AddStitchPair(topstitch, SeamLineStitchPair::kTopstitch, false);
    group.AddStitchPair(puckering, SeamLineStitchPair::kPuckering, false);
    group.GetSideLines(1).push_back(sideLine);
    const std::vector<ThickParametricLine*> seamLines{topstitchLine, puckeringLine, sideLine};
    for (ThickParametricLine* seamLine : seamLines)
        bandOn(*seamLine);
    cloth->GetSeamLinePairGroups().push_back(&group);
    ASSERT_NE(cloth->BuildPatternShape(square.get()), nullptr);
    cloth->BuildThickLineTrims(square.get(), seamLines);

    const auto expectHeight = [&](float z) {
        for (const ThickParametricLine* seamLine : seamLines) {
            const MatShape* band = seamLine->GetRegions().front()->GetMatShape();
            ASSERT_NE(band, nullptr);
            ASSERT_NE(band->GetShape(), nullptr);
            EXPECT_FLOAT_EQ(band->GetShape()->GetPositionData()[2], z) << seamLine->GetThickLineType();
        }
    };
    expectHeight(5.0f);
    square->SetPositions({vec3(0, 0, 15), vec3(100, 0, 15), vec3(100, 100, 15), vec3(0, 100, 15)});
    cloth->RefreshAttachedItems({}, false, Mat4Identity());
    expectHeight(5.0f);
    cloth->RefreshAttachedItems({square.get()}, false, Mat4Identity());
    expectHeight(15.0f);
    cloth->GetSeamLinePairGroups().Base::clear();
}
