/*
 * Drives the 3D view's frame loop, input routing, edit modes and display state, and the main-frame
 * base's helpers, without a window. Subclasses of the cloth, progress, frame and tool interfaces
 * log the calls made to them, and the tests compare those logs with the expected order and
 * numbers. Much of the state lives in the Library singleton and in View3DBase's static tool
 * factory, so what a test installs there has to be taken out before its own objects are destroyed.
 * In the frame-loop tests a tick is an update, a finish and a mark that the frame was drawn, in
 * that order.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include <QFile>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "Simulation/Base/VectorMath.h"
#include "Source/Avatar/Avatar.h"
#include "Source/Cloth/ClothController.h"
#include "Source/GuiBase/AvatarWindowAction.h"
#include "Source/GuiBase/AvatarWindowPickingBase.h"
#include "Source/GuiBase/GL/View2DBase.h"
#include "Source/GuiBase/GL/View3DBase.h"
#include "Source/GuiBase/ProgressManagerBase.h"
#include "Source/GuiBase/RenderState3D.h"
#include "Source/GuiBase/Vantlet.h"
#include "Source/Ingredient/Animation/AnimationController.h"
#include "Source/Ingredient/Avatar/AVPreset.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "Source/Ingredient/Simulate/ClothControllerDisplayState.h"
#include "Source/Ingredient/Simulate/Controller.h"
#include "Source/Ingredient/Simulate/SimulationProperties.h"
#include "support/RecordingMainFrame.h"
#include "tests/Source/Cloth/ClothGridFixtures.h"

using namespace Quilvane;

namespace {

// A cloth that needs arranging (seam groups not yet sewn, with or without
// fold angles) and records what the arrangement asks of it.
class StubCloth : public Controller {
public:
    bool IsSimulating() const override { return simulating; }
    bool SetSimulating(bool start) override
    {
        simulating = start;
        return true;
    }
    // The view arranges as long as this is true. MarkSeamsSewn turns it false in the closing
    // frame, which is what keeps the next tick from starting the arrangement over.
    bool NeedsArrangement() const override { return !sewn; }
    // Pending folds and fold angles both answer from the one flag, so setting foldAngles is enough
    // to put a folding phase in front of the draping.
    bool HasPendingFolds() const override { return foldAngles; }
    void PrepareFolding() override { events.push_back("prepare"); }
    bool HasFoldAngles() const override { return foldAngles; }
    // The event carries the number of frames simulated so far, so a test can tell when folding
    // ended and not just that it did: after ten folding frames it reads "finish folding at 10".
    void FinishFolding() override { events.push_back("finish folding at " + std::to_string(steps.size())); }
    void MarkSeamsSewn() override { sewn = true; }
    bool HasSimulationMesh() const override { return true; }
    // Nothing is simulated. One call stands for one simulated frame, so steps.size() is the frame
    // count the tests compare with, and of the parameters just the air damping is kept.
    void SimulateSteps(int mode, unsigned count, float time, const DeforQuilvaneProperty& parameters) override
    {
        steps.push_back({mode, count, time, parameters.fAirDamping});
    }

    struct Step {
        int mode;
        unsigned count;
        float time;
        float airDamping;
    };
    // Starts switched on, so the first tick goes straight to the arrangement without the test
    // having to start the simulation.
    bool simulating = true;
    bool sewn = false;
    bool foldAngles = false;
    std::vector<Step> steps;
    std::vector<std::string> events;
};

// Keeps the progress calls in the order they arrive. Levels are logged as words, so a test can
// compare the opening and closing of nested levels as one list.
class RecordingProgress : public ProgressManagerBase {
public:
    void BeginLevel(bool pause) override { levels.push_back(pause ? "modal" : "non-modal"); }
    void EndLevel(bool /*allLevels*/) override { levels.push_back("end"); }
    bool IsVisible() const override { return false; }
    // Texts and percentages grow together, so entry i of both lists belongs to the same report.
    // The tests count phases by text and check the percentages by frame index.
    void SetProgress(const QString& text, int percent) override
    {
        texts << text;
        percents.push_back(percent);
    }
    // Not logged, so percents holds nothing but the values that came with a text and stays in step
    // with texts.
    int SetProgressValue(int /*percent*/) override { return 0; }
    bool IsProcessEventsEnabled() const override { return false; }
    void SetDisplayMode(int /*mode*/) override {}

    std::vector<std::string> levels;
    QStringList texts;
    std::vector<int> percents;
};

// The view as the window drives it: every tick is followed by a drawn frame,
// and the timer is a flag.
class TickingView : public View3DBase {
public:
    void SetTimerRunning(bool run) override { timerRunning = run; }
    bool IsTimerRunning() const override { return timerRunning; }
    void RequestRedraw(bool /*force*/) override { ++redraws; }
    // The drawn mark has to come last. UpdateSimulation asks for a frame and does nothing further
    // until that frame is marked as drawn, so without SetFrameDrawn the second tick would be
    // skipped.
    void Tick()
    {
        UpdateSimulation(false);
        FinishTick(false);
        SetFrameDrawn();
    }

    bool timerRunning = true;
    // Counts requests from the start of the view's life, the mode changes included, so tests note
    // the value first and compare differences.
    int redraws = 0;
};

class View3DBaseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The first-tick state is static and outlives a view. Without this reset a later test in
        // the same process would miss the start-up calls and the "modal" level that several tests
        // expect.
        View3DBase::ResetFirstTick();
        Library::GetInstance()->SetProgressManager(&progress);
        Library::GetInstance()->SetClothController(&cloth);
        view.SetMainFrame(&frame);
        // The link is needed both ways: the view reports its calls to the frame, and the frame
        // reaches the view to stop and start its timer and to capture the display state.
        frame.Set3DView(&view);
    }
    // The Library is a singleton that outlives the fixture, so its pointers to the cloth and the
    // progress display are cleared before those members are destroyed.
    void TearDown() override
    {
        Library::GetInstance()->SetClothController(nullptr);
        Library::GetInstance()->SetProgressManager(nullptr);
    }

    RecordingProgress progress;
    StubCloth cloth;
    RecordingMainFrame frame;
    // Declared last and therefore destroyed first, while the frame it was given still exists.
    TickingView view;
};

TEST_F(View3DBaseTest, DrapingOnlyRunsFortyFramesAtTheFramePercentages)
{
    // Read from the Library and not written as a number, so the expected step count and step time
    // follow the simulation settings.
    const unsigned subSteps = Library::GetInstance()->GetSimulationProperties().GetSubStepCount();
    for (int tick = 0; tick < 40; ++tick)
        view.Tick();
    ASSERT_EQ(cloth.steps.size(), 40u);
    EXPECT_TRUE(view.IsArranging());
    for (const StubCloth::Step& step : cloth.steps) {
        EXPECT_EQ(step.mode, 2);
        EXPECT_EQ(step.count, subSteps);
        // A frame covers 0.01 of simulated time, split evenly over its sub-steps: with 5 sub-steps
        // each would take 0.002.
        EXPECT_FLOAT_EQ(step.time, 0.01f / subSteps);
        EXPECT_FLOAT_EQ(step.airDamping, 10.0f);
    }
    ASSERT_EQ(progress.percents.size(), 40u);
    for (unsigned frameIndex = 0; frameIndex < 40; ++frameIndex)
        EXPECT_EQ(progress.percents[frameIndex], static_cast<int>(frameIndex * 100 / 40));
    EXPECT_EQ(progress.percents[1], 2);
    EXPECT_EQ(progress.percents.back(), 97);
    EXPECT_EQ(progress.texts.count(QStringLiteral("Draping")), 40);
    // The start-up bracket of the first tick, then the arrangement's level.
    EXPECT_EQ(progress.levels, (std::vector<std::string>{"modal", "end", "non-modal"}));

    view.Tick(); // the end frame: sewn, progress closed, arrangement over
    EXPECT_FALSE(view.IsArranging());
    EXPECT_TRUE(cloth.sewn);
    EXPECT_EQ(progress.levels.back(), "end");
    EXPECT_EQ(cloth.steps.size(), 40u);
}

TEST_F(View3DBaseTest, FoldAnglesAddTenFoldingFrames)
{
    cloth.foldAngles = true;
    // Ten folding frames, forty draping frames and the closing frame, which simulates nothing: 51
    // ticks but 50 recorded steps.
    for (int tick = 0; tick < 51; ++tick)
        view.Tick();
    ASSERT_EQ(cloth.steps.size(), 50u);
    for (unsigned i = 0; i < 50; ++i) {
        // Mode 0 is the folding phase and mode 2 the draping phase. The percentages run on over
        // both phases, so the first draping frame, i = 10, reports 1000 / 50 = 20.
        EXPECT_EQ(cloth.steps[i].mode, i < 10 ? 0 : 2) << i;
        EXPECT_EQ(progress.percents[i], static_cast<int>(i * 100 / 50)) << i;
    }
    EXPECT_EQ(progress.texts.count(QStringLiteral("Folding")), 10);
    // Folding is closed after the tenth step and before the eleventh, so the draping frames start
    // with the folds finished.
    EXPECT_EQ(cloth.events, (std::vector<std::string>{"prepare", "finish folding at 10"}));
    EXPECT_FALSE(view.IsArranging());
}

