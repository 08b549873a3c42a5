// The 2D window's merge of patterns: along the selected outline runs of the
// picked pattern outside the sewing mode, one undo step "Merge", nothing
// without a pattern editor, and both main-window actions reaching it.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "QtView2D.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/UnRe/UnReFunction.h"
#include "support/FreshQuilvanixForm.h"
#include "support/TestEnvironment.h"
#include "support/View2DCommandTest.h"

using namespace Quilvane;

namespace QuilvanixTest {
namespace {

class View2DMergePatternCommands : public View2DCommandTest {
protected:
    void TearDown() override
    {
        Library::GetInstance()->ClearSelection();
        editor().SetCurrentShape(nullptr);
        View2DCommandTest::TearDown();
    }
};

TEST_F(View2DMergePatternCommands, TheSelectedEdgesOfThePickedPatternMergeAsOneStep)
{
    // Two edge patterns side by side: a's right edge (line 1) meets b's
    // left edge (line 3, the last).
    Pattern* a = AddPattern(0.0f);
    Pattern* b = AddPattern(200.0f);
    Library::GetInstance()->ClearSelection();
    // The pick is the editor's own: a merge with nothing selected sets it
    // and changes nothing else.
    const size_t before = editor().GetUndoRecordCount();
    editor().MergePatterns(a);
    ASSERT_EQ(editor().GetUndoRecordCount(), before);
    a->GetLineList()[1]->Select();
    b->GetLineList()[b->GetLineList().size() - 1]->Select();
    ASSERT_EQ(editor().GetMergeSelectionState(false), PatternEditor::kMergeable);

    view->OnMergePatterns();
    ASSERT_EQ(editor().GetPatterns().size(), 1u);
    ASSERT_EQ(editor().GetUndoRecordCount(), before + 1);
    EXPECT_EQ(editor().GetUndoStack().back()->GetText(), QStringLiteral("Merge"));
    editor().Undo();
    EXPECT_EQ(editor().GetPatterns().size(), 2u);
}

TEST(View2DMergePatternCommandsWithoutEditor, DoNothing)
{
    QWidget host;
    QtView2D view(&host);
    view.OnMergePatterns();
    SUCCEED();
}

class View2DMergePatternActions : public FreshQuilvanixForm {};

TEST_F(View2DMergePatternActions, BothMergeActionsReachTheCommand)
{
    window->ConnectActions();
    EXPECT_TRUE(IsWired(FormAction("actionMergePattern2D"), Scene2D(), "OnMergePatterns()"));
    EXPECT_TRUE(IsWired(FormAction("actionMergePattern2DBySeamLine"), Scene2D(), "OnMergePatterns()"));
}

} // namespace
} // namespace QuilvanixTest
