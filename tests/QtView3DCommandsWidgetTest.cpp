#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include <QAction>
#include <QWidget>

#include "QtView3D.h"
#include "Source/Cloth/Trim/ButtonHead.h"
#include "Source/Ingredient/Animation/AnimationController.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Simulate/Controller.h"
#include "Source/Ingredient/Simulate/SimulationProperties.h"
#include "support/AnimationProbe.h"
#include "support/DocumentPatternEditor.h"
#include "support/IdleTimeline.h"
#include "support/RecordingMainFrame.h"
#include "support/SwitchedCloth.h"
#include "support/TestEnvironment.h"
#include "tests/Source/PatternEditor/Garment/GarmentFixtures.h"

using namespace Quilvane;
using namespace QuilvanixTest;

namespace {

// The scene's recording controller: a clock the test sets.
class SceneClock : public IdleTimeline {
public:
    float GetCurrentTime() const override { return time; }
    void SetTimeValue(float value) override { time = value; }
    float time = 0.0f;
};

ClothItems* clothItems = nullptr;

ClothItems* ItemsOfCloth(Controller* /*controller*/)
{
    return clothItems;
}

class QtView3DCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* name : {"action_SimStop", "action_RecordAnimation", "action_MotionStart",
                                 "actionAnimation_Play", "actionRepeat"}) {
            auto* action = new QAction(&mainWindow);
            action->setObjectName(QLatin1String(name));
            action->setCheckable(true);
        }
        Library* library = Library::GetInstance();
        library->SetAnimationController(std::make_unique<AnimationController>());
        auto clock = std::make_unique<SceneClock>();
        scene = clock.get();
        library->SetSceneAnimation(std::move(clock));
        library->SetClothController(&cloth);
        view = std::make_unique<QtView3D>(&mainWindow, nullptr);
        view->SetMainFrame(&frame);
        frame.Set3DView(view.get());
    }
    void TearDown() override
    {
        frame.Set3DView(nullptr);
        view.reset();
        Library::GetInstance()->SetClothController(nullptr);
        SetClothControllerItemsQuery(nullptr);
    }

    QAction* Action(const char* name) { return view->FindMainWindowAction(name); }
    AnimationController& Playback() { return *AnimationController::GetPlaybackController(); }
    // A motion on the avatar, enabled or not.
    void AddMotion(bool enabled)
    {
        auto* motion = new ProbeAnimation(0.0f, 2.0f);
        motion->SetEnabled(enabled);
        Playback().AddAnimation(motion, true, false);
    }

    QWidget mainWindow;
    RecordingMainFrame frame;
    SwitchedCloth cloth;
    SceneClock* scene = nullptr;
    std::unique_ptr<QtView3D> view;
};

TEST_F(QtView3DCommandsTest, ActionsAreFoundByNameAndMissingOnesReadUnchecked)
{
    EXPECT_NE(Action("action_SimStop"), nullptr);
    EXPECT_EQ(Action("actionNoSuchThing"), nullptr);
    EXPECT_FALSE(view->IsMainWindowActionChecked("actionNoSuchThing"));
    QtView3D orphan(nullptr, nullptr);
    EXPECT_EQ(orphan.FindMainWindowAction("action_SimStop"), nullptr);
}

// Cancelling the warning about buttons with negative thread lengths keeps
// the garment still, and the toggle no longer says it simulates.
TEST_F(QtView3DCommandsTest, ACancelledStartUnchecksTheSimulateToggle)
{
    AddTestFabric();
    DocumentPatternEditor editor;
    ButtonHead button;
    button.SetHeightOffset(-1.0f);
    editor.GetPatterns().push_back(&button);
    clothItems = &editor;
    SetClothControllerItemsQuery(&ItemsOfCloth);
    for (const auto& [answer, started] : {std::pair{1, false}, std::pair{0, true}}) {
        Messages().Reset();
        Messages().QueueAnswer(answer);
        cloth.simulating = false;
        Action("action_SimStop")->setChecked(true);
        view->OnPlaySimulationAndAnimation();
        EXPECT_EQ(Messages().Count(), 1);
        EXPECT_EQ(cloth.simulating, started) << answer;
        EXPECT_EQ(Action("action_SimStop")->isChecked(), started) << answer;
    }
    Action("action_SimStop")->setChecked(false);
    view->OnPlaySimulationAndAnimation();
    EXPECT_FALSE(cloth.simulating);
    editor.GetPatterns().clear();
    editor.DetachFromParent();
}

