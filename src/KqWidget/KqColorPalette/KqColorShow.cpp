/*
 * Paints a colour swatch that is both the source and the target of colour drags. A press reports
 * the colour and notes its position, and a move far enough from there starts the drag. The
 * library's drop setting switches off dragging out as well as dropping in.
 */
#include "KqWidget/KqColorPalette/KqColorShow.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

#include "Source/Ingredient/Library/Library.h"

namespace Quilvane {

namespace {

bool DropsEnabled()
{
    return Library::GetInstance()->IsDropEnabled();
}

} // namespace

KqColorShow::KqColorShow(QWidget* parent) : QFrame(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setAcceptDrops(true);
    setObjectName(QStringLiteral("customColorView"));
}

KqColorShow::~KqColorShow() = default;

void KqColorShow::SetColor(const QColor& newColor)
{
    color = newColor;
    update();
}

void KqColorShow::mousePressEvent(QMouseEvent* event)
{
    QWidget::mousePressEvent(event);
    pressed = true;
    pressPoint = event->position().toPoint();
    Q_EMIT CurrentColorChanged(color);
}

void KqColorShow::mouseMoveEvent(QMouseEvent* event)
{
    if (!pressed || (pressPoint - event->position().toPoint()).manhattanLength() <= QApplication::startDragDistance() ||
        !DropsEnabled())
        return;
    auto* data = new QMimeData;
    data->setColorData(color);
    QPixmap picture(30, 20);
    picture.fill(color);
    {
        QPainter painter(&picture);
        painter.drawRect(0, 0, picture.width() - 2, picture.height() - 2);
    }
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    drag->setPixmap(picture);
    // Cleared before exec, which blocks until the drag is over, so one press starts at most one
    // drag.
    pressed = false;
    drag->exec(Qt::CopyAction);
}

void KqColorShow::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    drawFrame(&painter);
    // Limited to the contents, so the fill does not cover the frame.
    painter.fillRect(contentsRect() & event->rect(), color);
}

void KqColorShow::dragEnterEvent(QDragEnterEvent* event)
{
    if (!DropsEnabled())
        return;
    // Data without a colour yields an invalid QColor, and the drag is refused.
    if (qvariant_cast<QColor>(event->mimeData()->colorData()).isValid())
        event->accept();
    else
        event->ignore();
}

void KqColorShow::dragLeaveEvent(QDragLeaveEvent* /*event*/) {}

void KqColorShow::dropEvent(QDropEvent* event)
{
    // A drop that has already been accepted is not taken a second time.
    if (!DropsEnabled() || event->isAccepted())
        return;
    droppedColor = qvariant_cast<QColor>(event->mimeData()->colorData());
    if (droppedColor.isValid()) {
        SetColor(droppedColor);
        event->accept();
    } else {
        event->ignore();
    }
}

} // namespace Quilvane
