// The OpenGL hosts of the two windows, as far as they work without OpenGL
// (the offscreen platform has none): the "Save Image" button, the auto-pan
// at the widget's edge, and the order of destruction.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QEnterEvent>
#include <QGraphicsProxyWidget>
#include <QPointer>
#include <QPushButton>
#include <QSurfaceFormat>

#include <string>
#include <vector>

#include "GraphicsView.h"
#include "QtView2D.h"
#include "QtView3D.h"
#include "View2DWidget.h"
#include "View3DWidget.h"
#include "support/DocumentPatternEditor.h"
#include "support/TestEnvironment.h"

using namespace Quilvane;

TEST(View2DWidget, HostsItsSceneInAGraphicsViewWithTheHiddenSaveImageButton)
{
    View2DWidget host(QSurfaceFormat(), nullptr, nullptr, nullptr);
    ASSERT_NE(host.GetScene(), nullptr);
    ASSERT_NE(host.GetView(), nullptr);
    GraphicsView* view = host.GetView();
    EXPECT_EQ(view->viewport(), &host);
    EXPECT_EQ(view->scene(), host.GetScene());
    EXPECT_EQ(view->contextMenuPolicy(), Qt::PreventContextMenu);
    EXPECT_EQ(view->focusPolicy(), Qt::StrongFocus);
    EXPECT_EQ(view->viewportUpdateMode(), QGraphicsView::FullViewportUpdate);
    EXPECT_TRUE(host.hasMouseTracking());
    EXPECT_TRUE(host.acceptDrops());
    EXPECT_EQ(host.parentWidget(), view) << "the view holds the host as its viewport";

    QPushButton* button = host.GetSaveImageButton();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->geometry(), QRect(10, 10, 100, 23));
    EXPECT_FALSE(button->icon().isNull());
    EXPECT_FALSE(button->isVisible());
    ASSERT_NE(button->graphicsProxyWidget(), nullptr);
    EXPECT_EQ(button->graphicsProxyWidget()->scene(), host.GetScene());
}

// A host deleted on its own takes its scene and its view with it at once:
// a view left for the event loop kept the deleted host as its viewport, and
// the next change of the application's style touched it. Deleting the view,
// as the main window does, takes the host and its scene along.
TEST(View2DWidget, DestroyingAHostOrItsViewDeletesHostSceneAndViewAtOnce)
{
    for (const bool is3D : {false, true}) {
        for (const bool deleteView : {false, true}) {
            SCOPED_TRACE(std::string(is3D ? "3D" : "2D") + (deleteView ? ", view deleted" : ", host deleted"));
            QPointer<QWidget> host;
            QPointer<QObject> scene;
            QPointer<GraphicsView> view;
            if (is3D) {
                auto* made = new View3DWidget(QSurfaceFormat(), nullptr, nullptr);
                host = made;
                scene = made->GetScene();
                view = made->GetView();
            } else {
                auto* made = new View2DWidget(QSurfaceFormat(), nullptr, nullptr, nullptr);
                host = made;
                scene = made->GetScene();
                view = made->GetView();
            }
            ASSERT_EQ(view->viewport(), host.data());
            if (deleteView)
                delete view.data();
            else
                delete host.data();
            EXPECT_TRUE(host.isNull());
            EXPECT_TRUE(scene.isNull());
            EXPECT_TRUE(view.isNull());
            // What crashed while a view outlived its host.
            qApp->setStyleSheet(QStringLiteral("QWidget {}"));
            qApp->setStyleSheet(QString());
        }
    }
}

TEST(View2DWidget, LeavingWhileDrawingStartsTheAutoPanAndComingBackStopsIt)
{
    QuilvanixTest::InstallPatternEditorQueries();
    QuilvanixTest::DocumentPatternEditor editor;
    View2DWidget host(QSurfaceFormat(), nullptr, nullptr, nullptr);
    host.GetScene()->SetPatternEditor(&editor);
    QtView2D* scene = host.GetScene();
    const auto enter = [&host] {
        QEnterEvent event(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QCoreApplication::sendEvent(&host, &event);
    };
    const auto leave = [&host] {
        QEvent event(QEvent::Leave);
        QCoreApplication::sendEvent(&host, &event);
    };

    // Without a drawing in progress the edge changes nothing.
    leave();
    EXPECT_FALSE(scene->IsAutoPanOn());
    enter();
    EXPECT_FALSE(scene->IsAutoPanOn());

    editor.SetDrawingInProgress(true);
    leave();
    EXPECT_TRUE(scene->IsAutoPanOn());
    EXPECT_TRUE(scene->IsAutoPanTimerRunning());
    enter();
    EXPECT_FALSE(scene->IsAutoPanOn());
    EXPECT_FALSE(scene->IsAutoPanTimerRunning());
}
