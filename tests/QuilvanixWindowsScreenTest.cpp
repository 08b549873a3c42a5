// The 2D and 3D windows of the started program, driven through the window's
// own actions and mouse, wheel and key events on a virtual display: what the
// views show and where their cameras go. With QV_SCREENSHOT_DIR=<folder> the
// pictures the tests look at are written there.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <set>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QWheelEvent>

#include "GraphicsView.h"
#include "InitializeApplication.h"
#include "QtView2D.h"
#include "Quilvanix.h"
#include "SaveDispatcher.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/Avatar/Avatar.h"
#include "Source/Common/MessagePresenter.h"
#include "Source/GuiBase/GL/View3DBase.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "View2DWidget.h"
#include "View3DWidget.h"
#include "support/TestEnvironment.h"
#include "support/widgets/WidgetEvents.h"
#include "support/widgets/WindowScene.h"

using namespace Quilvane;

namespace {

using QuilvanixTest::Settle;

// Lets the event loop run for a while, as a user's pause does.
void Idle(int milliseconds)
{
    // processEvents returns as soon as nothing is pending, so the loop goes round until the time
    // is up. Timers keep firing meanwhile, which a plain sleep would hold back.
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < milliseconds)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
}

void SaveShot(const QImage& image, const char* name)
{
    // Without the variable this does nothing. mkpath also succeeds for a folder that is already
    // there, so several pictures can go into one.
    const QByteArray folder = qgetenv("QV_SCREENSHOT_DIR");
    if (!folder.isEmpty() && QDir().mkpath(QString::fromLocal8Bit(folder)))
        image.save(QDir(QString::fromLocal8Bit(folder)).filePath(QString::fromLatin1(name)));
}

