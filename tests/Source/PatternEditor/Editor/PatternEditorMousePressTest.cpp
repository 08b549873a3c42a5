// The mouse press of the 2D window: the busy guard, the dispatch by edit
// mode, the branches of the editing modes and the snap gesture.

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include <QSettings>
#include <Qt>
#include <gtest/gtest.h>

#include "Source/Common/BusyGuard.h"
#include "Source/Common/MessageBoxHelpers.h"
#include "Source/Common/MessagePresenter.h"
#include "Source/Common/SettingsUtility.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/ViewControlInput.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/LineHelpers.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Line/ShapePointLine.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "support/Fake2DWindow.h"
#include "support/ViewControlCodes.h"
#include "tests/Source/PatternEditor/Editor/Editor2DFixtures.h"
#include "tests/Source/PatternEditor/LibraryPatternEditor.h"

using namespace Quilvane;

namespace QuilvanixTest {
namespace {

// What the mode tool was handed.
class RecordingModeTool : public PatternWindowAction {
public:
    // One entry per press that reached a tool. The tests compare its fields with what they passed
    // to Press, so it holds copies rather than references.
    struct Press {
        vec2 point;
        bool doubleClick;
        uint32_t flags;
    };
    // Records first and runs onPress second, so a press arriving from inside onPress would show up
    // as a further entry. The cursor id is left alone: a test that reads back a cursor other than
    // -1 knows that the editor set it.
    void MousePress(const vec2& point, bool doubleClick, uint32_t inputFlags, int& /*cursorId*/) override
    {
        presses->push_back({point, doubleClick, inputFlags});
        if (onPress)
            onPress();
    }
    // Points at the fixture's toolPresses and is not owned. It must be set before the first press,
    // since MousePress uses it without a null check.
    std::vector<Press>* presses = nullptr;
    // May stay empty. The hook copies it from the fixture when it makes the tool, so a later
    // change of the fixture's toolPressAction does not reach a tool that already exists.
    std::function<void()> onPress;
};

// A message box whose event loop delivers a press meanwhile.
class ReenteringPresenter : public MessagePresenter {
public:
    // Runs whileShown before it returns, so the nested press arrives while the press that opened
    // the box is still on the call stack.
    int Show(const MessageRequest& /*request*/) override
    {
        ++shown;
        if (whileShown)
            whileShown();
        return 0;
    }
    int shown = 0;
    std::function<void()> whileShown;
};

// An editor the Library knows, over the 2D view (1 px = 1 mm), with the
// regular-mouse bindings: a plain left press is a tool click.
class MousePressTest : public ::testing::Test {
protected:
    // The Library is a singleton and the settings outlive a test, so the bindings, the selection
    // and the held input are all put into a known state here instead of being taken over from an
    // earlier test.
    void SetUp() override
    {
        garment.frame.Set2DWindowHost(&window);
        QSettings settings;
        settings.beginGroup(QStringLiteral("preference/View Control"));
        settings.remove(QStringLiteral("3D ViewControl"));
        ASSERT_TRUE(WriteViewControlPreset(settings, ViewControlRegularMouse));
        Library::GetInstance()->ClearSelection();
        Hold(0);
    }
    // The hooks are static and their lambda captures this fixture, so they have to go before it is
    // destroyed. The editor's list holds bare pointers to patterns the fixture owns and is emptied
    // while those patterns still exist.
    void TearDown() override
    {
        PatternEditor::SetEditModeWindowHooks({});
        for (auto& pattern : owned)
            pattern->listInnerShape.clear();
        editor().GetPatterns().clear();
        Hold(0, 0);
    }

    PatternEditor& editor() { return garment.editor; }

    // Writes the held keys and buttons into the Library singleton, from where the editor learns
    // them, as OnMousePress takes no modifiers or buttons as arguments. The left button is the
    // default, so releasing everything needs Hold(0, 0).
    static void Hold(int keys, int buttons = kLeft)
    {
        Library::GetInstance()->SetHeldKeyBits(keys);
        Library::GetInstance()->SetHeldMouseButtons(buttons);
    }

