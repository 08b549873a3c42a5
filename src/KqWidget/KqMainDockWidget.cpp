/*
 * Runs a dock's floating, maximising and closing together with its custom title bar. The bar turns
 * clicks into signals; the slots here change the window, write the new state into the bar's flags
 * and call UpdateIcons. The maximised state is kept only in the bar, so a dock built with an empty
 * title can neither change its title nor float or maximise through these methods. Floating that
 * starts elsewhere comes back through topLevelChanged.
 */
#include "KqWidget/KqMainDockWidget.h"

#include "KqWidget/ChromeHost.h"
#include "KqWidget/KqMainDockWidgetTitleBar.h"
#include "Source/Common/KqAssert.h"

namespace Quilvane {

KqMainDockWidget::KqMainDockWidget(QWidget* parent, ChromeHost* mainWindow, bool customTitleBar)
    : QDockWidget(parent)
    , KqResizingWidgetInterface(this)
    , mainWindow(mainWindow)
{
    Build(customTitleBar);
}

KqMainDockWidget::KqMainDockWidget(QWidget* parent, bool customTitleBar)
    : QDockWidget(parent)
    , KqResizingWidgetInterface(this)
{
    Build(customTitleBar);
}

KqMainDockWidget::~KqMainDockWidget() = default;

void KqMainDockWidget::Build(bool customTitleBar)
{
    SetAdjustSizeOnRescale(false);
    if (customTitleBar) {
        titleBar = new KqMainDockWidgetTitleBar(this);
        titleBar->setObjectName(QStringLiteral("m_TitleBar"));
        titleBar->SetCloseButtonVisible(false);
        setTitleBarWidget(titleBar);
    } else {
        // An empty title widget hides the toolkit's own title.
        emptyTitle = new QWidget(this);
        setTitleBarWidget(emptyTitle);
    }
    // DockWidgetMovable is left out, so the user can't drag a docked dock to another area.
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetFloatable);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    normalGeometry = geometry();
    if (titleBar != nullptr) {
        connect(titleBar, &KqMainDockWidgetTitleBar::FloatingButtonClicked, this,
                &KqMainDockWidget::OnClickedFloatingButton);
        connect(titleBar, &KqMainDockWidgetTitleBar::MaxButtonClicked, this, &KqMainDockWidget::OnClickedMaxButton);
        connect(titleBar, &KqMainDockWidgetTitleBar::CloseButtonClicked, this, &KqMainDockWidget::OnClickedCloseButton);
        connect(this, &QDockWidget::topLevelChanged, this, &KqMainDockWidget::OnFloatingDockWidget);
    }
}

void KqMainDockWidget::SetTitle(const QString& text)
{
    if (titleBar == nullptr)
        return;
    titleBar->SetTitle(text);
    setWindowTitle(text);
}

void KqMainDockWidget::SetFloating(bool floating)
{
    if (titleBar == nullptr)
        return;
    // Receivers see the state before the change.
    Q_EMIT DockWidgetFloating(floating);
    // Set before setFloating(), whose topLevelChanged then finds the flag already equal in
    // OnFloatingDockWidget and returns at once.
    titleBar->SetFloatingFlag(floating);
    setFloating(floating);
    titleBar->UpdateIcons();
    if (!floating)
        raise();
}

bool KqMainDockWidget::IsMaximized() const
{
    return titleBar != nullptr && titleBar->GetMaximizedFlag();
}

void KqMainDockWidget::OnRescaled()
{
    // The constructor without a main window leaves the member null; the installed host then stands
    // in.
    ChromeHost* host = mainWindow != nullptr ? mainWindow : ChromeHost::GetInstalled();
    if (host == nullptr)
        return;
    host->RebuildViewIconPanels();
    host->RequestView3DRescale();
}

void KqMainDockWidget::OnClickedFloatingButton()
{
    kqAssert(titleBar != nullptr, "KqWidget/KqMainDockWidget", 634);
    if (titleBar == nullptr)
        return;
    SetFloating(!isFloating());
}

void KqMainDockWidget::OnClickedMaxButton()
{
    kqAssert(titleBar != nullptr, "KqWidget/KqMainDockWidget", 650);
    if (titleBar == nullptr)
        return;
    QRect target;
    const bool maximize = !titleBar->GetMaximizedFlag();
    if (maximize) {
        // Saved only on the way up, so restoring returns to the last unmaximised place. An
        // available area 1040 pixels high gives a dock 1039 high.
        normalGeometry = geometry();
        target = GetAvailableScreenGeometry(this);
        target.setBottom(target.bottom() - 1);
    } else {
        target = normalGeometry;
    }
    setGeometry(target);
    showNormal();
    titleBar->SetMaximizedFlag(maximize);
    titleBar->UpdateIcons();
}

void KqMainDockWidget::OnClickedCloseButton()
{
    // The signal follows even when the close event was refused, since the result of close() isn't
    // used.
    close();
    Q_EMIT CloseButtonClicked();
}

void KqMainDockWidget::OnFloatingDockWidget(bool floating)
{
    // After SetFloating the flags are equal already; a change begun by Qt or by other code gets
    // past this test.
    if (titleBar == nullptr || titleBar->GetFloatingFlag() == floating)
        return;
    titleBar->SetFloatingFlag(floating);
    titleBar->UpdateIcons();
}

} // namespace Quilvane
