/*
 * Sends hand-built Qt mouse, wheel and key events straight to a QtView3D scene and checks the
 * results: the log of a recording tool or sketch board, the input words kept by Library, the
 * camera or the message list. The fixture installs the tool factory, builds the view, then borrows
 * the view's tool to read its log. sendEvent delivers synchronously, so a log is complete as soon
 * as a helper returns. Library, the tool factory and the pattern editor mode query outlive a
 * single test, which is why several steps put them back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QGraphicsRectItem>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsSceneWheelEvent>
#include <QKeyEvent>
#include <QSettings>
#include <QWidget>

#include "QtView3D.h"
#include "Source/GuiBase/AvatarWindowAction.h"
#include "Source/Ingredient/Avatar/AVPreset.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "Source/PatternEditor/Editor/SketchEditor.h"
#include "support/DocumentPatternEditor.h"
#include "support/RecordingMainFrame.h"
#include "support/TestEnvironment.h"

using namespace Quilvane;

namespace {

// A tool that takes every event and logs it.
class LoggingTool : public AvatarWindowAction {
public:
    LoggingTool() : AvatarWindowAction(nullptr, nullptr) {}
    // Counted rather than logged, so that resets on a mode change or cancel do not disturb the
    // compared logs.
    void ClearToolState() override { ++resets; }
    bool MousePress(int x, int y, int /*buttons*/, unsigned char& doubleClick, bool /*shift*/, bool /*ctrl*/,
                    int& /*cursor*/) override
    {
        log.push_back("press " + std::to_string(x) + "," + std::to_string(y) + (doubleClick != 0 ? " double" : ""));
        return true;
    }
    bool MouseMove(int x, int y, bool, bool, int&, bool&) override
    {
        log.push_back("move " + std::to_string(x) + "," + std::to_string(y));
        return true;
    }
    bool MouseRelease(int, int, int, int&) override
    {
        log.push_back("release");
        return true;
    }
    bool Wheel(int delta, int, int, int&) override
    {
        log.push_back("wheel " + std::to_string(delta));
        return true;
    }

    std::vector<std::string> log;
    int resets = 0;
};

// A board that logs the input the sketch mode hands it.
class LoggingSketch : public SketchEditor {
public:
    void MousePress(const vec2& /*world*/, int& /*cursor*/, bool doubleClick, const vec2& /*screen*/) override
    {
        log.push_back(doubleClick ? "press double" : "press");
    }
    void MouseMove(const vec2&, const vec2&, const vec2&, bool buttonDown, int&) override
    {
        log.push_back(buttonDown ? "drag" : "hover");
    }
    void MouseRelease(const vec2&, const vec2&) override { log.push_back("release"); }
    void KeyPress(int key, int) override { log.push_back("key " + std::to_string(key)); }

    std::vector<std::string> log;
};

// An overlay icon: it takes the presses on it.
class IconItem : public QGraphicsRectItem {
public:
    // With the item left at the scene origin this covers 0 to 20 on both axes, so a click at 5,5
    // hits it and one at 50,50 misses.
    IconItem() : QGraphicsRectItem(0, 0, 20, 20) {}
    // QGraphicsItem's own handler ignores a press on an item that is neither selectable nor
    // movable; accepting it makes the icon the mouse grabber, which is what brings the release
    // here as well.
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override { event->accept(); }
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override { event->accept(); }
};

