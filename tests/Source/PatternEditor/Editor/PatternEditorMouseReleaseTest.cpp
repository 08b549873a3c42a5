// The release of the 2D window: the context-menu codes of a popup release,
// the end of each mode's gesture, the texture rectangle, the gizmo-mode
// click, the busy guard and the auto-pan.
#include <algorithm>
#include <memory>
#include <vector>

#include <QPoint>
#include <gtest/gtest.h>

#include "Editor2DFixtures.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/SeamLine.h"
#include "Source/PatternEditor/Sewing/SeamLinePair.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "support/DocumentPatternEditor.h"
#include "support/Fake2DWindow.h"
#include "support/RecordingMainFrame.h"
#include "support/SewnPatterns.h"
#include "support/TestEnvironment.h"
#include "support/ViewControlCodes.h"
#include "tests/Source/PatternEditor/SeamStitchFixtures.h"

using namespace Quilvane;
using QuilvanixTest::kLeft;
using QuilvanixTest::kRight;
using QuilvanixTest::kShift;
using QuilvanixTest::MakeSquarePattern;

namespace {

// A main frame whose 2D view reports the cursor at a set screen point.
class CursorFrame : public RecordingMainFrame {
public:
    // Lets a test place the cursor without a real view. Until a test sets it, the position is (0,
    // 0).
    QPoint Get2DViewCursorPosition() const override { return cursor; }
    QPoint cursor;
};

// A mode tool that records the releases handed to it.
class ReleaseRecordingTool : public PatternWindowAction {
public:
    // Keeps points and drags in step, so the same index in both vectors belongs to one release.
    void MouseRelease(const vec2& point, const vec2& drag) override
    {
        points.push_back(point);
        drags.push_back(drag);
    }
    std::vector<vec2> points;
    std::vector<vec2> drags;
};

// Set by the hook each time it makes a tool. The tool itself is handed to the editor, so this
// pointer is only good until the editor drops it, and TearDown resets it.
ReleaseRecordingTool* lastTool = nullptr;

void Hold(int keys, int buttons)
{
    Library::GetInstance()->SetHeldKeyBits(keys);
    Library::GetInstance()->SetHeldMouseButtons(buttons);
}

// One pixel is one millimetre; a 100 mm square pattern at the origin.
class MouseReleaseTest : public ::testing::Test {
protected:
    // The editor joins the document root only if the Library does not already answer with it, so
    // it is not added twice.
    MouseReleaseTest()
    {
        QuilvanixTest::InstallPatternEditorQueries();
        Library* library = Library::GetInstance();
        if (library->GetPatternEditor() != &editor)
            library->GetDocumentRoot().AddChild(&editor);
        editor.SetMainFrame(&frame);
    }
    // The square is owned by the fixture, while the editor gets a bare pointer in its list and as
    // a scene child. Clearing the selection keeps an earlier test's choice in the Library
    // singleton out of this one.
    void SetUp() override
    {
        frame.Set2DWindowHost(&window);
        Library::GetInstance()->ClearSelection();
        owned.push_back(MakeSquarePattern(100.0f));
        pattern = owned.back().get();
        pattern->RefreshBounds(true, false);
        editor.GetPatterns().push_back(pattern);
        editor.AddChild(pattern);
    }
    void TearDown() override
    {
        Hold(0, 0);
        PatternEditor::SetEditModeWindowHooks({});
        lastTool = nullptr;
        // The inner shapes belong to inners, which is destroyed before owned. Emptying the list
        // first keeps the pattern from holding pointers to shapes that are already gone.
        pattern->listInnerShape.clear();
        // The fixture owns its pattern; what a test added the editor
        // releases.
        PatternList& patterns = editor.GetPatterns();
        // Takes out just the fixture's own pattern. It also works when a test has removed the
        // pattern already, since there is then nothing to erase.
        patterns.erase(std::remove(patterns.begin(), patterns.end(), pattern), patterns.end());
    }

