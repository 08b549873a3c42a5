// The 2D editor base: its tool lookup, mode families, undo-stack purges,
// reset and smart-panning switches.
#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <QSettings>
#include <gtest/gtest.h>

#include "Editor2DFixtures.h"
#include "Source/GuiBase/PatternWindowDummyAction.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/Editor2D.h"
#include "Source/PatternEditor/UnRe/UnReFunction.h"
#include "Source/PatternEditor/UnRe/UnReMultipleOperations.h"
#include "support/TestEnvironment.h"

using namespace Quilvane;
using QuilvanixTest::ViewWithTool;

namespace {

// The base editor with its stack reachable, as the subclasses' pushes fill
// it.
class StackEditor : public Editor2D {
public:
    // The record goes on top without touching the stack position, so a test that needs a position
    // has to call SetPosition after its pushes.
    void Push(std::unique_ptr<UnReFunction> record) { undoStack.push_back(std::move(record)); }
    void SetPosition(int position) { curStackPos = position; }
    // The index is not range-checked and must stay below GetUndoRecordCount. The editor keeps the
    // record, so the pointer is good only until a purge or a clear removes it.
    const UnReFunction* At(size_t index) const { return undoStack[index].get(); }
};

// The null first argument is enough here, because these tests read a record's kind, text and latch
// and never undo or redo it.
std::unique_ptr<UnReFunction> Record(int kind, const char* text)
{
    return std::make_unique<UnReFunction>(nullptr, kind, QString::fromLatin1(text));
}

// The child is moved into the group before the group is handed on, so a purge meets a composite
// that already holds one record of the given kind.
std::unique_ptr<UnReMultipleOperations> Group(const char* text, std::unique_ptr<UnReFunction> child)
{
    auto group = std::make_unique<UnReMultipleOperations>(nullptr, QString::fromLatin1(text));
    group->Add(std::move(child));
    return group;
}

} // namespace

TEST(Editor2D, WithoutAViewTheModeIsNoneAndTheGhostIsEmpty)
{
    Editor2D editor;
    EXPECT_EQ(editor.GetEditMode(), -1);
    EXPECT_EQ(editor.GetCurrentStackPosition(), -1);
    EXPECT_EQ(editor.GetUndoRecordCount(), 0);
    EXPECT_EQ(editor.GetName(), QStringLiteral("2D Editor"));
    EXPECT_EQ(editor.SetToolMode(9), nullptr);
    EXPECT_FALSE(editor.IsPolygonOrPointEditMode());
    EXPECT_FALSE(editor.IsEditModeWithoutSelection());
    // With no tool to hold it the point is dropped: the editor keeps no ghost list of its own that
    // would show it afterwards.
    editor.AddGhostPoint(vec2(1, 2));
    EXPECT_TRUE(editor.GetGhostPoints().empty());
    // Nothing is checked after this call; the test passes if Reset gets through without a view.
    editor.Reset();
}

