// The spin box and slider of a property row over selected patterns: a drag
// is one undo record from press to release, while a key on the slider, a
// click into its groove and a value typed into the spin box each make one.
#include <memory>
#include <vector>

#include <QImage>
#include <QLineEdit>
#include <QSlider>
#include <QSpinBox>
#include <gtest/gtest.h>

#include "PropertyGrid/KqSpinSlider.h"
#include "support/widgets/NumberEditorTest.h"
#include "support/widgets/WidgetEvents.h"

using namespace Quilvane;
using namespace QuilvanixTest;

namespace {

using PercentSlider = KqSpinSliderT<Pattern, int>;

// Builds the row over a list of patterns in the fixture's window and counts the argument-free
// SliderChanged signals. The default row edits the fold percent as an integer from 0 to 360.
class SpinSliderOverPatterns : public NumberEditorTest {
protected:
    PercentSlider* Slider(const std::vector<Pattern*>& patterns)
    {
        auto* slider = Place(
            std::make_unique<PercentSlider>(kSetPercent, kGetPercent, QStringLiteral("Fold Angle"), window.get()));
        slider->SetRange(0, 360);
        slider->resize(300, 75);
        slider->SetElements(std::vector<Element*>(patterns.begin(), patterns.end()));
        // The signal is overloaded, so qOverload picks the form without arguments. The connection
        // comes after SetElements, so that loading the first values is not counted.
        QObject::connect(slider, qOverload<>(&KqPropertyWidget::SliderChanged), [this] { ++sliderSignals; });
        return slider;
    }

    // A drag of the handle as QSlider reports one: press, moves, release.
    static void Drag(PercentSlider* slider, const std::vector<int>& positions)
    {
        slider->hSlider->setSliderDown(true);
        for (int position : positions)
            slider->hSlider->setValue(position);
        slider->hSlider->setSliderDown(false);
    }

