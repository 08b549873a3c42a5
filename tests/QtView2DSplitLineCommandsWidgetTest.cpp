// The 2D window's Split: the picked line splits where the split line dialog
// places the points, as one undo step; a cancelled dialog or a place next to
// a point changes nothing; the edit mode is the same before and after.
#include <functional>
#include <vector>

#include <QApplication>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <gtest/gtest.h>

#include "Dialog/DialogSetLineLength.h"
#include "QtView2D.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditMode.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/Point.h"
#include "support/FreshQuilvanixForm.h"
#include "support/TestEnvironment.h"
#include "support/View2DCommandTest.h"
#include "support/widgets/ModalAnswer.h"
#include "ui_DialogSetLineLength.h"

using namespace Quilvane;

namespace QuilvanixTest {
namespace {

// Each test gets one fresh pattern whose first line, the bottom edge, is the one to split. A test
// picks a place on it with Pick(), runs the command with Split(), and compares line count, undo
// position and edit mode with the values read beforehand. The dialog is modal, so checks on the
// state during the command have to sit in the answer given to Split().
class QtView2DSplitLineCommandsTest : public View2DCommandTest {
protected:
    void SetUp() override
    {
        View2DCommandTest::SetUp();
        pattern = AddPattern(0.0f);
        lines = pattern->GetLineList().size();
        // The pattern transform mode, which Split leaves for its own.
        editor().SetEditMode(EditModeTransformPattern, true, false);
        mode = editor().GetEditMode();
        // Cleared last, so that a message raised while the fixture was set up cannot spoil the
        // tests that expect a count of 0.
        Messages().Reset();
    }
    void TearDown() override
    {
        // The editor lets go of the shape before the base class takes its state down, so the order
        // of these two calls matters.
        editor().SetCurrentShape(nullptr);
        View2DCommandTest::TearDown();
    }

    // The bottom edge picked at the parameter, its pattern current.
    void Pick(float t)
    {
        // The parameter is a fraction of the line from its start: 0.3 on the 100 mm edge is the
        // place 30 mm along.
        editor().SetCurrentShape(pattern);
        pattern->SetPickedLine(pattern->GetLineList()[0]);
        pattern->SetPickedLineParam(t);
    }

    // Runs Split, answering its dialog; whether the dialog came up.
    bool Split(const std::function<void(DialogSetLineLength&)>& answer)
    {
        // The answer runs while the slot is still inside its dialog, so it has to close the dialog
        // for the slot to go on and this call to return.
        return RunAnswering<DialogSetLineLength>([this] { view->OnSplitLineByPopupMenu(); },
                                                 [answer](DialogSetLineLength& dialog) { answer(dialog); });
    }

    static void Click(DialogSetLineLength& dialog, const char* button)
    {
        // The button is found by its object name in the form. findChild() gives null for an
        // unknown name, so a renamed button has to be renamed here too.
        dialog.findChild<QPushButton*>(QLatin1String(button))->click();
    }

