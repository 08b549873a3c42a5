#pragma once

// The scene event the 3D window's graphics view sends for a mouse event,
// sent to the started program's 3D scene, which then settles.

#include <QApplication>
#include <QGraphicsSceneMouseEvent>
#include <QPointF>

#include "QtView3D.h"
#include "support/widgets/StartedWindow.h"

namespace QuilvanixTest {

inline void SceneMouse(Quilvane::QtView3D* scene, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held,
                       QPointF at)
{
    QGraphicsSceneMouseEvent event(type);
    event.setScenePos(at);
    event.setScreenPos(at.toPoint());
    event.setButton(button);
    event.setButtons(held);
    event.setAccepted(false);
    QApplication::sendEvent(scene, &event);
    Settle(2);
}

} // namespace QuilvanixTest
