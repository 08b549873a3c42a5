// The 2D window's Delete All Baselines: an empty command that leaves the
// document as it was, with or without a pattern editor, and that the main
// window's action reaches.
#include <gtest/gtest.h>

#include "QtView2D.h"
#include "support/FreshQuilvanixForm.h"
#include "support/View2DCommandTest.h"

using namespace Quilvane;

namespace QuilvanixTest {
namespace {

using QtView2DBaseLineTest = View2DCommandTest;

TEST_F(QtView2DBaseLineTest, DeleteAllBaseLinesLeavesTheDocumentAsItWas)
{
    Pattern* pattern = AddPattern(0.0f);
    const size_t patterns = editor().GetPatterns().size();
    const size_t steps = editor().GetUndoRecordCount();
    view->OnDeleteAllBaseLines();
    EXPECT_EQ(editor().GetPatterns().size(), patterns);
    EXPECT_EQ(editor().GetPatterns().front(), pattern);
    EXPECT_EQ(editor().GetUndoRecordCount(), steps);
}

TEST(QtView2DBaseLineNoEditor, DeleteAllBaseLinesDoesNothing)
{
    QWidget mainWindow;
    QtView2D view(&mainWindow);
    view.OnDeleteAllBaseLines();
}

using QtView2DBaseLineForm = FreshQuilvanixForm;

TEST_F(QtView2DBaseLineForm, TheMainWindowsActionReachesTheSlot)
{
    SetSwitch(45, true);
    window->ConnectActions();
    ASSERT_GE(Scene2D()->metaObject()->indexOfMethod("OnDeleteAllBaseLines()"), 0);
    EXPECT_TRUE(IsWired(FormAction("action_Delete_All_Base_Lines"), Scene2D(), "OnDeleteAllBaseLines()"));
}

} // namespace
} // namespace QuilvanixTest