TEST(Editor2D, ModeFamiliesFollowTheToolsModeNumber)
{
    // The editor is never handed this view. It finds the tool through shared state, so the view
    // has to be alive for as long as the editor is asked about modes.
    ViewWithTool view(0);
    Editor2D editor;
    using Predicate = bool (Editor2D::*)() const;
    // A row claims that the predicate holds for exactly the listed modes, so a mode missing from
    // the set is tested as false.
    struct Family {
        const char* name;
        Predicate predicate;
        std::set<int> modes;
    };
    // Families may overlap, so no mode can be reduced to a single family: 3 is a polygon, a
    // polygon-or-point and a shape creation mode at once. A new mode number needs adding to each
    // family it belongs to.
    const Family families[] = {
        {"polygon", &Editor2D::IsPolygonDrawMode, {0, 3, 24}},
        {"polygon or point", &Editor2D::IsPolygonOrPointEditMode, {0, 3, 9, 16}},
        {"shape creation", &Editor2D::IsShapeCreationMode, {0, 1, 2, 3, 4, 16, 17, 18}},
        {"point add", &Editor2D::IsPointAddMode, {10}},
        {"grain or texture", &Editor2D::IsGrainOrTextureMode, {15, 39, 40}},
        {"placing copy", &Editor2D::IsPlacingCopyMode, {19, 59, 60, 61}},
        {"annotation", &Editor2D::IsAnnotationPlacingMode, {20, 65, 70, 71}},
        {"sewing", &Editor2D::IsSewingMode, {5, 6, 7, 8, 11}},
        {"topstitch", &Editor2D::IsTopstitchMode, {29, 30, 31, 32, 33}},
        {"sub-layer", &Editor2D::IsSubLayerMode, {34}},
        {"box selection", &Editor2D::IsBoxOrLassoSelectionMode, {35, 36}},
        {"box pinning", &Editor2D::IsBoxOrLassoPinningMode, {37, 38}},
        {"button", &Editor2D::IsButtonMode, {45, 46, 47, 48, 64}},
        {"round corner", &Editor2D::IsRoundCornerMode, {49}},
        {"UV guide", &Editor2D::IsUVGuideMode, {50}},
        {"pleats fold", &Editor2D::IsPleatsFoldMode, {51}},
        {"pleats sewing", &Editor2D::IsPleatsSewingMode, {52}},
        {"puckering", &Editor2D::IsPuckeringMode, {53, 54, 55}},
        {"brush", &Editor2D::IsBrushMode, {56, 57}},
        {"tack", &Editor2D::IsTackMode, {66, 67}},
        {"outer seam allowance", &Editor2D::IsOuterSeamAllowanceMode, {68}},
        {"notch", &Editor2D::IsNotchMode, {69}},
    };
    // The range starts at -1, the value for no mode, and runs past the largest number in the
    // table, 71, so that a predicate written as an open range would be caught.
    for (int mode = -1; mode <= 80; ++mode) {
        ASSERT_EQ(editor.SetToolMode(static_cast<int16_t>(mode)), view.window.GetCurrentTool());
        ASSERT_EQ(editor.GetEditMode(), mode);
        // For mode 16, for example, "polygon or point" and "shape creation" must answer true and
        // all the other rows false.
        for (const Family& family : families)
            EXPECT_EQ((editor.*family.predicate)(), family.modes.count(mode) == 1) << family.name << " " << mode;
        // The static variants take a bare number instead of asking the tool, and must agree with
        // the member predicates for the same mode.
        const int16_t m = static_cast<int16_t>(mode);
        EXPECT_EQ(Editor2D::IsMode75Or76Number(m), mode == 75 || mode == 76) << mode;
        EXPECT_EQ(Editor2D::IsButtonModeNumber(m), editor.IsButtonMode()) << mode;
        EXPECT_EQ(Editor2D::IsTackModeNumber(m), editor.IsTackMode()) << mode;
    }
}

TEST(Editor2D, MovePredicatesNeedAShapeAndASelectionOfTheRightWholeness)
{
    ViewWithTool view(21);
    Editor2D editor;
    auto pattern = QuilvanixTest::MakeSquarePattern(100);
    EXPECT_FALSE(editor.CanMoveWholeShape());
    editor.SetCurrentShape(pattern.get());
    editor.GetTransformSelection().push_back(pattern.get());
    // The pattern is now the current shape, in the transform selection and selected as a whole;
    // the check before these three steps shows that without them nothing can be moved.
    pattern->Select();
    EXPECT_TRUE(editor.CanMoveWholeShape());
    // Mode 21 moves whole shapes only.
    EXPECT_FALSE(editor.CanMoveSelectedPoints());
    view.window.SetMode(9);
    EXPECT_TRUE(editor.CanMoveWholeShape());
    EXPECT_FALSE(editor.IsEditModeWithoutSelection());
    // The whole selection has to go first, since one selected corner is meant to turn the two
    // answers round: points can move, the whole shape cannot.
    pattern->Deselect();
    pattern->GetPointList()[0]->Select();
    EXPECT_TRUE(editor.CanMoveSelectedPoints());
    EXPECT_FALSE(editor.CanMoveWholeShape());
    // The corner itself is still selected. Emptying the transform selection alone is enough to
    // stop the move and to make mode 9 count as having no selection.
    editor.ClearTransformSelection();
    EXPECT_FALSE(editor.CanMoveSelectedPoints());
    EXPECT_TRUE(editor.IsEditModeWithoutSelection());
}

TEST(Editor2D, GhostPointsAreTheToolsAndAPointOfTheirOwnIsCopiedAsTheyGrow)
{
    ViewWithTool view(0);
    Editor2D editor;
    editor.AddGhostPoint(vec2(3, 4));
    editor.AddGhostPointType(2);
    // This asks for a capacity equal to the size, so the next add is likely to reallocate. Its
    // argument refers into the old buffer and would dangle if the value were not secured before
    // the buffer is given up.
    editor.GetGhostPoints().shrink_to_fit();
    editor.AddGhostPoint(editor.GetGhostPoints().back());
    // The lists are read from the tool directly, which shows that the editor's calls write to the
    // tool and not to a copy.
    auto* tool = view.window.GetDummyTool();
    ASSERT_EQ(tool->GetGhostPoints().size(), 2u);
    EXPECT_EQ(tool->GetGhostPoints()[1].x, 3.0f);
    EXPECT_EQ(tool->GetGhostPoints()[1].y, 4.0f);
    // Two points but only one type were added, so the lists need not be equally long. After the
    // pop one of each is left, and the type at index 0 changes from 2 to 3.
    editor.PopGhostPoint();
    editor.SetGhostPointType(0, 3);
    EXPECT_EQ(tool->GetGhostPoints().size(), 1u);
    EXPECT_EQ(tool->GetGhostPointTypes(), std::vector<int32_t>{3});
    editor.SetGhostCurrentPoint(vec2(7, 8));
    EXPECT_EQ(tool->GetCurrentPoint().x, 7.0f);
}

