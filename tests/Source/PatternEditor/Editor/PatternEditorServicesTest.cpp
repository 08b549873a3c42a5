// The pattern editor's services: undo of the current record, the 2D camera
// fit, the topmost pattern at points, the steam-brush settings and the
// connect dialog's total, and seam taping of the selected lines.
#include <memory>
#include <string>
#include <vector>

#include <QSettings>
#include <gtest/gtest.h>

#include "Editor2DFixtures.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "Source/PatternEditor/EdgePatternGarment.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/UnRe/UnReFunction.h"

using namespace Quilvane;
using QuilvanixTest::MakeSquarePattern;
using QuilvanixTest::ViewWithTool;

namespace {

// The count is kept outside the record, through a reference, because the record is handed to the
// editor when it is pushed. The integer has to exist for as long as an undo can still run.
class CountingRecord : public UnReFunction {
public:
    CountingRecord(Editor2D* editor, int& undone) : UnReFunction(editor, 0, QStringLiteral("step")), undone(undone) {}

protected:
    void UndoChange(Editor2D*) override { ++undone; }

private:
    int& undone;
};

} // namespace

// The call before the push meets an empty history and the last one a history already stepped back
// to -1, so of three calls just one reaches the record.
TEST(PatternEditorServices, UndoCurrentStepsBackOnceAndDoesNothingAtTheStart)
{
    RecordingMainFrame frame;
    PatternEditor editor;
    int undone = 0;
    editor.UndoCurrent();
    editor.PushUndo(new CountingRecord(&editor, undone));
    // Whatever was reported up to here is dropped, so the list compared below holds only the calls
    // of the two undos.
    frame.calls.clear();
    editor.UndoCurrent();
    editor.UndoCurrent();
    EXPECT_EQ(undone, 1);
    EXPECT_EQ(editor.GetCurrentStackPosition(), -1);
    // One step back names two positions, the one it leaves, 0, and the one it reaches, -1.
    EXPECT_EQ(frame.calls,
              (QStringList{QStringLiteral("UpdateHistoryItem 0"), QStringLiteral("UpdateHistoryItem -1")}));
}

// The first load relies on there being no stored steam brush values, otherwise the defaults would
// not show.
TEST(PatternEditorServices, TheSteamBrushTakesItsSettingsOrTheDefaults)
{
    PatternEditor editor;
    EXPECT_EQ(editor.GetSteamBrush(), nullptr);
    editor.LoadSteamBrushSettings();
    ASSERT_NE(editor.GetSteamBrush(), nullptr);
    EXPECT_FLOAT_EQ(editor.GetSteamBrush()->fRadius, 65.0f);
    EXPECT_FLOAT_EQ(editor.GetSteamBrush()->fRatio, 0.7f);
    EXPECT_FLOAT_EQ(editor.GetSteamBrush()->fRemoveRadius, 0.7f);
    EXPECT_FLOAT_EQ(editor.GetSteamBrushValue(), -3.0f);

    {
        QSettings settings;
        // The three values are read independently: the radius is taken, the ratio is a word that
        // does not convert to a number and falls back to 0.7, and the whole number 2 is read as a
        // float.
        settings.setValue(QStringLiteral("Steam Brush/Radius"), 12.5);
        settings.setValue(QStringLiteral("Steam Brush/Ratio"), QStringLiteral("much"));
        settings.setValue(QStringLiteral("Steam Brush/Value"), 2);
    }
    editor.LoadSteamBrushSettings();
    EXPECT_FLOAT_EQ(editor.GetSteamBrush()->fRadius, 12.5f);
    EXPECT_FLOAT_EQ(editor.GetSteamBrush()->fRatio, 0.7f);
    EXPECT_FLOAT_EQ(editor.GetSteamBrushValue(), 2.0f);

    editor.SaveSteamBrushSettings();
    // Saving also ends the use of the brush, so a later use has to load the settings again.
    EXPECT_EQ(editor.GetSteamBrush(), nullptr);
    // The ratio in use replaces the unreadable word. It is compared with the float 0.7f because it
    // was stored from a float, and the double 0.7 is a slightly different number.
    EXPECT_EQ(QSettings().value(QStringLiteral("Steam Brush/Ratio")).toDouble(), 0.7f);
}

