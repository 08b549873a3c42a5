#pragma once

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>

// Mouse presses, releases and double clicks delivered straight to a widget,
// at its centre unless a position is given.
namespace QuilvanixTest {

inline void SendMouse(QWidget* widget, QEvent::Type type, Qt::MouseButton button, QPoint position = QPoint(-1, -1))
{
    const QPointF local = position.x() < 0 ? QPointF(widget->rect().center()) : QPointF(position);
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, local, widget->mapToGlobal(local), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

inline void Click(QWidget* widget, Qt::MouseButton button = Qt::LeftButton)
{
    SendMouse(widget, QEvent::MouseButtonPress, button);
    SendMouse(widget, QEvent::MouseButtonRelease, button);
}

inline void DoubleClick(QWidget* widget, Qt::MouseButton button = Qt::LeftButton)
{
    SendMouse(widget, QEvent::MouseButtonDblClick, button);
}

} // namespace QuilvanixTest
