// The 3D window's scene without OpenGL: the tick timer, the pacing of the
// tick by drawn frames, which redraw requests are dropped, the cursor table,
// the label boxes, the view's place as the Library's main frame, and the
// snapshot source when no picture can be rendered.
#include <gtest/gtest.h>

#include <memory>

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSurfaceFormat>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include "QtView3D.h"
#include "Source/Ingredient/Animation/PlayMode.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "Source/Ingredient/Simulate/Controller.h"
#include "View3DSnapshotSource.h"
#include "View3DWidget.h"
#include "support/IdleTimeline.h"
#include "support/RecordingMainFrame.h"
#include "support/WarningCapture.h"

using namespace Quilvane;

namespace {

// A sewn cloth that simulates while running is set and counts the frames
// it is stepped in.
class CountingCloth : public Controller {
public:
    // The running flag stands in for the whole simulation state, so a test can switch the cloth
    // between two redraw requests without a solver.
    bool IsSimulating() const override { return running; }
    bool SetSimulating(bool start) override
    {
        running = start;
        return true;
    }
    bool NeedsArrangement() const override { return false; }
    bool HasSimulationMesh() const override { return true; }
    // The tests take one call here as one simulation step. The argument is ignored because the
    // count alone shows whether a tick went through.
    void PrepareCollision(bool) override { ++steps; }

    bool running = true;
    int steps = 0;
};

// A timeline whose activity is a plain flag, so that a table row can start or stop playback
// without any animation data behind it.
class PlayingTimeline : public QuilvanixTest::IdleTimeline {
public:
    bool IsActive() const override { return playing; }
    bool playing = true;
};

// A main window that is also the core's main frame.
class FrameWindow : public QWidget, public RecordingMainFrame {};

// Each test gets a fresh host widget and works on the scene inside it. The Library is a single
// shared object that outlives the test, so whatever a test installs there has to be taken out
// again in TearDown.
class QtView3DTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The first-tick state is static, not part of a scene, so it would carry over from the
        // previous test. TicksWithoutADrawnFrameMakeAtMostOneStep counts on a first tick that is
        // still free to step.
        View3DBase::ResetFirstTick();
        host = std::make_unique<View3DWidget>(QSurfaceFormat(), nullptr, nullptr);
        scene = host->GetScene();
        // The tests use the scene without checking it again, and a fatal failure in SetUp keeps
        // the test body from running with a null pointer.
        ASSERT_NE(scene, nullptr);
    }
    void TearDown() override
    {
        // The cloth is a local of the test body and is already destroyed here, while the Library
        // still holds its address. The pointer has to go before the host is torn down.
        Library::GetInstance()->SetClothController(nullptr);
        Library::GetInstance()->SetPlayMode(PlayModeSimulation);
        host.reset();
    }

    // Counts the scene's change notices (a scheduled repaint ends in one).
    void WatchChanges()
    {
        // The scene is also the context object of the connection, so the lambda, which captures
        // the fixture, is disconnected when the scene goes.
        QObject::connect(scene, &QGraphicsScene::changed, scene, [this] { ++changes; });
    }
    // Whether a repaint was scheduled since the last look.
    bool Scheduled()
    {
        // QGraphicsScene collects changes and emits its notice from the event loop, so nothing has
        // been counted until the pending events have run.
        QCoreApplication::processEvents();
        const bool scheduled = changes > 0;
        // Starting again from zero makes every call report just what happened since the call
        // before. Several notices in one look still count as one repaint scheduled.
        changes = 0;
        return scheduled;
    }
    int changes = 0;

    std::unique_ptr<View3DWidget> host;
    QtView3D* scene = nullptr;
};

} // namespace

// Before CreateTimer the interval reads 0 and a start request has no effect; it does not create a
// timer on demand. Afterwards the timer runs at once, and SetTimerRunning stops and restarts it.
TEST_F(QtView3DTest, TheTimerExistsOnlyAfterItIsCreatedAndTicksEveryMillisecond)
{
    EXPECT_EQ(scene->GetTimerInterval(), 0);
    EXPECT_FALSE(scene->IsTimerRunning());
    scene->SetTimerRunning(true);
    EXPECT_FALSE(scene->IsTimerRunning());

    scene->CreateTimer();
    EXPECT_EQ(scene->GetTimerInterval(), 1);
    EXPECT_TRUE(scene->IsTimerRunning());
    // Looking at direct children alone shows that the scene itself is the parent of its one timer,
    // so Qt deletes the timer together with the scene.
    const QList<QTimer*> timers = scene->findChildren<QTimer*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_EQ(timers.size(), 1);
    scene->SetTimerRunning(false);
    EXPECT_FALSE(scene->IsTimerRunning());
    scene->SetTimerRunning(true);
    EXPECT_TRUE(scene->IsTimerRunning());
}