TEST(PatternEditorServices, TheTopmostPatternIsTheOneDrawnLastThatHoldsThePoints)
{
    auto below = MakeSquarePattern(100);
    auto above = MakeSquarePattern(100);
    mat3 shifted = above->GetLocalMatrix();
    // Element 6 is the shift in x, so the second square covers 50 to 150 while the first covers 0
    // to 100. The points at x = 60 and 70 lie in both, and the pattern added last wins; the point
    // at x = 10 lies in the first alone.
    shifted[6] = 50.0f;
    above->SetLocalMatrix(shifted);
    PatternEditor editor;
    for (Pattern* pattern : {below.get(), above.get()}) {
        editor.GetPatterns().push_back(pattern);
        editor.AddChild(pattern);
    }
    EXPECT_EQ(editor.PickTopmostPatternAt({vec2(60, 10), vec2(70, 20)}), above.get());
    EXPECT_EQ(editor.PickTopmostPatternAt({vec2(10, 10)}), below.get());
    // One point outside both, though their centre lies inside.
    EXPECT_EQ(editor.PickTopmostPatternAt({vec2(10, 10), vec2(-20, 10)}), nullptr);
    EXPECT_EQ(editor.PickTopmostPatternAt({}), nullptr);
    // The unique_ptrs still own both patterns, so the list is emptied before the editor is
    // destroyed.
    editor.GetPatterns().Clear(false);
}

