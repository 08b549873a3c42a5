#pragma once

#include <QGraphicsObject>
#include <QPixmap>
#include <QPointF>
#include <QRect>
#include <QString>

class QPropertyAnimation;

namespace Quilvane {

// One of the nine pieces of a group panel's frame (0 to 8: corners, edges
// and centre, row by row), drawn from its SVG at the interface scale.
// The middle pieces stretch and the end pieces move with the panel's length.
class GroupIconBackgroundImage : public QGraphicsObject {
    Q_OBJECT
    Q_PROPERTY(QPointF pos READ pos WRITE setPos)
    Q_PROPERTY(qreal rotation READ rotation WRITE setRotation)
    // The item's transform as a scaling about its origin; reads back the
    // target of the last scale movement.
    Q_PROPERTY(QPointF scale READ GetScale WRITE SetScale)
public:
    GroupIconBackgroundImage(QGraphicsItem* parent, const QString& imagePath, int kind);
    ~GroupIconBackgroundImage() override;
    GroupIconBackgroundImage(const GroupIconBackgroundImage&) = delete;
    GroupIconBackgroundImage& operator=(const GroupIconBackgroundImage&) = delete;

    QRectF boundingRect() const override { return QRectF(targetRect); }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    void LoadPixmap();
    // Opening bounces (400 ms), closing snaps back (linear, 100 ms).
    void AnimatePos(const QPointF& from, const QPointF& to, bool slow);
    void ScaleFromUnit(const QPointF& to);
    void ScaleToUnit(const QPointF& from);
    void SetPieceVisible(bool visible);
    bool IsPieceVisible() const { return pieceVisible; }
    int GetKind() const { return kind; }
    const QPixmap& GetPixmap() const { return pixmap; }
    QPropertyAnimation* GetPosAnimation() const { return posAnimation; }
    QPropertyAnimation* GetScaleAnimation() const { return scaleAnimation; }

    QPointF GetScale() const { return scaleValue; }
    void SetScale(const QPointF& scale);

private:
    QString imagePath;
    QPixmap pixmap;
    QRect targetRect;
    QRect sourceRect;
    QPropertyAnimation* posAnimation = nullptr;
    QPropertyAnimation* rotationAnimation = nullptr;
    QPropertyAnimation* scaleAnimation = nullptr;
    int kind = 0;
    QPointF scaleValue{1.0, 1.0};
    bool pieceVisible = true;
};

} // namespace Quilvane
