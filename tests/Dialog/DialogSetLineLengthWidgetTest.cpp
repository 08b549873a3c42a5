// The split line dialog over a real pattern editor: the two-line fields
// move each other and the split point, a refused value goes back, and the
// by-length and uniform forms place their points or say why not.
#include <cmath>

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>

#include "Dialog/DialogSetLineLength.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditMode.h"
#include "Source/PatternEditor/Line/Line.h"
#include "support/TestEnvironment.h"
#include "support/View2DCommandTest.h"
#include "ui_DialogSetLineLength.h"

using namespace Quilvane;

namespace QuilvanixTest {
namespace {

// Only the Library is filled in; the dialog gets its editor as a separate argument.
DialogContext Context()
{
    return {Library::GetInstance(), nullptr, nullptr};
}

// Gives each test an editor with a split already begun on a 100 mm line, so that lengths in mm and
// ratios in percent have the same numbers.
class SetLineLengthDialogTest : public View2DCommandTest {
protected:
    void SetUp() override
    {
        View2DCommandTest::SetUp();
        // The bottom edge, 100 mm, is the line split.
        pattern = AddPattern(0.0f);
        // The split works on the picked line, so picking has to come before BeginLineSplit().
        pattern->SetPickedLine(pattern->GetLineList()[0]);
        // A fatal failure in SetUp() makes the test body be skipped, so no dialog is opened over
        // an editor without a split.
        ASSERT_TRUE(editor().BeginLineSplit(pattern));
        // Later message counts then cover the dialog alone.
        Messages().Reset();
    }
    void TearDown() override
    {
        // Several tests have already ended the split themselves, so EndLineSplit() has to bear a
        // second call.
        editor().EndLineSplit();
        editor().SetPickedShape(nullptr);
        View2DCommandTest::TearDown();
    }

    // The split point's distance from the line's start.
    float SplitAt() const { return pattern->GetPickedPosition().x; }

