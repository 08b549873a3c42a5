// The dialogs of the started program's 2D line and arrangement commands,
// reached through the window's own actions: Distribute, Change Length and
// the sewing-length check. With QV_SCREENSHOT_DIR=<folder> the dialogs'
// pictures go there.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QTimer>

#include "Dialog/DialogChangeLength.h"
#include "Dialog/DialogCheckSewingLength.h"
#include "Dialog/DialogDistribute.h"
#include "KqWidget/KqCustomDoubleSpinBox.h"
#include "QtView2D.h"
#include "Quilvanix.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Shape/BoundingRectangle.h"
#include "support/widgets/AddedPattern.h"
#include "support/widgets/ScreenSteps.h"
#include "support/widgets/Screenshot.h"
#include "support/widgets/StartedWindow.h"
#include "ui_DialogChangeLength.h"
#include "ui_DialogCheckSewingLength.h"
#include "ui_DialogDistribute.h"

using namespace Quilvane;
using QuilvanixTest::Settle;
using QuilvanixTest::StartedEditor;

namespace {

// The left edge comes from the outline box alone. ComputeBoundsInto fills two boxes in one call,
// and the other one goes unread here.
float LeftOf(Pattern& pattern)
{
    BoundingRectangle withControls;
    BoundingRectangle outline;
    pattern.ComputeBoundsInto(withControls, outline, false);
    return outline.GetMin().x;
}

// A 100 mm square whose lower left corner stands at x.
Pattern* AddSmallSquare(PatternEditor& editor, float x)
{
    // The corners run counterclockwise from the lower left, with y going from 0 to 100, so squares
    // added at different x stand in one row and differ only in their horizontal gaps.
    return QuilvanixTest::AddPattern(editor, {{x, 0}, {x + 100, 0}, {x + 100, 100}, {x, 100}});
}

} // namespace

// Runs the command from selection to undo, with the modal dialog answered by a timer callback
// while the action is still being handled.
TEST(StartedProgramLineCommands, DistributeSpacesTheSelectedPatternsAtTheTypedGapUntilUndone)
{
    StartedEditor program;
    ASSERT_TRUE(program.Ready());
    Quilvanix* window = program.window;
    PatternEditor* editor = program.editor;
    // Gaps of 50 and 150 mm.
    Pattern* left = AddSmallSquare(*editor, -400.0f);
    // The squares span -400 to -300, -250 to -150 and 0 to 100. The two gaps differ from their
    // mean of 100, so an offered value of 100 cannot be either gap read by itself.
    Pattern* middle = AddSmallSquare(*editor, -250.0f);
    Pattern* right = AddSmallSquare(*editor, 0.0f);
    editor->FitCameraToShapes({left, middle, right});
    window->action_Select_All->trigger();
    Settle(10);
    ASSERT_TRUE(left->IsSelected() && middle->IsSelected() && right->IsSelected());
    ASSERT_TRUE(window->action_HorizontallyDistribute->isEnabled());

    // Taken before the command, as both the base for counting its undo steps and the point to undo
    // back to.
    const int position = editor->GetCurrentStackPosition();
    double offered = 0.0;
    bool answered = false;
    // Queued before the action is triggered, because code placed after trigger() would come too
    // late to answer a dialog that holds that call.
    QTimer::singleShot(200, [&] {
        auto* dialog = qobject_cast<DialogDistribute*>(QApplication::activeModalWidget());
        // With another modal widget or none at all, answered stays false and the assertion after
        // the trigger ends the test.
        if (!dialog)
            return;
        // Read before the next line overwrites it, since the value the dialog opens with is
        // checked later.
        offered = dialog->GetForm()->lineEdit_Value->value();
        dialog->GetForm()->lineEdit_Value->setValue(30.0);
        window->Repaint2DWidget();
        Settle(10);
        EXPECT_TRUE(QuilvanixTest::KeepScreenshot(*dialog, QStringLiteral("distribute-dialog.png")));
        EXPECT_TRUE(QuilvanixTest::KeepScreenshot(*window->window(), QStringLiteral("distribute-preview.png")));
        answered = true;
        dialog->GetForm()->okButton->click();
    });
    window->action_HorizontallyDistribute->trigger();
    Settle(10);
    ASSERT_TRUE(answered);
    EXPECT_NEAR(offered, 100.0, 1e-3) << "the dialog offers the mean gap";
    // The left pattern stays put and the others are placed from it: -300 + 30 = -270 for the
    // middle, whose right edge is then -170, and -170 + 30 = -140 for the right.
    EXPECT_NEAR(LeftOf(*left), -400.0f, 1e-3f);
    EXPECT_NEAR(LeftOf(*middle), -270.0f, 1e-3f);
    EXPECT_NEAR(LeftOf(*right), -140.0f, 1e-3f);
    // Typing the value, repainting the preview and pressing OK must add up to a single undo step.
    EXPECT_EQ(editor->GetCurrentStackPosition(), position + 1);

    QuilvanixTest::UndoTo(*window, *editor, position);
    // Only the two patterns that moved need checking after the undo.
    EXPECT_NEAR(LeftOf(*middle), -250.0f, 1e-3f);
    EXPECT_NEAR(LeftOf(*right), 0.0f, 1e-3f);
}

