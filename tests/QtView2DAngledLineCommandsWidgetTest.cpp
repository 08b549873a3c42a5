// The 2D window's internal line at an angle (its dialog, OK as one step,
// cancel leaving the garment and the editor's pick lists clean) and the
// points added where a thick line starts or ends on the outline.
#include <functional>
#include <memory>

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QSlider>
#include <gtest/gtest.h>

#include "Dialog/DialogCreateRightAngleInnerShape.h"
#include "QtView2D.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/ParametricLine.h"
#include "Source/PatternEditor/Line/Point.h"
#include "support/FreshQuilvanixForm.h"
#include "support/ShapeWorld.h"
#include "support/View2DCommandTest.h"
#include "support/widgets/ModalAnswer.h"
#include "ui_DialogCreateRightAngleInnerShape.h"

using namespace Quilvane;

namespace QuilvanixTest {
namespace {

using QuilvanixTest::World;

// Drives the 2D window's slots that draw an internal line at an angle or split the outline under a
// thick line, and checks the garment they leave behind. The fixture makes one pattern both the
// current and the picked shape, with a pick on its bottom line, because the slots start from that
// state. The dialog tests run a slot through RunAnswering, whose callback edits, accepts or
// rejects the open dialog, and then look at the pattern, the pick lists and the undo count. The
// last two tests set up differently: a view without an editor, and the main window with its
// actions.
class QtView2DAngledLineTest : public View2DCommandTest {
protected:
    void SetUp() override
    {
        View2DCommandTest::SetUp();
        // 100 by 50, its bottom edge the first line.
        pattern = AddPattern(0.0f);
        Library::GetInstance()->ClearSelection();
        editor().SetCurrentShape(pattern);
        editor().SetPickedShape(pattern);
        pattern->SetPickedLine(pattern->GetLineList()[0]);
        pattern->SetPickedLineParam(0.3f);
    }

    void TearDown() override
    {
        // The thick line test gives the editor the address of a local variable, which is gone once
        // the test body ends. The pointer is therefore dropped before the base class takes the
        // rest down.
        editor().SetCurrentParametricLine(nullptr);
        editor().SetPickedShape(nullptr);
        editor().SetCurrentShape(nullptr);
        View2DCommandTest::TearDown();
    }

    // Runs the slot; the dialog, once shown, is answered by the step.
    bool RunAnswering(void (QtView2D::*slot)(), const std::function<void(DialogCreateRightAngleInnerShape&)>& answer)
    {
        // The result tells whether the dialog came up at all: the tests that expect one assert
        // true, and WithoutAPickNoDialogOpens expects false.
        return QuilvanixTest::RunAnswering<DialogCreateRightAngleInnerShape>([&] { (view.get()->*slot)(); }, answer);
    }

