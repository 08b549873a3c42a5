/*
 * Swaps a button's icon as the mouse enters, leaves or releases, then hands the event to the base
 * class.
 */
#include "KqWidget/KqCustomPushButton.h"

#include <QEnterEvent>
#include <QMouseEvent>

namespace Quilvane {

KqCustomPushButton::KqCustomPushButton(const QString& text, QWidget* parent) : QPushButton(text, parent)
{
    setAutoFillBackground(true);
}

KqCustomPushButton::KqCustomPushButton(QWidget* parent) : QPushButton(parent)
{
    setAutoFillBackground(true);
}

void KqCustomPushButton::SwapIcon(QIcon::Mode mode)
{
    const QIcon::State state = isCheckable() && isChecked() ? QIcon::On : QIcon::Off;
    const QPixmap image = icon().pixmap(iconSize(), mode, state);
    // A null pixmap means the icon has nothing to draw for this mode; the current icon then stays
    // instead of turning blank.
    if (!image.isNull())
        setIcon(QIcon(image));
}

void KqCustomPushButton::mousePressEvent(QMouseEvent* event)
{
    QAbstractButton::mousePressEvent(event);
}

void KqCustomPushButton::mouseReleaseEvent(QMouseEvent* event)
{
    // The swap comes first because the base handler can emit clicked, and an icon set by a
    // connected slot would otherwise be replaced at once.
    SwapIcon(QIcon::Normal);
    QPushButton::mouseReleaseEvent(event);
}

void KqCustomPushButton::enterEvent(QEnterEvent* event)
{
    SwapIcon(QIcon::Active);
    QPushButton::enterEvent(event);
}

void KqCustomPushButton::leaveEvent(QEvent* event)
{
    SwapIcon(QIcon::Normal);
    QPushButton::leaveEvent(event);
}

} // namespace Quilvane