TEST(StartedProgramLineCommands, ChangeLengthGivesTheClickedLineTheTypedLengthAtItsStart)
{
    StartedEditor program;
    ASSERT_TRUE(program.Ready());
    Quilvanix* window = program.window;
    PatternEditor* editor = program.editor;
    Pattern* pattern = QuilvanixTest::AddSquarePattern(*editor);

    // The pattern selected, then its right side (x = 200) picked with the
    // edit tool.
    QuilvanixTest::EditClickOnPattern(*window, *editor, *pattern, vec2(0.0f, 200.0f), vec2(200.0f, 200.0f));
    // Entry 1 of the line list is the right side. Comparing it with the picked line ties the later
    // checks on side to the line that was clicked.
    Line* side = pattern->GetLineList()[1];
    ASSERT_EQ(pattern->GetPickedLine(), side);
    ASSERT_TRUE(window->actionChange_Length->isEnabled());
    ASSERT_TRUE(side->IsSelected());

    const int position = editor->GetCurrentStackPosition();
    double offered = 0.0;
    bool answered = false;
    // The same arrangement as for Distribute: the callback waits for the dialog, keeps the offered
    // length, types a new one and presses OK.
    QTimer::singleShot(200, [&] {
        auto* dialog = qobject_cast<DialogChangeLength*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        Ui_DialogChangeLength* form = dialog->GetForm();
        offered = form->lengthSpinBox->value();
        form->lengthSpinBox->setValue(500.0);
        window->Repaint2DWidget();
        Settle(10);
        EXPECT_TRUE(QuilvanixTest::KeepScreenshot(*dialog, QStringLiteral("change-length-dialog.png")));
        EXPECT_TRUE(QuilvanixTest::KeepScreenshot(*window->window(), QStringLiteral("change-length-preview.png")));
        answered = true;
        form->okButton->click();
    });
    window->actionChange_Length->trigger();
    Settle(10);
    ASSERT_TRUE(answered);
    // The side runs from (200, 0) to (200, 400), so its present length is offered.
    EXPECT_NEAR(offered, 400.0, 1e-3);
    // At the start: the end (200, 400) stays, the start moves back along
    // the line until it is 500 mm long.
    EXPECT_NEAR(side->GetStartPoint()->GetPosition2D().y, -100.0f, 1e-2f);
    // With the start at -100, an end still at 400 gives the typed length: 400 - (-100) = 500.
    EXPECT_NEAR(side->GetEndPoint()->GetPosition2D().y, 400.0f, 1e-3f);
    EXPECT_EQ(editor->GetCurrentStackPosition(), position + 1);

    QuilvanixTest::UndoTo(*window, *editor, position);
    // side is still the pointer taken before the edit, so this reads the undo's result from the
    // same line object.
    EXPECT_NEAR(side->GetStartPoint()->GetPosition2D().y, 0.0f, 1e-3f);
}

// The action works as a switch: the first trigger turns the check on and shows its window, the
// second turns it off and hides it. No timer is needed, as the test goes on while the window is
// open.
TEST(StartedProgramLineCommands, CheckSewingLengthShowsItsWindowWithTheDocumentsLimits)
{
    StartedEditor program;
    ASSERT_TRUE(program.Ready());
    Quilvanix* window = program.window;
    PatternEditor* editor = program.editor;
    // Set before the window is first shown, and different from the 5.0 set at the end, so that a
    // shown 7.5 can be traced to the Library's value.
    Library::GetInstance()->SetSewingLengthTolerance(7.5f);
    ASSERT_TRUE(window->actionCheck_Sewing_Length->isEnabled());

    window->actionCheck_Sewing_Length->trigger();
    Settle(10);
    EXPECT_TRUE(editor->GetViewSwitch(PatternEditor::kCheckSewingLength));
    QtView2D* view = window->Get2DViewWidget()->GetScene();
    ASSERT_NE(view, nullptr);
    // The dialog is reached through the 2D view, and the same pointer is used again after the
    // second trigger, so switching off has to hide the dialog and not destroy it.
    DialogCheckSewingLength* dialog = view->GetSewingLengthDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_NEAR(dialog->GetForm()->doubleSpinBoxLengthDifference->value(), 7.5, 1e-3);
    EXPECT_TRUE(QuilvanixTest::KeepScreenshot(*dialog, QStringLiteral("check-sewing-length.png")));

    window->actionCheck_Sewing_Length->trigger();
    Settle(10);
    EXPECT_FALSE(editor->GetViewSwitch(PatternEditor::kCheckSewingLength));
    EXPECT_FALSE(dialog->isVisible());
    // The Library instance is shared and outlives this test, so the tolerance is set back to 5 for
    // tests that run later in the same process.
    Library::GetInstance()->SetSewingLengthTolerance(5.0f);
}
