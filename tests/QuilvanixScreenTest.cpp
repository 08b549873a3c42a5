// The main window on a real (virtual) display with OpenGL: the start-up
// probe, the two views' shared contexts, and the picture of the window that
// the README shows. With QV_WRITE_SCREENSHOT=<path> the picture is written
// there.
#include <gtest/gtest.h>

#include <QApplication>
#include <QBrush>
#include <QDir>
#include <QElapsedTimer>
#include <QGraphicsRectItem>
#include <QImage>
#include <QMouseEvent>
#include <QOpenGLContext>
#include <QPen>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <set>

#include "InitializeApplication.h"
#include "QtView2D.h"
#include "QtView3D.h"
#include "Quilvanix.h"
#include "Source/Common/MessagePresenter.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "SplashWidget.h"
#include "View2DWidget.h"
#include "View3DWidget.h"
#include "support/TestEnvironment.h"
#include "support/widgets/WidgetEvents.h"

using namespace Quilvane;
using QuilvanixTest::PopupTexts;
using QuilvanixTest::ShowOnScreen;

namespace {

int DistinctColours(const QImage& image, int step)
{
    std::set<QRgb> colours;
    for (int y = 0; y < image.height(); y += step) {
        for (int x = 0; x < image.width(); x += step)
            colours.insert(image.pixel(x, y));
    }
    return static_cast<int>(colours.size());
}

} // namespace

TEST(View3DWidget, TheProbeFindsUsableOpenGLAndNamesTheRenderer)
{
    SetGLRendererText(QStringLiteral("None"));
    EXPECT_TRUE(InitializeApplication::ProbeOpenGLSupport());
    const QString text = GetGLRendererText();
    EXPECT_NE(text, QStringLiteral("None"));
    EXPECT_EQ(text.count(QLatin1Char('|')), 1) << text.toStdString();
    // A text once stored stays.
    SetGLRendererText(QStringLiteral("kept"));
    bool ok = false;
    View3DWidget probe(ok, nullptr);
    EXPECT_TRUE(ok);
    EXPECT_EQ(probe.GetScene(), nullptr);
    EXPECT_EQ(probe.GetView(), nullptr);
    EXPECT_EQ(GetGLRendererText(), QStringLiteral("kept"));
    SetGLRendererText(QStringLiteral("None"));
    // Without a current context there is nothing to probe.
    EXPECT_FALSE(ProbeOpenGL());
}

