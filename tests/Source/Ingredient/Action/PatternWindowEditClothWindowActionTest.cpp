#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "Source/Cloth/ClothController.h"
#include "Source/Ingredient/Action/PatternWindowEditClothWindowAction.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Shape/Pin.h"
#include "support/Fake2DWindow.h"
#include "support/WarningCapture.h"
#include "tests/Source/PatternEditor/Garment/GarmentFixtures.h"
#include "tests/Source/PatternEditor/LibraryPatternEditor.h"

using namespace Quilvane;
using Tool = PatternWindowEditClothWindowAction;

namespace {

constexpr uint32_t kShift = PatternWindowAction::kShiftHeld;
constexpr uint32_t kCtrl = PatternWindowAction::kCtrlHeld;

// Patterns of the editor on a cloth, seen through a 2D camera of one pixel
// per millimetre; the editor keeps the undo stack.
class ClothWindowTool : public ::testing::Test {
protected:
    void SetUp() override
    {
        QuilvanixTest::AddTestFabric();
        garment.KeepLibraryUndoStack();
    }
    void TearDown() override
    {
        Library* library = Library::GetInstance();
        library->ClearSelection();
        library->SetClothController(nullptr);
        library->SetUndoStackHolder(nullptr);
        for (Pattern* pattern : added) {
            // The pin lists do not own their pins.
            if (pattern->listPin) {
                for (Pin* pin : *pattern->listPin)
                    delete pin;
                pattern->listPin->clear();
            }
        }
        cloth.reset();
        garment.ClearGarment();
    }

    // A pattern of the editor whose mesh is the points, every triple of them
    // a triangle.
    Pattern* AddPattern(const std::vector<vec2>& points)
    {
        std::vector<uint32_t> triangles;
        const auto n = static_cast<uint32_t>(points.size());
        for (uint32_t a = 0; a < n; ++a)
            for (uint32_t b = a + 1; b < n; ++b)
                for (uint32_t c = b + 1; c < n; ++c)
                    triangles.insert(triangles.end(), {a, b, c});
        Pattern* pattern = QuilvanixTest::MakeMeshPattern(points, triangles).release();
        pattern->arrPinnedVertex.assign(n, 0);
        garment.editor.GetPatterns().AddPattern(pattern, nullptr);
        garment.editor.AddChild(pattern);
        added.push_back(pattern);
        return pattern;
    }
    // The cloth takes the listed patterns.
    void MakeCloth(const std::vector<Pattern*>& patterns)
    {
        ClothItems items;
        for (Pattern* pattern : patterns)
            items.GetPatterns().push_back(pattern);
        cloth = std::make_unique<ClothController>(items, std::vector<Mesh*>{}, DeforQuilvaneProperty());
        cloth->GetPatterns().RenumberSelfIndex();
        for (Pattern* pattern : patterns)
            pattern->arrVertexLink.assign(pattern->GetVertexCount(), {});
        Library::GetInstance()->SetClothController(cloth.get());
    }
    std::unique_ptr<Tool> MakeTool(int shape, int kind)
    {
        return std::make_unique<Tool>(shape, kind, window.GetActive2DCamera());
    }
    static bool Move(Tool& tool, const vec2& point, bool buttonDown = false)
    {
        int cursor = 0;
        bool redraw3D = false;
        return tool.MouseMove(point, buttonDown, 0, cursor, nullptr, redraw3D);
    }
    static void Box(Tool& tool, const vec2& from, const vec2& to, uint32_t keys)
    {
        int cursor = 0;
        tool.MousePress(from, false, keys, cursor);
        Library::GetInstance()->SetHeldMouseButtons(1);
        Move(tool, to, true);
        Library::GetInstance()->SetHeldMouseButtons(0);
        tool.MouseRelease(to, to - from);
    }
    static std::set<uint32_t> Pinned(const Pattern& pattern)
    {
        std::set<uint32_t> out;
        for (uint32_t v = 0; v < pattern.arrPinnedVertex.size(); ++v)
            if (pattern.arrPinnedVertex[v])
                out.insert(v);
        return out;
    }
    int Steps() const { return garment.editor.GetCurrentStackPosition(); }

