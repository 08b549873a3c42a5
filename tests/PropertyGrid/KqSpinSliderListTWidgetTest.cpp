// The spin box and slider of a value of the selected patterns' list: which
// patterns each step reaches, and the one record of a drag or of a step.
#include <memory>
#include <vector>

#include <QSlider>
#include <QSpinBox>
#include <gtest/gtest.h>

#include "PropertyGrid/KqSpinSliderListT.h"
#include "Source/PatternEditor/UnRe/UnReMultipleOperations.h"
#include "Source/PatternEditor/UnRe/UnReSetPatternListParameter.h"
#include "support/widgets/NumberEditorTest.h"
#include "support/widgets/WidgetEvents.h"

using namespace Quilvane;
using namespace QuilvanixTest;

namespace {

// A value of the list itself, so that the test sees which patterns each
// record names.
using SizeSlider = KqSpinSliderListT<unsigned>;
using SizeRecord = UnReSetPatternListParameter<unsigned>;

class SpinSliderListOverPatterns : public NumberEditorTest {
protected:
    void SetUp() override
    {
        NumberEditorTest::SetUp();
        a = AddPattern(0);
        partner = AddPattern(0);
        b = AddPattern(0);
        a->SetPartner(partner);
        selection.push_back(a);
        selection.push_back(b);
        slider =
            Place(std::make_unique<SizeSlider>(&PatternList::SetCurrentSizeIndex, &PatternList::GetCurrentSizeIndex,
                                               QStringLiteral("Offset"), window.get()));
        slider->SetRange(0, 50);
        selection.SetCurrentSizeIndex(7);
        slider->SetElementsWithList({a, b}, &selection);
    }

    // The list record of the last undo step; null when it holds none.
    const SizeRecord* LastRecord() const
    {
        const UnReFunction* step = garment.editor.GetUndoRecord(garment.editor.GetUndoRecordCount() - 1);
        // The pattern editor files each record as a step of its own.
        if (const auto* group = dynamic_cast<const UnReMultipleOperations*>(step); group && group->Count() == 1)
            step = group->GetChild(0);
        return dynamic_cast<const SizeRecord*>(step);
    }
    // The patterns the last record's list holds, in order.
    std::vector<Shape2D*> RecordedPatterns() const
    {
        const SizeRecord* record = LastRecord();
        if (record == nullptr || record->GetListCount() != 1)
            return {};
        const PatternList list = record->GetList(0);
        return std::vector<Shape2D*>(list.begin(), list.end());
    }

    Pattern* a = nullptr;
    Pattern* partner = nullptr;
    Pattern* b = nullptr;
    PatternList selection{false};
    SizeSlider* slider = nullptr;
};

TEST_F(SpinSliderListOverPatterns, TheRowShowsTheListsValueAndIsNeverMixed)
{
    EXPECT_EQ(slider->spinBox->value(), 7);
    EXPECT_EQ(slider->hSlider->value(), 7);
    EXPECT_FALSE(slider->IsMixed());
}

TEST_F(SpinSliderListOverPatterns, ADragLeavesOneRecordOfThePressedPatternsWithTheirPartnersAfterThem)
{
    slider->hSlider->setSliderDown(true);
    slider->hSlider->setValue(10);
    slider->hSlider->setValue(20);
    EXPECT_EQ(Records(), 0u);
    slider->hSlider->setSliderDown(false);

    ASSERT_EQ(Records(), 1u);
    EXPECT_EQ(RecordedPatterns(), (std::vector<Shape2D*>{a, b, partner}));

    // A release with no drag before it records nothing.
    slider->OnSliderRelease();
    EXPECT_EQ(Records(), 1u);
}

TEST_F(SpinSliderListOverPatterns, AKeyOnTheSliderAndATypedValueMakeOneRecordEachOverEachPatternWithItsPartner)
{
    Key(slider->hSlider, Qt::Key_Right);
    ASSERT_EQ(Records(), 1u);
    EXPECT_EQ(RecordedPatterns(), (std::vector<Shape2D*>{a, partner, b}));
    EXPECT_EQ(slider->spinBox->value(), 8);

    slider->spinBox->setValue(30);
    EXPECT_EQ(slider->hSlider->value(), 30);
    EXPECT_EQ(Records(), 2u);
}

} // namespace
