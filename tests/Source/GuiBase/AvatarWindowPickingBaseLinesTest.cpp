// The picking mixin's picks finer than an element: pattern lines on the
// draped garment (on the screen and on the surface), the avatar's surface.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "Simulation/Base/MatrixMath.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/Avatar/Avatar.h"
#include "Source/Cloth/ClothController.h"
#include "Source/GuiBase/AvatarWindowPickingBase.h"
#include "Source/Ingredient/Avatar/AvatarRoot.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/MatMesh.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "Source/Ingredient/Simulate/ClothControllerDisplayState.h"
#include "Source/Ingredient/Transform/Transformer3D.h"
#include "Source/PatternEditor/Garment/ClothItems.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/SeamLine.h"
#include "Source/PatternEditor/Sewing/SeamLinePair.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "Source/PatternEditor/Sewing/TackLine.h"
#include "Source/PatternEditor/Sewing/TackLinePair.h"
#include "Source/PatternEditor/Sewing/TackLinePoint.h"
#include "Source/PatternEditor/Shape/CutLineShape.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "support/SquarePattern.h"
#include "tests/Source/PatternEditor/Garment/GarmentFixtures.h"

using namespace Quilvane;

namespace {

// A 100 mm square garment pattern draped flat at depth z, its corner at
// (x, y): outline line k runs over the mesh vertices k and k + 1.
template <class Kind = Pattern>
std::unique_ptr<Pattern> DrapedSquare(float x, float y, float z)
{
    std::unique_ptr<Pattern> pattern = std::make_unique<Kind>(QuilvanixTest::kSquare);
    QuilvanixTest::GiveSquareMesh(*pattern);
    pattern->SetPositions({vec3(x, y, z), vec3(x + 100, y, z), vec3(x + 100, y + 100, z), vec3(x, y + 100, z)});
    return pattern;
}

// The 3D pieces of a piping and of a binding.
class PipingPiece : public Pattern {
public:
    using Pattern::Pattern;
    bool IsPipingPattern() const override { return true; }
};
class BindingPiece : public Pattern {
public:
    using Pattern::Pattern;
    bool IsBindingPattern() const override { return true; }
};

void RunLinesOverMesh(Pattern& pattern)
{
    uint32_t k = 0;
    for (Line* line : pattern.GetLineList()) {
        line->GetMeshPointIndices() = {k % 4, (k + 1) % 4};
        line->GetMeshEdgeFlags() = {true};
        ++k;
    }
}

class AvatarWindowPickingBaseLinesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QuilvanixTest::AddTestFabric();
        camera.SetViewportSize(0, 0, 800, 600);
        camera.LookAt(vec3(50, 50, 1000), vec3(50, 50, 0), vec3(0, 1, 0));
    }
    void TearDown() override
    {
        root.DetachSceneObjects();
        for (auto& pattern : patterns)
            pattern->listInnerShape.clear();
        Library::GetInstance()->SetClothController(nullptr);
        cloth.reset();
    }
    template <class Kind = Pattern>
    Pattern* Square(float x, float y, float z)
    {
        patterns.push_back(DrapedSquare<Kind>(x, y, z));
        return patterns.back().get();
    }
    // The garment of the patterns, drawn in their order.
    void MakeGarment(const std::vector<Pattern*>& garment)
    {
        for (Pattern* pattern : garment)
            items.GetPatterns().push_back(pattern);
        cloth = std::make_unique<ClothController>(items, std::vector<Mesh*>{}, DeforQuilvaneProperty());
        Library::GetInstance()->SetClothController(cloth.get());
        for (Pattern* pattern : garment) {
            RunLinesOverMesh(*pattern);
            MatShape* shape = cloth->BuildPatternShape(pattern);
            ASSERT_NE(shape, nullptr);
            root.AddSceneObject(shape);
        }
    }
    // An open internal line from the pattern's vertex 0 to vertex 2 (the
    // square's diagonal).
    Shape2D* AddDiagonal(Pattern& pattern)
    {
        inners.push_back(
            std::make_unique<Shape2D>(std::vector<vec2>{vec2(0, 0), vec2(100, 100)}, &pattern, false, false, false));
        Shape2D* inner = inners.back().get();
        inner->SetOwnerPattern(&pattern);
        pattern.listInnerShape.push_back(inner);
        for (Line* line : inner->GetLineList())
            line->GetMeshPointIndices() = {0, 2};
        return inner;
    }
    vec2 Over(const vec3& world) const { return camera.ProjectToWindow(world); }

    Camera camera;
    Transformer3D root;
    AvatarWindowPickingBase picker{&root};
    std::vector<std::unique_ptr<Pattern>> patterns;
    std::vector<std::unique_ptr<Shape2D>> inners;
    ClothItems items;
    std::unique_ptr<ClothController> cloth;
};

} // namespace

