#pragma once

// The mouse on a view's widget of the started program, as the window system
// gives it: presses, moves and releases.

#include <QApplication>
#include <QMouseEvent>
#include <QPoint>
#include <QPointF>
#include <QWidget>

namespace QuilvanixTest {

// The mouse on a view's widget, as the window system gives it; a press and
// a release may come apart, at one pixel or at two.
class ViewMouse {
public:
    explicit ViewMouse(QWidget& widget) : host(widget) {}
    void Send(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held)
    {
        QMouseEvent event(type, QPointF(at), QPointF(host.mapToGlobal(at)), button, held, Qt::NoModifier);
        QApplication::sendEvent(&host, &event);
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    void Move(QPoint to, Qt::MouseButtons held = Qt::NoButton)
    {
        // In steps, so that hover and drag see the way.
        const QPointF from = last;
        for (int k = 1; k <= 4; ++k) {
            const QPointF p = from + (QPointF(to) - from) * (k / 4.0);
            Send(QEvent::MouseMove, p.toPoint(), Qt::NoButton, held);
        }
        last = to;
    }
    void Press(QPoint at) { Send(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton); }
    void Release(QPoint at) { Send(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton); }
    void Drag(QPoint from, QPoint to)
    {
        Move(from);
        Press(from);
        Move(to, Qt::LeftButton);
        Release(to);
    }
    void Click(QPoint at)
    {
        Move(at);
        Press(at);
        Release(at);
    }

private:
    QWidget& host;
    QPointF last{10, 10};
};

} // namespace QuilvanixTest
