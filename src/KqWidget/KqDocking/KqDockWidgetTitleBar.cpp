/*
 * Lays out a dock's title and buttons for the side it is docked on and passes clicks on as signals
 * or as a close of the dock. The constructor creates the widgets but leaves the inner layout
 * empty; OnSetTitleBarLayout fills it when the dock reports its area. SetDockingBar then makes the
 * buttons live by connecting them, and may be called again when the side changes. The floating
 * flag is separate state: the dock sets it and afterwards asks for the matching icon. A
 * right-button release goes to the main window's dock menu.
 */
#include "KqWidget/KqDocking/KqDockWidgetTitleBar.h"

#include <QContextMenuEvent>
#include <QDockWidget>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>

#include "KqWidget/ChromeHost.h"
#include "KqWidget/DockTitleBarButtons.h"
#include "Source/Ingredient/Material/ColorAndStyleSheet.h"

namespace Quilvane {

KqDockWidgetTitleBar::KqDockWidgetTitleBar(QWidget* dock, ChromeHost* mainWindow)
    : KqParentTitleBar(dock)
    , mainWindow(mainWindow)
{
    frame = new QFrame(this);
    titleLabel = new QLabel(frame);
    // Expanding makes the title's cell take the width that the buttons leave over.
    titleLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    auto* outerLayout = new QHBoxLayout(this);
    outerLayout->setSpacing(0);
    outerLayout->setContentsMargins(0, 0, 0, 0);
    outerLayout->addWidget(frame, 0);
    // Nothing is added yet, as the order depends on the dock's side; OnSetTitleBarLayout puts the
    // title and the buttons in.
    innerLayout = new QHBoxLayout(frame);
    innerLayout->setSpacing(0);
    innerLayout->setContentsMargins(0, 0, 0, 0);

    hideLeftButton = MakeDockTitleBarButton(frame, QStringLiteral("HideButtonLeft"),
                                            QStringLiteral("WidgetTitlebar_btn_hidden_left"));
    hideRightButton = MakeDockTitleBarButton(frame, QStringLiteral("HideButtonRight"),
                                             QStringLiteral("WidgetTitlebar_btn_hidden_right"));
    closeButton =
        MakeDockTitleBarButton(frame, QStringLiteral("CloseButton"), QStringLiteral("WidgetTitlebar_btn_close"));
    floatingButton = MakeDockTitleBarButton(frame, QStringLiteral("FloatingButton"),
                                            QStringLiteral("WidgetTitlebar_btn_win_floating"));
    floatingButton->setVisible(true);

    const ColorAndStyleSheet* theme = ColorAndStyleSheet::GetInstance();
    // The first argument fills %1, the border colour, and the second fills %2, the background,
    // although %2 stands first in the text.
    SetScaledStyleSheet(this, QStringLiteral("QFrame{background: %2;border-left: 1px; border-top: 0px; border-right: "
                                             "1px; border-style: solid; border-color: %1;} QLabel { background : "
                                             "transparent; border: none;}")
                                  .arg(theme->borderBaseNormalColor, theme->bgTitleBarColor));
    for (QToolButton* button : {hideLeftButton, hideRightButton, closeButton, floatingButton})
        SetScaledIconSize(button, 7, QSize(20, 20));
    SetScaledStyleSheet(titleLabel, DockTitleBarLabelStyleSheet());
    SetAdjustSizeOnRescale(false);
}

KqDockWidgetTitleBar::~KqDockWidgetTitleBar() = default;

void KqDockWidgetTitleBar::SetDockingBar(KqDockingBar* bar)
{
    if (bar != nullptr)
        dockingBar = bar;
    // Runs for a null bar too, so such a call still makes the buttons live.
    ConnectButtons();
}

void KqDockWidgetTitleBar::ConnectButtons()
{
    // Never twice: a second call replaces the connections.
    DisconnectButtons();
    // Both buttons share one slot, since at most one of them is shown for a given side.
    for (QToolButton* button : {hideLeftButton, hideRightButton}) {
        if (button != nullptr)
            buttonConnections << connect(button, &QToolButton::clicked, this,
                                         &KqDockWidgetTitleBar::OnHideButtonClicked);
    }
    // The parent is the dock, whose close() leads to its closeEvent, where the panel saves its
    // state.
    if (closeButton != nullptr && parentWidget() != nullptr)
        buttonConnections << connect(closeButton, &QToolButton::clicked, parentWidget(), &QWidget::close);
    if (floatingButton != nullptr)
        buttonConnections << connect(floatingButton, &QToolButton::clicked, this,
                                     &KqDockWidgetTitleBar::OnClickedFloatingButton);
}

void KqDockWidgetTitleBar::DisconnectButtons()
{
    // Dropping the kept handles one by one removes just the connections made in ConnectButtons;
    // others on the same buttons stay.
    for (const QMetaObject::Connection& connection : std::as_const(buttonConnections))
        disconnect(connection);
    buttonConnections.clear();
}

void KqDockWidgetTitleBar::SetTitle(const QString& text)
{
    titleLabel->setText(text);
}

QString KqDockWidgetTitleBar::GetTitle() const
{
    return titleLabel->text();
}

void KqDockWidgetTitleBar::UpdateFloatingIcon()
{
    // The icon follows the flag and not the dock itself, so the flag must be set before this call.
    floatingButton->setIcon(MakeDockTitleBarIcon(floatingFlag ? QStringLiteral("WidgetTitlebar_btn_win_refloating")
                                                              : QStringLiteral("WidgetTitlebar_btn_win_floating")));
}

void KqDockWidgetTitleBar::SetFloatingButtonEnabled(bool enabled)
{
    floatingButton->setEnabled(enabled);
}

void KqDockWidgetTitleBar::SetFloatingButtonVisible(bool visible)
{
    floatingButton->setVisible(visible);
}

QSize KqDockWidgetTitleBar::minimumSizeHint() const
{
    const QSize size = ScaleSize(QSize(100, 20));
    auto* dock = qobject_cast<QDockWidget*>(parentWidget());
    // With a vertical title bar the hint is turned: 100 x 20 becomes 20 x 100, before scaling.
    if (dock != nullptr && dock->features().testFlag(QDockWidget::DockWidgetVerticalTitleBar))
        return size.transposed();
    return size;
}

QSize KqDockWidgetTitleBar::sizeHint() const
{
    return minimumSizeHint();
}

void KqDockWidgetTitleBar::OnSetTitleBarLayout(Qt::DockWidgetArea area)
{
    // Everything is taken out first because addWidget appends, and a widget left in would keep its
    // old place. Removing a widget that is not in the layout does nothing, so the first call works
    // as well. The widgets stay children of the frame throughout.
    const QList<QWidget*> all = {closeButton, floatingButton, titleLabel, hideLeftButton, hideRightButton};
    for (QWidget* widget : all)
        innerLayout->removeWidget(widget);
    QList<QWidget*> order;
    if (area == Qt::LeftDockWidgetArea)
        order = {closeButton, floatingButton, titleLabel, hideLeftButton};
    else if (area == Qt::RightDockWidgetArea)
        order = {hideRightButton, titleLabel, floatingButton, closeButton};
    else
        order = {titleLabel, floatingButton, closeButton};
    for (QWidget* widget : std::as_const(order))
        innerLayout->addWidget(widget, 0);
    // A hide button left out of the order is still a child of the frame and would be drawn at its
    // old position, so it has to be hidden. Outside the left and right areas both are.
    hideLeftButton->setVisible(area == Qt::LeftDockWidgetArea);
    hideRightButton->setVisible(area == Qt::RightDockWidgetArea);
    // The alignment belongs to the layout item, which is new after each re-adding, so it is set
    // again every time.
    innerLayout->setAlignment(titleLabel, Qt::AlignCenter);
}

void KqDockWidgetTitleBar::OnHideButtonClicked()
{
    Q_EMIT SignalForHideDockWidget();
}

void KqDockWidgetTitleBar::OnClickedFloatingButton()
{
    Q_EMIT FloatingButtonClicked();
}

void KqDockWidgetTitleBar::mouseReleaseEvent(QMouseEvent* event)
{
    // The left button belongs to the base class; releases other than left and right are dropped
    // here.
    if (event->button() == Qt::LeftButton) {
        KqParentTitleBar::mouseReleaseEvent(event);
        return;
    }
    if (event->button() == Qt::RightButton && mainWindow != nullptr)
        mainWindow->ShowDockMenu(this, event->globalPosition().toPoint());
}

void KqDockWidgetTitleBar::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Taken here, so that the dock does not float on a double click.
    event->accept();
}

void KqDockWidgetTitleBar::contextMenuEvent(QContextMenuEvent* event)
{
    // The dock menu opens on the release instead.
    event->accept();
}

} // namespace Quilvane
