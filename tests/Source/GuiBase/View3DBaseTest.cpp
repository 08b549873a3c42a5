/*
 * Runs the 3D view frame by frame without a window, using a cloth, a progress display and a main
 * frame that record what the view asks of them. Each Tick updates the simulation, finishes the
 * tick and marks the frame as drawn, which lets the next one proceed. While the cloth still needs
 * arranging, ticks fold and drape it and queued commands wait; otherwise a tick takes one command
 * from the queue. The cloth and progress display reach the view through the process-wide Library,
 * so the fixture registers them before a test and removes them afterwards. Further tests send
 * mouse input to a tool, capture display state and drape a real two-panel garment.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "Simulation/VectorMath.h"
#include "Source/Cloth/ClothController.h"
#include "Source/GuiBase/AvatarWindowAction.h"
#include "Source/GuiBase/ProgressManagerBase.h"
#include "Source/GuiBase/RenderState3D.h"
#include "Source/GuiBase/Vantlet.h"
#include "Source/GuiBase/View3DBase.h"
#include "Source/Ingredient/Controller.h"
#include "Source/Ingredient/Library.h"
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
    // Arrangement is needed until the view's closing frame calls MarkSeamsSewn. Tests set sewn
    // directly to skip arranging or to start it again.
    bool NeedsArrangement() const override { return !sewn; }
    // Both fold queries read one flag that FinishFolding leaves set, so the single prepare and
    // finish seen by the fold test come from the view's own bookkeeping.
    bool HasPendingFolds() const override { return foldAngles; }
    void PrepareFolding() override { events.push_back("prepare"); }
    bool HasFoldAngles() const override { return foldAngles; }
    // The entry holds the number of solver calls made so far, which pins the moment folding ends
    // relative to the frames around it.
    void FinishFolding() override { events.push_back("finish folding at " + std::to_string(steps.size())); }
    void MarkSeamsSewn() override { sewn = true; }
    bool HasSimulationMesh() const override { return true; }
    // Adds one entry per call whatever count is, so steps.size() counts frames and not sub-steps.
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
    // Starts switched on, so the first tick simulates without any command.
    bool simulating = true;
    bool sewn = false;
    bool foldAngles = false;
    std::vector<Step> steps;
    std::vector<std::string> events;
};

// Texts and percents grow together, so the same index in both lists belongs to one SetProgress
// call.
class RecordingProgress : public ProgressManagerBase {
public:
    void BeginLevel(bool pause) override { levels.push_back(pause ? "modal" : "non-modal"); }
    void EndLevel(bool /*allLevels*/) override { levels.push_back("end"); }
    bool IsVisible() const override { return false; }
    void SetProgress(const QString& text, int percent) override
    {
        texts << text;
        percents.push_back(percent);
    }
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
    // SetFrameDrawn has to follow the other two calls: while the requested frame is undrawn, the
    // next UpdateSimulation does nothing.
    void Tick()
    {
        UpdateSimulation(false);
        FinishTick(false);
        SetFrameDrawn();
    }

    bool timerRunning = true;
    // Counts forced and unforced requests alike.
    int redraws = 0;
};

class View3DBaseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The first-tick state is static, shared by all views in the process. Without the reset,
        // only the first test to tick would see the start-up calls.
        View3DBase::ResetFirstTick();
        Library::GetInstance()->SetProgressManager(&progress);
        Library::GetInstance()->SetClothController(&cloth);
        view.SetMainFrame(&frame);
        // The link goes both ways: the view reports ticks and commands to the frame, and the frame
        // stops, starts and captures the view.
        frame.Set3DView(&view);
    }
    // The Library outlives the fixture and holds the addresses of its members, so they are
    // withdrawn before those members are destroyed.
    void TearDown() override
    {
        Library::GetInstance()->SetClothController(nullptr);
        Library::GetInstance()->SetProgressManager(nullptr);
    }

    RecordingProgress progress;
    StubCloth cloth;
    RecordingMainFrame frame;
    TickingView view;
};

