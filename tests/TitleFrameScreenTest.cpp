/*
 * Shows a real frame on the screen and checks that maximising and restoring hold once the window
 * system has answered, which is why events are pumped after each change and before the geometry is
 * read.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QScreen>
#include <QWindow>

#include "TitleFrame.h"

using namespace Quilvane;

namespace {

// Lets the window system's answers (configure and expose events) arrive.
void Settle(QWidget& widget)
{
    // Pumps events for at least 300 ms, then goes on only while the native window is not yet
    // exposed, up to 3 seconds.
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 300 ||
           (widget.windowHandle() != nullptr && !widget.windowHandle()->isExposed() && timer.elapsed() < 3000))
        QApplication::processEvents(QEventLoop::AllEvents, 20);
}

} // namespace

TEST(TitleFrame, ShownMaximisedFillsTheScreensAreaAndRestores)
{
    TitleFrame frame;
    frame.setGeometry(100, 80, 700, 500);
    frame.show();
    Settle(frame);
    ASSERT_EQ(frame.geometry(), QRect(100, 80, 700, 500));

    frame.ShowMaxRestore();
    Settle(frame);
    const QRect available = frame.screen()->availableGeometry();
    EXPECT_EQ(frame.geometry(), QRect(available.x(), available.y(), available.width(), available.height() - 1));
    // The window system's own resize answer keeps the state.
    EXPECT_TRUE(frame.IsMaximized());
    // The maximised state is the frame's own; Qt still sees a normal window.
    EXPECT_EQ(frame.windowState(), Qt::WindowNoState);

    frame.ShowMaxRestore();
    Settle(frame);
    EXPECT_FALSE(frame.IsMaximized());
    EXPECT_EQ(frame.geometry(), QRect(100, 80, 700, 500));
}