TEST(View3DBase, ANewViewStartsThePlaybackClock)
{
    auto* playback = dynamic_cast<AnimationController*>(Library::GetInstance()->GetAnimationController());
    ASSERT_NE(playback, nullptr);
    // Read before the view exists, because making the view is what starts the clock. The
    // controller belongs to the Library, not to the view, so the view has to reach it from there.
    const bool before = playback->GetClock().isValid();
    TickingView view;
    EXPECT_FALSE(before);
    EXPECT_TRUE(playback->GetClock().isValid());
}

TEST_F(View3DBaseTest, EachTickWritesItsTimeToTheTimingLog)
{
    std::FILE* log = std::tmpfile();
    ASSERT_NE(log, nullptr);
    View3DBase::SetTimingLog(log);
    view.Tick();
    view.Tick();
    // The log is detached before it is read and closed, so the view is left with no pointer to a
    // closed stream.
    View3DBase::SetTimingLog(nullptr);
    // The same stream was just written to. The C library requires a repositioning call such as
    // rewind between writing and reading.
    std::rewind(log);
    char line[64] = {};
    int lines = 0;
    // A line such as "Timer: 12:34:56:789" with its newline is 20 characters, well within the
    // buffer, so one fgets call reads one whole line and the counter counts lines. The newline
    // stays in the text, which is why the pattern includes it.
    while (std::fgets(line, sizeof line, log) != nullptr) {
        ++lines;
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^Timer: \\d\\d:\\d\\d:\\d\\d:\\d\\d\\d\n$"))
                        .match(QString::fromLatin1(line))
                        .hasMatch())
            << line;
    }
    EXPECT_EQ(lines, 2);
    std::fclose(log);
}

TEST_F(View3DBaseTest, AnUndrawnFrameStopsTheTick)
{
    // Called directly and not through Tick, so the frame it asks for is never marked as drawn.
    view.UpdateSimulation(false);
    const QStringList afterFirst = frame.calls;
    view.EnqueueCommand(new Vantlet(Vantlet::StartSimulation, QString()));
    view.UpdateSimulation(false); // the first tick asked for a frame that was not drawn
    EXPECT_EQ(frame.calls, afterFirst);
    // The skipped tick leaves the command in the queue. It is postponed, not lost, and the single
    // recorded step comes from the first update.
    EXPECT_EQ(view.GetPendingCommandCount(), 1u);
    EXPECT_EQ(cloth.steps.size(), 1u);
}

TEST_F(View3DBaseTest, FirstTickRunsTheStartUpOnceThenEveryTickRefreshesTheToolBar)
{
    view.Tick();
    view.Tick();
    const QStringList startUp{"OpenStartDocument",   "InitLibraryListTypes", "RefreshTopstitchStyleThumbnails",
                              "RestoreMenuSettings", "HideAvatarEditor",     "ShowWelcomeWindow"};
    // Compares the first six calls because the per-tick calls, such as UpdateToolBar, follow in
    // the same log. Their counts below show the difference: one start-up, two refreshes for two
    // ticks.
    EXPECT_EQ(frame.calls.mid(0, 6), startUp);
    EXPECT_EQ(frame.Count("OpenStartDocument"), 1);
    EXPECT_EQ(frame.Count("UpdateToolBar"), 2);
    EXPECT_EQ(frame.Count("Update3DIcon"), 2);
    EXPECT_EQ(progress.levels.front(), "modal");
}

TEST_F(View3DBaseTest, CommandsRunOnePerTickOldestFirstAndNotWhileArranging)
{
    // Commands wait while the view is arranging, so the cloth must count as sewn before the first
    // tick or none of the commands below would run.
    cloth.sewn = true;
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString file = folder.filePath("shirt.zprj");
    // Creates the file, since a command to open a missing file is refused. The save target need
    // not exist, but its folder must.
    QFile(file).open(QIODevice::WriteOnly);
    view.EnqueueCommand(new Vantlet(Vantlet::OpenFile, file));
    view.EnqueueCommand(new Vantlet(Vantlet::SaveFile, folder.filePath("copy.zprj")));
    view.EnqueueCommand(new Vantlet(Vantlet::StopSimulation, QString()));
    view.Tick();
    EXPECT_EQ(frame.executedCommands, (std::vector<int>{Vantlet::OpenFile}));
    view.Tick();
    view.Tick();
    EXPECT_EQ(frame.executedCommands,
              (std::vector<int>{Vantlet::OpenFile, Vantlet::SaveFile, Vantlet::StopSimulation}));
    // A tick with an empty queue adds nothing, so the count stays at three.
    view.Tick();
    EXPECT_EQ(frame.executedCommands.size(), 3u);

    cloth.sewn = false; // the next frame starts arranging
    view.Tick();
    ASSERT_TRUE(view.IsArranging());
    view.EnqueueCommand(new Vantlet(Vantlet::StopSimulation, QString()));
    view.Tick();
    EXPECT_EQ(frame.executedCommands.size(), 3u);
    // The command is still waiting and has not been dropped; it can run once the arrangement is
    // over.
    EXPECT_EQ(view.GetPendingCommandCount(), 1u);
}

TEST_F(View3DBaseTest, QueuedPacketsThatAreNotSafeNeverReachTheMainFrame)
{
    cloth.sewn = true;
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString missing = folder.filePath("missing.zprj");
    // The rows that name a known command fail on their path: a relative one, one with a parent
    // step in it, a missing file, a folder where a file is expected, a target in a folder that
    // does not exist, and a name with a null character inside. Codes 0 and 99 are no known
    // commands. A new check on queued commands belongs here as a further row.
    const struct {
        int command;
        QString path;
    } refused[] = {
        {0, QString()},
        {99, folder.path()},
        {Vantlet::OpenFile, QStringLiteral("relative/shirt.zprj")},
        {Vantlet::OpenFile, folder.path() + QStringLiteral("/../etc/passwd")},
        {Vantlet::OpenFile, missing},
        {Vantlet::OpenFile, folder.path()},
        {Vantlet::SaveFile, QString()},
        {Vantlet::ExportFile, folder.path()},
        {Vantlet::ExportFile, folder.filePath("no-folder/out.obj")},
        {Vantlet::SaveFile, folder.filePath("a") + QChar(0) + "b"},
    };
    for (const auto& packet : refused)
        view.EnqueueCommand(new Vantlet(packet.command, packet.path));
    // One command is taken per tick, so it needs as many ticks as there are rows to empty the
    // queue. Refused commands are removed as well; they are not tried again.
    for (size_t i = 0; i < std::size(refused); ++i)
        view.Tick();
    EXPECT_TRUE(frame.executedCommands.empty()) << frame.executedPaths.join(", ").toStdString();
    EXPECT_EQ(view.GetPendingCommandCount(), 0u);
}

TEST_F(View3DBaseTest, NestedSuspensionsRestoreTheTimerInReverseOrder)
{
    view.timerRunning = true;
    // Each suspension saves the timer's state on a stack before stopping it. The first saves true
    // and the second false, so the first resume takes false and leaves the timer stopped, and the
    // second takes true and starts it again.
    frame.SuspendViewInteraction();
    EXPECT_FALSE(view.timerRunning);
    EXPECT_FALSE(Library::GetInstance()->IsViewInteractionEnabled());
    frame.SuspendViewInteraction();
    frame.ResumeViewInteraction();
    EXPECT_FALSE(view.timerRunning);
    frame.ResumeViewInteraction();
    EXPECT_TRUE(view.timerRunning);
    EXPECT_TRUE(Library::GetInstance()->IsViewInteractionEnabled());
    EXPECT_EQ(frame.GetTimerStateDepth(), 0u);

    view.timerRunning = false;
    frame.ResumeViewInteraction(); // nothing saved: the timer starts
    EXPECT_TRUE(view.timerRunning);

    frame.Set3DView(nullptr); // without a view only the stack is kept
    frame.PushSimulationTimerState();
    // Without a view there is no timer to ask, so the answer is false, yet push and pop still have
    // to balance to bring the depth back to 0.
    EXPECT_FALSE(frame.IsSimulationTimerRunning());
    frame.PopSimulationTimerState();
    EXPECT_EQ(frame.GetTimerStateDepth(), 0u);
}

TEST_F(View3DBaseTest, SpeedLineAveragesOverTenTicks)
{
    cloth.sewn = true;
    view.Tick();
    // The first 39 characters are the line up to the last counter, including the padding spaces.
    // All the values are still zero because no average exists until ten ticks have been sampled.
    EXPECT_STREQ(std::string(view.GetSpeedText()).substr(0, 39).c_str(), "Speed: 0.00 fps F   0 I   0 P   0 S   0");
    // Set after the first tick, so that tick's sample stays 0 and the later ones are 0.5.
    view.SetLastDrawTime(0.5);
    for (int tick = 0; tick < 8; ++tick)
        view.Tick();
    // Nine samples so far, which do not yet make an average, so the old value of 0 stands.
    EXPECT_EQ(view.GetAverage(8), 0.0);
    view.Tick(); // the tenth sample
    // Nine samples of 0.5 and one of 0 give 4.5 / 10 = 0.45. A result of 0.5 would mean that the
    // first tick was left out of the average.
    EXPECT_NEAR(view.GetAverage(8), 0.45, 1e-12);
}