TEST_F(View3DBaseTest, DrapingOnlyRunsFortyFramesAtTheFramePercentages)
{
    // Read from the shared properties, so the expectations follow whatever sub-step count is
    // configured.
    const unsigned subSteps = Library::GetInstance()->GetSimulationProperties().GetSubStepCount();
    for (int tick = 0; tick < 40; ++tick)
        view.Tick();
    // One solver call per tick, the first included: running the start-up does not cost a draping
    // frame.
    ASSERT_EQ(cloth.steps.size(), 40u);
    EXPECT_TRUE(view.IsArranging());
    for (const StubCloth::Step& step : cloth.steps) {
        EXPECT_EQ(step.mode, 2);
        EXPECT_EQ(step.count, subSteps);
        // A frame covers 0.01 in total, split evenly over its sub-steps; five sub-steps would give
        // 0.002 each.
        EXPECT_FLOAT_EQ(step.time, 0.01f / subSteps);
        EXPECT_FLOAT_EQ(step.airDamping, 10.0f);
    }
    ASSERT_EQ(progress.percents.size(), 40u);
    // Integer division rounds down: frame 1 gives 100 / 40 = 2 and frame 39 gives 3900 / 40 = 97,
    // so the draping frames never report 100.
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
    // The closing tick makes no solver call, so the count stays at 40.
    EXPECT_EQ(cloth.steps.size(), 40u);
}

TEST_F(View3DBaseTest, FoldAnglesAddTenFoldingFrames)
{
    // Set before the first tick, because that tick already starts the arrangement.
    cloth.foldAngles = true;
    // 10 folding frames, 40 draping frames and the closing frame make 51 ticks, of which 50 call
    // the solver.
    for (int tick = 0; tick < 51; ++tick)
        view.Tick();
    ASSERT_EQ(cloth.steps.size(), 50u);
    for (unsigned i = 0; i < 50; ++i) {
        // Folding runs the solver in mode 0 and draping in mode 2. Percentages span both phases,
        // so the first draping frame, i = 10, reports 1000 / 50 = 20.
        EXPECT_EQ(cloth.steps[i].mode, i < 10 ? 0 : 2) << i;
        EXPECT_EQ(progress.percents[i], static_cast<int>(i * 100 / 50)) << i;
    }
    EXPECT_EQ(progress.texts.count(QStringLiteral("Folding")), 10);
    // Folding is finished after the tenth solver call and before the eleventh, so draping starts
    // on finished folds.
    EXPECT_EQ(cloth.events, (std::vector<std::string>{"prepare", "finish folding at 10"}));
    EXPECT_FALSE(view.IsArranging());
}

TEST_F(View3DBaseTest, AnUndrawnFrameStopsTheTick)
{
    // Called directly instead of through Tick, so the frame is left undrawn.
    view.UpdateSimulation(false);
    const QStringList afterFirst = frame.calls;
    view.EnqueueCommand(new Vantlet(Vantlet::StartSimulation, QString()));
    view.UpdateSimulation(false); // the first tick asked for a frame that was not drawn
    EXPECT_EQ(frame.calls, afterFirst);
    EXPECT_EQ(view.GetPendingCommandCount(), 1u);
    // A second working tick would have simulated another draping frame; the single step shows that
    // it returned early.
    EXPECT_EQ(cloth.steps.size(), 1u);
}

TEST_F(View3DBaseTest, FirstTickRunsTheStartUpOnceThenEveryTickRefreshesTheToolBar)
{
    view.Tick();
    view.Tick();
    const QStringList startUp{"OpenStartDocument",   "InitLibraryListTypes", "RefreshTopstitchStyleThumbnails",
                              "RestoreMenuSettings", "HideAvatarEditor",     "ShowWelcomeDialog"};
    // The first six calls are compared in order, since the start-up sequence matters; the counts
    // below then show that the second tick did not repeat it.
    EXPECT_EQ(frame.calls.mid(0, 6), startUp);
    EXPECT_EQ(frame.Count("OpenStartDocument"), 1);
    EXPECT_EQ(frame.Count("UpdateToolBar"), 2);
    EXPECT_EQ(frame.Count("Update3DIcon"), 2);
    EXPECT_EQ(progress.levels.front(), "modal");
}

