// The mouse move of the 2D window by edit mode: navigation against the
// tools, the drawing previews, the split-line hover, the placed copy and
// the moves the mode's own tool takes.
#include <functional>
#include <memory>
#include <vector>

#include <QSettings>
#include <gtest/gtest.h>

#include "Source/GuiBase/PatternWindowAction.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "Source/Ingredient/SceneGraph/ViewControlInput.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/ThickParametricLine.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "support/ViewControlCodes.h"
#include "tests/Source/PatternEditor/SquarePatternEditorTest.h"

using namespace Quilvane;
using namespace QuilvanixTest;

namespace {

// The mode's own tool: counts its moves, answers as told and may run
// something inside its move.
class RecordingModeTool : public PatternWindowAction {
public:
    RecordingModeTool() : PatternWindowAction(nullptr) {}
    bool MouseMove(const vec2& point, bool, uint32_t, int&, const bool*, bool&) override
    {
        points.push_back(point);
        // Runs after the point is recorded, so a move started from here that reached the tool
        // again would show as a second point.
        if (inside)
            inside();
        return answer;
    }
    std::vector<vec2> points;
    bool answer = true;
    std::function<void()> inside;
};

// Not an owner: it points at the tool last handed out by the hook in SetUp, which the caller of
// the hook then owns. A hook call that returns no tool leaves it as it was.
RecordingModeTool* modeTool = nullptr;
bool makeModeTool = true;

class PatternEditorMouseMoveTest : public SquarePatternEditorTest {
protected:
    void SetUp() override
    {
        SquarePatternEditorTest::SetUp();
        QSettings settings;
        settings.beginGroup(QStringLiteral("preference/View Control"));
        settings.remove(QStringLiteral("3D ViewControl"));
        // The view control comes from the stored settings, so a known preset is written for each
        // test; otherwise the machine's own choice could decide which held button pans.
        ASSERT_TRUE(WriteViewControlPreset(settings, ViewControlRegularMouse));
        Hold(0, kLeft);
        modeTool = nullptr;
        makeModeTool = true;
        PatternEditor::EditModeWindowHooks hooks;
        // Captures nothing and works through the two globals above, so a test can switch tool
        // making off and reach the tool the editor received.
        hooks.makeCompanionTool = [](uint16_t mode, PatternEditor*) -> std::unique_ptr<PatternWindowAction> {
            if (!makeModeTool)
                return nullptr;
            auto tool = std::make_unique<RecordingModeTool>();
            tool->SetMode(mode);
            modeTool = tool.get();
            return tool;
        };
        PatternEditor::SetEditModeWindowHooks(std::move(hooks));
    }
    void TearDown() override
    {
        // The hooks are static and the play mode and held input sit in the Library singleton, so
        // all of them are reset here, or they would carry over into later tests.
        PatternEditor::SetEditModeWindowHooks({});
        Library::GetInstance()->SetPlayMode(PlayModeSimulation);
        Hold(0, 0);
        SquarePatternEditorTest::TearDown();
    }

    // Sets what the Library reports as held. This is apart from the buttonDown argument of Move,
    // so a test has to keep the two in agreement itself.
    static void Hold(int keys, int buttons)
    {
        Library::GetInstance()->SetHeldKeyBits(keys);
        Library::GetInstance()->SetHeldMouseButtons(buttons);
    }

    // Switches the mode as the 2D window does: the mode tool comes with it.
    void UseMode(int mode) { editor->SetEditMode(static_cast<uint16_t>(mode), false, false); }

    // Resets cursor and state first, so a cursor of -1 afterwards means that the move set none.
    // The mouse delta is always zero here; a test that pans calls MouseMove directly.
    bool Move(vec2 point, bool buttonDown = false)
    {
        cursor = -1;
        state = PatternEditor::MouseMoveViewState{};
        return editor->MouseMove(point, point, vec2(0, 0), buttonDown, cursor, nullptr, false, state);
    }

