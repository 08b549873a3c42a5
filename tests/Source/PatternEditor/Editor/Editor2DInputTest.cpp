// The pointer preamble of the 2D editor: navigation against tool input,
// snapping of the press point, and the gesture's state.
#include <gtest/gtest.h>

#include <Qt>

#include "Source/Ingredient/SceneGraph/Camera.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "support/SquarePattern.h"
#include "tests/Source/PatternEditor/Editor/Editor2DFixture.h"
#include "tests/Source/PatternEditor/Shape/Shape2DFixtures.h"

using namespace Quilvane;
using namespace QuilvanixTest;

namespace {

// Drives pointer gestures through the three preamble calls of Editor2D: PreprocessPress,
// PreprocessMove and PreprocessRelease. A test first puts the tool mode, the held keys and the
// held buttons in place, as the editor reads them from the window and the Library rather than from
// arguments. A true result means that the preamble used the event up for zooming, panning or the
// menu; false leaves it to the tool. A press comes before its moves and its release, since the
// later calls work from the state that the press stored.
class Editor2DInput : public Editor2DFixture {
protected:
    // The cursor and drag mode are dropped; firstDrag and ghostDelta land in the fields, where the
    // next Move overwrites them. Zoom tests pass only a screen point, tool drags a scene point,
    // pans a scene delta.
    bool Move(const vec2& screen, vec2 scene = vec2(0, 0), vec2 sceneDelta = vec2(0, 0), bool buttonHeld = true)
    {
        int cursor = -1;
        int dragMode = -1;
        return editor.PreprocessMove(screen, scene, sceneDelta, buttonHeld, cursor, firstDrag, dragMode, ghostDelta);
    }

    bool Release()
    {
        int cursor = -1;
        int dragMode = -1;
        return editor.PreprocessRelease(cursor, dragMode, deltaFromPress);
    }

    bool firstDrag = false;
    vec2 ghostDelta{0, 0};
    vec2 deltaFromPress{0, 0};
};

} // namespace

// Each pixel counts four steps and 500 steps are a factor of one: 10 pixels give 1 + 40 / 500 =
// 1.08, 12 pixels give 1.096. In the third case the -12 outweighs the 10, which alone zooms out as
// in the first case.
TEST_F(Editor2DInput, ZoomDragZoomsByTheLargerDifference)
{
    struct Case {
        int preset;
        int buttons;
        vec2 move;
        // The half width after the drag from 400 mm: out 400 × (1 + 40 / 500),
        // in 400 / (1 + 40 / 500), so that the way back undoes the way out.
        float halfWidth;
    };
    const Case cases[] = {
        // Regular mouse: Alt with left, zoom direction 1.
        {ViewControlRegularMouse, kLeft, vec2(3, 10), 432.0f},
        {ViewControlRegularMouse, kLeft, vec2(10, -10), 400.0f / 1.08f},
        // The larger difference, 12 pixels: 48 steps in.
        {ViewControlRegularMouse, kLeft, vec2(-12, 10), 400.0f / 1.096f},
        // Maya: Alt with right, zoom direction 0.
        {ViewControlMaya, kRight, vec2(3, 10), 400.0f / 1.08f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.move.x << ", " << c.move.y);
        UsePreset(c.preset);
        // Each drag has to start from 400 mm again, or the factors of the cases would multiply.
        window.SetHalfWidth(400.0f);
        Hold(kAlt, c.buttons);
        vec2 anchor(100, 100);
        EXPECT_TRUE(Press(anchor));
        EXPECT_TRUE(Move(vec2(100, 100) + c.move));
        EXPECT_FLOAT_EQ(window.GetActive2DCamera()->GetHalfWidth(), c.halfWidth);
        EXPECT_FLOAT_EQ(editor.GetZoomAnchor().x, 100 + c.move.x) << "the anchor follows the pointer";
    }
}