TEST_F(View3DBaseTest, CommandsRunOnePerTickOldestFirstAndNotWhileArranging)
{
    // A sewn cloth needs no arrangement, so commands are not held back.
    cloth.sewn = true;
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString file = folder.filePath("shirt.zprj");
    // The file to open must exist, or its packet would be refused. The target of the save below
    // need not exist yet.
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
    // A tick with an empty queue executes nothing.
    view.Tick();
    EXPECT_EQ(frame.executedCommands.size(), 3u);

    cloth.sewn = false; // the next frame starts arranging
    view.Tick();
    ASSERT_TRUE(view.IsArranging());
    view.EnqueueCommand(new Vantlet(Vantlet::StopSimulation, QString()));
    view.Tick();
    EXPECT_EQ(frame.executedCommands.size(), 3u);
    // A command that arrives during arranging stays in the queue; it is not dropped.
    EXPECT_EQ(view.GetPendingCommandCount(), 1u);
}

TEST_F(View3DBaseTest, QueuedPacketsThatAreNotSafeNeverReachTheMainFrame)
{
    cloth.sewn = true;
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString missing = folder.filePath("missing.zprj");
    // Each row is turned down for its own reason: the command numbers 0 and 99, a relative path, a
    // ".." segment, a missing file, a folder in place of a file, an empty path, an export onto a
    // folder, an export into a folder that does not exist, and a null character inside the name.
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
    // A tick takes one packet, so as many ticks as packets empty the queue. Refused packets are
    // used up as well, which leaves nothing pending.
    for (size_t i = 0; i < std::size(refused); ++i)
        view.Tick();
    EXPECT_TRUE(frame.executedCommands.empty()) << frame.executedPaths.join(", ").toStdString();
    EXPECT_EQ(view.GetPendingCommandCount(), 0u);
}

TEST_F(View3DBaseTest, NestedSuspensionsRestoreTheTimerInReverseOrder)
{
    view.timerRunning = true;
    // Saves the running timer on the stack, stops it and turns view interaction off in the
    // Library.
    frame.SuspendViewInteraction();
    EXPECT_FALSE(view.timerRunning);
    EXPECT_FALSE(Library::GetInstance()->IsViewInteractionEnabled());
    // The inner suspension saves "stopped", so the first resume restores a stopped timer and only
    // the second brings back the running one.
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
    // Push and pop must balance even with no view attached, so the depth returns to 0.
    frame.PushSimulationTimerState();
    EXPECT_FALSE(frame.IsSimulationTimerRunning());
    frame.PopSimulationTimerState();
    EXPECT_EQ(frame.GetTimerStateDepth(), 0u);
}

TEST_F(View3DBaseTest, SpeedLineAveragesOverTenTicks)
{
    cloth.sewn = true;
    view.Tick();
    // The expected text is exactly 39 characters long; whatever follows it in the line is not
    // compared.
    EXPECT_STREQ(std::string(view.GetSpeedText()).substr(0, 39).c_str(), "Speed: 0.00 fps F   0 I   0 P   0 S   0");
    // The first tick has already stored a sample of 0, so the new draw time counts from the second
    // sample on.
    view.SetLastDrawTime(0.5);
    for (int tick = 0; tick < 8; ++tick)
        view.Tick();
    // Nine samples are in and the average is still 0: it is worked out only when the tenth
    // arrives.
    EXPECT_EQ(view.GetAverage(8), 0.0);
    view.Tick(); // the tenth sample
    // One sample of 0 and nine of 0.5 add up to 4.5, and 4.5 / 10 = 0.45.
    EXPECT_NEAR(view.GetAverage(8), 0.45, 1e-12);
}