    // A reference to the dummy tool's own list: tests write to it to stand in for earlier clicks,
    // and read the preview back from it.
    std::vector<vec2>& Ghost() { return window.GetDummyTool()->GetGhostPoints(); }

    int cursor = -1;
    PatternEditor::MouseMoveViewState state;
};

} // namespace

TEST_F(PatternEditorMouseMoveTest, PanningNeverReachesTheModeTool)
{
    UseMode(34);
    ASSERT_NE(modeTool, nullptr);
    Camera* camera = window.GetActive2DCamera();
    const vec3 before = camera->GetPosition();

    // With the middle button held the delta of (5, 0) moves the camera. The move counts as taken,
    // yet the tool records nothing and no 3D refresh is asked for.
    Hold(0, kMiddle);
    vec2 point(10, 10);
    EXPECT_TRUE(editor->MouseMove(point, point, vec2(5, 0), true, cursor, nullptr, false, state));
    EXPECT_TRUE(modeTool->points.empty());
    EXPECT_NE(camera->GetPosition().x, before.x) << "the view panned";
    EXPECT_FALSE(state.refresh3D);

    Hold(0, kLeft);
    EXPECT_TRUE(Move(vec2(20, 20), true));
    ASSERT_EQ(modeTool->points.size(), 1u);
    EXPECT_EQ(cursor, 122);
    EXPECT_TRUE(state.refresh3D) << "a move the tool took shows in the 3D view";
}

TEST_F(PatternEditorMouseMoveTest, ThePlayModeToolsKeepTheMoveFromTheModeTool)
{
    UseMode(34);
    ASSERT_NE(modeTool, nullptr);
    Library::GetInstance()->SetPlayMode(PlayModePlacementOnFabric);
    // The tool would answer true by default, so the false comes from the editor, which never asked
    // it.
    EXPECT_FALSE(Move(vec2(20, 20)));
    EXPECT_TRUE(modeTool->points.empty());
}

TEST_F(PatternEditorMouseMoveTest, ToolModesAnswerFalseWithoutATool)
{
    for (int mode : {20, 70, 71, 65, 66, 67, 68, 69, 74}) {
        SCOPED_TRACE(mode);
        makeModeTool = false;
        UseMode(mode);
        EXPECT_FALSE(Move(vec2(20, 20)));

        makeModeTool = true;
        // The detour through mode 21 makes the next call a real change of mode again, now with
        // tool making switched on.
        UseMode(21);
        UseMode(mode);
        ASSERT_NE(modeTool, nullptr);
        EXPECT_TRUE(Move(vec2(20, 20)));
        modeTool->answer = false;
        EXPECT_FALSE(Move(vec2(20, 20))) << "the tool declined";
    }
}

TEST_F(PatternEditorMouseMoveTest, AMoveStartedInsideAMoveDoesNothing)
{
    UseMode(34);
    ASSERT_NE(modeTool, nullptr);
    // Starts as true, so only a refused inner move can turn it false. If the inner move did reach
    // the tool, the tool would run this function again without end.
    bool inner = true;
    modeTool->inside = [&] {
        int innerCursor = -1;
        vec2 point(30, 30);
        // The inner move gets its own cursor and state, which keeps the outer move's results apart
        // from it.
        PatternEditor::MouseMoveViewState innerState;
        inner = editor->MouseMove(point, point, vec2(0, 0), false, innerCursor, nullptr, false, innerState);
    };
    EXPECT_TRUE(Move(vec2(20, 20)));
    EXPECT_FALSE(inner);
    EXPECT_EQ(modeTool->points.size(), 1u) << "the re-entered move reached no tool";
}

