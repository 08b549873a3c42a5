// Distributing the 2D selection through its dialog (preview, cancel, one
// "Translate" step on OK) and the sewing-length check with its tool window.
#include <functional>

#include <QAction>
#include <QCheckBox>
#include <QPushButton>
#include <QSettings>
#include <gtest/gtest.h>

#include "Dialog/DialogCheckSewingLength.h"
#include "Dialog/DialogDistribute.h"
#include "QtView2D.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditMode.h"
#include "support/FreshQuilvanixForm.h"
#include "support/View2DCommandTest.h"
#include "support/widgets/ModalAnswer.h"
#include "ui_DialogCheckSewingLength.h"
#include "ui_DialogDistribute.h"

using namespace Quilvane;

namespace QuilvanixTest {
namespace {

// Measures the outline alone. ComputeBoundsInto fills two boxes, and the one with the controls is
// dropped.
BoundingRectangle BoxOf(Shape2D& shape)
{
    BoundingRectangle withControls;
    BoundingRectangle outline;
    shape.ComputeBoundsInto(withControls, outline, false);
    return outline;
}

// Holds three equal patterns, 100 mm wide and 50 mm high. Their order in the list differs from
// their order along x, so a distribution that followed the list order would give wrong positions.
class QtView2DDistributeTest : public View2DCommandTest {
protected:
    void SetUp() override
    {
        View2DCommandTest::SetUp();
        // In this mode the items to distribute are whole patterns; the test on twisted outlines
        // switches to editing and distributes single corners.
        editor().SetEditMode(EditModeTransformPattern, true, false);
        // Gaps of 20 and 30 mm along x, listed out of order.
        patterns = {AddPattern(250.0f), AddPattern(0.0f), AddPattern(120.0f)};
        // Each test starts with nothing selected and picks its own items, since the number of
        // items decides whether a dialog opens.
        Library::GetInstance()->ClearSelection();
    }

    void SelectAll()
    {
        for (Pattern* pattern : patterns)
            pattern->Select();
    }
    float Left(int i) { return BoxOf(*patterns[i]).GetMin().x; }

    // Runs the command; the dialog is answered by the given step once shown.
    // Returns whether a dialog came up.
    bool RunAnswering(void (QtView2D::*slot)(), const std::function<void(DialogDistribute&)>& answer)
    {
        return QuilvanixTest::RunAnswering<DialogDistribute>([&] { (view.get()->*slot)(); }, answer);
    }