// The program as a fresh user starts it, with the window on the screen.
class QuilvanixWindowsScreenTest : public ::testing::Test {
protected:
    // The order matters: the home folders are redirected and the data folder is in place before
    // Start builds the program, which would otherwise meet the settings of whoever runs the test.
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        for (const char* variable : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"}) {
            const QString name = QString::fromLatin1(variable);
            // HOME is the temporary folder itself and the others get a folder of their own inside
            // it: XDG_CONFIG_HOME becomes xdg_config_home.
            qputenv(variable,
                    QFile::encodeName(name == QLatin1String("HOME") ? home.path() : home.filePath(name.toLower())));
        }
        // SetUp runs after construction has finished, so this virtual call reaches the override of
        // a derived fixture.
        if (WithShippedData())
            data = std::make_unique<QuilvanixTest::DataFolder>(QuilvanixTest::ShippedDataFolder());
        Start();
    }
    // Runs once from SetUp and again from Restart, so the borrowed pointers are all fetched anew
    // from the window just made.
    void Start()
    {
        initializer = std::make_unique<InitializeApplication>(nullptr, nullptr, nullptr);
        initializer->CreateMainFrame();
        // Start-up installs its own message box presenter, so the recording one has to be set
        // afterwards. A modal box would wait for a user who is not there.
        SetMessagePresenter(&QuilvanixTest::Messages());
        window = initializer->GetMainWindow();
        ASSERT_NE(window, nullptr);
        // The size is fixed because the tests use fixed pixel positions, such as (400, 360), that
        // must lie inside the 2D view.
        window->window()->resize(1600, 1000);
        ASSERT_TRUE(QuilvanixTest::ShowOnScreen(*window->window()));
        host = window->Get2DViewWidget();
        view = host->GetScene();
        editor = view->GetPatternEditor();
        ASSERT_NE(editor, nullptr);
        window->Repaint2DWidget();
        Settle(10);
    }
    // The window goes with the start-up object, so the plain pointer is cleared first. The data
    // folder is released last, since the program may use it until then.
    void TearDown() override
    {
        window = nullptr;
        initializer.reset();
        data.reset();
    }
    // The shipped project with its avatar opens on the first tick.
    virtual bool WithShippedData() const { return false; }
    // The home folder stays as it is, so the second run reads what the first one stored.
    void Restart()
    {
        window = nullptr;
        // The old program has to be gone before Start. Assigning a new object over it would build
        // the second while the first still held the shared singletons.
        initializer.reset();
        Start();
    }
    // Sends what a hand would: a move without a button, the press, a move to the halfway point,
    // one to the end, and the release. From (150, 150) to (250, 230) the halfway point is (200,
    // 190).
    void DrawRectangle(QPoint from, QPoint to)
    {
        Choose(window->action_CreateRectanglePattern);
        Mouse(QEvent::MouseMove, from, Qt::NoButton, Qt::NoButton);
        Mouse(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        Mouse(QEvent::MouseMove, (from + to) / 2, Qt::NoButton, Qt::LeftButton);
        Mouse(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
        // In a release event the held buttons no longer include the one let go, hence NoButton at
        // the end.
        Mouse(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    }

    // Asked from the view at each call and not kept, so it gives the new view's camera after a
    // restart.
    Camera& Camera2D() const { return *view->GetActive2DCamera(); }
    // A tool chosen as a click on its tool bar button does: checked after.
    static void Choose(QAction* tool)
    {
        // trigger flips a checkable action, so a tool that is already chosen would be switched
        // off. Clearing the mark first makes it end up checked either way.
        tool->setChecked(false);
        tool->trigger();
    }

    void Mouse(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held)
    {
        QMouseEvent event(type, QPointF(at), QPointF(host->mapToGlobal(at)), button, held, Qt::NoModifier);
        // sendEvent delivers before it returns. The round of Settle afterwards lets the work run
        // that the handler queued.
        QApplication::sendEvent(host, &event);
        Settle(1);
    }
    void Key(int key)
    {
        // Keys go to the view inside the host, while mouse and wheel events go to the host itself.
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(host->GetView(), &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
        QApplication::sendEvent(host->GetView(), &release);
        Settle(1);
    }
    void Wheel(QPoint at, int delta)
    {
        // The pixel delta stays empty, as with a plain mouse wheel. An angle delta of 120 is one
        // notch.
        QWheelEvent event(QPointF(at), QPointF(host->mapToGlobal(at)), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(host, &event);
        Settle(1);
    }
    // The pointer leaves the 2D window for a tool bar and comes back.
    void LeaveAndReturn(const std::function<void()>& whileOutside)
    {
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(host, &leave);
        // Runs between the leave and the enter event, so the tool changes while the pointer is
        // outside. A view that pans by itself would have the pause below to move its camera.
        whileOutside();
        // A user's hand takes this long to the tool bar and back.
        Idle(150);
        QEnterEvent enter(QPointF(200, 200), QPointF(200, 200), QPointF(host->mapToGlobal(QPoint(200, 200))));
        QApplication::sendEvent(host, &enter);
        Settle(2);
    }
    QImage Grab2D()
    {
        window->Repaint2DWidget();
        Settle(5);
        // The picture is in device pixels. RGB32 has no alpha, so two grabs can differ in colour
        // alone.
        return host->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
    }

    // Declared first and so destroyed last, after the objects that work with files in it.
    QTemporaryDir home;
    std::unique_ptr<QuilvanixTest::DataFolder> data;
    std::unique_ptr<InitializeApplication> initializer;
    // These four are borrowed, not owned, and are good only while the start-up object that made
    // them exists.
    Quilvanix* window = nullptr;
    View2DWidget* host = nullptr;
    QtView2D* view = nullptr;
    PatternEditor* editor = nullptr;
};

int DifferingPixels(const QImage& a, const QImage& b)
{
    // Pictures of different sizes count as wholly different. This also keeps the loops from
    // reading outside the second one.
    if (a.size() != b.size())
        return a.width() * a.height();
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            count += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    return count;
}

} // namespace

TEST_F(QuilvanixWindowsScreenTest, ACancelledPolygonLeavesTheViewWhereItIsWhileTheToolsChange)
{
    Choose(window->action_PatternCreate);
    ASSERT_EQ(editor->GetEditMode(), 0);
    Mouse(QEvent::MouseButtonPress, QPoint(300, 300), Qt::LeftButton, Qt::LeftButton);
    Mouse(QEvent::MouseButtonRelease, QPoint(300, 300), Qt::LeftButton, Qt::NoButton);
    ASSERT_TRUE(editor->IsDrawingInProgress());
    Key(Qt::Key_Escape);
    EXPECT_FALSE(editor->IsDrawingInProgress());

    const vec3 before = Camera2D().GetPosition();
    // The camera is read before the first trip and after the last. Four trips with 150 ms outside
    // give even a slow drift 600 ms to add up.
    for (QAction* tool : {window->action_CreateRectanglePattern, window->action_TransformShape,
                          window->action_PatternEdit, window->action_PatternCreate})
        LeaveAndReturn([tool] { Choose(tool); });
    const vec3 after = Camera2D().GetPosition();
    EXPECT_FALSE(view->IsAutoPanOn());
    EXPECT_FLOAT_EQ(after.x, before.x);
    EXPECT_FLOAT_EQ(after.y, before.y);

    // A drawing still open when the tool changes ends with it as well.
    Choose(window->action_PatternCreate);
    Mouse(QEvent::MouseButtonPress, QPoint(300, 300), Qt::LeftButton, Qt::LeftButton);
    Mouse(QEvent::MouseButtonRelease, QPoint(300, 300), Qt::LeftButton, Qt::NoButton);
    ASSERT_TRUE(editor->IsDrawingInProgress());
    // Here no Escape comes first: the change of tool itself has to end the drawing.
    LeaveAndReturn([this] { Choose(window->action_TransformShape); });
    EXPECT_FALSE(editor->IsDrawingInProgress());
    EXPECT_FLOAT_EQ(Camera2D().GetPosition().x, after.x);
    EXPECT_FLOAT_EQ(Camera2D().GetPosition().y, after.y);
}

TEST_F(QuilvanixWindowsScreenTest, TheGridShowsAsItsMenuEntrySaysAndGoesWithIt)
{
    ASSERT_TRUE(window->action_ViewGrid->isChecked());
    const QImage withGrid = Grab2D();
    SaveShot(withGrid, "2d-grid.png");
    window->action_ViewGrid->trigger();
    ASSERT_FALSE(window->action_ViewGrid->isChecked());
    const QImage without = Grab2D();
    SaveShot(without, "2d-no-grid.png");
    // The plain field is one colour; the grid draws lines across it.
    std::set<QRgb> plain;
    for (int x = 0; x < without.width(); x += 3)
        plain.insert(without.pixel(x, without.height() / 3));
    // The set keeps each colour once, so a size of 1 means that the sampled row has a single
    // colour.
    EXPECT_EQ(plain.size(), 1u);
    // More than two full rows of pixels must differ: for a picture 800 wide, over 1600.
    EXPECT_GT(DifferingPixels(withGrid, without), withGrid.width() * 2);
    window->action_ViewGrid->trigger();
    // Switching the grid on again has to give the first picture back to the pixel, so neither
    // switch may move the camera.
    EXPECT_EQ(DifferingPixels(Grab2D(), withGrid), 0);
}

TEST_F(QuilvanixWindowsScreenTest, TheRectangleToolShowsItsOutlineWhileDragging)
{
    Choose(window->action_CreateRectanglePattern);
    ASSERT_EQ(editor->GetEditMode(), 1);
    // Without the grid, a pixel that differs from this picture comes from the drag.
    window->action_ViewGrid->trigger();
    const QImage before = Grab2D();
    Mouse(QEvent::MouseMove, QPoint(200, 200), Qt::NoButton, Qt::NoButton);
    Mouse(QEvent::MouseButtonPress, QPoint(200, 200), Qt::LeftButton, Qt::LeftButton);
    // The steps go through (250, 240), (300, 280) and (350, 320) to (400, 360), with the button
    // still held when the picture is taken.
    for (int step = 1; step <= 4; ++step)
        Mouse(QEvent::MouseMove, QPoint(200 + 50 * step, 200 + 40 * step), Qt::NoButton, Qt::LeftButton);
    const QImage dragging = Grab2D();
    SaveShot(dragging, "2d-rectangle-drag.png");
    const double ratio = host->devicePixelRatioF();
    // Along each side of the dragged box (200, 200)–(400, 360) something is drawn.
    const auto drawnNear = [&](int x, int y) {
        for (int d = -2; d <= 2; ++d)
            for (int e = -2; e <= 2; ++e) {
                // Mouse positions are in widget units and the picture is in device pixels: at a
                // ratio of 2, (300, 200) is read at (600, 400). The two units of play on either
                // side allow for rounding of the line.
                const QPoint p(static_cast<int>((x + d) * ratio), static_cast<int>((y + e) * ratio));
                if (dragging.valid(p) && dragging.pixel(p) != before.pixel(p))
                    return true;
            }
        return false;
    };
    // These are the middles of the four sides. The box's own middle, (300, 280), is checked next
    // and must be untouched.
    for (const QPoint side : {QPoint(300, 200), QPoint(400, 280), QPoint(300, 360), QPoint(200, 280)})
        EXPECT_TRUE(drawnNear(side.x(), side.y())) << side.x() << "," << side.y();
    EXPECT_FALSE(drawnNear(300, 280)) << "the outline only";
    Mouse(QEvent::MouseButtonRelease, QPoint(400, 360), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(editor->GetPatterns().size(), 1u);
}

TEST_F(QuilvanixWindowsScreenTest, AWheelNotchBackUndoesANotchForward)
{
    const QPoint at(host->width() / 2 + 80, host->height() / 2 - 60);
    const float start = Camera2D().GetHalfWidth();
    Wheel(at, 120);
    const float forward = Camera2D().GetHalfWidth();
    // The first run's view control ("Regular Mouse") reverses the wheel:
    // forward shows more of the patterns.
    EXPECT_NEAR(forward / start, 1.24f, 1e-3f);
    // The step back has to divide by the factor. A half width of 100 grows to 124 and returns to
    // 100, whereas taking 24 percent off 124 would leave about 94.
    Wheel(at, -120);
    EXPECT_NEAR(Camera2D().GetHalfWidth(), start, start * 1e-4f);
    // The same pair in the other order: 100 shrinks to about 80.6 and comes back to 100.
    Wheel(at, -120);
    EXPECT_NEAR(start / Camera2D().GetHalfWidth(), 1.24f, 1e-3f);
    Wheel(at, 120);
    EXPECT_NEAR(Camera2D().GetHalfWidth(), start, start * 1e-4f);
}

TEST_F(QuilvanixWindowsScreenTest, FocusZoomFramesThePatternsInThe2DWindow)
{
    Choose(window->action_CreateRectanglePattern);
    // Goes from a pixel of the host to the scene and on to the pattern's own coordinates. The
    // result depends on the camera, so both corners are converted before the test moves it.
    const auto model = [this](QPoint pixel) { return view->SceneToModel(host->GetView()->mapToScene(pixel)); };
    const vec2 corner1 = model(QPoint(150, 150));
    const vec2 corner2 = model(QPoint(250, 230));
    Mouse(QEvent::MouseButtonPress, QPoint(150, 150), Qt::LeftButton, Qt::LeftButton);
    Mouse(QEvent::MouseMove, QPoint(250, 230), Qt::NoButton, Qt::LeftButton);
    Mouse(QEvent::MouseButtonRelease, QPoint(250, 230), Qt::LeftButton, Qt::NoButton);
    ASSERT_EQ(editor->GetPatterns().size(), 1u);
    const vec2 centre = (corner1 + corner2) * 0.5f;
    const float width = std::fabs(corner2.x - corner1.x);

    // Far away and zoomed out: the pattern is a speck off the window.
    Camera2D().SetPosition(vec3(centre.x + 6000.0f, centre.y - 4000.0f, Camera2D().GetPosition().z));
    Camera2D().SetOrthoWidth(8000.0f);
    // A widget has keyboard focus only in the active window, so the window is activated before the
    // 2D view is focused. The ASSERT below makes sure of it before the zoom is triggered.
    window->activateWindow();
    QApplication::setActiveWindow(window->window());
    window->Focus2DView();
    Settle(2);
    ASSERT_TRUE(window->Is2DViewFocused());
    window->actionZoom_to_Selected->trigger();
    SaveShot(Grab2D(), "2d-focus-zoom.png");
    EXPECT_NEAR(Camera2D().GetPosition().x, centre.x, 1.0f);
    EXPECT_NEAR(Camera2D().GetPosition().y, centre.y, 1.0f);
    // The pattern with its margin fills the view.
    EXPECT_LT(Camera2D().GetHalfWidth(), width * 2.0f);
    // With a pattern 100 wide the half width must lie between 50 and 200, so the view is 100 to
    // 400 wide: the pattern fits and is no speck.
    EXPECT_GT(Camera2D().GetHalfWidth(), width * 0.5f);
}

TEST_F(QuilvanixWindowsScreenTest, ASavedProjectIsOfferedUnderRecentAfterARestart)
{
    DrawRectangle(QPoint(150, 150), QPoint(250, 230));
    ASSERT_EQ(editor->GetPatterns().size(), 1u);
    const QString path = home.filePath(QStringLiteral("recent.zprj"));
    // Takes the place of the file dialog: it selects the first of the filters, which are separated
    // by line breaks, and answers with the path. The path is captured by reference and has to
    // outlive the call.
    window->GetSaveDispatcher()->askSaveFileName = [&path](const QString&, const QString& filters, QString* selected) {
        *selected = filters.section(QLatin1Char('\n'), 0, 0);
        return path;
    };
    window->actionSave_Project->trigger();
    ASSERT_TRUE(QFileInfo::exists(path));
    EXPECT_FALSE(window->menuRecent->actions().isEmpty());

    // The window and its menu are new after this, so the entry can come only from what the first
    // run stored.
    Restart();
    QStringList entries;
    for (const QAction* action : window->menuRecent->actions())
        entries << action->text();
    ASSERT_FALSE(entries.isEmpty());
    EXPECT_EQ(entries.first(), path);
}

namespace {

// The same window on the shipped project, with the default avatar.
class QuilvanixWindows3DScreenTest : public QuilvanixWindowsScreenTest {
protected:
    bool WithShippedData() const override { return true; }
    void SetUp() override
    {
        QuilvanixWindowsScreenTest::SetUp();
        // A failed ASSERT in the base SetUp returns from that function alone. Without this check
        // the code below would go on with a window that may be null.
        if (HasFatalFailure())
            return;
        QElapsedTimer waited;
        waited.start();
        // The project opens from the event loop, so events are processed while waiting, for 30
        // seconds at most. The ASSERT below asks again to tell an avatar that came from a wait
        // that ran out.
        while (!(Avatar::GetInstalled() != nullptr && Avatar::GetInstalled()->HasAvatarRoots()) &&
               waited.elapsed() < 30000)
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        ASSERT_TRUE(Avatar::GetInstalled() != nullptr && Avatar::GetInstalled()->HasAvatarRoots());
        host3D = window->Get3DViewWidget();
        Settle(10);
    }
    QImage Grab3D()
    {
        window->Repaint3DWidget();
        Settle(10);
        return host3D->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
    }
    View3DWidget* host3D = nullptr;
};

} // namespace

TEST_F(QuilvanixWindows3DScreenTest, TheFloorGridStaysBehindTheAvatarSeenFromAbove)
{
    // Looking down on the avatar from above its head.
    Camera* camera = window->Get3DView()->GetCurrentCamera();
    ASSERT_NE(camera, nullptr);
    // The eye stands 4500 up and 400 to the front, looking at a point 900 up. The 400 keeps the
    // line of sight from running parallel to the up vector, which would leave the view's sideways
    // direction undefined.
    camera->LookAt(vec3(0.0f, 4500.0f, 400.0f), vec3(0.0f, 900.0f, 0.0f), vec3(0.0f, 1.0f, 0.0f));
    // trigger flips the setting, so it is used only when the grid is on. The test then starts
    // without a grid whatever the stored state was.
    if (window->action_Show_3D_Grid->isChecked())
        window->action_Show_3D_Grid->trigger();
    const QImage bare = Grab3D();
    // The floor alone, to tell the avatar's pixels from it.
    window->Get3DView()->SetAvatarVisible(false);
    const QImage floor = Grab3D();
    // The avatar has to be back before the last picture, so that it differs from the bare one by
    // the grid alone.
    window->Get3DView()->SetAvatarVisible(true);
    window->action_Show_3D_Grid->trigger();
    ASSERT_TRUE(window->action_Show_3D_Grid->isChecked());
    const QImage gridded = Grab3D();
    SaveShot(gridded, "3d-top-grid.png");
    // Where the avatar covers the floor the grid changes nothing; around it
    // the grid shows.
    int body = 0;
    int bodyChanged = 0;
    int floorChanged = 0;
    for (int y = 0; y < bare.height(); ++y) {
        for (int x = 0; x < bare.width(); ++x) {
            // A pixel that changes when the avatar is hidden counts as the avatar's, and the rest
            // as floor.
            const bool onBody = bare.pixel(x, y) != floor.pixel(x, y);
            const bool changed = bare.pixel(x, y) != gridded.pixel(x, y);
            body += onBody ? 1 : 0;
            bodyChanged += onBody && changed ? 1 : 0;
            floorChanged += !onBody && changed ? 1 : 0;
        }
    }
    // With too few avatar pixels the limit below would shrink towards zero and say nothing.
    ASSERT_GT(body, 2000) << "the avatar is in the picture";
    EXPECT_GT(floorChanged, 1000) << "the grid is drawn";
    // Up to two percent is allowed, as for pixels along the avatar's edge: of 10000 avatar pixels
    // fewer than 200 may change. A grid drawn over the avatar would show up here.
    EXPECT_LT(bodyChanged, body / 50) << bodyChanged << " of the avatar's " << body << " pixels";
}