// The line nearest the mouse on the screen within half the 12 pixel box
// (logical pixels, so twice as many device pixels at ratio 2); a line under
// cloth nearer the camera is hidden; of two lines at one place the first
// drawn wins.
TEST_F(AvatarWindowPickingBaseLinesTest, TheNearestVisibleLineSegmentWithinThePickBoxWins)
{
    Pattern* first = Square(0, 0, 0);
    // Drawn second at the same place: its lines never win the tie.
    Pattern* twin = Square(0, 0, 0);
    // Cloth 100 mm in front of the lower half of both squares, its own
    // edges far from the bottom edge.
    Pattern* cover = Square(-50, -150, 100);
    cover->SetPositions({vec3(-60, -60, 100), vec3(160, -60, 100), vec3(160, 30, 100), vec3(-60, 30, 100)});
    MakeGarment({first, twin, cover});
    const vec2 edge = Over(vec3(30, 0, 0));
    const vec2 top = Over(vec3(30, 100, 0));
    struct Row {
        const char* what;
        vec2 mouse;
        float ratio;
        bool coverShown;
        Pattern* expected;
        int a;
        int b;
    };
    const Row rows[] = {
        {"4 px below the top edge", top + vec2(0, 4), 1.0f, true, first, 2, 3},
        {"7 px off the top edge", top + vec2(0, -7), 1.0f, true, nullptr, -1, -1},
        {"7 px off at ratio 2", top + vec2(0, -7), 2.0f, true, first, 2, 3},
        {"the bottom edge behind the cover", edge, 1.0f, true, nullptr, -1, -1},
        {"the bottom edge with the cover hidden", edge + vec2(0, 2), 1.0f, false, first, 0, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        picker.SetDevicePixelRatio(row.ratio);
        cover->SetVisible(row.coverShown);
        int a = -1;
        int b = -1;
        float t = -1.0f;
        Pattern* picked =
            picker.PickPatternLineSegment(static_cast<int>(std::lround(row.mouse.x)),
                                          static_cast<int>(std::lround(row.mouse.y)), 12, false, a, b, t, &camera);
        EXPECT_EQ(picked, row.expected);
        if (row.expected == nullptr)
            continue;
        EXPECT_EQ(std::make_pair(std::min(a, b), std::max(a, b)), std::make_pair(row.a, row.b));
        // The mouse's foot lies 30 mm along the 100 mm edge.
        const float along = a < b ? t : 1.0f - t;
        EXPECT_NEAR(a == 2 || b == 2 ? 1.0f - along : along, 0.3f, 0.02f);
    }
    // Without a cloth nothing is found.
    Library::GetInstance()->SetClothController(nullptr);
    int a = -1;
    int b = -1;
    float t = 0.0f;
    EXPECT_EQ(
        picker.PickPatternLineSegment(static_cast<int>(top.x), static_cast<int>(top.y), 12, false, a, b, t, &camera),
        nullptr);
}

// On the surface: the internal line within 20 mm of the point under the
// mouse is found with its segment, one beyond is not; with the outline
// competing a nearer outline line takes the pick for the pattern.
TEST_F(AvatarWindowPickingBaseLinesTest, TheNearestInternalLineReachesTwentyMillimetres)
{
    Pattern* pattern = Square(0, 0, 0);
    MakeGarment({pattern});
    Shape2D* diagonal = AddDiagonal(*pattern);
    struct Row {
        vec3 at;
        bool internalOnly;
        Element* expected;
        std::pair<int, int> vertices;
    };
    // 19 and 21 mm from the diagonal; 10 mm above the bottom edge.
    const Row rows[] = {
        {vec3(63.4f, 36.6f, 0), true, diagonal, {0, 2}},
        {vec3(64.9f, 35.1f, 0), true, nullptr, {-1, -1}},
        {vec3(50, 10, 0), true, nullptr, {-1, -1}},
        {vec3(50, 10, 0), false, pattern, {0, 1}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.at.x);
        const vec2 mouse = Over(row.at);
        vec3 surface;
        std::pair<int, int> vertices{7, 7};
        Element* found = picker.PickNearestInternalLine(static_cast<int>(std::lround(mouse.x)),
                                                        static_cast<int>(std::lround(mouse.y)), surface, vertices,
                                                        &camera, row.internalOnly);
        EXPECT_EQ(found, row.expected);
        EXPECT_EQ(vertices, row.vertices);
        if (found != nullptr)
            EXPECT_LT(Vec3Length(surface - row.at), 1.5f);
    }
    // The nearest pattern line over outline and internal lines alike.
    Pattern* owner = nullptr;
    const vec2 nearDiagonal = Over(vec3(60, 55, 0));
    const Line* line = picker.PickNearestPatternLine(static_cast<int>(nearDiagonal.x), static_cast<int>(nearDiagonal.y),
                                                     owner, &camera);
    EXPECT_EQ(owner, pattern);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line, diagonal->GetLineList().front());
    // Off the garment nothing.
    const vec2 off = Over(vec3(300, 50, 0));
    EXPECT_EQ(picker.PickNearestPatternLine(static_cast<int>(off.x), static_cast<int>(off.y), owner, &camera), nullptr);
}