TEST_F(View3DBaseTest, ClearingASaveImagesRequestKeepsTheName)
{
    // Asks for 300 by 200, which differs from the 600 by 800 that clearing puts back, so the size
    // checks below show a real reset.
    view.RequestSaveImages("/tmp/out", 300, 200, 45.0f, true, "look", 500, 20);
    EXPECT_TRUE(view.IsSaveImagesPending());
    view.ClearSaveImagesRequest();
    EXPECT_FALSE(view.IsSaveImagesPending());
    EXPECT_EQ(view.GetSaveImagesWidth(), 600);
    EXPECT_EQ(view.GetSaveImagesHeight(), 800);
    EXPECT_EQ(view.GetSaveImagesName(), QStringLiteral("look"));
}

TEST(View3DBase, FloorGridHasThirtyLinesEachWayAndTheAxes)
{
    std::vector<vec3> cells;
    std::vector<vec3> axes;
    View3DBase::BuildGrid3DLines(cells, axes);
    // 30 lines in each of two directions make 60, with two end points each; the two axes add 4
    // points in their own list.
    ASSERT_EQ(cells.size(), 2u * 60u);
    ASSERT_EQ(axes.size(), 4u);
    for (const vec3& point : cells) {
        EXPECT_EQ(point.y, 0.0f);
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
        // The whole call list is compared, so it must start empty for each code.
        frame.calls.clear();
        frame.UpdateLibraryListByCode(code);
        EXPECT_EQ(frame.calls, QStringList{call}) << code;
    }
    frame.calls.clear();
    // An unknown code and a null element are both ignored without any rebuild.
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
    void ResetToolState() override { ++resets; }
    bool OnMousePress(int x, int y, int /*buttons*/, unsigned char& /*pressState*/, bool shift, bool /*ctrl*/,
                      int& cursor) override
    {
        log.push_back("press " + std::to_string(x) + "," + std::to_string(y) + (shift ? " shift" : ""));
        // The cursor is an output: the view has to take this value over, and the test reads it
        // back through GetCursorId.
        cursor = 7;
        return true;
    }
    bool OnMouseRelease(int /*x*/, int /*y*/, int /*buttons*/, int& /*cursor*/) override
    {
        log.push_back("release");
        return true;
    }
    bool OnWheel(int delta, int /*x*/, int /*y*/, int& /*cursor*/) override
    {
        log.push_back("wheel " + std::to_string(delta));
        return true;
    }
    // Decides whether a right-button release may open the context menu; true suppresses it.
    bool IsFinished() const override { return finished; }

    std::vector<std::string> log;
    int resets = 0;
    bool finished = false;
};

// Writes the coordinates into the call text, so a test can check the position and not just that
// the menu opened.
class ContextMenuFrame : public RecordingMainFrame {
public:
    void ShowDefaultContextMenu(int x, int y) override
    {
        calls << QStringLiteral("ShowDefaultContextMenu %1 %2").arg(x).arg(y);
    }
};

} // namespace

TEST(View3DBaseInput, TheEditModeToolTakesTheInputAndRightReleaseOpensTheMenu)
{
    int built = 0;
    // Installed before the view exists, because the request for mode 0 is counted too. The factory
    // refers to the local counter and must not outlive this test.
    View3DBase::SetToolFactory([&built](int mode, View3DBase*) -> AvatarWindowAction* {
        ++built;
        return mode == 20 ? new RecordingTool : nullptr;
    });
    ContextMenuFrame frame;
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
    // One request for mode 0, which made nothing, and one for mode 20; setting mode 20 again asked
    // for no new tool.
    EXPECT_EQ(built, 2);

    const int redraws = view.redraws;
    MouseEventRecord press;
    press.x = 30;
    press.y = 40;
    press.modifiers = Qt::ShiftModifier;
    view.OnMousePress(press);
    EXPECT_EQ(view.GetCursorId(), 7);
    // RecordingTool's own handler does not store the position, so this value was set outside it.
    EXPECT_EQ(tool->pressX, 30);
    MouseEventRecord release = press;
    release.button = Qt::RightButton;
    // The menu position is divided by the pixel ratio: 30 / 2 = 15 and 40 / 2 = 20.
    release.devicePixelRatio = 2.0;
    view.OnMouseRelease(release);
    MouseEventRecord wheel;
    wheel.wheelDelta = 60;
    view.OnWheel(wheel);
    EXPECT_EQ(tool->log, (std::vector<std::string>{"press 30,40 shift", "release", "wheel 60"}));
    // Press, release and wheel each request one redraw.
    EXPECT_EQ(view.redraws, redraws + 3);
    EXPECT_EQ(frame.Count(QStringLiteral("ShowDefaultContextMenu 15 20")), 1);

    tool->finished = true; // a release that ends the tool's operation opens no menu
    view.OnMouseRelease(release);
    EXPECT_EQ(frame.calls.filter(QStringLiteral("ShowDefaultContextMenu")).size(), 1);
    // Removes the static factory before the counter it refers to goes out of scope.
    View3DBase::SetToolFactory(nullptr);
}

