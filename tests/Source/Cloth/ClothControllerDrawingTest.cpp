// What the cloth overlay draws: the sewing threads (which seams show, their
// colours, how the mesh points of two sides of different lengths are
// joined), the pins and their colours, the line overlays and the colours of
// intersection paths; only displayed patterns take part.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Simulation/Base/KqVariantMap.h"
#include "Source/Cloth/ClothController.h"
#include "Source/Ingredient/Avatar/AvatarManagerBase.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/ColorAndStyle.h"
#include "Source/Ingredient/Mesh/MatMesh.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/Transform/Transformer3D.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "Source/PatternEditor/Shape/Pin.h"
#include "tests/Source/Cloth/ClothGridFixtures.h"
#include "tests/Source/PatternEditor/Pattern/PatternTopologyFixtures.h"

using namespace Quilvane;

namespace {

class ClothControllerDrawingTest : public QuilvanixTest::PatternMeshTest {
protected:
    std::unique_ptr<Pattern> left;
    std::unique_ptr<Pattern> right;
    std::unique_ptr<SeamLinePairGroup> seam;
    std::unique_ptr<Transformer3D> node;
    std::unique_ptr<ClothController> cloth;

    void SetUp() override
    {
        PatternMeshTest::SetUp();
        left = QuilvanixTest::MakeFlatGrid(3, 5, 0.0f);
        right = QuilvanixTest::MakeFlatGrid(3, 5, 50.0f);
    }
    ClothController& Make(std::vector<unsigned int> leftPoints, std::vector<unsigned int> rightPoints)
    {
        // The controller holds the group: it goes first.
        cloth.reset();
        seam = QuilvanixTest::MakeDrapedSeam(left.get(), std::move(leftPoints), right.get(), std::move(rightPoints));
        ClothItems items;
        items.GetPatterns().push_back(left.get());
        items.GetPatterns().push_back(right.get());
        items.GetSeamLinePairGroups().push_back(seam.get());
        cloth = std::make_unique<ClothController>(items, std::vector<Mesh*>{}, DeforQuilvaneProperty());
        // As after a rebuild: the sewing is built on the cloth.
        cloth->GetSeamLinePairGroups().UpdateAllPairs(true);
        Show();
        return *cloth;
    }
    // The patterns get their render shapes under a node of their own.
    void Show()
    {
        node = std::make_unique<Transformer3D>();
        cloth->AttachToClothNode(false, cloth->GetPatterns(), node.get());
        ASSERT_NE(left->GetRenderMesh(), nullptr);
    }
    void TearDown() override
    {
        cloth.reset();
        node.reset();
    }
};

void ExpectColor(const vec4& color, const vec4& expected)
{
    EXPECT_EQ(color.x, expected.x);
    EXPECT_EQ(color.y, expected.y);
    EXPECT_EQ(color.z, expected.z);
    EXPECT_EQ(color.w, expected.w);
}

} // namespace

TEST_F(ClothControllerDrawingTest, EqualSidesJoinPointByPointInRed)
{
    ClothController& c = Make({2, 5, 8, 11}, {0, 3, 6, 9});
    const std::vector<ClothController::SewingThread> threads = c.CollectSewingThreads();
    ASSERT_EQ(threads.size(), 4u);
    for (size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(threads[k].from.x, 20.0f);
        EXPECT_EQ(threads[k].from.y, 10.0f * static_cast<float>(k));
        EXPECT_EQ(threads[k].to.x, 50.0f);
        EXPECT_EQ(threads[k].to.y, 10.0f * static_cast<float>(k));
        ExpectColor(threads[k].color, vec4(1.0f, 0.0f, 0.0f, 1.0f));
    }
    // An inactive group is white and faint; a hidden one is not drawn.
    seam->SetActive(false);
    const std::vector<ClothController::SewingThread> faint = c.CollectSewingThreads();
    ASSERT_EQ(faint.size(), 4u);
    ExpectColor(faint[0].color, vec4(1.0f, 1.0f, 1.0f, 0.2f));
    seam->SetShow(false);
    EXPECT_TRUE(c.CollectSewingThreads().empty());
    // Until the sewing is built the threads are the solver's seam springs
    // (none without a simulation mesh), whatever the groups say.
    seam->SetShow(true);
    c.GetSeamLinePairGroups().UpdateAllPairs(false);
    EXPECT_TRUE(c.CollectSewingThreads().empty());
}