    Fake2DWindow window;
    QuilvanixTest::LibraryPatternEditor garment;
    std::vector<Pattern*> added;
    std::unique_ptr<ClothController> cloth;
};

// The nearest vertex is hovered only within 9 pixels, and not when the one
// that was nearest before it in the scan lies within 30 pixels of the cursor.
TEST_F(ClothWindowTool, HoversTheNearestVertexOnlyWhereItStandsApart)
{
    struct Case {
        const char* name;
        std::vector<vec2> points;
        int hovered;
    };
    // The cursor stands at the origin; the last two points close a triangle
    // over it.
    const Case cases[] = {
        {"8 px, the earlier best 25 px away", {{25, 0}, {8, 0}, {0, 40}, {-30, -30}}, -1},
        {"8 px, found first", {{8, 0}, {25, 0}, {0, 40}, {-30, -30}}, 0},
        {"8 px, the earlier best 35 px away", {{35, 0}, {8, 0}, {0, 40}, {-30, -30}}, 1},
        {"10 px", {{10, 0}, {40, 0}, {0, 40}, {-30, -30}}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Pattern* pattern = AddPattern(c.points);
        auto tool = MakeTool(Tool::kBox, Tool::kMeshSelection);
        EXPECT_TRUE(Move(*tool, vec2(0, 0)));
        EXPECT_EQ(tool->IsVertexHovered(), c.hovered >= 0);
        EXPECT_EQ(pattern->bShowHoverVertex, c.hovered >= 0);
        if (c.hovered >= 0)
            EXPECT_EQ(pattern->iHoverVertex, c.hovered);
        garment.ClearGarment();
        added.clear();
    }
}

TEST_F(ClothWindowTool, AVertexHeldByAnAttachedPinIsNeverHovered)
{
    Pattern* pattern = AddPattern({{8, 0}, {25, 0}, {0, 40}, {-30, -30}});
    MakeCloth({pattern});
    cloth->AddPins({{0, 0}});
    ASSERT_EQ(Pinned(*pattern), std::set<uint32_t>{0});
    auto tool = MakeTool(Tool::kBox, Tool::kPinning);
    Move(*tool, vec2(0, 0));
    EXPECT_TRUE(tool->IsVertexHovered()) << "a free pin leaves its vertex to the pick";
    pattern->listPin->front()->Attach(0, 0, vec3(0, 0, 0), 1, 3);
    Move(*tool, vec2(0, 0));
    EXPECT_FALSE(tool->IsVertexHovered());
}

// The cursor follows the shape, a hovered vertex and the held keys.
TEST_F(ClothWindowTool, TheCursorShowsTheShapeAndTheHeldKeys)
{
    AddPattern({{8, 0}, {25, 0}, {0, 40}, {-30, -30}});
    struct Case {
        int shape;
        int kind;
        vec2 at;
        uint32_t keys;
        int cursor;
    };
    const Case cases[] = {
        {Tool::kBox, Tool::kMeshSelection, {300, 300}, 0, 85},
        {Tool::kBox, Tool::kMeshSelection, {300, 300}, kShift, 88},
        {Tool::kLasso, Tool::kMeshSelection, {300, 300}, kShift | kCtrl, 90},
        {Tool::kBox, Tool::kPinning, {300, 300}, kCtrl, 99},
        {Tool::kLasso, Tool::kPinning, {300, 300}, 0, 101},
        {Tool::kBox, Tool::kMeshSelection, {0, 0}, 0, 93},
        {Tool::kLasso, Tool::kPinning, {0, 0}, kCtrl, 107},
    };
    for (const Case& c : cases) {
        auto tool = MakeTool(c.shape, c.kind);
        Library::GetInstance()->SetHeldKeyBits(static_cast<int>(c.keys));
        int cursor = 0;
        bool redraw3D = false;
        tool->MouseMove(c.at, false, c.keys, cursor, nullptr, redraw3D);
        EXPECT_EQ(cursor, c.cursor) << c.shape << " " << c.kind << " keys " << c.keys;
    }
}

// A box starts over an empty selection, or over what the kind works on; a
// Shift press keeps a selected pattern, on which pinning starts no box.
TEST_F(ClothWindowTool, ABoxStartsOnlyOverWhatTheKindWorksOn)
{
    Pattern* pattern = AddPattern({{8, 0}, {25, 0}, {0, 40}, {-30, -30}});
    for (int kind : {Tool::kMeshSelection, Tool::kPinning}) {
        auto tool = MakeTool(Tool::kBox, kind);
        Library::GetInstance()->ClearSelection();
        // Selected through a cloth vertex.
        pattern->setSelectedVertex.insert(1);
        int cursor = 0;
        tool->MousePress(vec2(300, 300), false, kShift, cursor);
        EXPECT_EQ(tool->GetSelectionShape().IsEmpty(), kind == Tool::kPinning) << kind;
        tool->MouseRelease(vec2(300, 300), vec2(0, 0));
    }
}

// A pattern the cloth does not list is left out of the box and told in the
// log; the other patterns are pinned.
TEST_F(ClothWindowTool, APatternMissingFromTheClothIsSkippedAndLogged)
{
    Pattern* onCloth = AddPattern({{0, 0}, {20, 0}, {0, 20}});
    Pattern* missing = AddPattern({{100, 0}, {120, 0}, {100, 20}});
    MakeCloth({onCloth});
    ASSERT_LT(cloth->GetPatternIndex(missing), 0);
    auto tool = MakeTool(Tool::kBox, Tool::kPinning);
    const int steps = Steps();
    QuilvanixTest::WarningCapture log;
    Box(*tool, vec2(-10, -10), vec2(130, 30), 0);
    EXPECT_EQ(Pinned(*onCloth), (std::set<uint32_t>{0, 1, 2}));
    EXPECT_TRUE(Pinned(*missing).empty());
    EXPECT_TRUE(log.Contains(QStringLiteral("not on the cloth")));
    EXPECT_EQ(Steps(), steps + 1);
}

// A lasso keeps the points of its way more than 1 mm apart and pins what
// lies inside its loop, in one step.
TEST_F(ClothWindowTool, ALassoPinsWhatItsLoopHolds)
{
    Pattern* pattern = AddPattern({{0, 0}, {100, 0}, {0, 100}, {100, 100}, {50, 50}});
    MakeCloth({pattern});
    auto tool = MakeTool(Tool::kLasso, Tool::kPinning);
    // Round the lower left corner and the middle; the step of 0.5 mm is
    // not kept.
    const std::vector<vec2> way{{-10, -10}, {-9.5f, -10}, {30, -10}, {60, 60}, {-10, 30}};
    const int steps = Steps();
    int cursor = 0;
    tool->MousePress(way.front(), false, 0, cursor);
    Library::GetInstance()->SetHeldMouseButtons(1);
    for (size_t i = 1; i < way.size(); ++i)
        Move(*tool, way[i], true);
    Library::GetInstance()->SetHeldMouseButtons(0);
    EXPECT_EQ(tool->GetSelectionShape().GetPoints().size(), 4u);
    tool->MouseRelease(way.back(), vec2(0, 0));
    EXPECT_EQ(Pinned(*pattern), (std::set<uint32_t>{0, 4}));
    EXPECT_TRUE(tool->GetSelectionShape().IsEmpty());
    EXPECT_EQ(Steps(), steps + 1);
}

// Mesh selection: a double click on a vertex takes its part of the mesh;
// Ctrl takes vertices out, Shift toggles, and pinned vertices never come in.
TEST_F(ClothWindowTool, AVertexPickFollowsTheModifiersAndADoubleClickTakesItsRegion)
{
    // Two separate triangles: vertices 0-2 around the cursor, 3-5 far off.
    Pattern* pattern = AddPattern({});
    static_cast<Mesh2D&>(*pattern) =
        Mesh2D({{8, 0}, {0, 40}, {-30, -30}, {200, 0}, {240, 0}, {200, 40}}, {0, 1, 2, 3, 4, 5});
    pattern->SetPositions(std::vector<vec3>(6, vec3(0, 0, 0)));
    pattern->arrPinnedVertex.assign(6, 0);
    MakeCloth({pattern});
    EXPECT_EQ(Tool::MeshRegionOf(*pattern, 1), (std::set<uint32_t>{0, 1, 2}));

    auto tool = MakeTool(Tool::kBox, Tool::kMeshSelection);
    int cursor = 0;
    Move(*tool, vec2(0, 0));
    ASSERT_TRUE(tool->IsVertexHovered());
    const int steps = Steps();
    tool->MousePress(vec2(0, 0), true, 0, cursor);
    EXPECT_EQ(pattern->setSelectedVertex, (std::set<uint32_t>{0, 1, 2}));
    EXPECT_EQ(Steps(), steps + 1);
    EXPECT_TRUE(tool->GetSelectionShape().IsEmpty()) << "a pick starts no box";

    Move(*tool, vec2(0, 0));
    tool->MousePress(vec2(0, 0), false, kCtrl, cursor);
    EXPECT_EQ(pattern->setSelectedVertex, (std::set<uint32_t>{1, 2}));
    Move(*tool, vec2(0, 0));
    tool->MousePress(vec2(0, 0), false, kShift, cursor);
    EXPECT_EQ(pattern->setSelectedVertex, (std::set<uint32_t>{0, 1, 2}));
    EXPECT_EQ(Steps(), steps + 3);
    garment.editor.Undo();
    EXPECT_EQ(pattern->setSelectedVertex, (std::set<uint32_t>{1, 2})) << "undo gives the vertices back";

    // A pinned vertex stays out of a toggle.
    pattern->setSelectedVertex.clear();
    pattern->arrPinnedVertex[2] = 1;
    Move(*tool, vec2(0, 0));
    tool->MousePress(vec2(0, 0), true, kShift, cursor);
    EXPECT_EQ(pattern->setSelectedVertex, (std::set<uint32_t>{0, 1}));
}

} // namespace
