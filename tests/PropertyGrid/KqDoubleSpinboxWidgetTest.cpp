// The real-number field of a property row over selected patterns: typed
// numbers with either decimal separator, the refusal of text and of zero,
// the re-apply over a mixed selection and the two signals of a commit.
#include <memory>
#include <vector>

#include <QImage>
#include <QLineEdit>
#include <gtest/gtest.h>

#include "PropertyGrid/KqDoubleSpinbox.h"
#include "support/TestEnvironment.h"
#include "support/widgets/NumberEditorTest.h"
#include "support/widgets/WidgetEvents.h"

using namespace Quilvane;
using namespace QuilvanixTest;

namespace {

using ThicknessField = KqDoubleSpinboxT<Pattern, float>;

// Tests type into the spin box of the field, then check the patterns, the records and which of the
// two finishing signals came.
class DoubleSpinboxOverPatterns : public NumberEditorTest {
protected:
    // The signals are connected after SetElements, so whatever the first refresh may emit is not
    // counted. The lambdas write to this fixture, which therefore has to outlive the emitting of
    // signals.
    ThicknessField* Field(const std::vector<Pattern*>& patterns, bool allowZero = true)
    {
        auto* field = Place(std::make_unique<ThicknessField>(kSetThickness, kGetThickness, allowZero,
                                                             QStringLiteral("Thickness"), window.get()));
        field->SetElements(std::vector<Element*>(patterns.begin(), patterns.end()));
        QObject::connect(field, &KqPropertyWidget::kqEditingFinished, [this] { ++finished; });
        QObject::connect(field, &KqPropertyWidget::kqEditingFinishedWithChanges, [this] { ++finishedWithChanges; });
        return field;
    }

    static void TypeIn(ThicknessField* field, const QString& text)
    {
        // The click goes to the inner line edit, where a user's click on the number lands. It
        // starts the edit, and the value at that moment is the one later commits are compared
        // with.
        Click(field->doubleSpinBox->findChild<QLineEdit*>());
        Type(field->doubleSpinBox, text);
    }