TEST_F(ClothControllerDrawingTest, SidesOfDifferentLengthsJoinProportionally)
{
    // One point against five: five lines, all from the single point.
    ClothController& c = Make({2}, {0, 3, 6, 9, 12});
    std::vector<ClothController::SewingThread> threads = c.CollectSewingThreads();
    ASSERT_EQ(threads.size(), 5u);
    for (size_t k = 0; k < 5; ++k) {
        EXPECT_EQ(threads[k].from.x, 20.0f);
        EXPECT_EQ(threads[k].from.y, 0.0f);
        EXPECT_EQ(threads[k].to.y, 10.0f * static_cast<float>(k));
    }
    // Three against five: points 0, 0.5 → 1, 1, 1.5 → 2, 2 of the shorter.
    Make({2, 5, 8}, {0, 3, 6, 9, 12});
    threads = cloth->CollectSewingThreads();
    ASSERT_EQ(threads.size(), 5u);
    const float expected[5] = {0.0f, 10.0f, 10.0f, 20.0f, 20.0f};
    for (size_t k = 0; k < 5; ++k)
        EXPECT_EQ(threads[k].from.y, expected[k]) << k;
}

TEST_F(ClothControllerDrawingTest, WithoutSeamGroupsTheSolverSeamSpringsShow)
{
    ClothItems items;
    items.GetPatterns().push_back(left.get());
    cloth = std::make_unique<ClothController>(items, std::vector<Mesh*>{}, DeforQuilvaneProperty());
    Show();
    cloth->RebuildSimulationMesh();
    ASSERT_TRUE(cloth->HasSimulationMesh());
    const size_t before = cloth->CollectSewingThreads().size();
    cloth->arrSpring.push_back({});
    cloth->arrSpring.back().Set(kSpringSeam, 0, 1, 1.0f, 0.0f, 0.0f);
    cloth->uiSpringCount = static_cast<uint32_t>(cloth->arrSpring.size());
    const std::vector<ClothController::SewingThread> threads = cloth->CollectSewingThreads();
    ASSERT_EQ(threads.size(), before + 1);
    EXPECT_EQ(threads.back().from.x, cloth->arrPosition[0].x);
    EXPECT_EQ(threads.back().to.x, cloth->arrPosition[1].x);
}

TEST_F(ClothControllerDrawingTest, OnlyDisplayedPatternsAndShownShapesDraw)
{
    ClothController& c = Make({2, 5, 8, 11}, {0, 3, 6, 9});
    EXPECT_TRUE(c.IsRenderShapeDisplayed());
    EXPECT_TRUE(ClothController::IsPatternDisplayed(left.get()));
    node->SetVisible(false);
    EXPECT_FALSE(c.IsRenderShapeDisplayed());
    // A hidden pattern takes its threads away.
    right->GetRenderMesh()->SetVisible(false);
    EXPECT_FALSE(ClothController::IsPatternDisplayed(right.get()));
    EXPECT_TRUE(c.CollectSewingThreads().empty());
    EXPECT_FALSE(ClothController::IsPatternDisplayed(nullptr));
    ClothController bare;
    EXPECT_FALSE(bare.IsRenderShapeDisplayed());
}