    Pattern* pattern = nullptr;
    size_t lines = 0;
    // The edit mode read back after SetUp() chose it, which a finished or cancelled Split has to
    // bring back.
    int mode = 0;
};

TEST_F(QtView2DSplitLineCommandsTest, AnAcceptedSplitMakesOneStepThatUndoTakesBack)
{
    Pick(0.3f);
    const auto steps = editor().GetCurrentStackPosition();
    int modeInDialog = -1;
    ASSERT_TRUE(Split([&](DialogSetLineLength& dialog) {
        modeInDialog = editor().GetEditMode();
        // The dialog opens with the picked place: 0.3 of 100 mm leaves a shorter piece of 30 mm.
        // The test then moves it to 40, so the result can only come from the dialog and not from
        // the pick.
        EXPECT_NEAR(dialog.GetForm()->spShorterLineLength->value(), 30.0, 1e-3);
        dialog.GetForm()->spShorterLineLength->setValue(40.0);
        Click(dialog, "okButton");
    }));
    EXPECT_EQ(modeInDialog, EditModePointAdd);
    EXPECT_EQ(editor().GetEditMode(), mode);
    ASSERT_EQ(pattern->GetLineList().size(), lines + 1);
    // The edge starts at x = 0, so a first piece of 40 mm ends at x = 40.
    EXPECT_NEAR(pattern->GetLineList()[0]->GetEndPoint()->GetPosition2D().x, 40.0f, 1e-3f);
    EXPECT_EQ(editor().GetCurrentStackPosition(), steps + 1);
    EXPECT_TRUE(editor().GetPickedLines().empty());
    EXPECT_TRUE(editor().GetSplitPositions().empty());
    EXPECT_EQ(Messages().Count(), 0);

    editor().Undo();
    EXPECT_EQ(pattern->GetLineList().size(), lines);
    editor().Redo();
    EXPECT_EQ(pattern->GetLineList().size(), lines + 1);
}

TEST_F(QtView2DSplitLineCommandsTest, AUniformSplitMakesEqualPiecesInOneStep)
{
    Pick(0.3f);
    const auto steps = editor().GetCurrentStackPosition();
    ASSERT_TRUE(Split([](DialogSetLineLength& dialog) {
        dialog.GetForm()->radioSplitUniform->click();
        dialog.GetForm()->lineSize_SpinBox->setValue(4);
        Click(dialog, "okButton");
    }));
    // Four pieces take the place of one line, which adds three.
    ASSERT_EQ(pattern->GetLineList().size(), lines + 3);
    // The three inner ends lie at 25, 50 and 75. The fourth piece ends at the old corner, so it is
    // not looked at.
    for (size_t i = 0; i < 3; ++i)
        EXPECT_NEAR(pattern->GetLineList()[i]->GetEndPoint()->GetPosition2D().x, 25.0f * (i + 1), 1e-3f);
    EXPECT_EQ(editor().GetCurrentStackPosition(), steps + 1);
    editor().Undo();
    EXPECT_EQ(pattern->GetLineList().size(), lines);
}

TEST_F(QtView2DSplitLineCommandsTest, ACancelledDialogChangesNothingAndRestoresTheMode)
{
    Pick(0.3f);
    const auto steps = editor().GetCurrentStackPosition();
    ASSERT_TRUE(Split([](DialogSetLineLength& dialog) {
        // The length is changed before the cancel, to show that an edited value is dropped too.
        dialog.GetForm()->spShorterLineLength->setValue(40.0);
        Click(dialog, "cancelButton");
    }));
    EXPECT_EQ(pattern->GetLineList().size(), lines);
    EXPECT_EQ(editor().GetCurrentStackPosition(), steps);
    EXPECT_EQ(editor().GetEditMode(), mode);
    EXPECT_TRUE(editor().GetPickedLines().empty());
    EXPECT_EQ(Messages().Count(), 0);
}

TEST_F(QtView2DSplitLineCommandsTest, APlaceNextToAPointIsRefusedWithTheMessage)
{
    // The outline dips to 0.3 mm above the middle of its bottom edge.
    pattern = new Pattern(std::vector<vec2>{{200, 0}, {300, 0}, {300, 50}, {250, 0.3f}, {200, 50}});
    // The member now points at this pattern, so Pick() works on it. Its edge runs from x = 200 to
    // 300, and parameter 0.5 falls on x = 250, just 0.3 mm below the dipping point.
    editor().AddPattern(pattern, false, nullptr);
    Pick(0.5f);
    const auto steps = editor().GetCurrentStackPosition();
    ASSERT_TRUE(Split([](DialogSetLineLength& dialog) { Click(dialog, "okButton"); }));
    // The new outline has five lines of its own, so the count kept in the fixture does not apply.
    EXPECT_EQ(pattern->GetLineList().size(), 5u);
    EXPECT_EQ(editor().GetCurrentStackPosition(), steps);
    EXPECT_EQ(editor().GetEditMode(), mode);
    EXPECT_EQ(Messages().Texts(),
              QStringList{QStringLiteral(
                  "The line is too short and cannot be created. Please enter the number of segments again.")});
}

TEST_F(QtView2DSplitLineCommandsTest, NoPickedLineOrNoPatternEditorShowsNoDialog)
{
    editor().SetCurrentShape(pattern);
    pattern->SetPickedLine(nullptr);
    EXPECT_FALSE(Split([](DialogSetLineLength& dialog) { dialog.reject(); }));
    // Only the view loses its editor. Pick() goes through the fixture's own editor and still
    // works, so a line is picked and the missing editor is the one reason for no dialog.
    view->SetPatternEditor(nullptr);
    Pick(0.3f);
    EXPECT_FALSE(Split([](DialogSetLineLength& dialog) { dialog.reject(); }));
    // Put back before the closing checks, so that the view is whole again when the fixture is torn
    // down.
    view->SetPatternEditor(&editor());
    EXPECT_EQ(pattern->GetLineList().size(), lines);
    EXPECT_EQ(Messages().Count(), 0);
}

using QtView2DSplitLineForm = FreshQuilvanixForm;

TEST_F(QtView2DSplitLineForm, TheMainWindowsSplitReachesTheSlot)
{
    // The actions have to be connected first. The slot is then compared by its signature text,
    // which must follow any renaming of the slot.
    window->ConnectActions();
    EXPECT_TRUE(IsWired(FormAction("action_SplitLine"), Scene2D(), "OnSplitLineByPopupMenu()"));
}

} // namespace
} // namespace QuilvanixTest
