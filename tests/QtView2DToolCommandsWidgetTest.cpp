// The 2D window's tool commands: which edit mode each one selects, the
// checked-action gate, what some do before and after the switch, and the
// commands that prepare a placement or a pick.
#include <cmath>
#include <memory>
#include <vector>

#include <QAction>
#include <QWidget>
#include <gtest/gtest.h>

#include "KqWidget/CursorMsgLabel.h"
#include "QtView2D.h"
#include "QtView3D.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "support/SewnPatterns.h"
#include "support/TestEnvironment.h"
#include "tests/Source/PatternEditor/LibraryPatternEditor.h"

using namespace Quilvane;

namespace QuilvanixTest {
namespace {

using Slot = void (QtView2D::*)();

// Calls the slots of a 2D view directly, with no signal or click in between, and reads the outcome
// from the pattern editor's edit mode, its undo count, the recorded messages and the cursor
// message label. The table of rows feeds both the fixture, which makes a checked action for each
// gate name, and the tests that loop over the commands. The view reaches the outside through its
// pattern editor, its main frame and the actions below its main window, so a test changes one of
// these and calls the slot again. The library object is shared by the whole process, which is why
// teardown clears its current action.
struct ToolRow {
    // Called as (view.get()->*row.slot)(), so a slot runs in the test's own call and its effect
    // can be checked on the next line.
    Slot slot;
    // The object name under which SetUp creates the action and Action() finds it again.
    const char* gate; // null: the command has no gate
    // The edit mode expected after the call. It does not identify a row: 9 and 21 each stand in
    // two rows, so a failure trace with one of them fits two commands.
    int mode;
};

// The plain tool commands.
const ToolRow kToolRows[] = {
    {&QtView2D::OnPatternCreate, "action_PatternCreate", 0},
    {&QtView2D::OnCreateRectanglePattern, "action_CreateRectanglePattern", 1},
    {&QtView2D::OnCreateDart, "action_CreateDart", 2},
    {&QtView2D::OnCreateInnerPolygon, "action_CreateInnerPolygon", 3},
    {&QtView2D::OnCreateInnerRectangle, "action_CreateInnerRectangle", 4},
    {&QtView2D::OnSegmentSewing, "actionSegment_Sewing", 5},
    {&QtView2D::On1toNSegmentSewing, "action1_to_N_Segment_Sewing", 6},
    {&QtView2D::OnFreeSewing, "actionFree_Sewing", 7},
    {&QtView2D::On1toNFreeSewing, "action1_to_N_Free_Sewing", 8},
    {&QtView2D::OnPatternEdit, "action_PatternEdit", 9},
    {&QtView2D::OnTransformPointAndLine, "actionTransform_Point_Line", 9},
    {&QtView2D::OnPointAdd, "action_PointAdd", 10},
    {&QtView2D::OnSeamModify, "action_SeamModify", 11},
    {&QtView2D::OnChangeToCurve, "action_ChangeToCurve", 12},
    {&QtView2D::OnEditCurvePoint, "action_Edit_Curve_Point", 16},
    {&QtView2D::OnCreateCirclePattern, "actionCreate_Circle_Pattern", 17},
    {&QtView2D::OnCreateInnerCircle, "actionCreate_Inner_Circle", 18},
    {&QtView2D::OnAddAnnotation, "action_Add_Annotation", 20},
    {&QtView2D::OnDefaultPatternEditMode, nullptr, 21},
    {&QtView2D::OnTransformShape, "action_TransformShape", 21},
    {&QtView2D::OnTraceShape, "action_Trace_Shape", 22},
    {&QtView2D::OnSegmentStitching, "actionSegment_Stitching", 29},
    {&QtView2D::OnFreeStitching, "actionFree_Stitching", 30},
    {&QtView2D::OnEditStitch, "actionEdit_Stitch", 31},
    {&QtView2D::OnSeamLineStitching, "actionSeamLine_Stitching", 33},
    {&QtView2D::OnSetSubLayer, nullptr, 34},
    {&QtView2D::OnEditGrainLine, nullptr, 39},
    {&QtView2D::OnTransformPrintTexture, nullptr, 40},
    {&QtView2D::OnEditSeamTaping, "action_Edit_Seam_Taping", 44},
    {&QtView2D::OnRoundCorner, "action_Edit_Round_Corner", 49},
    {&QtView2D::OnEditUVGuide, "actionEdit_UV", 50},
    {&QtView2D::OnPleatsFoid, "action_Pleats_Fold", 51},
    {&QtView2D::OnPleatsSewing, "action_Pleats_Sewing", 52},
    {&QtView2D::OnSteam, "actionSteam", 56},
    {&QtView2D::OnSlashAndSpread, "action_Slash_And_Spread", 58},
    {&QtView2D::OnTransformAnnotation, "action_Select_And_Move_Annotation", 65},
    {&QtView2D::OnEditTack, nullptr, 66},
    {&QtView2D::OnCreateTack, nullptr, 67},
    {&QtView2D::OnEditOuterSeamAllowance, "actionOuter_Seam_Allowance", 68},
    {&QtView2D::OnEditNotch, "actionNotch", 69},
    {&QtView2D::OnAddSymbol, "action_Add_Symbol", 70},
    {&QtView2D::OnAddInstructionLine, "action_Add_PatternSymbol", 71},
    {&QtView2D::OnGradingEdit, "action_Edit_Grading", 72},
};

// A frame whose background panel opens or not, as the test says.
class BackgroundFrame : public RecordingMainFrame {
public:
    // Counts the request before answering, so a refused one is counted too.
    bool Show2DBackgroundDialog() override
    {
        ++backgroundRequests;
        return backgroundOpens;
    }
    bool backgroundOpens = false;
    int backgroundRequests = 0;
};

// The main window is declared first among the members and so is destroyed last, after the views
// built on it. It owns the actions as their parent.
class QtView2DToolCommandsTest : public WithFabric {
protected:
    void SetUp() override
    {
        WithFabric::SetUp();
        for (const ToolRow& row : kToolRows)
            if (row.gate != nullptr)
                AddAction(row.gate);
        // These two commands are not in the table, but their tests switch the action off and on,
        // so the actions must exist as well.
        for (const char* name : {"actionTexture_Snapshot_2D", "action_EditPlacementOnFabric"})
            AddAction(name);
        view = std::make_unique<QtView2D>(&mainWindow);
        view3D = std::make_unique<QtView3D>(&mainWindow, nullptr);
        // Both frames get the views, so a test can change to the other frame with SetMainFrame
        // alone. The casts give both pointers one type, which the braced list needs.
        for (RecordingMainFrame* frame :
             {static_cast<RecordingMainFrame*>(&garment.frame), static_cast<RecordingMainFrame*>(&backgroundFrame)}) {
            frame->Set2DWindowHost(view.get());
            frame->Set2DView(view.get());
            frame->Set3DView(view3D.get());
        }
        view->SetPatternEditor(&editor());
        view->SetMainFrame(&garment.frame);
        view3D->SetMainFrame(&garment.frame);
        // Comes last so that nothing reported during the set-up is counted; tests compare the
        // count with 0.
        Messages().Reset();
    }

