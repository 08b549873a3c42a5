// The per-segment spin box and slider row: a drag as one step back to the
// press, key steps without a record, a typed value as one step.
#include <gtest/gtest.h>

#include <vector>

#include "support/widgets/SegmentedPatterns.h"

using namespace Quilvane;
using QuilvanixTest::EditedPattern;
using QuilvanixTest::SegmentEditorsTest;
using QuilvanixTest::SegmentedPattern;

TEST_F(SegmentEditorsTest, ADragIsOneStepBackToThePressAndKeysLeaveNoRecord)
{
    // The segments now hold 10 and 20, so the row is mixed and shows the first value, and an undo
    // has to bring back a whole list, not one number.
    first.segments[1].strength = 20;
    auto slider = MakeStrength();
    slider->SetElements({&first});
    EXPECT_TRUE(slider->IsMixed());
    EXPECT_EQ(slider->spinBox->value(), 10);
    EXPECT_EQ(slider->hSlider->value(), 10);

    slider->hSlider->setSliderDown(true);
    slider->hSlider->setValue(25);
    EXPECT_EQ(first.GetStrength(), (std::vector<int>{25, 25}));
    slider->hSlider->setValue(40);
    EXPECT_EQ(slider->spinBox->value(), 40);
    EXPECT_EQ(Records(), 0u) << "no record during the drag";
    // Only the release makes a record, and its old lists are those of the press: the undo skips 25
    // and gives the first pattern 10 and 20 again, and its twin 10 and 10.
    slider->hSlider->setSliderDown(false);
    EXPECT_EQ(first.GetStrength(), (std::vector<int>{40, 40}));
    EXPECT_EQ(twin.GetStrength(), (std::vector<int>{40, 40}));
    ASSERT_EQ(Records(), 1u);
    editor.Undo();
    EXPECT_EQ(first.GetStrength(), (std::vector<int>{10, 20}));
    EXPECT_EQ(twin.GetStrength(), (std::vector<int>{10, 10}));

    ASSERT_EQ(Records(), 0u);
    // The undo put the model back to 10 and 20. Handing the element over again makes the row start
    // from 10, so the single step lands on 11.
    slider->SetElements({&first});
    slider->hSlider->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(first.GetStrength(), (std::vector<int>{11, 11}));
    EXPECT_EQ(Records(), 0u) << "a key step writes without a record";

    slider->spinBox->setValue(50);
    EXPECT_EQ(first.GetStrength(), (std::vector<int>{50, 50}));
    EXPECT_EQ(slider->hSlider->value(), 50);
    EXPECT_EQ(Records(), 1u) << "a typed value is one step";
}