// The fit replaces x and y with the centre of the square, (50, 50), and keeps z = 9. An empty list
// does not leave the camera alone: it goes back to x = 0, again with its depth kept.
TEST(PatternEditorServices, TheCameraFitsAroundTheShapesKeepingItsDepth)
{
    ViewWithTool view(21);
    PatternEditor editor;
    Camera* camera = editor.GetCamera2D();
    ASSERT_NE(camera, nullptr);
    camera->SetPosition(vec3(7, 8, 9));
    auto pattern = MakeSquarePattern(100);
    editor.FitCameraToShapes({pattern.get()});
    EXPECT_FLOAT_EQ(camera->GetPosition().x, 50.0f);
    EXPECT_FLOAT_EQ(camera->GetPosition().y, 50.0f);
    EXPECT_FLOAT_EQ(camera->GetPosition().z, 9.0f);
    editor.FitCameraToShapes({});
    EXPECT_FLOAT_EQ(camera->GetPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(camera->GetPosition().z, 9.0f);
}

TEST(PatternEditorServices, TheConnectTotalSumsTheListInUse)
{
    PatternEditor editor;
    EXPECT_EQ(editor.GetConnectTotalLength(), 0.0f);
    // The total adds the second value of each entry, 2.5 + 4 = 6.5, and ignores the points. List 0
    // is in use until another is chosen.
    editor.GetTemporaryListPair()[0] = {{vec2(0, 0), 2.5f}, {vec2(1, 0), 4.0f}};
    editor.GetTemporaryListPair()[1] = {{vec2(0, 0), 10.0f}};
    EXPECT_FLOAT_EQ(editor.GetConnectTotalLength(), 6.5f);
    editor.SetConnectListInUse(1);
    EXPECT_FLOAT_EQ(editor.GetConnectTotalLength(), 10.0f);
    editor.ClearTemporaryListPair();
    EXPECT_EQ(editor.GetConnectTotalLength(), 0.0f);
}

TEST(PatternEditorServices, ThePasteCentreComesFromTheCopiedPatternsElseTheFirstShapesOutline)
{
    PatternEditor editor;
    EXPECT_FLOAT_EQ(editor.GetPasteCentre().x, 0.0f);
    EXPECT_FLOAT_EQ(editor.GetPasteOffsetToCursor().x, 0.0f);
    // Halfway along a 10 mm square drawn from the origin: its third corner.
    auto square = MakeSquarePattern(10);
    // The list takes a raw pointer, so the test gives up its ownership with release().
    editor.GetCopiedShapeList().push_back(square.release());
    EXPECT_FLOAT_EQ(editor.GetPasteCentre().x, 10.0f);
    EXPECT_FLOAT_EQ(editor.GetPasteCentre().y, 10.0f);
    editor.GetCopiedPatternList().push_back(MakeSquarePattern(100).release());
    // The copied pattern now takes precedence over the shape that is still in the list. Its result
    // is the centre of the square; the halfway point of its outline would be (100, 100).
    EXPECT_FLOAT_EQ(editor.GetPasteCentre().x, 50.0f);
    EXPECT_FLOAT_EQ(editor.GetPasteCentre().y, 50.0f);
}

TEST(PatternEditorServices, ThePrintLayoutFitCentresTheCameraOnThePages)
{
    ViewWithTool view(21);
    PatternEditor editor;
    // Two columns of 200 shifted by -10 have their centre at 200 * 2 / 2 - 10 = 190, and three
    // rows of 300 shifted by 5 at 300 * 3 / 2 + 5 = 455.
    editor.GetPrintLayoutGrid() = {200.0f, 300.0f, 2, 3, -10.0f, 5.0f};
    Camera* camera = editor.FitCameraToPrintLayout();
    ASSERT_EQ(camera, editor.GetCamera2D());
    EXPECT_FLOAT_EQ(camera->GetPosition().x, 190.0f);
    EXPECT_FLOAT_EQ(camera->GetPosition().y, 455.0f);
}

TEST(PatternEditorServices, TheGarmentClearingSetsTheToolParametersBack)
{
    PatternEditor editor;
    // The fields are filled with values that the reset has to change. The flag second ends up true
    // in record 0 and false in record 1, so each starts with the opposite.
    editor.ToolParameters(0) = {1.0f, 7, true, false, 3};
    editor.ToolParameters(1) = {2.0f, 8, true, true, 4};
    editor.ResetToolParameterRecord1();
    editor.ResetToolParameterRecord2();
    for (int i = 0; i < 2; ++i) {
        const PatternEditor::ToolParameterRecord& record = editor.GetToolParameterRecord(i);
        EXPECT_EQ(record.size, 5.0f);
        EXPECT_EQ(record.count, 1);
        EXPECT_FALSE(record.first);
        EXPECT_EQ(record.second, i == 0);
        EXPECT_EQ(record.extra, 0);
    }
}

namespace {

class SeamTapingTest : public QuilvanixTest::EdgePatternGarment {};

} // namespace

// A call that changes no line returns false and adds no undo record: first with nothing selected,
// then when clearing a line that has no taping, then when taping the same line again. The two
// calls that do change it add one record each, so the first undo brings the taping back and the
// second removes it.
TEST_F(SeamTapingTest, TapingTheSelectedLinesIsOneStepAndNothingChangedIsNone)
{
    Pattern* a = AddPattern({0, 100});
    Line* line = a->GetLineList()[0];
    EXPECT_FALSE(editor().SetSeamTapingOnSelection(true));
    line->Select();
    EXPECT_FALSE(editor().ClearSeamTapingOnSelection());
    EXPECT_EQ(editor().GetUndoRecordCount(), 0u);

    ASSERT_TRUE(editor().SetSeamTapingOnSelection(true));
    EXPECT_TRUE(line->IsSeamTaping());
    EXPECT_FALSE(a->GetLineList()[1]->IsSeamTaping());
    EXPECT_EQ(editor().GetUndoRecordCount(), 1u);
    EXPECT_FALSE(editor().SetSeamTapingOnSelection(true));
    EXPECT_EQ(editor().GetUndoRecordCount(), 1u);

    ASSERT_TRUE(editor().ClearSeamTapingOnSelection());
    EXPECT_FALSE(line->IsSeamTaping());
    editor().Undo();
    EXPECT_TRUE(line->IsSeamTaping());
    editor().Undo();
    EXPECT_FALSE(line->IsSeamTaping());
}

// The line is reached once as itself and once as its twin's twin; redo
// after undo must still leave both taped.
TEST_F(SeamTapingTest, ALineSelectedOnBothTwinsChangesOnceWithUndoAndRedo)
{
    Pattern* a = AddPattern({0, 100});
    Pattern* b = AddPattern({0, 100});
    QuilvanixTest::MirrorPatterns(*a, *b);
    a->GetLineList()[0]->Select();
    b->GetLineList()[0]->Select();
    ASSERT_TRUE(editor().SetSeamTapingOnSelection(true));
    // A single undo has to clear both twins, so selecting the line on each of them still makes one
    // step.
    editor().Undo();
    EXPECT_FALSE(a->GetLineList()[0]->IsSeamTaping());
    EXPECT_FALSE(b->GetLineList()[0]->IsSeamTaping());
    editor().Redo();
    EXPECT_TRUE(a->GetLineList()[0]->IsSeamTaping());
    EXPECT_TRUE(b->GetLineList()[0]->IsSeamTaping());
}
