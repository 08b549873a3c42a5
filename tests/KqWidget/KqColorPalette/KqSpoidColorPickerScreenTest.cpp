// The eyedropper on a real display: it reads the colour that another window
// shows under the pointer, from the X server.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QPalette>
#include <QWidget>

#include "KqWidget/KqColorPalette/KqSpoidColorPicker.h"
#include "support/widgets/FakeColorDialog.h"
#include "support/widgets/WidgetEvents.h"

using namespace Quilvane;
using QuilvanixTest::FakeColorDialog;

namespace {

void Paint(QWidget& window, const QColor& color)
{
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, color);
    window.setPalette(palette);
    window.setAutoFillBackground(true);
    window.update();
}

// Lets the event loop run (and the eyedropper poll) until the condition
// holds or the time is up.
bool WaitFor(const std::function<bool()>& condition, int ms = 3000)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        if (condition())
            return true;
    }
    return condition();
}

TEST(EyedropperOnScreen, ReadsTheColourUnderThePointerAndGivesItOnAClick)
{
    QWidget target;
    target.setWindowFlags(Qt::FramelessWindowHint);
    target.setGeometry(100, 100, 120, 80);
    Paint(target, QColor(18, 200, 99));
    ASSERT_TRUE(QuilvanixTest::ShowOnScreen(target));

    FakeColorDialog dialog;
    KqSpoidColorPicker eyedropper(&dialog);
    const QPoint at = target.mapToGlobal(QPoint(60, 40));
    QCursor::setPos(at);
    ASSERT_TRUE(WaitFor([&] { return QCursor::pos() == at; }));
    eyedropper.SetActive(true);
    EXPECT_TRUE(WaitFor([&] { return eyedropper.GetColor() == QColor(18, 200, 99); }))
        << eyedropper.GetColor().name().toStdString();
    EXPECT_EQ(eyedropper.GetLastPosition(), at);
    EXPECT_TRUE(eyedropper.isVisible());
    EXPECT_EQ(eyedropper.geometry().topLeft(), at);

    // A pointer that stands still is not read again.
    Paint(target, QColor(240, 16, 32));
    WaitFor([] { return false; }, 300);
    EXPECT_EQ(eyedropper.GetColor(), QColor(18, 200, 99));
    // Once it moves it is.
    QCursor::setPos(at + QPoint(3, 2));
    EXPECT_TRUE(WaitFor([&] { return eyedropper.GetColor() == QColor(240, 16, 32); }))
        << eyedropper.GetColor().name().toStdString();

    QuilvanixTest::SendMouse(&eyedropper, QEvent::MouseButtonPress, Qt::LeftButton, QPoint(0, 0));
    EXPECT_EQ(dialog.current, QColor(240, 16, 32));

    // Off, it neither shows nor reads.
    eyedropper.SetActive(false);
    EXPECT_FALSE(eyedropper.isVisible());
    Paint(target, QColor(0, 0, 255));
    QCursor::setPos(at);
    WaitFor([] { return false; }, 300);
    EXPECT_EQ(eyedropper.GetColor(), QColor(240, 16, 32));
}

} // namespace
