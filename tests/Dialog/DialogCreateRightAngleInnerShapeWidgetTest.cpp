// The angled internal line dialog over a real pattern editor: the first
// preview's values, the rows each kind and shape show, the display unit,
// and a segment of no length.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QSlider>

#include "Dialog/DialogCreateRightAngleInnerShape.h"
#include "Source/Common/LengthUnit.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/Point.h"
#include "support/View2DCommandTest.h"
#include "ui_DialogCreateRightAngleInnerShape.h"

using namespace Quilvane;

namespace QuilvanixTest {
namespace {

DialogContext Context()
{
    return {Library::GetInstance(), nullptr, nullptr};
}

class UnitScope {
public:
    explicit UnitScope(int unit) : saved(Library::GetInstance()->GetCurrentUnitRef())
    {
        Library::GetInstance()->SetUnitCode(unit);
    }
    ~UnitScope() { Library::GetInstance()->SetUnitCode(saved); }

private:
    int saved;
};

class RightAngleDialogTest : public View2DCommandTest {
protected:
    void SetUp() override
    {
        View2DCommandTest::SetUp();
        // 100 by 50, its bottom edge the first line.
        pattern = AddPattern(0.0f);
        editor().SetCurrentShape(pattern);
        pattern->SetPickedLine(pattern->GetLineList()[0]);
    }
    void TearDown() override
    {
        editor().SetCurrentShape(nullptr);
        View2DCommandTest::TearDown();
    }

    Pattern* pattern = nullptr;
};

TEST_F(RightAngleDialogTest, AFirstRunShowsTheDefaultsAndTheExtendedLength)
{
    DialogCreateRightAngleInnerShape dialog(Context(), nullptr, &editor(), 0, false, false);
    Ui_DialogCreateRightAngleInnerShape& form = *dialog.GetForm();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Add Perpendicular Internal Line"));
    EXPECT_DOUBLE_EQ(form.angle_SpinBox->value(), 90.0);
    EXPECT_EQ(form.distance_slider->value(), 50);
    EXPECT_TRUE(form.extend_checkBox->isChecked());
    EXPECT_NEAR(form.length_doubleSpinBox->value(), 50.0, 1e-2);
    EXPECT_NEAR(form.distance_doubleSpinBox->value(), 50.0, 1e-2);
    EXPECT_TRUE(form.segment_checkBox->isHidden());
    EXPECT_TRUE(form.reverse_checkBox->isHidden());
    EXPECT_EQ(dialog.size(), QSize(348, 197));

    // The angle turns the preview; the remembered values stay as they were.
    form.angle_SpinBox->setValue(0.0);
    EXPECT_TRUE(dialog.GetParameters().extend);
    EXPECT_NEAR(dialog.GetParameters().length, 50.0f, 1e-2f);
    EXPECT_FLOAT_EQ(editor().GetPerpendicularLineParameters().angle, 90.0f);
    // Extend stays as the user set it, even with no edge ahead.
    form.angle_SpinBox->setValue(-90.0);
    EXPECT_TRUE(form.extend_checkBox->isChecked());
}

TEST_F(RightAngleDialogTest, TheLengthsShowInTheDisplayUnit)
{
    UnitScope centimetres(kUnitCentimetre);
    DialogCreateRightAngleInnerShape dialog(Context(), nullptr, &editor(), 2, false, false);
    Ui_DialogCreateRightAngleInnerShape& form = *dialog.GetForm();
    EXPECT_EQ(form.length_unit_label->text().trimmed(), QStringLiteral("cm"));
    EXPECT_NEAR(form.length_doubleSpinBox->value(), 5.0, 1e-2);
    form.distance_doubleSpinBox->setValue(2.5);
    EXPECT_NEAR(dialog.GetParameters().positionRatio, 0.25f, 1e-3f);
    EXPECT_EQ(form.distance_slider->value(), 25);
}

TEST_F(RightAngleDialogTest, AnInternalLinesEndPointHasNoOppositeSegment)
{
    auto* inner = new Shape2D(std::vector<vec2>{vec2(20, 10), vec2(50, 10), vec2(80, 20)}, pattern, false, false, true);
    editor().AddInternalShape(pattern, inner, false, nullptr);
    editor().SetCurrentShape(inner);
    inner->SetPickedPoint(inner->GetPointList()[0]);
    {
        DialogCreateRightAngleInnerShape dialog(Context(), nullptr, &editor(), 2, true, true);
        Ui_DialogCreateRightAngleInnerShape& form = *dialog.GetForm();
        EXPECT_FALSE(form.segment_checkBox->isHidden());
        EXPECT_FALSE(form.segment_checkBox->isEnabled());
        EXPECT_FALSE(form.reverse_checkBox->isHidden());
        EXPECT_TRUE(form.distance_slider->isHidden());
        EXPECT_TRUE(form.distance_label->isHidden());
    }
    inner->SetPickedPoint(inner->GetPointList()[1]);
    DialogCreateRightAngleInnerShape dialog(Context(), nullptr, &editor(), 2, true, true);
    EXPECT_TRUE(dialog.GetForm()->segment_checkBox->isEnabled());
    // The other kinds measure from an axis: no segment to choose.
    DialogCreateRightAngleInnerShape axis(Context(), nullptr, &editor(), 1, true, true);
    EXPECT_TRUE(axis.GetForm()->segment_checkBox->isHidden());
}

TEST_F(RightAngleDialogTest, ASegmentOfNoLengthKeepsTheRatioFinite)
{
    // Both ends of the bottom line on one place.
    Line* bottom = pattern->GetLineList()[0];
    bottom->GetEndPoint()->MoveTo(bottom->GetStartPoint()->GetPosition2D());
    DialogCreateRightAngleInnerShape dialog(Context(), nullptr, &editor(), 0, false, false);
    dialog.OnChangeDistanceValue();
    EXPECT_TRUE(std::isfinite(dialog.GetParameters().positionRatio));
    EXPECT_FLOAT_EQ(dialog.GetParameters().positionRatio, 0.0f);
}

} // namespace
} // namespace QuilvanixTest