// A step of the cloth needs a drawn frame since the step before, except for the first one. This
// keeps a one-millisecond tick from running the simulation ahead of what is shown.
TEST_F(QtView3DTest, TicksWithoutADrawnFrameMakeAtMostOneStep)
{
    CountingCloth cloth;
    Library::GetInstance()->SetClothController(&cloth);
    Library::GetInstance()->SetPlayMode(PlayModeSimulation);
    RecordingMainFrame frame;
    // The scene keeps the address of this local frame, so the frame is detached again at the end
    // of the test. The scene itself lives on until TearDown.
    scene->SetMainFrame(&frame);
    for (int tick = 0; tick < 5; ++tick)
        scene->OnTimer();
    // Five ticks give one step: the first tick passes, and the other four find no frame drawn
    // since then.
    EXPECT_EQ(cloth.steps, 1);
    // Every tick still lets the main frame's actions follow.
    EXPECT_EQ(frame.Count(QStringLiteral("UpdateToolBar")), 5);

    // Without a context a paint draws nothing and leaves the gate closed.
    QImage target(32, 32, QImage::Format_ARGB32);
    QPainter painter(&target);
    scene->render(&painter);
    painter.end();
    scene->OnTimer();
    EXPECT_EQ(cloth.steps, 1);
    // The width stays 0 although the target is 32 pixels wide, so the paint without a context did
    // not take over the size either.
    EXPECT_EQ(scene->GetViewportWidth(), 0);

    // Each round opens the gate once and ticks twice. The first tick steps and closes the gate,
    // the second finds it closed, so three rounds add 3 to the 1 from above and give 4.
    for (int frameNumber = 0; frameNumber < 3; ++frameNumber) {
        scene->SetFrameDrawn();
        scene->OnTimer();
        scene->OnTimer();
    }
    EXPECT_EQ(cloth.steps, 4);
    scene->SetMainFrame(nullptr);
}

// A request is dropped when the timer runs, the request is not forced, and the mode has something
// in motion. In animation mode that is the timeline or the cloth; in simulation and modular design
// mode it is the cloth. In the sketch mode row the request goes through although both are active.
TEST_F(QtView3DTest, ARedrawThatIsNotForcedIsDroppedWhileTheTickRepaints)
{
    CountingCloth cloth;
    // The Library takes ownership two lines below. The raw pointer is kept to flip the playing
    // flag between rows and must not be deleted here.
    auto* timeline = new PlayingTimeline;
    Library* library = Library::GetInstance();
    library->SetAnimationController(std::unique_ptr<AnimationTimeline>(timeline));
    library->SetClothController(&cloth);
    scene->CreateTimer();
    // The timer only has to run: its ticks would ask for redraws of their own.
    for (QTimer* timer : scene->findChildren<QTimer*>())
        QObject::disconnect(timer, &QTimer::timeout, scene, nullptr);
    WatchChanges();

    // The last column is the expected result. Rows mostly differ from a dropped case in one
    // condition: the first row is dropped, the second stops the timer and the third forces the
    // request, and both of those are scheduled.
    const struct {
        PlayMode mode;
        bool simulating;
        bool playing;
        bool timerRunning;
        bool force;
        bool scheduled;
    } cases[] = {
        {PlayModeAnimation, false, true, true, false, false},     {PlayModeAnimation, false, true, false, false, true},
        {PlayModeAnimation, false, true, true, true, true},       {PlayModeAnimation, true, false, true, false, false},
        {PlayModeAnimation, false, false, true, false, true},     {PlayModeSimulation, true, false, true, false, false},
        {PlayModeModularDesign, true, false, true, false, false}, {PlayModeSimulation, false, true, true, false, true},
        {PlayModeSimulation, true, false, false, false, true},    {PlayModeSketch, true, true, true, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " simulating " << c.simulating << " playing "
                                        << c.playing << " timer " << c.timerRunning << " force " << c.force);
        library->SetPlayMode(c.mode);
        cloth.running = c.simulating;
        timeline->playing = c.playing;
        scene->SetTimerRunning(c.timerRunning);
        // Called for its effect, not its result: it drains notices left over from the previous row
        // or the setters above, so the next look sees the request alone.
        Scheduled();
        scene->RequestRedraw(c.force);
        EXPECT_EQ(Scheduled(), c.scheduled);
    }
    // Choosing a background asks for a redraw and sets both flags.
    library->SetPlayMode(PlayModeSimulation);
    // The last row left the timer running and the timeline playing. In simulation mode with a
    // resting cloth this is the eighth row of the table, where an unforced request is scheduled.
    cloth.running = false;
    scene->SetUseBackgroundImage(false);
    EXPECT_FALSE(scene->IsBackgroundImageShown());
    EXPECT_TRUE(Scheduled());
    scene->SetUseBackgroundImage(true);
    EXPECT_TRUE(scene->IsBackgroundImageShown());
}

