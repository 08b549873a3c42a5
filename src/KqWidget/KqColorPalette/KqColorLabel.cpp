/*
 * Holds one colour and paints it inside the label's frame, in place of any text or pixmap.
 */
#include "KqWidget/KqColorPalette/KqColorLabel.h"

#include <QPaintEvent>
#include <QPainter>

namespace Quilvane {

KqColorLabel::KqColorLabel() = default;

KqColorLabel::~KqColorLabel() = default;

void KqColorLabel::SetColor(const QColor& newColor)
{
    color = newColor;
    update();
}

void KqColorLabel::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    drawFrame(&painter);
    // contentsRect() leaves out the frame just drawn.
    painter.fillRect(contentsRect() & event->rect(), color);
}

} // namespace Quilvane
