#pragma once

// The mouse on the started program's 2D window: the view's model
// millimetres and its viewport's pixels both ways, and presses, moves and
// releases as the window system gives them.
#include <cmath>

#include <QApplication>
#include <QMouseEvent>
#include <QPointF>

#include "GraphicsView.h"
#include "QtView2D.h"
#include "Simulation/Base/VectorMath.h"
#include "View2DWidget.h"

namespace QuilvanixTest {

// The view is orthographic, so three points fix the map.
class ViewMap {
public:
    explicit ViewMap(Quilvane::View2DWidget& host) : host(host)
    {
        origin = ToModel(QPointF(0, 0));
        const Quilvane::vec2 x = ToModel(QPointF(100, 0)) - origin;
        const Quilvane::vec2 y = ToModel(QPointF(0, 100)) - origin;
        // model = origin + A · pixel / 100
        a = x.x / 100.0f;
        b = y.x / 100.0f;
        c = x.y / 100.0f;
        d = y.y / 100.0f;
    }
    Quilvane::vec2 ToModel(const QPointF& pixel) const
    {
        const QPointF scenePos = host.GetView()->mapToScene(pixel.toPoint());
        return host.GetScene()->SceneToModel(scenePos);
    }
    QPoint ToPixel(const Quilvane::vec2& model) const
    {
        const Quilvane::vec2 m = model - origin;
        const float det = a * d - b * c;
        const float px = (d * m.x - b * m.y) / det;
        const float py = (-c * m.x + a * m.y) / det;
        return QPoint(static_cast<int>(std::lround(px)), static_cast<int>(std::lround(py)));
    }

private:
    Quilvane::View2DWidget& host;
    Quilvane::vec2 origin;
    float a = 1, b = 0, c = 0, d = 1;
};

class Mouse {
public:
    explicit Mouse(Quilvane::View2DWidget& host) : host(host) {}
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
    void Drag(QPoint from, QPoint to)
    {
        Move(from);
        Send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        Move(to, Qt::LeftButton);
        Send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    }
    void Click(QPoint at)
    {
        Move(at);
        Send(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
        Send(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    }

private:
    Quilvane::View2DWidget& host;
    QPointF last{10, 10};
};

} // namespace QuilvanixTest