// The choice depends on three inputs: the mode number, whether the cloth simulates, and the left
// flag. Mode 43 uses all of them: at rest with left set it shows the transform picture, simulating
// with left set the On picture, and simulating without left the Off picture.
TEST(QtView3DCursor, EachModeNamesItsImageOrShape)
{
    using Choice = QtView3D::CursorChoice;
    // A row with an image is compared by image and hot spot, a row without one by shape. The
    // remaining column is filled in but not checked, so a wrong value there goes unnoticed.
    const struct {
        int mode;
        bool simulating;
        bool left;
        const char* image;
        QPoint hotSpot;
        Qt::CursorShape shape;
    } cases[] = {
        {0, false, false, "3D_Point.png", {2, 0}, Qt::BitmapCursor},
        {999, false, false, "3D_Point.png", {2, 0}, Qt::BitmapCursor},
        {3, false, false, "3D_Rotate.png", {10, 14}, Qt::BitmapCursor},
        {5, false, false, "", {}, Qt::SizeBDiagCursor},
        {8, false, false, "", {}, Qt::SizeHorCursor},
        {9, false, false, "", {}, Qt::SizeAllCursor},
        {9, true, false, "3D_Simulation_On.png", {6, 11}, Qt::BitmapCursor},
        {43, false, true, "3D_Obj_Transform.png", {0, 0}, Qt::BitmapCursor},
        {43, true, true, "3D_Simulation_On.png", {6, 11}, Qt::BitmapCursor},
        {43, true, false, "3D_Simulation_Off.png", {6, 11}, Qt::BitmapCursor},
        {24, false, false, "2D_Move_Shape.png", {11, 11}, Qt::BitmapCursor},
        {135, false, false, "Common_Texture_Print.png", {0, 0}, Qt::BitmapCursor},
        {40, false, false, "3D_Measure.png", {0, 0}, Qt::BitmapCursor},
        {45, false, false, "3D_Selection_Box.png", {0, 0}, Qt::BitmapCursor},
        {50, false, false, "3D_Selection_Lasso_Plus.png", {0, 0}, Qt::BitmapCursor},
        {55, false, false, "3D_Selection_Point_Minus.png", {0, 0}, Qt::BitmapCursor},
        {68, false, false, "3D_Pinning_Point_PlusMinus.png", {0, 0}, Qt::BitmapCursor},
        {84, false, false, "3D_Line_Avatar_Flattening.svg", {0, 0}, Qt::BitmapCursor},
        {111, false, false, "3D_Piping.svg", {0, 0}, Qt::BitmapCursor},
        {150, false, false, "3D_Binding.svg", {0, 0}, Qt::BitmapCursor},
        {151, false, false, "", {}, Qt::BlankCursor},
    };
    // An unknown mode such as 999 gives the same choice as mode 0, which means a new mode without
    // an entry shows the point cursor.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        const Choice choice = QtView3D::ChooseCursor(c.mode, c.simulating, c.left);
        EXPECT_EQ(choice.image, QString::fromLatin1(c.image));
        if (choice.image.isEmpty())
            EXPECT_EQ(choice.shape, c.shape);
        else
            EXPECT_EQ(choice.hotSpot, c.hotSpot);
    }
    // A choice without a picture passes its shape straight on to the cursor, so this check needs
    // no image file.
    EXPECT_EQ(QtView3D::MakeCursor(QtView3D::ChooseCursor(7, false, false)).shape(), Qt::SizeFDiagCursor);
    // A missing picture falls back to the arrow rather than an empty cursor.
    EXPECT_EQ(QtView3D::MakeCursor({QStringLiteral("No_Such_Cursor.png"), {}, Qt::BitmapCursor}).shape(),
              Qt::ArrowCursor);
}

