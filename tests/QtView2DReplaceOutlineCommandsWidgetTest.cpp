// The 2D window's Replace as Pattern Outline command: the slot runs the
// editor's replacement, does nothing without an editor, and the program's
// form reaches it.
#include <vector>

#include <gtest/gtest.h>

#include "QtView2D.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/UnRe/UnReFunction.h"
#include "support/FreshQuilvanixForm.h"
#include "support/View2DCommandTest.h"
#include "tests/Source/PatternEditor/Editor/Editor2DFixtures.h"

using namespace Quilvane;

namespace {

class ReplaceOutlineCommandTest : public QuilvanixTest::View2DCommandTest {
protected:
    // A square with an internal line dipping into its lower edge, the edge
    // and the internal line selected.
    Pattern* AddSelectedPair()
    {
        Pattern* pattern = QuilvanixTest::MakeSquarePattern(100.0f).release();
        editor().AddPattern(pattern, false, nullptr);
        auto* shape = new Shape2D({vec2(100, 0), vec2(50, 20), vec2(0, 0)}, pattern, false, false, false);
        editor().AddInternalShape(pattern, shape, false, nullptr);
        Library::GetInstance()->ClearSelection();
        for (Line* line : shape->GetLineList())
            line->Select();
        pattern->GetLineList()[0]->Select();
        return pattern;
    }
};

} // namespace

TEST_F(ReplaceOutlineCommandTest, TheSlotRedrawsTheRunAsOneStepAndWithoutAnEditorDoesNothing)
{
    Pattern* pattern = AddSelectedPair();
    const int64_t steps = editor().GetUndoRecordCount();

    view->SetPatternEditor(nullptr);
    view->OnSelectedSwapLine();
    EXPECT_EQ(pattern->GetLineList().size(), 4u);
    EXPECT_EQ(editor().GetUndoRecordCount(), steps);

    view->SetPatternEditor(&editor());
    view->OnSelectedSwapLine();
    ASSERT_EQ(pattern->GetLineList().size(), 5u);
    const vec2 dip = pattern->GetLineList()[1]->GetStartPoint()->GetPosition2D();
    EXPECT_NEAR(dip.x, 50.0f, 1e-3f);
    EXPECT_NEAR(dip.y, 20.0f, 1e-3f);
    EXPECT_TRUE(pattern->listInnerShape.empty());
    ASSERT_EQ(editor().GetUndoRecordCount(), steps + 1);
    EXPECT_EQ(editor().GetUndoRecord(steps)->GetText(), QStringLiteral("Replace as Pattern Outline"));
}

using ReplaceOutlineForm = QuilvanixTest::FreshQuilvanixForm;

TEST_F(ReplaceOutlineForm, TheActionReachesTheSlot)
{
    window->ConnectActions();
    EXPECT_TRUE(QuilvanixTest::IsWired(FormAction("actionSwapSelectedLine"), Scene2D(), "OnSelectedSwapLine()"));
}