TEST(Editor2D, AToolWithoutAGhostIsAProgrammingErrorOfTheGhostLookup)
{
    ViewWithTool view(0);
    // The plain base action replaces the dummy one, so there is a current tool but none that
    // carries a ghost.
    view.window.SetTool(std::make_unique<PatternWindowAction>(&view.window));
    Editor2D editor;
    // The snapping steps skip a tool that does not snap.
    EXPECT_EQ(Editor2D::GetSnappingTool(), nullptr);
    // Assertions are counted from here on, so the one expected below comes from Reset alone and
    // not from the snapping lookup above.
    QuilvanixTest::ExpectAssertions assertions;
    editor.Reset();
    EXPECT_EQ(assertions.Count(), 1);
}

TEST(Editor2D, ResetEmptiesTheGestureAndTheGhostButKeepsTheStack)
{
    ViewWithTool view(0);
    StackEditor editor;
    editor.Push(Record(UnReKindCloth, "kept"));
    editor.SetPosition(0);
    auto pattern = QuilvanixTest::MakeSquarePattern(10);
    editor.SetCurrentShape(pattern.get());
    editor.GetTransformSelection().push_back(pattern.get());
    editor.AddGhostPoint(vec2(1, 1));
    editor.AddGhostPointType(0);
    editor.SetBoxSelecting(true);
    editor.SetClosingPreview(true);

    editor.Reset();
    EXPECT_EQ(editor.GetCurrentShape(), nullptr);
    EXPECT_FALSE(editor.HasTransformSelection());
    EXPECT_FALSE(editor.IsBoxSelecting());
    EXPECT_FALSE(editor.IsClosingPreview());
    EXPECT_TRUE(view.window.GetDummyTool()->GetGhostPoints().empty());
    EXPECT_TRUE(view.window.GetDummyTool()->GetGhostPointTypes().empty());
    // Reset ends a gesture, not the history: the record and the position that points at it must
    // both survive.
    EXPECT_EQ(editor.GetUndoRecordCount(), 1);
    EXPECT_EQ(editor.GetCurrentStackPosition(), 0);
}

TEST(Editor2D, ClearingTheEditorStartsTheStackFromItsBottom)
{
    StackEditor editor;
    editor.Push(Record(UnReKindCloth, "first"));
    editor.Push(Record(UnReKindCloth, "second"));
    editor.SetPosition(1);

    editor.ClearEditor();
    EXPECT_EQ(editor.GetUndoRecordCount(), 0);
    // Left at 1, the next record would sit below the position and be out of
    // reach of undo.
    EXPECT_EQ(editor.GetCurrentStackPosition(), -1);
}

// Records 0 and 2 go, the second as a whole composite because of its cloth child. Position 3 loses
// two records below it and becomes 1; the saved position 1 loses one and becomes 0, so both still
// name the same avatar records.
TEST(Editor2D, PurgingTheClothSideKeepsTheAvatarRecordsAndMovesThePositions)
{
    RecordingMainFrame frame;
    StackEditor editor;
    editor.SetMainFrame(&frame);
    editor.Push(Record(UnReKindCloth, "cloth"));
    editor.Push(Record(UnReKindAvatar, "avatar 1"));
    editor.Push(Group("composite", Record(UnReKindCloth, "inner cloth")));
    editor.Push(Record(UnReKindAvatar, "avatar 2"));
    editor.SetPosition(3);
    int saved = 1;

    editor.PurgeClothRecords(saved);
    ASSERT_EQ(editor.GetUndoRecordCount(), 2);
    EXPECT_EQ(editor.At(0)->GetText(), QStringLiteral("avatar 1"));
    EXPECT_EQ(editor.At(1)->GetText(), QStringLiteral("avatar 2"));
    EXPECT_EQ(editor.GetCurrentStackPosition(), 1);
    EXPECT_EQ(saved, 0);
    // The rows are reported from the top down. Removing 2 first leaves row 0 where it was; the
    // other way round the second index would already have shifted.
    EXPECT_EQ(frame.calls, (QStringList{QStringLiteral("RemoveHistoryItem 2"), QStringLiteral("RemoveHistoryItem 0"),
                                        QStringLiteral("RefreshHistoryPanel")}));
}