    // Keeps ownership in the fixture and gives the editor a bare pointer twice: in its pattern
    // list and as a scene child. The bounds are refreshed before the editor sees the pattern. The
    // returned pointer stays good until the fixture is destroyed.
    Pattern* Add(std::unique_ptr<Pattern> pattern)
    {
        owned.push_back(std::move(pattern));
        Pattern* added = owned.back().get();
        added->RefreshBounds(true, false);
        editor().GetPatterns().push_back(added);
        editor().AddChild(added);
        return added;
    }
    Pattern* AddSquare() { return Add(MakeSquarePattern(100.0f)); }
    // A right triangle whose long side runs at 135 degrees from (300, 0)
    // to (200, 100).
    Pattern* AddTriangle()
    {
        AddTestFabric();
        auto pattern = std::make_unique<Pattern>();
        Point* a = pattern->AppendOutlinePoint(new Point(vec2(200, 0), false));
        Point* b = pattern->AppendOutlinePoint(new Point(vec2(300, 0), false));
        Point* c = pattern->AppendOutlinePoint(new Point(vec2(200, 100), false));
        // The order of the lines fixes the indices the tests use: 0 is the bottom edge, 1 the
        // slanted one from b to c, 2 the left edge back to a.
        pattern->AppendOutlineLine(new Line(a, b, false, ElementOrigin()));
        pattern->AppendOutlineLine(new Line(b, c, false, ElementOrigin()));
        pattern->AppendOutlineLine(new Line(c, a, false, ElementOrigin()));
        pattern->GetPointList().UpdatePointIndices();
        return Add(std::move(pattern));
    }

    // The mode switch makes a recording tool for every mode.
    void UseRecordingModeTools()
    {
        PatternEditor::EditModeWindowHooks hooks;
        // Ignores the requested mode, so a test can tell that a tool was made and pressed, but not
        // for which mode. It runs at a mode switch, hence the hooks have to be installed before
        // the switch.
        hooks.makeCompanionTool = [this](uint16_t, PatternEditor*) {
            auto tool = std::make_unique<RecordingModeTool>();
            tool->presses = &toolPresses;
            tool->onPress = toolPressAction;
            // Names the base type so that the lambda's deduced return type is already the pointer
            // type the hook hands on.
            return std::unique_ptr<PatternWindowAction>(std::move(tool));
        };
        PatternEditor::SetEditModeWindowHooks(std::move(hooks));
    }

    // Performs one complete press and returns the cursor id it set, or -1 when nothing set one.
    // Modifier keys go in through Hold, and they stay held after the call.
    int Press(int mode, vec2 at, int keys = 0, bool doubleClick = false)
    {
        // Switches only when the mode differs. A test that went through SetEditMode itself thus
        // keeps what that switch left behind, such as the recording tool or the mode to return to.
        if (editor().GetEditMode() != mode)
            window.SetMode(mode);
        Hold(keys);
        int cursor = -1;
        editor().OnMousePress(at, at, cursor, doubleClick, at);
        // The gesture ends, so that undo is open again.
        int releaseCursor = -1;
        int dragMode = -1;
        vec2 delta(0, 0);
        // The release writes to outputs of its own, which are dropped, so the returned cursor is
        // still the one of the press.
        editor().PreprocessRelease(releaseCursor, dragMode, delta);
        return cursor;
    }

    // Counts the undo records. Tests compare it around a press to show that all changes of one
    // gesture share a single record.
    int64_t Steps() { return editor().GetUndoRecordCount(); }

    // Maps a point from the pattern's own coordinates through its world matrix, so the
    // expectations hold whether an edit moved the point or the matrix.
    static vec2 World(const Shape2D* shape, const Point* point)
    {
        return LineDetail::Map2D(shape->GetWorldMatrix(), point->GetPosition2D());
    }

