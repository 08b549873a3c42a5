// The animation editor dock: the time boxes in frames and seconds, the range
// check, zoom, time warp, play type and speed in step with the main
// window's actions, the simulation-quality combo and the go-to commands.
#include <gtest/gtest.h>

#include <memory>

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QSlider>
#include <QToolButton>
#include <QWheelEvent>

#include "Dialog/AnimationEditor.h"
#include "KqWidget/KqCustomDoubleSpinBox.h"
#include "Source/Ingredient/Animation/Animation.h"
#include "Source/Ingredient/Animation/AnimationController.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Simulate/SimulationProperties.h"
#include "TimeLineCell.h"
#include "support/TestEnvironment.h"

using namespace Quilvane;
using QuilvanixTest::Messages;

namespace {

// The main window's shared actions, found by the editor by their names.
class ActionWindow : public QMainWindow {
public:
    // The actions and the menu must exist under these names before the editor is built, because it
    // looks them up in this window. The fixture ensures this by creating the editor in SetUp,
    // after its window member.
    ActionWindow()
    {
        for (const char* name :
             {"actionGo_to_Start", "actionAnimation_Play", "actionGo_to_End", "actionRepeat", "action_RecordAnimation"})
            Add(name);
        auto* speedMenu = new QMenu(this);
        speedMenu->setObjectName(QStringLiteral("menuPlay_Speed"));
        // Add parents each action to the window and the menu just lists it, so Find reaches the
        // speed actions like the others.
        for (const char* name : {"action_QuarterTime", "action_harfTime", "action_normalTime", "action_2Times",
                                 "action_4Times", "action_8Times"})
            speedMenu->addAction(Add(name));
        // Checked from the start to agree with a controller that is not in real time and with play
        // type index 0, the state the first test expects.
        Add("action_PlayType_Frame_Stepping")->setChecked(true);
        Add("action_PlayType_Real_Time");
    }

    // Gives null for an unknown name. The tests use the result directly, so a misspelt name
    // crashes instead of failing an expectation.
    QAction* Find(const char* name) const { return findChild<QAction*>(QLatin1String(name)); }

private:
    QAction* Add(const char* name)
    {
        auto* action = new QAction(QString::fromLatin1(name), this);
        action->setObjectName(QLatin1String(name));
        // Needed because setChecked has no effect on an action that is not checkable, and the
        // tests read isChecked to see the play type and the speed.
        action->setCheckable(true);
        return action;
    }
};

// Scales its own range, as the body animations scale their keys.
class ScalingAnimation : public Animation {
public:
    ScalingAnimation(float start, float end)
    {
        fStartTime = start;
        fEndTime = end;
    }
    // Scales in place, so calls add up: a range of 0 to 1 s ends at 2 s after a factor of 2 and at
    // 4 s after another. This lets the time warp test notice a range that was scaled twice.
    void ScaleTime(float factor) override
    {
        fStartTime *= factor;
        fEndTime *= factor;
    }
};

// Gives each test a fresh controller, installed in the shared Library, and a fresh editor on top
// of it. The controller pointer is a plain view of an object handed over to the Library, so tests
// must not delete it.
class AnimationEditorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto owned = std::make_unique<AnimationController>();
        controller = owned.get();
        // The controller goes in before the editor is constructed, so the editor starts on this
        // test's controller. The messages are reset last, which keeps anything reported during
        // construction out of the counts.
        Library::GetInstance()->SetAnimationController(std::move(owned));
        editor = std::make_unique<AnimationEditor>(DialogContext{Library::GetInstance(), nullptr, nullptr}, &window);
        Messages().Reset();
    }
    void TearDown() override
    {
        // The editor goes first, while its controller is still installed; the reverse order would
        // leave it alive without one.
        editor.reset();
        Library::GetInstance()->SetAnimationController(nullptr);
    }

    // setValue does not emit editingFinished, so the tests emit it by hand where a user would
    // leave the box. The range check, the time warp and the typed current frame are tested through
    // it, whereas a new start value takes effect on setValue alone.
    void LeaveBox(KqCustomDoubleSpinBox* box) { Q_EMIT box->editingFinished(); }

    ActionWindow window;
    AnimationController* controller = nullptr;
    std::unique_ptr<AnimationEditor> editor;
};

