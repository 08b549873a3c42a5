/*
 * Draws a dock's title row and reports what the user does with it, without floating or resizing
 * the dock itself. Button clicks and double clicks leave as signals; the dock acts on them, sets
 * the floating and maximised flags here and calls UpdateIcons, as the flag setters only store.
 * Dragging a maximised dock is the one case in which the bar changes a flag by itself. Scale
 * changes arrive through two base class hooks and are handed to the dock that holds the 3D view.
 */
#include "KqWidget/KqMainDockWidgetTitleBar.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>

#include "KqWidget/DockTitleBarButtons.h"
#include "KqWidget/KqMainDockWidget.h"
#include "Source/Ingredient/Material/ColorAndStyleSheet.h"

namespace Quilvane {

// The parameter may be another kind of widget; the member is then null, and the drag reset, the
// vertical size and the rescaling are skipped.
KqMainDockWidgetTitleBar::KqMainDockWidgetTitleBar(QWidget* dock)
    : KqParentTitleBar(dock)
    , dock(qobject_cast<KqMainDockWidget*>(dock))
{
    frame = new QFrame(this);
    titleLabel = new QLabel(frame);
    titleLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    floatingButton = MakeDockTitleBarButton(frame, QStringLiteral("FloatingButton"),
                                            QStringLiteral("WidgetTitlebar_btn_win_floating"));
    maxButton =
        MakeDockTitleBarButton(frame, QStringLiteral("MaxButton"), QStringLiteral("WidgetTitlebar_btn_win_fit"));
    maxButton->hide();
    closeButton =
        MakeDockTitleBarButton(frame, QStringLiteral("CloseButton"), QStringLiteral("WidgetTitlebar_btn_close"));

    auto* innerLayout = new QHBoxLayout(frame);
    innerLayout->setSpacing(0);
    innerLayout->setContentsMargins(0, 0, 0, 0);
    innerLayout->addWidget(titleLabel, 0, Qt::AlignCenter);
    innerLayout->addWidget(floatingButton);
    innerLayout->addWidget(maxButton);
    innerLayout->addWidget(closeButton);
    auto* outerLayout = new QHBoxLayout(this);
    outerLayout->setSpacing(0);
    outerLayout->setContentsMargins(0, 0, 0, 0);
    outerLayout->addWidget(frame);

    connect(floatingButton, &QToolButton::clicked, this, &KqMainDockWidgetTitleBar::OnClickedFloatingButton);
    connect(maxButton, &QToolButton::clicked, this, &KqMainDockWidgetTitleBar::OnClickedMaxButton);
    connect(closeButton, &QToolButton::clicked, this, &KqMainDockWidgetTitleBar::OnClickedCloseButton);

    const ColorAndStyleSheet* theme = ColorAndStyleSheet::GetInstance();
    // QLabel is a QFrame too, so without the second rule the title would get the background and
    // borders again inside the frame.
    SetScaledStyleSheet(this, QStringLiteral("QFrame{background : %2;border-left: 1px; border-right: 1px; border-top: "
                                             "0px; border-style: solid; border-color: %1;}QLabel {background: "
                                             "transparent; border: none;}")
                                  .arg(theme->borderBaseNormalColor, theme->bgTitleBarColor));
    for (QToolButton* button : {maxButton, closeButton, floatingButton})
        SetScaledIconSize(button, 7, QSize(20, 20));
    SetScaledStyleSheet(titleLabel, DockTitleBarLabelStyleSheet());
    UpdateIcons();
}

KqMainDockWidgetTitleBar::~KqMainDockWidgetTitleBar() = default;

// Visibility follows the flag on each call, so a choice made with SetMaxButtonVisible lasts only
// until the next one. Floating and maximised together give the refloating and resize icons, with
// the maximise button shown.
void KqMainDockWidgetTitleBar::UpdateIcons()
{
    floatingButton->setIcon(MakeDockTitleBarIcon(floatingFlag ? QStringLiteral("WidgetTitlebar_btn_win_refloating")
                                                              : QStringLiteral("WidgetTitlebar_btn_win_floating")));
    maxButton->setVisible(floatingFlag);
    maxButton->setIcon(MakeDockTitleBarIcon(maximizedFlag ? QStringLiteral("WidgetTitlebar_btn_win_resize")
                                                          : QStringLiteral("WidgetTitlebar_btn_win_fit")));
}

void KqMainDockWidgetTitleBar::SetTitle(const QString& text)
{
    titleLabel->setText(text);
}

QString KqMainDockWidgetTitleBar::GetTitle() const
{
    return titleLabel->text();
}

void KqMainDockWidgetTitleBar::SetCloseButtonVisible(bool visible)
{
    closeButton->setVisible(visible);
}

void KqMainDockWidgetTitleBar::SetFloatingButtonVisible(bool visible)
{
    floatingButton->setVisible(visible);
}

void KqMainDockWidgetTitleBar::SetMaxButtonVisible(bool visible)
{
    maxButton->setVisible(visible);
}

QSize KqMainDockWidgetTitleBar::minimumSizeHint() const
{
    // 100 by 20 before scaling; a vertical title bar takes 20 by 100.
    const QSize size = ScaleSize(QSize(100, 20));
    if (dock != nullptr && dock->features().testFlag(QDockWidget::DockWidgetVerticalTitleBar))
        return size.transposed();
    return size;
}

QSize KqMainDockWidgetTitleBar::sizeHint() const
{
    return minimumSizeHint();
}

void KqMainDockWidgetTitleBar::OnClickedFloatingButton()
{
    Q_EMIT FloatingButtonClicked();
}

void KqMainDockWidgetTitleBar::OnClickedMaxButton()
{
    Q_EMIT MaxButtonClicked();
}

void KqMainDockWidgetTitleBar::OnClickedCloseButton()
{
    Q_EMIT CloseButtonClicked();
}

void KqMainDockWidgetTitleBar::mousePressEvent(QMouseEvent* event)
{
    // Takes the focus away from the widget that had it.
    setFocus(Qt::OtherFocusReason);
    // Ignored on, so that the dock drags itself.
    KqParentTitleBar::mousePressEvent(event);
}

void KqMainDockWidgetTitleBar::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Taken here in every case: the dock's own double click would float it
    // a second time.
    event->accept();
    if (event->button() != Qt::LeftButton || !doubleClickEnabled)
        return;
    // Sends the buttons' own signals, so the dock reacts as to a click: a docked one floats, a
    // floating one is maximised or restored. A double click on a floating dock doesn't dock it.
    if (floatingFlag)
        Q_EMIT MaxButtonClicked();
    else
        Q_EMIT FloatingButtonClicked();
}

void KqMainDockWidgetTitleBar::mouseMoveEvent(QMouseEvent* event)
{
    // Dragging a maximised floating dock makes it a normal one again.
    if (floatingFlag && maximizedFlag && dock != nullptr) {
        // isMaximized() is QWidget's and asks the window state, which the dock's own maximising
        // leaves alone, so the flag falls to false. The dock's IsMaximized() would only read this
        // same flag back. The geometry isn't touched here.
        maximizedFlag = dock->isMaximized();
        UpdateIcons();
    }
    KqParentTitleBar::mouseMoveEvent(event);
}

void KqMainDockWidgetTitleBar::RescaleViewOf3DDock()
{
    // This is the dock's object name and must match exactly; other docks ignore scale changes
    // here.
    if (dock != nullptr && dock->objectName() == QLatin1String("3D Garment Window"))
        dock->OnRescaled();
}

void KqMainDockWidgetTitleBar::OnScaleChangedByRelease()
{
    RescaleViewOf3DDock();
}

void KqMainDockWidgetTitleBar::OnScaleChangedByShow()
{
    RescaleViewOf3DDock();
}

} // namespace Quilvane
