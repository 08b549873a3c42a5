/*
 * Turns the signals of docks and docking bars into changes of the docks for the current play mode,
 * and builds the dock menu. The Connect functions wire each signal to a virtual reaction, so a
 * main window's override is what runs. The reactions first store the new state in the dock under
 * the mode, then have the dock apply it. All wired signals share one private receiver object,
 * whose end with the host cuts them off.
 */
#include "KqWidget/ChromeHost.h"

#include <QAction>
#include <QMenu>
#include <QObject>

#include "KqWidget/KqDocking/KqDockWidget.h"
#include "KqWidget/KqDocking/KqDockingBar.h"
#include "KqWidget/KqMainDockWidget.h"
#include "Source/Common/ResizingWidget/KqResizingWidget.h"
#include "Source/GuiBase/GL/View2DBase.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Library/Library.h"

namespace Quilvane {

namespace {

// Not owned: Install only stores the pointer, and the host's destructor clears it.
ChromeHost* installedHost = nullptr;

int CurrentMode()
{
    // Asked anew at each reaction, because a dock's docking state and size are set per mode.
    return static_cast<int>(Library::GetInstance()->GetPlayMode());
}

} // namespace

ChromeHost::ChromeHost() : connections(std::make_unique<QObject>()) {}

ChromeHost::~ChromeHost()
{
    // A host that another one has replaced must not clear its successor.
    if (installedHost == this)
        installedHost = nullptr;
}

ChromeHost* ChromeHost::GetInstalled()
{
    return installedHost;
}

void ChromeHost::Install(ChromeHost* host)
{
    installedHost = host;
}

void ChromeHost::OnToggledDockWidgetDockingActionByHideButton(KqDockWidget* dock)
{
    if (dock == nullptr)
        return;
    const int mode = CurrentMode();
    dock->SetDockingInfo(mode, true);
    // The size is taken while the dock is still open, and ApplyModeState comes last so that it
    // finds both the flag and the size set.
    dock->SetSize(mode, dock->size());
    dock->ApplyModeState(mode);
}

void ChromeHost::OnClickedDockingButtonFromDockingBar(const QString& dockName)
{
    KqDockWidget* dock = FindDockWidget(dockName);
    if (dock == nullptr)
        return;
    const int mode = CurrentMode();
    // The counterpart of the hide button. The size is left alone, so the one stored on collapsing
    // still stands for the mode.
    dock->SetDockingInfo(mode, false);
    dock->ApplyModeState(mode);
}

void ChromeHost::OnChangedDockWidgetArea(KqDockWidget* dock, Qt::DockWidgetArea area)
{
    if (dock == nullptr)
        return;
    // Disconnected first, so that the buttons are never connected twice.
    dock->DisconnectTitleBarButtons();
    // Stays null for the top and bottom areas, for no area, and while the side's bar does not
    // exist; the dock then loses its former bar.
    KqDockingBar* bar = nullptr;
    if (area == Qt::LeftDockWidgetArea)
        bar = GetLeftDockingBar();
    else if (area == Qt::RightDockWidgetArea)
        bar = GetRightDockingBar();
    dock->SetDockingBar(bar);
    dock->SetArea(static_cast<int>(area));
}

void ChromeHost::ConnectDock(KqDockWidget* dock)
{
    // The captured dock is also the sender, so the connection cannot outlive it; the receiver does
    // the same for the captured host.
    QObject::connect(dock, &KqDockWidget::HideButtonClicked, connections.get(),
                     [this, dock] { OnToggledDockWidgetDockingActionByHideButton(dock); });
    QObject::connect(dock, &QDockWidget::dockLocationChanged, connections.get(),
                     [this, dock](Qt::DockWidgetArea area) { OnChangedDockWidgetArea(dock, area); });
}

void ChromeHost::ConnectDockingBar(KqDockingBar* bar)
{
    QObject::connect(bar, &KqDockingBar::SignalForClickedDockingButton, connections.get(),
                     [this](const QString& name) { OnClickedDockingButtonFromDockingBar(name); });
}

void ChromeHost::ConnectMainDock(KqMainDockWidget* dock)
{
    QObject::connect(dock, &KqMainDockWidget::CloseButtonClicked, connections.get(),
                     [this] { OnClickedCloseButton(); });
    QObject::connect(dock, &KqMainDockWidget::DockWidgetFloating, connections.get(),
                     [this](bool floating) { OnFloatingKqMainDockWidget(floating); });
}

KqDockWidget* ChromeHost::FindDockWidget(const QString& name) const
{
    if (name.isEmpty())
        return nullptr;
    // Null entries are passed over, and with equal names the first dock in the window's order
    // wins.
    for (KqDockWidget* dock : GetDockWidgets()) {
        if (dock != nullptr && dock->objectName() == name)
            return dock;
    }
    return nullptr;
}

void ChromeHost::FillDockMenu(QMenu& menu)
{
    UpdateDockActions(true);
    // The menu only shows the actions and does not own them, so they outlive it.
    menu.addActions(GetDockShowActions());
    const QList<QAction*> docking = GetDockDockingActions();
    if (!docking.isEmpty()) {
        menu.addSeparator();
        menu.addActions(docking);
    }
}

void ChromeHost::ShowDockMenu(QWidget* owner, const QPoint& globalPosition)
{
    MainFrameBase* frame = Library::GetInstance()->GetMainFrame();
    View2DBase* view = frame != nullptr ? frame->Get2DView() : nullptr;
    // Only a view that exists can hold the menu back; without a frame or a 2D view it still opens.
    if (view != nullptr && view->IsContextMenuSuppressed())
        return;
    QMenu menu(owner);
    FillDockMenu(menu);
    // Scaled once the actions are in and before exec, which returns only when the menu has closed,
    // so a local menu is enough.
    KqResizingWidget::ScaleWidgetTree(&menu);
    menu.exec(globalPosition);
}

} // namespace Quilvane
