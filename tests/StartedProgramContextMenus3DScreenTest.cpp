// Right clicks in the started program's 3D window: on empty space the scene
// menu pops up, on the avatar the avatar menu. With QV_SCREENSHOT_DIR=<folder>
// the pictures of the open menus go there.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGraphicsSceneMouseEvent>
#include <QMenu>
#include <QPointF>

#include "QtView3D.h"
#include "Quilvanix.h"
#include "QuilvanixContextMenus.h"
#include "Source/Avatar/Avatar.h"
#include "Source/Ingredient/Animation/PlayMode.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "View3DWidget.h"
#include "support/widgets/Screenshot.h"
#include "support/widgets/StartedWindow.h"

using namespace Quilvane;
using QuilvanixTest::Settle;
using QuilvanixTest::StartedWindow;
using QuilvanixTest::WaitFor;

namespace {

void SendMouse(QtView3D* scene, QEvent::Type type, Qt::MouseButtons held, QPointF at, QPoint onScreen)
{
    QGraphicsSceneMouseEvent event(type);
    event.setScenePos(at);
    event.setScreenPos(onScreen);
    event.setButton(Qt::RightButton);
    event.setButtons(held);
    event.setAccepted(false);
    QApplication::sendEvent(scene, &event);
    Settle(2);
}

// Presses and releases the right button there, as the view hands the
// clicks on (with the place on the screen); the menu that then pops up, or
// null.
QMenu* RightClick(QtView3D* scene, QPointF at, QPoint onScreen)
{
    SendMouse(scene, QEvent::GraphicsSceneMousePress, Qt::RightButton, at, onScreen);
    SendMouse(scene, QEvent::GraphicsSceneMouseRelease, {}, at, onScreen);
    WaitFor([] { return QApplication::activePopupWidget() != nullptr; }, 2000);
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

} // namespace

TEST(StartedProgramContextMenus3D, ARightClickPopsUpTheSceneMenuOnEmptySpaceAndTheAvatarMenuOnTheAvatar)
{
    StartedWindow program;
    ASSERT_TRUE(program.home.isValid());
    ASSERT_TRUE(program.started) << "the default avatar never came";
    Quilvanix* window = program.window;
    ASSERT_NE(Library::GetInstance()->GetPlayMode(), PlayModeAnimation);
    View3DWidget* host = window->Get3DViewWidget();
    QtView3D* scene = host->GetScene();
    ASSERT_NE(scene, nullptr);
    window->Repaint3DWidget();
    Settle(10);

    // The corner holds no piece of the garment nor the avatar.
    const QPointF corner(8.0, host->height() - 8.0);
    const QPoint cornerOnScreen = host->mapToGlobal(corner.toPoint());
    QMenu* menu = RightClick(scene, corner, cornerOnScreen);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu, window->GetContextMenus().sceneMenu3D);
    // It opens at the click (moved up only as far as the screen needs).
    EXPECT_EQ(menu->x(), cornerOnScreen.x());
    EXPECT_TRUE(QuilvanixTest::KeepScreenshot(*window->window(), QStringLiteral("context-menu-3d-scene.png")));
    EXPECT_TRUE(QuilvanixTest::KeepScreenshot(*menu, QStringLiteral("context-menu-3d-scene-menu.png")));
    menu->hide();
    Settle(5);

    Camera* camera = scene->GetCurrentCamera();
    ASSERT_NE(camera, nullptr);
    const vec2 over = camera->ProjectToWindow(Avatar::GetInstalled()->GetSkinCenter());
    const QPointF at(over.x, over.y);
    ASSERT_TRUE(QRectF(host->rect()).contains(at));
    const QPoint atOnScreen = host->mapToGlobal(at.toPoint());
    menu = RightClick(scene, at, atOnScreen);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu, window->GetContextMenus().avatarMenu);
    EXPECT_EQ(menu->pos(), atOnScreen);
    EXPECT_TRUE(window->actionShow_All_Avatars->text() == QStringLiteral("Hide All Avatars"));
    EXPECT_TRUE(QuilvanixTest::KeepScreenshot(*window->window(), QStringLiteral("context-menu-3d-avatar.png")));
    EXPECT_TRUE(QuilvanixTest::KeepScreenshot(*menu, QStringLiteral("context-menu-3d-avatar-menu.png")));
    menu->hide();
    Settle(5);
}
