// The 2D window's Cut and Cut & Sew: the slots cut the pattern along its
// selected internal line as one undo step and clear the current action;
// without a pattern editor they do nothing; the main window's actions reach
// them.
#include <vector>

#include <gtest/gtest.h>

#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "support/FreshQuilvanixForm.h"
#include "support/View2DCommandTest.h"

using namespace Quilvane;

namespace {

// Builds on the shared 2D command fixture and leaves the Library singleton empty after each test.
// Both cut slots take no arguments, so a test prepares their input through the selection and the
// current action.
class QtView2DCutCommandsTest : public QuilvanixTest::View2DCommandTest {
protected:
    // The Library outlives the fixture, so an action or selection left in it would carry over into
    // the next test. Both are dropped while the patterns of the test still exist, before the base
    // class tears down.
    void TearDown() override
    {
        Library::GetInstance()->ClearCurrentAction();
        Library::GetInstance()->ClearSelection();
        View2DCommandTest::TearDown();
    }

    // A selected internal line across the pattern at x = 30.
    void AddSelectedCut(Pattern* pattern)
    {
        // The line is 250 mm long at a constant x, so it divides the pattern into a left and a
        // right part.
        auto* line = new Shape2D(std::vector<vec2>{vec2(30, -50), vec2(30, 200)}, pattern, false, false, false);
        editor().AddInternalShape(pattern, line, false, nullptr);
        // The selection is how the slot finds its cutting line, so each Line of the new shape has
        // to be selected.
        for (Line* each : line->GetLineList())
            each->Select();
    }

    using Slot = void (QtView2D::*)();
    // The slots share one signature, so a test can run the same checks on both through a member
    // pointer.
    static std::vector<Slot> Slots() { return {&QtView2D::OnCutPattern, &QtView2D::OnCutAndSewPattern}; }
};

class CutCommandForm : public QuilvanixTest::FreshQuilvanixForm {};

} // namespace

TEST_F(QtView2DCutCommandsTest, EachSlotCutsThePatternAsOneStepAndClearsTheAction)
{
    for (Slot slot : Slots()) {
        Pattern* pattern = AddPattern(0);
        AddSelectedCut(pattern);
        // The 7 serves as a marker only: the later check asks that the slot replaced it, not which
        // value took its place.
        Library::GetInstance()->SetCurrentAction(7);
        // Read after the pattern and its line are in place, so steps recorded by the preparation
        // do not count towards the one expected from the slot.
        const int before = editor().GetCurrentStackPosition();

        (view.get()->*slot)();

        EXPECT_EQ(editor().GetCurrentStackPosition(), before + 1);
        EXPECT_EQ(editor().GetPatterns().size(), 2u);
        EXPECT_NE(Library::GetInstance()->GetCurrentAction(), 7);
        // A single Undo has to bring back the very same Pattern object, not an equal copy, which
        // is why the pointers are compared.
        editor().Undo();
        ASSERT_EQ(editor().GetPatterns().size(), 1u);
        EXPECT_EQ(editor().GetPatterns()[0], pattern);
        // Restarting the fixture by hand gives the next slot an empty editor. The pair must stay
        // in this order, so that the TearDown run by the test framework at the end meets a fixture
        // that is set up.
        TearDown();
        SetUp();
    }
}

TEST_F(QtView2DCutCommandsTest, WithoutAPatternEditorTheSlotsDoNothing)
{
    Pattern* pattern = AddPattern(0);
    AddSelectedCut(pattern);
    // The pattern and its selected line are ready to be cut, so the missing editor is the one
    // thing that can hold the slots back.
    view->SetPatternEditor(nullptr);
    const int before = editor().GetCurrentStackPosition();

    for (Slot slot : Slots())
        (view.get()->*slot)();

    EXPECT_EQ(editor().GetCurrentStackPosition(), before);
    EXPECT_EQ(editor().GetPatterns().size(), 1u);
    // The view gets its editor back so that TearDown finds the fixture as SetUp left it.
    view->SetPatternEditor(&editor());
}

TEST_F(CutCommandForm, TheMainWindowsActionsReachTheSlots)
{
    window->ConnectActions();
    EXPECT_TRUE(QuilvanixTest::IsWired(FormAction("actionCutPattern2D"), Scene2D(), "OnCutPattern()", "triggered()"));
    EXPECT_TRUE(QuilvanixTest::IsWired(FormAction("actionCutAndSewPattern2D"), Scene2D(), "OnCutAndSewPattern()",
                                       "triggered()"));
}