// The camera goes by the negated scene delta, (5, -2) giving (-5, 2), so that the scene seems to
// stick to the pointer.
TEST_F(Editor2DInput, PanningMovesTheCameraAgainstTheDrag)
{
    Hold(0, kMiddle);
    vec2 point(10, 10);
    int cursor = 0;
    // Called directly instead of through Press, which throws the cursor away.
    EXPECT_TRUE(editor.PreprocessPress(point, point, cursor, false));
    EXPECT_EQ(cursor, 1);
    EXPECT_TRUE(editor.IsPanning());
    const vec3 before = window.GetActive2DCamera()->GetPosition();
    EXPECT_TRUE(Move(vec2(20, 20), vec2(0, 0), vec2(5, -2)));
    const vec3 after = window.GetActive2DCamera()->GetPosition();
    EXPECT_FLOAT_EQ(after.x - before.x, -5.0f);
    EXPECT_FLOAT_EQ(after.y - before.y, 2.0f);
    EXPECT_TRUE(Release());
    EXPECT_FALSE(editor.IsPanning());
}

TEST_F(Editor2DInput, MenuPressesByMode)
{
    struct Case {
        int mode;
        bool consumed;
    };
    // The round-corner and dart-fold tools answer at once; the custom-axis
    // rotation takes it; the button tools open a menu of their own.
    const Case cases[] = {{49, false}, {77, false}, {62, true}, {9, true}, {45, false}, {13, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        window.SetMode(c.mode);
        Hold(0, kRight);
        vec2 point(10, 10);
        // Where true is expected the preamble keeps the press for itself; where false, the tool of
        // that mode gets it.
        EXPECT_EQ(Press(point), c.consumed);
        // Nothing of the press is kept for the tool.
        EXPECT_FALSE(editor.IsToolButtonDown());
    }
}

// Press rewrites the point in place: with a step of 10, 14 rounds to 10 and 26 to 30. The snapped
// point, not the raw one, becomes both the press point and the tool's current point.
TEST_F(Editor2DInput, ToolPressSnapsAndKeepsThePoint)
{
    window.SetMode(0);
    Tool().SetGridOn(true);
    Tool().SetSnapDistance(10.0f);
    vec2 point(14, 26);
    EXPECT_FALSE(Press(point));
    EXPECT_FLOAT_EQ(point.x, 10.0f);
    EXPECT_FLOAT_EQ(point.y, 30.0f);
    EXPECT_TRUE(editor.IsToolButtonDown());
    EXPECT_FLOAT_EQ(editor.GetPressPoint().x, 10.0f);
    EXPECT_FLOAT_EQ(Tool().GetCurrentPoint().y, 30.0f);

    // Outside the polygon modes the grid does not snap the press.
    window.SetMode(9);
    point = vec2(14, 26);
    // The grid is still on with its step of 10, so the 14 that stays comes from the mode alone.
    EXPECT_FALSE(Press(point));
    EXPECT_FLOAT_EQ(point.x, 14.0f);

    // The annotation and slash tools take the press as it is, without
    // storing it.
    window.SetMode(70);
    point = vec2(3, 4);
    EXPECT_FALSE(Press(point));
    // Still the 14 of the press before: had this press been stored, it would be 3.
    EXPECT_FLOAT_EQ(editor.GetPressPoint().x, 14.0f);

    // Alt with left is the zoom binding, not a tool click.
    window.SetMode(0);
    Hold(kAlt, kLeft);
    point = vec2(50, 50);
    EXPECT_TRUE(Press(point));
}

// The previous point is the origin. (10, 3) is 3 from the horizontal axis but about 4.9 from the
// diagonal, so its y drops to 0; (10, 9) is only about 0.7 from the diagonal and lands at (9.5,
// 9.5).
TEST_F(Editor2DInput, ShiftClickLandsOnTheNearestAxisThroughThePreviousPoint)
{
    window.SetMode(0);
    // Points and types are parallel lists, so both are set to the same length.
    Ghost() = {vec2(0, 0)};
    GhostTypes() = {0};
    Hold(kShift, kLeft);
    struct Case {
        vec2 click, expected;
    };
    for (const Case& c : {Case{vec2(10, 3), vec2(10, 0)}, Case{vec2(10, 9), vec2(9.5f, 9.5f)}}) {
        vec2 point = c.click;
        EXPECT_FALSE(Press(point));
        EXPECT_NEAR(point.x, c.expected.x, 1e-4f);
        EXPECT_NEAR(point.y, c.expected.y, 1e-4f);
        // Two end points for each of four lines. The second click finds 8 again, so the guides are
        // replaced and do not pile up.
        EXPECT_EQ(editor.GetGuidePoints().size(), 8u);
    }
}

// The ghost delta runs from the last position, the release delta from the press: x goes 10, 13,
// 15, which gives steps of 3 and 2 but 5 in total.
TEST_F(Editor2DInput, MoveReportsTheFirstDragAndTheGhostDelta)
{
    window.SetMode(9);
    vec2 point(10, 10);
    Press(point);
    EXPECT_FALSE(Move(vec2(0, 0), vec2(13, 14)));
    EXPECT_TRUE(firstDrag);
    EXPECT_FLOAT_EQ(ghostDelta.x, 3.0f);
    EXPECT_FLOAT_EQ(ghostDelta.y, 4.0f);
    EXPECT_FALSE(Move(vec2(0, 0), vec2(15, 14)));
    EXPECT_FALSE(firstDrag);
    EXPECT_FLOAT_EQ(ghostDelta.x, 2.0f);
    EXPECT_TRUE(editor.IsDragStarted());

    EXPECT_FALSE(Release());
    EXPECT_FALSE(editor.IsToolButtonDown());
    EXPECT_FLOAT_EQ(deltaFromPress.x, 5.0f);
    EXPECT_FLOAT_EQ(deltaFromPress.y, 4.0f);
}

TEST_F(Editor2DInput, MenuReleaseAfterAToolDragSuppressesTheMenu)
{
    window.SetMode(9);
    // Without a drag the view may open its menu: the word stays.
    Hold(0, kRight);
    EXPECT_FALSE(Release());
    EXPECT_EQ(Library::GetInstance()->GetHeldMouseButtons(), kRight);

    Hold(0, kLeft);
    // The left press leaves the tool's button marked as down. The held word then changes to the
    // right button before the release, which is therefore consumed and has the word changed, so
    // that no menu follows.
    vec2 point(10, 10);
    Press(point);
    Hold(0, kRight);
    EXPECT_TRUE(Release());
    EXPECT_NE(Library::GetInstance()->GetHeldMouseButtons(), kRight);
    EXPECT_FALSE(editor.IsPopupPending());
}

// In mode 9 a picked corner turns 2 into 0 and holding D brings the 2 back; in mode 12 the corner
// makes no difference.
TEST_F(Editor2DInput, DragPointModeByModeAndPickedPoint)
{
    auto shape = MakePolygon(Square(0.0f, 0.0f, 100.0f));
    struct Case {
        int mode;
        bool cornerPicked;
        bool dHeld;
        int expected;
    };
    const Case cases[] = {
        {9, false, false, 2},  {16, false, false, 2}, {9, true, false, 0},  {9, true, true, 2},
        {12, false, false, 1}, {12, true, false, 1},  {0, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " corner " << c.cornerPicked << " D " << c.dHeld);
        window.SetMode(c.mode);
        // The shape is shared by all cases, so a case without a corner has to clear the pick of
        // the one before.
        shape->SetPickedPoint(c.cornerPicked ? shape->GetPointList()[0] : nullptr);
        editor.SetCurrentShape(shape.get());
        // The Library outlives the test, so the key is written for false too; the last case leaves
        // it released.
        Library::GetInstance()->SetKeyHeld(Qt::Key_D, c.dHeld);
        EXPECT_EQ(editor.GetDragPointMode(), c.expected);
    }
}

TEST_F(Editor2DInput, MenuPressPicksTheElementButNoPatternInTheTextureMode)
{
    // A pattern takes the document's current fabric.
    Library::GetInstance()->AddFabric(std::make_shared<Fabric>(), false, false);
    Pattern pattern(kSquare);
    auto shape = MakePolygon(Square(200.0f, 0.0f, 100.0f));
    // Both shapes have to be in the pick tree, since the press finds its element there.
    editor.AddChild(&pattern);
    editor.AddChild(shape.get());
    Hold(0, kRight);
    struct Case {
        int mode;
        vec2 point;
        Shape2D* expected;
    };
    const Case cases[] = {
        {9, vec2(50, 50), &pattern},
        {40, vec2(50, 50), nullptr},
        {40, vec2(250, 50), shape.get()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " at " << c.point.x);
        window.SetMode(c.mode);
        // Without this reset the pattern picked in the first case could still be current in the
        // second, which expects none.
        editor.SetCurrentShape(nullptr);
        vec2 point = c.point;
        // The press is consumed and the menu becomes pending even where nothing was picked.
        EXPECT_TRUE(Press(point));
        EXPECT_EQ(editor.GetCurrentShape(), c.expected);
        EXPECT_TRUE(editor.IsPopupPending());
    }
}
