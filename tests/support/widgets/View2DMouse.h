#pragma once

// The mouse on the started program's 2D window: the view's model
// millimetres and its viewport's pixels both ways, and presses, moves and
// releases as the window system gives them.
#include <cmath>

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QPointF>

#include "GraphicsView.h"
#include "QtView2D.h"
#include "Quilvanix.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/Ingredient/Library/Library.h"
#include "View2DWidget.h"
#include "support/widgets/StartedWindow.h"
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

// Selects what lies under a point in model millimetres (a pattern, clicked
// inside its outline) with a click of the 2D window's selection tool, the
// selection cleared first.
inline void ClickIn2DWindow(Quilvane::Quilvanix& window, const Quilvane::vec2& inside)
{
    window.action_TransformShape->trigger();
    window.Repaint2DWidget();
    Settle(10);
    Quilvane::View2DWidget* host = window.Get2DViewWidget();
    const ViewMap map(*host);
    Mouse mouse(*host);
    Quilvane::Library::GetInstance()->ClearSelection();
    Settle();
    mouse.Click(map.ToPixel(inside));
    Settle(10);
}

} // namespace QuilvanixTest