class QtView3DInputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Must come before the view is built, so that the tool fetched below is a LoggingTool;
        // otherwise the cast gives null and the ASSERT stops the test.
        View3DBase::SetToolFactory(
            [](const View3DBase::EditModeTool&, View3DBase*) -> AvatarWindowAction* { return new LoggingTool; });
        view = std::make_unique<QtView3D>(&mainWindow, nullptr);
        view->SetMainFrame(&frame);
        frame.Set3DView(view.get());
        tool = dynamic_cast<LoggingTool*>(view->GetCameraAction());
        ASSERT_NE(tool, nullptr);
    }
    void TearDown() override
    {
        // The frame drops its raw pointer before the view is destroyed, and the factory goes last
        // because it is static and would otherwise carry over to the next test.
        frame.Set3DView(nullptr);
        view.reset();
        View3DBase::SetToolFactory(nullptr);
    }

    // The scene event as the graphics view sends it: not yet accepted, the
    // screen 500 pixels right of and 300 below the scene.
    void Mouse(QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held, QPointF at,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QGraphicsSceneMouseEvent event(type);
        event.setScenePos(at);
        event.setScreenPos(at.toPoint() + QPoint(500, 300));
        event.setButton(button);
        event.setButtons(held);
        event.setModifiers(modifiers);
        event.setAccepted(false);
        QApplication::sendEvent(view.get(), &event);
    }
    // Qt reports the changed button and the buttons held after the change: a press counts itself
    // among the held ones, a move has no changed button, and a release no longer holds its own.
    void Press(Qt::MouseButton button, QPointF at) { Mouse(QEvent::GraphicsSceneMousePress, button, button, at); }
    void Move(Qt::MouseButtons held, QPointF at) { Mouse(QEvent::GraphicsSceneMouseMove, Qt::NoButton, held, at); }
    void Release(Qt::MouseButton button, QPointF at) { Mouse(QEvent::GraphicsSceneMouseRelease, button, {}, at); }
    void Wheel(int delta)
    {
        QGraphicsSceneWheelEvent event(QEvent::GraphicsSceneWheel);
        event.setScenePos(QPointF(50, 50));
        event.setDelta(delta);
        event.setOrientation(Qt::Vertical);
        event.setAccepted(false);
        QApplication::sendEvent(view.get(), &event);
    }
    bool Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // A key event starts out accepted and is not cleared here, so false comes back only when
        // something on the way calls ignore().
        QKeyEvent event(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(view.get(), &event);
        return event.isAccepted();
    }

    QWidget mainWindow;
    RecordingMainFrame frame;
    std::unique_ptr<QtView3D> view;
    // Borrowed from the view, which may replace it when the edit mode changes; a test that
    // switches mode must fetch it again.
    LoggingTool* tool = nullptr;
};

using Log = std::vector<std::string>;

