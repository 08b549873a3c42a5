/*
 * Draws a push button lying, standing or mirrored by turning the painter and swapping the option
 * rectangle, while sizeHint reports the size turned to match. The constructors share Init, which
 * resets the state that painting and docking use. A release goes through the base button first and
 * is then reported as a docking click or a popup request.
 */
#include "KqWidget/KqPushButton.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>

#include "Source/Common/ResizingWidget/KqResizingWidget.h"
#include "Source/Common/ResizingWidget/KqResizingWidgetInterface.h"

namespace Quilvane {

KqPushButton::KqPushButton(const QIcon& icon, const QString& text, QWidget* parent) : QPushButton(icon, text, parent)
{
    Init();
}

KqPushButton::KqPushButton(const QString& text, QWidget* parent) : QPushButton(text, parent)
{
    Init();
}

KqPushButton::KqPushButton(KqDockWidget* dock, const QIcon& icon, const QString& text, QWidget* parent)
    : QPushButton(icon, text, parent)
{
    // Init sets dock to null, so SetDock has to follow it.
    Init();
    SetDock(dock);
}

KqPushButton::KqPushButton(KqDockWidget* dock, const QString& text, QWidget* parent) : QPushButton(text, parent)
{
    Init();
    SetDock(dock);
}

KqPushButton::KqPushButton(QWidget* parent) : QPushButton(parent)
{
    Init();
}

void KqPushButton::Init()
{
    setObjectName(QStringLiteral("KqPushButton"));
    orientation = Horizontal;
    mirrored = false;
    dock = nullptr;
}

void KqPushButton::SetOrientation(int value)
{
    orientation = value;
    if (orientation == Horizontal)
        setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    else if (orientation == Vertical)
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Minimum);
}

void KqPushButton::SetDock(KqDockWidget* value)
{
    if (value != nullptr)
        dock = value;
}

int KqPushButton::ScaleByParent(int value) const
{
    KqResizingWidget* scaling = KqResizingWidgetInterface::GetResizingWidget(parentWidget());
    return scaling != nullptr ? scaling->ScaleInt(value) : value;
}

// A base hint of 60 by 20 grows to 70 by 35 unscaled; a vertical button reports that as 35 by 70.
QSize KqPushButton::sizeHint() const
{
    const QSize hint = QPushButton::sizeHint();
    const QSize grown(hint.width() + ScaleByParent(10), hint.height() + ScaleByParent(15));
    return orientation == Vertical ? grown.transposed() : grown;
}

void KqPushButton::mouseReleaseEvent(QMouseEvent* event)
{
    // The button's own release first, so clicked() and the toggle happen.
    QPushButton::mouseReleaseEvent(event);
    // The left signal is sent even when the release falls outside the button, where clicked() is
    // not.
    if (event->button() == Qt::LeftButton)
        Q_EMIT SignalForClickedDockingButton();
    else if (event->button() == Qt::RightButton) {
        // Taken here: passed on, the docking button around it would open the
        // dock menu a second time.
        event->accept();
        Q_EMIT SignalForPopupMode(event->globalPosition().toPoint());
    }
}

void KqPushButton::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    // The constant places the upward text of the docking bar's buttons; it
    // does not follow the button's size.
    const int offset = ScaleByParent(-27);
    if (orientation == Horizontal && mirrored) {
        painter.rotate(180.0);
        painter.translate(-width(), -height());
    } else if (orientation == Vertical && mirrored) {
        // Point (x, y) lands at (y, height - x), so the text runs upwards.
        painter.rotate(-90.0);
        painter.translate(-height(), 0);
    } else if (orientation == Vertical) {
        // Unscaled, point (x, y) lands at (27 - y, x), so the text runs downwards.
        painter.rotate(90.0);
        painter.translate(0, offset);
    }
    QStyleOptionButton option;
    initStyleOption(&option);
    // The painter is turned by a quarter, so a button 35 wide and 70 high is drawn into a
    // rectangle 70 wide and 35 high.
    if (orientation == Vertical)
        option.rect = QRect(option.rect.topLeft(), option.rect.size().transposed());
    style()->drawControl(QStyle::CE_PushButton, &option, &painter, this);
}

} // namespace Quilvane