    // Adds a 40 mm square from (30, 30) to (70, 70). The shape is linked to its pattern in three
    // ways: list, owner and scene child. Its bounds are refreshed before those of the pattern
    // around it.
    Shape2D* AddInnerShape()
    {
        inners.push_back(std::make_unique<Shape2D>(
            std::vector<vec2>{vec2(30, 30), vec2(70, 30), vec2(70, 70), vec2(30, 70)}, pattern, true, false, false));
        Shape2D* inner = inners.back().get();
        pattern->listInnerShape.push_back(inner);
        inner->SetOwnerPattern(pattern);
        pattern->AddChild(inner);
        inner->RefreshBounds(true, false);
        pattern->RefreshBounds(true, false);
        return inner;
    }

    // Sets the mode and the held input, runs one release and returns the context-menu code, where
    // 0 means no menu. The popup flag is true only when the right button alone is held; tests of a
    // gesture's end pass kLeft instead.
    int Release(int mode, const vec2& at, int buttons = kRight, int keys = 0)
    {
        window.SetMode(mode);
        Hold(keys, buttons);
        int cursor = -1;
        return editor.OnMouseRelease(at, nullptr, false, at, cursor, buttons == kRight);
    }

    // A press that the base takes as a tool click, so that the release's
    // drag runs from it.
    void PressAt(vec2 at)
    {
        // Calls only the preprocessing, not OnMousePress, so the start of the drag is set without
        // running the press of any mode.
        Hold(0, kLeft);
        int cursor = -1;
        editor.PreprocessPress(at, at, cursor, false);
    }

    // Switches to the mode through the editor, with a recording mode tool.
    ReleaseRecordingTool* UseModeTool(uint16_t mode)
    {
        PatternEditor::EditModeWindowHooks hooks;
        hooks.makeCompanionTool = [](uint16_t m, PatternEditor*) -> std::unique_ptr<PatternWindowAction> {
            auto tool = std::make_unique<ReleaseRecordingTool>();
            tool->SetMode(m);
            // Remembers the tool before ownership moves to the editor with the return value.
            lastTool = tool.get();
            return tool;
        };
        PatternEditor::SetEditModeWindowHooks(std::move(hooks));
        // Starts from a different mode so that the following SetEditMode is a real change and
        // makes a fresh tool. Mode 9 serves for this, except when 9 is itself the target; then it
        // is 21.
        window.SetMode(mode == 9 ? 21 : 9);
        editor.SetEditMode(mode, false, false);
        return lastTool;
    }

    size_t Steps() { return editor.GetUndoRecordCount(); }