// The avatar's surface: the point where the mouse ray meets the avatar's
// mesh under its placement and the unnormalised normal (c1 − c0) × (c2 − c0)
// of the hit triangle; a scene prop in front of it does not count.
TEST_F(AvatarWindowPickingBaseLinesTest, TheAvatarSurfaceGivesThePointAndTheTriangleNormal)
{
    Avatar avatar;
    Library::GetInstance()->SetAvatar(&avatar);
    auto* body = new AvatarRoot();
    avatar.AddAvatarRoot(body);
    body->SetLocalMatrix(Mat4Translation(vec3(0, 0, 40)));
    avatar.GetAvatarContainer()->UpdateWorldTransform();
    auto skin = std::make_unique<MatShape>(
        std::vector<vec3>{vec3(-50, -50, 0), vec3(150, -50, 0), vec3(150, 150, 0), vec3(-50, 150, 0)},
        std::vector<uint32_t>{0, 1, 2, 0, 2, 3});
    body->AddSceneObject(skin.get());
    MatShape prop({vec3(0, 0, 100), vec3(100, 0, 100), vec3(100, 100, 100), vec3(0, 100, 100)}, {0, 1, 2, 0, 2, 3});
    root.AddSceneObject(&prop);

    const vec2 mouse = Over(vec3(70, 20, 40));
    const int x = static_cast<int>(std::lround(mouse.x));
    const int y = static_cast<int>(std::lround(mouse.y));
    vec3 point;
    vec3 normal;
    ASSERT_TRUE(picker.PickAvatarSurface(x, y, point, normal, &camera));
    EXPECT_NEAR(point.z, 40.0f, 1e-3f);
    EXPECT_NEAR(point.x, 70.0f, 1.0f);
    EXPECT_NEAR(point.y, 20.0f, 1.0f);
    // 200 mm sides: the cross product's length is twice the triangle's area.
    EXPECT_NEAR(normal.z, 40000.0f, 1.0f);
    EXPECT_EQ(picker.PickAvatarMesh(x, y, &camera), skin->GetMatMeshAt(0));
    // Off the avatar nothing.
    const vec2 off = Over(vec3(400, 20, 40));
    EXPECT_FALSE(picker.PickAvatarSurface(static_cast<int>(off.x), static_cast<int>(off.y), point, normal, &camera));

    root.DetachSceneObjects();
    body->DetachSceneObjects();
    Library::GetInstance()->SetAvatar(nullptr);
    avatar.Clear();
}

