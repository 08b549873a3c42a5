// The 2D window's Trace as Internal Lines/Shapes: every closed area of a
// pattern's lines becomes an internal shape as one undo step; with no area
// left it says so; without a pattern editor it does nothing; the main
// window's action reaches it.
#include <vector>

#include <gtest/gtest.h>

#include "QtView2D.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "support/FreshQuilvanixForm.h"
#include "support/TestEnvironment.h"
#include "support/View2DCommandTest.h"

using namespace Quilvane;

namespace {

constexpr const char* kCannotCreate = "Internal Shape cannot be created.";

class QtView2DTraceAreaCommandsTest : public QuilvanixTest::View2DCommandTest {
protected:
    // An internal line across the 100 x 50 pattern at x = 30: two areas.
    void AddCut(Pattern* pattern)
    {
        auto* line = new Shape2D(std::vector<vec2>{vec2(30, -10), vec2(30, 60)}, pattern, false, false, false);
        editor().AddInternalShape(pattern, line, false, nullptr);
    }
};

class TraceAreaCommandForm : public QuilvanixTest::FreshQuilvanixForm {};

} // namespace

TEST_F(QtView2DTraceAreaCommandsTest, TheSlotTracesEveryAreaAsOneStepAndSaysSoWhenNoneIsLeft)
{
    Pattern* pattern = AddPattern(0);
    AddCut(pattern);
    const size_t shapes = pattern->listInnerShape.size();
    const int before = editor().GetCurrentStackPosition();
    const int shown = QuilvanixTest::Messages().Count();

    view->OnCreateTraceInternalLinesAndShapes();
    ASSERT_EQ(pattern->listInnerShape.size(), shapes + 2);
    EXPECT_EQ(editor().GetCurrentStackPosition(), before + 1);
    EXPECT_EQ(QuilvanixTest::Messages().Count(), shown);

    editor().Undo();
    EXPECT_EQ(pattern->listInnerShape.size(), shapes);
    editor().Redo();
    EXPECT_EQ(pattern->listInnerShape.size(), shapes + 2);

    // Both areas are shapes already: nothing is traced, and the user is told.
    view->OnCreateTraceInternalLinesAndShapes();
    EXPECT_EQ(pattern->listInnerShape.size(), shapes + 2);
    EXPECT_EQ(editor().GetCurrentStackPosition(), before + 1);
    ASSERT_EQ(QuilvanixTest::Messages().Count(), shown + 1);
    EXPECT_EQ(QuilvanixTest::Messages().Last().text, QString(kCannotCreate));
}

TEST_F(QtView2DTraceAreaCommandsTest, WithoutAPatternEditorTheSlotDoesNothing)
{
    Pattern* pattern = AddPattern(0);
    AddCut(pattern);
    const size_t shapes = pattern->listInnerShape.size();
    view->SetPatternEditor(nullptr);
    const int shown = QuilvanixTest::Messages().Count();

    view->OnCreateTraceInternalLinesAndShapes();

    EXPECT_EQ(pattern->listInnerShape.size(), shapes);
    EXPECT_EQ(QuilvanixTest::Messages().Count(), shown);
    view->SetPatternEditor(&editor());
}

TEST_F(TraceAreaCommandForm, TheMainWindowsActionReachesTheSlot)
{
    window->ConnectActions();
    EXPECT_TRUE(QuilvanixTest::IsWired(FormAction("action_Trace_as_Internal_Lines_Shapes"), Scene2D(),
                                       "OnCreateTraceInternalLinesAndShapes()", "triggered()"));
}
