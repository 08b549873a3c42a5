/*
 * Loads a frameless form and then fixes its width, in that order because the form brings a width
 * of its own that would otherwise win.
 */
#include "Dialog/ColorwayLayoutWidget.h"

namespace Quilvane {

ColorwayLayoutWidget::ColorwayLayoutWidget(QWidget* parent, int width) : QWidget(parent)
{
    setupUi(this);
    setWindowFlags(Qt::FramelessWindowHint);
    setFixedWidth(width);
}

} // namespace Quilvane