    // Works from the inside out: the patterns go first, then the frames' pointers to the views,
    // then the views themselves. If the views went earlier, the frames would hold pointers to
    // destroyed objects.
    void TearDown() override
    {
        Library::GetInstance()->ClearCurrentAction();
        for (Shape2D* pattern : editor().GetPatterns())
            pattern->DetachFromParent();
        editor().ClearEditor();
        editor().ClothItems::ReleaseAll();
        for (RecordingMainFrame* frame :
             {static_cast<RecordingMainFrame*>(&garment.frame), static_cast<RecordingMainFrame*>(&backgroundFrame)}) {
            frame->Set2DWindowHost(nullptr);
            frame->Set2DView(nullptr);
            frame->Set3DView(nullptr);
        }
        view3D.reset();
        view.reset();
    }

    // The main window as parent both owns the action and makes it reachable by findChild. It must
    // be checkable, as only such an action can be checked, and it starts checked so that gates are
    // open unless a test closes them.
    QAction* AddAction(const char* name)
    {
        auto* action = new QAction(&mainWindow);
        action->setObjectName(QLatin1String(name));
        action->setCheckable(true);
        action->setChecked(true);
        return action;
    }
    // Gives null for a name that was never added, and the tests use the result without a check, so
    // pass only names SetUp has created.
    QAction* Action(const char* name) { return mainWindow.findChild<QAction*>(QLatin1String(name)); }
    PatternEditor& editor() { return garment.editor; }
    int Mode() const { return garment.editor.GetEditMode(); }
    // Sets the mode on the editor itself, past the view's commands and their gates, so it also
    // works while the view has no editor.
    void UseMode(int mode) { editor().SetEditMode(static_cast<uint16_t>(mode), true, false); }

