// The OpenGL hosts of the two windows, as far as they work without OpenGL
// (the offscreen platform has none): the "Save Image" button, the auto-pan
// at the widget's edge, and the order of destruction.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEnterEvent>
#include <QGraphicsProxyWidget>
#include <QPointer>
#include <QPushButton>
#include <QSurfaceFormat>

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

TEST(View2DWidget, DestroyingAHostDeletesItsSceneAtOnceAndItsViewFromTheLoop)
{
    for (const bool is3D : {false, true}) {
        SCOPED_TRACE(is3D ? "3D" : "2D");
        QPointer<QObject> scene;
        QPointer<QObject> view;
        {
            if (is3D) {
                auto* host = new View3DWidget(QSurfaceFormat(), nullptr, nullptr);
                scene = host->GetScene();
                view = host->GetView();
                EXPECT_EQ(host->GetView()->viewport(), host);
                delete host;
            } else {
                auto* host = new View2DWidget(QSurfaceFormat(), nullptr, nullptr, nullptr);
                scene = host->GetScene();
                view = host->GetView();
                delete host;
            }
        }
        EXPECT_TRUE(scene.isNull());
        EXPECT_FALSE(view.isNull());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(view.isNull());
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