TEST(Quilvanix, TheMainWindowShowsBothViewsWithSharedContexts)
{
    // As `make run` starts it: with the shipped data, so the first tick
    // opens the default project.
    qputenv("QV_DATA_DIR", QV_TEST_DATA_DIR "/../../data");
    InitializeApplication initializer(nullptr, nullptr, nullptr);
    initializer.CreateMainFrame();
    // The start-up installed the dialog boxes; a test records what would be
    // told instead of waiting for a click.
    SetMessagePresenter(&QuilvanixTest::Messages());
    Quilvanix* window = initializer.GetMainWindow();
    ASSERT_NE(window, nullptr);
    // The window sits in the title frame, which is what goes on the screen.
    window->window()->resize(1600, 1000);
    ASSERT_TRUE(ShowOnScreen(*window->window()));

    View2DWidget* host2D = window->Get2DViewWidget();
    View3DWidget* host3D = window->Get3DViewWidget();
    ASSERT_NE(host2D->context(), nullptr);
    ASSERT_NE(host3D->context(), nullptr);
    EXPECT_TRUE(QOpenGLContext::areSharing(host2D->context(), host3D->context()));
    EXPECT_EQ(QuilvanixTest::Messages().Count(), 0) << "no driver message with shared contexts";
    // The two views share the width the side docks leave.
    EXPECT_GT(host2D->width(), 400);
    EXPECT_GT(host3D->width(), 400);
    EXPECT_GT(host2D->height(), 600);

    // A rectangle drawn with the mouse in the 2D view becomes a pattern
    // there, as a user draws one.
    PatternEditor* editor = host2D->GetScene()->GetPatternEditor();
    ASSERT_NE(editor, nullptr);
    editor->SetEditMode(1, false, false);
    const auto mouse = [host2D](QEvent::Type type, QPoint at, Qt::MouseButtons held) {
        QMouseEvent event(type, QPointF(at), QPointF(host2D->mapToGlobal(at)), Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(host2D, &event);
    };
    mouse(QEvent::MouseButtonPress, QPoint(180, 220), Qt::LeftButton);
    mouse(QEvent::MouseMove, QPoint(300, 400), Qt::LeftButton);
    mouse(QEvent::MouseMove, QPoint(460, 560), Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, QPoint(460, 560), Qt::NoButton);
    EXPECT_EQ(editor->GetPatterns().size(), 1u);
    window->Repaint2DWidget();
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents(QEventLoop::AllEvents, 20);

    // A frame skipped while drawing is off keeps the picture.
    Library::GetInstance()->SetViewDrawingEnabled(false);
    window->Repaint2DWidget();
    window->Repaint3DWidget();
    QApplication::processEvents(QEventLoop::AllEvents, 20);
    Library::GetInstance()->SetViewDrawingEnabled(true);

    // The window's picture includes what the views drew.
    const QImage shot = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(shot.isNull());
    EXPECT_EQ(shot.size(), window->size() * window->devicePixelRatioF());
    const QByteArray target = qgetenv("QV_WRITE_SCREENSHOT");
    if (!target.isEmpty()) {
        EXPECT_TRUE(shot.save(QString::fromLocal8Bit(target))) << target.toStdString();
    }
    EXPECT_GT(DistinctColours(shot, 4), 1) << "the picture is not blank";
    // The 2D view's own colour, not the palette's white, around the pattern.
    EXPECT_NE(QColor(shot.pixel(host2D->mapTo(window, QPoint(20, 20)))), QColor(Qt::white));
    EXPECT_NE(QColor(shot.pixel(host3D->mapTo(window, QPoint(20, 20)))), QColor(Qt::white));

    // What the scenes paint reaches the picture through the OpenGL hosts.
    auto* mark2D = window->Get2DViewWidget()->GetScene()->addRect(QRectF(20, 60, 40, 40), QPen(Qt::NoPen),
                                                                  QBrush(QColor(255, 0, 0)));
    auto* mark3D = window->Get3DViewWidget()->GetScene()->addRect(QRectF(20, 60, 40, 40), QPen(Qt::NoPen),
                                                                  QBrush(QColor(0, 0, 255)));
    window->Repaint2DWidget();
    window->Repaint3DWidget();
    QApplication::processEvents();
    const QImage marked = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QPoint in2D = host2D->mapTo(window, QPoint(40, 80));
    const QPoint in3D = host3D->mapTo(window, QPoint(40, 80));
    EXPECT_EQ(QColor(marked.pixel(in2D)), QColor(255, 0, 0));
    EXPECT_EQ(QColor(marked.pixel(in3D)), QColor(0, 0, 255));
    delete mark2D;
    delete mark3D;
    qunsetenv("QV_DATA_DIR");
}

TEST(Quilvanix, GivesViewRectanglesAndFocusOnTheScreen)
{
    Quilvanix window;
    ASSERT_TRUE(ShowOnScreen(window));
    View2DWidget* host2D = window.Get2DViewWidget();
    View3DWidget* host3D = window.Get3DViewWidget();
    const QPoint origin2D = host2D->mapToGlobal(QPoint(0, 0));
    EXPECT_EQ(window.Get2DViewRect(), QRect(origin2D, host2D->size()));
    EXPECT_EQ(window.Get3DViewRect(), QRect(host3D->mapToGlobal(QPoint(0, 0)), host3D->size()));
    // The 2D view lies right of the 3D view.
    EXPECT_GT(window.Get2DViewRect().left(), window.Get3DViewRect().right());
    const QPoint centre = host2D->GetGlobalCentre();
    EXPECT_EQ(centre, QPoint(static_cast<int>(host2D->width() * 0.5 + origin2D.x()),
                             static_cast<int>(host2D->height() * 0.5 + origin2D.y())));
    int x = -1;
    int y = -1;
    window.Get3DViewScreenOrigin(x, y);
    EXPECT_EQ(QPoint(x, y), window.Get3DViewRect().topLeft());

    // Keyboard focus moves between the views on the core's request.
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    window.Focus3DView();
    QApplication::processEvents();
    EXPECT_TRUE(window.Is3DViewFocused());
    EXPECT_FALSE(window.Is2DViewFocused());
    EXPECT_EQ(window.GetFocusedView(), window.Get3DView());
    window.Focus2DView();
    QApplication::processEvents();
    EXPECT_TRUE(window.Is2DViewFocused());
    EXPECT_EQ(window.GetFocusedView(), window.Get2DView());
}

TEST(InitializeApplication, TheMainWindowClosesTheSplashAndSchedulesItsDeletion)
{
    int argc = 0;
    QPointer<SplashWidget> splash = new SplashWidget(&argc, nullptr, nullptr, nullptr);
    splash->show();
    // The splash's own timer stays out: the window is built at once here.
    splash->GetStartTimer()->stop();
    {
        InitializeApplication initializer(&argc, nullptr, nullptr, splash);
        EXPECT_EQ(InitializeApplication::GetInstance(), &initializer);
        initializer.CreateMainFrame();
        ASSERT_NE(initializer.GetMainWindow(), nullptr);
        EXPECT_TRUE(initializer.GetMainWindow()->isVisible());
        ASSERT_FALSE(splash.isNull());
        EXPECT_FALSE(splash->isVisible());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(splash.isNull());
    }
    EXPECT_EQ(InitializeApplication::GetInstance(), nullptr);
}

TEST(SplashWidget, ShowsThePictureWithTheVersionInTheMiddleOfTheScreen)
{
    int argc = 0;
    SplashWidget splash(&argc, nullptr, nullptr);
    splash.GetStartTimer()->stop();
    ASSERT_TRUE(ShowOnScreen(splash));
    const QImage shot = splash.grab().toImage();
    const QByteArray folder = qgetenv("QV_SCREENSHOT_DIR");
    if (!folder.isEmpty() && QDir().mkpath(QString::fromLocal8Bit(folder))) {
        shot.save(QDir(QString::fromLocal8Bit(folder)).filePath(QStringLiteral("splash.png")));
    }
    ASSERT_EQ(shot.size(), QSize(400, 400));
    // The picture fills the square: its middle is opaque and not one colour.
    EXPECT_EQ(qAlpha(shot.pixel(200, 200)), 255);
    EXPECT_GT(DistinctColours(shot, 8), 8);
    const QRect screen = splash.screen()->geometry();
    EXPECT_EQ(splash.frameGeometry().center(), screen.center());
}