TEST_F(ClothControllerDrawingTest, PinColoursFollowPatternAndPinStates)
{
    const vec4 pinColor = ColorAndStyle::GetInstance()->PinColor;
    const vec4 attachedColor = ColorAndStyle::GetInstance()->AttachedPinColor;
    struct Case {
        const char* name;
        bool frozen, active, pinOn, selected, attached;
        vec4 marker, point;
    };
    const auto alpha = [](vec4 c, float a) {
        c.w = a;
        return c;
    };
    const Case cases[] = {
        {"frozen", true, true, true, true, false, {0.58f, 0.59f, 0.91f, 0.5f}, {0.58f, 0.59f, 0.91f, 1.0f}},
        {"inactive", false, false, true, false, false, {0.0f, 0.0f, 0.8f, 0.2f}, {0.58f, 0.59f, 0.91f, 0.6f}},
        {"off, selected",
         false,
         true,
         false,
         true,
         false,
         {0.7373f, 0.7373f, 0.2745f, 0.2f},
         {0.7373f, 0.7373f, 0.5294f, 0.6f}},
        {"off", false, true, false, false, true, {0.0f, 0.0f, 0.2745f, 0.2f}, {0.5804f, 0.5882f, 0.9098f, 0.6f}},
        {"attached beats selected", false, true, true, true, true, alpha(attachedColor, 0.5f), attachedColor},
        {"selected", false, true, true, true, false, {0.94f, 0.61f, 0.25f, 0.5f}, {0.94f, 0.61f, 0.25f, 1.0f}},
        {"plain", false, true, true, false, false, alpha(pinColor, 0.5f), pinColor},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        left->SetFreeze(c.frozen);
        left->SetActiveFlag(c.active);
        // Attachment comes only from a stored pin.
        KqVariantMap map;
        KqVariantMapInsert(map, "bAttached", KqVariantFromBool(c.attached));
        unsigned int group = 0;
        Pin loaded(map, 0, group, left->GetID());
        loaded.SetActive(c.pinOn);
        if (c.selected)
            loaded.Select();
        vec4 marker, point;
        ClothController::GetPinColors(*left, loaded, marker, point);
        ExpectColor(marker, c.marker);
        ExpectColor(point, c.point);
    }
}

TEST_F(ClothControllerDrawingTest, PinsOfDisplayedPatternsInDrawingOrder)
{
    ClothController& c = Make({2, 5, 8, 11}, {0, 3, 6, 9});
    // The patterns' own lists come back at the end.
    PinList* leftList = left->listPin;
    PinList* rightList = right->listPin;
    PinList own(true);
    own.push_back(new Pin(0.0f, 4, 1, left->GetID()));
    own.push_back(new Pin(0.0f, 99, 1, left->GetID())); // beyond the mesh
    left->listPin = &own;
    Line line;
    line.GetPins().push_back(new Pin(0.5f, 7, 2, left->GetID()));
    line.GetPins().push_back(new Pin(0.5f, 1, 2, left->GetID()));
    left->GetLineList().push_back(&line);
    Pin rightPin(0.0f, 3, 3, right->GetID());
    PinList rightPins(false);
    rightPins.push_back(&rightPin);
    right->listPin = &rightPins;

    std::vector<unsigned int> vertices;
    for (const auto& [pattern, pin] : c.CollectDisplayedPins())
        vertices.push_back(pin->GetLocalPointIndex() + (pattern == right.get() ? 100u : 0u));
    EXPECT_EQ(vertices, (std::vector<unsigned int>{4, 7, 1, 103}));
    right->GetRenderMesh()->SetVisible(false);
    EXPECT_EQ(c.CollectDisplayedPins().size(), 3u);

    for (Pin* pin : line.GetPins())
        delete pin;
    line.GetPins().clear();
    left->GetLineList().clear();
    left->listPin = leftList;
    right->listPin = rightList;
}

