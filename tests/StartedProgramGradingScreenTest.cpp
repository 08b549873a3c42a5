// The started program's "Remove Graded Size": the selected pattern leaves
// its grading table, and the window's Undo puts it back with its sizes. The
// shipped program has grading switched off, so its grading actions are not
// built; the command is reached on the window's own 2D view.
// With QV_SCREENSHOT_DIR=<folder> the window's picture goes there.
#include <gtest/gtest.h>

#include <QAction>

#include "QtView2D.h"
#include "Quilvanix.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/UnRe/UnReFunction.h"
#include "View2DWidget.h"
#include "support/widgets/AddedPattern.h"
#include "support/widgets/Screenshot.h"
#include "support/widgets/StartedWindow.h"

using namespace Quilvane;
using QuilvanixTest::Settle;
using QuilvanixTest::StartedWindow;

TEST(StartedProgramGrading, RemoveGradedSizeTakesThePatternOutOfGradingAndUndoes)
{
    StartedWindow program;
    ASSERT_TRUE(program.started) << "the default avatar never came";
    Quilvanix* window = program.window;
    PatternEditor* editor = window->Get2DViewWidget()->GetScene()->GetPatternEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_FALSE(Library::GetInstance()->IsPlugInEnabled(103));
    EXPECT_EQ(window->action_Remove_Graded_Size, nullptr);
    ASSERT_NE(window->action_EditUndo, nullptr);
    Pattern* front = QuilvanixTest::AddSquarePattern(*editor);
    front->SetGradeRuleName(QStringLiteral("Size Group 1"));
    front->ResetSizePositions(2);
    Point* corner = front->GetPointList()[0];
    const vec2 at = corner->GetPosition2D();
    corner->SetSizePositions({at, vec2(at.x + 10.0f, at.y)});

    Library::GetInstance()->ClearSelection();
    front->Select();
    const int64_t steps = editor->GetUndoRecordCount();
    window->Get2DViewWidget()->GetScene()->OnRemoveGradedSize();
    Settle(10);
    EXPECT_TRUE(front->GetGradingTableName().isEmpty());
    EXPECT_EQ(corner->GetSizeCount(), 1u);
    ASSERT_EQ(editor->GetUndoRecordCount(), steps + 1);
    EXPECT_EQ(editor->GetUndoStack().back()->GetText(), QStringLiteral("Assign Grading Rule"));
    EXPECT_TRUE(QuilvanixTest::KeepScreenshot(*window->window(), QStringLiteral("RemoveGradedSize.png")));

    window->action_EditUndo->trigger();
    Settle(10);
    EXPECT_EQ(front->GetGradingTableName(), QStringLiteral("Size Group 1"));
    ASSERT_EQ(corner->GetSizeCount(), 2u);
    EXPECT_EQ(corner->GetSizePositions()[1].x, at.x + 10.0f);
}
