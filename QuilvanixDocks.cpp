/*
 * Collects the window's dock widgets into two lists, beside dock creation steps that have empty
 * bodies. The lists are filled by searching the window's Qt children.
 */
#include "KqWidget/KqDocking/KqDockWidget.h"
#include "KqWidget/KqMainDockWidget.h"
#include "Quilvanix.h"

namespace Quilvane {

void Quilvanix::CreateAvatarEditorDialog() {}
void Quilvanix::CreateObjectBrowserDock() {}
void Quilvanix::CreateObjectBrowserPages() {}
void Quilvanix::CreateHistoryDock() {}
void Quilvanix::CreateColorwayListDock() {}
void Quilvanix::CreateCoordinationViewer() {}
void Quilvanix::CreatePPEWizardDock() {}
void Quilvanix::CreateModularConfiguratorDock() {}
void Quilvanix::CreateBlockEditorDock() {}
void Quilvanix::CreateBackgroundImageDialog() {}
void Quilvanix::CreateDockingBars() {}
void Quilvanix::CreateMainDockActions() {}
void Quilvanix::CreateDockActions() {}
void Quilvanix::ConnectDockActions() {}

void Quilvanix::FillDockLists()
{
    // findChildren searches the whole child tree and returns a snapshot, so a dock created later
    // is absent until this runs again.
    dockWidgets = findChildren<KqDockWidget*>();
    mainDockWidgets = findChildren<KqMainDockWidget*>();
}

} // namespace Quilvane
