#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include <QKeyEvent>
#include <QSettings>

#include "Simulation/Base/VectorMath.h"
#include "Source/GuiBase/AvatarWindowCameraAction.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "Source/Ingredient/SceneGraph/ViewControlInput.h"
#include "support/RecordingMainFrame.h"
#include "support/ViewControlCodes.h"
#include "tests/Source/Cloth/ClothControllerFixture.h"

using namespace Quilvane;
using namespace QuilvanixTest;

namespace {

// The regular-mouse bindings: pan with the middle button, orbit with the
// right one, zoom with Alt and the left one; Shift is the axis key.
void UseBindings(double zoomIncrement, int zoomDirection)
{
    QSettings settings;
    settings.beginGroup(QStringLiteral("preference/View Control"));
    settings.remove(QStringLiteral("3D ViewControl"));
    ASSERT_TRUE(WriteViewControlPreset(settings, ViewControlRegularMouse));
    settings.setValue(QStringLiteral("3D ViewControl/ZoomIncrement"), zoomIncrement);
    settings.setValue(QStringLiteral("3D ViewControl/ZoomDirection"), zoomDirection);
    Library::GetInstance()->ReloadAVPreset();
}

void Hold(int keys, int buttons)
{
    Library::GetInstance()->SetHeldKeyBits(keys);
    Library::GetInstance()->SetHeldMouseButtons(buttons);
}

// Looks at the origin (the pivot) from 3000 mm along +z.
void PlaceFront(Camera& camera)
{
    camera.SetViewportSize(0, 0, 800, 600);
    camera.SetPerspective(40.0f, 10.0f, 100000.0f);
    camera.LookAt(vec3(0.0f, 0.0f, 3000.0f), vec3(0.0f, 0.0f, 0.0f), vec3(0.0f, 1.0f, 0.0f));
    camera.SetPivot(vec3(0.0f, 0.0f, 0.0f));
}

bool SameMatrix(const mat4& a, const mat4& b)
{
    for (int i = 0; i < 16; ++i)
        if (a[i] != b[i])
            return false;
    return true;
}

// The tool as the 3D view drives it.
struct Driver {
    explicit Driver(Camera* camera) : tool(camera, nullptr) {}
    bool Press(int x, int y)
    {
        unsigned char state = 0;
        const int keys = Library::GetInstance()->GetHeldKeyBits();
        return tool.HandleMousePress(x, y, 0, state, (keys & kShift) != 0, (keys & kCtrl) != 0, cursor);
    }
    bool Move(int x, int y)
    {
        bool update2D = true;
        const int keys = Library::GetInstance()->GetHeldKeyBits();
        return tool.HandleMouseMove(x, y, (keys & kShift) != 0, (keys & kCtrl) != 0, cursor, update2D);
    }
    bool Release(int x, int y) { return tool.HandleMouseRelease(x, y, 0, cursor); }
    bool Key(int key)
    {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        return tool.HandleKeyPress(&event, cursor);
    }

    AvatarWindowCameraAction tool;
    int cursor = 0;
};

// The 3D view as the tool sees it: its frame rate and its tick timer.
class TimerView : public AvatarWindowHost {
public:
    void DrawSceneFrame(int /*width*/, int /*height*/) override {}
    void SetClothRenderMode(int /*mode*/) override {}
    void SetMapDisplayMode(int /*mode*/) override {}
    float GetFrameRate() const override { return rate; }
    void SetTimerRunning(bool run) override { timerRunning = run; }
    float rate = 0.0f;
    bool timerRunning = true;
};

class CameraNavigationTest : public ClothControllerFixture {
protected:
    void SetUp() override
    {
        ClothControllerFixture::SetUp();
        UseBindings(1.0, 0);
        PlaceFront(camera);
    }
    void TearDown() override
    {
        Hold(0, 0);
        Library::GetInstance()->SetPopupOpen(false);
        Library::GetInstance()->SetClothController(nullptr);
        ClothControllerFixture::TearDown();
    }

    Camera camera;
};

} // namespace

