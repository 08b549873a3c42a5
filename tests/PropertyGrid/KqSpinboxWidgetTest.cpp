// The integer field of a property row over selected patterns: what it
// commits when the user types, presses Return, Enter or Escape, and when the
// wheel is allowed to step it.
#include <memory>
#include <vector>

#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <gtest/gtest.h>

#include "PropertyGrid/KqSpinbox.h"
#include "Source/Ingredient/Material/ColorAndStyleSheet.h"
#include "support/widgets/NumberEditorTest.h"
#include "support/widgets/WidgetEvents.h"

using namespace Quilvane;
using namespace QuilvanixTest;

namespace {

using PercentField = KqSpinboxT<Pattern, int>;

// Puts an integer field for the percent over a list of patterns and gives the tests a click that
// reaches the line edit inside the spin box.
class SpinboxOverPatterns : public NumberEditorTest {
protected:
    // The field over the patterns, as the page hands them over.
    PercentField* Field(const std::vector<Pattern*>& patterns)
    {
        auto* field =
            Place(std::make_unique<PercentField>(kSetPercent, kGetPercent, QStringLiteral("Percent"), window.get()));
        // The range is set before the elements arrive, because a spin box clamps to its range and
        // the default of QSpinBox, 0 to 99, would turn a negative value into 0.
        field->spinBox->setRange(-99, 99);
        field->SetElements(std::vector<Element*>(patterns.begin(), patterns.end()));
        return field;
    }