    // Along x, patterns[1] spans 0 to 100, patterns[2] 120 to 220 and patterns[0] 250 to 350.
    std::vector<Pattern*> patterns;
};

TEST_F(QtView2DDistributeTest, TheDialogStartsFromTheMeanGapPreviewsAndCancelLeavesEverything)
{
    SelectAll();
    const size_t steps = editor().GetUndoRecordCount();
    // The preview exists only while the dialog is open, so its values are stored here and checked
    // after Cancel has put the patterns back.
    double shownValue = 0.0;
    float previewMiddle = 0.0f;
    float previewLast = 0.0f;
    const bool shown = RunAnswering(&QtView2D::OnHorizontallyDistribute, [&](DialogDistribute& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Distribute"));
        shownValue = dialog.GetForm()->lineEdit_Value->value();
        // Changing the value is enough to move the patterns. The leftmost one stays at 0, the next
        // starts at 100 + 10 = 110 and the last at 210 + 10 = 220.
        dialog.GetForm()->lineEdit_Value->setValue(10.0);
        previewMiddle = Left(2);
        previewLast = Left(0);
        dialog.GetForm()->cancelButton->click();
    });
    ASSERT_TRUE(shown);
    // The mean of the gaps 20 and 30.
    EXPECT_NEAR(shownValue, 25.0, 1e-4);
    EXPECT_NEAR(previewMiddle, 110.0f, 1e-3f) << "the preview moves the shapes at once";
    EXPECT_NEAR(previewLast, 220.0f, 1e-3f);
    EXPECT_NEAR(Left(1), 0.0f, 1e-3f);
    EXPECT_NEAR(Left(2), 120.0f, 1e-3f);
    EXPECT_NEAR(Left(0), 250.0f, 1e-3f);
    EXPECT_EQ(editor().GetUndoRecordCount(), steps);
}

TEST_F(QtView2DDistributeTest, OkLaysTheItemsOutAsOneTranslateStepThatUndoesAndRedoes)
{
    SelectAll();
    const size_t steps = editor().GetUndoRecordCount();
    ASSERT_TRUE(RunAnswering(&QtView2D::OnHorizontallyDistribute, [](DialogDistribute& dialog) {
        dialog.GetForm()->lineEdit_Value->setValue(10.0);
        dialog.GetForm()->okButton->click();
    }));
    EXPECT_NEAR(Left(1), 0.0f, 1e-3f);
    EXPECT_NEAR(Left(2), 110.0f, 1e-3f);
    EXPECT_NEAR(Left(0), 220.0f, 1e-3f);
    // Previewing and confirming together count as one step. The assertion also guarantees that the
    // stack has a last entry to read next.
    ASSERT_EQ(editor().GetUndoRecordCount(), steps + 1);
    EXPECT_EQ(editor().GetUndoStack().back()->GetText(), QStringLiteral("Translate"));
    editor().Undo();
    EXPECT_NEAR(Left(2), 120.0f, 1e-3f);
    EXPECT_NEAR(Left(0), 250.0f, 1e-3f);
    editor().Redo();
    EXPECT_NEAR(Left(2), 110.0f, 1e-3f);
    EXPECT_NEAR(Left(0), 220.0f, 1e-3f);
}

TEST_F(QtView2DDistributeTest, OkWithTheShownValueAppliesItAndVerticalStacksDownwardsFromTheTop)
{
    SelectAll();
    // Side by side, the mean vertical gap is minus one height.
    ASSERT_TRUE(RunAnswering(&QtView2D::OnVerticallyDistribute, [](DialogDistribute& dialog) {
        // All three patterns share the same y range, so each gap is the negative of the height, 50
        // mm.
        EXPECT_NEAR(dialog.GetForm()->lineEdit_Value->value(), -50.0, 1e-3);
        dialog.GetForm()->lineEdit_Value->setValue(5.0);
        dialog.GetForm()->okButton->click();
    }));
    const float top = BoxOf(*patterns[0]).GetMax().y;
    // A gap of 5 below a height of 50 makes 55 mm from one top edge to the next. With equal tops
    // at the start, the patterns are expected from top to bottom in list order, so patterns[0]
    // stays in place.
    EXPECT_NEAR(BoxOf(*patterns[1]).GetMax().y, top - 55.0f, 1e-3f);
    EXPECT_NEAR(BoxOf(*patterns[2]).GetMax().y, top - 110.0f, 1e-3f);
    EXPECT_NEAR(Left(1), 0.0f, 1e-3f) << "a vertical distribution keeps x";
}

TEST_F(QtView2DDistributeTest, AMoveThatTwistsAnOutlineIsTakenBackWithoutAStep)
{
    // One corner of two patterns: the far one is sent past its own edge.
    editor().SetEditMode(EditModeEditPattern, true, false);
    // Selecting a point in each of two patterns gives two items, the fewest that can be
    // distributed.
    patterns[1]->GetPointList()[1]->Select();
    patterns[0]->GetPointList()[0]->Select();
    editor().SetCurrentShape(patterns[0]);
    // The points were selected directly, so the editor has to gather its transform selection again
    // before the command reads it.
    editor().RebuildTransformSelection();
    const size_t steps = editor().GetUndoRecordCount();
    ASSERT_TRUE(RunAnswering(&QtView2D::OnHorizontallyDistribute, [](DialogDistribute& dialog) {
        // A gap this wide carries the selected corner of patterns[0] far beyond that pattern's
        // right edge at x = 350, so its outline would cross itself.
        dialog.GetForm()->lineEdit_Value->setValue(1000.0);
        dialog.GetForm()->okButton->click();
    }));
    EXPECT_EQ(editor().GetUndoRecordCount(), steps);
    // The left and right edges together show that the corner is back and the pattern has its full
    // width again.
    EXPECT_NEAR(Left(0), 250.0f, 1e-3f);
    EXPECT_NEAR(BoxOf(*patterns[0]).GetMax().x, 350.0f, 1e-3f);
}

TEST_F(QtView2DDistributeTest, OneItemOrNoEditorOpensNoDialog)
{
    // A single item has no gap to set, so the command ends before the dialog.
    patterns[0]->Select();
    const size_t steps = editor().GetUndoRecordCount();
    // The reject matters only if a dialog does appear: it closes the dialog, so the test fails and
    // does not block.
    EXPECT_FALSE(RunAnswering(&QtView2D::OnHorizontallyDistribute, [](DialogDistribute& d) { d.reject(); }));
    SelectAll();
    view->SetPatternEditor(nullptr);
    EXPECT_FALSE(RunAnswering(&QtView2D::OnVerticallyDistribute, [](DialogDistribute& d) { d.reject(); }));
    view->OnCheckSewingLength();
    EXPECT_EQ(view->GetSewingLengthDialog(), nullptr);
    EXPECT_EQ(editor().GetUndoRecordCount(), steps);
    EXPECT_NEAR(Left(0), 250.0f, 1e-3f);
}

// Runs the check through a checkable action, as its slot depends on the action's state. The
// thresholds live in the Library singleton and in the stored settings, so both are cleaned around
// each test.
class QtView2DSewingLengthCheckTest : public View2DCommandTest {
protected:
    void SetUp() override
    {
        View2DCommandTest::SetUp();
        ResetCheck();
        action = new QAction(&mainWindow);
        // The object name is set before any trigger, so the view can find the action by name under
        // the main window.
        action->setObjectName(QStringLiteral("actionCheck_Sewing_Length"));
        action->setCheckable(true);
        QObject::connect(action, &QAction::triggered, view.get(), &QtView2D::OnCheckSewingLength);
    }
    // The window goes first, because it writes its thresholds to the settings when destroyed.
    // Removing the key before that would leave the test's values behind for the next run. Deleting
    // a null pointer is harmless when no window was opened.
    void TearDown() override
    {
        delete view->GetSewingLengthDialog();
        View2DCommandTest::TearDown();
        ResetCheck();
        QSettings settings;
        settings.remove(QStringLiteral("preference/CheckSewingLength"));
    }
    // Puts known thresholds in force: 5 mm for the length and 0.1 for the ratio, which the window
    // shows as 10 percent.
    static void ResetCheck()
    {
        Library* library = Library::GetInstance();
        library->SetSewingLengthChecked(true);
        library->SetSewingRatioChecked(true);
        library->SetSewingLengthTolerance(5.0f);
        library->SetSewingRatioTolerance(0.1f);
    }
    uint32_t SewingBit() { return editor().GetDisplayFlags() & 0x00200000u; }

