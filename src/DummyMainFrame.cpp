#include "DummyMainFrame.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QDockWidget>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QToolBar>

#include "Quilvanix.h"
#include "Source/Common/ResizingWidget/KqResizingWidget.h"
#include "Source/GuiBase/GL/View2DBase.h"
#include "Source/Ingredient/Animation/PlayMode.h"
#include "Source/Ingredient/Library/Library.h"

namespace Quilvane {

namespace {

// The docks of the special modes, which the view menu leaves out.
bool IsSpecialModeWindow(const QWidget* window)
{
    for (const char* name : {"Colorway List", "Modular_Editor_Page", "PPEWizard_DockWidget"}) {
        if (window->objectName() == QLatin1String(name) || window->windowTitle() == QLatin1String(name))
            return true;
    }
    return false;
}

void AddToggle(QList<QAction*>& actions, QAction* action)
{
    auto* owner = action != nullptr ? qobject_cast<QWidget*>(action->parent()) : nullptr;
    if (owner != nullptr && !IsSpecialModeWindow(owner))
        actions.append(action);
}

} // namespace

DummyMainFrame::DummyMainFrame(QWidget* parent, Quilvanix* window) : QMainWindow(parent), mainWindow(window) {}

DummyMainFrame::~DummyMainFrame() = default;

void DummyMainFrame::contextMenuEvent(QContextMenuEvent*) {}

// The main window's keys (shortcuts, hidden function keys) work while the
// focus is inside an inner window: the event goes through the main window's
// event handling, which reaches its own key handlers.
void DummyMainFrame::keyPressEvent(QKeyEvent* event)
{
    event->ignore();
    if (mainWindow == nullptr)
        return;
    QCoreApplication::sendEvent(mainWindow, event);
    // The main window has had it: the inner windows above this one would
    // hand it over again.
    event->accept();
}

void DummyMainFrame::keyReleaseEvent(QKeyEvent* event)
{
    event->ignore();
    if (mainWindow == nullptr)
        return;
    QCoreApplication::sendEvent(mainWindow, event);
    // The main window has had it: the inner windows above this one would
    // hand it over again.
    event->accept();
}

bool DummyMainFrame::IsViewMenuAllowed() const
{
    if (mainWindow == nullptr)
        return false;
    if (const View2DBase* view = mainWindow->Get2DView(); view != nullptr && view->IsContextMenuSuppressed())
        return false;
    const PlayMode mode = Library::GetInstance()->GetPlayMode();
    return mode != PlayModeColorway && mode != PlayModeModularDesign && mode != PlayModePhysicalPropertyEmulator;
}

QList<QAction*> DummyMainFrame::CollectViewToggleActions() const
{
    QList<QAction*> actions;
    if (mainWindow == nullptr)
        return actions;
    // The docks' and tool bars' toggle actions serve as the view toggles:
    // their check marks follow their windows by themselves.
    for (QDockWidget* dock : mainWindow->findChildren<QDockWidget*>())
        AddToggle(actions, dock->toggleViewAction());
    for (QToolBar* toolBar : mainWindow->findChildren<QToolBar*>())
        AddToggle(actions, toolBar->toggleViewAction());
    return actions;
}

void DummyMainFrame::FillViewMenu(QMenu& menu) const
{
    menu.addActions(CollectViewToggleActions());
    if (mainWindow != nullptr) {
        if (KqResizingWidget* resizer = mainWindow->GetResizingWidget())
            resizer->ApplyScaledMenuStyle(&menu);
    }
}

void DummyMainFrame::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::RightButton)
        return;
    if (mainWindow == nullptr) {
        QMainWindow::mouseReleaseEvent(event);
        return;
    }
    if (!IsViewMenuAllowed())
        return;
    QMenu menu(this);
    FillViewMenu(menu);
    menu.exec(QCursor::pos());
}

} // namespace Quilvane
