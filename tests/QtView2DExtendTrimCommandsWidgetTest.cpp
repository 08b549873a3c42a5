// The 2D window's Extend/Trim to Pattern Outline, also with Add Point: the
// slot runs the editor command as one undo step and clears the current
// action (with Add Point the outline gains a point where the end meets it);
// without a pattern editor it does nothing; the main window's action
// reaches it.
#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "support/FreshQuilvanixForm.h"
#include "support/View2DCommandTest.h"

using namespace Quilvane;

namespace {

// Fixture for the slots run on the view directly. It builds internal lines by hand and keeps them
// in its own vector, while the patterns hold only plain pointers to them.
class QtView2DExtendTrimCommandsTest : public QuilvanixTest::View2DCommandTest {
protected:
    // The order matters: the lines are detached from their patterns and struck from the inner
    // lists, then the base class clears the editor side, and only then are they freed. Freed
    // earlier, they would leave dangling pointers for the base class to meet.
    void TearDown() override
    {
        for (auto& inner : inners)
            inner->DetachFromParent();
        for (Shape2D* shape : editor().GetPatterns())
            if (auto* pattern = dynamic_cast<Pattern*>(shape))
                pattern->listInnerShape.clear();
        // The library outlives the test, so an action or selection set here would leak into the
        // next one.
        Library::GetInstance()->ClearCurrentAction();
        Library::GetInstance()->ClearSelection();
        View2DCommandTest::TearDown();
        inners.clear();
    }

    // An open internal line of the 100 by 50 pattern, its last point selected.
    Point* AddLineWithSelectedEnd(Pattern* pattern)
    {
        // The line runs level at half the pattern's height, from x 20 to x 80. Carried on to the
        // right it meets the outline at (100, 25), the point the tests expect.
        inners.push_back(
            std::make_unique<Shape2D>(std::vector<vec2>{vec2(20, 25), vec2(80, 25)}, pattern, false, false, false));
        Shape2D* line = inners.back().get();
        // A hand-built line needs both links: the inner list and the parent. It does not go
        // through an editor command.
        pattern->listInnerShape.push_back(line);
        pattern->AddChild(line);
        // The last line's end point is the one at (80, 25); selecting it picks which end is
        // extended.
        Point* end = line->GetLineList().back()->GetEndPoint();
        end->Select();
        return end;
    }

    std::vector<std::unique_ptr<Shape2D>> inners;
};

class ExtendTrimCommandForm : public QuilvanixTest::FreshQuilvanixForm {};

// Whether the outline has a point at the position.
bool HasOutlinePoint(const Pattern* pattern, const vec2& at)
{
    // In a closed outline each point is the start of one line, so looking at the start points
    // alone covers them all. A point matches when both coordinates are within 0.001.
    for (const Line* line : pattern->GetLineList()) {
        const vec2 p = line->GetStartPoint()->GetPosition2D();
        if (std::abs(p.x - at.x) < 1e-3f && std::abs(p.y - at.y) < 1e-3f)
            return true;
    }
    return false;
}

} // namespace

TEST_F(QtView2DExtendTrimCommandsTest, TheSlotExtendsTheSelectedEndAsOneStepAndClearsTheAction)
{
    Pattern* pattern = AddPattern(0);
    Point* end = AddLineWithSelectedEnd(pattern);
    // Set beforehand so the later check can fail: without it the action might differ from 7 even
    // if the slot cleared nothing.
    Library::GetInstance()->SetCurrentAction(7);
    const int before = editor().GetCurrentStackPosition();

    view->OnSnapToInnerPoint();

    EXPECT_EQ(editor().GetCurrentStackPosition(), before + 1);
    EXPECT_NEAR(end->GetPosition2D().x, 100.0f, 1e-3f);
    EXPECT_NE(Library::GetInstance()->GetCurrentAction(), 7);
    // One undo must bring the end all the way back from 100 to 80, which shows the step holds the
    // whole change.
    editor().Undo();
    EXPECT_NEAR(end->GetPosition2D().x, 80.0f, 1e-3f);
}

TEST_F(QtView2DExtendTrimCommandsTest, WithoutAPatternEditorTheSlotDoesNothing)
{
    Pattern* pattern = AddPattern(0);
    Point* end = AddLineWithSelectedEnd(pattern);
    // Only the view loses its editor; the fixture's editor still holds the pattern and the
    // selected end, so an unwanted change would show.
    view->SetPatternEditor(nullptr);
    const int before = editor().GetCurrentStackPosition();

    view->OnSnapToInnerPoint();

    EXPECT_EQ(editor().GetCurrentStackPosition(), before);
    EXPECT_NEAR(end->GetPosition2D().x, 80.0f, 1e-3f);
    // Handed back so that the base class tears down a view in the state it set up.
    view->SetPatternEditor(&editor());
}

TEST_F(ExtendTrimCommandForm, TheMainWindowsActionReachesTheSlot)
{
    // The wiring exists only after this call, so it has to come before the check.
    window->ConnectActions();
    EXPECT_TRUE(QuilvanixTest::IsWired(FormAction("action_SnapToInnerPoint"), Scene2D(), "OnSnapToInnerPoint()",
                                       "triggered()"));
}

TEST_F(QtView2DExtendTrimCommandsTest, AddPointExtendsTheEndAndGivesTheOutlineAPointThereAsOneStep)
{
    Pattern* pattern = AddPattern(0);
    Point* end = AddLineWithSelectedEnd(pattern);
    // Counted after the internal line is in place, so only a change to the outline itself can
    // alter it.
    const size_t outline = pattern->GetLineList().size();
    const int before = editor().GetCurrentStackPosition();

    view->OnSnapToInnerPointAndAddPoint();

    EXPECT_EQ(editor().GetCurrentStackPosition(), before + 1);
    EXPECT_NEAR(end->GetPosition2D().x, 100.0f, 1e-3f);
    // A new point on an outline line splits it in two, hence exactly one line more.
    EXPECT_EQ(pattern->GetLineList().size(), outline + 1);
    EXPECT_TRUE(HasOutlinePoint(pattern, vec2(100, 25)));
    // The moved end and the new outline point belong to one step, so a single undo must remove
    // both.
    editor().Undo();
    EXPECT_NEAR(end->GetPosition2D().x, 80.0f, 1e-3f);
    EXPECT_EQ(pattern->GetLineList().size(), outline);
    EXPECT_FALSE(HasOutlinePoint(pattern, vec2(100, 25)));
}

TEST_F(QtView2DExtendTrimCommandsTest, WithoutAPatternEditorAddPointDoesNothing)
{
    Pattern* pattern = AddPattern(0);
    Point* end = AddLineWithSelectedEnd(pattern);
    const size_t outline = pattern->GetLineList().size();
    // With the editor gone from the view, neither half of the command may happen: the end stays at
    // 80 and the outline keeps its line count.
    view->SetPatternEditor(nullptr);

    view->OnSnapToInnerPointAndAddPoint();

    EXPECT_NEAR(end->GetPosition2D().x, 80.0f, 1e-3f);
    EXPECT_EQ(pattern->GetLineList().size(), outline);
    view->SetPatternEditor(&editor());
}

TEST_F(ExtendTrimCommandForm, TheMainWindowsAddPointActionReachesTheSlot)
{
    window->ConnectActions();
    EXPECT_TRUE(QuilvanixTest::IsWired(FormAction("action_SnapToInnerPointAddPoint"), Scene2D(),
                                       "OnSnapToInnerPointAndAddPoint()", "triggered()"));
}
