#pragma once

#include <QEasingCurve>
#include <QGraphicsObject>
#include <QIcon>
#include <QPixmap>
#include <QPointF>
#include <QPointer>
#include <QRect>

class QAction;
class QPropertyAnimation;

namespace Quilvane {

class KqResizingWidgetInterface;

// One icon of an overlay panel over the 3D window: it draws its action's
// icon in the look of the action's checked and enabled state and of the
// panel's availability, and a click on it triggers the action. Its parent
// item is the panel, so its position is relative to the panel.
class BaseIcon : public QGraphicsObject {
    Q_OBJECT
    Q_PROPERTY(QPointF pos READ pos WRITE setPos)
    Q_PROPERTY(qreal rotation READ rotation WRITE setRotation)
    // The item's transform as a scaling about its origin; reads back the
    // target of the last scale movement.
    Q_PROPERTY(QPointF scale READ GetScale WRITE SetScale)
public:
    // action must not be null.
    BaseIcon(QGraphicsItem* parent, QAction* action);
    ~BaseIcon() override;
    BaseIcon(const BaseIcon&) = delete;
    BaseIcon& operator=(const BaseIcon&) = delete;

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    void SetAction(QAction* action);
    QAction* GetAction() const { return action; }

    void CreatePosAnimation();
    void CreateRotationAnimation();
    void CreateScaleAnimation();
    QPropertyAnimation* GetPosAnimation() const { return posAnimation; }
    QPropertyAnimation* GetScaleAnimation() const { return scaleAnimation; }

    // The style's icon size, scaled like the 3D window's dock.
    void UpdateIconSize();
    void LoadPixmap();
    void RefreshPixmap();
    int GetIconWidth() const { return iconWidth; }
    int GetIconHeight() const { return iconHeight; }
    const QPixmap& GetPixmap() const { return pixmap; }

    void SetHead(bool head);
    bool IsHead() const { return head; }
    void SetInteractive(bool interactive) { this->interactive = interactive; }
    bool IsInteractive() const { return interactive; }
    bool IsHovered() const { return hovered; }
    bool IsPressed() const { return pressed; }
    void SetIconVisible(bool visible);
    void SetIconActive(bool active);

    // The movements; each restarts its animations from the given start.
    void SlideTo(const QPointF& target);
    void BounceTo(const QPointF& target, int milliseconds);
    void GlideTo(const QPointF& target, int milliseconds);
    // Grows out of the centre of its final place.
    void PopIn(const QPointF& target);
    // Dwindles towards its origin while it travels to the target.
    void ShrinkInto(const QPointF& target);

    QPointF GetScale() const { return scaleValue; }
    void SetScale(const QPointF& scale);

    // The mode and state the icon is drawn in; keep is set when a press
    // outside the icon leaves the last pixmap as it is.
    struct Look {
        QIcon::Mode mode = QIcon::Normal;
        QIcon::State state = QIcon::Off;
        bool keep = false;
    };
    Look ChooseLook() const;

    // The dock whose interface scale the icons and frame pieces follow:
    // the main window's 3D window dock, or null.
    static const KqResizingWidgetInterface* GetScaleSource();

public Q_SLOTS:
    void OnChangeIconState(bool bCheck);

protected:
    void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
    // Presses and releases count only while the panel's head stands still.
    bool TakesClicks() const;
    void StartPos(const QPointF& from, const QPointF& to, QEasingCurve::Type easing, int milliseconds);
    void StartScale(const QPointF& from, const QPointF& to, QEasingCurve::Type easing, int milliseconds);

    QPointer<QAction> action;
    QPixmap pixmap;
    QRect targetRect;
    QRect sourceRect;
    bool hovered = false;
    bool pressed = false;
    bool head = false;
    bool interactive = true;
    QPropertyAnimation* posAnimation = nullptr;
    QPropertyAnimation* rotationAnimation = nullptr;
    QPropertyAnimation* scaleAnimation = nullptr;
    QPointF scaleValue{1.0, 1.0};
    int iconWidth = 28;
    int iconHeight = 28;
};

} // namespace Quilvane
