/*
 * Loads the picture at the widget's current size on each paint and draws it from the top left
 * corner, so a resize or a new path needs no cached copy renewed.
 */
#include "KqWidget/KqCustomWidget.h"

#include <QPainter>

#include "Source/Common/ResizingWidget/ScaledPixmap.h"

namespace Quilvane {

KqCustomWidget::KqCustomWidget(QWidget* parent) : QWidget(parent), KqResizingWidgetInterface(this) {}

KqCustomWidget::~KqCustomWidget() = default;

void KqCustomWidget::paintEvent(QPaintEvent* event)
{
    if (backgroundImagePath.isEmpty()) {
        QWidget::paintEvent(event);
        return;
    }
    const QPixmap picture = LoadScaledPixmap(backgroundImagePath, rect().size());
    QPainter painter(this);
    painter.drawPixmap(0, 0, picture);
}

} // namespace Quilvane