TEST(Editor2D, PurgingTheAvatarSideKeepsEmptiedGroupsAndMovesTheLatchDown)
{
    RecordingMainFrame frame;
    StackEditor editor;
    editor.SetMainFrame(&frame);
    editor.Push(Record(UnReKindCloth, "below"));
    auto latched = Record(UnReKindAvatar, "avatar");
    // The latch sits on the record about to be purged, so it has to pass to the record below or
    // the synchronized state would be lost.
    latched->SetSynchronized(true);
    editor.Push(std::move(latched));
    editor.Push(Record(UnReKindCloth, "above"));
    editor.Push(Group("composite", Record(UnReKindAvatar, "inner avatar")));
    editor.SetPosition(1);
    int saved = 0;

    editor.PurgeAvatarRecords(saved);
    ASSERT_EQ(editor.GetUndoRecordCount(), 3);
    EXPECT_EQ(editor.At(0)->GetText(), QStringLiteral("below"));
    EXPECT_TRUE(editor.At(0)->IsSynchronized());
    EXPECT_FALSE(editor.At(1)->IsSynchronized());
    // The cast relies on the composite having moved from index 3 to 2. It lost its avatar child
    // but stays as an empty step, which is why only row 1 is reported as removed.
    EXPECT_EQ(static_cast<const UnReMultipleOperations*>(editor.At(2))->Count(), 0);
    // Removed at the position: one down; below the saved one: unchanged.
    EXPECT_EQ(editor.GetCurrentStackPosition(), 0);
    EXPECT_EQ(saved, 0);
    EXPECT_EQ(frame.calls, (QStringList{QStringLiteral("RemoveHistoryItem 1"), QStringLiteral("RefreshHistoryPanel")}));
}

TEST(Editor2D, PrintsTheStackWithItsPosition)
{
    StackEditor editor;
    editor.Push(Record(UnReKindCloth, "one"));
    editor.SetPosition(0);
    FILE* stream = std::tmpfile();
    ASSERT_NE(stream, nullptr);
    editor.PrintUndoStack(stream);
    // A stream open for both writing and reading must be repositioned between the two; the rewind
    // also brings the read back to the first line.
    std::rewind(stream);
    char text[256] = {};
    const size_t read = std::fread(text, 1, sizeof(text) - 1, stream);
    std::fclose(stream);
    EXPECT_EQ(std::string(text, read), "stack size: 1, curStackPos: 0\n[0] O class Quilvane::UnReFunction\n");
}

TEST(Editor2D, SmartPanningPausesOnlyWhileItRuns)
{
    // The library is a single shared instance, so each half of the test sets the switch itself
    // instead of relying on what an earlier test left.
    Library::GetInstance()->SetSmartPanningEnabled(false);
    Editor2D editor;
    // Ordinary menu and window events report pauses with smart panning off.
    editor.SetSmartPanningPausedByMenu(true);
    editor.SetSmartPanningPausedByWindow(true);
    EXPECT_FALSE(editor.IsSmartPanningPaused());
    // The request is refused while the library switch is off, so the editor stays inactive.
    editor.SetSmartPanningActive(true);
    EXPECT_FALSE(editor.IsSmartPanningActive());

    Library::GetInstance()->SetSmartPanningEnabled(true);
    editor.SetSmartPanningActive(true);
    ASSERT_TRUE(editor.IsSmartPanningActive());
    editor.SetSmartPanningPausedByWindow(true);
    EXPECT_TRUE(editor.IsSmartPanningPaused());
    // Stopping also drops the pause, which no other call here has lifted.
    editor.SetSmartPanningActive(false);
    EXPECT_FALSE(editor.IsSmartPanningPaused());
}

TEST(Editor2D, SavedCameraGoesBackToTheView)
{
    ViewWithTool view(21);
    Editor2D editor;
    view.window.SetHalfWidth(123.0f);
    editor.SaveViewCamera();
    view.window.SetHalfWidth(7.0f);
    editor.RestoreViewCamera();
    EXPECT_FLOAT_EQ(editor.PixelsToMillimetres(800.0f), Editor2D::GetActive2DCamera()->PixelsToWorld(800.0f));
    // 800 pixels span twice the half width, 2 * 123 = 246. Had the later value of 7 stayed in
    // force, the result would be 14.
    EXPECT_NEAR(editor.PixelsToMillimetres(800.0f), 246.0f, 0.01f);
}