TEST_F(QtView3DCommandsTest, InTheAnimationModeAPlayingMotionKeepsTheGarmentAsItIs)
{
    Library::GetInstance()->SetPlayMode(PlayModeAnimation);
    AddMotion(true);
    Playback().SetActive(true);
    Action("action_SimStop")->setChecked(true);
    view->OnPlaySimulationAndAnimation();
    EXPECT_FALSE(cloth.simulating);
    EXPECT_FALSE(Action("action_SimStop")->isChecked());
    EXPECT_TRUE(frame.viewCalls.isEmpty());
    // A paused motion lets the garment simulate, and the animation controls
    // are off meanwhile.
    Playback().SetActive(false);
    Action("action_SimStop")->setChecked(true);
    view->OnPlaySimulationAndAnimation();
    EXPECT_TRUE(cloth.simulating);
    EXPECT_EQ(frame.viewCalls, QStringList{QStringLiteral("SetAnimationControlsEnabled 0")});
}

TEST_F(QtView3DCommandsTest, StartingTheMotionOfAStillGarmentAsksToSimulate)
{
    struct Case {
        const char* what;
        PlayMode mode;
        bool simulating;
        int answer;
        bool asks;
        bool garmentAfter;
        bool motionAfter;
    };
    const Case cases[] = {
        {"simulation mode, No", PlayModeSimulation, false, 1, true, false, false},
        {"simulation mode, Yes", PlayModeSimulation, false, 0, true, true, true},
        {"modular design, No", PlayModeModularDesign, false, 1, true, false, false},
        {"already simulating", PlayModeSimulation, true, 1, false, true, true},
        {"animation mode never asks", PlayModeAnimation, false, 1, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Messages().Reset();
        Messages().QueueAnswer(c.answer);
        Library::GetInstance()->SetPlayMode(c.mode);
        cloth.simulating = c.simulating;
        Action("action_SimStop")->setChecked(c.simulating);
        Action("action_MotionStart")->setChecked(true);
        view->OnToggleMotionPlay();
        ASSERT_EQ(Messages().Count(), c.asks ? 1 : 0);
        if (c.asks) {
            EXPECT_EQ(Messages().Last().text,
                      QStringLiteral("Garment simulation is currently turned off. Do you want to Simulate?"));
        }
        EXPECT_EQ(cloth.simulating, c.garmentAfter);
        EXPECT_EQ(Playback().IsActive(), c.motionAfter);
        EXPECT_EQ(Action("action_MotionStart")->isChecked(), c.motionAfter);
        EXPECT_EQ(Action("action_SimStop")->isChecked(), c.garmentAfter);
    }
}

TEST_F(QtView3DCommandsTest, RecordingAnInterruptedMotionAsksWhetherToRestartIt)
{
    Library::GetInstance()->SetPlayMode(PlayModeAnimation);
    AddMotion(false);
    for (const auto& [answer, motionPlays] : {std::pair{0, true}, std::pair{1, false}}) {
        Messages().Reset();
        Messages().QueueAnswer(answer);
        frame.calls.clear();
        Playback().SetActive(!motionPlays);
        Action("action_RecordAnimation")->setChecked(true);
        view->OnRecordAnimation();
        ASSERT_EQ(Messages().Count(), 1);
        EXPECT_EQ(Messages().Last().text, QStringLiteral("Avatar motion has been interrupted. Restart the motion?"));
        EXPECT_TRUE(Playback().IsRecording());
        EXPECT_TRUE(cloth.simulating);
        EXPECT_EQ(Playback().IsActive(), motionPlays) << answer;
        EXPECT_EQ(frame.Count(QStringLiteral("RefreshTimeline")), 1);

        // Stopping with the motion not running takes the scene's time.
        scene->time = 2.5f;
        Action("action_RecordAnimation")->setChecked(false);
        view->OnRecordAnimation();
        EXPECT_FALSE(Playback().IsRecording());
        EXPECT_FLOAT_EQ(Playback().GetCurrentTime(), 2.5f);
        EXPECT_EQ(Messages().Count(), 1);
    }
}

TEST_F(QtView3DCommandsTest, TheRecordToggleStaysOffWhereNothingIsRecorded)
{
    // Outside the animation mode the scene does not record.
    Library::GetInstance()->SetPlayMode(PlayModeSimulation);
    Action("action_RecordAnimation")->setChecked(true);
    view->OnRecordAnimation();
    EXPECT_FALSE(Playback().IsRecording());
    EXPECT_FALSE(Action("action_RecordAnimation")->isChecked());
    // Without a garment there is nothing to record.
    Library::GetInstance()->SetPlayMode(PlayModeAnimation);
    Library::GetInstance()->SetClothController(nullptr);
    Action("action_RecordAnimation")->setChecked(true);
    view->OnRecordAnimation();
    EXPECT_FALSE(Playback().IsRecording());
    EXPECT_FALSE(Action("action_RecordAnimation")->isChecked());
    EXPECT_EQ(frame.Count(QStringLiteral("RefreshTimeline")), 1);
}

TEST_F(QtView3DCommandsTest, PlayRepeatAndTheAnimationModeSwitch)
{
    Action("actionAnimation_Play")->setChecked(true);
    view->OnClickedPlayButton();
    EXPECT_TRUE(Playback().IsActive());
    Action("actionAnimation_Play")->setChecked(false);
    view->OnClickedPlayButton();
    EXPECT_FALSE(Playback().IsActive());
    Action("actionRepeat")->setChecked(true);
    view->OnMotionRepeat();
    EXPECT_TRUE(Playback().bRepeat);

    Library::GetInstance()->SetPlayMode(PlayModeSimulation);
    view->OnPlayAnimation();
    EXPECT_TRUE(Playback().IsActive());
    Library::GetInstance()->SetPlayMode(PlayModeAnimation);
    Playback().SetActive(false);
    view->OnPlayAnimation();
    EXPECT_FALSE(Playback().IsActive());
    EXPECT_EQ(frame.viewCalls, (QStringList{QStringLiteral("ChangeToMode 0"), QStringLiteral("ChangeToMode 1")}));
}

std::unique_ptr<SimulationProperties> Preset(const char* name, unsigned subSteps)
{
    auto preset = std::make_unique<SimulationProperties>();
    preset->SetPresetName(QLatin1String(name));
    preset->SetSubStepCount(subSteps);
    return preset;
}

TEST_F(QtView3DCommandsTest, FastFallsBackToTheLastCustomPreset)
{
    Library* library = Library::GetInstance();
    auto& presets = library->GetSimulationPresets();
    presets.push_back(Preset("Normal", 2));
    presets.push_back(Preset("Custom", 3));
    presets.push_back(Preset("Custom", 7));
    view->OnFastSimulation();
    EXPECT_EQ(library->GetSimulationProperties().GetSubStepCount(), 7u);
    presets.push_back(Preset("Fast", 4));
    view->OnFastSimulation();
    EXPECT_EQ(library->GetSimulationProperties().GetSubStepCount(), 4u);
    EXPECT_EQ(frame.viewCalls.count(QStringLiteral("ShowItemProperties")), 2);
}

TEST_F(QtView3DCommandsTest, UndoOfAQualityCommandSelectsThePreviousPresetAgain)
{
    InstallPatternEditorQueries();
    DocumentPatternEditor editor;
    Library* library = Library::GetInstance();
    auto& presets = library->GetSimulationPresets();
    presets.push_back(Preset("Normal", 2));
    presets.push_back(Preset("Heavy", 9));
    presets.push_back(Preset("Complete", 5));
    library->ApplySimulationPresetAt(1);
    view->OnNormalSimulation();
    EXPECT_EQ(library->GetSimulationProperties().GetSubStepCount(), 2u);
    EXPECT_EQ(library->GetSimulationQuality(), 0);
    ASSERT_EQ(editor.GetUndoRecordCount(), 1u);
    EXPECT_EQ(editor.GetUndoRecord(0)->GetText(), QStringLiteral("Normal"));
    editor.Undo();
    EXPECT_EQ(library->GetSimulationProperties().GetPresetName(), QStringLiteral("Heavy"));
    EXPECT_EQ(library->GetSimulationProperties().GetSubStepCount(), 9u);
    editor.Redo();
    EXPECT_EQ(library->GetSimulationProperties().GetPresetName(), QStringLiteral("Normal"));

    view->OnCompleteSimulation();
    EXPECT_EQ(library->GetSimulationQuality(), 1);
    EXPECT_EQ(editor.GetUndoRecordCount(), 2u);
    // The forms the undo stack calls, and the nonlinear quality, record
    // nothing.
    view->OnUndoNormalSimulation();
    view->OnUndoCompleteSimulation();
    view->OnCompleteNonlinearSimulation();
    EXPECT_EQ(library->GetSimulationQuality(), 2);
    EXPECT_EQ(editor.GetUndoRecordCount(), 2u);
}

} // namespace
