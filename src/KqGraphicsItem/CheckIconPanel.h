#pragma once

#include "KqGraphicsItem/BasePanel.h"

namespace Quilvane {

// A panel of independent toggles: hovering it pops the other icons out of
// the head icon's row, each growing from the centre of its place, and
// leaving it shrinks them away.
class CheckIconPanel : public BasePanel {
    Q_OBJECT
    Q_PROPERTY(QPointF pos READ pos WRITE setPos)
    Q_PROPERTY(qreal rotation READ rotation WRITE setRotation)
public:
    CheckIconPanel(QGraphicsScene* scene, int kind);

    QRectF boundingRect() const override { return panelRect; }
    void SetExpanded(bool expanded) override;
    void SetPosition(const QPointF& offset) override { moveBy(offset.x(), offset.y()); }
    // The icon at the index becomes the head; an index outside the list
    // changes nothing.
    void SelectHeadIcon(int index);

protected:
    void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;
};

} // namespace Quilvane