// The scene remembers the mode whose cursor it applied last and leaves the host alone while the
// mode stays the same. A cursor set on the host by other code therefore survives further updates
// until the mode changes.
TEST_F(QtView3DTest, TheCursorChangesOnlyWhenTheModeDoes)
{
    EXPECT_EQ(scene->GetAppliedCursorMode(), -1);
    scene->UpdateCursor();
    EXPECT_EQ(scene->GetAppliedCursorMode(), 0);
    const QCursor first = host->cursor();
    // The wait cursor serves as a marker below, and it would prove nothing if the first update had
    // chosen that shape already.
    EXPECT_NE(first.shape(), Qt::WaitCursor);
    host->setCursor(Qt::WaitCursor);
    scene->UpdateCursor();
    EXPECT_EQ(host->cursor().shape(), Qt::WaitCursor);

    // Without a host nothing is applied.
    QtView3D hostless(nullptr, nullptr);
    hostless.UpdateCursor();
    // The remembered mode stays at -1, so the update without a host does not count as applied.
    EXPECT_EQ(hostless.GetAppliedCursorMode(), -1);
}

// The width and height boxes are 40 by 20 at scale 1 and grow in proportion. The camera box
// depends on the text as well, so it is compared with its own size at scale 1 and not with fixed
// numbers that a font would change.
TEST_F(QtView3DTest, LabelBoxesFollowTheScale)
{
    Camera* camera = scene->GetCurrentCamera();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(scene->GetWidthLabelBox(), QSize(40, 20));
    EXPECT_EQ(scene->GetHeightLabelBox(), QSize(40, 20));
    camera->SetName(QStringLiteral("Front camera"));
    scene->UpdateCameraLabelBox(1.0f);
    const QSize atOne = scene->GetCameraLabelBox();
    // With an empty box at scale 1 the comparison below would hold for nearly any later width.
    EXPECT_GT(atOne.width(), 0);

    scene->SetLabelScale(2.0f);
    EXPECT_EQ(scene->GetWidthLabelBox(), QSize(80, 40));
    EXPECT_EQ(scene->GetHeightLabelBox(), QSize(80, 40));
    // Twice the font and twice the box: about four times as wide.
    EXPECT_GT(scene->GetCameraLabelBox().width(), 3 * atOne.width());
    const QSize atTwo = scene->GetCameraLabelBox();

    // This scale replaces the earlier one and does not multiply it: 1.5 times 40 by 20 is 60 by
    // 30, not 120 by 60. The camera box is left as it was.
    scene->SetSizeLabelScale(1.5f);
    EXPECT_EQ(scene->GetWidthLabelBox(), QSize(60, 30));
    EXPECT_EQ(scene->GetCameraLabelBox(), atTwo);
}

// A view whose parent widget is also a main frame installs that frame in the Library when it is
// constructed and removes it when it is destroyed, provided the Library still holds it then.
TEST(QtView3DFrame, TheViewIsTheLibrarysMainFrameUntilItGoes)
{
    Library* library = Library::GetInstance();
    FrameWindow window;
    // A frame left by an earlier test would hide whether the constructor installs its own.
    library->SetMainFrame(nullptr);
    {
        QtView3D scene(&window, nullptr);
        EXPECT_EQ(scene.GetMainFrame(), &window);
        EXPECT_EQ(library->GetMainFrame(), &window);
    }
    EXPECT_EQ(library->GetMainFrame(), nullptr);

    // A frame installed meanwhile stays.
    RecordingMainFrame other;
    {
        QtView3D scene(&window, nullptr);
        // The view is destroyed right after this while the Library holds another frame. Clearing
        // it without a comparison would throw out the newer one.
        library->SetMainFrame(&other);
    }
    EXPECT_EQ(library->GetMainFrame(), &other);

    // A plain widget is no main frame.
    QWidget plain;
    QtView3D scene(&plain, nullptr);
    EXPECT_EQ(scene.GetMainFrame(), nullptr);
}

// Both calls report failure through their return value, false and 0, so a caller without OpenGL
// can go on. The failed MakeCurrent also prints one line.
TEST_F(QtView3DTest, WithoutAContextNothingIsMadeCurrentOrRendered)
{
    QuilvanixTest::WarningCapture printed;
    EXPECT_FALSE(scene->MakeCurrent());
    EXPECT_EQ(printed.Printed(), "Failed to make current context.\n");

    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(Qt::green);
    printed.Clear();
    EXPECT_EQ(scene->RenderToImage(image), 0);
    // The caller's image keeps its size. The pixels are not compared, so this says nothing about
    // the green fill.
    EXPECT_EQ(image.size(), QSize(4, 4));
}