    Pattern* AddSquare(float x, float y, float side)
    {
        auto* pattern = new Pattern(std::vector<vec2>{{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}});
        editor().AddPattern(pattern, false, nullptr);
        return pattern;
    }

    QWidget mainWindow;
    LibraryPatternEditor garment;
    BackgroundFrame backgroundFrame;
    std::unique_ptr<QtView2D> view;
    std::unique_ptr<QtView3D> view3D;
};

TEST_F(QtView2DToolCommandsTest, EachToolCommandSelectsItsModeOnlyWhileItsActionIsChecked)
{
    for (const ToolRow& row : kToolRows) {
        SCOPED_TRACE(row.mode);
        // The start must differ from the expected mode, or a command that did nothing would pass.
        // A row for 10 starts from 21; a row for 21 starts from 9.
        const int start = row.mode == 21 ? 9 : 21;
        UseMode(start);
        ASSERT_EQ(Mode(), start);
        if (row.gate != nullptr) {
            // Unchecking the tool's button reaches the slot too.
            Action(row.gate)->setChecked(false);
            (view.get()->*row.slot)();
            EXPECT_EQ(Mode(), start) << row.gate;
            // Opens the gate again for the second call, which must now reach the row's mode.
            Action(row.gate)->setChecked(true);
        }
        (view.get()->*row.slot)();
        EXPECT_EQ(Mode(), row.mode);
    }
}

TEST_F(QtView2DToolCommandsTest, WithoutAPatternEditorNoCommandDoesAnything)
{
    // Only the view loses the editor. The fixture still holds it, so the mode can be set and read
    // below, and teardown does not depend on the view.
    view->SetPatternEditor(nullptr);
    UseMode(21);
    for (const ToolRow& row : kToolRows)
        (view.get()->*row.slot)();
    // The commands outside the table, which prepare something or need a selection, must return
    // early in the same way.
    for (Slot slot : {&QtView2D::On2DBackground, &QtView2D::OnFoldDart, &QtView2D::OnCloneAsPatternFromShapeAndPattern,
                      &QtView2D::OnCopyAsInnerShapeFromShapeAndPattern, &QtView2D::OnLayerCloneOver,
                      &QtView2D::OnLayerCloneUnder, &QtView2D::OnCreateTracePattern, &QtView2D::OnRotateToCustomAxis,
                      &QtView2D::OnRotateToXAxis, &QtView2D::OnRotateToYAxis, &QtView2D::OnSplitLineByPopupMenu,
                      &QtView2D::OnTextureSnapshot, &QtView2D::OnEditPlacementOnFabric})
        (view.get()->*slot)();
    // The snapshot command acts differently for a checked and an unchecked action. The loop above
    // ran it checked; this covers the other branch.
    Action("actionTexture_Snapshot_2D")->setChecked(false);
    view->OnTextureSnapshot();
    EXPECT_EQ(Mode(), 21);
    EXPECT_EQ(Messages().Count(), 0);
    EXPECT_EQ(backgroundFrame.backgroundRequests, 0);
}

// Both commands end in mode 9, so the mode cannot tell them apart and the flag has to.
TEST_F(QtView2DToolCommandsTest, OnlyTransformPointAndSegmentKeepsItsFlagInTheEditMode)
{
    UseMode(21);
    view->OnTransformPointAndLine();
    EXPECT_EQ(Mode(), 9);
    EXPECT_TRUE(editor().IsPointAndLineMode());
    // Edit Pattern in the same mode still clears the flag.
    view->OnPatternEdit();
    EXPECT_EQ(Mode(), 9);
    EXPECT_FALSE(editor().IsPointAndLineMode());
}

// Both commands end in mode 21; what separates them is the pending reset of the transform box.
TEST_F(QtView2DToolCommandsTest, OnlyTransformPatternRecentresTheTransformBox)
{
    // From a mode whose switch to 21 asks for no re-centring itself.
    UseMode(0);
    // Cleared after the switch to 0, so that whatever is pending later comes from the command.
    editor().SetTransformBoxResetPending(false);
    view->OnDefaultPatternEditMode();
    EXPECT_EQ(Mode(), 21);
    EXPECT_FALSE(editor().IsTransformBoxResetPending());
    UseMode(0);
    view->OnTransformShape();
    EXPECT_EQ(Mode(), 21);
    EXPECT_TRUE(editor().IsTransformBoxResetPending());
}

TEST_F(QtView2DToolCommandsTest, SomeToolsMoveThe3DWindowToAModeOfItsOwn)
{
    view->OnTransformPrintTexture();
    EXPECT_EQ(Mode(), 40);
    // The 3D tool has its own numbering: 2D mode 40 goes with 3D tool 50, and 2D mode 56 with 3D
    // tool 0.
    EXPECT_EQ(Library::GetInstance()->GetCurrent3DTool(), 50);
    view->OnSteam();
    EXPECT_EQ(Mode(), 56);
    EXPECT_EQ(Library::GetInstance()->GetCurrent3DTool(), 0);
}

TEST_F(QtView2DToolCommandsTest, TheBackgroundModeFollowsOnlyAPanelThatOpened)
{
    // The frame is changed because only this one lets the test decide whether the panel opens.
    // SetUp has already given it the views.
    view->SetMainFrame(&backgroundFrame);
    UseMode(21);
    view->On2DBackground();
    EXPECT_EQ(backgroundFrame.backgroundRequests, 1);
    EXPECT_EQ(Mode(), 21);
    backgroundFrame.backgroundOpens = true;
    view->On2DBackground();
    EXPECT_EQ(Mode(), 74);
}

// Adds one condition at a time: no current shape, then a current shape without a picked line, then
// both. Only the last may change the mode.
TEST_F(QtView2DToolCommandsTest, FoldDartNeedsAPickedLineOnTheCurrentShape)
{
    UseMode(21);
    view->OnFoldDart();
    EXPECT_EQ(Mode(), 21);
    Pattern* square = AddSquare(0, 0, 100);
    editor().SetCurrentShape(square);
    view->OnFoldDart();
    EXPECT_EQ(Mode(), 21);
    square->SetPickedLine(square->GetLineList()[0]);
    view->OnFoldDart();
    EXPECT_EQ(Mode(), 77);
}

TEST_F(QtView2DToolCommandsTest, ToAnAxisOneSelectedLineTurnsAtOnceAndMoreAskForALine)
{
    Pattern* square = AddSquare(0, 0, 100);
    UseMode(21);
    // Nothing selected: nothing starts.
    view->OnRotateToXAxis();
    EXPECT_EQ(Mode(), 21);

    // The left side (from (0, 100) down to (0, 0)) onto the x axis.
    Line* left = square->GetLineList()[3];
    left->Select();
    const size_t stepsBefore = static_cast<size_t>(editor().GetUndoRecordCount());
    view->OnRotateToXAxis();
    // With a single line the turn is finished inside the call, so the mode stays and exactly one
    // undo record is added.
    EXPECT_EQ(Mode(), 21);
    EXPECT_EQ(static_cast<size_t>(editor().GetUndoRecordCount()), stepsBefore + 1);
    const mat3 m = square->GetWorldMatrix();
    const auto world = [&m](const Point* p) {
        const vec2& q = p->GetPosition2D();
        // The matrix is stored by columns, with the shift in m[6] and m[7]. After a quarter turn
        // with m[1] = 1 and m[3] = -1, (0, 100) lands at (m[6] - 100, m[7]) and (0, 0) at (m[6],
        // m[7]).
        return vec2(m[0] * q.x + m[3] * q.y + m[6], m[1] * q.x + m[4] * q.y + m[7]);
    };
    // The shift cancels in the difference, so it does not matter which point the pattern turned
    // about. The quarter turn above gives (100, 0).
    const vec2 d = world(left->GetEndPoint()) - world(left->GetStartPoint());
    EXPECT_NEAR(d.y, 0.0f, 1e-3f);
    // The absolute value accepts either direction along the axis; the length must still be the
    // side's 100.
    EXPECT_NEAR(std::fabs(d.x), 100.0f, 1e-2f);
    EXPECT_TRUE(view->GetCursorMessageLabel()->text().isEmpty());

    // Two lines: the user picks the one to turn.
    square->GetLineList()[0]->Select();
    square->GetLineList()[1]->Select();
    view->OnRotateToXAxis();
    EXPECT_EQ(Mode(), 63);
    EXPECT_EQ(view->GetCursorMessageLabel()->text(), QStringLiteral("Select Line to Rotate X-Axis"));
}

// Uses the same single selected line that the x axis command turns at once. Here a second line has
// to be given to match, so the command only changes the mode and shows its prompt, with no undo
// record.
TEST_F(QtView2DToolCommandsTest, ParallelToNeverTurnsAtOnce)
{
    Pattern* square = AddSquare(0, 0, 100);
    UseMode(21);
    square->GetLineList()[0]->Select();
    const size_t stepsBefore = static_cast<size_t>(editor().GetUndoRecordCount());
    view->OnRotateToCustomAxis();
    EXPECT_EQ(Mode(), 62);
    EXPECT_EQ(static_cast<size_t>(editor().GetUndoRecordCount()), stepsBefore);
    EXPECT_EQ(view->GetCursorMessageLabel()->text(), QStringLiteral("Select Line to Match"));
}

TEST_F(QtView2DToolCommandsTest, SplitResetsTheToolStateAlsoWithoutACurrentShape)
{
    // A mode other than the default 21, so that a fall back to the default would be noticed.
    UseMode(10);
    editor().SetCurrentShape(nullptr);
    view->OnSplitLineByPopupMenu();
    EXPECT_EQ(Mode(), 10);
    EXPECT_EQ(Messages().Count(), 0);
}

TEST_F(QtView2DToolCommandsTest, LeavingTextureSnapshotReturnsToTheDefaultModeAndDropsTheTargets)
{
    Pattern* square = AddSquare(0, 0, 100);
    UseMode(9);
    view->OnTextureSnapshot();
    EXPECT_TRUE(editor().GetTextureSnapshot());
    EXPECT_EQ(Mode(), 9);
    // Marks a target while the snapshot is on, so there is something to drop when it is switched
    // off.
    editor().SetSnapshotTarget(square, true);
    Action("actionTexture_Snapshot_2D")->setChecked(false);
    view->OnTextureSnapshot();
    // Leaving goes to 21 and not back to 9, the mode in use when the snapshot was started.
    EXPECT_EQ(Mode(), 21);
    EXPECT_FALSE(editor().GetTextureSnapshot());
    EXPECT_FALSE(editor().IsSnapshotTarget(square));
}

TEST_F(QtView2DToolCommandsTest, ClonesArePlacedOnlyFromWhatCanBeCopied)
{
    Pattern* square = AddSquare(0, 0, 100);
    UseMode(21);
    // Nothing selected: no clone, no layer clone.
    view->OnCloneAsPatternFromShapeAndPattern();
    view->OnLayerCloneOver();
    EXPECT_EQ(Mode(), 21);
    // A whole pattern is no inner shape to clone as a pattern, but it can
    // be layered.
    square->Select();
    view->OnCloneAsPatternFromShapeAndPattern();
    EXPECT_EQ(Mode(), 21);
    view->OnLayerCloneUnder();
    EXPECT_EQ(Mode(), 60);
    // The layer clone turns the instance flag on; the inner shape copy further down must turn it
    // off again, or its copies would be pasted as instances.
    EXPECT_TRUE(editor().IsPasteAsInstances());
    EXPECT_FALSE(editor().IsPasteMirrored());
    // Cloned as an inner shape without any precondition.
    UseMode(21);
    view->OnCopyAsInnerShapeFromShapeAndPattern();
    EXPECT_EQ(Mode(), 19);
    EXPECT_FALSE(editor().IsPasteAsInstances());
    // The square is still selected from above, so it is the one shape copied.
    EXPECT_EQ(editor().GetCopiedShapeList().size(), 1u);
}

TEST_F(QtView2DToolCommandsTest, PlacementOnFabricIsAskedOfTheMainWindowWhenChecked)
{
    // The unchecked call comes first because the frame keeps a list of calls: once the mode change
    // is in it, its absence can no longer be tested.
    Action("action_EditPlacementOnFabric")->setChecked(false);
    view->OnEditPlacementOnFabric();
    EXPECT_FALSE(garment.frame.viewCalls.contains(QStringLiteral("ChangeToMode 3")));
    Action("action_EditPlacementOnFabric")->setChecked(true);
    view->OnEditPlacementOnFabric();
    EXPECT_TRUE(garment.frame.viewCalls.contains(QStringLiteral("ChangeToMode 3")));
}

} // namespace
} // namespace QuilvanixTest
