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
#include "support/widgets/ViewMouse.h"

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

using Mouse = ViewMouse;

} // namespace QuilvanixTest
