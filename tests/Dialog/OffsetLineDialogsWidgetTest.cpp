// The offset-as-internal-line dialogs: the copy dialog's fields from the
// remembered values and its preview, and the along-curve dialog's positions,
// linked distance fields and sliders over a 100 mm picked segment.
#include <vector>

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QSlider>
#include <QSpinBox>
#include <gtest/gtest.h>

#include "Dialog/DialogConnect.h"
#include "Dialog/DialogCopyAsInternalShapeWithOffset.h"
#include "Source/Common/LengthUnit.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Line/Line.h"
#include "support/View2DCommandTest.h"

using namespace Quilvane;

namespace QuilvanixTest {
namespace {

// Drives both dialogs through their named child widgets and checks the outcome in two places: the
// dialog's own getters and the preview lists kept by the editor. The fixture puts a square with
// 100 mm sides into the editor and sets the library's unit to millimetres, so a field showing 50
// and a position of 0.5 mean the same point. Positions run from 0 to 1 along the measured segment,
// spread and move are ratios from -1 to 1, and the sliders show those ratios in hundredths. Where
// a connect dialog gets an editor, the pair of segments is prepared before the dialog is built.
const std::vector<vec2> kSquare{{0, 0}, {100, 0}, {100, 100}, {0, 100}};

class OffsetLineDialogsTest : public View2DCommandTest {
protected:
    void SetUp() override
    {
        // The base goes first because editor(), used below, is inherited from it.
        View2DCommandTest::SetUp();
        context.library = Library::GetInstance();
        // The unit is reached by reference inside the shared library, so the assignment below
        // would outlive this test. The old value is copied out here and TearDown writes it back.
        savedUnit = context.library->GetCurrentUnitRef();
        context.library->GetCurrentUnitRef() = kUnitMillimetre;
        pattern = new Pattern(kSquare);
        editor().AddPattern(pattern, false, nullptr);
    }

    void TearDown() override
    {
        context.library->GetCurrentUnitRef() = savedUnit;
        editor().ClearPickedSegments();
        editor().ClearOffsetLinePreview(true);
        // The base goes last, since the lines above still need its editor().
        View2DCommandTest::TearDown();
    }

    // The bottom and the top of the square as the picked pair.
    void PickPair()
    {
        // Lines are indexed in corner order: 0 runs from (0, 0) to (100, 0), 2 from (100, 100) to
        // (0, 100).
        pattern->GetLineList()[0]->Select();
        pattern->GetLineList()[2]->Select();
        ASSERT_TRUE(editor().PrepareCurveOffsetSegments());
    }

    // findChild searches the whole widget tree and returns null unless both the type and the
    // object name match, so the names passed in must equal those set in the dialogs' forms.
    template <typename T>
    static T* Child(QDialog& dialog, const char* name)
    {
        return dialog.findChild<T*>(QLatin1String(name));
    }

    static void ExpectPositions(const std::vector<float>& got, const std::vector<float>& want)
    {
        // The sizes are compared first, and a mismatch returns, so the loop cannot index past the
        // end of the shorter list.
        ASSERT_EQ(got.size(), want.size());
        for (size_t i = 0; i < got.size(); ++i)
            EXPECT_NEAR(got[i], want[i], 1e-5f) << i;
    }