TEST_F(View3DBaseTest, ClearingASaveImagesRequestKeepsTheName)
{
    view.RequestSaveImages("/tmp/out", 300, 200, 45.0f, true, "look", 500, 20);
    EXPECT_TRUE(view.IsSaveImagesPending());
    view.ClearSaveImagesRequest();
    EXPECT_FALSE(view.IsSaveImagesPending());
    // The size returns to the defaults of 600 by 800 and not to the requested 300 by 200, while
    // the name below outlives the request.
    EXPECT_EQ(view.GetSaveImagesWidth(), 600);
    EXPECT_EQ(view.GetSaveImagesHeight(), 800);
    EXPECT_EQ(view.GetSaveImagesName(), QStringLiteral("look"));
}

TEST(View3DBase, FloorGridHasThirtyLinesEachWayAndTheAxes)
{
    std::vector<vec3> cells;
    std::vector<vec3> axes;
    View3DBase::BuildGrid3DLines(cells, axes);
    // Thirty lines in each of two directions make 60 lines, and two end points per line make 120
    // points. The axes are two more lines, hence four points.
    ASSERT_EQ(cells.size(), 2u * 60u);
    ASSERT_EQ(axes.size(), 4u);
    for (const vec3& point : cells) {
        EXPECT_EQ(point.y, 0.0f);
        // The points are line ends. A line along z through the centre would end at x = 0 and z =
        // 1500 or -1500, and that pair of values is what must not appear here, or the axis would
        // be drawn twice.
        EXPECT_LE(std::abs(point.x), 1500.0f);
        // No cell line runs through the centre: the axes draw it.
        EXPECT_FALSE(point.x == 0.0f && std::abs(point.z) == 1500.0f);
        EXPECT_FALSE(point.z == 0.0f && std::abs(point.x) == 1500.0f);
    }
}

TEST(MainFrameBase, LibraryListsByCode)
{
    RecordingMainFrame frame;
    const std::pair<char, const char*> codes[] = {
        {'"', "RebuildFabricList"}, {'*', "RebuildTopStitchStyleList"}, {'>', "RebuildPuckeringStyleList"}};
    for (const auto& [code, call] : codes) {
        frame.calls.clear();
        frame.UpdateLibraryListByCode(code);
        EXPECT_EQ(frame.calls, QStringList{call}) << code;
    }
    frame.calls.clear();
    // A code without a list is ignored, and so is a null element: neither adds a call.
    frame.UpdateLibraryListByCode('x');
    frame.RefreshLibraryListOfElement(nullptr);
    EXPECT_TRUE(frame.calls.isEmpty());
}

} // namespace

namespace {

// A tool that handles everything and records the order of its calls.
class RecordingTool : public AvatarWindowAction {
public:
    RecordingTool() : AvatarWindowAction(nullptr, nullptr) {}
    // Counted because entering a mode clears the new tool once, and an Escape that the tool leaves
    // alone clears it again.
    void ClearToolState() override { ++resets; }
    bool MousePress(int x, int y, int /*buttons*/, unsigned char& /*pressState*/, bool shift, bool /*ctrl*/,
                    int& cursor) override
    {
        log.push_back("press " + std::to_string(x) + "," + std::to_string(y) + (shift ? " shift" : ""));
        // An arbitrary cursor number that the test then looks for in the view, to show that the
        // cursor a tool chooses reaches it.
        cursor = 7;
        return true;
    }
    bool MouseRelease(int /*x*/, int /*y*/, int /*buttons*/, int& /*cursor*/) override
    {
        log.push_back("release");
        return true;
    }
    bool Wheel(int delta, int /*x*/, int /*y*/, int& /*cursor*/) override
    {
        log.push_back("wheel " + std::to_string(delta));
        return true;
    }

    std::vector<std::string> log;
    int resets = 0;
};

} // namespace

TEST(View3DBaseInput, TheEditModeToolTakesTheInputAndRightReleaseOpensTheMenu)
{
    int built = 0;
    // The factory is static and this function refers to the local counter, so it has to be
    // replaced before the test returns. Setting it to nullptr at the end does that.
    View3DBase::SetToolFactory([&built](const View3DBase::EditModeTool& tool, View3DBase*) -> AvatarWindowAction* {
        ++built;
        return tool.mode == 20 ? new RecordingTool : nullptr;
    });
    RecordingMainFrame frame;
    TickingView view;
    view.SetMainFrame(&frame);
    EXPECT_EQ(view.GetCameraAction(), nullptr); // mode 0 makes no tool here
    view.SetEditMode(20, false);
    auto* tool = dynamic_cast<RecordingTool*>(view.GetCameraAction());
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(Library::GetInstance()->GetCurrent3DTool(), 20);
    EXPECT_EQ(tool->resets, 1);
    view.SetEditMode(20, false); // the same mode keeps its tool
    EXPECT_EQ(view.GetCameraAction(), tool);
    // One call for mode 0 when the view was made and one for mode 20. Setting mode 20 a second
    // time asks the factory for nothing.
    EXPECT_EQ(built, 2);

    const int redraws = view.redraws;
    MouseEventRecord press;
    press.x = 30;
    press.y = 40;
    // The menu opens where the click is on the screen, not in the view.
    press.screenX = 130;
    press.screenY = 240;
    press.modifiers = Qt::ShiftModifier;
    view.OnMousePress(press);
    EXPECT_EQ(view.GetCursorId(), 7);
    EXPECT_FLOAT_EQ(tool->GetPressPoint().x, 30.0f);
    MouseEventRecord release = press;
    release.button = Qt::RightButton;
    // The menu position is the screen position divided by this ratio: 130 / 2 = 65 and 240 / 2 =
    // 120, the numbers expected in the call below.
    release.devicePixelRatio = 2.0;
    view.OnMouseRelease(release);
    MouseEventRecord wheel;
    wheel.wheelDelta = 60;
    view.OnWheel(wheel);
    EXPECT_EQ(tool->log, (std::vector<std::string>{"press 30,40 shift", "release", "wheel 60"}));
    // One redraw for each of the three handled events: the press, the release and the wheel step.
    EXPECT_EQ(view.redraws, redraws + 3);
    EXPECT_EQ(frame.Count(QStringLiteral("ShowDefaultContextMenu 65 120")), 1);

    tool->SetFinished(); // a release that ends the tool's operation opens no menu
    release.x = 50;
    release.y = 60;
    view.OnMouseRelease(release);
    // Still one menu, the one from the first release.
    EXPECT_EQ(frame.calls.filter(QStringLiteral("ShowDefaultContextMenu")).size(), 1);
    // The right button rotates: after that navigation the next gesture starts
    // at the release.
    EXPECT_FLOAT_EQ(tool->GetPressPoint().x, 50.0f);
    EXPECT_FLOAT_EQ(tool->GetCurrentPoint().y, 60.0f);
    View3DBase::SetToolFactory(nullptr);
}

namespace {

// A tool that Tab leaves for its Tab mode (none unless given), that takes
// the keys it is told to and records the mode Tab brought it from.
class TabTool : public AvatarWindowAction {
public:
    explicit TabTool(int tab) : AvatarWindowAction(nullptr, nullptr) { tabMode = tab; }
    void ClearToolState() override { ++resets; }
    void SetTabMode(int previousMode) override { returnMode = previousMode; }
    // The base class sees the key first and then the return value decides who owns it: true keeps
    // the key with the tool, false leaves it to the view. With takenKey at 0 the tool takes none
    // of the keys sent here.
    bool KeyPress(QKeyEvent* event, int& cursor) override
    {
        AvatarWindowAction::KeyPress(event, cursor);
        return event->key() == takenKey;
    }

    int returnMode = -1;
    int resets = 0;
    int takenKey = 0;
};

} // namespace

// Tab switches to the tool's Tab mode and tells the new tool where it came
// from; a tool that never set one goes to mode 0. A key the tool takes
// redraws, and an Escape it leaves resets it.
TEST(View3DBaseInput, TabAndEscapeAreTheViewsWhenTheToolLeavesThem)
{
    View3DBase::SetToolFactory([](const View3DBase::EditModeTool& tool, View3DBase*) -> AvatarWindowAction* {
        // Mode 20 leads to mode 14 on Tab, and any other mode leads to 0. That gives a chain of
        // 20, 14, 0 for the two Tab presses below.
        return new TabTool(tool.mode == 20 ? 14 : 0);
    });
    TickingView view;
    view.SetEditMode(20, false);
    view.OnKeyPress(Qt::Key_Tab, 0);
    EXPECT_EQ(Library::GetInstance()->GetCurrent3DTool(), 14);
    // A mode change builds a new tool, so the pointer has to be fetched again after each Tab.
    auto* tool = dynamic_cast<TabTool*>(view.GetCameraAction());
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->returnMode, 20);
    view.OnKeyPress(Qt::Key_Tab, 0);
    EXPECT_EQ(Library::GetInstance()->GetCurrent3DTool(), 0);
    tool = dynamic_cast<TabTool*>(view.GetCameraAction());
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->returnMode, 14);

    // Taken here because entering the mode may already have cleared the tool. The comparison is
    // with this value and not with zero.
    const int resets = tool->resets;
    view.OnKeyPress(Qt::Key_Escape, 0);
    EXPECT_EQ(tool->resets, resets + 1);
    // A taken Escape is the tool's own.
    tool->takenKey = Qt::Key_Escape;
    const int redraws = view.redraws;
    view.OnKeyPress(Qt::Key_Escape, 0);
    EXPECT_EQ(tool->resets, resets + 1);
    EXPECT_EQ(view.redraws, redraws + 1);
    // A taken Tab stays in the mode.
    tool->takenKey = Qt::Key_Tab;
    view.OnKeyPress(Qt::Key_Tab, 0);
    EXPECT_EQ(view.GetCameraAction(), tool);
    View3DBase::SetToolFactory(nullptr);
}

