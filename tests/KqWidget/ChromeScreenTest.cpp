// What the chrome really shows on a display: the message box and a docked
// side panel, each under its own title bar in the theme's colours. The
// pictures are read back from the X server, so they show what a user sees.
// With QV_SCREENSHOT_DIR set, they are also written there.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QTextBrowser>
#include <QWindow>

#include "KqWidget/ChromeHost.h"
#include "KqWidget/DialogMessageBox.h"
#include "KqWidget/KqDocking/KqDockWidget.h"
#include "KqWidget/KqDocking/KqDockWidgetTitleBar.h"
#include "KqWidget/KqDocking/KqDockingBar.h"
#include "KqWidget/TitleBar.h"
#include "Source/Common/ProgramVersion.h"
#include "Source/Ingredient/Material/ColorAndStyleSheet.h"
#include "support/widgets/FakeChromeHost.h"
#include "support/widgets/WidgetEvents.h"

using namespace Quilvane;
using QuilvanixTest::PopupTexts;
using QuilvanixTest::ShowOnScreen;

namespace {

// Shows the window, in the program's look, and waits until the display has
// drawn it.
// Under the program's style sheet.
bool ShowStyledOnScreen(QWidget& window)
{
    qApp->setStyleSheet(ColorAndStyleSheet::GetApplicationStyleSheet());
    return QuilvanixTest::ShowOnScreen(window, 300);
}

// The window as the display shows it.
QImage Screenshot(QWidget& window, const char* name)
{
    QApplication::processEvents();
    const QImage shot = window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    const QByteArray folder = qgetenv("QV_SCREENSHOT_DIR");
    if (!folder.isEmpty() && QDir().mkpath(QString::fromLocal8Bit(folder)))
        shot.save(QDir(QString::fromLocal8Bit(folder)).filePath(QString::fromLatin1(name)));
    return shot;
}

// The colour at a point of a child, in the window's picture.
QColor PixelOf(const QImage& shot, QWidget& window, const QWidget* child, QPoint inChild)
{
    const QPoint at = child->mapTo(&window, inChild) * window.devicePixelRatioF();
    return shot.pixelColor(at);
}

::testing::AssertionResult Near(const QColor& shown, const QString& expected)
{
    const QColor wanted(expected);
    const int off = std::max({std::abs(shown.red() - wanted.red()), std::abs(shown.green() - wanted.green()),
                              std::abs(shown.blue() - wanted.blue())});
    if (off <= 3)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "shows " << shown.name().toStdString() << ", expected "
                                         << wanted.name().toStdString();
}

// Pixels of the rectangle (in the child) whose colour differs from the
// background: a drawn icon or text has some.
int PixelsUnlike(const QImage& shot, QWidget& window, const QWidget* child, const QString& background)
{
    int count = 0;
    for (int y = 0; y < child->height(); ++y) {
        for (int x = 0; x < child->width(); ++x) {
            if (!Near(PixelOf(shot, window, child, QPoint(x, y)), background))
                ++count;
        }
    }
    return count;
}

} // namespace

TEST(ChromeOnScreen, TheMessageBoxShowsItsTitleBarMessageAndButtonsInTheThemesColours)
{
    const ColorAndStyleSheet* theme = ColorAndStyleSheet::GetInstance();
    ProgramVersion::GetInstance()->Set(ProgramVersion::kBuildGeneration, ProgramVersion::kBuildMajor,
                                       ProgramVersion::kBuildMinor, ProgramVersion::kBuildPatch,
                                       ProgramVersion::kBuildRevision, QStringLiteral("Quilvanix"), 1);
    DialogMessageBox box(QStringLiteral("Save the changes to the garment before closing it?"), 8);
    ASSERT_TRUE(ShowStyledOnScreen(box));
    const QImage shot = Screenshot(box, "message-box.png");
    qApp->setStyleSheet(QString());

    const auto* titleFrame = box.findChild<QFrame*>(QStringLiteral("TitleFrame"));
    const auto* title = box.findChild<QLabel*>(QStringLiteral("TitleLabel"));
    const auto* close = box.findChild<QWidget*>(QStringLiteral("closeButton"));
    const auto* message = box.findChild<QTextBrowser*>(QStringLiteral("MessageLabel"));
    ASSERT_TRUE(titleFrame && title && close && message);
    // The bar sits on top, in the title-bar colour, with its title and its
    // close button drawn.
    EXPECT_EQ(titleFrame->mapTo(&box, QPoint(0, 0)).y(), 0);
    EXPECT_TRUE(Near(PixelOf(shot, box, titleFrame, QPoint(2, titleFrame->height() / 2)), theme->bgTitleBarColor));
    EXPECT_GT(PixelsUnlike(shot, box, title, theme->bgTitleBarColor), 20);
    EXPECT_GT(PixelsUnlike(shot, box, close, theme->bgTitleBarColor), 5);
    // The message on the popup colour, below the bar.
    EXPECT_TRUE(Near(PixelOf(shot, box, message->viewport(), QPoint(message->viewport()->width() - 3, 3)),
                     theme->bgPopup3DepthColor));
    EXPECT_GT(PixelsUnlike(shot, box, message->viewport(), theme->bgPopup3DepthColor), 50);
}

TEST(ChromeOnScreen, ADockedPanelShowsItsTitleBarAboveItsContent)
{
    const ColorAndStyleSheet* theme = ColorAndStyleSheet::GetInstance();
    FakeChromeHost host;
    host.setCentralWidget(new QLabel(QStringLiteral("views")));
    host.leftBar = new KqDockingBar(&host);
    host.leftBar->setObjectName(QStringLiteral("leftDockingBar"));
    host.addDockWidget(Qt::LeftDockWidgetArea, host.leftBar);
    auto* dock = new KqDockWidget(QStringLiteral("Object Browser"), &host);
    dock->setWidget(new QLabel(QStringLiteral("Garment")));
    host.addDockWidget(Qt::LeftDockWidgetArea, dock);
    host.docks << dock;
    dock->SetArea(Qt::LeftDockWidgetArea);
    dock->SetDockingBar(host.leftBar);
    host.leftBar->AddDockingButton(dock);
    host.ConnectDock(dock);
    host.resize(800, 500);
    dock->ApplyModeState(0);
    ASSERT_TRUE(ShowStyledOnScreen(host));
    const QImage shot = Screenshot(host, "docked-panel.png");
    qApp->setStyleSheet(QString());

    KqDockWidgetTitleBar* bar = dock->GetTitleBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(bar->isVisible());
    EXPECT_LT(bar->mapTo(&host, QPoint(0, 0)).y(), dock->widget()->mapTo(&host, QPoint(0, 0)).y());
    const QPoint inside(bar->width() / 2, bar->height() / 2);
    EXPECT_TRUE(Near(PixelOf(shot, host, bar, inside), theme->bgTitleBarColor));
    // Its title and its buttons are drawn on it.
    EXPECT_GT(PixelsUnlike(shot, host, bar, theme->bgTitleBarColor), 50);
}