TEST_F(PatternEditorMouseMoveTest, RectangleGhostIsSquareWithShift)
{
    struct Case {
        int mode;
        int keys;
        vec2 mouse;
        vec2 corner;
    };
    const Case cases[] = {
        {1, 0, vec2(30, 10), vec2(30, 10)},
        // The larger distance, in the mouse's quadrant, even near one axis.
        {1, kShift, vec2(30, 10), vec2(30, 30)},
        {1, kShift, vec2(-5, -40), vec2(-40, -40)},
        {4, kShift, vec2(-30, 2), vec2(-30, 30)},
        // The ghost rectangle has no square.
        {14, kShift, vec2(30, 10), vec2(30, 10)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " at " << c.mouse.x << ", " << c.mouse.y);
        window.SetMode(c.mode);
        // All four corners start on the press point (0, 0). Corner 0 stays there; the move sets 1
        // to (x, 0), 2 to (x, y) and 3 to (0, y). With Shift, the mouse at (-30, 2) has the larger
        // distance 30, so corner 2 becomes (-30, 30).
        Ghost().assign(4, vec2(0, 0));
        Hold(c.keys, kLeft);
        EXPECT_TRUE(Move(c.mouse, true));
        ASSERT_EQ(Ghost().size(), 4u);
        EXPECT_FLOAT_EQ(Ghost()[1].x, c.corner.x);
        EXPECT_FLOAT_EQ(Ghost()[1].y, 0.0f);
        EXPECT_FLOAT_EQ(Ghost()[2].x, c.corner.x);
        EXPECT_FLOAT_EQ(Ghost()[2].y, c.corner.y);
        EXPECT_FLOAT_EQ(Ghost()[3].x, 0.0f);
        EXPECT_FLOAT_EQ(Ghost()[3].y, c.corner.y);
    }
    // Still holds the result of the last case, the one in mode 14, because each Move resets it.
    EXPECT_EQ(cursor, -1) << "mode 14 keeps the cursor";
}

TEST_F(PatternEditorMouseMoveTest, DartGhostIsTheDiamondOfThePressBox)
{
    window.SetMode(2);
    vec2 press(10, 10);
    int pressCursor = 0;
    ASSERT_FALSE(editor->PreprocessPress(press, press, pressCursor, false));
    // As the press leaves it: the dart's two ends on the press point.
    Ghost().assign(2, press);
    EXPECT_TRUE(Move(vec2(30, 50), true));
    ASSERT_EQ(Ghost().size(), 4u);
    // The midpoints of the sides of the box from (10, 10) to (30, 50), starting at the bottom and
    // going round by the right. The preview thereby grows from two points to four.
    const vec2 expected[4] = {vec2(20, 10), vec2(30, 30), vec2(20, 50), vec2(10, 30)};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(Ghost()[i].x, expected[i].x) << i;
        EXPECT_FLOAT_EQ(Ghost()[i].y, expected[i].y) << i;
    }
    EXPECT_EQ(cursor, 25);
}

// At this zoom a tolerance of 6 pixels alone would miss a mouse 0.4 mm off the line. It is still
// hovered, while 0.7 mm is not, so a fixed least tolerance between the two applies.
TEST_F(PatternEditorMouseMoveTest, SplitLineHoverKeepsItsLeastToleranceAndSkipsLineEnds)
{
    window.SetMode(10);
    // Zoomed in so far that 6 pixels are 0.006 mm.
    window.SetHalfWidth(0.4f);
    struct Case {
        vec2 mouse;
        bool hovered;
    };
    // Inside the outline: the shapes test nothing beyond their label margin
    // of a few pixels.
    const Case cases[] = {
        {vec2(50, 0.4f), true},
        {vec2(50, 0.7f), false},
        // On the bottom line within 0.55 of its start, past the corner pick.
        {vec2(0.5f, 0.3f), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mouse.x << ", " << c.mouse.y);
        EXPECT_TRUE(Move(c.mouse));
        // A miss only leaves no hovered shape: the move is still taken and the cursor still set.
        EXPECT_EQ(editor->GetHoveredShape() != nullptr, c.hovered);
        EXPECT_EQ(cursor, 18);
    }
}