namespace {

// A gizmo tool that counts drag starts and the moves it is given.
class GizmoTool : public AvatarWindowAction {
public:
    // Receives either a drag start or a plain move for a mouse move, and counts the two apart so
    // that a test can see which one the view chose.
    GizmoTool() : AvatarWindowAction(nullptr, nullptr) {}
    bool IsGizmoTool() const override { return true; }
    void BeginGizmoDrag() override { ++dragStarts; }
    bool MouseMove(int, int, bool shift, bool ctrl, int&, bool&) override
    {
        ++moves;
        lastShift = shift;
        lastCtrl = ctrl;
        // Reports the move as not handled, so the counters show what the view passed on and not
        // what the tool made of it.
        return false;
    }

    int dragStarts = 0;
    int moves = 0;
    bool lastShift = false;
    bool lastCtrl = false;
};

// Gives the same position in the view and on the screen, so a menu opened from this event is
// expected at 10, 12.
MouseEventRecord MouseAt(int buttons, unsigned modifiers)
{
    MouseEventRecord event;
    event.x = 10;
    event.y = 12;
    event.screenX = 10;
    event.screenY = 12;
    event.buttons = buttons;
    event.modifiers = modifiers;
    return event;
}

} // namespace

TEST(View3DBaseInput, MouseAndKeyEventsKeepTheHeldInputThatTheBindingsRead)
{
    Library* library = Library::GetInstance();
    TickingView view;
    // The keypad modifier is added to show that it is filtered out: the held bits end up as Shift
    // alone.
    view.OnMousePress(MouseAt(Qt::MiddleButton, Qt::ShiftModifier | Qt::KeypadModifier));
    EXPECT_EQ(library->GetHeldMouseButtons(), static_cast<int>(Qt::MiddleButton));
    EXPECT_EQ(library->GetHeldKeyBits(), static_cast<int>(Qt::ShiftModifier)); // only Ctrl, Shift, Alt count
    EXPECT_EQ(View3DBase::GetInputKinds(), 4); // the default bindings pan with the middle button

    view.OnKeyPress(Qt::Key_Space, Qt::NoModifier);
    // The key event carries no modifiers, so the Shift held before is gone. The held bits are
    // rebuilt from the event's modifiers plus the key that is down, not added to the old value.
    EXPECT_EQ(library->GetHeldKeyBits(), static_cast<int>(Qt::Key_Space));
    EXPECT_TRUE(library->IsKeyHeld(Qt::Key_Space));
    view.OnMouseMove(MouseAt(Qt::LeftButton, Qt::ControlModifier)); // Space stays held across mouse events
    EXPECT_EQ(library->GetHeldKeyBits(), static_cast<int>(Qt::Key_Space) | static_cast<int>(Qt::ControlModifier));
    view.OnKeyRelease(Qt::Key_Space, Qt::ControlModifier);
    // The release removes Space but keeps the Ctrl that the event still reports.
    EXPECT_EQ(library->GetHeldKeyBits(), static_cast<int>(Qt::ControlModifier));
    EXPECT_EQ(View3DBase::GetInputKinds(), 1); // Ctrl with the left button is a tool click

    // The 2D view writes to the same record in the Library. Its event replaces the left button and
    // the Ctrl that the 3D view left there, so the two views share one held-input state.
    View2DBase view2D;
    view2D.OnMouseRelease(MouseAt(Qt::RightButton, Qt::AltModifier));
    EXPECT_EQ(library->GetHeldKeyBits(), static_cast<int>(Qt::AltModifier));
    EXPECT_EQ(library->GetHeldMouseButtons(), static_cast<int>(Qt::RightButton));
}

TEST(View3DBaseInput, TheMenuOpensOnThePopupBindingOnly)
{
    RecordingMainFrame frame;
    TickingView view;
    view.SetMainFrame(&frame);
    AVPreset& preset = *Library::GetInstance()->GetAVPreset();
    preset.SetAVPopupMenuKey1(1); // Ctrl
    // Here buttons is 0, what is still held after the release, while button names the one that was
    // let go. The menu check needs the second.
    MouseEventRecord release = MouseAt(0, Qt::NoModifier);
    release.button = Qt::RightButton;
    view.OnMouseRelease(release);
    EXPECT_EQ(frame.calls.filter(QStringLiteral("ShowDefaultContextMenu")).size(), 0);
    release.modifiers = Qt::ControlModifier;
    view.OnMouseRelease(release);
    EXPECT_EQ(frame.Count(QStringLiteral("ShowDefaultContextMenu 10 12")), 1);
    // Once released, the button is no longer held.
    EXPECT_EQ(Library::GetInstance()->GetHeldMouseButtons(), 0);
    // Suppression wins over a matching binding: this is the same event that opened the menu a
    // moment ago.
    Library::GetInstance()->SetContextMenuSuppressed(true);
    view.OnMouseRelease(release);
    EXPECT_EQ(frame.calls.filter(QStringLiteral("ShowDefaultContextMenu")).size(), 1);
    Library::GetInstance()->SetContextMenuSuppressed(false);
    preset.SetAVPopupMenuMouse(2); // the middle button
    view.OnMouseRelease(release);
    EXPECT_EQ(frame.calls.filter(QStringLiteral("ShowDefaultContextMenu")).size(), 1);
}

TEST(View3DBaseInput, AWheelStepOfTheToolShowsTheSelectedCamerasPage)
{
    View3DBase::SetToolFactory([](const View3DBase::EditModeTool& tool, View3DBase*) -> AvatarWindowAction* {
        return tool.mode == 20 ? new RecordingTool : nullptr;
    });
    RecordingMainFrame frame;
    TickingView view;
    view.SetMainFrame(&frame);
    view.SetEditMode(20, true);
    MouseEventRecord wheel;
    wheel.wheelDelta = 120;
    view.OnWheel(wheel);
    EXPECT_EQ(frame.calls.filter(QStringLiteral("ShowPropertiesOf")).size(), 0); // nothing selected
    Camera camera;
    camera.SetName(QStringLiteral("Side"));
    // The wheel event is the same as before; the selection is what differs, so the properties page
    // comes from the selected camera and not from the wheel step alone.
    camera.Select();
    view.OnWheel(wheel);
    EXPECT_EQ(frame.Count(QStringLiteral("ShowPropertiesOf Side")), 1);
    View3DBase::SetToolFactory(nullptr);
}