// A line tack's line is found within half the pick box of the mouse on the
// screen, the nearer of a tack's two lines winning; beyond, or without a
// cloth, nothing.
TEST_F(AvatarWindowPickingBaseLinesTest, TheTackLineNearTheMouseIsPicked)
{
    Pattern* pattern = Square(0, 0, 0);
    MakeGarment({pattern});
    auto owned = std::make_unique<TackLinePair>();
    TackLinePair* pair = owned.get();
    // Along y = 10 and y = 50 over the first triangle (0, 0), (100, 0),
    // (100, 100): the weights of (60, 10), (90, 10) and (60, 50), (90, 50).
    const auto place = [&](TackLine& line, const vec3& from, const vec3& to) {
        line.AddDrawPoint(new TackLinePoint(pattern, 0, from, 0), true);
        line.AddDrawPoint(new TackLinePoint(pattern, 0, to, 0), true);
    };
    pair->GetLine(0).SetOwnsPoints(true);
    pair->GetLine(1).SetOwnsPoints(true);
    place(pair->GetLine(0), vec3(0.4f, 0.5f, 0.1f), vec3(0.1f, 0.8f, 0.1f));
    place(pair->GetLine(1), vec3(0.4f, 0.1f, 0.5f), vec3(0.1f, 0.4f, 0.5f));
    cloth->GetTackLinePairs().push_back(pair);
    struct Row {
        vec3 at;
        int dy;
        int line;
    };
    for (const Row row : {Row{vec3(75, 10, 0), 4, 0}, Row{vec3(75, 50, 0), -4, 1}, Row{vec3(75, 10, 0), 8, -1},
                          Row{vec3(75, 30, 0), 0, -1}}) {
        SCOPED_TRACE(row.at.y + static_cast<float>(row.dy));
        const vec2 mouse = Over(row.at);
        TackLine* found = picker.PickTackLine(static_cast<int>(std::lround(mouse.x)),
                                              static_cast<int>(std::lround(mouse.y)) + row.dy, &camera);
        EXPECT_EQ(found, row.line < 0 ? nullptr : &pair->GetLine(row.line));
    }
    Library::GetInstance()->SetClothController(nullptr);
    const vec2 mouse = Over(vec3(75, 10, 0));
    EXPECT_EQ(picker.PickTackLine(static_cast<int>(mouse.x), static_cast<int>(mouse.y), &camera), nullptr);
    cloth->GetTackLinePairs().clear();
}

// A piping's or a binding's 3D piece stands for the trim the pattern editor
// keeps for it: without one the pick finds nothing, except that a binding
// piece is itself when there is no cloth to hand it to.
TEST_F(AvatarWindowPickingBaseLinesTest, ATrimPieceWithoutItsTrimIsNotPicked)
{
    ASSERT_EQ(Library::GetInstance()->GetPatternEditor(), nullptr);
    Pattern* piping = Square<PipingPiece>(0, 0, 0);
    Pattern* binding = Square<BindingPiece>(200, 0, 0);
    MakeGarment({piping, binding});
    const unsigned kinds = PickKindPipings | PickKindBindings;
    const auto pick = [&](const vec3& at) {
        const vec2 mouse = Over(at);
        return picker.PickElement(static_cast<int>(mouse.x), static_cast<int>(mouse.y), kinds, false, false, false, 12,
                                  12, &camera);
    };
    EXPECT_EQ(pick(vec3(50, 50, 0)), nullptr);
    EXPECT_EQ(pick(vec3(250, 50, 0)), nullptr);
    Library::GetInstance()->SetClothController(nullptr);
    EXPECT_EQ(pick(vec3(50, 50, 0)), nullptr);
    Element* piece = pick(vec3(250, 50, 0));
    ASSERT_NE(dynamic_cast<MatMesh*>(piece), nullptr);
    EXPECT_EQ(dynamic_cast<MatMesh*>(piece)->GetPattern(), binding);
}