// Every orbit step starts from the press, so the same point gives the same
// view and the press point gives back the press view exactly.
TEST_F(CameraNavigationTest, AnOrbitDragBackToThePressRestoresTheMatrix)
{
    Driver d(&camera);
    Hold(0, kRight);
    const mat4 start = camera.GetViewMatrix();
    EXPECT_FALSE(d.Press(400, 300));
    EXPECT_TRUE(d.tool.IsFinished());
    EXPECT_EQ(d.cursor, 3);
    EXPECT_TRUE(d.Move(440, 325));
    EXPECT_TRUE(d.tool.IsFinished());
    const mat4 there = camera.GetViewMatrix();
    EXPECT_FALSE(SameMatrix(there, start));
    EXPECT_TRUE(d.Move(490, 270));
    EXPECT_TRUE(d.Move(440, 325));
    EXPECT_TRUE(SameMatrix(camera.GetViewMatrix(), there));
    EXPECT_TRUE(d.Move(400, 300));
    EXPECT_TRUE(SameMatrix(camera.GetViewMatrix(), start));
    // Back at the press the drag counts as no drag: the release is left to
    // the view's context menu.
    EXPECT_FALSE(d.Release(400, 300));
    EXPECT_FALSE(d.tool.IsFinished());
}

// The end of a navigation drag restarts the simulation timer; an orbit also
// refreshes the colourway viewer, and a selected camera shows its page. A
// click without a drag does none of it.
TEST_F(CameraNavigationTest, TheReleaseOfADragRestartsTheTimer)
{
    RecordingMainFrame frame;
    TimerView view;
    camera.SetName(QStringLiteral("Side"));
    camera.Select();
    Driver d(&camera);
    d.tool.SetHost(&view);

    Hold(0, kRight);
    d.Press(400, 300);
    EXPECT_FALSE(d.Release(400, 300));
    EXPECT_TRUE(frame.calls.isEmpty());

    view.timerRunning = false;
    d.Press(400, 300);
    d.Move(450, 300);
    EXPECT_TRUE(d.Release(450, 300));
    EXPECT_TRUE(d.tool.IsFinished());
    EXPECT_TRUE(view.timerRunning);
    EXPECT_EQ(frame.Count(QStringLiteral("RefreshColorwayViewer")), 1);
    EXPECT_EQ(frame.Count(QStringLiteral("ShowPropertiesOf Side")), 1);

    Hold(0, kMiddle);
    d.Press(400, 300);
    d.Move(420, 300);
    EXPECT_TRUE(d.Release(420, 300));
    EXPECT_EQ(frame.Count(QStringLiteral("RefreshColorwayViewer")), 1);
    EXPECT_EQ(frame.Count(QStringLiteral("ShowPropertiesOf Side")), 2);
}

// A Shift-orbit chooses its axis at its first move and keeps it; a locked
// azimuth within 5 degrees of a multiple of 45 clicks onto it.
TEST_F(CameraNavigationTest, AShiftOrbitTurnsAboutOneAxisAndSnapsTo45Degrees)
{
    struct Case {
        int dx;
        float azimuth;
    };
    // The camera starts at azimuth 90; 100 pixels turn it to 130.1, 97 to
    // 128.9 (6.1 away from 135).
    for (const Case& c : {Case{100, 135.0f}, Case{97, 128.904f}}) {
        SCOPED_TRACE(c.dx);
        PlaceFront(camera);
        Driver d(&camera);
        Hold(kShift, kRight);
        d.Press(400, 300);
        d.Move(410, 303);
        EXPECT_TRUE(d.tool.IsRotationLockSet());
        EXPECT_TRUE(d.tool.IsLockHorizontal());
        d.Move(400 + c.dx, 380);
        vec3 position = camera.GetPosition();
        EXPECT_NEAR(position.y, 0.0f, 0.01f);
        EXPECT_NEAR(Vec2AngleDegrees(position.x, position.z), c.azimuth, 0.01f);
        // Letting go of Shift keeps the lock until the next rotation press.
        Hold(0, kRight);
        d.Move(400 + c.dx, 200);
        EXPECT_NEAR(camera.GetPosition().y, 0.0f, 0.01f);
        d.Press(400, 300);
        EXPECT_FALSE(d.tool.IsRotationLockSet());
        d.Move(400, 350);
        EXPECT_GT(std::fabs(camera.GetPosition().y), 100.0f);
    }
}

// With the axis key held, the first pan move (2, 5) chooses the vertical:
// later horizontal motion does not pan, in perspective and in the
// orthographic projection (there in screen millimetres, 96 DPI without a
// screen).
TEST_F(CameraNavigationTest, AnAxisLockedPanMovesAlongTheFirstMovesAxis)
{
    for (bool orthographic : {false, true}) {
        SCOPED_TRACE(orthographic);
        PlaceFront(camera);
        if (orthographic)
            camera.SetOrthoWidth(1000.0f);
        Driver d(&camera);
        Hold(kShift, kMiddle);
        d.Press(400, 300);
        const mat4 before = camera.GetViewMatrix();
        EXPECT_TRUE(d.Move(402, 305));
        EXPECT_EQ(d.cursor, 1);
        EXPECT_TRUE(d.tool.IsPanLockSet());
        EXPECT_FALSE(d.tool.IsLockHorizontal());
        EXPECT_TRUE(d.Move(432, 312));
        const mat4 after = camera.GetViewMatrix();
        EXPECT_EQ(after[12], before[12]);
        if (orthographic)
            EXPECT_NEAR(after[13] - before[13], -12.0f * 25.4f / 96.0f, 1e-3f);
        else
            EXPECT_LT(after[13], before[13] - 1.0f);
    }
}