TEST(View3DBaseInput, AToolClickMoveOverTheGizmoStartsItsDrag)
{
    View3DBase::SetToolFactory([](const View3DBase::EditModeTool& tool, View3DBase*) -> AvatarWindowAction* {
        return tool.mode == 0 ? new GizmoTool : nullptr;
    });
    Library* library = Library::GetInstance();
    TickingView view;
    view.SetEditMode(0, true);
    auto* tool = dynamic_cast<GizmoTool*>(view.GetCameraAction());
    ASSERT_NE(tool, nullptr);
    struct Case {
        const char* what;
        int handles;
        int buttons;
        unsigned modifiers;
        bool drags;
    };
    // A move with a tool-click button starts a drag for handle sets 1 and 3, and is passed on as a
    // plain move for 0 and 2. The middle button pans, so it does not count as a tool click even
    // over the right handles.
    const Case cases[] = {
        {"select handles, left button", 1, Qt::LeftButton, 0, true},
        {"rotate handles, left button", 3, Qt::LeftButton, 0, true},
        {"move handles", 2, Qt::LeftButton, 0, false},
        {"all handles", 0, Qt::LeftButton, 0, false},
        {"not a tool click: the panning button", 1, Qt::MiddleButton, 0, false},
        {"Shift with the left button is still a tool click", 1, Qt::LeftButton, Qt::ShiftModifier, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        library->SetGizmoHandleSet(c.handles);
        // The tool and its counters live on through the rows, so each row compares differences.
        // One of the two counters goes up by one and the other stays: a drag start replaces the
        // move.
        const int drags = tool->dragStarts;
        const int moves = tool->moves;
        view.OnMouseMove(MouseAt(c.buttons, c.modifiers));
        EXPECT_EQ(tool->dragStarts - drags, c.drags ? 1 : 0);
        EXPECT_EQ(tool->moves - moves, c.drags ? 0 : 1);
    }
    // With handle set 0 the move reaches the tool as a move, which is needed to see that both
    // modifiers are passed on.
    library->SetGizmoHandleSet(0);
    view.OnMouseMove(MouseAt(Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier));
    EXPECT_TRUE(tool->lastShift);
    EXPECT_TRUE(tool->lastCtrl);
    View3DBase::SetToolFactory(nullptr);
}

TEST_F(View3DBaseTest, DisplayCaptureRecordsWhatIsHidden)
{
    RenderState3D state;
    // A value the capture would not produce here, so the check below shows that the field is
    // overwritten. Without avatars the index comes out as 1.
    state.iAvatarIndex = 5;
    frame.CaptureViewDisplayState(state);
    EXPECT_EQ(state.iAvatarIndex, 1);
    // A scene without avatars, its cloth and grid shown, and the gizmo state
    // of a frame without one.
    EXPECT_EQ(state.uiHiddenFlags, RenderState3D::NoGizmoState | RenderState3D::HiddenAvatar);
    view.SetClothVisible(false);
    view.SetGridVisible(0);
    frame.CaptureViewDisplayState(state);
    EXPECT_EQ(state.uiHiddenFlags, RenderState3D::NoGizmoState | RenderState3D::HiddenAvatar |
                                       RenderState3D::HiddenCloth | RenderState3D::HiddenGrid);
    // The scene's display flag is recorded when it is on; the second byte
    // of its pair is not.
    view.SetDisplayFlagPair(false, true);
    frame.CaptureViewDisplayState(state);
    EXPECT_EQ(state.uiHiddenFlags & RenderState3D::SceneDisplayFlagOn, 0u);
    view.SetDisplayFlagPair(true, false);
    frame.CaptureViewDisplayState(state);
    EXPECT_EQ(state.uiHiddenFlags & RenderState3D::SceneDisplayFlagOn, RenderState3D::SceneDisplayFlagOn);
    view.SetDisplayFlagPair(false, false);
    EXPECT_EQ(state.iColorwayIndex, Library::GetInstance()->GetCurrentColorwayIndex());
    EXPECT_TRUE(state.scenePropVisible.empty());
    EXPECT_TRUE(state.patternVisible.empty());
    // The cloth display settings are kept as they stand.
    ClothControllerDisplayState& display = Library::GetInstance()->GetClothDisplayState();
    // A copy, while display refers to the live settings in the Library. Without putting the copy
    // back, the changes below would leak into later tests.
    const ClothControllerDisplayState before = display;
    display.ShowSeamLine = false;
    display.StyleLineWidth = 3.5f;
    display.SetRenderMode(4);
    frame.CaptureViewDisplayState(state);
    // The live settings go back before the checks, so what is read below is what the capture
    // stored and not the Library's current state.
    display = before;
    EXPECT_FALSE(state.displaySettings.ShowSeamLine);
    EXPECT_EQ(state.displaySettings.StyleLineWidth, 3.5f);
    EXPECT_EQ(state.displaySettings.GetClothRenderMode(), 4);

    // One bit per pattern in order, and per prop; a prop with nothing loaded
    // is not shown. A second capture starts its vectors afresh.
    Library* library = Library::GetInstance();
    auto* shown = new Element();
    auto* hidden = new Element();
    hidden->SetVisible(false);
    library->GetPatterns().push_back(shown);
    library->GetPatterns().push_back(hidden);
    // Called for its effect: asking for this id leaves one prop in the Library, which then shows
    // up as a single false entry in the capture.
    library->GetScenePropById(77);
    // The second pass uses the same state object. If the vectors were appended to and not cleared
    // first, it would find four pattern entries instead of two.
    for (int pass = 0; pass < 2; ++pass) {
        frame.CaptureViewDisplayState(state);
        EXPECT_EQ(state.patternVisible, (std::vector<bool>{true, false}));
        EXPECT_EQ(state.scenePropVisible, std::vector<bool>{false});
    }

    RenderState2D state2D;
    Library::GetInstance()->SetPlayMode(PlayModeSketch);
    frame.Capture2DDisplayState(state2D);
    // The play mode is global, so it is set back as soon as the capture has read it.
    Library::GetInstance()->SetPlayMode(PlayModeSimulation);
    EXPECT_EQ(state2D.iPlayMode, PlayModeSketch);
    EXPECT_FALSE(state2D.hasCamera); // no 2D view: the capture ends after the index
}

// A real garment: two panels, one side of the first sewn (not yet draped)
// to one side of the second. Switched on, the view arranges it in 40
// "Draping" frames, the patterns following the solver; the closing frame
// drapes the sewing, and the next frame is an ordinary one on a rebuilt
// simulation mesh.
TEST_F(View3DBaseTest, ASewnGarmentDrapesInFortyFramesAndThePatternsFollowTheSolver)
{
    Library* library = Library::GetInstance();
    QuilvanixTest::AddTestFabric();
    auto left = QuilvanixTest::MakeGrid(3, 4, 10.0f, [](float u, float v) { return vec3(u, v, 0.0f); });
    auto right = QuilvanixTest::MakeGrid(3, 4, 10.0f, [](float u, float v) { return vec3(50.0f + u, v, 0.0f); });
    // The grids number their 12 vertices in rows of three, so 2, 5, 8, 11 is the last column of
    // the left panel and 0, 3, 6, 9 the first column of the right one. The lists pair up by
    // position: 2 with 0, 5 with 3 and so on.
    auto seam = QuilvanixTest::MakeSeam(left.get(), {2, 5, 8, 11}, right.get(), {0, 3, 6, 9});
    ClothItems items;
    items.GetPatterns().push_back(left.get());
    items.GetPatterns().push_back(right.get());
    items.GetSeamLinePairGroups().push_back(seam.get());
    // Declared after the patterns, the seam and the items, so it is destroyed before the objects
    // it works on.
    ClothController garment(items, {}, DeforQuilvaneProperty());
    library->SetClothController(&garment);
    ASSERT_TRUE(garment.SetSimulating(true));
    // Vertices 5 and 3 are the second pair of the seam, so their distance tells how far open the
    // seam is.
    const float gapBefore = Vec3Length(left->GetPositions()[5] - right->GetPositions()[3]);

    for (int tick = 0; tick < 40; ++tick) {
        view.Tick();
        ASSERT_TRUE(view.IsArranging()) << tick;
    }
    EXPECT_EQ(progress.texts.count(QStringLiteral("Draping")), 40);
    EXPECT_EQ(progress.texts.count(QStringLiteral("Folding")), 0);
    ASSERT_TRUE(garment.HasSimulationMesh());
    for (int p = 0; p < 2; ++p) {
        const Pattern* pattern = garment.GetPatternAt(p);
        for (int v = 0; v < 12; ++v) {
            const int s = garment.GetPatterns().FindVertexIndex({p, v});
            // Checked before the cast below, which would turn a negative answer into a huge index.
            ASSERT_GE(s, 0);
            // Expects a distance of exactly 0: the pattern must hold the solver's positions
            // themselves, not values worked out again with rounding.
            EXPECT_EQ(Vec3Length(pattern->GetPositions()[v] - garment.arrPosition[static_cast<size_t>(s)]), 0.0f);
        }
        EXPECT_TRUE(pattern->bDraped);
    }
    // The seam has to close to less than a quarter of its starting gap, which shows that the
    // draping frames really pulled the panels together.
    EXPECT_LT(Vec3Length(left->GetPositions()[5] - right->GetPositions()[3]), 0.25f * gapBefore);

    view.Tick(); // the closing frame
    EXPECT_FALSE(view.IsArranging());
    EXPECT_TRUE(seam->IsDraped());
    EXPECT_FALSE(garment.NeedsArrangement());
    view.Tick(); // an ordinary frame
    EXPECT_TRUE(garment.HasSimulationMesh());
    // The count has not moved, so the ordinary frame did not begin a second arrangement.
    EXPECT_EQ(progress.texts.count(QStringLiteral("Draping")), 40);

    garment.SetSimulating(false);
    // The Library must not keep a pointer to the local garment once the test ends, so the
    // fixture's cloth goes back in until TearDown.
    library->SetClothController(&cloth);
}

namespace {

// Derives from both the action and the picking base, so it counts as a picking tool as well. That
// gives it the hover element which the view carries over from one tool to the next.
class ModeTool : public AvatarWindowAction, public AvatarWindowPickingBase {
public:
    explicit ModeTool(View3DBase::ToolClass toolClass)
        : AvatarWindowAction(nullptr, nullptr)
        , AvatarWindowPickingBase(nullptr)
        , toolClass(toolClass)
    {
    }
    void ResetForGarment(ClothItems* /*garment*/, ClothItems* /*newItems*/, bool /*flag*/) override { ++garmentResets; }
    int garmentResets = 0;
    // The base class still stores the value, so GetVariant stays right. The counter shows whether
    // the view made the call at all, which equal values alone could not tell.
    void SetVariant(int value) override
    {
        AvatarWindowAction::SetVariant(value);
        ++variantChanges;
    }

    View3DBase::ToolClass toolClass;
    int variantChanges = 0;
};

// A 2D window whose pattern editor is a mode number.
class ModeView2D : public View2DBase {
public:
    int GetEditorMode() const override { return mode; }
    void SetEditorMode(int value, bool flag, bool quiet) override
    {
        mode = value;
        log.push_back({value, flag, quiet});
    }
    struct Switch {
        int mode;
        bool flag;
        bool quiet;
        // Lets a test compare a whole logged switch, with its mode and both flags, in a single
        // check.
        bool operator==(const Switch&) const = default;
    };
    // The tests expect this mode again once a 3D mode that brought its own 2D mode has been left.
    int mode = 21;
    std::vector<Switch> log;
};

class CountingView : public View3DBase {
public:
    void RequestRedraw(bool /*force*/) override { ++redraws; }
    int redraws = 0;
};

class View3DBaseEditModeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Setting the mode that is already current does nothing, so a mode left over from an
        // earlier test would hide the first change of this one.
        Library::GetInstance()->SetCurrent3DTool(0);
        // Installed before the view is made, because making a view already asks the factory for a
        // tool. The function uses this fixture, so TearDown has to clear it.
        View3DBase::SetToolFactory([this](const View3DBase::EditModeTool& tool, View3DBase*) -> AvatarWindowAction* {
            ++built;
            return new ModeTool(tool.toolClass);
        });
        view = std::make_unique<CountingView>();
        view->SetMainFrame(&frame);
        frame.Set3DView(view.get());
        frame.Set2DView(&view2D);
        saved = Library::GetInstance()->GetClothDisplayState();
    }
    void TearDown() override
    {
        // The view goes first, while the factory, the frame and the 2D view are still in place.
        // After that the shared settings are put back for later tests.
        view.reset();
        View3DBase::SetToolFactory(nullptr);
        Library::GetInstance()->GetClothDisplayState() = saved;
        Library::GetInstance()->SetCurrent3DTool(0);
    }
    // Null when the current mode has no tool. Tests call it again after a mode change, since the
    // old tool may have been replaced.
    ModeTool* Tool() const { return dynamic_cast<ModeTool*>(view->GetCameraAction()); }
    ClothControllerDisplayState& Display() { return Library::GetInstance()->GetClothDisplayState(); }

    int built = 0;
    RecordingMainFrame frame;
    ModeView2D view2D;
    std::unique_ptr<CountingView> view;
    ClothControllerDisplayState saved;
};

} // namespace