TEST_F(AnimationEditorTest, ConstructionAppliesNoPresetPlayTypeOrUnit)
{
    EXPECT_EQ(editor->GetSimulationQualityCombo()->currentText(), QStringLiteral("Complete"));
    EXPECT_EQ(editor->GetPlayTypeCombo()->currentIndex(), 0);
    EXPECT_FALSE(controller->bRealTime);
    EXPECT_EQ(editor->GetStartCaption()->text(), QStringLiteral("Start : "));
    EXPECT_FLOAT_EQ(controller->GetTimeWarp(), 1.0f);
    EXPECT_EQ(editor->GetCurrentBox()->objectName(), QStringLiteral("CurrentTimeBox"));
    // The first zoom step is 15 × 2 pixels per second at scale 1.
    EXPECT_FLOAT_EQ(editor->pixelsPerSecond, 30.0f);
}

TEST_F(AnimationEditorTest, BoxesConvertFramesAndSeconds)
{
    // Frames count at 30 per second: 15 / 30 = 0.5 s here, and the end of 2 s below shows as 2 ×
    // 30 = 60.
    editor->GetStartBox()->setValue(15);
    EXPECT_FLOAT_EQ(controller->GetStartTime(), 0.5f);
    controller->SetEndTime(2.0f);
    // The end was set on the controller directly, so the box is brought up to date by this call.
    editor->RefreshStartEndBoxes();
    EXPECT_DOUBLE_EQ(editor->GetEndBox()->value(), 60.0);

    editor->GetDisplayUnitCombo()->setCurrentIndex(1);
    EXPECT_EQ(editor->GetStartBox()->text(), QStringLiteral("0.50"));
    EXPECT_EQ(editor->GetEndBox()->text(), QStringLiteral("2.00"));
    EXPECT_EQ(editor->GetStartCaption()->text(), QStringLiteral("Start Time : "));
    EXPECT_EQ(editor->GetEndCaption()->text(), QStringLiteral("End Time : "));
    EXPECT_EQ(editor->GetCurrentCaption()->text(), QStringLiteral("Current Time : "));
    // Writing the boxes from the controller did not echo back.
    EXPECT_FLOAT_EQ(controller->GetStartTime(), 0.5f);

    // Choosing frames again gives "Start Frame : ", not the "Start : " seen after construction,
    // since the unit captions are applied when the combo changes.
    editor->GetDisplayUnitCombo()->setCurrentIndex(0);
    EXPECT_EQ(editor->GetStartCaption()->text(), QStringLiteral("Start Frame : "));
    EXPECT_EQ(editor->GetEndBox()->text(), QStringLiteral("60"));
}

TEST_F(AnimationEditorTest, EndBelowStartIsRejectedOnceAndRestored)
{
    editor->GetDisplayUnitCombo()->setCurrentIndex(1);
    editor->GetStartBox()->setValue(1.0);
    // 2.25 is above the start of 1.0 and is accepted, but it is remembered as the whole number 2,
    // which the rejected 0.5 later falls back to.
    editor->GetEndBox()->setValue(2.25);
    LeaveBox(editor->GetEndBox());
    EXPECT_EQ(Messages().Count(), 0);
    EXPECT_EQ(editor->GetLastValidEnd(), 2);

    editor->GetEndBox()->setValue(0.5);
    LeaveBox(editor->GetEndBox());
    ASSERT_EQ(Messages().Count(), 1);
    EXPECT_EQ(Messages().Last().text,
              QStringLiteral("The end frame value should be higher than the start frame value."));
    // The last accepted end comes back truncated to a whole number.
    EXPECT_DOUBLE_EQ(editor->GetEndBox()->value(), 2.0);

    Messages().Reset();
    // An end equal to the start, 1.0 against 1.0, passes without a message; the rejected case is
    // an end below the start.
    editor->GetEndBox()->setValue(1.0);
    LeaveBox(editor->GetEndBox());
    EXPECT_EQ(Messages().Count(), 0);
}