// A press in the orthographic projection by width, or while a tool popup is
// open, is taken and starts nothing; so is its release.
TEST_F(CameraNavigationTest, APressInOrthographicOrUnderAPopupStartsNothing)
{
    for (bool popup : {false, true}) {
        SCOPED_TRACE(popup);
        PlaceFront(camera);
        if (popup)
            Library::GetInstance()->SetPopupOpen(true);
        else
            camera.SetOrthoWidth(1000.0f);
        Driver d(&camera);
        Hold(0, kRight);
        EXPECT_FALSE(d.Press(400, 300));
        EXPECT_TRUE(d.tool.IsFinished());
        EXPECT_EQ(d.cursor, 0);
        EXPECT_TRUE(SameMatrix(d.tool.GetSavedCameraMatrix(), camera.GetViewMatrix()));
        d.tool.SetCurrentPoint(vec2(450.0f, 300.0f));
        EXPECT_FALSE(d.Release(450, 300));
        EXPECT_TRUE(d.tool.IsFinished());
        Library::GetInstance()->SetPopupOpen(false);
    }
}

// The wheel zooms by increment x delta and the drag by increment x 10 x the
// larger difference (a tie takes the vertical one); the direction setting
// reverses both. The camera dollies c / 1500 of the amount, c = 3000.
TEST_F(CameraNavigationTest, WheelAndZoomDragFollowTheIncrementAndDirection)
{
    struct Case {
        const char* what;
        int direction;
        bool wheel;
        int dx, dy;
        float z;
    };
    const Case cases[] = {
        {"wheel 120 by 240", 0, true, 0, 0, 2520.0f},    {"reversed wheel", 1, true, 0, 0, 3480.0f},
        {"drag 3 right by 60", 0, false, 3, 0, 2880.0f}, {"reversed drag", 1, false, 3, 0, 3120.0f},
        {"(3, -3) takes dy", 0, false, 3, -3, 3120.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UseBindings(2.0, c.direction);
        PlaceFront(camera);
        Driver d(&camera);
        if (c.wheel) {
            EXPECT_TRUE(d.tool.HandleMouseWheel(120, 400, 300, d.cursor));
            EXPECT_FALSE(d.tool.IsFinished());
        } else {
            Hold(kAlt, kLeft);
            EXPECT_FALSE(d.Press(400, 300));
            EXPECT_FALSE(d.tool.IsFinished()); // a zoom needs nothing at the press
            EXPECT_TRUE(d.Move(400 + c.dx, 300 + c.dy));
            EXPECT_TRUE(d.tool.IsFinished());
        }
        EXPECT_EQ(d.cursor, 2);
        EXPECT_NEAR(camera.GetPosition().z, c.z, 0.01f);
    }
}

// The orthographic view zooms by its width, within 10 and 10000.
TEST_F(CameraNavigationTest, TheOrthographicWheelZoomsByTheWidthWithinItsBounds)
{
    camera.SetOrthoWidth(1000.0f);
    Driver d(&camera);
    d.tool.HandleMouseWheel(120, 0, 0, d.cursor);
    // A notch in divides the width by the factor a notch out multiplies it by.
    EXPECT_FLOAT_EQ(camera.GetHalfWidth(), 1000.0f / 1.24f);
    for (int i = 0; i < 40; ++i)
        d.tool.HandleMouseWheel(120, 0, 0, d.cursor);
    EXPECT_FLOAT_EQ(camera.GetHalfWidth(), 10.0f);
    for (int i = 0; i < 80; ++i)
        d.tool.HandleMouseWheel(-120, 0, 0, d.cursor);
    EXPECT_FLOAT_EQ(camera.GetHalfWidth(), 10000.0f);
}

// A left-button tool click reaches the derived tool unmarked and moves
// nothing, but its press still saves the camera matrix and lets go of the
// cloth vertices an earlier drag held.
TEST_F(CameraNavigationTest, AToolClickIsLeftToTheToolButSavesTheMatrix)
{
    auto square = MakeFlatSquare(0.0f);
    auto cloth = Adopt({square.get()});
    Library::GetInstance()->SetClothController(cloth.get());
    square->arrVertexFlag1[1] = 1;
    camera.LookAt(vec3(500.0f, 200.0f, 2000.0f), vec3(0.0f, 0.0f, 0.0f), vec3(0.0f, 1.0f, 0.0f));
    Driver d(&camera);
    Hold(0, kLeft);
    const mat4 start = camera.GetViewMatrix();
    EXPECT_FALSE(d.Press(400, 300));
    EXPECT_FALSE(d.tool.IsFinished());
    EXPECT_TRUE(SameMatrix(d.tool.GetSavedCameraMatrix(), start));
    EXPECT_EQ(square->arrVertexFlag1[1], 0);
    EXPECT_FALSE(d.Move(450, 330));
    EXPECT_FALSE(d.tool.IsFinished());
    EXPECT_FALSE(d.Release(450, 330));
    EXPECT_FALSE(d.tool.IsFinished());
    EXPECT_TRUE(SameMatrix(camera.GetViewMatrix(), start));
}

// Navigating stops a running simulation whose cloth is nearly at rest or
// whose view draws fewer than 3 frames per second (once it measured).
TEST_F(CameraNavigationTest, NavigatingPausesASlowSimulation)
{
    struct Case {
        const char* what;
        bool active;
        float speed;
        float rate;
        bool stops;
    };
    const Case cases[] = {
        {"nearly at rest", true, 100.0f, 0.0f, true},
        {"moving, rate not measured", true, 500.0f, 0.0f, false},
        {"moving, 2 frames per second", true, 500.0f, 2.0f, true},
        {"moving, 10 frames per second", true, 500.0f, 10.0f, false},
        {"not simulating", false, 100.0f, 0.0f, false},
    };
    auto square = MakeFlatSquare(0.0f);
    auto cloth = Adopt({square.get()});
    Library::GetInstance()->SetClothController(cloth.get());
    RecordingMainFrame frame;
    TimerView view;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cloth->Controller::SetActive(c.active);
        cloth->fMaxSpeed = c.speed;
        view.rate = c.rate;
        Driver d(&camera);
        d.tool.SetHost(&view);
        view.timerRunning = true;
        Hold(0, kMiddle);
        d.Press(400, 300);
        d.Move(410, 300);
        EXPECT_EQ(view.timerRunning, !c.stops);
        d.Release(410, 300);
        EXPECT_TRUE(view.timerRunning);
    }
    cloth->Controller::SetActive(false);
}