    // Declared before the editor, so it is still alive when the editor, which was given its
    // address, is destroyed.
    CursorFrame frame;
    PatternEditor editor;
    Fake2DWindow window;
    std::vector<std::unique_ptr<Pattern>> owned;
    // Declared after owned and so destroyed before it: the inner shapes go first, then the pattern
    // that contained them.
    std::vector<std::unique_ptr<Shape2D>> inners;
    Pattern* pattern = nullptr;
};

// The code depends on the mode, the place and what was selected before. The corner (0, 0) in mode
// 9 answers 15 while the whole pattern is selected, but 18 when nothing is.
TEST_F(MouseReleaseTest, PopupCodesFollowThePickOfTheMode)
{
    // Its left edge at x = 30 is what the release at (30, 50) hits, while (10, 10) lies inside the
    // pattern but outside this shape.
    Shape2D* inner = AddInnerShape();
    struct Case {
        const char* what;
        int mode;
        vec2 at;
        // 0 nothing, 1 the whole pattern, 2 the inner shape alone.
        int selectedBefore;
        int code;
    };
    const Case cases[] = {
        {"empty canvas", 9, vec2(300, 300), 1, 1},
        {"wholly selected pattern", 9, vec2(0, 0), 1, 15},
        {"point of an unselected pattern", 9, vec2(0, 0), 0, 18},
        {"line of an unselected pattern", 9, vec2(50, 0), 0, 19},
        {"inner shape wholly selected, pattern not", 9, vec2(30, 50), 2, 17},
        {"transform mode inside a pattern", 21, vec2(10, 10), 0, 15},
        {"curve point mode on a corner", 16, vec2(100, 100), 0, 18},
        {"curve point mode off the corners", 16, vec2(50, 0), 0, 1},
        {"seam taping on a line", 44, vec2(50, 0), 0, 33},
        {"edit sewing on an unsewn line", 11, vec2(50, 0), 0, 26},
        {"curve conversion on a line", 12, vec2(50, 0), 0, 0},
        {"grain mode inside a pattern", 39, vec2(10, 10), 0, 15},
        {"print mode takes no pattern", 40, vec2(10, 10), 1, 1},
        {"a mode without a menu pick", 10, vec2(50, 0), 1, 1},
        {"placing a copy", 19, vec2(10, 10), 1, 0},
        {"folding a dart", 77, vec2(10, 10), 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The popup itself changes the selection, so both the selection and the current shape are
        // reset before each case.
        Library::GetInstance()->ClearSelection();
        editor.SetCurrentShape(nullptr);
        if (c.selectedBefore == 1)
            pattern->Select();
        else if (c.selectedBefore == 2)
            inner->Select();
        EXPECT_EQ(Release(c.mode, c.at), c.code);
    }
}

TEST_F(MouseReleaseTest, PopupOnEmptyCanvasClearsTheSelectionAsOneStep)
{
    pattern->Select();
    // Taken after the selection is made, so the difference below counts only what the releases
    // record.
    const size_t steps = Steps();
    EXPECT_EQ(Release(9, vec2(300, 300)), 1);
    EXPECT_FALSE(pattern->IsSelected());
    EXPECT_EQ(Steps(), steps + 1);

    // Nothing more to clear: no step.
    EXPECT_EQ(Release(9, vec2(300, 300)), 1);
    EXPECT_EQ(Steps(), steps + 1);
}

TEST_F(MouseReleaseTest, PopupOnAnUnselectedPartSelectsOnlyIt)
{
    Point* corner = pattern->GetPointList()[0];
    // Selects the opposite corner first, to show that the popup replaces an existing selection
    // instead of adding to it.
    pattern->GetPointList()[2]->Select();
    EXPECT_EQ(Release(9, vec2(0, 0)), 18);
    EXPECT_TRUE(corner->IsSelected());
    EXPECT_FALSE(pattern->GetPointList()[2]->IsSelected());
    EXPECT_EQ(editor.GetPickedShape(), pattern);
}

TEST_F(MouseReleaseTest, EditSewingPopupOnASeamSelectsItsLine)
{
    auto other = QuilvanixTest::MakeEdgePattern({200, 300});
    // The test owns the group and the editor only lists its address, so that list has to be
    // emptied before the test ends. The group is declared after the other pattern and therefore
    // goes before it.
    std::unique_ptr<SeamLinePairGroup> group(QuilvanixTest::SewLines(*pattern, 1, *other, 1));
    ASSERT_FALSE(group->GetSeamLinePairs().empty());
    editor.GetSeamLinePairGroups().push_back(group.get());

    // The same spot on the bottom edge answers 26 while the edge is unsewn; with the seam in place
    // the answer is 58.
    EXPECT_EQ(Release(11, vec2(50, 0)), 58);
    EXPECT_TRUE(group->GetSeamLinePairs()[0]->GetSide(0).IsSelected());
    // The unsewn top edge answers the segment menu, and the seam line
    // leaves the selection.
    EXPECT_EQ(Release(11, vec2(50, 100)), 26);
    EXPECT_FALSE(group->GetSeamLinePairs()[0]->GetSide(0).IsSelected());
    EXPECT_EQ(editor.GetPickedShape(), pattern);
    editor.GetSeamLinePairGroups().clear();
}

TEST_F(MouseReleaseTest, PopupNearTheUVGuideBoxEdgeAnswersItsMenu)
{
    BoundingRectangle& box = *editor.GetUVGuideBox();
    // Widened by 15 mm on each side, the box runs from 185 to 315 both ways. The release at y =
    // 190 is 5 mm from the lower edge and still counts, while x = 400 is 85 mm past its end.
    box.SetCorners(vec2(200, 200), vec2(300, 300));
    ASSERT_TRUE(box.IsValid());
    // The box is widened by 15 mm: its lower edge lies at y = 185.
    EXPECT_EQ(Release(50, vec2(250, 190)), 57);
    // Off the end of the edge (its projection outside) is not on it.
    EXPECT_EQ(Release(50, vec2(400, 185)), 1);
}

TEST_F(MouseReleaseTest, ABusyHandlerLetsNoReleaseOrAutoPanRun)
{
    pattern->Select();
    Camera* camera = window.GetActive2DCamera();
    const vec3 before = camera->GetPosition();
    {
        // Stands for a handler that is still running. The release then answers 0 and leaves the
        // selection as it was.
        const PatternEditor::PointerHandlerGuard outer(editor);
        EXPECT_EQ(Release(9, vec2(300, 300)), 0);
        // The cursor and the reference point are both (0, 0) here. In that case the pan goes along
        // +x, so comparing the camera's x is enough to notice a movement.
        editor.AutoPan(vec2(0, 0));
    }
    EXPECT_TRUE(pattern->IsSelected());
    EXPECT_EQ(camera->GetPosition().x, before.x);
    // The same release goes through once the guard's block has ended, so the 0 above came from the
    // guard and not from the place or the mode.
    EXPECT_EQ(Release(9, vec2(300, 300)), 1);
}

TEST_F(MouseReleaseTest, ShapeDrawingThatDrewNothingResets)
{
    for (int mode : {1, 4, 17, 18, 2}) {
        SCOPED_TRACE(mode);
        editor.SetCurrentShape(pattern);
        // One ghost point counts as a drawing in progress, so the release keeps the current shape.
        // With the list empty, the same release resets it to null.
        window.GetDummyTool()->GetGhostPoints() = {vec2(1, 1)};
        Release(mode, vec2(5, 5), kLeft);
        EXPECT_EQ(editor.GetCurrentShape(), pattern);

        window.GetDummyTool()->GetGhostPoints().clear();
        Release(mode, vec2(5, 5), kLeft);
        EXPECT_EQ(editor.GetCurrentShape(), nullptr);
    }
}

TEST_F(MouseReleaseTest, TextureRectangleNeedsADragAndAPattern)
{
    struct Case {
        const char* what;
        vec2 start;
        vec2 end;
        bool message;
    };
    // The drag has to be more than 1 mm in both directions. The first case covers 30 mm in x but
    // exactly 1 mm in y, so it ends quietly before any pattern is looked for.
    const Case cases[] = {
        {"exactly 1 mm in y", vec2(10, 10), vec2(40, 11), false},
        {"outside every pattern", vec2(200, 200), vec2(240, 240), true},
        {"inside the pattern", vec2(10, 10), vec2(40, 40), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        window.SetMode(14);
        PressAt(c.start);
        // The ghost point and the ghost's current point are set by hand as the two corners of the
        // rectangle, since no mouse move runs in this test.
        window.GetDummyTool()->GetGhostPoints() = {c.start};
        editor.SetGhostCurrentPoint(c.end);
        editor.SetCurrentShape(pattern);
        // The message log is shared between cases, so the check is on the growth of the count and
        // not on its total.
        const int shown = QuilvanixTest::Messages().Count();
        Release(14, c.end, kLeft);
        ASSERT_EQ(QuilvanixTest::Messages().Count(), shown + (c.message ? 1 : 0));
        if (c.message)
            EXPECT_EQ(QuilvanixTest::Messages().Last().text, "Please click within a Pattern.");
        // The editor is reset in every case.
        EXPECT_TRUE(window.GetDummyTool()->GetGhostPoints().empty());
        EXPECT_EQ(editor.GetCurrentShape(), nullptr);
    }
}

TEST_F(MouseReleaseTest, SeamTapingTapesWhatTheBandOrTheDoubleClickSelects)
{
    Line* bottom = pattern->GetLineList()[0];
    Line* right = pattern->GetLineList()[1];
    ASSERT_FALSE(bottom->IsSeamTaping());

    // A double click suppressed the band: the line under the release.
    window.SetMode(44);
    // Sets the flag directly in place of a double click. With the band suppressed, the release
    // falls back to the line under the pointer.
    editor.SetRubberBandSuppressed(true);
    Release(44, vec2(50, 0), kLeft);
    EXPECT_TRUE(bottom->IsSeamTaping());
    EXPECT_FALSE(right->IsSeamTaping());

    // A band across the right edge.
    Library::GetInstance()->ClearSelection();
    editor.SetRubberBandSuppressed(false);
    // The band spans x from 90 to 110 and y from -10 to 110, so the right edge lies wholly inside
    // it.
    editor.StartRubberBand(vec2(90, -10));
    editor.SetRubberBandEnd(vec2(110, 110));
    Release(44, vec2(110, 110), kLeft);
    EXPECT_TRUE(right->IsSeamTaping());
    EXPECT_FALSE(editor.IsRubberBandActive());
}

TEST_F(MouseReleaseTest, ToolModesHandTheReleaseWithItsDragToTheModeTool)
{
    for (uint16_t mode : {35, 37, 45, 49, 51, 56, 20, 58, 66, 68, 69, 72, 77}) {
        SCOPED_TRACE(mode);
        // Each pass gets a new tool, so its lists start empty and the expected size is one for
        // every mode.
        ReleaseRecordingTool* tool = UseModeTool(mode);
        ASSERT_NE(tool, nullptr);
        PressAt(vec2(10, 10));
        // The drag is measured from the press to this point: (13, 14) minus (10, 10) gives the (3,
        // 4) checked below.
        editor.SetGhostCurrentPoint(vec2(13, 14));
        Release(mode, vec2(13, 14), kLeft);
        ASSERT_EQ(tool->points.size(), 1u);
        EXPECT_EQ(tool->points[0].x, 13.0f);
        EXPECT_EQ(tool->drags[0].x, 3.0f);
        EXPECT_EQ(tool->drags[0].y, 4.0f);
    }
}

TEST_F(MouseReleaseTest, GizmoModeClickSelectsThePatternAndPicksIt)
{
    struct Case {
        const char* what;
        vec2 end;
    };
    // A drag shorter than 0.01 mm counts as a click.
    const Case cases[] = {{"click", vec2(20, 20)}, {"tiny drag", vec2(20.005f, 20)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Library::GetInstance()->ClearSelection();
        // Emptied for each case, so the pattern found as the picked and current shape afterwards
        // was put there by this release.
        editor.SetCurrentShape(nullptr);
        window.SetMode(39);
        PressAt(vec2(20, 20));
        editor.SetGhostCurrentPoint(c.end);
        Release(39, c.end, kLeft);
        EXPECT_TRUE(pattern->IsWhollySelected(false));
        EXPECT_EQ(editor.GetPickedShape(), pattern);
        EXPECT_EQ(editor.GetCurrentShape(), pattern);
    }

    // A click on empty space clears the selection.
    Release(39, vec2(300, 300), kLeft);
    EXPECT_FALSE(pattern->IsSelected());
}

TEST_F(MouseReleaseTest, GizmoModeBandSelectsWholePatterns)
{
    window.SetMode(13);
    // The band reaches 10 mm beyond the square on every side, so the pattern is enclosed
    // completely.
    editor.StartRubberBand(vec2(-10, -10));
    editor.SetRubberBandEnd(vec2(110, 110));
    Release(13, vec2(110, 110), kLeft);
    EXPECT_TRUE(pattern->IsWhollySelected(false));
    EXPECT_FALSE(editor.IsRubberBandActive());
}

TEST_F(MouseReleaseTest, PlacingACopyPastesItsRepeatsAtTheGhostPointAsOneStep)
{
    pattern->Select();
    editor.CopySelection(false);
    ASSERT_EQ(editor.GetCopiedPatternList().size(), 1u);
    // The original is deselected before the paste, so whatever is selected afterwards was selected
    // by the paste.
    Library::GetInstance()->ClearSelection();

    // The paste centre (50, 50) lands on the ghost point; the second
    // repeat lies one offset further.
    editor.SetPasteRepeatCount(2);
    editor.SetPasteOffset(vec2(0, 150));
    window.SetMode(19);
    editor.SetGhostCurrentPoint(vec2(250, 50));
    const size_t steps = Steps();
    Release(19, vec2(250, 50), kLeft);
    ASSERT_EQ(editor.GetPatterns().size(), 3u);
    // The first copy is centred on (250, 50) and covers x from 200 to 300 and y from 0 to 100; the
    // second lies 150 mm higher. Each search box is 1 mm smaller on every side than the copy it
    // should find.
    Shape2D* first = editor.PickTopmostPatternAt({vec2(201, 1), vec2(299, 99)});
    Shape2D* second = editor.PickTopmostPatternAt({vec2(201, 151), vec2(299, 249)});
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, pattern);
    EXPECT_TRUE(first->IsSelected() && second->IsSelected());
    EXPECT_FALSE(pattern->IsSelected());
    ASSERT_EQ(Steps(), steps + 1);
    // Records are indexed from zero, so the count taken before the paste is the index of the
    // record the paste added.
    EXPECT_EQ(editor.GetUndoRecord(steps)->GetText(), "Paste");
    EXPECT_EQ(editor.GetCopiedPatternList().size(), 1u);

    // Tracing a pattern empties the buffer once placed.
    editor.SetPasteRepeatCount(1);
    // Mode 61 places the same buffer as mode 19 does, but empties it afterwards. With one repeat
    // the editor goes from three patterns to four.
    Release(61, vec2(250, 50), kLeft);
    EXPECT_EQ(editor.GetPatterns().size(), 4u);
    EXPECT_TRUE(editor.GetCopiedPatternList().empty());

    // An empty buffer places nothing and leaves no step.
    const size_t after = Steps();
    Release(19, vec2(250, 50), kLeft);
    EXPECT_EQ(editor.GetPatterns().size(), 4u);
    EXPECT_EQ(Steps(), after);

    // The copies are the document's: the Library deletes them once the
    // garment and its records let go.
    PatternList& patterns = editor.GetPatterns();
    // The square belongs to the fixture, so it leaves the list before everything still in it is
    // detached and released. TearDown looks for it again and finds nothing to erase.
    patterns.erase(std::remove(patterns.begin(), patterns.end(), pattern), patterns.end());
    for (Shape2D* copy : patterns)
        copy->DetachFromParent();
    editor.ClearEditor();
    editor.ClothItems::ReleaseAll();
}

TEST_F(MouseReleaseTest, AutoPanMovesTowardsTheCursorByTheSpeed)
{
    Camera* camera = window.GetActive2DCamera();
    // The fake view's half height is 300 mm: speed 100 moves 3 mm a tick.
    const float step = 100.0f * camera->GetHalfHeight() * 0.0001f;
    struct Case {
        const char* what;
        QPoint cursor;
        // A unit vector in world axes. For the last case the cursor is (30, 40) px from the
        // reference, 50 px in all, which gives 0.6 and 0.8, with y reversed. The distance has no
        // influence: 400 px to the left moves the view by the same 3 mm.
        vec2 direction;
    };
    // The first case has no direction to follow, as the two points coincide; the pan then goes
    // along +x.
    const Case cases[] = {
        {"cursor on the reference point", QPoint(500, 400), vec2(1, 0)},
        {"cursor left", QPoint(100, 400), vec2(-1, 0)},
        // Screen y grows downwards: a cursor above the reference pans up.
        {"cursor above", QPoint(500, 100), vec2(0, 1)},
        {"cursor below right", QPoint(530, 440), vec2(0.6f, -0.8f)},
    };
    editor.SetAutoPanSpeed(100);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        frame.cursor = c.cursor;
        // Read anew for each case because the camera is not put back, so the movements add up over
        // the loop.
        const vec3 before = camera->GetPosition();
        editor.AutoPan(vec2(500, 400));
        const vec3 after = camera->GetPosition();
        EXPECT_NEAR(after.x - before.x, c.direction.x * step, 1e-4f);
        EXPECT_NEAR(after.y - before.y, c.direction.y * step, 1e-4f);
        EXPECT_EQ(after.z, before.z);
    }
}

} // namespace