    // A click into the text, which gives the focus and selects it all.
    static void ClickIn(PercentField* field) { Click(field->spinBox->findChild<QLineEdit*>()); }
};

// The click selects the whole text, so accepted letters would replace the 2. They are refused,
// Return finds the value unchanged, and over a single pattern that makes no record.
TEST_F(SpinboxOverPatterns, TypedTextThatIsNoNumberIsRefusedAndTheFieldShowsItsValueAgain)
{
    Pattern* pattern = AddPattern(2);
    PercentField* field = Field({pattern});
    ClickIn(field);
    Type(field->spinBox, QStringLiteral("abc"));
    Key(field->spinBox, Qt::Key_Return);

    EXPECT_EQ(field->spinBox->text(), QStringLiteral("2"));
    EXPECT_EQ(pattern->GetShaveOffPercent(), 2);
    EXPECT_EQ(Records(), 0u);
}

TEST_F(SpinboxOverPatterns, ReturnCommitsATypedValueAsOneRecordAndEscapeRestoresTheValueFromFocusIn)
{
    Pattern* a = AddPattern(2);
    Pattern* b = AddPattern(2);
    PercentField* field = Field({a, b});
    int finished = 0;
    QObject::connect(field, &KqPropertyWidget::kqEditingFinished, [&finished] { ++finished; });

    ClickIn(field);
    Type(field->spinBox, QStringLiteral("7"));
    Key(field->spinBox, Qt::Key_Escape);
    EXPECT_EQ(field->spinBox->text(), QStringLiteral("2"));
    // Moving the focus away is the check on Escape: had the typed 7 stayed in the field, leaving
    // it could still have committed it.
    elsewhere->setFocus();
    EXPECT_EQ(Records(), 0u);

    ClickIn(field);
    Type(field->spinBox, QStringLiteral("7"));
    Key(field->spinBox, Qt::Key_Return);
    EXPECT_EQ(Percents({a, b}), (std::vector<int>{7, 7}));
    EXPECT_EQ(Records(), 1u);
    // The count covers the whole test so far, so neither the Escape nor the loss of focus after it
    // reported a finished edit.
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(field->spinBox->hasFocus());

    Undo();
    EXPECT_EQ(Percents({a, b}), (std::vector<int>{2, 2}));
}

TEST_F(SpinboxOverPatterns, EnterOnAnUnchangedValueGivesTheShownValueToAMixedSelectionOnly)
{
    Pattern* a = AddPattern(2);
    Pattern* b = AddPattern(5);
    Pattern* c = AddPattern(2);
    PercentField* field = Field({a, b, c});
    EXPECT_EQ(field->spinBox->value(), 2);
    // The colour is read from the shared style object, so the check follows the palette instead of
    // repeating a colour of its own.
    const QString mixed = ColorAndStyleSheet::GetInstance()->fontInputBoxErrorColor;
    EXPECT_TRUE(field->LabelWidget()->styleSheet().contains(mixed)) << field->LabelWidget()->styleSheet().toStdString();

    ClickIn(field);
    // Nothing was typed, but the selection is mixed, so Enter gives the shown 2 to the pattern
    // that held 5. The same key over a uniform selection writes nothing.
    Key(field->spinBox, Qt::Key_Enter);
    EXPECT_EQ(Percents({a, b, c}), (std::vector<int>{2, 2, 2}));
    EXPECT_EQ(Records(), 1u);

    // Now uniform: nothing to re-apply.
    ClickIn(field);
    Key(field->spinBox, Qt::Key_Enter);
    EXPECT_EQ(Records(), 1u);

    Undo();
    EXPECT_EQ(Percents({a, b, c}), (std::vector<int>{2, 5, 2}));
}

TEST_F(SpinboxOverPatterns, EnterOnASingleElementWithItsOwnValueWritesNothing)
{
    Pattern* pattern = AddPattern(4);
    PercentField* field = Field({pattern});
    ClickIn(field);
    Key(field->spinBox, Qt::Key_Return);
    EXPECT_EQ(Records(), 0u);
}

// A click into the text arms the wheel and the mouse leaving the spin box disarms it. In between,
// 120 units make one step of 1.
TEST_F(SpinboxOverPatterns, TheWheelStepsTheFieldOnlyAfterAClickIntoItAndUntilTheMouseLeaves)
{
    Pattern* pattern = AddPattern(2);
    PercentField* field = Field({pattern});
    // At rest the wheel goes on to the page.
    EXPECT_FALSE(Wheel(field->spinBox, 120));
    EXPECT_EQ(pattern->GetShaveOffPercent(), 2);

    ClickIn(field);
    EXPECT_TRUE(Wheel(field->spinBox, 120));
    EXPECT_EQ(pattern->GetShaveOffPercent(), 3);
    EXPECT_EQ(Records(), 1u);
    // Half notches add up, as a touchpad sends them.
    Wheel(field->spinBox, 60);
    EXPECT_EQ(pattern->GetShaveOffPercent(), 3);
    Wheel(field->spinBox, 60);
    EXPECT_EQ(pattern->GetShaveOffPercent(), 4);
    // Two notches down arrive in one event and make one record, 4 to 2. With the first notch and
    // the pair of halves, which recorded only when complete, that makes three.
    Wheel(field->spinBox, -240);
    EXPECT_EQ(pattern->GetShaveOffPercent(), 2);
    EXPECT_EQ(Records(), 3u);

    Leave(field->spinBox);
    EXPECT_FALSE(Wheel(field->spinBox, 120));
    EXPECT_EQ(pattern->GetShaveOffPercent(), 2);
}

// Only the click that brings the focus selects the text; a second one drops the selection, so that
// the cursor can be placed. The two icon labels swap with the focus, and exactly one of them is
// unhidden at a time.
TEST_F(SpinboxOverPatterns, TheFirstClickSelectsTheTextAndTheIconShowsTheEditing)
{
    Pattern* pattern = AddPattern(12);
    PercentField* field = Field({pattern});
    auto* edit = field->spinBox->findChild<QLineEdit*>();
    EXPECT_FALSE(field->lbNone->isHidden());
    EXPECT_TRUE(field->lbEdit->isHidden());
    EXPECT_FALSE(field->lbNone->pixmap().isNull());

    ClickIn(field);
    EXPECT_EQ(edit->selectedText(), QStringLiteral("12"));
    EXPECT_TRUE(field->lbNone->isHidden());
    EXPECT_FALSE(field->lbEdit->isHidden());
    Click(edit);
    EXPECT_FALSE(edit->hasSelectedText());

    elsewhere->setFocus();
    EXPECT_FALSE(field->lbNone->isHidden());
    EXPECT_TRUE(field->lbEdit->isHidden());
}

} // namespace
