/*
 * Draws one frame piece from an SVG and runs its movements. LoadPixmap fixes the piece's size,
 * which the group panel reads through boundingRect to lay out the frame; the panel then stretches
 * or shifts the piece through the animations, which write to the item's properties.
 */
#include "KqGraphicsItem/GroupIconBackgroundImage.h"

#include <QPainter>
#include <QPropertyAnimation>
#include <QSvgRenderer>
#include <QTransform>

#include "KqGraphicsItem/BaseIcon.h"
#include "KqGraphicsItem/RunPropertyAnimation.h"
#include "Source/Common/KqAssert.h"
#include "Source/Common/ResizingWidget/KqResizingWidgetInterface.h"
#include "Source/Common/ResizingWidget/ScaledPixmap.h"

namespace Quilvane {

GroupIconBackgroundImage::GroupIconBackgroundImage(QGraphicsItem* parent, const QString& imagePath, int kind)
    : QGraphicsObject(parent)
    , imagePath(imagePath)
    , posAnimation(new QPropertyAnimation(this, "pos", this))
    , rotationAnimation(new QPropertyAnimation(this, "rotation", this))
    , scaleAnimation(new QPropertyAnimation(this, "scale", this))
    , kind(kind)
{
    LoadPixmap();
    // A piece that only moves can be redrawn from its cached pixmap; update in LoadPixmap discards
    // that cache when the drawing changes.
    setCacheMode(QGraphicsItem::DeviceCoordinateCache);
}

GroupIconBackgroundImage::~GroupIconBackgroundImage()
{
    // Stopping first keeps a running animation from writing to an item that is being destroyed.
    for (QPropertyAnimation* animation : {posAnimation, rotationAnimation, scaleAnimation})
        if (animation != nullptr) {
            animation->stop();
            animation->deleteLater();
        }
}

void GroupIconBackgroundImage::LoadPixmap()
{
    // The natural size of the drawing, then the interface scale.
    QSize size = QSvgRenderer(imagePath).defaultSize();
    if (const KqResizingWidgetInterface* scale = BaseIcon::GetScaleSource())
        size = scale->ScaleSize(size);
    prepareGeometryChange();
    // An empty size, as from an SVG that cannot be read, gives a null pixmap; the piece then has
    // an empty rectangle and paint draws nothing.
    pixmap = size.isEmpty() ? QPixmap() : RenderSvgToPixmap(size, imagePath);
    targetRect = pixmap.rect();
    sourceRect = targetRect;
    update();
}

void GroupIconBackgroundImage::paint(QPainter* painter, const QStyleOptionGraphicsItem* /*option*/, QWidget* /*widget*/)
{
    if (!pieceVisible || pixmap.isNull())
        return;
    painter->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter->drawPixmap(targetRect, pixmap, sourceRect);
}

void GroupIconBackgroundImage::AnimatePos(const QPointF& from, const QPointF& to, bool slow)
{
    RunPropertyAnimation(posAnimation, from, to, slow ? QEasingCurve::OutBounce : QEasingCurve::Linear,
                         slow ? 400 : 100);
}

void GroupIconBackgroundImage::ScaleFromUnit(const QPointF& to)
{
    if (!RunPropertyAnimation(scaleAnimation, QPointF(1, 1), to, QEasingCurve::OutBounce, 400))
        return;
    // Holds the target as soon as the movement is started, while the transform is still on its
    // way; a refused start leaves the old value.
    scaleValue = to;
}

void GroupIconBackgroundImage::ScaleToUnit(const QPointF& from)
{
    if (!RunPropertyAnimation(scaleAnimation, from, QPointF(1, 1), QEasingCurve::Linear, 100))
        return;
    scaleValue = QPointF(1, 1);
}

void GroupIconBackgroundImage::SetPieceVisible(bool visible)
{
    setVisible(visible);
    // Kept apart from Qt's own flag, which also turns false when the parent is hidden.
    pieceVisible = visible;
}

void GroupIconBackgroundImage::SetScale(const QPointF& scale)
{
    // QGraphicsItem::setScale takes one factor for both axes, whereas this transform can stretch
    // one alone: (3.8, 1) widens a 20 pixel piece to 76 and leaves its height. The left and top
    // edges stay in place.
    setTransform(QTransform::fromScale(scale.x(), scale.y()));
}

} // namespace Quilvane
