// The real-value slider of a property row over selected patterns: slider
// positions mapped to real values by the pressure table and back, the real
// value typed exactly, and a drag recorded once with the shown value.
#include <memory>
#include <vector>

#include <QLineEdit>
#include <QSlider>
#include <QSpinBox>
#include <gtest/gtest.h>

#include "PropertyGrid/KqDoubleSpinSlider.h"
#include "support/widgets/NumberEditorTest.h"
#include "support/widgets/WidgetEvents.h"

using namespace Quilvane;
using namespace QuilvanixTest;

namespace {

using PressureSlider = KqDoubleSpinSliderT<Pattern, float>;

// Tests build a row with Slider, drive it through its own child widgets, and then compare the
// patterns' thickness with the slider, the spin box, the real-value line and the number of undo
// records.
class DoubleSpinSliderOverPatterns : public NumberEditorTest {
protected:
    // The range is set before the patterns are shown, so the first position is already held inside
    // it. The real-value row is opened as well, because TypeReal needs lineReal to be there for
    // its click. The test window is the parent of the row.
    PressureSlider* Slider(const std::vector<Pattern*>& patterns, int minimum = -70, int maximum = 70)
    {
        auto* slider =
            Place(std::make_unique<PressureSlider>(QStringLiteral("Pressure"), QStringLiteral("g/mm/s2"), kSetThickness,
                                                   kGetThickness, kSliderPressure, window.get()));
        slider->SetRange(minimum, maximum);
        slider->OnShowRealValue();
        Show(slider, patterns);
        return slider;
    }
    static void Show(PressureSlider* slider, const std::vector<Pattern*>& patterns)
    {
        slider->SetElements(std::vector<Element*>(patterns.begin(), patterns.end()));
    }
    static void TypeReal(PressureSlider* slider, const QString& text)
    {
        // The click gives the line the focus, so that the typing counts as an edit, and Return
        // then commits it.
        Click(slider->lineReal);
        Type(slider->lineReal, text);
        Key(slider->lineReal, Qt::Key_Return);
    }
};

TEST_F(DoubleSpinSliderOverPatterns, APositionWritesTheRealValueOfTheTableAtBothEndsAndInBetween)
{
    struct Case {
        int position;
        float value;
        const char* text;
    };
    Pattern* pattern = AddPattern(0, 0.0f);
    PressureSlider* slider = Slider({pattern});
    // Neighbouring positions differ (0 at the start, then 60, 70, -70, 0), so each setValue emits
    // a change and has to add exactly one record.
    size_t records = 0;
    for (const Case& c :
         {Case{60, 75.0f, "75.00"}, Case{70, 100.0f, "100.00"}, Case{-70, -100.0f, "-100.00"}, Case{0, 0.0f, "0.00"}}) {
        // A step by the keyboard: one record each.
        slider->hSlider->setValue(c.position);
        EXPECT_EQ(pattern->GetSketchThickness(), c.value) << c.position;
        EXPECT_EQ(slider->lineReal->text(), QLatin1String(c.text));
        EXPECT_EQ(slider->spinBox->value(), c.position);
        EXPECT_EQ(Records(), ++records);
    }
}

TEST_F(DoubleSpinSliderOverPatterns, AShownValueSetsThePositionItMapsToAsFarAsTheRangeReaches)
{
    struct Case {
        float value;
        int minimum, maximum, position;
        const char* text;
    };
    // The text keeps the true value while the position is held to the range: 1000 gives 70 in -70
    // to 70. With room up to 100 it gives 89: position 70 stands for 100 and position 80 for about
    // 566.67, some 46.67 per step, and 900 / 46.67 is about 19 steps past 70.
    for (const Case& c : {Case{75.0f, -70, 70, 60, "75.00"}, Case{1000.0f, -70, 70, 70, "1000.00"},
                          Case{1000.0f, 0, 100, 89, "1000.00"}, Case{-100.0f, -70, 70, -70, "-100.00"}}) {
        Pattern* pattern = AddPattern(0, c.value);
        PressureSlider* slider = Slider({pattern}, c.minimum, c.maximum);
        EXPECT_EQ(slider->lineReal->text(), QLatin1String(c.text));
        EXPECT_EQ(slider->hSlider->value(), c.position) << c.value << " in " << c.minimum << " to " << c.maximum;
        EXPECT_EQ(slider->spinBox->value(), c.position);
        // The destructor of a QObject takes the row out of its parent, so the next case starts
        // with a window that no longer holds this one.
        delete slider;
    }
    // Showing a value moves the slider, and that move must not count as an edit, not even where
    // the position was cut to the range.
    EXPECT_EQ(Records(), 0u);
}

TEST_F(DoubleSpinSliderOverPatterns, ATypedRealValueIsWrittenExactlyAndTextThatIsNoNumberIsRefused)
{
    Pattern* pattern = AddPattern(0, 50.0f);
    PressureSlider* slider = Slider({pattern});

    TypeReal(slider, QStringLiteral("1000"));
    EXPECT_EQ(pattern->GetSketchThickness(), 1000.0f);
    // The slider stops at 70, which stands for 100. Were that position written back, the 1000 just
    // typed would be lost.
    EXPECT_EQ(slider->hSlider->value(), 70);
    EXPECT_EQ(Records(), 1u);

    TypeReal(slider, QStringLiteral("abc"));
    EXPECT_EQ(pattern->GetSketchThickness(), 1000.0f);
    // The refused text gives way to the last accepted text as it was typed, without added
    // decimals.
    EXPECT_EQ(slider->lineReal->text(), QStringLiteral("1000"));
    EXPECT_EQ(Records(), 1u);

    // A click in and out without typing is no edit.
    Click(slider->lineReal);
    elsewhere->setFocus();
    EXPECT_EQ(Records(), 1u);

    TypeReal(slider, QStringLiteral("12,5"));
    EXPECT_EQ(pattern->GetSketchThickness(), 12.5f);
    EXPECT_EQ(Records(), 2u);
}

TEST_F(DoubleSpinSliderOverPatterns, ADragWritesTheTablesValuesLiveAndRecordsTheShownValueOnceAtRelease)
{
    Pattern* a = AddPattern(0, 10.0f);
    Pattern* b = AddPattern(0, 20.0f);
    PressureSlider* slider = Slider({a, b}, 0, 100);

    // Between setSliderDown(true) and setSliderDown(false) the slider counts as dragged: moves
    // write to the patterns but leave no record.
    slider->hSlider->setSliderDown(true);
    slider->hSlider->setValue(60);
    slider->hSlider->setValue(80);
    EXPECT_FLOAT_EQ(a->GetSketchThickness(), PhysicalPropertyFromUIValue(80, kSliderPressure));
    EXPECT_EQ(Records(), 0u);
    slider->hSlider->setSliderDown(false);

    EXPECT_EQ(slider->lineReal->text(), QStringLiteral("566.67"));
    // During the drag the patterns hold the table's unrounded value. The release writes the
    // two-decimal value that the line shows, so the stored number and the text agree.
    EXPECT_EQ(Thicknesses({a, b}), (std::vector<float>{566.67f, 566.67f}));
    EXPECT_EQ(Records(), 1u);
    Undo();
    // Undo must reach back to the values from before the drag, not to those written live at
    // position 60.
    EXPECT_EQ(Thicknesses({a, b}), (std::vector<float>{10.0f, 20.0f}));
}

TEST_F(DoubleSpinSliderOverPatterns, EnterOnAnUnchangedPositionGivesItsValueToAMixedSelection)
{
    Pattern* a = AddPattern(0, 75.0f);
    Pattern* b = AddPattern(0, 80.0f);
    PressureSlider* slider = Slider({a, b});
    // The first pattern decides what is shown: 75 maps to position 60, though the second pattern
    // holds 80.
    EXPECT_EQ(slider->spinBox->value(), 60);

    Click(slider->spinBox->findChild<QLineEdit*>());
    Key(slider->spinBox, Qt::Key_Return);
    EXPECT_EQ(Thicknesses({a, b}), (std::vector<float>{75.0f, 75.0f}));
    EXPECT_EQ(Records(), 1u);

    Click(slider->spinBox->findChild<QLineEdit*>());
    Key(slider->spinBox, Qt::Key_Return);
    // After the first Return both patterns hold 75, so the second one finds nothing to change and
    // adds no record.
    EXPECT_EQ(Records(), 1u);

    // A uniform value past the slider's end stays as it is.
    a->SetSketchThickness(1000.0f);
    // Both values lie past the range, so the position shown is 70, which stands for 100. Return
    // must not cut 1000 down to that.
    b->SetSketchThickness(1000.0f);
    Show(slider, {a, b});
    EXPECT_EQ(slider->spinBox->value(), 70);
    Click(slider->spinBox->findChild<QLineEdit*>());
    Key(slider->spinBox, Qt::Key_Return);
    EXPECT_EQ(Thicknesses({a, b}), (std::vector<float>{1000.0f, 1000.0f}));
    EXPECT_EQ(Records(), 1u);
}

TEST_F(DoubleSpinSliderOverPatterns, TheTwoLabelsOpenAndCloseTheRealValueRow)
{
    Pattern* pattern = AddPattern(0, 1.0f);
    PressureSlider* slider = Slider({pattern});
    // Slider opens the real-value row, so the test closes it first to begin from the closed state.
    slider->OnHideRealValue();
    EXPECT_TRUE(slider->lineReal->isHidden());
    EXPECT_TRUE(slider->lbPropertyScale->isHidden());

    // The press alone switches the row; no release is sent. isHidden tells whether the label
    // itself was hidden, whatever the state of its parents.
    SendMouse(slider->lbOpen, QEvent::MouseButtonPress, Qt::LeftButton);
    EXPECT_FALSE(slider->lineReal->isHidden());
    EXPECT_FALSE(slider->lbRealNone->isHidden());
    EXPECT_EQ(slider->lbPropertyScale->text(), QStringLiteral("g/mm/s2"));
    EXPECT_TRUE(slider->lbOpen->isHidden());

    SendMouse(slider->lbClose, QEvent::MouseButtonPress, Qt::LeftButton);
    EXPECT_TRUE(slider->lineReal->isHidden());
    EXPECT_FALSE(slider->lbOpen->isHidden());
}

} // namespace