// The suffix decides, in any mixture of upper and lower case, and is replaced by png while folder
// and base name stay. An empty result means that the container gets no sidecar, as for a fabric
// file, a name without suffix or an empty path.
TEST(View3DSnapshotSource, SidecarsOnlyForProjectsGarmentsAndBlocks)
{
    const struct {
        const char* container;
        const char* sidecar;
    } cases[] = {
        {"/data/shirt.zprj", "/data/shirt.png"},
        {"/data/shirt.ZPrj", "/data/shirt.png"},
        {"/data/shirt.vadi", "/data/shirt.png"},
        {"/data/blocks.ZBLC", "/data/blocks.png"},
        {"/data/denim.zfab", ""},
        {"/data/shirt", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(View3DSnapshotSource::GetSidecarPath(QString::fromLatin1(c.container)),
                  QString::fromLatin1(c.sidecar))
            << c.container;
}

// Two situations end in the same null pictures: no main frame at all, and a frame whose view has
// no OpenGL context. In the second the scene is arranged before rendering fails, so the test also
// checks that it is put back.
TEST(View3DSnapshotSource, WithoutAViewPicturesStayNullAndNothingIsWritten)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString container = folder.filePath(QStringLiteral("shirt.zprj"));
    View3DSnapshotSource source;
    Library::GetInstance()->SetMainFrame(nullptr);
    EXPECT_TRUE(source.RenderThumbnail(29, 70, 1).isNull());
    EXPECT_FALSE(source.WriteSidecarThumbnail(container, 29, 900, 1));

    // A frame with a view that cannot render: the scene is still put back.
    RecordingMainFrame frame;
    View3DWidget host(QSurfaceFormat(), nullptr, nullptr);
    frame.Set3DView(host.GetScene());
    EXPECT_EQ(View3DSnapshotSource::FindView(), host.GetScene());
    Camera* camera = host.GetScene()->GetCurrentCamera();
    ASSERT_NE(camera, nullptr);
    // A size chosen to be recognised: thumbnails are asked for in other sizes, so finding 320 by
    // 240 again at the end shows that the camera was restored.
    camera->SetViewportSize(0, 0, 320, 240);
    QuilvanixTest::WarningCapture printed;
    EXPECT_TRUE(source.RenderThumbnail(29, 70, 1).isNull());
    // The previews start as real one-pixel images. When they are null afterwards, RenderPreviews
    // has cleared them, and they were not null from the beginning.
    QImage front(1, 1, QImage::Format_RGB32);
    QImage left = front;
    QImage back = front;
    source.RenderPreviews(2, 3581, front, left, back);
    EXPECT_FALSE(source.WriteSidecarThumbnail(container, 29, 900, 1));
    EXPECT_TRUE(front.isNull() && left.isNull() && back.isNull());
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("shirt.png"))));
    EXPECT_EQ(camera->GetViewportWidth(), 320);
    EXPECT_EQ(camera->GetViewportHeight(), 240);
    // One arrangement comes from RenderThumbnail and one from WriteSidecarThumbnail. The calls
    // made before the frame existed left no trace in it.
    EXPECT_EQ(frame.Count(QStringLiteral("PrepareThumbnailScene 29 6 1")), 2);
    EXPECT_EQ(frame.Count(QStringLiteral("SetThumbnailCameraView 0 2 3581")), 1);
    EXPECT_EQ(frame.Count(QStringLiteral("SetThumbnailCameraView 5 2 3581")), 1);
    EXPECT_EQ(frame.Count(QStringLiteral("SetThumbnailCameraView 1 2 3581")), 1);
    // Every arrangement is paired with a restore although no picture came out: two thumbnail
    // scenes and three preview views make 5.
    EXPECT_EQ(frame.Count(QStringLiteral("RestoreViewDisplayState")), 5);
    // Sizes a sidecar cannot have are refused before anything is arranged.
    EXPECT_FALSE(source.WriteSidecarThumbnail(container, 29, 0, 1));
    EXPECT_FALSE(source.WriteSidecarThumbnail(container, 29, 4097, 1));
    // The count is still 2, so the heights 0 and 4097 were turned down before the scene was
    // touched, unlike 900 above.
    EXPECT_EQ(frame.Count(QStringLiteral("PrepareThumbnailScene 29 6 1")), 2);
}