TEST_F(PatternEditorMouseMoveTest, PlacedCopyFollowsTheMouseAndShiftKeepsItOnEightDirections)
{
    window.SetMode(19);
    // A 10 mm square whose centre (5, 5) is the reference.
    editor->GetCopiedPatternList().push_back(new Pattern(Rect(0, 0, 10, 10)));
    // The offset is the mouse less the reference: (45, 25) - (5, 5) = (40, 20).
    EXPECT_TRUE(Move(vec2(45, 25)));
    EXPECT_FLOAT_EQ(editor->GetPasteOffset().x, 40.0f);
    EXPECT_FLOAT_EQ(editor->GetPasteOffset().y, 20.0f);

    Hold(kShift, kLeft);
    // The free offset would be (40, 2). The nearest of the eight directions is the horizontal,
    // which leaves (40, 0), and the current point becomes the reference plus that, so its y is 5.
    EXPECT_TRUE(Move(vec2(45, 7)));
    EXPECT_FLOAT_EQ(editor->GetPasteOffset().x, 40.0f);
    EXPECT_FLOAT_EQ(editor->GetPasteOffset().y, 0.0f) << "held on the horizontal";
    EXPECT_FLOAT_EQ(window.GetDummyTool()->GetCurrentPoint().y, 5.0f);
}

TEST_F(PatternEditorMouseMoveTest, SegmentSewingDrawsTheHoveredSegmentFromItsNearerEnd)
{
    window.SetMode(5);
    // The bottom line runs from (0, 0) to (100, 0).
    EXPECT_TRUE(Move(vec2(20, -3)));
    EXPECT_EQ(cursor, 20);
    // The same line object serves all three moves: the editor changes it in place, and away from
    // the outline it clears the line's shape instead of removing the line.
    ThickParametricLine* drawn = editor->GetSewingGroup().GetSideLines(0).back();
    ASSERT_EQ(drawn->GetShape(), pattern.get());
    EXPECT_TRUE(drawn->GetDirection());
    // At x = 20 the mouse was nearer the segment's start, so the line ran forwards; at x = 80 the
    // end at (100, 0) is nearer and the direction flips.
    EXPECT_TRUE(Move(vec2(80, -3)));
    EXPECT_FALSE(drawn->GetDirection());

    EXPECT_TRUE(Move(vec2(50, 300)));
    EXPECT_EQ(drawn->GetShape(), nullptr) << "away from every outline nothing is drawn";
}

