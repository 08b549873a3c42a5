#pragma once

#include <QList>

#include "KqGraphicsItem/BasePanel.h"

namespace Quilvane {

class GroupIconBackgroundImage;

// A panel of mutually exclusive choices (the actions of one menu) inside a
// nine-piece frame: the checked action's icon is the head. Hovering it
// stretches the frame along the row and slides the other choices out;
// checking another action swaps it into the head's place.
class GroupIconPanel : public BasePanel {
    Q_OBJECT
    Q_PROPERTY(QPointF pos READ pos WRITE setPos)
    Q_PROPERTY(qreal rotation READ rotation WRITE setRotation)
public:
    GroupIconPanel(QGraphicsScene* scene, int kind);

    QRectF boundingRect() const override { return panelRect; }
    void SetExpanded(bool expanded) override;
    void SetPosition(const QPointF& offset) override { moveBy(offset.x(), offset.y()); }
    void AnimateFrame(bool expanded) override;

    // The nine frame pieces, each placed after the ones before it; nothing
    // without a scene.
    void BuildFrame(QGraphicsScene* scene);
    // The frame, then one icon per action (those without a picture stay
    // out), the checked one at the head, collapsed.
    void BuildChoices(QGraphicsScene* scene, const QList<QAction*>& actions);
    // The icon whose action is checked becomes the head.
    void UpdateHeadFromActions();
    // The former and the new head slide into each other's places.
    void AnimateHeadSwap();
    // The head first, the former head where the new head was.
    void ReorderIcons();
    // Makes the icon the head by checking its action.
    void SelectIcon(BaseIcon* icon);
    void ShowPanel(bool show);
    void SetFrameVisible(bool visible);
    // The length along the axis of the last piece of the kind, 0 without one.
    float GetPieceLength(int kind, bool vertical) const;
    bool IsFrameExpanded() const { return frameExpanded; }
    const QList<GroupIconBackgroundImage*>& GetFramePieces() const { return framePieces; }
    unsigned GetHeadIndex() const { return headIndex; }

    // The resource of a frame piece's image, by kind.
    static QString GetPieceImagePath(int kind);
    static constexpr int kPieceCount = 9;

protected:
    void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;

private:
    QList<GroupIconBackgroundImage*> framePieces;
    unsigned headIndex = 0;
    unsigned previousIndex = 0;
    bool frameExpanded = false;
};

} // namespace Quilvane