    // A commit raises one of these two: finishedWithChanges when the value differs from the one at
    // focus-in, finished when it is the same again.
    int finished = 0;
    int finishedWithChanges = 0;
};

TEST_F(DoubleSpinboxOverPatterns, TextThatIsNoNumberIsRefusedAndACommaCountsAsTheDecimalPoint)
{
    Pattern* pattern = AddPattern(0, 1.5f);
    ThicknessField* field = Field({pattern});

    TypeIn(field, QStringLiteral("abc"));
    Key(field->doubleSpinBox, Qt::Key_Return);
    // The refused text is replaced by the stored value with its two decimals, and the pattern and
    // the records stay as they were.
    EXPECT_EQ(field->doubleSpinBox->text(), QStringLiteral("1.50"));
    EXPECT_EQ(pattern->GetSketchThickness(), 1.5f);
    EXPECT_EQ(Records(), 0u);

    TypeIn(field, QStringLiteral("2,25"));
    Key(field->doubleSpinBox, Qt::Key_Return);
    EXPECT_EQ(pattern->GetSketchThickness(), 2.25f);
    EXPECT_EQ(field->doubleSpinBox->text(), QStringLiteral("2.25"));
    EXPECT_EQ(Records(), 1u);
    // Still one after two Returns: the refused text did not count as a change, the accepted 2.25
    // did.
    EXPECT_EQ(finishedWithChanges, 1);
}

TEST_F(DoubleSpinboxOverPatterns, AZeroIsRefusedWithAMessageWhereThePropertyTakesNoneAndANegativeValueIsTaken)
{
    Pattern* pattern = AddPattern(0, 3.0f);
    // With allowZero false a zero is turned down: the old 3 comes back into the field, nothing is
    // recorded and one message appears.
    ThicknessField* field = Field({pattern}, false);

    TypeIn(field, QStringLiteral("0"));
    Key(field->doubleSpinBox, Qt::Key_Return);
    EXPECT_EQ(pattern->GetSketchThickness(), 3.0f);
    EXPECT_EQ(field->doubleSpinBox->value(), 3.0);
    EXPECT_EQ(Records(), 0u);
    ASSERT_EQ(Messages().Count(), 1);
    EXPECT_EQ(Messages().Last().text, QStringLiteral("Input a value higher than 0."));

    TypeIn(field, QStringLiteral("-2"));
    Key(field->doubleSpinBox, Qt::Key_Return);
    EXPECT_EQ(pattern->GetSketchThickness(), -2.0f);
    EXPECT_EQ(Records(), 1u);
    // The count stays at the one message from the zero, as -2 passes without a message.
    EXPECT_EQ(Messages().Count(), 1);
}

TEST_F(DoubleSpinboxOverPatterns, EnterOnAnUnchangedValueGivesTheShownValueToAMixedSelectionOnly)
{
    Pattern* a = AddPattern(0, 0.5f);
    Pattern* b = AddPattern(0, 0.75f);
    ThicknessField* field = Field({a, b});

    Click(field->doubleSpinBox->findChild<QLineEdit*>());
    Key(field->doubleSpinBox, Qt::Key_Enter);
    // The field shows the first pattern's 0.5, and Enter gives that number to the second pattern
    // although nothing was typed.
    EXPECT_EQ(Thicknesses({a, b}), (std::vector<float>{0.5f, 0.5f}));
    EXPECT_EQ(Records(), 1u);

    // Values that differ only past the shown decimals are the shown value.
    a->SetSketchThickness(0.501f);
    field->SetElements({a, b});
    Click(field->doubleSpinBox->findChild<QLineEdit*>());
    Key(field->doubleSpinBox, Qt::Key_Enter);
    // 0.501 and 0.5 both read 0.50, so the selection counts as uniform at the shown precision.
    // Enter then writes nothing, and the count stays at the one record from before.
    EXPECT_EQ(Records(), 1u);
}

TEST_F(DoubleSpinboxOverPatterns, ACommitOfAnotherValueSignalsChangesAndOneBackToTheFocusInValueDoesNot)
{
    Pattern* pattern = AddPattern(0, 1.0f);
    ThicknessField* field = Field({pattern});
    Click(field->doubleSpinBox->findChild<QLineEdit*>());
    Key(field->doubleSpinBox, Qt::Key_Up);
    EXPECT_EQ(pattern->GetSketchThickness(), 2.0f);
    Key(field->doubleSpinBox, Qt::Key_Down);
    EXPECT_EQ(pattern->GetSketchThickness(), 1.0f);
    // The value at focus-in is 1 and does not move with a commit. Up gives 2, which differs and
    // signals changes; Down gives 1 again and signals the plain finish. Both steps still write to
    // the pattern and add a record each.
    EXPECT_EQ(finishedWithChanges, 1);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(Records(), 2u);
}

TEST_F(DoubleSpinboxOverPatterns, TheWheelStepsOnlyWhileEditedAndAHalfNotchSignalsWithoutAStep)
{
    Pattern* pattern = AddPattern(0, 1.0f);
    ThicknessField* field = Field({pattern});
    // Without the focus the wheel event is left unhandled, so scrolling a page over the field does
    // not alter the value.
    EXPECT_FALSE(Wheel(field->doubleSpinBox, 120));
    EXPECT_EQ(pattern->GetSketchThickness(), 1.0f);

    Click(field->doubleSpinBox->findChild<QLineEdit*>());
    // A full notch of the wheel is 120, so 60 is half of one: the event is taken and signalled,
    // but the value stays.
    EXPECT_TRUE(Wheel(field->doubleSpinBox, 60));
    EXPECT_EQ(pattern->GetSketchThickness(), 1.0f);
    EXPECT_EQ(finishedWithChanges, 1);
    Wheel(field->doubleSpinBox, -240);
    // -240 is two notches, from 1 down to -1. The earlier 60 is not carried over: 60 - 240 = -180
    // would hold one whole notch only. The two steps together make one record.
    EXPECT_EQ(pattern->GetSketchThickness(), -1.0f);
    EXPECT_EQ(Records(), 1u);
}

TEST(DoubleSpinboxForm, TheEditorBuildsTheSharedFormWithItsObjectNamesSizesAndIdleIcon)
{
    KqDoubleSpinbox<Pattern, float> editor(QStringLiteral("Weight"), nullptr);
    EXPECT_EQ(editor.objectName(), QStringLiteral("KqDoubleSpinbox"));
    EXPECT_EQ(editor.doubleSpinBox->objectName(), QStringLiteral("doubleSpinBox"));
    EXPECT_EQ(editor.doubleSpinBox->minimumSize(), QSize(83, 22));
    EXPECT_EQ(editor.doubleSpinBox->maximumSize(), QSize(83, 22));
    EXPECT_EQ(editor.doubleSpinBox->focusPolicy(), Qt::ClickFocus);
    // Without keyboard tracking the spin box reports a typed value when the edit is committed, not
    // at each key.
    EXPECT_FALSE(editor.doubleSpinBox->keyboardTracking());
    EXPECT_EQ(editor.lbNone->objectName(), QStringLiteral("lbNone"));
    EXPECT_EQ(editor.lbEdit->maximumSize(), QSize(19, 19));
    EXPECT_EQ(editor.LabelWidget()->text(), QStringLiteral("Weight"));
    EXPECT_TRUE(editor.boxCheck->isHidden());
    EXPECT_FALSE(editor.lbNone->isHidden());
    EXPECT_TRUE(editor.lbEdit->isHidden());
    EXPECT_EQ(editor.doubleSpinBox->buttonSymbols(), QAbstractSpinBox::NoButtons);
    // An image that loads as null would mean that the resource is absent or cannot be decoded.
    for (const char* icon : {"icon_adjust_none.svg", "icon_adjust_over.svg"})
        EXPECT_FALSE(QImage(QStringLiteral(":/Quilvanix/Resources/Property/") + QLatin1String(icon)).isNull()) << icon;
}

} // namespace