TEST_F(View3DBaseTest, DisplayCaptureRecordsWhatIsHidden)
{
    RenderState3D state;
    // A value the capture must overwrite, so a field left untouched would show.
    state.iAvatarIndex = 5;
    frame.CaptureViewDisplayState(state);
    EXPECT_EQ(state.iAvatarIndex, 1);
    // The grid of a fresh scene, and the gizmo state of a frame without one.
    EXPECT_EQ(state.uiHiddenFlags & ~RenderState3D::HiddenGrid, RenderState3D::NoGizmoState);
    EXPECT_EQ(state.iColorwayIndex, Library::GetInstance()->GetCurrentColorwayIndex());

    RenderState2D state2D;
    // Captured in sketch mode, then set to simulation mode, because the Library is shared with
    // other tests. The check after the switch shows that the captured value is kept separately.
    Library::GetInstance()->SetPlayMode(PlayModeSketch);
    frame.Capture2DDisplayState(state2D);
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
    // With three vertices to a row, the last vertex of each left row (2, 5, 8, 11) is joined to
    // the first of the matching right row (0, 3, 6, 9).
    auto seam = QuilvanixTest::MakeSeam(left.get(), {2, 5, 8, 11}, right.get(), {0, 3, 6, 9});
    // The lists take plain pointers while the unique_ptrs above keep ownership. Those are declared
    // before the controller and so outlive it.
    ClothItems items;
    items.GetPatterns().push_back(left.get());
    items.GetPatterns().push_back(right.get());
    items.GetSeamLinePairGroups().push_back(seam.get());
    ClothController garment(items, {}, DeforQuilvaneProperty());
    // Takes the place of the fixture's stub cloth for the length of this test.
    library->SetClothController(&garment);
    ASSERT_TRUE(garment.SetSimulating(true));
    // Vertices 5 and 3 are a sewn pair, so their distance shows how far the seam has closed.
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
            // Maps a pattern and its vertex to the solver's index. A negative result is rejected
            // before the cast, which would turn it into a huge index.
            const int s = garment.GetPatterns().FindVertexIndex({p, v});
            ASSERT_GE(s, 0);
            // The distance must be exactly 0: the pattern holds the solver's positions themselves,
            // not an approximation.
            EXPECT_EQ(Vec3Length(pattern->GetPositions()[v] - garment.arrPosition[static_cast<size_t>(s)]), 0.0f);
        }
        EXPECT_TRUE(pattern->bDraped);
    }
    EXPECT_LT(Vec3Length(left->GetPositions()[5] - right->GetPositions()[3]), 0.25f * gapBefore);

    view.Tick(); // the closing frame
    EXPECT_FALSE(view.IsArranging());
    EXPECT_TRUE(seam->IsDraped());
    EXPECT_FALSE(garment.NeedsArrangement());
    view.Tick(); // an ordinary frame
    EXPECT_TRUE(garment.HasSimulationMesh());
    // Still 40 after the closing and the ordinary frame, so draping did not start again.
    EXPECT_EQ(progress.texts.count(QStringLiteral("Draping")), 40);

    garment.SetSimulating(false);
    // The garment is destroyed when this body ends, before TearDown runs, so the Library must stop
    // pointing at it here.
    library->SetClothController(&cloth);
}