    // Declared first and so destroyed last: the patterns in owned and the fake window go while the
    // editor still exists.
    LibraryPatternEditor garment;
    Fake2DWindow window;
    std::vector<std::unique_ptr<Pattern>> owned;
    std::vector<RecordingModeTool::Press> toolPresses;
    std::function<void()> toolPressAction;
};

using PointerHandlerGuardTest = MousePressTest;

TEST_F(PointerHandlerGuardTest, OnlyTheOutermostHandlerRunsAndTheGuardIsFreedAfterIt)
{
    {
        // The blocks set the lifetimes. The refused inner guard is destroyed at the end of its own
        // block while the outer one still holds, which is the moment the checks after that block
        // look at.
        const PatternEditor::PointerHandlerGuard outer(editor());
        EXPECT_TRUE(outer);
        EXPECT_TRUE(editor().IsPointerHandlerBusy());
        EXPECT_TRUE(BusyGuard::IsBusy()) << "keys and undo wait while a handler runs";
        {
            const PatternEditor::PointerHandlerGuard inner(editor());
            EXPECT_FALSE(inner);
        }
        // The refused inner guard must not free the outer one.
        EXPECT_TRUE(editor().IsPointerHandlerBusy());
        EXPECT_TRUE(BusyGuard::IsBusy());
    }
    EXPECT_FALSE(editor().IsPointerHandlerBusy());
    EXPECT_FALSE(BusyGuard::IsBusy());
    // Taking the guard once more shows that it was really given back, beyond what the two flags
    // report.
    const PatternEditor::PointerHandlerGuard again(editor());
    EXPECT_TRUE(again);
}

TEST_F(PointerHandlerGuardTest, APressReenteredOrDuringASynchronisationDoesNothing)
{
    {
        // Mode 15 answers cursor 23 when its press runs, as the last line of the test shows, so -1
        // here means that the handler was never entered.
        const PatternEditor::PointerHandlerGuard running(editor());
        EXPECT_EQ(Press(15, vec2(10, 10)), -1);
    }
    {
        // Only the general guard is held here, not the pointer guard; that alone is enough to turn
        // the press away.
        const BusyGuard synchronising;
        EXPECT_EQ(Press(15, vec2(10, 10)), -1);
    }
    EXPECT_EQ(Press(15, vec2(10, 10)), 23);
}

TEST_F(PointerHandlerGuardTest, APressDeliveredWhileTheToolShowsAMessageIsDropped)
{
    // Has to be set before SetEditMode below, because the tool receives a copy of this function
    // when the mode switch creates it.
    toolPressAction = [] { ShowMessageBox(QStringLiteral("Tool message")); };
    UseRecordingModeTools();
    editor().SetEditMode(35, false, false);
    ReenteringPresenter presenter;
    // The nested press uses the same mode, so it would reach the same tool if it got through. Its
    // x of 70 tells it from the outer press at 40.
    presenter.whileShown = [this] { Press(35, vec2(70, 70)); };
    MessagePresenter* previous = SetMessagePresenter(&presenter);
    Press(35, vec2(40, 30));
    // The presenter lives on this test's stack, so the previous one must be back in place before
    // the test returns.
    SetMessagePresenter(previous);
    EXPECT_EQ(presenter.shown, 1);
    ASSERT_EQ(toolPresses.size(), 1u) << "the nested press never reaches the tool";
    EXPECT_FLOAT_EQ(toolPresses[0].point.x, 40.0f);
}

// No pattern is added, so the point (500, 500) hits nothing and the cursor depends on the mode
// alone.
TEST_F(MousePressTest, CursorsOfTheModesThatOnlyShowOne)
{
    struct Case {
        int mode;
        int cursor;
    };
    // On empty space: the texture tools start a box.
    const Case cases[] = {{15, 23}, {19, 13}, {59, 13}, {60, 13}, {61, 13}, {13, 23}, {39, 23}, {40, 135}, {44, 44}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        EXPECT_EQ(Press(c.mode, vec2(500, 500)), c.cursor);
    }
}

TEST_F(MousePressTest, ToolModesHandThePressToTheModeTool)
{
    UseRecordingModeTools();
    struct Case {
        int mode;
        int cursor;
    };
    // Mode 34 and 74 set their cursor around the tool's press.
    const Case cases[] = {{29, -1}, {53, -1}, {34, 122}, {35, -1}, {38, -1}, {45, -1}, {64, -1},
                          {49, -1}, {51, -1}, {52, -1},  {57, -1}, {50, -1}, {58, -1}, {20, -1},
                          {66, -1}, {68, -1}, {69, -1},  {72, -1}, {77, -1}, {74, 12}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // Goes through the editor first so that the hook makes a new tool for this mode. Press
        // then finds the mode already set and does not switch again.
        editor().SetEditMode(static_cast<uint16_t>(c.mode), false, false);
        ASSERT_NE(editor().GetCompanionTool(), nullptr);
        // All tools of the loop write into the same vector, so it is emptied for the count of one
        // to hold in each case.
        toolPresses.clear();
        EXPECT_EQ(Press(c.mode, vec2(40, 30), 0, true), c.cursor);
        ASSERT_EQ(toolPresses.size(), 1u);
        EXPECT_FLOAT_EQ(toolPresses[0].point.x, 40.0f);
        EXPECT_TRUE(toolPresses[0].doubleClick);
        // With no modifier held, the flags are just the left button's bit.
        EXPECT_EQ(toolPresses[0].flags, static_cast<uint32_t>(kLeft));
    }
}

// No hooks are installed, so these modes have no tool to call. Mode 34 still shows its cursor 122,
// while mode 74, which answers 12 with a tool, leaves -1 here.
TEST_F(MousePressTest, ToolModesWithoutAToolDropThePress)
{
    for (int mode : {34, 35, 45, 50, 58, 71, 74}) {
        SCOPED_TRACE(mode);
        const int expected = mode == 34 ? 122 : -1;
        EXPECT_EQ(Press(mode, vec2(40, 30)), expected);
    }
}

TEST_F(MousePressTest, ADoubleClickSuppressesTheRubberBandUntilTheNextSinglePress)
{
    AddSquare();
    EXPECT_EQ(Press(22, vec2(300, 300)), 35);
    EXPECT_TRUE(editor().IsRubberBandActive());
    EXPECT_FLOAT_EQ(editor().GetRubberBandStart().x, 300.0f);
    EXPECT_FALSE(editor().IsRubberBandSuppressed());

    // Ends the band of the first press by hand. Without this the check after the double click
    // could not tell an old band from a new one.
    editor().SetBoxSelecting(false);
    Press(22, vec2(300, 300), 0, true);
    EXPECT_FALSE(editor().IsRubberBandActive());
    EXPECT_TRUE(editor().IsRubberBandSuppressed());
    // While suppressed even a line under the press is not picked.
    Press(22, vec2(50, 0), 0, true);
    EXPECT_EQ(editor().GetPickedShape(), nullptr);

    Press(22, vec2(310, 300));
    EXPECT_FALSE(editor().IsRubberBandSuppressed());
    EXPECT_TRUE(editor().IsRubberBandActive());
}

TEST_F(MousePressTest, TracePickSelectsTheLineAndShiftAddsOne)
{
    Pattern* square = AddSquare();
    Line* bottom = square->GetLineList()[0];
    Line* right = square->GetLineList()[1];
    // Half a millimetre off the edge still picks it, so the pick works with a tolerance.
    Press(22, vec2(50, 0.5f));
    EXPECT_TRUE(bottom->IsSelected());
    EXPECT_FALSE(editor().IsRubberBandActive());
    EXPECT_EQ(Steps(), 1) << "the selection change is one step";

    // A press without Shift replaces the selection: the bottom line goes and the right one comes,
    // both in one record.
    Press(22, vec2(100, 50));
    EXPECT_FALSE(bottom->IsSelected());
    EXPECT_TRUE(right->IsSelected());
    Press(22, vec2(50, 0), Qt::ShiftModifier);
    EXPECT_TRUE(bottom->IsSelected());
    EXPECT_TRUE(right->IsSelected());
    // Three presses have changed the selection so far, and each left exactly one record.
    EXPECT_EQ(Steps(), 3);

    // On empty space without Shift the selection goes.
    Press(22, vec2(300, 300));
    EXPECT_FALSE(bottom->IsSelected());
    EXPECT_EQ(Steps(), 4);
}

TEST_F(MousePressTest, CurveConversionMakesAStraightLineCubicInOneStep)
{
    Pattern* square = AddSquare();
    Line* bottom = square->GetLineList()[0];
    ASSERT_EQ(bottom->GetType(), 0);
    EXPECT_EQ(Press(12, vec2(50, 0)), 19);
    EXPECT_EQ(bottom->GetType(), 3);
    // A cubic line carries two handles, one more than the curve with a single added point in the
    // next test.
    EXPECT_EQ(bottom->GetControlPoints().size(), 2u);
    ASSERT_EQ(Steps(), 1);
    editor().Undo();
    EXPECT_EQ(bottom->GetType(), 0);

    // A press on a cubic line unbinds its handles and selects the line.
    editor().Redo();
    for (Point* handle : bottom->GetControlPoints())
        handle->SetHandleBinded(true);
    // The handles were bound by hand just before, so finding them unbound afterwards is the work
    // of this press. The type stays 3, yet the press still leaves a record.
    Press(12, vec2(50, 0));
    EXPECT_EQ(bottom->GetType(), 3);
    for (Point* handle : bottom->GetControlPoints())
        EXPECT_FALSE(handle->IsHandleBinded());
    EXPECT_TRUE(bottom->IsSelected());
    EXPECT_EQ(Steps(), 2);
}

TEST_F(MousePressTest, CurvePointEditSelectsAPointOrPutsACurvePointOnTheLine)
{
    Pattern* square = AddSquare();
    // Index 1 is the corner at (100, 0), where the bottom edge meets the right one. A press there
    // selects the point and adds nothing to the line.
    Point* corner = square->GetPointList()[1];
    EXPECT_EQ(Press(16, vec2(100, 0)), 11);
    EXPECT_TRUE(corner->IsSelected());
    EXPECT_EQ(Steps(), 1);

    // The top edge runs from (100, 100) to (0, 100), so its start is on the right. A point at x =
    // 80 lies 20 mm from the start and one at x = 40 lies 60 mm from it, which decides their order
    // below.
    Line* top = square->GetLineList()[2];
    EXPECT_EQ(Press(16, vec2(40, 100)), 26);
    ASSERT_EQ(top->GetType(), 2);
    ASSERT_EQ(top->GetControlPoints().size(), 1u);
    // Kept as a pointer so that the later check proves the same point moved to index 1, rather
    // than a new one at the same place.
    Point* added = top->GetControlPoints()[0];
    EXPECT_NEAR(World(square, added).x, 40.0f, 0.01f);
    EXPECT_NEAR(World(square, added).y, 100.0f, 0.01f);
    EXPECT_TRUE(added->IsSelected());
    EXPECT_FALSE(corner->IsSelected());
    EXPECT_EQ(Steps(), 2) << "the added point and the selection are one step";

    // A second point nearer the line's start goes before the first.
    Press(16, vec2(80, 100));
    ASSERT_EQ(top->GetControlPoints().size(), 2u);
    EXPECT_NEAR(World(square, top->GetControlPoints()[0]).x, 80.0f, 0.01f);
    EXPECT_EQ(top->GetControlPoints()[1], added);

    // The first undo takes back the point at x = 80, the second the point at x = 40 together with
    // its selection change. That is why the corner is selected again and the line is straight.
    editor().Undo();
    editor().Undo();
    EXPECT_TRUE(top->GetControlPoints().empty());
    EXPECT_EQ(top->GetType(), 0);
    EXPECT_TRUE(corner->IsSelected());
}

TEST_F(MousePressTest, ALineAt135DegreesTurnsBy45OntoTheAxis)
{
    AddSquare();
    Pattern* triangle = AddTriangle();
    Line* slanted = triangle->GetLineList()[1];
    // The two switches matter in this order: mode 63 is entered from mode 9, and the finished turn
    // has to lead back to 9.
    editor().SetEditMode(9, false, false);
    editor().SetEditMode(63, false, false);
    editor().SetRotationAxis(vec2(1, 0));
    triangle->Select();
    std::vector<ShapePointLine> entries;
    // Fills entries with what is to be turned, here one entry for the selected triangle. The
    // editor needs these snapshots before the press, since the press turns only what they cover.
    editor().TransformSelectedPatterns(1, entries, vec2(0, 0), 0, nullptr);
    ASSERT_EQ(entries.size(), 1u);
    editor().SetRotationSnapshots(entries);

    const vec2 centreBefore =
        (World(triangle, slanted->GetStartPoint()) + World(triangle, slanted->GetEndPoint())) * 0.5f;
    // (250, 50) is the middle of the slanted edge. Its direction of 135 degrees becomes 180, so
    // the start should land near (320.7, 50) and the end near (179.3, 50).
    Press(63, vec2(250, 50));
    const vec2 start = World(triangle, slanted->GetStartPoint());
    const vec2 end = World(triangle, slanted->GetEndPoint());
    EXPECT_NEAR(start.y, end.y, 0.01f) << "parallel to the axis";
    // The turn keeps the length: the edge spans 100 mm both ways, which makes about 141.4 mm, now
    // lying wholly in x.
    EXPECT_NEAR(std::fabs(end.x - start.x), 100.0f * std::sqrt(2.0f), 0.01f);
    EXPECT_NEAR((start.x + end.x) * 0.5f, centreBefore.x, 0.01f) << "about the line's centre";
    // Pointing the other way: a 45-degree turn, not 135.
    EXPECT_LT(end.x, start.x);
    EXPECT_EQ(Steps(), 1);
    EXPECT_EQ(editor().GetEditMode(), 9) << "back to the mode the axis pick came from";
}

TEST_F(MousePressTest, TheCustomAxisTurnsTheOneSelectedLineAtOnceElseAsksForTheLine)
{
    Pattern* square = AddSquare();
    Pattern* triangle = AddTriangle();
    Line* slanted = triangle->GetLineList()[1];
    editor().SetEditMode(21, false, false);
    editor().SetEditMode(62, false, false);

    // Two lines selected: the next press chooses.
    ShapePointLine two(triangle, 0);
    two.lines.push_back(slanted);
    two.lines.push_back(triangle->GetLineList()[0]);
    editor().SetRotationSnapshots({two});
    // The pressed bottom edge of the square becomes the axis and gets its mark. As two lines are
    // waiting, the editor moves on to mode 63 and nothing has turned yet, so there is no record.
    Press(62, vec2(50, 0));
    EXPECT_EQ(editor().GetEditMode(), 63);
    EXPECT_TRUE(square->GetLineList()[0]->GetAxisMark());
    EXPECT_EQ(Steps(), 0);

    ShapePointLine one(triangle, 0);
    one.lines.push_back(slanted);
    editor().SetRotationSnapshots({one});
    // The editor is in mode 63 by now, so Press first switches back to 62. With a single line in
    // the entries the same axis press turns it straight away and ends in mode 21, where the
    // gesture began.
    Press(62, vec2(50, 0));
    const vec2 start = World(triangle, slanted->GetStartPoint());
    const vec2 end = World(triangle, slanted->GetEndPoint());
    EXPECT_NEAR(start.y, end.y, 0.01f);
    EXPECT_EQ(Steps(), 1);
    EXPECT_EQ(editor().GetEditMode(), 21);
}

TEST_F(MousePressTest, AnAxisPressOnALineOutsideTheEntriesTurnsNothing)
{
    Pattern* square = AddSquare();
    Pattern* triangle = AddTriangle();
    editor().SetEditMode(63, false, false);
    editor().SetRotationAxis(vec2(1, 0));
    // The entries name only the square, while the press below lands on the triangle's slanted
    // edge.
    editor().SetRotationSnapshots({ShapePointLine(square, 0)});
    const vec2 before = World(triangle, triangle->GetLineList()[1]->GetStartPoint());
    Press(63, vec2(250, 50));
    // Comparing x is enough: a turn onto the axis about the line's centre would take the start
    // from 300 to about 320.7.
    EXPECT_FLOAT_EQ(World(triangle, triangle->GetLineList()[1]->GetStartPoint()).x, before.x);
    EXPECT_EQ(Steps(), 0);
}

TEST_F(MousePressTest, AnInteractiveRotationOnlyKeepsItsPreview)
{
    Pattern* triangle = AddTriangle();
    editor().SetRotationSnapshots({ShapePointLine(triangle, 0)});
    // The last argument makes the rotation interactive. It stores only the angle, with its sign
    // reversed (30 becomes -30), and the centre; the points keep their places and no record is
    // made.
    editor().RotateSelection(30.0f, vec2(5, 6), true);
    EXPECT_FLOAT_EQ(editor().GetPreviewRotationAngle(), -30.0f);
    EXPECT_FLOAT_EQ(editor().GetPreviewRotationCentre().y, 6.0f);
    EXPECT_EQ(Steps(), 0);
    EXPECT_FLOAT_EQ(World(triangle, triangle->GetLineList()[0]->GetEndPoint()).x, 300.0f);
}

TEST_F(MousePressTest, SeamTapingSelectsThePickedLine)
{
    Pattern* square = AddSquare();
    Line* bottom = square->GetLineList()[0];
    // On a line this mode shows cursor 11, whereas on empty space it shows 44.
    EXPECT_EQ(Press(44, vec2(50, 0)), 11);
    EXPECT_TRUE(bottom->IsSelected());
    EXPECT_EQ(Steps(), 1);
    Press(44, vec2(50, 0), Qt::ShiftModifier);
    EXPECT_FALSE(bottom->IsSelected()) << "Shift toggles";
}

TEST_F(MousePressTest, InstructionLinePressesReachTheTool)
{
    UseRecordingModeTools();
    AddSquare();
    // Switching here, after the hooks are installed, creates the tool. Both presses then share it,
    // because Press finds mode 71 already set.
    editor().SetEditMode(71, false, false);
    Press(71, vec2(300, 300));
    Press(71, vec2(300, 300), Qt::ShiftModifier);
    ASSERT_EQ(toolPresses.size(), 2u);
    // The flags join the button bit and the modifier bits in one number, so the tool can read
    // Shift from the press itself.
    EXPECT_EQ(toolPresses[1].flags, static_cast<uint32_t>(kLeft | Qt::ShiftModifier));
}

TEST_F(MousePressTest, GrainLineModeSelectsThePatternUnderThePress)
{
    Pattern* square = AddSquare();
    Pattern* other = AddTriangle();
    Press(39, vec2(30, 30));
    EXPECT_TRUE(square->IsSelected());
    EXPECT_EQ(editor().GetCurrentPatternIfValid(), square);
    EXPECT_FALSE(editor().IsRubberBandActive());
    EXPECT_EQ(Steps(), 1);

    // (220, 20) is inside the triangle, as its slanted edge runs where x + y = 300.
    Press(39, vec2(220, 20));
    EXPECT_FALSE(square->IsSelected());
    EXPECT_TRUE(other->IsSelected());
    Press(39, vec2(30, 30), Qt::ShiftModifier);
    EXPECT_TRUE(square->IsSelected()) << "Shift adds";
    EXPECT_TRUE(other->IsSelected());
    Press(39, vec2(31, 30), Qt::ShiftModifier);
    EXPECT_FALSE(square->IsSelected()) << "Shift on a selected target drops it";

    // Empty space does two things at once in this mode: it clears the selection and starts a
    // rubber band.
    Press(39, vec2(500, 500));
    EXPECT_FALSE(other->IsSelected());
    EXPECT_TRUE(editor().IsRubberBandActive());
    // The print tool does not take a pattern.
    Press(40, vec2(30, 30));
    // (30, 30) picked the square in mode 39; the same spot in mode 40 leaves it unselected.
    EXPECT_FALSE(square->IsSelected());
}

// Escape runs the tool cancel: a paste returns to where it started.
TEST_F(MousePressTest, EscapeInThePasteModeReturnsToTheEarlierMode)
{
    AddTestFabric();
    // Mode 16 is the one to come back to, so it has to be set before the paste mode 19.
    editor().SetEditMode(16, false, false);
    editor().SetEditMode(19, false, false);
    // This pattern is not in the fixture's owned list, so the test empties the copy buffer itself
    // at the end.
    editor().GetCopiedPatternList().push_back(new Pattern(Rect(0, 0, 10, 10)));
    editor().CancelCurrentTool();
    EXPECT_EQ(editor().GetEditMode(), 16);
    EXPECT_EQ(editor().GetCopiedPatternList().size(), 1u) << "the copy stays for the next paste";
    editor().ClearCopyBuffer();
}

class SnapModifierTest : public MousePressTest {
protected:
    void TearDown() override
    {
        // The setting would outlast the test, so it is removed to let the next one start from the
        // default. The base teardown still has to be called, since this override replaces it.
        QSettings().remove(QStringLiteral("preference/Etc/SnapModifier"));
        MousePressTest::TearDown();
    }
};

TEST_F(SnapModifierTest, TheSnapGestureIsTheLeftButtonWithExactlyTheSetModifier)
{
    struct Case {
        // An invalid QVariant stands for a setting that is absent, which is not the same as one
        // holding 0.
        QVariant setting;
        int keys;
        int buttons;
        bool snap;
    };
    // Held as int so that QVariant stores a plain number instead of a Qt enum type.
    const int alt = Qt::AltModifier;
    const int ctrl = Qt::ControlModifier;
    const int shift = Qt::ShiftModifier;
    // The match is exact on both sides: with Alt set, Alt plus Shift fails, and so does Alt with
    // both buttons down.
    const Case cases[] = {
        {QVariant(), alt, kLeft, true},
        {QVariant(), ctrl, kLeft, false},
        {QVariant(), alt | shift, kLeft, false},
        {QVariant(), alt, kRight, false},
        {QVariant(), alt, kLeft | kRight, false},
        {QVariant(ctrl), ctrl, kLeft, true},
        {QVariant(ctrl), alt, kLeft, false},
        {QVariant(ctrl | shift), ctrl | shift, kLeft, true},
        // What is no modifier combination falls back to Alt.
        {QVariant(QStringLiteral("left")), alt, kLeft, true},
        {QVariant(0), alt, kLeft, true},
        {QVariant(0x10), alt, kLeft, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.setting.toString().toStdString() << " " << c.keys << " " << c.buttons);
        // The cases share one stored key, so a case without a value must remove it; otherwise the
        // value of the case before would still apply.
        if (c.setting.isValid())
            SetSettingValue(QStringLiteral("preference"), QStringLiteral("Etc/SnapModifier"), c.setting);
        else
            QSettings().remove(QStringLiteral("preference/Etc/SnapModifier"));
        Hold(c.keys, c.buttons);
        EXPECT_EQ(editor().IsSnapInput(), c.snap);
    }
}

TEST_F(SnapModifierTest, TheGestureIsReadyOnAShapeInThePointModes)
{
    AddSquare();
    window.SetMode(16);
    Press(16, vec2(100, 0));
    ASSERT_NE(editor().GetPickedShape(), nullptr);
    // Comes after the press because Press itself sets the held keys, here to none.
    Hold(Qt::AltModifier);
    EXPECT_TRUE(editor().IsSnapReady());
    // Alt and the left button are still held, so it is the change of mode alone that ends the
    // readiness.
    window.SetMode(21);
    EXPECT_FALSE(editor().IsSnapReady());
}

} // namespace
} // namespace QuilvanixTest