TEST_F(QtView3DInputTest, MovesWithinTwoPixelsOfThePressAreAClickNotADrag)
{
    struct Case {
        const char* what;
        Qt::MouseButton button;
        QPointF to;
        bool moves;
    };
    // The jitter cases shift both axes by 2, about 2.8 px in a straight line, and still count as a
    // click, while 3 px along a single axis already counts as a drag.
    const Case cases[] = {
        {"left, 2 px jitter", Qt::LeftButton, QPointF(102, 98), false},
        {"left, 3 px right", Qt::LeftButton, QPointF(103, 100), true},
        {"left, 3 px up", Qt::LeftButton, QPointF(100, 97), true},
        {"right, 2 px jitter", Qt::RightButton, QPointF(98, 102), false},
        {"right, 3 px down", Qt::RightButton, QPointF(100, 103), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tool->log.clear();
        Press(c.button, QPointF(100, 100));
        Move(c.button, c.to);
        Release(c.button, c.to);
        const std::string move = "move " + std::to_string(int(c.to.x())) + "," + std::to_string(int(c.to.y()));
        EXPECT_EQ(tool->log, c.moves ? (Log{"press 100,100", move, "release"}) : (Log{"press 100,100", "release"}));
    }
    // Once past the tolerance, every move reaches the tool, back at the press
    // point too; a move with no button held is never held back.
    tool->log.clear();
    Press(Qt::LeftButton, QPointF(100, 100));
    Move(Qt::LeftButton, QPointF(110, 100));
    // After 110,100 broke the tolerance, this point is only 1 px from the press yet must still be
    // logged; measuring each move by itself would drop it.
    Move(Qt::LeftButton, QPointF(101, 100));
    Release(Qt::LeftButton, QPointF(101, 100));
    Press(Qt::LeftButton, QPointF(100, 100));
    Release(Qt::LeftButton, QPointF(100, 100));
    Move({}, QPointF(101, 100));
    EXPECT_EQ(tool->log, (Log{"press 100,100", "move 110,100", "move 101,100", "release", "press 100,100", "release",
                              "move 101,100"}));
}

TEST_F(QtView3DInputTest, AReleaseWithoutItsPressIsDroppedAndClearsEveryFlag)
{
    Press(Qt::LeftButton, QPointF(10, 10));
    Release(Qt::RightButton, QPointF(10, 10)); // pressed outside the window
    // The left release lost its flag with the unmatched one.
    Release(Qt::LeftButton, QPointF(10, 10));
    EXPECT_EQ(tool->log, (Log{"press 10,10"}));
    EXPECT_EQ(ViewBase::GetEventView(), nullptr);
    Press(Qt::MiddleButton, QPointF(10, 10));
    Release(Qt::MiddleButton, QPointF(10, 10));
    EXPECT_EQ(tool->log, (Log{"press 10,10", "press 10,10", "release"}));
}

TEST_F(QtView3DInputTest, AnOverlayIconTakesItsClicksAwayFromTheTool)
{
    auto* icon = new IconItem;
    view->addItem(icon);
    Press(Qt::LeftButton, QPointF(5, 5));
    Release(Qt::LeftButton, QPointF(5, 5));
    EXPECT_TRUE(tool->log.empty());
    // The icon's click set no flag: a release beside it is unmatched.
    Release(Qt::LeftButton, QPointF(50, 50));
    EXPECT_TRUE(tool->log.empty());
    Press(Qt::LeftButton, QPointF(50, 50));
    EXPECT_EQ(tool->log, (Log{"press 50,50"}));
}

TEST_F(QtView3DInputTest, TheDoubleClickReachesTheToolAndItsReleasePasses)
{
    Press(Qt::LeftButton, QPointF(20, 20));
    Release(Qt::LeftButton, QPointF(20, 20));
    // Qt sends this event in place of the second press, so it has to set the pressed flag as well;
    // without that the release below would be dropped as unmatched.
    Mouse(QEvent::GraphicsSceneMouseDoubleClick, Qt::LeftButton, Qt::LeftButton, QPointF(20, 20));
    Release(Qt::LeftButton, QPointF(20, 20));
    EXPECT_EQ(tool->log, (Log{"press 20,20", "release", "press 20,20 double", "release"}));
    // The release cleared the double-click flag again.
    Press(Qt::LeftButton, QPointF(20, 20));
    EXPECT_EQ(tool->log.back(), "press 20,20");
}

TEST_F(QtView3DInputTest, TheInputWordsCarrySpaceAndTheHeldButtons)
{
    Library* library = Library::GetInstance();
    // Space is no Qt keyboard modifier, so it cannot come with the event; the key word must gain
    // it from the state held in Library, as 0x20, the value of Qt::Key_Space, next to the Shift
    // bit.
    library->SetKeyHeld(Qt::Key_Space, true);
    Mouse(QEvent::GraphicsSceneMousePress, Qt::LeftButton, Qt::LeftButton | Qt::MiddleButton, QPointF(5, 5),
          Qt::ShiftModifier);
    EXPECT_EQ(library->GetHeldKeyBits(), static_cast<int>(Qt::ShiftModifier) | 0x20);
    EXPECT_EQ(library->GetHeldMouseButtons(), static_cast<int>(Qt::LeftButton | Qt::MiddleButton));
    Mouse(QEvent::GraphicsSceneMouseRelease, Qt::LeftButton, Qt::MiddleButton, QPointF(5, 5));
    EXPECT_EQ(library->GetHeldMouseButtons(), static_cast<int>(Qt::MiddleButton));
    // Library is shared between tests, so Space is let go again; the wheel event then carries no
    // modifier and the key word must fall back to 0.
    library->SetKeyHeld(Qt::Key_Space, false);
    Wheel(60);
    EXPECT_EQ(library->GetHeldKeyBits(), 0);
    EXPECT_EQ(tool->log.back(), "wheel 60"); // touchpad steps pass as they come
}

TEST_F(QtView3DInputTest, VideoPlaybackBlocksTheMouse)
{
    frame.videoPlaying = true;
    Press(Qt::LeftButton, QPointF(5, 5));
    Release(Qt::LeftButton, QPointF(5, 5));
    Wheel(120);
    EXPECT_TRUE(tool->log.empty());
}

TEST_F(QtView3DInputTest, TheWheelKeepsTheOneToOneViewWhenItsSwitchIsOn)
{
    auto* oneToOne = new QAction(&mainWindow);
    oneToOne->setObjectName(QStringLiteral("action1_1_Screen"));
    oneToOne->setCheckable(true);
    oneToOne->setChecked(true);
    Library* library = Library::GetInstance();
    library->InitPlugIns(0);
    // Each delta differs, so the log tells which events passed: 120 with the switch off, 240
    // swallowed while both switch 62 and the action are on, -120 passed once the action is
    // unchecked.
    Wheel(120); // the feature switch is off
    library->SetPlugInEnabled(62, true);
    Wheel(240);
    oneToOne->setChecked(false);
    Wheel(-120);
    EXPECT_EQ(tool->log, (Log{"wheel 120", "wheel -120"}));
}

TEST_F(QtView3DInputTest, PlusAndMinusDollyByTheZoomIncrement)
{
    QSettings settings;
    settings.setValue(AVPreset::SettingsGroup() + QStringLiteral("/ZoomIncrement"), 1.5);
    Library::GetInstance()->GetAVPreset()->LoadFromSettings();
    Camera* camera = view->GetCurrentCamera();
    ASSERT_NE(camera, nullptr);
    for (const auto& [key, step] : {std::pair{int(Qt::Key_Plus), 180.0f}, std::pair{int(Qt::Key_Equal), 180.0f},
                                    std::pair{int(Qt::Key_Minus), -180.0f}}) {
        // Read anew for each key because the steps add up: the distance goes to +180, +360 and
        // back to +180 from the start. A step of 180 is 120 times the increment of 1.5.
        const float before = camera->GetDistance();
        EXPECT_TRUE(Key(key));
        EXPECT_FLOAT_EQ(camera->GetDistance() - before, step) << key;
    }
}

// The graphic placement of the pattern editor takes the click: without the
// picking tool or the add-graphic dialog it says so and the tool sees nothing.
TEST_F(QtView3DInputTest, PlacingAGraphicTakesTheClickAndSaysItIsNotAvailable)
{
    QuilvanixTest::DocumentPatternEditor editor;
    SetPatternEditorModeQuery([](PatternEditor*) { return 15; });
    Press(Qt::LeftButton, QPointF(5, 5));
    Release(Qt::LeftButton, QPointF(5, 5));
    // Put back before the ASSERT, which leaves the test when it fails and would otherwise keep
    // mode 15 in force for later tests.
    SetPatternEditorModeQuery(nullptr);
    ASSERT_EQ(QuilvanixTest::Messages().Count(), 1);
    EXPECT_EQ(QuilvanixTest::Messages().Last().text, QStringLiteral("This command is not available in this version."));
    // Only the press is taken by the placement; its release still reaches the tool and stands
    // alone in the log.
    EXPECT_EQ(tool->log, (Log{"release"}));
    editor.DetachFromParent();
}

// Tab passes the scene's focus chain and reaches the tool's Tab mode;
// Escape cancels the tools through the main frame.
TEST_F(QtView3DInputTest, TabSwitchesToTheToolsTabModeAndEscapeCancels)
{
    view->SetEditMode(20, true);
    tool = dynamic_cast<LoggingTool*>(view->GetCameraAction());
    ASSERT_NE(tool, nullptr);
    EXPECT_TRUE(Key(Qt::Key_Tab));
    EXPECT_EQ(Library::GetInstance()->GetCurrent3DTool(), 0);
    tool = dynamic_cast<LoggingTool*>(view->GetCameraAction());
    ASSERT_NE(tool, nullptr);
    // Taken just before Escape so that resets made by the mode changes do not count; the check
    // asks for more rather than for an exact number.
    const int resets = tool->resets;
    EXPECT_TRUE(Key(Qt::Key_Escape));
    EXPECT_GT(tool->resets, resets);
    EXPECT_FALSE(Key(Qt::Key_K));
}

TEST_F(QtView3DInputTest, SketchModeDrawsOnTheBoardAndNavigatesTheView)
{
    Library* library = Library::GetInstance();
    library->SetPlayMode(PlayModeSketch);
    // No board yet: a tool click starts a blank one.
    Press(Qt::LeftButton, QPointF(30, 30));
    Release(Qt::LeftButton, QPointF(30, 30));
    EXPECT_EQ(library->GetSketchEditorCount(), 1);
    EXPECT_NE(library->GetCurrentSketchEditor(), nullptr);
    EXPECT_EQ(frame.viewCalls.count(QStringLiteral("RefreshSketchList")), 1);
    EXPECT_TRUE(tool->log.empty());

    auto* sketch = new LoggingSketch;
    library->AddSketchEditor(sketch);
    Press(Qt::LeftButton, QPointF(30, 30));
    Move(Qt::LeftButton, QPointF(40, 30));
    Release(Qt::LeftButton, QPointF(40, 30));
    Mouse(QEvent::GraphicsSceneMouseDoubleClick, Qt::LeftButton, Qt::LeftButton, QPointF(40, 30));
    Release(Qt::LeftButton, QPointF(40, 30));
    // The three keys part here: Left is passed to the board's KeyPress, Delete is taken without
    // reaching it, and Q is refused.
    EXPECT_TRUE(Key(Qt::Key_Left));
    EXPECT_TRUE(Key(Qt::Key_Delete));
    EXPECT_FALSE(Key(Qt::Key_Q));
    EXPECT_EQ(sketch->log,
              (Log{"press", "drag", "release", "press double", "release", "key " + std::to_string(int(Qt::Key_Left))}));
    // The panning button moves the view, not the board.
    Press(Qt::MiddleButton, QPointF(30, 30));
    Move(Qt::MiddleButton, QPointF(60, 30));
    EXPECT_EQ(tool->log, (Log{"press 30,30", "move 60,30"}));
    EXPECT_EQ(sketch->log.size(), 6u);
    library->SetPlayMode(PlayModeSimulation);
}

} // namespace
