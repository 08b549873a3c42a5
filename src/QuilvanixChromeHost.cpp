#include <QAction>
#include <QSignalBlocker>

#include "DummyMainFrame.h"
#include "KqWidget/KqDocking/KqDockWidget.h"
#include "KqWidget/KqDocking/ObjectBrowserDockWidget.h"
#include "KqWidget/KqMainDockWidget.h"
#include "Quilvanix.h"
#include "Source/Ingredient/Animation/PlayMode.h"
#include "Source/Ingredient/Library/Library.h"
#include "TitleFrame.h"

namespace Quilvane {

namespace {

template <class Map>
QList<QAction*> LiveActions(const Map& actions)
{
    QList<QAction*> list;
    for (const QPointer<QAction>& action : actions)
        if (action != nullptr)
            list << action.data();
    return list;
}

// A check mark set without running the action's command.
void SetCheckedQuietly(QAction* action, bool checked)
{
    if (action == nullptr || action->isChecked() == checked)
        return;
    const QSignalBlocker blocker(action);
    action->setChecked(checked);
}

// Whether choosing the action runs a command: ConnectCommand marks one whose
// slot does not exist.
bool RunsACommand(const QAction* action)
{
    return action != nullptr && !action->property("missingCommandSlot").isValid();
}

bool IsFloating(const KqMainDockWidget* dock)
{
    return dock != nullptr && dock->isFloating();
}

} // namespace

QList<QAction*> Quilvanix::GetDockShowActions() const
{
    return LiveActions(dockShowActions);
}

QList<QAction*> Quilvanix::GetDockDockingActions() const
{
    return LiveActions(dockDockingActions);
}

void Quilvanix::UpdateDockActions(bool /*flag*/)
{
    // Quietly: the marks follow the docks, they do not move them.
    const int mode = static_cast<int>(Library::GetInstance()->GetPlayMode());
    for (KqDockWidget* dock : std::as_const(dockWidgets)) {
        const QString name = dock->objectName();
        SetCheckedQuietly(dockShowActions.value(name), dock->IsVisibleInMode(mode));
        SetCheckedQuietly(dockDockingActions.value(name), !dock->GetDockingInfo(mode));
    }
}

QWidget* Quilvanix::GetStyleSourceDock(int styleSource) const
{
    // The same targets as the styled context menus; 0 is the window itself,
    // which has no dock.
    switch (styleSource) {
    case 1: return Get3DWindowDock();
    case 2: return Get2DWindowDock();
    case 3: return findChild<KqDockWidget*>(QStringLiteral("Library"));
    case 4: return modularConfiguratorDock;
    case 5: return historyDock;
    case 6: return GetObjectBrowserDock();
    case 7: return GetPropertyEditorDock();
    case 8: return findChild<KqDockWidget*>(QStringLiteral("Comments"));
    default: return nullptr;
    }
}

void Quilvanix::LoadInitialLayoutFromRegistry()
{
    // The modes keep no window layouts of their own.
}

void Quilvanix::SaveInitialLayoutToRegistry()
{
    // The modes keep no window layouts of their own.
}

void Quilvanix::RebuildViewIconPanels()
{
    CreateViewIconPanels();
}

void Quilvanix::RequestView3DRescale()
{
    // The view has no scaled panels: a repaint at the new size is all.
    Repaint3DWidget();
}

void Quilvanix::ShowMaxRestore()
{
    if (titleFrame != nullptr)
        titleFrame->ShowMaxRestore();
}

bool Quilvanix::IsFrameMaximized() const
{
    return titleFrame != nullptr && titleFrame->IsFrameMaximized();
}

void Quilvanix::CloseFrame()
{
    if (titleFrame != nullptr)
        titleFrame->CloseFrame();
}

void Quilvanix::ShowFrameMinimized()
{
    if (titleFrame != nullptr)
        titleFrame->ShowFrameMinimized();
}

void Quilvanix::ToolButtonClicked(QAction* action)
{
    if (titleFrame != nullptr)
        titleFrame->ToolButtonClicked(action);
}

void Quilvanix::ShareButtonClicked(QAction* action)
{
    if (titleFrame != nullptr)
        titleFrame->ShareButtonClicked(action);
}

void Quilvanix::OnClickedCloseButton()
{
    // The dock has closed itself. Its show action (made with the dock as
    // parent) gives it back; a dock without a working one is shown again,
    // since nothing else would.
    auto dockOf = [](QAction* action) {
        return action != nullptr ? qobject_cast<KqMainDockWidget*>(action->parent()) : nullptr;
    };
    if (auto* closed = qobject_cast<KqMainDockWidget*>(sender())) {
        bool canReopen = false;
        for (QAction* action : std::as_const(mainDockActions))
            if (dockOf(action) == closed)
                canReopen = RunsACommand(action);
        if (!canReopen)
            closed->show();
    }
    // The menus, the dock marks among them, follow the closed dock.
    OnUpdateMenu();
}

void Quilvanix::OnFloatingKqMainDockWidget(bool floating)
{
    DummyMainFrame* host = GetMainDockHost();
    if (host == nullptr)
        return;
    KqMainDockWidget* dock3D = Get3DWindowDock();
    KqMainDockWidget* dock2D = Get2DWindowDock();
    // The argument is the state the sender is about to take, so the sender
    // itself still has the other one.
    if (floating) {
        if (IsFloating(dock3D) || IsFloating(dock2D))
            return;
        savedMainDockGeometry = host->saveGeometry();
        savedMainDockState = host->saveState(0);
        return;
    }
    auto* origin = qobject_cast<KqMainDockWidget*>(sender());
    bool lastToDock = false;
    if (origin != nullptr && origin == dock3D)
        lastToDock = !IsFloating(dock2D);
    else if (origin != nullptr && origin == dock2D)
        lastToDock = !IsFloating(dock3D);
    else if (origin == nullptr)
        lastToDock = !(IsFloating(dock3D) && IsFloating(dock2D));
    if (!lastToDock || savedMainDockState.isEmpty())
        return;
    host->restoreGeometry(savedMainDockGeometry);
    host->restoreState(savedMainDockState, 0);
}

} // namespace Quilvane
