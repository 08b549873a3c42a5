// The tool and display actions follow the core's state: the tool
// registries, the tool marks and the lock rule of the 2D editing actions,
// the lock marks, and the fit-map actions with the display mode they lend.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include <QAction>

#include "Quilvanix.h"
#include "Source/GuiBase/GL/View2DBase.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Simulate/ClothControllerDisplayState.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "support/DocumentPatternEditor.h"
#include "tests/Source/PatternEditor/Editor/Editor2DFixtures.h"

using namespace Quilvane;

namespace {

// The mode that the replaced editor query reports. It is a global because the query lambda
// captures nothing, and it keeps its value between tests, so a test sets it before calling
// UpdateToolBar.
int g_editMode = 0;

// Runs a complete window but answers the edit mode from g_editMode, so the tool marks can be
// tested without switching the editor's real tool.
class QuilvanixActionStates : public ::testing::Test {
protected:
    void SetUp() override
    {
        QuilvanixTest::InstallPatternEditorQueries();
        // Set after the common queries so that this answer is the one in force during the test.
        SetPatternEditorModeQuery([](PatternEditor*) { return g_editMode; });
    }
    void TearDown() override
    {
        // The query is shared by the whole process, so later tests need the one that asks the
        // editor itself.
        SetPatternEditorModeQuery([](PatternEditor* editor) -> int { return editor->GetEditMode(); });
        // The editor lists patterns that it does not own. Members are destroyed in reverse order,
        // so owned goes before window, and the window's editor would be left with pointers to dead
        // patterns.
        if (PatternEditor* editor = Editor()) {
            // Inner shapes are locals of a test body and are gone by now. Emptying the lists here
            // keeps a pattern from carrying those addresses into its own destruction.
            for (Shape2D* shape : editor->GetPatterns())
                if (auto* pattern = dynamic_cast<Pattern*>(shape))
                    pattern->listInnerShape.clear();
            editor->GetPatterns().clear();
        }
    }
    PatternEditor* Editor() { return window.Get2DView()->GetPatternEditor(); }

    Quilvanix window;
    std::vector<std::unique_ptr<Pattern>> owned;
};

} // namespace

// A registry maps a tool number to one action, and a second registration leaves both the entry and
// the action's own number as they were. Code that stored a number earlier can go on using it.
TEST_F(QuilvanixActionStates, TheRegistriesKeepTheFirstActionOfANumber)
{
    window.RegisterToolActions();
    EXPECT_EQ(window.Get2DModeAction(9), window.action_PatternEdit);
    EXPECT_EQ(window.Get3DToolAction(0), window.actionMove_Pattern);
    EXPECT_EQ(window.Get3DToolAction(16), window.actionBox_Selecting_Tool);
    // Registering again changes nothing, numbers included.
    const int number = window.action_PatternEdit->property("actionNumber").toInt();
    window.RegisterToolActions();
    EXPECT_EQ(window.Get2DModeAction(9), window.action_PatternEdit);
    EXPECT_EQ(window.action_PatternEdit->property("actionNumber").toInt(), number);
    // A missing property also reads as 0, so a real number must differ from it. This is why
    // IsActionChecked(0) below can stand for no action.
    EXPECT_NE(number, 0);
    // The Library asks the window by number.
    window.action_PatternEdit->setCheckable(true);
    window.action_PatternEdit->setChecked(true);
    EXPECT_TRUE(window.IsActionChecked(number));
    window.action_PatternEdit->setChecked(false);
    EXPECT_FALSE(window.IsActionChecked(number));
    EXPECT_FALSE(window.IsActionChecked(0));
}

// UpdateToolBar reads the current 3D tool and the 2D edit mode and moves the check marks to match.
// While updates are off it leaves the marks alone, even though both tools have changed.
TEST_F(QuilvanixActionStates, ToolMarksFollowTheToolsOnlyWhileUpdatesAreOn)
{
    window.RegisterToolActions();
    Library* library = Library::GetInstance();
    // Tool 0 belongs to the move action and edit mode 1 to the rectangle action, so one update has
    // to set a mark in each of the two registries.
    library->SetCurrent3DTool(0);
    g_editMode = 1;
    window.UpdateToolBar();
    EXPECT_TRUE(window.actionMove_Pattern->isChecked());
    EXPECT_TRUE(window.action_CreateRectanglePattern->isChecked());
    EXPECT_FALSE(window.action_PatternCreate->isChecked());

    window.SetToolBarUpdateEnabled(false);
    library->SetCurrent3DTool(23);
    g_editMode = 0;
    window.UpdateToolBar();
    EXPECT_TRUE(window.actionMove_Pattern->isChecked());
    EXPECT_TRUE(window.action_CreateRectanglePattern->isChecked());

    // Switching updates on is followed by an explicit update, which then catches up with the
    // changes made meanwhile: tool 23 marks the tack action and mode 0 the pattern creation.
    window.SetToolBarUpdateEnabled(true);
    window.UpdateToolBar();
    EXPECT_FALSE(window.actionMove_Pattern->isChecked());
    EXPECT_TRUE(window.actionTack->isChecked());
    EXPECT_TRUE(window.action_PatternCreate->isChecked());
    // The Library outlives this window, so the tool is put back for the tests that follow.
    library->SetCurrent3DTool(0);
}