    int sliderSignals = 0;
};

// The patterns start at 90 and 45, so a record that kept one common old value would fail the undo.
// The row shows 90, the value of the first pattern.
TEST_F(SpinSliderOverPatterns, ADragWritesLiveAndLeavesOneRecordThatRestoresEachPatternsValueAtThePress)
{
    Pattern* a = AddPattern(90);
    Pattern* b = AddPattern(45);
    PercentSlider* slider = Slider({a, b});
    EXPECT_EQ(slider->hSlider->value(), 90);

    slider->hSlider->setSliderDown(true);
    slider->hSlider->setValue(100);
    EXPECT_EQ(Percents({a, b}), (std::vector<int>{100, 100}));
    EXPECT_EQ(slider->spinBox->value(), 100);
    slider->hSlider->setValue(120);
    // Both moves have already reached the patterns at this point, yet the history is still empty;
    // the record appears with the release.
    EXPECT_EQ(Records(), 0u);
    slider->hSlider->setSliderDown(false);

    EXPECT_EQ(Percents({a, b}), (std::vector<int>{120, 120}));
    EXPECT_EQ(Records(), 1u);
    // Four is the total for this sequence of one press, two moves and one release.
    EXPECT_EQ(sliderSignals, 4);
    Undo();
    EXPECT_EQ(Percents({a, b}), (std::vector<int>{90, 45}));
    editor().Redo();
    EXPECT_EQ(Percents({a, b}), (std::vector<int>{120, 120}));
}

// Each of these three actions changes the value without a press and release of the handle, so each
// has to bring its own record.
TEST_F(SpinSliderOverPatterns, AKeyOnTheSliderAndAClickIntoItsGrooveMakeOneRecordEach)
{
    Pattern* a = AddPattern(10);
    Pattern* b = AddPattern(20);
    PercentSlider* slider = Slider({a, b});
    Click(slider->hSlider);
    // Where a click into the groove takes the handle depends on the widget style, so the value is
    // read back and the later checks are relative to it.
    const int afterClick = slider->hSlider->value();
    EXPECT_NE(afterClick, 10) << "the click into the groove did not step the slider";
    EXPECT_EQ(Percents({a, b}), (std::vector<int>{afterClick, afterClick}));
    EXPECT_EQ(Records(), 1u);

    Key(slider->hSlider, Qt::Key_Right);
    Key(slider->hSlider, Qt::Key_PageUp);
    EXPECT_EQ(Records(), 3u);
    // Right adds the single step of 1 and Page Up the page step of 36, a tenth of the range of
    // 360.
    EXPECT_EQ(a->GetShaveOffPercent(), afterClick + 1 + 36);
    EXPECT_EQ(slider->spinBox->value(), afterClick + 1 + 36);

    // Three records need three undos. The last one returns the patterns to 10 and 20, although
    // every write since then gave both the same value.
    Undo();
    Undo();
    Undo();
    EXPECT_EQ(Percents({a, b}), (std::vector<int>{10, 20}));
}

TEST_F(SpinSliderOverPatterns, ATypedValueMovesTheSliderWithOneRecordAndEnterOnItReappliesOverAMixedSelection)
{
    Pattern* a = AddPattern(90);
    Pattern* b = AddPattern(45);
    PercentSlider* slider = Slider({a, b});
    Click(slider->spinBox->findChild<QLineEdit*>());
    Type(slider->spinBox, QStringLiteral("45"));
    Key(slider->spinBox, Qt::Key_Return);
    EXPECT_EQ(slider->hSlider->value(), 45);
    EXPECT_EQ(Percents({a, b}), (std::vector<int>{45, 45}));
    // The first pattern goes from 90 to 45 while the second already held 45; the commit is still
    // one record for the selection.
    EXPECT_EQ(Records(), 1u);

    // Enter again, unchanged, over a uniform selection: nothing.
    Click(slider->spinBox->findChild<QLineEdit*>());
    Key(slider->spinBox, Qt::Key_Enter);
    EXPECT_EQ(Records(), 1u);

    // The model is changed behind the row, so SetElements has to run again before the row knows
    // that it holds 30 and 45. Enter then writes the shown 30 over the 45, though the text was not
    // edited.
    a->SetShaveOffPercent(30);
    slider->SetElements({a, b});
    Click(slider->spinBox->findChild<QLineEdit*>());
    Key(slider->spinBox, Qt::Key_Enter);
    EXPECT_EQ(Percents({a, b}), (std::vector<int>{30, 30}));
    EXPECT_EQ(Records(), 2u);
}

// A false result from Wheel means that the row left the event to its parent, which lets the page
// scroll when the mouse merely passes over the row.
TEST_F(SpinSliderOverPatterns, TheWheelReachesThePageUntilTheFieldIsClickedAndNeverMovesTheSliderItself)
{
    Pattern* pattern = AddPattern(10);
    PercentSlider* slider = Slider({pattern});
    EXPECT_FALSE(Wheel(slider->hSlider, 120));
    EXPECT_FALSE(Wheel(slider->spinBox, 120));
    EXPECT_EQ(pattern->GetShaveOffPercent(), 10);

    Click(slider->spinBox->findChild<QLineEdit*>());
    // The click was into the spin box, but it lets the wheel act over the slider as well. One
    // event of 240 is two notches of 120, so 10 becomes 12 in a single record.
    EXPECT_TRUE(Wheel(slider->hSlider, 240));
    EXPECT_EQ(pattern->GetShaveOffPercent(), 12);
    EXPECT_EQ(slider->hSlider->value(), 12);
    EXPECT_EQ(Records(), 1u);
}

// The row works in integers even for a float property: 2.75 is shown as 2, and one step to the
// right writes 3.0, not 3.75.
TEST_F(SpinSliderOverPatterns, ARealPropertyShowsItsValueTruncatedAndTakesTheSlidersInteger)
{
    Pattern* pattern = AddPattern(0, 2.75f);
    auto* slider = Place(std::make_unique<KqSpinSliderT<Pattern, float>>(kSetThickness, kGetThickness,
                                                                         QStringLiteral("Thickness"), window.get()));
    slider->SetRange(0, 10);
    slider->SetElements({pattern});
    EXPECT_EQ(slider->spinBox->value(), 2);
    Key(slider->hSlider, Qt::Key_Right);
    EXPECT_EQ(pattern->GetSketchThickness(), 3.0f);
    EXPECT_EQ(Records(), 1u);
}

TEST(SpinSliderRange, ThePageStepIsATenthOfTheRangeTruncated)
{
    struct Case {
        int minimum, maximum, pageStep;
    };
    // The step comes from the width of the range, not from its maximum: 1 to 100 is 99 wide and
    // gives 9, -70 to 70 is 140 wide and gives 14, and a width of 5 gives 0.
    for (const Case& c : {Case{0, 5, 0}, Case{1, 100, 9}, Case{0, 360, 36}, Case{-70, 70, 14}}) {
        KqSpinSlider<Pattern, int> slider(QStringLiteral("Percent"), nullptr);
        slider.SetRange(c.minimum, c.maximum);
        EXPECT_EQ(slider.hSlider->pageStep(), c.pageStep) << c.minimum << " to " << c.maximum;
        EXPECT_EQ(slider.spinBox->minimum(), c.minimum);
        EXPECT_EQ(slider.spinBox->maximum(), c.maximum);
    }
}

// This form is built without a getter and a setter. It still accepts elements, but the pattern
// keeps its 10 through a drag and a change in the spin box.
TEST_F(SpinSliderOverPatterns, TheUnboundFormKeepsSpinBoxAndSliderInStepAndWritesNothing)
{
    Pattern* pattern = AddPattern(10);
    auto* slider = Place(std::make_unique<KqSpinSlider<Pattern, int>>(QStringLiteral("Percent"), window.get()));
    slider->SetRange(0, 100);
    slider->SetElements({pattern});
    int signals = 0;
    QObject::connect(slider, qOverload<>(&KqPropertyWidget::SliderChanged), [&signals] { ++signals; });

    slider->hSlider->setSliderDown(true);
    slider->hSlider->setValue(40);
    slider->hSlider->setSliderDown(false);
    EXPECT_EQ(slider->spinBox->value(), 40);
    slider->spinBox->setValue(25);
    EXPECT_EQ(slider->hSlider->value(), 25);
    // Two is the total for the whole sequence: a drag with one move, then one change of the spin
    // box.
    EXPECT_EQ(signals, 2);
    EXPECT_EQ(pattern->GetShaveOffPercent(), 10);
    EXPECT_EQ(Records(), 0u);
}

TEST(SpinSliderForm, TheEditorBuildsTheSharedFormWithItsObjectNamesSizesAndRestingLook)
{
    KqSpinSlider<Pattern, int> editor(QStringLiteral("Fold Strength"), nullptr);
    EXPECT_EQ(editor.objectName(), QStringLiteral("KqSpinSlider"));
    EXPECT_EQ(editor.spinBox->objectName(), QStringLiteral("spinBox"));
    EXPECT_EQ(editor.spinBox->minimumSize(), QSize(81, 22));
    EXPECT_EQ(editor.spinBox->maximumSize(), QSize(81, 22));
    EXPECT_EQ(editor.hSlider->objectName(), QStringLiteral("hSlider"));
    EXPECT_EQ(editor.hSlider->maximumHeight(), 22);
    EXPECT_EQ(editor.hSlider->orientation(), Qt::Horizontal);
    EXPECT_EQ(editor.labelNone->objectName(), QStringLiteral("labelNone"));
    // isHidden reports the widget's own flag. The editor is never shown here, so isVisible would
    // be false for both labels and could not tell them apart.
    EXPECT_FALSE(editor.labelNone->isHidden());
    EXPECT_TRUE(editor.labelModif->isHidden());
    EXPECT_EQ(editor.LabelWidget()->text(), QStringLiteral("Fold Strength"));
    EXPECT_TRUE(editor.hSlider->styleSheet().contains(QStringLiteral("ui_control_hor_bar_2.svg")));
    // A style sheet that names a missing image fails silently, so the images are loaded from the
    // resources directly; QImage is null when the path does not resolve or the format cannot be
    // read.
    for (const char* image : {"Common/ui_control_hor_bar_2.svg", "Common/ui_control_ver_bar_2.svg"})
        EXPECT_FALSE(QImage(QStringLiteral(":/Quilvanix/Resources/") + QLatin1String(image)).isNull()) << image;
}

} // namespace
