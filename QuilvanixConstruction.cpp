/*
 * Brings up the main window in a fixed order and holds small entry points that other code calls on
 * it. The constructor registers the window with the Library, sets the feature switches, builds the
 * layout, then the toolbars, menus and action groups, and starts the 3D scene's timer last. The
 * two menu getters read menus that may be null.
 */
#include <QAction>
#include <QMenu>
#include <QSplashScreen>

#include "KqWidget/KqProgressManager.h"
#include "QtView3D.h"
#include "Quilvanix.h"
#include "SaveDispatcher.h"
#include "Source/Ingredient/Library.h"
#include "Source/PatternEditor/PatternEditor.h"
#include "View3DWidget.h"

namespace Quilvane {

Quilvanix::Quilvanix(KqSingleApplication* app, TitleFrame* frame, InitializeInterface* startUpController,
                     QString joinedCommandLine, QWidget* parent, Qt::WindowFlags flags)
    : QMainWindow(parent, flags)
    , KqResizingWidgetInterface(this)
    , application(app)
    , titleFrame(frame)
    , startUp(startUpController)
    , commandLine(std::move(joinedCommandLine))
{
    // First: the scenes made by the layout reach the window through the
    // Library.
    Library* library = Library::GetInstance();
    library->SetMainFrame(this);
    if (KqProgressManager* progress = GetInstalledProgressManager())
        progress->SetParentWidget(this);
    // The configured feature switches: all on, then these off.
    library->InitPlugIns(1);
    for (int number :
         {0,  1,  2,  3,  4,  5,  7,  8,  11, 74, 18, 19, 72, 89, 23, 6,  26, 29,  15,  37,  45,  71,  52, 53,
          55, 57, 58, 59, 60, 61, 62, 67, 68, 70, 96, 78, 81, 75, 97, 74, 95, 109, 111, 121, 116, 103, 119})
        library->SetPlugInEnabled(number, false);
    // Sets view3DWidget, which the timer start below depends on, so it can't move after that step.
    BuildMainWindowLayout();
    AddToolBarToMainWindow();
    FillToolBarButtons();
    CreateContextMenus();
    ConnectMenuSignals();
    CreateActionGroups();
    saveDispatcher = std::make_unique<SaveDispatcher>(this);
    // The callback captures this; the window holds the dispatcher in a unique_ptr, so the callback
    // must not be copied anywhere that outlives the window.
    saveDispatcher->showDocumentTitle = [this](int kind, const QString& path) { SetDocumentDockTitle(kind, path); };
    // The tick starts only now that the window answers the scene.
    if (view3DWidget != nullptr)
        view3DWidget->GetScene()->CreateTimer();
}

void Quilvanix::OpenFileFromPath(const QString&, bool, bool) {}

void Quilvanix::OpenFileOfKind(unsigned int, const QString&, bool) {}

void Quilvanix::SetPatternEditorValue(const QString&, int) {}

void Quilvanix::ChangeModeByName(const QString&, int) {}

// Replaces the caller's list instead of appending to it; without the menu the list keeps what it
// held.
void Quilvanix::Get2DToolBarMenuActions(QList<QAction*>& actions)
{
    if (menu_Display_2DToolbars != nullptr)
        actions = menu_Display_2DToolbars->actions();
}

void Quilvanix::Get3DToolBarMenuActions(QList<QAction*>& actions)
{
    if (menu_Display_3DToolbars != nullptr)
        actions = menu_Display_3DToolbars->actions();
}

void Quilvanix::SetExternalFlag(bool flag)
{
    externalFlag = flag;
}

void Quilvanix::RefreshViewPanels(int, int) {}

void Quilvanix::SyncToolBarActions() {}

} // namespace Quilvane