// The arrow keys step through the fit-map regions of the second list
// (left, right) and the first (up, down), each a one second transition.
TEST_F(CameraNavigationTest, ArrowKeysStepThroughTheFitMapRegions)
{
    Driver d(&camera);
    EXPECT_FALSE(d.Key(Qt::Key_Right)); // no cloth
    auto square = MakeFlatSquare(0.0f);
    auto cloth = Adopt({square.get()});
    FakeSimulationMesh(*cloth);
    cloth->arrIndex = {0, 1, 3, 0, 3, 2};
    cloth->arrTriangleNormal = {vec3(0, 0, 1), vec3(0, 0, 1)};
    cloth->GetFitMapRegions(1) = {{0}, {1}};
    Library::GetInstance()->SetClothController(cloth.get());
    EXPECT_FALSE(d.Key(Qt::Key_Up)); // the first list is empty
    EXPECT_FALSE(d.Key(Qt::Key_Escape));

    const auto viewAfter = [&](int key) {
        EXPECT_TRUE(d.Key(key));
        EXPECT_TRUE(d.tool.IsFinished());
        EXPECT_TRUE(camera.IsInTransition());
        camera.StepTransition(0.0);
        camera.StepTransition(1.0);
        EXPECT_FALSE(camera.IsInTransition());
        return camera.GetViewMatrix();
    };
    const mat4 first = viewAfter(Qt::Key_Right);
    // Region 0 is triangle (0, 1, 3): the eye 1000 mm in front of its centre.
    EXPECT_NEAR(camera.GetPosition().z, 1000.0f, 0.01f);
    EXPECT_NEAR(camera.GetPosition().x, 20.0f / 3.0f, 0.01f);
    const mat4 second = viewAfter(Qt::Key_Right);
    EXPECT_FALSE(SameMatrix(first, second));
    const mat4 back = viewAfter(Qt::Key_Left);
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(back[i], first[i], 1e-3f) << i;
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Right, Qt::NoModifier);
    EXPECT_FALSE(d.tool.HandleKeyRelease(&release, d.cursor));
}