TEST_F(ClothControllerDrawingTest, LineOverlaysFollowTheShapes)
{
    ClothController& c = Make({2, 5, 8, 11}, {0, 3, 6, 9});
    // An outline line along the bottom, a hole and an internal shape with
    // a line each; a line with one point draws nothing.
    Line bottom, single, holeLine, innerLine;
    bottom.GetMeshPointIndices() = {0, 1, 2};
    single.GetMeshPointIndices() = {4};
    holeLine.GetMeshPointIndices() = {3, 4};
    innerLine.GetMeshPointIndices() = {6, 7, 8};
    left->GetLineList().push_back(&bottom);
    left->GetLineList().push_back(&single);
    Shape2D hole, inner;
    hole.SetHole(true);
    hole.GetLineList().push_back(&holeLine);
    inner.GetLineList().push_back(&innerLine);
    left->listInnerShape.push_back(&hole);
    left->listInnerShape.push_back(&inner);

    const auto sizes = [&](ClothController::LineOverlay overlay) {
        std::vector<size_t> out;
        for (const std::vector<vec3>& polyline : c.CollectLinePolylines(overlay))
            out.push_back(polyline.size());
        return out;
    };
    // Internal lines: the inner shape only, at its 3D points.
    const auto internal = c.CollectLinePolylines(ClothController::LineOverlay::Internal);
    ASSERT_EQ(internal.size(), 1u);
    EXPECT_EQ(internal[0][2].x, left->GetMesh3DPosition(8).x);
    EXPECT_EQ(internal[0][2].y, left->GetMesh3DPosition(8).y);
    // Style lines: the outline, then the inner shapes showing their style
    // line (both by default; the hole's switched off here).
    hole.SetStyleLineShown(false);
    EXPECT_EQ(sizes(ClothController::LineOverlay::Style), (std::vector<size_t>{3, 3}));
    // The outline rendering: every line of every pattern, shown or not,
    // then both sides of every seam pair.
    left->GetRenderMesh()->SetVisible(false);
    EXPECT_TRUE(c.CollectLinePolylines(ClothController::LineOverlay::Internal).empty());
    EXPECT_EQ(sizes(ClothController::LineOverlay::Outline), (std::vector<size_t>{3, 2, 3, 4, 4}));

    left->listInnerShape.clear();
    left->GetLineList().clear();
    hole.GetLineList().clear();
    inner.GetLineList().clear();
}