    DialogContext context;
    int savedUnit = kUnitMillimetre;
    Pattern* pattern = nullptr;
};

TEST_F(OffsetLineDialogsTest, CopyDialogShowsTheRememberedValuesInTheDisplayUnitAndPreviewsEveryChange)
{
    // Switched before the dialog is built, because its fields are checked as first filled: the
    // default distance of 5 mm has to read 0.5 cm.
    context.library->GetCurrentUnitRef() = kUnitCentimetre;
    pattern->GetLineList()[0]->Select();
    DialogCopyAsInternalShapeWithOffset dialog(context, nullptr, PatternEditor::OffsetLineSettings{}, false, &editor());
    auto* distance = Child<QDoubleSpinBox>(dialog, "lineEdit_Offset");
    EXPECT_DOUBLE_EQ(distance->value(), 0.5);
    EXPECT_EQ(distance->suffix(), QStringLiteral(" cm"));
    EXPECT_EQ(Child<QSpinBox>(dialog, "lineEdit_Size")->value(), 1);
    EXPECT_FALSE(Child<QCheckBox>(dialog, "checkBox_Opposite")->isChecked());
    EXPECT_TRUE(Child<QCheckBox>(dialog, "checkBox_Extend")->isChecked());
    EXPECT_EQ(editor().GetOffsetLinePreview().size(), 1u) << "the first preview comes with the dialog";

    distance->setValue(1.0);
    Child<QSpinBox>(dialog, "lineEdit_Size")->setValue(3);
    // click() also emits clicked(), as a user's press does; setChecked() would emit toggled()
    // only.
    Child<QCheckBox>(dialog, "checkBox_Opposite")->click();
    // Settings stay in millimetres whatever the display unit: 1.0 cm typed gives 10.
    EXPECT_FLOAT_EQ(dialog.GetSettings().distance, 10.0f);
    EXPECT_EQ(dialog.GetSettings().count, 3);
    EXPECT_TRUE(dialog.GetSettings().reverse);
    // Fatal, because the next check reads index 2.
    ASSERT_EQ(editor().GetOffsetLinePreview().size(), 3u);
    // Reversed: out of the square, below the bottom.
    EXPECT_LT(editor().GetOffsetLinePreview()[2].points.front().y, -29.0f);
}

TEST_F(OffsetLineDialogsTest, CopyDialogWithExtendDisabledShowsItOff)
{
    // With the fourth argument true the box is off as well as disabled, although the same default
    // settings show it checked in the test above.
    DialogCopyAsInternalShapeWithOffset dialog(context, nullptr, PatternEditor::OffsetLineSettings{}, true, &editor());
    auto* extend = Child<QCheckBox>(dialog, "checkBox_Extend");
    EXPECT_FALSE(extend->isEnabled());
    EXPECT_FALSE(extend->isChecked());
}

// Spread 0 spaces n lines evenly at 1 / (n + 1), spread 1 stretches the group from end to end, and
// spread -1 puts the lines on one point. Move then shifts the group without letting it leave the
// range 0 to 1.
TEST(DialogConnectPositions, FollowCountSpreadAndMove)
{
    struct Case {
        int count;
        float spread;
        float move;
        std::vector<float> want;
    };
    // Three lines at spread 0 span 0.25 to 0.75; move -1 shifts them by -0.25, until the first
    // sits at 0. At spread 1 the group already fills the segment, so move 0.5 changes nothing. A
    // single line has no span and goes to (1 + 0.5) / 2 = 0.75.
    const Case cases[] = {
        {0, 0.0f, 0.0f, {}},
        {1, 0.0f, 0.0f, {0.5f}},
        {1, 0.0f, 0.5f, {0.75f}},
        {3, 0.0f, 0.0f, {0.25f, 0.5f, 0.75f}},
        {3, 1.0f, 0.0f, {0.0f, 0.5f, 1.0f}},
        {2, -1.0f, 0.0f, {0.5f, 0.5f}},
        {3, 1.0f, 0.5f, {0.0f, 0.5f, 1.0f}},
        {3, 0.0f, -1.0f, {0.0f, 0.25f, 0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " " << c.spread << " " << c.move);
        const std::vector<float> got = DialogConnect::ComputePositions(c.count, c.spread, c.move);
        ASSERT_EQ(got.size(), c.want.size());
        for (size_t i = 0; i < got.size(); ++i)
            EXPECT_NEAR(got[i], c.want[i], 1e-5f);
    }
}

TEST_F(OffsetLineDialogsTest, ConnectDialogWithOneLineSitsInTheMiddleWithoutSpread)
{
    PickPair();
    DialogConnect dialog(context, nullptr, &editor(), 1, 0.0f, 0.0f, false, false);
    ExpectPositions(dialog.GetPositions(), {0.5f});
    // One line has no neighbour to keep a distance from, so both spread controls are disabled.
    EXPECT_FALSE(Child<QSlider>(dialog, "spread_Slider")->isEnabled());
    EXPECT_FALSE(Child<QDoubleSpinBox>(dialog, "spread_doubleSpinBox")->isEnabled());
    auto* move = Child<QDoubleSpinBox>(dialog, "move_doubleSpinBox");
    // The field holds a distance along the picked segment, 0.5 x 100 mm, and its maximum is that
    // segment's length.
    EXPECT_NEAR(move->value(), 50.0, 1e-3);
    EXPECT_NEAR(move->maximum(), 100.0, 1e-3);
    EXPECT_EQ(editor().GetCurveLinePreview().size(), 1u);
}

TEST_F(OffsetLineDialogsTest, ConnectDialogSpreadSliderAndFieldStayLinked)
{
    PickPair();
    DialogConnect dialog(context, nullptr, &editor(), 1, 0.0f, 0.0f, false, false);
    Child<QSpinBox>(dialog, "size_spinBox")->setValue(3);
    ExpectPositions(dialog.GetPositions(), {0.25f, 0.5f, 0.75f});
    auto* spread = Child<QDoubleSpinBox>(dialog, "spread_doubleSpinBox");
    // The field shows the gap between neighbouring lines: 100 mm / (3 + 1) = 25.
    EXPECT_NEAR(spread->value(), 25.0, 1e-3);
    EXPECT_TRUE(spread->isEnabled());
    Child<QSlider>(dialog, "spread_Slider")->setValue(100);
    ExpectPositions(dialog.GetPositions(), {0.0f, 0.5f, 1.0f});
    EXPECT_EQ(editor().GetCurveLinePreview().size(), 3u);

    Child<QSpinBox>(dialog, "size_spinBox")->setValue(2);
    Child<QSlider>(dialog, "spread_Slider")->setValue(-100);
    ExpectPositions(dialog.GetPositions(), {0.5f, 0.5f});
    EXPECT_NEAR(spread->value(), 0.0, 1e-3);

    // Within 0.1 mm of the even spacing (100 / 3) the ratio snaps to 0.
    spread->setValue(33.4);
    EXPECT_EQ(Child<QSlider>(dialog, "spread_Slider")->value(), 0);
    EXPECT_FLOAT_EQ(dialog.GetSpreadRatio(), 0.0f);
    // Two lines: the typed distance gives the ratio back exactly.
    spread->setValue(100.0 / 3.0 + 100.0 / 6.0);
    // The typed gap is 50 mm. For two lines the ratio runs from 33.33 mm at 0 to 100 mm at 1, so
    // (50 - 33.33) / 66.67 = 0.25, or 25 on the slider.
    EXPECT_NEAR(Child<QSlider>(dialog, "spread_Slider")->value(), 25, 1);
}

TEST_F(OffsetLineDialogsTest, ConnectDialogReverseMirrorsTheLinesAndKeepsTheMoveDistance)
{
    PickPair();
    DialogConnect dialog(context, nullptr, &editor(), 1, 0.0f, 0.0f, false, false);
    Child<QSlider>(dialog, "move_Slider")->setValue(50);
    ExpectPositions(dialog.GetPositions(), {0.75f});
    auto* move = Child<QDoubleSpinBox>(dialog, "move_doubleSpinBox");
    EXPECT_NEAR(move->value(), 75.0, 1e-3);

    Child<QCheckBox>(dialog, "reverse_checkBox")->click();
    EXPECT_TRUE(dialog.IsReverse());
    // Reversing flips the sign of the move ratio, 0.5 to -0.5, which mirrors the position from
    // 0.75 to 0.25. Measured from the other end that is still 75 mm, so the field keeps its value.
    EXPECT_EQ(Child<QSlider>(dialog, "move_Slider")->value(), -50);
    ExpectPositions(dialog.GetPositions(), {0.25f});
    EXPECT_NEAR(move->value(), 75.0, 1e-3) << "now measured from the segment end";

    // Typed from the end: 90 mm from the end is 0.1 of the way.
    move->setValue(90.0);
    ExpectPositions(dialog.GetPositions(), {0.1f});
}

TEST_F(OffsetLineDialogsTest, ConnectDialogOppositeSegmentRecomputesTheRatiosWithItsLength)
{
    // A trapezoid: the top is 50 mm against the bottom's 100 mm.
    auto* trapezoid = new Pattern(std::vector<vec2>{{200, 0}, {300, 0}, {275, 100}, {225, 100}});
    editor().AddPattern(trapezoid, false, nullptr);
    // PickPair works on the fixture's square only, so the pair is picked by hand here.
    trapezoid->GetLineList()[0]->Select();
    trapezoid->GetLineList()[2]->Select();
    ASSERT_TRUE(editor().PrepareCurveOffsetSegments());
    DialogConnect dialog(context, nullptr, &editor(), 1, 0.0f, 0.0f, false, false);
    auto* move = Child<QDoubleSpinBox>(dialog, "move_doubleSpinBox");
    move->setValue(25.0);
    // 25 mm of 100 mm is position 0.25, and the ratio is 2 x 0.25 - 1 = -0.5.
    EXPECT_NEAR(dialog.GetMoveRatio(), -0.5f, 1e-4f);
    ExpectPositions(dialog.GetPositions(), {0.25f});

    Child<QCheckBox>(dialog, "distance_switch_checkBox")->click();
    EXPECT_TRUE(editor().GetUseOppositeSegment());
    EXPECT_NEAR(editor().GetPickedSegmentLength(), 50.0f, 1e-3f);
    // 25 mm is the middle of the 50 mm top.
    EXPECT_FLOAT_EQ(dialog.GetMoveRatio(), 0.0f);
    EXPECT_EQ(Child<QSlider>(dialog, "move_Slider")->value(), 0);
    ExpectPositions(dialog.GetPositions(), {0.5f});
    // TearDown does not touch this flag, so the test puts it back itself.
    editor().SetUseOppositeSegment(false);
}

// Without an editor the dialog has no form, so there are no widgets to click and the slots are
// called directly. Each has to return before it reaches for a widget or the editor.
TEST_F(OffsetLineDialogsTest, ConnectDialogWithoutEditorIsEmptyAndItsSlotsDoNothing)
{
    DialogConnect dialog(context, nullptr, nullptr, 1, 0.0f, 0.0f, false, false);
    EXPECT_EQ(dialog.GetForm(), nullptr);
    dialog.OnChangeSize();
    dialog.OnChangeSpread();
    dialog.OnChangeMovePosition();
    dialog.OnChangeSpreadSlider();
    dialog.OnChangeMovePositionSlider();
    dialog.OnStraightChangeCheckBox();
    dialog.OnConvertChangeCheckBox();
    dialog.OnReverseSwitchCheckBox();
    dialog.OnDistanceSwitchCheckBox();
    EXPECT_TRUE(dialog.GetPositions().empty());
}

} // namespace
} // namespace QuilvanixTest
