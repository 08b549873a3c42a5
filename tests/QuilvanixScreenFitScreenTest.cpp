// The started window on the screen it starts on: the frame and every dock
// it shows lie inside the screen, whatever the screen's size and density.
// ctest runs this on 1600 × 1000, 2880 × 1800 and 3840 × 2160 displays.
#include <gtest/gtest.h>

#include <QDockWidget>
#include <QScreen>

#include "Quilvanix.h"
#include "support/widgets/StartedWindow.h"

using QuilvanixTest::Settle;
using QuilvanixTest::StartedWindow;

namespace {

QString Describe(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

TEST(StartedWindowOnScreen, FrameAndDocksLieInsideTheScreen)
{
    StartedWindow started(StartedWindow::Size::AsStarted);
    ASSERT_TRUE(started.started);
    Settle(20);
    QWidget* frame = started.window->window();
    ASSERT_NE(frame->screen(), nullptr);
    const QRect screen = frame->screen()->geometry();
    const QRect shown = frame->frameGeometry();
    EXPECT_TRUE(screen.contains(shown)) << "frame " << Describe(shown).toStdString() << " on screen "
                                        << Describe(screen).toStdString() << " at device pixel ratio "
                                        << frame->devicePixelRatioF();
    // A frame that fits but cannot shrink to its screen's area would still
    // push its docks out when the user restores it there.
    EXPECT_LE(frame->minimumWidth(), screen.width());
    EXPECT_LE(frame->minimumHeight(), screen.height());
    int docks = 0;
    for (QDockWidget* dock : frame->findChildren<QDockWidget*>()) {
        // A dock that its inner window clips away entirely is not shown.
        if (!dock->isVisible() || dock->visibleRegion().isEmpty())
            continue;
        ++docks;
        const QRect global(dock->mapToGlobal(QPoint(0, 0)), dock->size());
        EXPECT_TRUE(screen.contains(global))
            << dock->objectName().toStdString() << " at " << Describe(global).toStdString() << " on screen "
            << Describe(screen).toStdString();
    }
    EXPECT_GT(docks, 0);
}

} // namespace
