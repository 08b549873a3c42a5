/*
 * Drives the frame with synthetic mouse, enter and close events and checks its geometry, its
 * cursor and its own maximised state. A press in a border zone arms that zone, moves then resize
 * the frame, and the release disarms it; a drag on the title bar moves the whole frame. The later
 * tests send the window state and the 3D view's background through QSettings. That store is shared
 * between tests, so each of them clears the Status group before it starts.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QEnterEvent>
#include <QGuiApplication>
#include <QRectF>
#include <QScreen>
#include <QSettings>
#include <QToolButton>

#include "KqWidget/ChromeHost.h"
#include "KqWidget/KqTitleBar.h"
#include "QtView3D.h"
#include "Quilvanix.h"
#include "TitleFrame.h"
#include "View3DWidget.h"
#include "support/TestEnvironment.h"
#include "support/widgets/FakeChromeHost.h"
#include "support/widgets/WidgetEvents.h"

using namespace Quilvane;

namespace {

// The frame's part of the chrome host, as the main window forwards it.
class FrameHost : public FakeChromeHost {
public:
    // Only a reference is kept, so the frame has to outlive the host; declaring the host after the
    // frame sees to that.
    explicit FrameHost(TitleFrame& frame) : frame(frame) {}
    void ShowMaxRestore() override { frame.ShowMaxRestore(); }
    bool IsFrameMaximized() const override { return frame.IsFrameMaximized(); }
    TitleFrame& frame;
};

// A main window that refuses to close, as after "Cancel" in its save
// question.
class RefusingWindow : public Quilvanix {
protected:
    void closeEvent(QCloseEvent* event) override
    {
        // Ignoring the event is what makes close() return false in Qt. The counter shows how often
        // the frame asked.
        ++closeRequests;
        event->ignore();
    }

public:
    int closeRequests = 0;
};

// Here button is the one that caused the event and held is the set still down, which a drag
// depends on: a move has no causing button, so only held tells that the left one is pressed. The
// position is local to the widget and is mapped to the screen at the time of sending.
void SendMouse(QWidget* widget, QEvent::Type type, Qt::MouseButton button, QPoint position, Qt::MouseButtons held)
{
    QMouseEvent event(type, QPointF(position), widget->mapToGlobal(QPointF(position)), button, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// A press at from, a move to to with the button held, a release at to.
void Drag(QWidget* widget, QPoint from, QPoint to, Qt::MouseButton button = Qt::LeftButton)
{
    SendMouse(widget, QEvent::MouseButtonPress, button, from, button);
    SendMouse(widget, QEvent::MouseMove, Qt::NoButton, to, button);
    // The move may already have shifted the widget, so this same local point can now lie elsewhere
    // on the screen. The geometry must come from the move alone and not change again at the
    // release.
    SendMouse(widget, QEvent::MouseButtonRelease, button, to, Qt::NoButton);
}

QRect Area()
{
    return TitleFrame::GetMaximizedArea(0);
}

} // namespace

TEST(TitleFrame, BorderZonesByPosition)
{
    // The zones are not quite symmetric. Left and top take the coordinates 0 to 10, while right
    // and bottom start 10 before the size: at x = 390, with 389 still inside, and at y = 290, with
    // 289 still inside. Where two bands meet, the corner wins.
    constexpr int W = 400;
    constexpr int H = 300;
    struct Case {
        int x;
        int y;
        int zone;
        Qt::CursorShape cursor;
    };
    const Case cases[] = {
        {0, 0, TitleFrame::ZoneTopLeft, Qt::SizeFDiagCursor},
        {10, 10, TitleFrame::ZoneTopLeft, Qt::SizeFDiagCursor},
        {10, H - 10, TitleFrame::ZoneBottomLeft, Qt::SizeBDiagCursor},
        {W - 10, 0, TitleFrame::ZoneTopRight, Qt::SizeBDiagCursor},
        {W - 1, H - 1, TitleFrame::ZoneBottomRight, Qt::SizeFDiagCursor},
        {10, 150, TitleFrame::ZoneLeft, Qt::SizeHorCursor},
        {11, 150, TitleFrame::ZoneInside, Qt::ArrowCursor},
        {W - 10, 150, TitleFrame::ZoneRight, Qt::SizeHorCursor},
        {W - 11, 150, TitleFrame::ZoneInside, Qt::ArrowCursor},
        {200, 10, TitleFrame::ZoneTop, Qt::SizeVerCursor},
        {200, 11, TitleFrame::ZoneInside, Qt::ArrowCursor},
        {200, H - 11, TitleFrame::ZoneInside, Qt::ArrowCursor},
        {200, H - 10, TitleFrame::ZoneBottom, Qt::SizeVerCursor},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TitleFrame::BorderZoneAt(c.x, c.y, W, H), c.zone) << c.x << "," << c.y;
        EXPECT_EQ(TitleFrame::CursorForZone(c.zone), c.cursor) << c.x << "," << c.y;
    }
}

TEST(TitleFrame, OnlyALeftPressArmsAZoneAndTheReleaseDisarmsIt)
{
    TitleFrame frame;
    frame.setGeometry(100, 100, 400, 300);
    // The point (5, 150) lies well within the left zone, so the button alone is the reason that
    // nothing is armed.
    QuilvanixTest::SendMouse(&frame, QEvent::MouseButtonPress, Qt::RightButton, QPoint(5, 150));
    EXPECT_EQ(frame.GetBorderZone(), TitleFrame::ZoneNone);
    QuilvanixTest::SendMouse(&frame, QEvent::MouseButtonPress, Qt::MiddleButton, QPoint(5, 150));
    EXPECT_EQ(frame.GetBorderZone(), TitleFrame::ZoneNone);
    // A move with only those buttons held does not resize.
    SendMouse(&frame, QEvent::MouseMove, Qt::NoButton, QPoint(50, 150), Qt::RightButton);
    EXPECT_EQ(frame.geometry(), QRect(100, 100, 400, 300));

    // x = 10 is the last column of the left zone. The release must clear both the zone and the
    // resize cursor.
    QuilvanixTest::SendMouse(&frame, QEvent::MouseButtonPress, Qt::LeftButton, QPoint(10, 150));
    EXPECT_EQ(frame.GetBorderZone(), TitleFrame::ZoneLeft);
    EXPECT_EQ(frame.cursor().shape(), Qt::SizeHorCursor);
    QuilvanixTest::SendMouse(&frame, QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(10, 150));
    EXPECT_EQ(frame.GetBorderZone(), TitleFrame::ZoneNone);
    EXPECT_EQ(frame.cursor().shape(), Qt::ArrowCursor);
}

TEST(TitleFrame, EnteringShowsTheZonesCursorWithoutArmingIt)
{
    TitleFrame frame;
    frame.setGeometry(100, 100, 600, 400);
    frame.show();
    // The real pointer and the event name the same spot, so the outcome does not depend on which
    // of them the frame reads. x = 3 is in the left zone and y = 200 is far from both corners.
    QCursor::setPos(frame.pos() + QPoint(3, 200));
    QEnterEvent enter(QPointF(3, 200), QPointF(3, 200), QPointF(frame.pos() + QPoint(3, 200)));
    QApplication::sendEvent(&frame, &enter);
    EXPECT_EQ(frame.cursor().shape(), Qt::SizeHorCursor);
    EXPECT_EQ(frame.GetBorderZone(), TitleFrame::ZoneNone);
    // Without an armed zone a move changes nothing.
    SendMouse(&frame, QEvent::MouseMove, Qt::NoButton, QPoint(50, 200), Qt::LeftButton);
    EXPECT_EQ(frame.geometry(), QRect(100, 100, 600, 400));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&frame, &leave);
    EXPECT_EQ(frame.cursor().shape(), Qt::ArrowCursor);
}

TEST(TitleFrame, DraggingEdgesResizes)
{
    TitleFrame frame;
    // Above what the title bar needs, so that these minimums hold.
    frame.setMinimumSize(600, 400);
    struct Case {
        QPoint from;
        QPoint to;
        QRect result;
    };
    // Each case starts from x 100, y 100, 1000 by 700, so the right edge is at 1100 and the bottom
    // at 800. Dragging left to local 55 puts the edge at 155 and leaves 1100 - 155 = 945. Dragging
    // to 700 would leave only 300, so the width stops at 600 and x becomes 1100 - 600 = 500. The
    // top works the same way: 800 - 400 = 400.
    const Case cases[] = {
        // The left edge goes to the pointer; the right edge stays.
        {{5, 350}, {55, 350}, {155, 100, 945, 700}},
        // Narrower than the minimum: stops there with the right edge fixed.
        {{5, 350}, {700, 350}, {500, 100, 600, 700}},
        // The right edge: the width is the pointer's x.
        {{995, 350}, {1050, 350}, {100, 100, 1050, 700}},
        {{995, 350}, {700, 350}, {100, 100, 700, 700}},
        // Top and bottom, the top with the minimum height.
        {{500, 3}, {500, 23}, {100, 123, 1000, 677}},
        {{500, 3}, {500, 500}, {100, 400, 1000, 400}},
        {{500, 695}, {500, 740}, {100, 100, 1000, 740}},
        // A corner moves both edges.
        {{2, 2}, {12, 22}, {112, 122, 988, 678}},
        {{998, 698}, {1020, 720}, {100, 100, 1020, 720}},
        // Inside: no change.
        {{500, 350}, {560, 390}, {100, 100, 1000, 700}},
    };
    for (const Case& c : cases) {
        // Set anew for each case, because the drag before it has changed the geometry and the
        // local points only fit this size.
        frame.setGeometry(100, 100, 1000, 700);
        Drag(&frame, c.from, c.to);
        EXPECT_EQ(frame.geometry(), c.result) << c.from.x() << "," << c.from.y();
        EXPECT_EQ(frame.GetBorderZone(), TitleFrame::ZoneNone);
    }
}

TEST(TitleFrame, MaximiseFillsTheAvailableAreaLessOnePixelAndRestores)
{
    TitleFrame frame;
    frame.setGeometry(50, 40, 520, 360);
    const QRect area = Area();
    // An empty area would make the comparisons below meaningless, so the test stops here.
    ASSERT_FALSE(area.isEmpty());

    frame.ShowMaxRestore();
    EXPECT_TRUE(frame.IsMaximized());
    // The expected rectangle is worked out from the screen and not taken from the frame's own
    // helper; the last check of this test then ties the helper to the same value. A screen area
    // 600 high gives a frame 599 high.
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(frame.geometry(), QRect(available.x(), available.y(), available.width(), available.height() - 1));
    EXPECT_FALSE(frame.isMaximized()); // the window state stays normal
    EXPECT_EQ(frame.GetNormalGeometry(), QRect(50, 40, 520, 360));

    // Maximising again keeps the geometry to go back to.
    frame.Maximize();
    EXPECT_EQ(frame.GetNormalGeometry(), QRect(50, 40, 520, 360));

    // The same call goes both ways: it maximises a normal frame and brings a maximised one back to
    // the stored geometry.
    frame.ShowMaxRestore();
    EXPECT_FALSE(frame.IsMaximized());
    EXPECT_EQ(frame.geometry(), QRect(50, 40, 520, 360));
    frame.ShowMaxRestore();
    EXPECT_TRUE(frame.IsMaximized());
    EXPECT_EQ(frame.geometry(), area);
}

TEST(TitleFrame, SizedByHandToTheAreaCountsAsMaximised)
{
    TitleFrame frame;
    frame.show();
    frame.setGeometry(50, 40, 520, 360);
    QApplication::processEvents();
    EXPECT_FALSE(frame.IsMaximized());
    // No maximise call is made here. The frame has to notice from its new geometry that it fills
    // the area, and the events are processed first so that the resize has reached it.
    frame.setGeometry(Area());
    QApplication::processEvents();
    EXPECT_TRUE(frame.IsMaximized());
    // Any other size ends the state, without going back to a normal geometry.
    frame.setGeometry(Area().adjusted(0, 0, -20, 0));
    QApplication::processEvents();
    EXPECT_FALSE(frame.IsMaximized());
    EXPECT_EQ(frame.geometry(), Area().adjusted(0, 0, -20, 0));
}

TEST(TitleFrame, TheTitleBarMaximisesAndMovesTheFrame)
{
    TitleFrame frame;
    FrameHost host(frame);
    frame.setGeometry(50, 40, 520, 360);
    frame.show();
    KqTitleBar* bar = frame.GetTitleBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->objectName(), QStringLiteral("KqTitleBar"));

    // The button is looked up by object name, so renaming it in the title bar breaks this test.
    auto* maxButton = bar->findChild<QToolButton*>(QStringLiteral("MaxButton"));
    ASSERT_NE(maxButton, nullptr);
    maxButton->click();
    EXPECT_TRUE(frame.IsMaximized());
    // A double click on the bar switches the state just as the button does, here back to normal.
    QuilvanixTest::DoubleClick(bar);
    EXPECT_FALSE(frame.IsMaximized());
    EXPECT_EQ(frame.geometry(), QRect(50, 40, 520, 360));

    // A drag on the title bar, away from the edges, moves the frame.
    const QPoint from = bar->rect().center();
    SendMouse(bar, QEvent::MouseButtonPress, Qt::LeftButton, from, Qt::LeftButton);
    SendMouse(bar, QEvent::MouseMove, Qt::NoButton, from + QPoint(30, 20), Qt::LeftButton);
    // The frame has followed the pointer by (30, 20), from (50, 40) to (80, 60), with its size
    // unchanged. The release must not move it a second time.
    SendMouse(bar, QEvent::MouseButtonRelease, Qt::LeftButton, from + QPoint(30, 20), Qt::NoButton);
    EXPECT_EQ(frame.geometry(), QRect(80, 60, 520, 360));

    // Not while maximised.
    frame.Maximize();
    // Taken after maximising, so the same drag as before is measured against the full area.
    const QRect area = frame.geometry();
    SendMouse(bar, QEvent::MouseButtonPress, Qt::LeftButton, from, Qt::LeftButton);
    SendMouse(bar, QEvent::MouseMove, Qt::NoButton, from + QPoint(30, 20), Qt::LeftButton);
    SendMouse(bar, QEvent::MouseButtonRelease, Qt::LeftButton, from + QPoint(30, 20), Qt::NoButton);
    EXPECT_EQ(frame.geometry(), area);
}

TEST(TitleFrame, WithoutAChromeHostTheFrameAnswersItsTitleBar)
{
    // With a host installed the clicks could be answered there, and the test would prove nothing
    // about the frame itself.
    ASSERT_EQ(ChromeHost::GetInstalled(), nullptr);
    TitleFrame frame;
    frame.setGeometry(50, 40, 520, 360);
    frame.show();
    KqTitleBar* bar = frame.GetTitleBar();
    bar->findChild<QToolButton*>(QStringLiteral("MaxButton"))->click();
    EXPECT_TRUE(frame.IsMaximized());
    bar->findChild<QToolButton*>(QStringLiteral("MaxButton"))->click();
    EXPECT_FALSE(frame.IsMaximized());
    // No main window is set that could refuse, so the close button really closes the frame.
    bar->findChild<QToolButton*>(QStringLiteral("CloseButton"))->click();
    EXPECT_FALSE(frame.isVisible());
}

TEST(TitleFrame, ModeActionsByNameWithoutRegardToCase)
{
    // The mode is the action's name in lower case without its _Action ending; UV_Editor has no
    // such ending and is taken whole. The entire name has to match, so one extra letter, as in
    // Sketch_Actions, gives no mode.
    const std::pair<const char*, const char*> cases[] = {
        {"Simulation_Action", "simulation"},
        {"Animation_Action", "animation"},
        {"Sketch_Action", "sketch"},
        {"sketch_ACTION", "sketch"},
        {"Placement_On_Fabric_Action", "placement_on_fabric"},
        {"UV_Editor", "uv_editor"},
        {"Colorway_Action", "colorway"},
        {"PPE_Action", "ppe"},
        {"Modular_Design_Action", "modular_design"},
        {"Sketch_Actions", ""},
        {"", ""},
    };
    for (const auto& [action, mode] : cases)
        EXPECT_EQ(TitleFrame::ModeNameForAction(QLatin1String(action)), QLatin1String(mode)) << action;

    // Without a main window nothing happens.
    TitleFrame frame;
    QAction sketch;
    sketch.setObjectName(QStringLiteral("Sketch_Action"));
    frame.ToolButtonClicked(&sketch);
    // A null action must be accepted too. No expectation follows these calls; getting through them
    // is the check.
    frame.ToolButtonClicked(nullptr);
    frame.ShareButtonClicked(&sketch);

    // The share entries say that sharing is not in this version; other
    // names say nothing.
    Quilvanix window;
    frame.SetMainWindow(&window);
    QAction share;
    share.setObjectName(QStringLiteral("SHAREProjectAction"));
    frame.ShareButtonClicked(&share);
    EXPECT_EQ(QuilvanixTest::Messages().Count(), 1);
    frame.ShareButtonClicked(&sketch);
    EXPECT_EQ(QuilvanixTest::Messages().Count(), 1);
}

TEST(TitleFrame, FirstStartOpensMaximisedAndKeepsTheViewDefaults)
{
    // Without the Status group there is no saved state, which is what the frame finds at a first
    // start.
    QSettings().remove(QStringLiteral("Status"));
    Quilvanix window;
    QtView3D* view = window.Get3DViewWidget()->GetScene();
    const vec4 before = view->GetBackgroundColor();
    TitleFrame frame;
    frame.SetMainWindow(&window);
    frame.RestoreWindowState();
    EXPECT_TRUE(frame.IsMaximized());
    EXPECT_EQ(frame.geometry(), Area());
    // With no stored colour, the restore has to leave the view's own background as it was.
    EXPECT_EQ(view->GetBackgroundColor().x, before.x);
    EXPECT_EQ(view->GetBackgroundColor().w, before.w);
}

TEST(TitleFrame, StateIsSavedAtCloseAndRestored)
{
    QSettings().remove(QStringLiteral("Status"));
    {
        // This first window and frame live only in the inner block, so whatever the second pair
        // shows below must have come through the settings.
        Quilvanix window;
        QtView3D* view = window.Get3DViewWidget()->GetScene();
        view->SetBackgroundColor(vec4(0.25f, 0.5f, 0.125f, 1.0f), false);
        view->SetBackgroundImageShown(true);
        TitleFrame frame;
        frame.SetMainWindow(&window);
        frame.setGeometry(60, 50, 540, 380);
        frame.show();
        frame.close();
    }
    QSettings settings;
    settings.beginGroup(QStringLiteral("Status"));
    EXPECT_FALSE(settings.value(QStringLiteral("Maximized")).toBool());
    // The colour is stored as a rectangle: x, y, width and height hold red, green, blue and alpha.
    // These fractions are exact in binary, so they can be compared without a tolerance.
    EXPECT_EQ(settings.value(QStringLiteral("backgroundColor")).toRectF(), QRectF(0.25, 0.5, 0.125, 1.0));
    EXPECT_TRUE(settings.value(QStringLiteral("bShowBackgroundTexture")).toBool());

    Quilvanix window;
    QtView3D* view = window.Get3DViewWidget()->GetScene();
    // Switched off beforehand, so that only the restore can turn it on.
    view->SetBackgroundImageShown(false);
    TitleFrame frame;
    frame.SetMainWindow(&window);
    frame.RestoreWindowState();
    EXPECT_FALSE(frame.IsMaximized());
    EXPECT_EQ(frame.geometry(), QRect(60, 50, 540, 380));
    EXPECT_EQ(view->GetBackgroundColor().x, 0.25f);
    EXPECT_EQ(view->GetBackgroundColor().y, 0.5f);
    EXPECT_EQ(view->GetBackgroundColor().z, 0.125f);
    EXPECT_EQ(view->GetBackgroundColor().w, 1.0f);
    EXPECT_TRUE(view->IsBackgroundImageShown());
}

TEST(TitleFrame, GreyBackgroundIsStoredAsARectangleAndReadBackUnchanged)
{
    QSettings().remove(QStringLiteral("Status"));
    {
        Quilvanix window;
        window.Get3DViewWidget()->GetScene()->SetBackgroundColor(vec4(0.4f, 0.4f, 0.4f, 1.0f), false);
        TitleFrame frame;
        frame.SetMainWindow(&window);
        frame.SaveWindowState();
    }
    QSettings settings;
    const QRectF stored = settings.value(QStringLiteral("Status/backgroundColor")).toRectF();
    // 0.4 has no exact binary form. The stored double is the widened float and differs from the
    // double 0.4, so it is cast back to float before the comparison.
    EXPECT_EQ(static_cast<float>(stored.x()), 0.4f);
    EXPECT_EQ(static_cast<float>(stored.width()), 0.4f);
    EXPECT_EQ(stored.height(), 1.0);

    Quilvanix window;
    QtView3D* view = window.Get3DViewWidget()->GetScene();
    // All four channels start at zero, alpha included, so each value checked below must have been
    // written by the restore.
    view->SetBackgroundColor(vec4(0.0f, 0.0f, 0.0f, 0.0f), false);
    TitleFrame frame;
    // This frame was never given the main window, and still the view has to receive the stored
    // colour.
    frame.RestoreWindowState();
    EXPECT_EQ(view->GetBackgroundColor().x, 0.4f);
    EXPECT_EQ(view->GetBackgroundColor().y, 0.4f);
    EXPECT_EQ(view->GetBackgroundColor().z, 0.4f);
    EXPECT_EQ(view->GetBackgroundColor().w, 1.0f);
}

TEST(TitleFrame, SavedMaximisedStateMaximisesAndABadColourIsRefused)
{
    QSettings settings;
    settings.remove(QStringLiteral("Status"));
    settings.setValue(QStringLiteral("Status/Maximized"), true);
    // Only red is not a number. Green must keep its old value all the same: one bad channel
    // rejects the whole colour, while the Maximized entry beside it is still applied.
    settings.setValue(QStringLiteral("Status/backgroundColor"), QRectF(qQNaN(), 0.1, 0.1, 1.0));
    settings.sync();
    Quilvanix window;
    QtView3D* view = window.Get3DViewWidget()->GetScene();
    const vec4 before = view->GetBackgroundColor();
    TitleFrame frame;
    frame.RestoreWindowState();
    EXPECT_TRUE(frame.IsMaximized());
    EXPECT_EQ(view->GetBackgroundColor().y, before.y);
    EXPECT_FALSE(view->IsBackgroundImageShown());
}

TEST(TitleFrame, RefusedCloseLeavesTheFrameOpenWithItsKeysWritten)
{
    QSettings().remove(QStringLiteral("Status"));
    RefusingWindow window;
    TitleFrame frame;
    frame.SetMainWindow(&window);
    frame.setGeometry(70, 60, 530, 370);
    frame.show();
    // Maximised before closing, so that the stored flag is true.
    frame.ShowMaxRestore();
    // The frame's close also asks the main window, once, and its refusal keeps the frame open. The
    // state is written all the same, so the keys checked below exist although nothing was closed.
    EXPECT_FALSE(frame.close());
    EXPECT_EQ(window.closeRequests, 1);
    EXPECT_TRUE(frame.isVisible());
    QSettings settings;
    EXPECT_TRUE(settings.value(QStringLiteral("Status/Maximized")).toBool());
    EXPECT_FALSE(settings.value(QStringLiteral("Status/geometry")).toByteArray().isEmpty());
    EXPECT_TRUE(settings.contains(QStringLiteral("Status/backgroundColor")));
}
