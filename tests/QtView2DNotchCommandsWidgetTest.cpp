// The 2D window's notch and baseline commands: each reaches its editor
// operation, and does nothing without a pattern editor.
#include <vector>

#include <gtest/gtest.h>

#include "QtView2D.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "support/FreshQuilvanixForm.h"
#include "support/View2DCommandTest.h"

using namespace Quilvane;

namespace QuilvanixTest {
namespace {

using QtView2DNotchCommandsTest = View2DCommandTest;

TEST_F(QtView2DNotchCommandsTest, AddNotchPutsANotchAtThePickAsOneStep)
{
    Pattern* pattern = AddPattern(0);
    Line* bottom = pattern->GetLineList()[0];
    // The command takes its place from three settings: the current shape, that shape's picked line
    // and the parameter along the line, where 0.5 is the middle.
    editor().SetCurrentShape(pattern);
    pattern->SetPickedLine(bottom);
    pattern->SetPickedLineParam(0.5f);
    const size_t before = editor().GetUndoStack().size();
    view->OnAddNotch();
    EXPECT_EQ(bottom->GetNotches().size(), 1u);
    EXPECT_EQ(editor().GetUndoStack().size(), before + 1);
    editor().Undo();
    EXPECT_TRUE(bottom->GetNotches().empty());
    // The picks refer to the pattern and its line, so they are dropped before the fixture clears
    // up.
    pattern->SetPickedLine(nullptr);
    editor().SetCurrentShape(nullptr);
}

TEST_F(QtView2DNotchCommandsTest, ConvertToBaselineWithoutASelectedShapeRecordsNothing)
{
    AddPattern(0);
    // Adding the pattern may have selected it; the command must find nothing selected.
    Library::GetInstance()->ClearSelection();
    const size_t before = editor().GetUndoStack().size();
    view->OnConvertToBaseline();
    EXPECT_EQ(editor().GetUndoStack().size(), before);
}

TEST_F(QtView2DNotchCommandsTest, WithoutAPatternEditorTheCommandsDoNothing)
{
    view->SetPatternEditor(nullptr);
    view->OnAddNotch();
    view->OnConvertToBaseline();
    // There is no editor left to look at through the view, so returning from both calls is the
    // whole check.
    SUCCEED();
}

class View2DNotchActions : public FreshQuilvanixForm {};

TEST_F(View2DNotchActions, TheMainWindowsActionsReachTheCommands)
{
    // Both switches go on before ConnectActions, so the connections are made with them already
    // set.
    SetSwitch(17, true);
    SetSwitch(111, true);
    window->ConnectActions();
    EXPECT_TRUE(IsWired(FormAction("actionAdd_Notch"), Scene2D(), "OnAddNotch()"));
    EXPECT_TRUE(IsWired(FormAction("action_Convert_to_Baseline"), Scene2D(), "OnConvertToBaseline()"));
}

} // namespace
} // namespace QuilvanixTest