// Each slider step halves the scale: 480 / 2^(value - 1) pixels per second, so value 3 gives 480 /
// 4 = 120 and value 6 gives 480 / 32 = 15.
TEST_F(AnimationEditorTest, ZoomSliderAndWheel)
{
    const struct {
        int value;
        float pps;
    } kCases[] = {{1, 480.0f}, {2, 240.0f}, {3, 120.0f}, {4, 60.0f}, {5, 30.0f}, {6, 15.0f}};
    for (const auto& c : kCases) {
        editor->OnSliderEvent(c.value);
        EXPECT_FLOAT_EQ(editor->pixelsPerSecond, c.pps) << c.value;
    }
    QSlider* slider = editor->GetZoomSlider();
    slider->setValue(5);
    // An angle delta of 120 is one wheel notch. The first notch moves the slider from 5 to 6, and
    // the second leaves it at 6, the end of its range.
    QWheelEvent forward(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                        Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(editor.get(), &forward);
    EXPECT_EQ(slider->value(), 6);
    EXPECT_FLOAT_EQ(editor->pixelsPerSecond, 15.0f);
    QCoreApplication::sendEvent(editor.get(), &forward);
    EXPECT_EQ(slider->value(), 6);
}

TEST_F(AnimationEditorTest, TimeWarpScalesTheRangeOnce)
{
    controller->AddAnimation(new ScalingAnimation(0.0f, 1.0f), true, false);
    editor->RefreshStartEndBoxes();
    ASSERT_DOUBLE_EQ(editor->GetEndBox()->value(), 30.0);

    // The range is scaled by new warp over old: 2 / 1 takes the end from 30 to 60 frames. Leaving
    // the box again with 2.0 must change nothing, or the end would reach 120. Going back to 1.0
    // scales by 1 / 2 and restores 30.
    editor->GetTimeWarpBox()->setValue(2.0);
    LeaveBox(editor->GetTimeWarpBox());
    EXPECT_FLOAT_EQ(controller->GetTimeWarp(), 2.0f);
    EXPECT_DOUBLE_EQ(editor->GetEndBox()->value(), 60.0);
    LeaveBox(editor->GetTimeWarpBox());
    EXPECT_DOUBLE_EQ(editor->GetEndBox()->value(), 60.0);

    editor->GetTimeWarpBox()->setValue(1.0);
    LeaveBox(editor->GetTimeWarpBox());
    EXPECT_DOUBLE_EQ(editor->GetEndBox()->value(), 30.0);
}

TEST_F(AnimationEditorTest, PlayTypeComboAndActionsStayInStep)
{
    editor->GetPlayTypeCombo()->setCurrentIndex(1);
    EXPECT_TRUE(controller->bRealTime);
    EXPECT_TRUE(window.Find("action_PlayType_Real_Time")->isChecked());
    EXPECT_FALSE(window.Find("action_PlayType_Frame_Stepping")->isChecked());

    // The other direction: triggering the action must update both the controller and the combo, as
    // the combo did for the actions above.
    window.Find("action_PlayType_Frame_Stepping")->trigger();
    EXPECT_FALSE(controller->bRealTime);
    EXPECT_EQ(editor->GetPlayTypeCombo()->currentIndex(), 0);

    // Frame stepping already: no message.
    editor->ForceFrameSteppingForCapture();
    EXPECT_EQ(Messages().Count(), 0);
    // Back to real time, so that the forced change has something to switch. It then reports once
    // and sets the combo, the controller and the checked action together.
    editor->GetPlayTypeCombo()->setCurrentIndex(1);
    editor->ForceFrameSteppingForCapture();
    ASSERT_EQ(Messages().Count(), 1);
    EXPECT_EQ(Messages().Last().text,
              QStringLiteral("Time Step has been changed to Frame Stepping for High quality Animation Video Capture."));
    EXPECT_EQ(editor->GetPlayTypeCombo()->currentIndex(), 0);
    EXPECT_FALSE(controller->bRealTime);
    EXPECT_TRUE(window.Find("action_PlayType_Frame_Stepping")->isChecked());
}

TEST_F(AnimationEditorTest, SpeedActionsSetTheSpeedAndTheButtonIcon)
{
    const struct {
        const char* action;
        float speed;
    } kCases[] = {{"action_QuarterTime", 0.25f}, {"action_harfTime", 0.5f}, {"action_normalTime", 1.0f},
                  {"action_2Times", 2.0f},       {"action_4Times", 4.0f},   {"action_8Times", 8.0f}};
    for (const auto& c : kCases) {
        window.Find(c.action)->trigger();
        EXPECT_FLOAT_EQ(controller->fSpeed, c.speed) << c.action;
    }
    // Only one speed is checked at a time: the editor groups them.
    EXPECT_TRUE(window.Find("action_8Times")->isChecked());
    EXPECT_FALSE(window.Find("action_2Times")->isChecked());
    EXPECT_EQ(editor->GetSpeedButton()->menu(), window.findChild<QMenu*>(QStringLiteral("menuPlay_Speed")));

    QuilvanixTest::ExpectAssertions assertions;
    QAction stranger(QStringLiteral("stranger"));
    // An action outside the six speeds sets the speed to 1.0, down from the 8.0 left by the loop.
    // The two calls together raise one assertion, which the guard above counts.
    editor->OnSpeedChanged(&stranger);
    editor->OnSpeedIconChangedSlot(&stranger);
    EXPECT_EQ(assertions.Count(), 1);
    EXPECT_FLOAT_EQ(controller->fSpeed, 1.0f);
}

TEST_F(AnimationEditorTest, SelectSimulationQualityMatchesExactlyAndAppliesNothing)
{
    Library* library = Library::GetInstance();
    // The Library is shared between tests, so the preset name is compared with its value on entry
    // instead of a fixed one.
    const QString before = library->GetSimulationProperties().GetPresetName();
    // Matching is case-sensitive: "normal" finds nothing and leaves index 0, while "Normal"
    // selects index 1. Neither call may change the Library's simulation properties.
    editor->SelectSimulationQuality(QStringLiteral("normal"));
    EXPECT_EQ(editor->GetSimulationQualityCombo()->currentIndex(), 0);
    editor->SelectSimulationQuality(QStringLiteral("Normal"));
    EXPECT_EQ(editor->GetSimulationQualityCombo()->currentIndex(), 1);
    EXPECT_EQ(library->GetSimulationProperties().GetPresetName(), before);
}

TEST_F(AnimationEditorTest, GoToFirstAndLastFrameFollowTheRangeAndTheInteractiveFlag)
{
    controller->SetStartTime(0.5f);
    controller->SetEndTime(2.0f);
    window.Find("actionGo_to_End")->trigger();
    // The form's actions reach the editor only through the main window.
    EXPECT_FLOAT_EQ(controller->GetCurrentTime(), 0.0f);

    // Called directly, as the main window would. The current box follows in frames: 2.0 s shows as
    // 60, and the start of 0.5 s as 15.
    editor->OnMoveLastFrame();
    EXPECT_FLOAT_EQ(controller->GetCurrentTime(), 2.0f);
    EXPECT_DOUBLE_EQ(editor->GetCurrentBox()->value(), 60.0);
    editor->OnMoveFirstFrame();
    EXPECT_FLOAT_EQ(controller->GetCurrentTime(), 0.5f);
    EXPECT_DOUBLE_EQ(editor->GetCurrentBox()->value(), 15.0);

    // With the time line not interactive the command is ignored, so the time stays at 0.5 instead
    // of jumping to 2.0. It is switched on again before the typed frame, where 45 / 30 gives 1.5
    // s.
    editor->SetTimeLineInteractive(false);
    editor->OnMoveLastFrame();
    EXPECT_FLOAT_EQ(controller->GetCurrentTime(), 0.5f);
    editor->SetTimeLineInteractive(true);

    // A typed frame moves the time cursor.
    editor->GetCurrentBox()->setValue(45);
    LeaveBox(editor->GetCurrentBox());
    EXPECT_FLOAT_EQ(controller->GetCurrentTime(), 1.5f);
}

TEST_F(AnimationEditorTest, RecordingDisablesTheControls)
{
    editor->SetControlsEnabled(false);
    // The speed button has a switch of its own, so both calls are made before the whole set is
    // checked.
    editor->SetSpeedButtonEnabled(false);
    // The list type is spelled out because the getters return different widget pointer types, from
    // which a plain braced list could not deduce one.
    for (QWidget* widget : std::initializer_list<QWidget*>{
             editor->GetCurrentBox(), editor->GetStartBox(), editor->GetEndBox(), editor->GetTimeWarpBox(),
             editor->GetZoomSlider(), editor->GetPlayTypeCombo(), editor->GetDisplayUnitCombo(),
             editor->GetSimulationQualityCombo(), editor->GetSpeedButton()})
        EXPECT_FALSE(widget->isEnabled()) << widget->metaObject()->className();
    editor->SetControlsEnabled(true);
    EXPECT_TRUE(editor->GetStartBox()->isEnabled());
}

} // namespace
