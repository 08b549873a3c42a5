// The 2D window's topstitch commands in the started program, run through the
// window's actions: Create Stitch on Selected Shapes puts a topstitch around
// the selected pattern and Delete takes the selected topstitch off, each one
// undo step that the Edit menu's Undo takes back. With
// QV_SCREENSHOT_DIR=<folder> the 2D view's pictures go there.
#include <gtest/gtest.h>

#include <QAction>

#include "Quilvanix.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Line/ThickParametricLine.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "support/widgets/AddedPattern.h"
#include "support/widgets/ScreenSteps.h"
#include "support/widgets/Screenshot.h"
#include "support/widgets/StartedWindow.h"
#include "support/widgets/ViewPictures.h"

using namespace Quilvane;
using QuilvanixTest::GarmentClearedAtEnd;
using QuilvanixTest::Grab2D;
using QuilvanixTest::KeepScreenshot;
using QuilvanixTest::StartedEditor;

TEST(StartedProgramTopstitchCommands, CreateStitchAndDeleteRunThroughTheWindowsActionsUntilUndone)
{
    StartedEditor program;
    ASSERT_TRUE(program.Ready());
    Quilvanix* window = program.window;
    PatternEditor* editor = program.editor;
    const GarmentClearedAtEnd cleared{editor};
    Library* library = Library::GetInstance();

    Pattern* pattern = QuilvanixTest::AddPattern(*editor, {{-300, 0}, {300, 0}, {300, 400}, {-300, 400}});
    library->ClearSelection();
    pattern->Select();
    const QImage plain = Grab2D(*window, 10);

    const int steps = editor->GetCurrentStackPosition();
    QuilvanixTest::Messages().Reset();
    window->actionCreate_Stitch_On_Selected_Shapes->trigger();
    EXPECT_EQ(QuilvanixTest::Messages().Count(), 0) << "no \"not available\"";
    ASSERT_EQ(pattern->GetDecorStitches().size(), 1u);
    ThickParametricLine* topstitch = pattern->GetDecorStitches()[0];
    EXPECT_TRUE(topstitch->IsSelected());
    ASSERT_EQ(editor->GetCurrentStackPosition(), steps + 1);
    const QImage stitched = Grab2D(*window, 10);
    // The pattern gives the selection to its new line.
    EXPECT_FALSE(QuilvanixTest::Differing(plain, stitched).empty()) << "the 2D view did not change";
    EXPECT_TRUE(KeepScreenshot(stitched, QStringLiteral("topstitch-commands-created.png")));

    // Delete through the topstitch menu's action takes the selected line.
    window->actionDelete_Stitch_Line->trigger();
    EXPECT_TRUE(pattern->GetDecorStitches().empty());
    ASSERT_EQ(editor->GetCurrentStackPosition(), steps + 2);
    window->action_EditUndo->trigger();
    ASSERT_EQ(pattern->GetDecorStitches().size(), 1u);

    window->action_EditUndo->trigger();
    EXPECT_TRUE(pattern->GetDecorStitches().empty());
    EXPECT_TRUE(pattern->IsSelected());
    EXPECT_TRUE(QuilvanixTest::Differing(plain, Grab2D(*window, 10)).empty()) << "undo left a trace";
    library->ClearSelection();
}