// Locks switch editing actions off unless the edit mode is 13. Pattern and inner shape are locked
// separately, so the last row can free the pattern while the inner shape stays locked.
TEST_F(QuilvanixActionStates, LockedShapesTurnTheEditingActionsOffExceptInTheFreeMode)
{
    window.RegisterToolActions();
    ASSERT_NE(Editor(), nullptr);
    Pattern* pattern = QuilvanixTest::AddSquareToEditor(*Editor(), owned, 0.0f);
    Shape2D inner({vec2(10, 10), vec2(20, 10), vec2(20, 20)}, pattern, true, false, false);
    // The pattern stores the address of a local shape. TearDown empties this list for that reason.
    pattern->listInnerShape.push_back(&inner);
    pattern->SetLocked(true);
    inner.SetLocked(true);
    const struct {
        const char* name;
        int mode;
        bool patternLocked;
        bool editing;
        bool creating;
    } cases[] = {
        {"both locked", 0, true, false, false},
        {"both locked, free mode", 13, true, true, true},
        // Only inner shapes locked: editing stays, pattern creation stays,
        // inner-shape creation goes.
        {"inner shapes locked", 0, false, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        pattern->SetLocked(c.patternLocked);
        g_editMode = c.mode;
        window.UpdateToolBar();
        EXPECT_EQ(window.action_PatternEdit->isEnabled(), c.editing);
        EXPECT_EQ(window.action_PatternCreate->isEnabled(), c.creating);
        EXPECT_EQ(window.action_CreateRectanglePattern->isEnabled(), c.creating);
        // The inner shape is locked in all three rows, so creating inner polygons depends on the
        // mode alone.
        EXPECT_EQ(window.action_CreateInnerPolygon->isEnabled(), c.mode == 13);
    }
    // The marks follow the shapes without running the lock commands.
    int toggles = 0;
    // The pattern lock command hangs on this same toggled signal. A mark changed with its signal
    // live would be counted here, and in the window it would lock or unlock shapes as a side
    // effect.
    for (QAction* action : {window.action_PatternLock, window.action_InnerShapeLock})
        QObject::connect(action, &QAction::toggled, [&toggles] { ++toggles; });
    window.UpdateLockActions();
    EXPECT_EQ(toggles, 0);
    // The last row left the pattern unlocked and the inner shape locked, so the two marks have to
    // differ.
    EXPECT_FALSE(window.action_PatternLock->isChecked());
    EXPECT_TRUE(window.action_InnerShapeLock->isChecked());
    EXPECT_FALSE(window.actionLock_All_Graphic->isChecked());
}

// The fit map borrows the display mode: switching it on saves the current mode and sets 2, and
// switching it off gives the saved mode back. Here 3 is saved, stays saved through all map kinds,
// and returns at the end.
TEST_F(QuilvanixActionStates, TheFitMapMarksItsMapAndTurningItOffRestoresTheDisplayMode)
{
    ClothControllerDisplayState& display = Library::GetInstance()->GetClothDisplayState();
    display.SetDisplayMode(3);
    window.SetFitMapDisplay(true);
    EXPECT_EQ(display.GetDisplayMode(), 2);
    EXPECT_EQ(display.GetRenderModeBeforeFitMap(), 3);
    EXPECT_TRUE(window.action_ClothFill->isChecked());
    // A second switch-on keeps the saved mode.
    window.SetFitMapDisplay(true);
    // Saving again would store 2, the borrowed mode, and the way back to 3 would be lost.
    EXPECT_EQ(display.GetRenderModeBeforeFitMap(), 3);

    const struct {
        int mode;
        bool pressure;
        bool strain;
        bool fit;
    } cases[] = {{0, true, false, false}, {1, false, true, false}, {2, false, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        display.ToggleFitMapMode(c.mode);
        // Toggling a map that is already on turns it off. This check stops the test if a row
        // starts from a state left over from elsewhere, before the marks are compared.
        ASSERT_EQ(display.GetFitMapMode(), c.mode);
        window.UpdateFitMapActions();
        EXPECT_EQ(window.action_ClothPressure->isChecked(), c.pressure);
        EXPECT_EQ(window.actionStrain_Map->isChecked(), c.strain);
        EXPECT_EQ(window.actionFit_Map->isChecked(), c.fit);
        EXPECT_EQ(display.GetDisplayMode(), 2);
    }
    // Map 2 is still on from the last row, so the second toggle clears it to -1. The update that
    // follows unmarks the action and restores the display mode.
    display.ToggleFitMapMode(2);
    ASSERT_EQ(display.GetFitMapMode(), -1);
    window.UpdateFitMapActions();
    EXPECT_FALSE(window.actionFit_Map->isChecked());
    EXPECT_EQ(display.GetDisplayMode(), 3);
    EXPECT_TRUE(window.actionTransparent_Surface->isChecked());
}
