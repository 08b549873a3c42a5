// The 2D window's trace command: selected lines enclosing an area become an
// internal shape; without a pattern editor the command does nothing.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "QtView2D.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "support/TestEnvironment.h"
#include "support/View2DCommandTest.h"

using namespace Quilvane;

namespace {

// Runs the trace command on a view and checks the pattern's internal shapes, the undo count and
// the message count. One test selects a closed outline and traces it, then clears the selection
// and traces again; the other takes the editor away from the view first. Both no-op cases must
// also be silent.
class QtView2DTraceCommandsTest : public QuilvanixTest::View2DCommandTest {};

} // namespace

TEST_F(QtView2DTraceCommandsTest, TraceAsInternalShapeAddsTheEnclosedAreaAsOneStep)
{
    Pattern* pattern = AddPattern(0);
    // The first point is repeated at the end, so the four lines close a 40 by 30 rectangle.
    auto* lines = new Shape2D({vec2(20, 10), vec2(60, 10), vec2(60, 40), vec2(20, 40), vec2(20, 10)}, pattern, false,
                              false, true);
    editor().AddInternalShape(pattern, lines, false, nullptr);
    for (Line* line : lines->GetLineList())
        line->Select();
    const size_t shapes = pattern->listInnerShape.size();
    const size_t steps = editor().GetUndoRecordCount();

    view->OnCreateTraceInnerShape();
    ASSERT_EQ(pattern->listInnerShape.size(), shapes + 1);
    EXPECT_TRUE(pattern->listInnerShape.back()->IsClosedNonHole());
    EXPECT_EQ(editor().GetUndoRecordCount(), steps + 1);

    // Nothing selected any more: nothing to trace, and nothing is said.
    for (Line* line : lines->GetLineList())
        line->Deselect();
    // The traced shape and its lines are deselected too, so that no selection left by the first
    // trace can feed the second.
    pattern->listInnerShape.back()->Deselect();
    for (Line* line : pattern->listInnerShape.back()->GetLineList())
        line->Deselect();
    const int shown = QuilvanixTest::Messages().Count();
    view->OnCreateTraceInnerShape();
    EXPECT_EQ(pattern->listInnerShape.size(), shapes + 1);
    EXPECT_EQ(QuilvanixTest::Messages().Count(), shown);
}

TEST_F(QtView2DTraceCommandsTest, WithoutAPatternEditorTheTraceCommandDoesNothing)
{
    // With no editor the command has nothing to trace in; it must return without a message.
    view->SetPatternEditor(nullptr);
    const int shown = QuilvanixTest::Messages().Count();
    view->OnCreateTraceInnerShape();
    EXPECT_EQ(QuilvanixTest::Messages().Count(), shown);
}