    Pattern* pattern = nullptr;
};

TEST_F(SetLineLengthDialogTest, OpensOnTheShorterPartAndItsLengthMovesTheOtherFields)
{
    // The two numbers are the parts' lengths in order from the line's start.
    DialogSetLineLength dialog(Context(), nullptr, &editor(), 30.0f, 70.0f);
    Ui_SetLineLengthDialog& form = *dialog.GetForm();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Split Line"));
    EXPECT_FALSE(dialog.IsNotchMode());
    EXPECT_TRUE(form.radioSplitLine->isChecked());
    EXPECT_TRUE(form.frame_SplitIntoTwoLines_Inner->isEnabled());
    EXPECT_FALSE(form.frame_SplitWithLength_Inner->isEnabled());
    EXPECT_NEAR(form.spShorterLineLength->value(), 30.0, 1e-3);
    EXPECT_NEAR(form.spLongerLineLength->value(), 70.0, 1e-3);
    EXPECT_NEAR(form.spShorterLineRatio->value(), 30.0, 1e-3);
    EXPECT_NEAR(form.spLongerLineRatio->value(), 70.0, 1e-3);
    EXPECT_NEAR(form.totalLength->value(), 100.0, 1e-3);
    EXPECT_EQ(form.lbShorterLineLength->styleSheet(), QStringLiteral("color : #FFFF00;"));
    // Opening the dialog already places the split point, before any field is touched.
    EXPECT_NEAR(SplitAt(), 30.0f, 1e-3f);

    // setValue() runs the dialog's handler at once: 100 - 60 leaves 40 for the other part, the
    // ratios become 40 and 60, and the point moves to 40.
    form.spLongerLineLength->setValue(60.0);
    EXPECT_NEAR(form.spShorterLineLength->value(), 40.0, 1e-3);
    EXPECT_NEAR(form.spShorterLineRatio->value(), 40.0, 1e-3);
    EXPECT_NEAR(form.spLongerLineRatio->value(), 60.0, 1e-3);
    EXPECT_NEAR(SplitAt(), 40.0f, 1e-3f);

    // A ratio sets the other ratio to the rest, and both lengths.
    form.spShorterLineRatio->setValue(25.0);
    EXPECT_NEAR(form.spLongerLineRatio->value(), 75.0, 1e-3);
    EXPECT_NEAR(form.spShorterLineLength->value(), 25.0, 1e-3);
    EXPECT_NEAR(form.spLongerLineLength->value(), 75.0, 1e-3);
    EXPECT_NEAR(SplitAt(), 25.0f, 1e-3f);
}

TEST_F(SetLineLengthDialogTest, Line1StaysBoundToTheSecondPartWhenThatWasTheShorter)
{
    DialogSetLineLength dialog(Context(), nullptr, &editor(), 70.0f, 30.0f);
    Ui_SetLineLengthDialog& form = *dialog.GetForm();
    EXPECT_NEAR(form.spShorterLineLength->value(), 30.0, 1e-3);
    EXPECT_NEAR(form.spLongerLineLength->value(), 70.0, 1e-3);
    // The shorter part lies at the far end here, from 70 to 100, so the point is at 70 and not at
    // 30.
    EXPECT_NEAR(SplitAt(), 70.0f, 1e-3f);

    // The field keeps its part even when that part becomes the longer one. The second part now
    // takes 80, which puts the point at 100 - 80 = 20, and the fields do not swap.
    form.spShorterLineLength->setValue(80.0);
    EXPECT_NEAR(SplitAt(), 20.0f, 1e-3f);
    EXPECT_NEAR(form.spLongerLineLength->value(), 20.0, 1e-3);
    EXPECT_NEAR(form.spLongerLineRatio->value(), 20.0, 1e-3);
}

TEST_F(SetLineLengthDialogTest, ARefusedValueGoesBackToTheLastAccepted)
{
    DialogSetLineLength dialog(Context(), nullptr, &editor(), 30.0f, 70.0f);
    Ui_SetLineLengthDialog& form = *dialog.GetForm();
    // Accepted while the split is still active. This makes 45 and 55 the values to return to,
    // instead of the opening 30 and 70.
    form.spShorterLineLength->setValue(45.0);
    // Without split lines the editor refuses every place.
    editor().EndLineSplit();
    form.spShorterLineRatio->setValue(10.0);
    // The refused 10 goes back to 45, because 45 of 100 mm is 45 percent.
    EXPECT_NEAR(form.spShorterLineRatio->value(), 45.0, 1e-3);
    EXPECT_NEAR(form.spShorterLineLength->value(), 45.0, 1e-3);
    form.spLongerLineLength->setValue(90.0);
    EXPECT_NEAR(form.spLongerLineLength->value(), 55.0, 1e-3);
    // The two-line form refuses silently, unlike the uniform and by-length forms, which show a
    // message.
    EXPECT_EQ(Messages().Count(), 0);
}

TEST_F(SetLineLengthDialogTest, UniformSplitTakesAtLeastTwoPieces)
{
    DialogSetLineLength dialog(Context(), nullptr, &editor(), 30.0f, 70.0f);
    Ui_SetLineLengthDialog& form = *dialog.GetForm();
    form.radioSplitUniform->click();
    EXPECT_EQ(editor().GetSplitMode(), 2);
    EXPECT_FALSE(form.radioSplitLine->isChecked());
    EXPECT_TRUE(form.frame_UniformSplit_Inner->isEnabled());
    EXPECT_FALSE(form.frame_SplitIntoTwoLines_Inner->isEnabled());
    // One point makes two pieces, the smallest uniform split. The size checks are fatal because
    // the list is indexed afterwards.
    ASSERT_EQ(editor().GetSplitPositions().size(), 1u);

    form.lineSize_SpinBox->setValue(4);
    ASSERT_EQ(editor().GetSplitPositions().size(), 3u);
    // Four pieces need three points, and the first lies at 100 / 4 = 25.
    EXPECT_NEAR(editor().GetSplitPositions()[0].x, 25.0f, 1e-3f);
    form.lineSize_SpinBox->setValue(1);
    // A single piece would be no split, so the field goes back up to 2.
    EXPECT_EQ(form.lineSize_SpinBox->value(), 2);
    EXPECT_EQ(editor().GetSplitPositions().size(), 1u);

    editor().EndLineSplit();
    form.lineSize_SpinBox->setValue(5);
    // The refused 5 returns to the last accepted count, 2.
    EXPECT_EQ(form.lineSize_SpinBox->value(), 2);
    EXPECT_EQ(Messages().Texts(),
              QStringList{QStringLiteral(
                  "The line is too short and cannot be created. Please enter the number of segments again.")});
}

TEST_F(SetLineLengthDialogTest, SplitByLengthPlacesStepsOrPutsTheFieldsBack)
{
    DialogSetLineLength dialog(Context(), nullptr, &editor(), 30.0f, 70.0f);
    Ui_SetLineLengthDialog& form = *dialog.GetForm();
    form.radioSplitLength->click();
    EXPECT_EQ(editor().GetSplitMode(), 1);
    // The length starts out as the shorter part's.
    EXPECT_NEAR(form.lengthOfLine_SpinBox->value(), 30.0, 1e-3);
    // Unfocused fields ask for two segments: one point at the step.
    ASSERT_EQ(editor().GetSplitPositions().size(), 1u);
    EXPECT_NEAR(editor().GetSplitPositions()[0].x, 30.0f, 1e-3f);
    EXPECT_EQ(form.countOfLine_SpinBox->value(), 2);

    form.segDirection_comboBox->setCurrentIndex(1);
    EXPECT_EQ(editor().GetSplitDirection(), 1);
    ASSERT_EQ(editor().GetSplitPositions().size(), 1u);
    // Direction 1 measures from the other end, so the same 30 mm step lands at 100 - 30 = 70.
    EXPECT_NEAR(editor().GetSplitPositions()[0].x, 70.0f, 1e-3f);

    editor().EndLineSplit();
    form.lengthOfLine_SpinBox->setValue(20.0);
    // The refused 20 gives way to the last length that could be placed.
    EXPECT_NEAR(form.lengthOfLine_SpinBox->value(), 30.0, 1e-3);
    EXPECT_EQ(form.countOfLine_SpinBox->value(), 2);
    EXPECT_EQ(Messages().Texts(), QStringList{QStringLiteral(
                                      "The line is too short and cannot be created. Please enter the length again.")});
}

TEST_F(SetLineLengthDialogTest, ALineOfNoLengthOpensAndRefusesASegmentLength)
{
    DialogSetLineLength dialog(Context(), nullptr, &editor(), 0.0f, 0.0f);
    Ui_SetLineLengthDialog& form = *dialog.GetForm();
    // With a total of 0 a ratio would be 0 / 0, which is not a number, so the dialog has to keep
    // that out of its fields.
    EXPECT_TRUE(std::isfinite(form.spShorterLineRatio->value()));
    EXPECT_TRUE(std::isfinite(form.spLongerLineRatio->value()));
    form.radioSplitLength->click();
    EXPECT_EQ(form.countOfLine_SpinBox->value(), 2);
    // Choosing the by-length form tries to place points at once, and on this line that alone
    // brings the message.
    EXPECT_EQ(Messages().Count(), 1);
}

TEST_F(SetLineLengthDialogTest, TheNotchToolRelaxesTheLimits)
{
    // The mode has to be set before the dialog is built, because the limits are expected on
    // opening.
    editor().SetEditMode(EditModeEditNotch, true, false);
    DialogSetLineLength dialog(Context(), nullptr, &editor(), 30.0f, 70.0f);
    EXPECT_TRUE(dialog.IsNotchMode());
    Ui_SetLineLengthDialog& form = *dialog.GetForm();
    // With a minimum of 0, one part may vanish and the point may sit on an end of the line.
    EXPECT_EQ(form.spShorterLineLength->minimum(), 0.0);
    EXPECT_EQ(form.spShorterLineRatio->minimum(), 0.0);
    EXPECT_EQ(form.spShorterLineRatio->maximum(), 100.0);
}

} // namespace
} // namespace QuilvanixTest