TEST(ClothControllerDrawingColors, IntersectionPathsByTheirEndKinds)
{
    struct Case {
        int s, t;
        bool skipped;
        vec4 color;
    };
    const Case cases[] = {
        {0, 4, true, {0.9f, 0.9f, 0.9f, 1.0f}},  {0, 4, false, {0.0f, 0.0f, 1.0f, 1.0f}},
        {2, 2, false, {0.0f, 0.0f, 0.5f, 1.0f}}, {1, 1, false, {0.0f, 1.0f, 0.0f, 1.0f}},
        {3, 3, false, {0.0f, 1.0f, 0.0f, 1.0f}}, {2, 1, false, {0.0f, 1.0f, 1.0f, 1.0f}},
        {3, 1, false, {0.0f, 0.1f, 0.1f, 1.0f}}, {5, 5, false, {1.0f, 1.0f, 0.0f, 1.0f}},
        {4, 0, false, {1.0f, 0.0f, 0.0f, 1.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.s << " " << c.t << " " << c.skipped);
        ExpectColor(ClothController::GetIntersectionColor(c.s, c.t, c.skipped), c.color);
    }
}

TEST_F(ClothControllerDrawingTest, AnchorsOfSelectedShownMeshesOutsideSelectionTools)
{
    Make({2, 5, 8, 11}, {0, 3, 6, 9});
    MatShape* shape = left->GetRenderMesh();
    ASSERT_GT(shape->GetMatMeshCount(), 0u);
    MatMesh* mesh = shape->GetMatMeshAt(0);
    Library* library = Library::GetInstance();
    const int savedTool = library->GetCurrent3DTool();
    library->SetCurrent3DTool(0);
    // The pattern selected (by its outline line), its mesh without an
    // anchor: nothing.
    Line outline;
    outline.GetMeshPointIndices() = {0, 1};
    left->GetLineList().push_back(&outline);
    left->Select();
    ASSERT_TRUE(left->IsSelected());
    EXPECT_TRUE(ClothController::CollectSelectedAnchors().empty());
    // Anchored on its first triangle (the corner at the lower left).
    mesh->SetPicked(vec3(0.0f, 0.0f, 0.0f), 0, vec2(0.0f, 0.0f), -1);
    const std::vector<vec3> anchors = ClothController::CollectSelectedAnchors();
    ASSERT_EQ(anchors.size(), 1u);
    EXPECT_EQ(anchors[0].x, mesh->GetAnchorWorldPosition().x);
    EXPECT_EQ(anchors[0].y, mesh->GetAnchorWorldPosition().y);
    // Not while tools 8, 9 or a selection or pinning tool are current, nor
    // for a hidden shape or an unselected mesh.
    for (const int tool : {8, 9, 16, 19}) {
        library->SetCurrent3DTool(tool);
        EXPECT_TRUE(ClothController::CollectSelectedAnchors().empty()) << tool;
    }
    library->SetCurrent3DTool(0);
    shape->SetVisible(false);
    EXPECT_TRUE(ClothController::CollectSelectedAnchors().empty());
    shape->SetVisible(true);
    left->Deselect();
    EXPECT_TRUE(ClothController::CollectSelectedAnchors().empty());
    library->SetCurrent3DTool(savedTool);
    left->GetLineList().clear();
}

namespace {

class ArrangementPointsShown : public AvatarManagerBase {
public:
    bool IsShowArrangementPoint() const override { return shown; }
    void SetShowArrangementPoint(bool show) override { shown = show; }
    void RefreshSkinning() override {}
    bool shown = true;
};

} // namespace

TEST_F(ClothControllerDrawingTest, ArrangementGhostsOfSelectedPatternsWithGhostPositions)
{
    ClothController& c = Make({2, 5, 8, 11}, {0, 3, 6, 9});
    Library* library = Library::GetInstance();
    ArrangementPointsShown avatar;
    AvatarManagerBase* savedAvatar = library->GetAvatar();
    library->SetAvatar(&avatar);
    Line outline;
    outline.GetMeshPointIndices() = {0, 1};
    left->GetLineList().push_back(&outline);
    left->Select();
    ASSERT_TRUE(left->IsSelected());
    // Selected, but no ghost positions yet.
    EXPECT_TRUE(c.CollectArrangementGhostPatterns().empty());
    left->arrArrangedPosition3D.assign(left->GetVertexCount(), vec3(0.0f, 0.0f, 5.0f));
    EXPECT_EQ(c.CollectArrangementGhostPatterns(), (std::vector<const Pattern*>{left.get()}));
    // The controller's switch and the avatar's arrangement points gate them.
    c.SetArrangementGhostShown(false);
    EXPECT_TRUE(c.CollectArrangementGhostPatterns().empty());
    c.SetArrangementGhostShown(true);
    avatar.shown = false;
    EXPECT_TRUE(c.CollectArrangementGhostPatterns().empty());
    library->SetAvatar(savedAvatar);
    left->GetLineList().clear();
}

TEST_F(ClothControllerDrawingTest, LineLengthsAlongTheClothInTheDisplayUnit)
{
    ClothController& c = Make({2, 5, 8, 11}, {0, 3, 6, 9});
    // Up the left column, 40 mm; a one-point line gets no label.
    Line column, single;
    column.GetMeshPointIndices() = {0, 3, 6, 9, 12};
    single.GetMeshPointIndices() = {1};
    left->GetLineList().push_back(&column);
    left->GetLineList().push_back(&single);
    const std::vector<ClothController::LengthLabel> labels = c.CollectLineLengthLabels();
    ASSERT_EQ(labels.size(), 1u);
    const Library* library = Library::GetInstance();
    EXPECT_EQ(labels[0].text, QString::number(library->ToDisplayUnit(40.0f), 'f', library->GetUnitDecimals()) +
                                  QLatin1Char(' ') + library->GetUnitName());
    EXPECT_EQ(labels[0].position.y, 20.0f); // the middle point, vertex 6
    // A pattern without render mesh shows none.
    left->SetRenderMesh(nullptr);
    EXPECT_TRUE(c.CollectLineLengthLabels().empty());
    left->GetLineList().clear();
}