TEST_F(PatternEditorMouseMoveTest, TheBoxEndFollowsTheMouseInTheBoxModes)
{
    struct Case {
        int mode;
        int cursor;
    };
    // 30 and 54 (topstitch, puckering) hand nothing to their tool meanwhile.
    const Case cases[] = {{44, 44}, {22, 35}, {13, 23}, {39, 23}, {40, 135}, {30, -1}, {54, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // Goes through the editor so that a mode tool can exist: the check below then shows that
        // an open box takes the move before the tool sees it.
        UseMode(c.mode);
        editor->StartRubberBand(vec2(-20, -20));
        EXPECT_TRUE(Move(vec2(150, 120), true));
        EXPECT_FLOAT_EQ(editor->GetRubberBandEnd().x, 150.0f);
        EXPECT_FLOAT_EQ(editor->GetRubberBandEnd().y, 120.0f);
        EXPECT_EQ(cursor, c.cursor);
        if (modeTool)
            EXPECT_TRUE(modeTool->points.empty());
        // Closes the box, so the next mode starts its own instead of inheriting this one.
        editor->SetBoxSelecting(false);
    }
}

TEST_F(PatternEditorMouseMoveTest, PolygonDrawingSnapsOntoThePatternOnceItsTargetsAreBuilt)
{
    window.SetMode(0);
    Ghost().push_back(vec2(-100, -100));
    // Each ghost point has an entry in the type list, so the two are filled together.
    window.GetDummyTool()->GetGhostPointTypes().push_back(0);
    // The bottom line lies 2 mm below: within the 6 pixels.
    EXPECT_TRUE(Move(vec2(50, -2)));
    EXPECT_EQ(cursor, 14);
    EXPECT_EQ(editor->GetPolygonSnapShape(), pattern.get());
    EXPECT_FLOAT_EQ(window.GetDummyTool()->GetCurrentPoint().y, -2.0f) << "the first move only gathers the targets";

    // The same mouse point again: with the targets gathered, the current point is pulled 2 mm up
    // onto the bottom line at y = 0.
    EXPECT_TRUE(Move(vec2(50, -2)));
    EXPECT_NEAR(window.GetDummyTool()->GetCurrentPoint().y, 0.0f, 1e-4f);

    window.SetMode(24);
    EXPECT_TRUE(Move(vec2(50, -2)));
    EXPECT_FLOAT_EQ(window.GetDummyTool()->GetCurrentPoint().y, -2.0f) << "mode 24 draws without snapping";
    EXPECT_EQ(cursor, 15);
}

TEST_F(PatternEditorMouseMoveTest, AHeldSeamEndFollowsTheMouseAlongTheOutline)
{
    window.SetMode(11);
    SeamLinePairGroup group;
    auto* line = new ThickParametricLine();
    group.AddSideLine(line, 0, false);
    Line* first = pattern->GetLineList()[0];
    line->Set(pattern.get(), first, first, 0.2f, 0.4f, true, false);
    // The 2 picks the line's end as the held one: the moves below shift the end position and leave
    // the start line alone.
    editor->BeginEditSewing(&group, line, 2);

    Hold(0, 0);
    const vec2 before = line->GetEndPosition();
    EXPECT_TRUE(Move(vec2(100, 50)));
    EXPECT_EQ(cursor, 22);
    EXPECT_FLOAT_EQ(line->GetEndPosition().x, before.x) << "not held: the end stays";

    Hold(0, kLeft);
    // The mouse is 1 mm outside the right edge, so the end lands on the nearest outline point,
    // (100, 50). It has passed from the bottom line round the corner, while the start stays on the
    // bottom line.
    EXPECT_TRUE(Move(vec2(101, 50), true));
    EXPECT_NEAR(line->GetEndPosition().x, 100.0f, 1e-3f);
    EXPECT_NEAR(line->GetEndPosition().y, 50.0f, 1e-3f);
    EXPECT_EQ(line->GetStartLine(), first) << "the other end stays";
    // The group is a local of this test, so the editor has to let go of it and its line before it
    // is destroyed.
    editor->BeginEditSewing(nullptr, nullptr, 0);
}

TEST_F(PatternEditorMouseMoveTest, FreeSewingEndFollowsOnceItsStartIsPlaced)
{
    window.SetMode(7);
    ThickParametricLine* drawn = editor->GetSewingGroup().GetSideLines(0).back();
    Line* first = pattern->GetLineList()[0];
    drawn->Set(pattern.get(), first, first, 0.1f, 0.1f, true, false);

    // With the ghost list empty no start counts as placed, although the line already has a shape:
    // the cursor changes but the end does not move.
    EXPECT_TRUE(Move(vec2(101, 50)));
    EXPECT_EQ(cursor, 21);
    EXPECT_EQ(drawn->GetEndLine(), first) << "no start placed yet";

    // One ghost point is what marks the start as placed; the same move now carries the end to
    // (100, 50) on the right edge.
    Ghost().push_back(vec2(10, 0));
    EXPECT_TRUE(Move(vec2(101, 50)));
    EXPECT_NEAR(drawn->GetEndPosition().x, 100.0f, 1e-3f);
    EXPECT_NEAR(drawn->GetEndPosition().y, 50.0f, 1e-3f);
}