    Pattern* pattern = nullptr;
};

// Accepts the dialog untouched, so the result shows its defaults: extension on and a start halfway
// along the picked line. On the 100 by 50 pattern the line starts 50 from the corner and runs 50
// in y, the full height.
TEST_F(QtView2DAngledLineTest, OkAddsTheExtendedLineAsOneStepThatUndoes)
{
    const size_t steps = editor().GetUndoRecordCount();
    bool extendShown = false;
    int sliderShown = 0;
    double lengthShown = 0.0;
    // The callback copies what the form shows into locals, since it has the dialog only while it
    // is open; the checks on them follow after it has closed.
    ASSERT_TRUE(RunAnswering(&QtView2D::OnAddInternalLineAsAngleAxisX, [&](DialogCreateRightAngleInnerShape& dialog) {
        extendShown = dialog.GetForm()->extend_checkBox->isChecked();
        sliderShown = dialog.GetForm()->distance_slider->value();
        lengthShown = dialog.GetForm()->length_doubleSpinBox->value();
        // A pattern has no side to reverse; only the local kind has an
        // opposite segment.
        EXPECT_TRUE(dialog.GetForm()->reverse_checkBox->isHidden());
        EXPECT_TRUE(dialog.GetForm()->segment_checkBox->isHidden());
        // The preview holds the two ends of the line while the dialog is open. It has to be empty
        // again after OK, which is checked further down.
        EXPECT_EQ(editor().GetPerpendicularPreviewPoints().size(), 2u);
        dialog.accept();
    }));
    EXPECT_TRUE(extendShown);
    EXPECT_EQ(sliderShown, 50);
    EXPECT_NEAR(lengthShown, 50.0, 1e-2);
    // An assertion rather than an expectation, because the next line indexes the list.
    ASSERT_EQ(pattern->listInnerShape.size(), 1u);
    const Shape2D* line = pattern->listInnerShape[0];
    const vec2 start = World(*line, line->GetPointList()[0]);
    const vec2 end = World(*line, line->GetPointList()[1]);
    const vec2 corner = World(*pattern, pattern->GetPointList()[0]);
    EXPECT_NEAR(start.x - corner.x, 50.0f, 1e-2f);
    EXPECT_NEAR(end.y - start.y, 50.0f, 1e-2f);
    EXPECT_EQ(editor().GetUndoRecordCount(), steps + 1);
    EXPECT_TRUE(editor().GetPerpendicularPreviewPoints().empty());
    editor().Undo();
    EXPECT_TRUE(pattern->listInnerShape.empty());
}

// The extended length is 50. Typing 50.05 is close enough to count as the same length and keeps
// the extension, while 30 ends it and also clears the check box. The accepted line then has the
// typed length of 30 and the start of 20 set by the slider.
TEST_F(QtView2DAngledLineTest, TypedLengthsKeepOrEndTheExtension)
{
    ASSERT_TRUE(RunAnswering(&QtView2D::OnAddInternalLineAsAngleLocal, [&](DialogCreateRightAngleInnerShape& dialog) {
        QDoubleSpinBox* length = dialog.GetForm()->length_doubleSpinBox;
        length->setValue(50.05);
        EXPECT_TRUE(dialog.GetParameters().extend);
        length->setValue(30.0);
        EXPECT_FALSE(dialog.GetParameters().extend);
        EXPECT_FALSE(dialog.GetForm()->extend_checkBox->isChecked());
        // The slider moves the start along the segment and shows its
        // distance.
        dialog.GetForm()->distance_slider->setValue(20);
        EXPECT_NEAR(dialog.GetForm()->distance_doubleSpinBox->value(), 20.0, 1e-2);
        dialog.accept();
    }));
    ASSERT_EQ(pattern->listInnerShape.size(), 1u);
    const Shape2D* line = pattern->listInnerShape[0];
    // The first point of the inner line lies on the picked segment and the second is the free end,
    // so the order matters to the sign of the differences below.
    const vec2 start = World(*line, line->GetPointList()[0]);
    const vec2 end = World(*line, line->GetPointList()[1]);
    EXPECT_NEAR(end.y - start.y, 30.0f, 1e-2f);
    EXPECT_NEAR(start.x - World(*pattern, pattern->GetPointList()[0]).x, 20.0f, 1e-2f);
}

TEST_F(QtView2DAngledLineTest, CancelLeavesTheGarmentAndClearsThePickLists)
{
    const size_t steps = editor().GetUndoRecordCount();
    // The list is filled by hand first; otherwise finding it empty after the cancel would prove
    // nothing.
    editor().GetPickedLines().push_back(pattern->GetLineList()[0]);
    ASSERT_TRUE(RunAnswering(&QtView2D::OnAddInternalLineAsAngleAxisY,
                             [](DialogCreateRightAngleInnerShape& dialog) { dialog.reject(); }));
    EXPECT_TRUE(pattern->listInnerShape.empty());
    EXPECT_EQ(editor().GetUndoRecordCount(), steps);
    EXPECT_TRUE(editor().GetPickedLines().empty());
    EXPECT_TRUE(editor().GetPerpendicularPreviewPoints().empty());
}

// A picked point fixes where the line starts, so there is no distance along a segment left to
// choose. The local kind still offers its segment box, unlike the X axis kind in the first test.
TEST_F(QtView2DAngledLineTest, APickedPointHidesTheDistanceRow)
{
    pattern->SetPickedPoint(pattern->GetPointList()[1]);
    ASSERT_TRUE(RunAnswering(&QtView2D::OnAddInternalLineAsAngleLocal, [](DialogCreateRightAngleInnerShape& dialog) {
        EXPECT_TRUE(dialog.GetForm()->distance_slider->isHidden());
        EXPECT_TRUE(dialog.GetForm()->distance_doubleSpinBox->isHidden());
        EXPECT_FALSE(dialog.GetForm()->segment_checkBox->isHidden());
        dialog.reject();
    }));
}

// Takes away one precondition at a time: first the picked shape, then, with that restored, the
// current shape. The second case calls AddAngledInternalLine directly, whose result of 0 means
// that no line was added.
TEST_F(QtView2DAngledLineTest, WithoutAPickNoDialogOpens)
{
    editor().SetPickedShape(nullptr);
    EXPECT_FALSE(RunAnswering(&QtView2D::OnAddInternalLineAsAngleAxisX,
                              [](DialogCreateRightAngleInnerShape& dialog) { dialog.reject(); }));
    editor().SetPickedShape(pattern);
    editor().SetCurrentShape(nullptr);
    EXPECT_EQ(view->AddAngledInternalLine(0), 0);
}

TEST_F(QtView2DAngledLineTest, ThePointsGoWhereTheThickLineStartsAndEnds)
{
    ParametricLine line;
    Line* bottom = pattern->GetLineList()[0];
    // Start and end both lie on the bottom line, at 0.25 and 0.75, which is 25 and 75 along its
    // length of 100. The two slots can thus be told apart by where the new point lands.
    line.Set(pattern, bottom, bottom, 0.25f, 0.75f, true, false);
    editor().SetCurrentParametricLine(&line);
    const size_t steps = editor().GetUndoRecordCount();
    const vec2 corner = World(*pattern, pattern->GetPointList()[0]);

    view->OnAddPointSplitLineOnEndPoint();
    ASSERT_EQ(pattern->GetPointList().size(), 5u);
    // A point that splits the first line comes right after the first corner, so it is found at
    // index 1 and the outline grows from four points to five.
    EXPECT_NEAR(World(*pattern, pattern->GetPointList()[1]).x - corner.x, 75.0f, 1e-2f);
    EXPECT_EQ(editor().GetUndoRecordCount(), steps + 1);
    editor().Undo();
    ASSERT_EQ(pattern->GetPointList().size(), 4u);

    // The undo puts back the outline's lines as they were recorded and
    // forgets the pick.
    bottom = pattern->GetLineList()[0];
    // The thick line still refers to the line from before the undo, so it is set again from the
    // current list, and the pick is restored with it.
    line.Set(pattern, bottom, bottom, 0.25f, 0.75f, true, false);
    editor().SetPickedShape(pattern);
    pattern->SetPickedLine(bottom);
    view->OnAddPointSplitLineOnStartPoint();
    ASSERT_EQ(pattern->GetPointList().size(), 5u);
    EXPECT_NEAR(World(*pattern, pattern->GetPointList()[1]).x - corner.x, 25.0f, 1e-2f);
    editor().Undo();

    // A thick line without a start line adds nothing; neither does one at
    // the very end of its line, which leaves the pick where it was.
    bottom = pattern->GetLineList()[0];
    editor().SetPickedShape(pattern);
    pattern->SetPickedLine(bottom);
    pattern->SetPickedLineParam(0.3f);
    // One call covers both refusals: the start line is null, and the end parameter of 1.0 falls on
    // the corner that already ends the line.
    line.Set(pattern, nullptr, bottom, 0.0f, 1.0f, true, false);
    view->OnAddPointSplitLineOnStartPoint();
    view->OnAddPointSplitLineOnEndPoint();
    EXPECT_EQ(pattern->GetPointList().size(), 4u);
    EXPECT_EQ(pattern->GetPickedLine(), bottom);
    EXPECT_FLOAT_EQ(pattern->GetPickedLineParam(), 0.3f);
}

// The view is never given a pattern editor, so each slot has to return before it uses one.
// Reaching the end without a crash is the check for the slots; the direct call also has to return
// 0.
TEST(QtView2DAngledLineNoEditor, EverySlotDoesNothing)
{
    QWidget mainWindow;
    QtView2D view(&mainWindow);
    view.OnAddInternalLineAsAngleAxisX();
    view.OnAddInternalLineAsAngleAxisY();
    view.OnAddInternalLineAsAngleLocal();
    view.OnAddPointSplitLineOnStartPoint();
    view.OnAddPointSplitLineOnEndPoint();
    EXPECT_EQ(view.AddAngledInternalLine(2), 0);
}

using QtView2DAngledLineForm = FreshQuilvanixForm;

TEST_F(QtView2DAngledLineForm, TheMainWindowsActionsReachTheSlots)
{
    // The switches are turned on before ConnectActions runs, so that the connections are made with
    // both groups enabled.
    for (int group : {16, 117})
        SetSwitch(group, true);
    window->ConnectActions();
    EXPECT_TRUE(
        IsWired(FormAction("action_Add_Internal_Line_as_Angle_X_axis"), Scene2D(), "OnAddInternalLineAsAngleAxisX()"));
    EXPECT_TRUE(
        IsWired(FormAction("action_Add_Internal_Line_as_Angle_Y_axis"), Scene2D(), "OnAddInternalLineAsAngleAxisY()"));
    EXPECT_TRUE(
        IsWired(FormAction("action_Add_Internal_Line_as_Angle_Local"), Scene2D(), "OnAddInternalLineAsAngleLocal()"));
    EXPECT_TRUE(IsWired(FormAction("actionAdd_Point_Split_Line_On_Start_Point"), Scene2D(),
                        "OnAddPointSplitLineOnStartPoint()"));
    EXPECT_TRUE(
        IsWired(FormAction("actionAdd_Point_Split_Line_On_End_Point"), Scene2D(), "OnAddPointSplitLineOnEndPoint()"));
}

} // namespace
} // namespace QuilvanixTest