TEST(View3DBaseEditModes, EachModeNamesItsToolAndTheEditorModeThatGoesWithIt)
{
    using C = View3DBase::ToolClass;
    struct Case {
        int mode;
        C toolClass;
        int argument;
        bool keeps;
        bool stops;
        int mode2D;
    };
    // The argument tells apart modes that share a class: modes 2, 4, 6 and 7 are all Measure, with
    // 3, 1, 0 and 2. A 2D mode of -1 means that the mode names none, and modes 10, 34 and 57 have
    // no tool class either.
    const Case cases[] = {
        {2, C::Measure, 3, true, false, -1},       {4, C::Measure, 1, true, false, -1},
        {6, C::Measure, 0, true, false, -1},       {7, C::Measure, 2, true, false, -1},
        {15, C::EditTexture, 0, false, false, -1}, {19, C::EditClothWindow, 0, false, false, 38},
        {23, C::Tack, 0, false, false, 67},        {27, C::DrawLineTack, 0, false, true, 75},
        {30, C::EditButton, 1, false, false, 46},  {31, C::Lock, 0, false, false, 48},
        {37, C::AvatarTape, 2, true, false, -1},   {43, C::EditSeamCutLine, 0, false, true, -1},
        {45, C::Glue, 0, false, false, -1},        {46, C::FoldPattern, 0, false, true, -1},
        {54, C::Editing3D, 5, false, false, -1},   {10, C::None, 0, false, false, -1},
        {34, C::None, 0, false, false, -1},        {57, C::None, 0, false, false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        const View3DBase::EditModeTool tool = View3DBase::DescribeEditMode(c.mode);
        EXPECT_EQ(tool.toolClass, c.toolClass);
        EXPECT_EQ(tool.argument, c.argument);
        EXPECT_EQ(tool.keeps, c.keeps);
        EXPECT_EQ(tool.stopsSimulation, c.stops);
        EXPECT_EQ(tool.mode2D, c.mode2D);
    }
    const View3DBase::EditModeTool lassoPin = View3DBase::DescribeEditMode(19);
    EXPECT_TRUE(lassoPin.pinning && lassoPin.lasso && lassoPin.flag2D);
    const View3DBase::EditModeTool boxSelect = View3DBase::DescribeEditMode(16);
    EXPECT_FALSE(boxSelect.pinning || boxSelect.lasso);
}

TEST_F(View3DBaseEditModeTest, TheMeasureToolKeepsItsObjectAcrossItsModes)
{
    view->SetEditMode(3, false);
    ModeTool* measure = Tool();
    ASSERT_NE(measure, nullptr);
    EXPECT_EQ(measure->GetVariant(), 1);
    const int builtBefore = built;
    view->SetEditMode(5, false);
    EXPECT_EQ(Tool(), measure);
    EXPECT_EQ(measure->GetVariant(), 0);
    // Modes 5 and 6 have the same variant, 0, so the second change must not call SetVariant again.
    // From mode 3 to 5 the variant went from 1 to 0 on the same object.
    const int changes = measure->variantChanges;
    view->SetEditMode(6, false);
    EXPECT_EQ(measure->variantChanges, changes);
    EXPECT_EQ(built, builtBefore);

    // The hover survives the change to another picking tool.
    measure->SetFocusElementId(77);
    view->SetEditMode(20, false);
    ASSERT_EQ(Tool()->toolClass, View3DBase::ToolClass::Press);
    EXPECT_EQ(Tool()->GetFocusElementId(), 77u);

    // The same mode again does nothing, not even a redraw.
    const int redraws = view->redraws;
    view->SetEditMode(20, false);
    EXPECT_EQ(view->redraws, redraws);

    // A mode without a tool of its own leaves none, and input is ignored.
    view->SetEditMode(57, false);
    EXPECT_EQ(view->GetCameraAction(), nullptr);
    view->OnMousePress(MouseEventRecord());
    // The one redraw belongs to the switch to mode 57. The mouse press after it adds none, because
    // there is no tool to take it.
    EXPECT_EQ(view->redraws, redraws + 1);
}

TEST_F(View3DBaseEditModeTest, ModeGroupsForceTheirDisplayOnAndRestoreItWhenLeft)
{
    // Off before the group is entered, so both the forcing and the restoring can be seen.
    Display().ShowUserSpecifiedConstraint = false;
    view->SetEditMode(18, false);
    EXPECT_TRUE(Display().ShowUserSpecifiedConstraint);
    Display().ShowUserSpecifiedConstraint = true;
    view->SetEditMode(19, false); // inside the group nothing changes
    EXPECT_TRUE(Display().ShowUserSpecifiedConstraint);
    // Leaving puts back the value saved on entry, false, even though the flag was set to true in
    // between.
    view->SetEditMode(0, false);
    EXPECT_FALSE(Display().ShowUserSpecifiedConstraint);

    Display().ShowCutLine3DAvatar = false;
    Display().ShowCutLine3DPattern = false;
    view->SetEditMode(46, false);
    EXPECT_FALSE(Display().ShowCutLine3DAvatar);
    view->SetEditMode(40, false);
    EXPECT_TRUE(Display().ShowCutLine3DAvatar);
    EXPECT_FALSE(Display().ShowCutLine3DPattern);
    view->SetEditMode(44, false);
    EXPECT_TRUE(Display().ShowCutLine3DAvatar);
    // Moving from 44 to 41 leaves one group and enters another in a single step: the avatar cut
    // lines get their old value back while the pattern cut lines are forced on.
    view->SetEditMode(41, false);
    EXPECT_FALSE(Display().ShowCutLine3DAvatar);
    EXPECT_TRUE(Display().ShowCutLine3DPattern);
    view->SetEditMode(0, false);
    EXPECT_FALSE(Display().ShowCutLine3DPattern);

    Display().ShowGarmentMeasure = false;
    // Mode 52 lies between modes of the measuring group by number but is not one of them, so the
    // group cannot be tested as a range.
    view->SetEditMode(52, false);
    EXPECT_FALSE(Display().ShowGarmentMeasure);
    for (int mode : {48, 49, 53}) {
        view->SetEditMode(mode, false);
        EXPECT_TRUE(Display().ShowGarmentMeasure) << mode;
    }
    view->SetEditMode(52, false);
    EXPECT_FALSE(Display().ShowGarmentMeasure);

    Display().ShowBasePolyline = false;
    view->SetEditMode(33, false);
    EXPECT_TRUE(Display().ShowBasePolyline);
}

TEST_F(View3DBaseEditModeTest, TheEditorModeFollowsAndTheObjectBrowserShowsTheModesPage)
{
    view->SetEditMode(23, true);
    EXPECT_EQ(view2D.log.back(), (ModeView2D::Switch{67, false, true}));
    view->SetEditMode(25, false);
    EXPECT_EQ(view2D.mode, 66); // the new mode's own 2D mode stays
    view->SetEditMode(23, false);
    view->SetEditMode(0, false);
    EXPECT_EQ(view2D.mode, 21);

    // A 2D selection mode lasts only while a selection mode is current.
    view->SetEditMode(17, false);
    EXPECT_EQ(view2D.mode, 36);
    view->SetEditMode(18, false);
    EXPECT_EQ(view2D.mode, 37);
    view->SetEditMode(20, false);
    EXPECT_EQ(view2D.mode, 21);

    // Leaving the texture modes returns a texture 2D mode to 40; 50 to 15
    // keeps it.
    view->SetEditMode(50, false);
    // Written straight to the field, as if the 2D window had changed its mode by itself. It skips
    // SetEditorMode and so leaves no entry in the log.
    view2D.mode = 15;
    view->SetEditMode(15, false);
    EXPECT_EQ(view2D.mode, 15);
    view->SetEditMode(0, false);
    EXPECT_EQ(view2D.log.back(), (ModeView2D::Switch{40, true, false}));

    frame.calls.clear();
    for (int mode : {29, 30, 31, 32, 20})
        view->SetEditMode(mode, false);
    view->SetEditMode(0, true);
    // The calls are compared in order. Six mode changes give five page calls, so not every change
    // brings up a page.
    EXPECT_EQ(frame.calls.filter(QStringLiteral("ShowObjectBrowserTab")),
              QStringList({"ShowObjectBrowserTab4", "ShowObjectBrowserTab5", "ShowObjectBrowserTab4",
                           "ShowObjectBrowserTab4", "ShowObjectBrowserTab3"}));
}

TEST_F(View3DBaseEditModeTest, ANewGarmentResetsTheToolAndRefreshesTheSelection)
{
    view->SetEditMode(20, false);
    frame.calls.clear();
    // Without a cloth factory the scene builds nothing, but the tool and the
    // panels still follow.
    view->CreateClothController(nullptr, nullptr, false);
    // One reset although no cloth was built: the tool is told about the new garment whether or not
    // there is a controller for it.
    EXPECT_EQ(Tool()->garmentResets, 1);
    EXPECT_EQ(frame.Count(QStringLiteral("RefreshSelection")), 1);

    // A document reset rebuilds the tool of the same mode, and the full
    // reset leaves no element current.
    const int builtBefore = built;
    view->RecreateTool();
    // SetEditMode would do nothing for the current mode, so RecreateTool has to go to the factory
    // itself. The count proves that a new object was made, since its class and mode are the same
    // as before.
    EXPECT_EQ(built, builtBefore + 1);
    EXPECT_EQ(Tool()->toolClass, View3DBase::ToolClass::Press);
    EXPECT_EQ(Library::GetInstance()->GetCurrent3DTool(), 20);
    view->ResetToolAndRefresh();
    EXPECT_EQ(frame.Count(QStringLiteral("OnElementSelected none")), 1);
    // A tool whose command changes nothing asks for no redraw.
    const int redraws = view->redraws;
    EXPECT_FALSE(view->DeleteInTool());
    EXPECT_EQ(view->redraws, redraws);
}

TEST_F(View3DBaseEditModeTest, SetCameraSelectsTheNewCameraAndHandsItToTheTool)
{
    view->SetEditMode(20, false);
    Camera* first = view->GetCurrentCamera();
    ASSERT_NE(first, nullptr);
    Camera* second = view->CreateCamera(vec3(0.0f, 0.0f, 1000.0f), vec3(0.0f, 0.0f, 0.0f), "Second", false, false);
    // Selected first, so that the switch has a selection to take away.
    first->Select();
    const int redraws = view->redraws;
    view->SetCamera(first); // already current
    // The current camera set again costs nothing. The redraw counts further down rely on this: one
    // for the real switch and one for the reset.
    EXPECT_EQ(view->redraws, redraws);
    view->SetCamera(second);
    EXPECT_EQ(view->GetCurrentCamera(), second);
    EXPECT_FALSE(first->IsSelected());
    EXPECT_TRUE(second->IsSelected());
    EXPECT_EQ(Tool()->GetCamera(), second);
    EXPECT_EQ(view->redraws, redraws + 1);

    // Without a garment or avatars to fit, the reset is the front framing.
    second->SetPosition(vec3(500.0f, 700.0f, -40.0f));
    view->ResetView(false);
    // The position set just before is discarded entirely: z goes from -40 to 3000 and x from 500
    // to 0.
    EXPECT_NEAR(second->GetPosition().z, 3000.0f, 1e-2f);
    EXPECT_NEAR(second->GetPosition().x, 0.0f, 1e-2f);
    EXPECT_EQ(view->redraws, redraws + 2);

    view->SetCameraNear(25.0f);
    EXPECT_EQ(view->GetCameraNear(), 25.0f);
    view->SetSceneViewportSize(800, 600);
    EXPECT_EQ(view->GetSceneViewportWidth(), 800.0f);
    EXPECT_EQ(view->GetSceneViewportHeight(), 600.0f);

    // The grid record: hiding redraws, the quiet form does not.
    EXPECT_TRUE(view->IsGridShown());
    const int before = view->redraws;
    view->SetGridVisible(0);
    EXPECT_FALSE(view->IsGrid3DVisible());
    view->SetGridVisibleQuietly(2);
    EXPECT_TRUE(view->IsGridShown());
    EXPECT_EQ(view->redraws, before + 1);
}

// A host that implements none of the window's operations behaves as a program
// without a window: nothing is reported as done, no index is found.
TEST(MainFrameBase, UnimplementedOperationsAnswerNeutrally)
{
    MainFrameBase frame;
    EXPECT_FALSE(frame.SaveGarmentPackageWithImage("x.zpac", 0, 0, false));
    EXPECT_EQ(frame.GetButtonHeadStyleIndex(nullptr), -1);
    EXPECT_EQ(frame.GetButtonHoleStyleIndex(nullptr), -1);
    EXPECT_EQ(frame.SelectFromAvatarList("t", "x", {"a", "b"}, 0), -1);
    EXPECT_EQ(frame.GetFabricAt(0), nullptr);
    EXPECT_TRUE(frame.RenderViewImageDefault(true).isNull());
    EXPECT_TRUE(frame.RenderViewImageFor(64, 64, true, false).isNull());
    EXPECT_TRUE(frame.GrabView3DImage(64, 64, false).isNull());
    EXPECT_TRUE(frame.Get3DViewRect().isNull());
    EXPECT_EQ(frame.GetStatusWidget(), nullptr);
    // These start at values other than 0 and false, so a default that wrote to its arguments would
    // be noticed. The value 2.5 is exact in binary, which makes the plain comparison below valid.
    uint8_t hide = 1;
    bool a = true, c = true;
    double b = 2.5;
    EXPECT_EQ(frame.ShowLoadOptionsDialog("Open Pose", &hide, a, b, c), 0);
    EXPECT_TRUE(a && c && b == 2.5);
}

TEST(MainFrameBase, PointsMoveAlongTheirTransformedNormals)
{
    const vec3 points[] = {vec3(0.0f, 0.0f, 0.0f), vec3(1.0f, 2.0f, 3.0f)};
    const vec3 normals[] = {vec3(0.0f, 0.0f, 0.0f), vec3(0.0f, 0.0f, 5.0f)};
    mat4 shift = Mat4Identity();
    // The matrix is stored by columns, so element 12 is the shift along x: the point with x = 1
    // lands at 11.
    shift[12] = 10.0f; // a translation, which normals ignore
    struct Case {
        const vec3* normals;
        bool apply;
        int index;
        vec3 expected;
    } cases[] = {
        {nullptr, true, 1, vec3(11.0f, 2.0f, 3.0f)},
        {normals, false, 1, vec3(11.0f, 2.0f, 3.0f)},
        {normals, true, 1, vec3(11.0f, 2.0f, 3.1f)},
        {normals, true, 0, vec3(10.0f, 0.0f, 0.0f)}, // no direction: no offset
    };
    // The normal (0, 0, 5) is scaled to length 1 before the offset of 0.1 is applied, so z goes
    // from 3 to 3.1; used at its full length it would give 3.5. A zero normal has no direction and
    // must not lead to a division by its length.
    for (const Case& c : cases) {
        const vec3 p = MainFrameBase::OffsetPointAlongNormal(points, c.index, c.normals, c.apply, shift);
        EXPECT_NEAR(p.x, c.expected.x, 1e-5f);
        EXPECT_NEAR(p.y, c.expected.y, 1e-5f);
        EXPECT_NEAR(p.z, c.expected.z, 1e-5f);
    }
}

TEST(MainFrameBase, HistoryMarksAndNumberedNames)
{
    using M = MainFrameBase::HistoryMark;
    std::vector<M> marks;
    for (int index = 0; index < 5; ++index)
        marks.push_back(MainFrameBase::MarkOfHistoryItem(index, 2));
    // With item 2 current, lower indices are done and higher ones undone. The same comparison
    // holds for -1, the position before the first item, as the next three checks show.
    EXPECT_EQ(marks, (std::vector<M>{M::Done, M::Done, M::Current, M::Undone, M::Undone}));
    EXPECT_EQ(MainFrameBase::MarkOfHistoryItem(-1, -1), M::Current);
    EXPECT_EQ(MainFrameBase::MarkOfHistoryItem(-1, 0), M::Done);
    EXPECT_EQ(MainFrameBase::MarkOfHistoryItem(0, -1), M::Undone);
    EXPECT_EQ(MainFrameBase::OpacityOfHistoryMark(M::Undone), 0.3f);

    RecordingMainFrame frame;
    EXPECT_EQ(frame.GetNextCustomResolutionNumber(), 1);
    frame.resolutionNames = {"Custom_2", "Base", "Custom_7", "Custom_x", "MyCustom_9", "Custom_3 copy"};
    // The answer is one more than the highest number after the prefix: 7 + 1 = 8. MyCustom_9 does
    // not begin with the prefix and is passed over, otherwise the answer would be 10.
    EXPECT_EQ(frame.GetNextCustomResolutionNumber(), 8);
    // Gaps are not filled: 2 and 3 are free, but the number after the highest is used.
    EXPECT_EQ(MainFrameBase::NextNumberAfter({"3D State_1", "3D State_4"}, "3D State"), 5);
    // A number too long for an int is not a number of the list.
    EXPECT_EQ(MainFrameBase::NextNumberAfter({"Custom_99999999999"}, "Custom"), 1);

    EXPECT_EQ(MainFrameBase::PlayModeOfName("uv_editor"), 8);
    EXPECT_EQ(MainFrameBase::PlayModeOfName("ppe"), 5);
    EXPECT_EQ(MainFrameBase::PlayModeOfName("Simulation"), -1);

    // The interface's defaults behave as a program without windows.
    MainFrameBase& plain = frame;
    float x = 1.0f;
    float y = 2.0f;
    EXPECT_FALSE(plain.ShowTranslateDialog(x, y));
    EXPECT_EQ(plain.SelectFromAvatarList2("t", "x", {"a"}), -1);
    EXPECT_FALSE(plain.Show2DBackgroundDialog());
    EXPECT_FALSE(plain.OpenDroppedFile("/tmp/x.zprj"));
    EXPECT_EQ(plain.GetFocusedView(), nullptr);
}

TEST(View3DBaseOverlays, StatisticsLinesSitHigherInTheAnimationMode)
{
    using T = View3DBase::OverlayText;
    const auto positions = [](const std::vector<T>& lines) {
        std::vector<std::pair<std::string, float>> out;
        for (const T& line : lines)
            out.emplace_back(line.text.toStdString(), line.y);
        return out;
    };
    using P = std::vector<std::pair<std::string, float>>;
    // Lines are stacked from the bottom at a spacing of 20, the lowest at 10. The remaining time
    // is left out here, so the speed takes the lowest place.
    EXPECT_EQ(positions(View3DBase::ComposeStatistics(true, 12, 8, PlayModeSimulation, false, "speed", "remain")),
              (P{{"Poly Count: 12 tris, 8 verts", 30.0f}, {"speed", 10.0f}}));
    // In the animation mode the remaining time takes the lowest place and moves the two other
    // lines up by 20 each, from 30 to 50 and from 10 to 30.
    EXPECT_EQ(positions(View3DBase::ComposeStatistics(true, 12, 8, PlayModeAnimation, true, "speed", "remain")),
              (P{{"Poly Count: 12 tris, 8 verts", 50.0f}, {"speed", 30.0f}, {"remain", 10.0f}}));
    // Without a cloth no count; the remaining time shows without statistics.
    EXPECT_EQ(positions(View3DBase::ComposeStatistics(true, -1, 0, PlayModeSimulation, true, "speed", "remain")),
              (P{{"speed", 10.0f}}));
    EXPECT_EQ(positions(View3DBase::ComposeStatistics(false, 12, 8, PlayModeAnimation, true, "speed", "remain")),
              (P{{"remain", 10.0f}}));
}

TEST(View3DBaseOverlays, MeasurementGridLinesEveryHalfMetreAndLabelledMarkers)
{
    std::vector<vec3> lines;
    std::vector<View3DBase::GridMarker> markers;
    View3DBase::BuildMeasurementGrid(lines, markers);
    // From -2000 to 2000 in steps of 500 there are nine lines in one direction, so 9 × 2
    // directions × 2 ends = 36 points.
    ASSERT_EQ(lines.size(), 36u); // nine each way, two ends each
    for (const vec3& end : lines) {
        EXPECT_EQ(end.y, 0.0f);
        EXPECT_LE(std::abs(end.x), 2000.0f);
        EXPECT_LE(std::abs(end.z), 2000.0f);
    }
    ASSERT_EQ(markers.size(), 11u);
    EXPECT_EQ(markers[0].label, QStringLiteral("0 mm"));
    EXPECT_EQ(markers[0].size, 15.0f);
    EXPECT_EQ(markers[5].label, QStringLiteral("2000 mm"));
    EXPECT_EQ(markers[5].color.y, 1.0f); // green on the positive side
    EXPECT_EQ(markers[6].label, QStringLiteral("-2000 mm"));
    EXPECT_EQ(markers[6].color.z, 1.0f); // blue on the negative side
}

TEST_F(View3DBaseEditModeTest, AvatarSwitchesReachEveryAvatarAndTheModeGroupsKeepTheMeasures)
{
    Avatar avatar;
    Library::GetInstance()->SetAvatar(&avatar);
    EXPECT_FALSE(view->IsAvatarVisible()); // no avatars yet
    auto* first = new AvatarRoot(QStringLiteral("first"));
    auto* second = new AvatarRoot(QStringLiteral("second"));
    avatar.AddAvatarRoot(first);
    avatar.AddAvatarRoot(second);
    EXPECT_TRUE(view->IsAvatarVisible());
    view->SetAvatarVisible(false);
    EXPECT_FALSE(view->IsAvatarVisible());
    EXPECT_FALSE(first->IsVisible());
    EXPECT_FALSE(second->IsVisible());
    // The container has a switch of its own, and that is the one IsAvatarVisible follows here: it
    // answers true again while the second avatar itself is still hidden.
    view->SetAvatarContainerVisible(true);
    EXPECT_TRUE(view->IsAvatarVisible());
    EXPECT_FALSE(second->IsVisible());

    // Measuring forces the avatar measures on and gives them back after.
    avatar.SetShowMeasure(false);
    view->SetEditMode(3, false);
    EXPECT_TRUE(avatar.IsShowMeasure());
    view->SetEditMode(35, false);
    EXPECT_FALSE(avatar.IsShowMeasure());
    EXPECT_TRUE(view->IsShowAvatarTapes());
    view->SetEditMode(0, false);

    // The capture names the current avatar by its place and what the
    // avatar display hides.
    avatar.SetCurrentAvatarRoot(second);
    avatar.SetShowMeasure(true);
    RenderState3D state;
    frame.CaptureViewDisplayState(state);
    EXPECT_EQ(state.iAvatarIndex, 1);
    EXPECT_EQ(state.uiHiddenFlags & RenderState3D::HiddenAvatarMeasures, 0u);
    EXPECT_EQ(state.uiHiddenFlags & RenderState3D::HiddenAvatar, 0u);
    avatar.SetCurrentAvatarRoot(first);
    avatar.SetShowMeasure(false);
    frame.CaptureViewDisplayState(state);
    // The index counts from 0 in the order the avatars were added, so the second gave 1 above and
    // the first gives 0.
    EXPECT_EQ(state.iAvatarIndex, 0);
    EXPECT_NE(state.uiHiddenFlags & RenderState3D::HiddenAvatarMeasures, 0u);
    // The avatar is a local object, so the Library lets go of it before it is cleared and
    // destroyed.
    Library::GetInstance()->SetAvatar(nullptr);
    avatar.Clear();
}

// The display-mode commands act only with a cloth controller and a main
// frame that the view knows; the render mode becomes the user's display
// mode, and the map mode builds the simulation mesh again.
TEST_F(View3DBaseEditModeTest, DisplayModeCommandsNeedAClothAndAMainFrame)
{
    Library* library = Library::GetInstance();
    // Both modes start at 1, so a command that was wrongly carried out would show as a change to
    // 4.
    Display().SetRenderMode(1);
    Display().SetDisplayMode(1);
    view->SetClothRenderMode(4);
    view->SetMapDisplayMode(1);
    EXPECT_EQ(Display().GetClothRenderMode(), 1);
    EXPECT_EQ(frame.Count(QStringLiteral("RefreshSelection")), 0);

    QuilvanixTest::AddTestFabric();
    auto grid = QuilvanixTest::MakeGrid(3, 3, 10.0f, [](float u, float v) { return vec3(u, v, 0.0f); });
    ClothItems items;
    items.GetPatterns().push_back(grid.get());
    ClothController cloth(items, {}, DeforQuilvaneProperty());
    library->SetClothController(&cloth);
    // The cloth is there now but the frame is not, which tests the second condition by itself.
    view->SetMainFrame(nullptr);
    view->SetClothRenderMode(4);
    EXPECT_EQ(Display().GetClothRenderMode(), 1);
    view->SetMainFrame(&frame);

    const int redraws = view->redraws;
    view->SetClothRenderMode(4);
    EXPECT_EQ(Display().GetClothRenderMode(), 4);
    EXPECT_EQ(Display().GetDisplayMode(), 4);
    EXPECT_EQ(frame.Count(QStringLiteral("RefreshSelection")), 1);
    EXPECT_EQ(view->redraws, redraws + 1);

    // The render mode command did not build a simulation mesh, so the one found after the next
    // call comes from the map mode.
    ASSERT_FALSE(cloth.HasSimulationMesh());
    view->SetMapDisplayMode(1);
    EXPECT_TRUE(cloth.HasSimulationMesh());
    EXPECT_EQ(Display().GetFitMapMode(), -1); // no render shapes to show it on
    EXPECT_EQ(frame.Count(QStringLiteral("RefreshSelection")), 2);

    // The binding tools switch the seam lines on through the cloth.
    Display().ShowSeamLine = false;
    view->SetEditMode(55, false);
    EXPECT_TRUE(Display().ShowSeamLine);
    EXPECT_EQ(frame.Count(QStringLiteral("RefreshSeamDisplay3D")), 1);
    // The cloth is destroyed when this test returns, before TearDown runs, so the Library has to
    // drop its pointer here.
    library->SetClothController(nullptr);
}