    QAction* action = nullptr;
};

TEST_F(QtView2DSewingLengthCheckTest, TheActionSwitchesTheCheckTheSewingDisplayAndTheToolWindow)
{
    editor().SetEditMode(EditModeTransformPattern, true, false);
    // The bit starts cleared, so the first trigger has to switch it on for the check below to
    // pass.
    editor().ClearDisplayFlags(0x00200000u);
    const size_t steps = editor().GetUndoRecordCount();
    action->trigger();
    EXPECT_TRUE(editor().GetViewSwitch(PatternEditor::kCheckSewingLength));
    EXPECT_NE(SewingBit(), 0u);
    ASSERT_NE(view->GetSewingLengthDialog(), nullptr);
    EXPECT_TRUE(view->GetSewingLengthDialog()->isVisible());
    action->trigger();
    EXPECT_FALSE(editor().GetViewSwitch(PatternEditor::kCheckSewingLength));
    EXPECT_EQ(SewingBit(), 0u);
    // Switching the check off hides the window and keeps the object, so the pointer is still valid
    // here.
    EXPECT_FALSE(view->GetSewingLengthDialog()->isVisible());
    EXPECT_EQ(editor().GetUndoRecordCount(), steps);
}

TEST_F(QtView2DSewingLengthCheckTest, ASewingModeKeepsItsDisplayButStillShowsTheWindow)
{
    editor().SetEditMode(EditModeSegmentSewing, true, false);
    ASSERT_EQ(editor().GetEditMode(), EditModeSegmentSewing);
    // Whatever the sewing mode chose for the bit has to survive both switching the check on and
    // switching it off.
    const uint32_t sewing = SewingBit();
    action->trigger();
    EXPECT_EQ(SewingBit(), sewing);
    ASSERT_NE(view->GetSewingLengthDialog(), nullptr);
    EXPECT_TRUE(view->GetSewingLengthDialog()->isVisible());
    action->trigger();
    EXPECT_EQ(SewingBit(), sewing);
}

TEST_F(QtView2DSewingLengthCheckTest, TheWindowShowsAndStoresTheThresholds)
{
    action->trigger();
    DialogCheckSewingLength* dialog = view->GetSewingLengthDialog();
    ASSERT_NE(dialog, nullptr);
    Ui_DialogCheckSewingLength* form = dialog->GetForm();
    EXPECT_TRUE(form->checkBoxLengthDifference->isChecked());
    EXPECT_TRUE(form->checkBoxRatioDifference->isChecked());
    EXPECT_NEAR(form->doubleSpinBoxLengthDifference->value(), 5.0, 1e-6);
    // The field shows percent while the library keeps a fraction: 0.1 appears as 10, and 12.5
    // entered below is stored as 0.125.
    EXPECT_NEAR(form->doubleSpinBoxRatioDifference->value(), 10.0, 1e-6);

    Library* library = Library::GetInstance();
    // Edits reach the library at once, with no button to confirm them.
    form->doubleSpinBoxRatioDifference->setValue(12.5);
    EXPECT_NEAR(library->GetSewingRatioTolerance(), 0.125f, 1e-6f);
    form->doubleSpinBoxLengthDifference->setValue(8.0);
    EXPECT_NEAR(library->GetSewingLengthTolerance(), 8.0f, 1e-5f);
    form->checkBoxLengthDifference->setChecked(false);
    EXPECT_FALSE(library->IsSewingLengthChecked());
    // This is the value expected back from the settings later, as 0.02.
    form->doubleSpinBoxRatioDifference->setValue(2.0);

    // Hidden, the values stay in force; the settings are written as the
    // window goes and read back into the document by the next one.
    action->trigger();
    EXPECT_FALSE(library->IsSewingLengthChecked());
    // Destroying the window is what stores the values; hiding it above did not end its life.
    delete dialog;
    // The library goes back to its defaults, so the values found after the next trigger can only
    // have come from the stored settings.
    ResetCheck();
    // The action was switched off above, so this trigger switches it on and a new window is built
    // in place of the deleted one.
    action->trigger();
    ASSERT_NE(view->GetSewingLengthDialog(), nullptr);
    EXPECT_FALSE(library->IsSewingLengthChecked());
    EXPECT_NEAR(library->GetSewingRatioTolerance(), 0.02f, 1e-6f);
    EXPECT_NEAR(library->GetSewingLengthTolerance(), 8.0f, 1e-5f);
    EXPECT_FALSE(view->GetSewingLengthDialog()->GetForm()->checkBoxLengthDifference->isChecked());
}

using QtView2DDistributeForm = FreshQuilvanixForm;

TEST_F(QtView2DDistributeForm, TheMainWindowsActionsReachTheSlots)
{
    // Both switches are on before the command group is built and the actions are connected.
    for (int group : {16, 63})
        SetSwitch(group, true);
    window->BuildCommandGroup(63);
    // Checked ahead of ConnectActions, so the wiring of this action must not depend on that call,
    // unlike the two distribute actions checked after it.
    EXPECT_TRUE(IsWired(FormAction("actionCheck_Sewing_Length"), Scene2D(), "OnCheckSewingLength()"));
    window->ConnectActions();
    EXPECT_TRUE(IsWired(FormAction("action_HorizontallyDistribute"), Scene2D(), "OnHorizontallyDistribute()"));
    EXPECT_TRUE(IsWired(FormAction("action_VerticallyDistribute"), Scene2D(), "OnVerticallyDistribute()"));
}

} // namespace
} // namespace QuilvanixTest