// A shown cut line on the garment within half the pick box wins over the
// pattern it lies on, when the kinds ask for cut lines; beside it, hidden,
// or not asked for, the pattern is hit.
TEST_F(AvatarWindowPickingBaseLinesTest, AShownCutLineNearTheMouseWinsOverItsPattern)
{
    Pattern* pattern = Square(0, 0, 0);
    MakeGarment({pattern});
    CutLineShape shape;
    shape.GetLines().push_back({{vec3(20, 50, 0), vec3(80, 50, 0)}, false});
    cloth->GetCutLineShapes().push_back(&shape);
    ClothControllerDisplayState& display = Library::GetInstance()->GetClothDisplayState();
    const bool shown = display.ShowCutLine3DPattern;
    struct Row {
        int dy;
        bool show;
        unsigned kinds;
        bool lineWins;
    };
    const unsigned both = PickKindPatterns | PickKindPatternCutLines;
    for (const Row row : {Row{4, true, both, true}, Row{12, true, both, false}, Row{0, false, both, false},
                          Row{0, true, PickKindPatterns, false}}) {
        SCOPED_TRACE(row.dy);
        display.ShowCutLine3DPattern = row.show;
        const vec2 mouse = Over(vec3(50, 50, 0));
        Element* hit =
            picker.PickElement(static_cast<int>(std::lround(mouse.x)), static_cast<int>(std::lround(mouse.y)) + row.dy,
                               row.kinds, false, false, false, 12, 12, &camera);
        if (row.lineWins) {
            EXPECT_EQ(hit, &shape);
        } else {
            auto* mesh = dynamic_cast<MatMesh*>(hit);
            ASSERT_NE(mesh, nullptr);
            EXPECT_EQ(mesh->GetPattern(), pattern);
        }
    }
    display.ShowCutLine3DPattern = shown;
    cloth->GetCutLineShapes().clear();
}

// A seam is found on either side within half the pick box on the screen,
// with the pair's index and the segment along the side; a seam side on a
// hidden pattern, and a place away from both sides, give nothing.
TEST_F(AvatarWindowPickingBaseLinesTest, TheSeamNearTheMouseGivesItsPairAndSegment)
{
    Pattern* left = Square(0, 0, 0);
    Pattern* right = Square(200, 0, 0);
    MakeGarment({left, right});
    SeamLinePairGroup group;
    // Along y = 0 on the left square, along y = 100 on the right one.
    group.GetSeamLinePairs().push_back(new SeamLinePair(SeamLine(left, {0, 1}), SeamLine(right, {2, 3})));
    cloth->GetSeamLinePairGroups().push_back(&group);
    struct Row {
        vec3 at;
        int dy;
        bool hideRight;
        bool found;
    };
    for (const Row row : {Row{vec3(50, 0, 0), 4, false, true}, Row{vec3(250, 100, 0), -4, false, true},
                          Row{vec3(250, 100, 0), 0, true, false}, Row{vec3(50, 50, 0), 0, false, false}}) {
        SCOPED_TRACE(row.at.x + static_cast<float>(row.dy));
        right->SetVisible(!row.hideRight);
        const vec2 mouse = Over(row.at);
        int pairIndex = -1;
        int segment = -1;
        SeamLinePairGroup* found =
            picker.PickSeamSegment(static_cast<int>(std::lround(mouse.x)),
                                   static_cast<int>(std::lround(mouse.y)) + row.dy, pairIndex, segment, &camera);
        EXPECT_EQ(found, row.found ? &group : nullptr);
        if (row.found) {
            EXPECT_EQ(pairIndex, 0);
            EXPECT_EQ(segment, 0);
        }
    }
    right->SetVisible(true);
    cloth->GetSeamLinePairGroups().clear();
}
