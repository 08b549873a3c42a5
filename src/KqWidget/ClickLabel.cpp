/*
 * Turns a mouse press into clicked, which also runs the label's own empty slot.
 */
#include "KqWidget/ClickLabel.h"

namespace Quilvane {

ClickLabel::ClickLabel(QWidget* parent) : QLabel(parent)
{
    connect(this, &ClickLabel::clicked, this, &ClickLabel::labelClicked);
}

void ClickLabel::mousePressEvent(QMouseEvent*)
{
    Q_EMIT clicked();
}

} // namespace Quilvane
