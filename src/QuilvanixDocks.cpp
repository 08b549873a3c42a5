/*
 * Builds the docks of the main window, gives them collapsing bars and menu actions, and settles
 * their sizes and pages. FillDockLists gathers the docks that exist at that moment into two lists;
 * the bars, the actions, their connections and the size steps all work from those lists, so docks
 * have to be created and added before it runs. Building actions again drops the stored signal
 * connections, and ConnectDockActions must follow to restore them. The object browser's Show
 * methods switch pages with the tab signal cut, and context menus borrow the style sheet of a
 * window or dock.
 */
#include <QAction>
#include <QGridLayout>
#include <QHeaderView>
#include <QMenu>
#include <QTabWidget>
#include <QVBoxLayout>

#include "AssetBrowser/Finder.h"
#include "CommandSlot.h"
#include "Dialog/DialogColorwayList.h"
#include "Dialog/PhysicalPropertyEmulator/PPEMainWidget.h"
#include "DummyMainFrame.h"
#include "FormActionHelpers.h"
#include "KqWidget/KqDocking/KqDockWidget.h"
#include "KqWidget/KqDocking/KqDockingBar.h"
#include "KqWidget/KqDocking/ObjectBrowserDockWidget.h"
#include "KqWidget/KqMainDockWidget.h"
#include "KqWidget/KqMainDockWidgetTitleBar.h"
#include "ProgramContexts.h"
#include "Quilvanix.h"
#include "SelectTreeCtrl.h"
#include "Source/Ingredient/Animation/PlayMode.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/ColorAndStyleSheet.h"

namespace Quilvane {

namespace {

// Apart from kObjectBrowserName, which goes to the dock's constructor, these strings are compared
// with objectName() or passed to findChild. They are identities, not captions, so they stay
// untranslated and must match the name each dock is given exactly.
const QString kObjectBrowserName = QStringLiteral("Object Browser");
const QString kLibraryName = QStringLiteral("Library");
const QString kCommentsName = QStringLiteral("Comments");
const QString kAnimationEditorName = QStringLiteral("Animation Editor");
const QString kGarmentWindowName = QStringLiteral("3D Garment Window");
const QString kPatternWindowName = QStringLiteral("2D Pattern Window");
const QString kBlockEditorName = QStringLiteral("Modular_Editor_Page");
// Set as maximum width and height to lift any limit a dock was given earlier.
constexpr int kMaximumWidgetSize = 16777215;

// The docks keep visibility, docking state and size per play mode and take the mode as an int,
// hence the cast.
int CurrentPlayMode()
{
    return static_cast<int>(Library::GetInstance()->GetPlayMode());
}

// A connection to a slot of the window; an action's command that waits for
// its subsystem says so when chosen.
QMetaObject::Connection ConnectDockSignal(QObject* sender, const char* signal, QObject* receiver,
                                          const CommandSlot& slot)
{
    // A null sender also fails this cast and falls through to the plain connection below.
    if (auto* action = qobject_cast<QAction*>(sender))
        return ConnectCommandSlot(action, signal, receiver, slot);
    return ConnectSignalSlot(sender, signal, receiver, slot);
}

// Works for plain lists and for containers keyed by name, since a range loop over the latter
// visits the values. An action whose parent dock has already been destroyed reads as null here,
// and deleting null does nothing. Deleting a live action also takes it out of the menus that show
// it.
template <class Container>
void DeleteAll(Container& actions)
{
    for (const QPointer<QAction>& action : std::as_const(actions))
        delete action.data();
    actions.clear();
}

// Before the default-layout entry (at the end without it).
void AddDockAction(QMenu* menu, QAction* before, QAction* action)
{
    if (action != nullptr)
        menu->insertAction(before, action);
}

} // namespace

// Docks and docking bars must go to the same host: CreateDockingBars asks this window for each
// dock's area, and a dock that was added to another window would have no area here and be given
// the right bar.
QMainWindow* Quilvanix::GetSideDockHost()
{
    // Without the nested window (no frame was built) the window itself takes
    // the docks, so that they are owned and placed all the same.
    QMainWindow* host = GetDockingWindow();
    return host != nullptr ? host : this;
}

void Quilvanix::CreateObjectBrowserDock()
{
    // A second call keeps the existing dock, its pages and its tab connection.
    if (objectBrowserDock != nullptr)
        return;
    objectBrowserDock = new ObjectBrowserDockWidget(kObjectBrowserName, this);
    GetSideDockHost()->addDockWidget(Qt::RightDockWidgetArea, objectBrowserDock);
    ConnectObjectBrowserTab();
}

// Can be called repeatedly: a stored connection that is still valid tests as true and ends the
// call, so the slot is never connected twice through here. Without the dock there is no tab widget
// and nothing happens.
void Quilvanix::ConnectObjectBrowserTab()
{
    QTabWidget* tabs = GetObjectBrowserTabWidget();
    if (tabs == nullptr || objectBrowserTabConnection)
        return;
    objectBrowserTabConnection = ConnectDockSignal(
        tabs, "currentChanged(int)", this, QUILVANIX_COMMAND_SLOT(Quilvanix, OnChangedObjectBrowsersTab, (int)));
}

void Quilvanix::DisconnectObjectBrowserTab()
{
    QObject::disconnect(objectBrowserTabConnection);
    // ConnectObjectBrowserTab tests this handle, so an empty one lets its next call connect again.
    objectBrowserTabConnection = {};
}

ObjectBrowserDockWidget* Quilvanix::GetObjectBrowserDock() const
{
    return objectBrowserDock;
}

// Null until CreateSceneTree has run to its end, and null again once the tree is destroyed, so
// callers have to check.
SelectTreeCtrl* Quilvanix::GetSceneTree() const
{
    return objectBrowserDock != nullptr ? sceneTree.data() : nullptr;
}

// Needs objectBrowserDock to exist; CreateObjectBrowserPages checks that before calling. It is
// meant to run once, because each call puts a new tree into the same layout cell and points
// sceneTree at it.
void Quilvanix::CreateSceneTree()
{
    QWidget* page = objectBrowserDock->GetScenePage();
    QGridLayout* layout = objectBrowserDock->GetSceneLayout();
    if (page == nullptr || layout == nullptr)
        return;
    auto* tree = new SelectTreeCtrl(page, this);
    tree->setObjectName(QStringLiteral("sceneTree"));
    tree->setColumnCount(1);
    tree->setHeaderLabels({tr("Name")});
    tree->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    layout->addWidget(tree, 0, 0, 1, 1);
    tree->setSortingEnabled(true);
    QHeaderView* header = tree->header();
    header->setSectionsClickable(true);
    // The only placeholder, %1, sits in the last rule and takes the hover text colour. The arrow
    // is drawn 9 px wide at the left edge, so the 22 px padding of the first section keeps its
    // label clear of it.
    const QString arrows =
        QStringLiteral("::section:first {padding-left: 22px;}"
                       "::up-arrow {bottom: 4px; left: 0px; width: 9px; height: 9px; image: "
                       "url(:Quilvanix/Resources/Property/ui_sort_inc_none.svg); subcontrol-position : left;}"
                       "::up-arrow:!pressed:hover {image: url(:Quilvanix/Resources/Property/ui_sort_inc_over.svg);}"
                       "::down-arrow {bottom: 4px; left: 0px;  width: 9px; height: 9px; image: "
                       "url(:Quilvanix/Resources/Property/ui_sort_dec_none.svg); ; subcontrol-position : left;}"
                       "::down-arrow:!pressed:hover {image: url(:Quilvanix/Resources/Property/ui_sort_dec_over.svg);}"
                       "::section:first:!pressed:hover {background-color: black; color: %1;}")
            .arg(ColorAndStyleSheet::GetInstance()->fontMenuSelectedColor);
    // The rules are appended to the header's present style sheet, so what was set before stays and
    // these win where both are equally specific.
    tree->SetScaledStyleSheet(header, header->styleSheet() + arrows);
    // The starting order is set before sortIndicatorChanged is connected to the tree's own handler
    // below, so OnTreeCtrlSortIndicatorChanged hears only of later changes. logicalIndex(0) is the
    // column shown first.
    header->setSortIndicator(header->logicalIndex(0), Qt::AscendingOrder);
    header->setSortIndicatorShown(true);
    // The header's own slot is protected: reached by its signature.
    connect(header, SIGNAL(sectionPressed(int)), header, SLOT(updateSection(int)));
    connect(header, &QHeaderView::sortIndicatorChanged, tree, &SelectTreeCtrl::OnTreeCtrlSortIndicatorChanged);
    sceneTree = tree;
}

QTabWidget* Quilvanix::GetObjectBrowserTabWidget() const
{
    return objectBrowserDock != nullptr ? objectBrowserDock->GetTabWidget() : nullptr;
}

// Must come after CreateObjectBrowserDock; without the dock no page is filled.
void Quilvanix::CreateObjectBrowserPages()
{
    if (objectBrowserDock == nullptr)
        return;
    CreateSceneTree();
    // The object browser has no grading widget (GradingWidget, switch 103).
    CreateLibraryLists();
    CreateStyleLists();
    // Here the tab signal is not cut as it is in ShowObjectBrowserPage, so
    // OnChangedObjectBrowsersTab can run if this really changes the current page.
    if (QWidget* fabricPage = objectBrowserDock->GetFabricPage())
        objectBrowserDock->GetTabWidget()->setCurrentWidget(fabricPage);
}

void Quilvanix::CreateHistoryDock()
{
    // The program has no history dialog (DialogHistory): no "History" dock.
}

void Quilvanix::CreateColorwayListDock()
{
    DummyMainFrame* host = GetMainDockHost();
    // Without a main dock host nothing is built and colorwayListDock stays null; a later call can
    // still build it.
    if (host == nullptr || colorwayListDock != nullptr)
        return;
    // Hidden until the colourway mode shows it.
    colorwayListDock = new KqMainDockWidget(nullptr, true);
    colorwayListDock->setObjectName(QStringLiteral("Colorway List"));
    colorwayListDock->SetTitle(tr("Colorway Editor"));
    auto* contents = new QWidget(colorwayListDock);
    contents->setObjectName(QStringLiteral("dockWidgetContentsColorwayList"));
    colorwayListDock->setWidget(contents);
    auto* layout = new QVBoxLayout(contents);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    colorwayList = new DialogColorwayList(ProgramDialogContext(), this);
    layout->addWidget(colorwayList);
    // The dock was made without a parent and becomes a child of the host here. Until then
    // FillDockLists cannot find it.
    host->addDockWidget(Qt::RightDockWidgetArea, colorwayListDock);
    // An explicit hide keeps the dock closed when the host window is shown, and lets
    // CreateMainDockActions, which reads isHidden(), start its action unchecked.
    colorwayListDock->hide();
}

void Quilvanix::CreateCoordinationViewer()
{
    // The program has no coordination viewer (DialogCoordinationViewer).
}

void Quilvanix::CreatePPEWizardDock()
{
    DummyMainFrame* host = GetMainDockHost();
    if (host == nullptr || ppeWizardDock != nullptr)
        return;
    // Hidden until play mode 5 shows it; the wizard decides when the mode is
    // left, so the dock can be neither closed, moved nor floated.
    ppeWizardDock = new KqMainDockWidget(nullptr, true);
    ppeWizardDock->setObjectName(QStringLiteral("PPEWizard_DockWidget"));
    ppeWizardDock->SetTitle(tr("Physical Property Emulator"));
    ppeWizardDock->setFeatures(QDockWidget::NoDockWidgetFeatures);
    ppeWizardDock->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    ppeMainWidget = new PPEMainWidget(ProgramDialogContext(), this);
    // The dock takes ownership of the widget, which is then destroyed along with it.
    ppeWizardDock->setWidget(ppeMainWidget);
    host->addDockWidget(Qt::LeftDockWidgetArea, ppeWizardDock);
    ppeWizardDock->hide();
}

void Quilvanix::CreateModularConfiguratorDock()
{
    // The program has no configurator page (KqConfiguratorPage): no "Modular
    // Configurator" dock.
}

void Quilvanix::CreateBlockEditorDock()
{
    // The program has no block editor page (KqEditorPage): no
    // "Modular_Editor_Page" dock.
}

void Quilvanix::CreateBackgroundImageDialog()
{
    // The program has no 2D background dialog (Dialog2DBackground).
}

// Takes a snapshot by searching the whole tree of children. A dock created later is missing from
// the bars, actions and size steps until this runs again, and a dock without a parent inside this
// window is not found at all.
void Quilvanix::FillDockLists()
{
    dockWidgets = findChildren<KqDockWidget*>();
    mainDockWidgets = findChildren<KqMainDockWidget*>();
}

// Run after FillDockLists. Both bars are made in the same branch, so a left bar that exists means
// the right one does too.
void Quilvanix::CreateDockingBars()
{
    QMainWindow* host = GetSideDockHost();
    // The bars are made once; a later call registers docks added since (a
    // dock that has its button keeps it).
    if (leftDockingBar == nullptr) {
        leftDockingBar = new KqDockingBar(this);
        leftDockingBar->setObjectName(QStringLiteral("leftDockingBar"));
        leftDockingBar->setWindowTitle(QStringLiteral("Left Docking Bar"));
        rightDockingBar = new KqDockingBar(this);
        rightDockingBar->setObjectName(QStringLiteral("rightDockingBar"));
        rightDockingBar->setWindowTitle(QStringLiteral("Right Docking Bar"));
        host->addDockWidget(Qt::LeftDockWidgetArea, leftDockingBar);
        host->addDockWidget(Qt::RightDockWidgetArea, rightDockingBar);
    }
    // A dock collapses into the bar of its side; one on the left takes the
    // left bar, every other the right one.
    for (KqDockWidget* dock : std::as_const(dockWidgets)) {
        const bool left = host->dockWidgetArea(dock) == Qt::LeftDockWidgetArea;
        dock->SetDockingBar(left ? leftDockingBar : rightDockingBar);
    }
    // A second loop, so that every dock has its bar assigned before the first button is added.
    // Both bars are handed every dock, not just those of their own side.
    for (KqDockWidget* dock : std::as_const(dockWidgets)) {
        leftDockingBar->AddDockingButton(dock);
        rightDockingBar->AddDockingButton(dock);
    }
    // Empty bars hide themselves.
    leftDockingBar->UpdateButtons();
    rightDockingBar->UpdateButtons();
}

// Rebuilds one checkable action for each main dock from mainDockWidgets. The disconnect drops all
// stored dock connections, those of the side docks' actions included, so ConnectDockActions has to
// run afterwards. The mark is taken from isHidden() and not from isVisible(), because a dock that
// is open in a window not yet shown is invisible without being hidden.
void Quilvanix::CreateMainDockActions()
{
    DisconnectDockActions();
    DeleteAll(mainDockActions);
    DeleteAll(mainDockMenuEntries);
    for (KqMainDockWidget* dock : std::as_const(mainDockWidgets)) {
        // Owned by its dock, so the action disappears from the menu when the dock is destroyed.
        auto* action = new QAction(dock);
        const QString name = dock->objectName();
        action->setObjectName(name);
        if (name == kGarmentWindowName)
            action->setText(tr("3D Garment Window"));
        else if (name == kPatternWindowName)
            action->setText(tr("2D Pattern Window"));
        else
            action->setText(dock->windowTitle());
        action->setCheckable(true);
        // The mark says whether the dock is open.
        action->setChecked(!dock->isHidden());
        mainDockActions << action;
    }
    // Without the menu the actions still exist and can be connected; they just have no entry.
    if (mainDockActions.isEmpty() || menu_Display_Window == nullptr)
        return;
    // Each action goes directly before the default-layout entry, so the entries keep the list's
    // order: A, then B, gives A, B, default layout.
    for (QAction* action : std::as_const(mainDockActions))
        AddDockAction(menu_Display_Window, action_Window_Default_Layout, action);
    // Kept in mainDockMenuEntries so that the next rebuild removes it; otherwise separators would
    // pile up. CreateDockActions inserts at the same spot, so whichever of the two runs later has
    // its entries nearer to the default-layout entry.
    mainDockMenuEntries << menu_Display_Window->insertSeparator(action_Window_Default_Layout);
}

// Gives each side dock two actions, one to open or close it and one to show or hide it. Their
// marks describe the play mode at the time of the call, so a change of mode needs new marks. As in
// CreateMainDockActions, all stored connections are dropped and ConnectDockActions must follow.
void Quilvanix::CreateDockActions()
{
    DisconnectDockActions();
    DeleteAll(dockShowActions);
    DeleteAll(dockDockingActions);
    DeleteAll(dockMenuEntries);
    const int mode = CurrentPlayMode();
    for (KqDockWidget* dock : std::as_const(dockWidgets)) {
        const QString name = dock->objectName();
        const QString title = dock->GetTitle();
        auto* show = new QAction(dock);
        // The dock's object name is part of the action's name: a dock named "Library" gets "Action
        // Show Library" and "Action Docking Library".
        show->setObjectName(QStringLiteral("Action Show %1").arg(name));
        show->setText(title);
        show->setCheckable(true);
        show->setChecked(dock->IsVisibleInMode(mode));
        auto* docking = new QAction(dock);
        docking->setObjectName(QStringLiteral("Action Docking %1").arg(name));
        docking->setText(title + QStringLiteral(" (Show)"));
        docking->setCheckable(true);
        // The mark is the inverse of the stored state: where GetDockingInfo gives true for this
        // mode, the action starts unchecked.
        docking->setChecked(!dock->GetDockingInfo(mode));
        if (name == kLibraryName)
            docking->setShortcut(QKeySequence(QStringLiteral("Y")));
        // A second dock of the same name replaces the first one's actions.
        delete dockShowActions.value(name).data();
        // For a name not seen yet value() gives an empty pointer, and deleting that does nothing.
        // Inserting alone would only replace the pointer and leave the earlier action alive under
        // its dock.
        delete dockDockingActions.value(name).data();
        dockShowActions.insert(name, show);
        dockDockingActions.insert(name, docking);
    }
    if (menu_Display_Window == nullptr)
        return;
    // A heading is a disabled action, so it shows as a caption that cannot be chosen. It is
    // recorded in dockMenuEntries, because DeleteAll clears it from there on the next rebuild.
    auto addHeading = [this](const QString& text) {
        auto* heading = new QAction(text, menu_Display_Window);
        heading->setEnabled(false);
        menu_Display_Window->insertAction(action_Window_Default_Layout, heading);
        dockMenuEntries << heading;
    };
    if (!dockShowActions.isEmpty()) {
        addHeading(tr("Open / Close"));
        for (QAction* action : std::as_const(dockShowActions))
            AddDockAction(menu_Display_Window, action_Window_Default_Layout, action);
    }
    if (!dockDockingActions.isEmpty()) {
        // With a single dock titled T the menu now reads: Open / Close, T, separator, Show / Hide,
        // T (Show), default layout.
        dockMenuEntries << menu_Display_Window->insertSeparator(action_Window_Default_Layout);
        addHeading(tr("Show / Hide"));
        for (QAction* action : std::as_const(dockDockingActions))
            AddDockAction(menu_Display_Window, action_Window_Default_Layout, action);
    }
}

// Run after the actions are built: their first marks are set while nothing is connected, so
// building them does not open or close docks through the toggle slots.
void Quilvanix::ConnectDockActions()
{
    // Once: a second call without a disconnect in between would double
    // every slot call.
    if (!dockConnections.isEmpty())
        return;
    // Only valid connections are stored. The check above relies on this, as an empty list has to
    // mean that no action is connected.
    auto keep = [this](QMetaObject::Connection connection) {
        if (connection)
            dockConnections << connection;
    };
    for (QAction* action : std::as_const(dockShowActions))
        keep(ConnectDockSignal(action, "toggled(bool)", this,
                               QUILVANIX_COMMAND_SLOT(Quilvanix, OnToggledDockWidgetShowAction, (bool))));
    for (QAction* action : std::as_const(dockDockingActions))
        keep(ConnectDockSignal(action, "toggled(bool)", this,
                               QUILVANIX_COMMAND_SLOT(Quilvanix, OnToggledDockWidgetDockingAction, (bool))));
    for (QAction* action : std::as_const(mainDockActions))
        keep(ConnectDockSignal(action, "toggled(bool)", this,
                               QUILVANIX_COMMAND_SLOT(Quilvanix, OnToggledMainDockWidgetAction, (bool))));
    // A dock's hide button and side changes and a bar's buttons reach the
    // window as the chrome host; those connections last as long as the
    // window, once per dock and bar.
    for (KqDockWidget* dock : std::as_const(dockWidgets))
        if (dock != nullptr && !dock->property("hostConnected").toBool()) {
            // The mark sits on the dock itself and outlives DisconnectDockActions, so rebuilding
            // the actions does not connect the dock again. A dock added later carries no mark and
            // is connected on the next call that gets past the check at the top.
            ConnectDock(dock);
            dock->setProperty("hostConnected", true);
        }
    for (KqDockingBar* bar : {leftDockingBar, rightDockingBar})
        if (bar != nullptr && !bar->property("hostConnected").toBool()) {
            ConnectDockingBar(bar);
            bar->setProperty("hostConnected", true);
        }
}

void Quilvanix::DisconnectDockActions()
{
    for (const QMetaObject::Connection& connection : std::as_const(dockConnections))
        QObject::disconnect(connection);
    // Emptying the list is what allows ConnectDockActions to connect again.
    dockConnections.clear();
}

// The actions are disconnected first, so a mark that changes while the docks are being hidden
// cannot run the toggle slots. They stay disconnected on return; the caller has to run
// ConnectDockActions when the docks are to answer the menu again.
void Quilvanix::HideAllDockWidgets()
{
    DisconnectDockActions();
    for (KqDockWidget* dock : std::as_const(dockWidgets))
        dock->hide();
    for (KqDockingBar* bar : {leftDockingBar, rightDockingBar})
        if (bar != nullptr)
            bar->UpdateButtons();
}

// While the actions are connected, each one unchecked here emits toggled(false) and so reaches
// OnToggledMainDockWidgetAction. After DisconnectDockActions only the marks change.
void Quilvanix::UncheckMainDockActions()
{
    for (QAction* action : std::as_const(mainDockActions))
        if (action != nullptr && action->isChecked())
            action->setChecked(false);
}

// Puts the garment window back under normal dock control with its size limits lifted. It is docked
// first whatever its state, the title bar is then set for the requested state, and only after that
// is the state applied. With floating true it is therefore docked, flagged as floating and floated
// again.
void Quilvanix::RedockGarmentWindow(const QRect& normalGeometry, bool floating)
{
    // The remembered dock is used if there is one; otherwise it is looked up by object name.
    KqMainDockWidget* dock = garmentDock != nullptr ? garmentDock : findChild<KqMainDockWidget*>(kGarmentWindowName);
    if (dock == nullptr)
        return;
    // The window frame has no title-bar control and the status bar no view
    // buttons for the capture dialog to have disabled.
    dock->setMinimumSize(0, 0);
    dock->setMaximumSize(kMaximumWidgetSize, kMaximumWidgetSize);
    dock->setAllowedAreas(Qt::AllDockWidgetAreas);
    dock->setFloating(false);
    if (KqMainDockWidgetTitleBar* titleBar = dock->GetTitleBar()) {
        titleBar->SetCloseButtonVisible(false);
        titleBar->SetMaxButtonVisible(false);
        titleBar->SetFloatingButtonVisible(true);
        titleBar->SetFloatingFlag(floating);
        titleBar->UpdateIcons();
    }
    dock->setFloating(floating);
    dock->SetNormalGeometry(normalGeometry);
}

void Quilvanix::SettleMainDockSizes()
{
    for (KqMainDockWidget* dock : std::as_const(mainDockWidgets)) {
        // The block editor page alone keeps a minimum, 250 by 690; for the others a minimum set
        // earlier is reset to zero.
        if (dock->objectName() == kBlockEditorName)
            dock->setMinimumSize(250, 690);
        else
            dock->setMinimumSize(0, 0);
        dock->setMaximumSize(kMaximumWidgetSize, kMaximumWidgetSize);
    }
    // The program has no colourway list whose minimum width the colourway
    // mode (4) sets.
}

// Gives each side dock a minimum width and leaves its height free. The width is 300 unless the
// name selects another rule, and 0 means "use the dock's stored width for this mode". For example,
// a Library dock whose finder needs 420 gets 420; without a finder it starts at 0 and takes
// GetSize(mode).width(). The lists must be filled first.
void Quilvanix::SettleDockSizes()
{
    const int mode = CurrentPlayMode();
    for (KqDockWidget* dock : std::as_const(dockWidgets)) {
        const QString name = dock->objectName();
        // The animation editor keeps whatever limits it has.
        if (name == kAnimationEditorName)
            continue;
        int width = 300;
        if (name == kLibraryName) {
            // The dock is as wide as the asset browser it holds needs.
            width = finder != nullptr ? finder->minimumWidth() : 0;
        } else if (name == kCommentsName) {
            width = dock->findChild<QWidget*>(QStringLiteral("CommentsContents")) != nullptr ? 310 : 0;
        }
        // Also reached when the finder exists but has a minimum width of 0.
        if (width == 0)
            width = dock->GetSize(mode).width();
        dock->setBaseSize(width, 0);
        dock->setMinimumSize(width, 0);
        dock->setMaximumSize(kMaximumWidgetSize, kMaximumWidgetSize);
    }
}

// Switches the page without running OnChangedObjectBrowsersTab, by cutting the tab connection
// around the change. The connection exists afterwards even if there was none before. A null page
// leaves the current tab and the connection alone.
void Quilvanix::ShowObjectBrowserPage(QWidget* page)
{
    QTabWidget* tabs = GetObjectBrowserTabWidget();
    if (tabs == nullptr || page == nullptr)
        return;
    DisconnectObjectBrowserTab();
    tabs->setCurrentWidget(page);
    ConnectObjectBrowserTab();
}

// The dock is checked here, and in the similar methods below, because the page is fetched from it
// before ShowObjectBrowserPage can make its own checks.
void Quilvanix::ShowFabricTab()
{
    if (objectBrowserDock != nullptr)
        ShowObjectBrowserPage(objectBrowserDock->GetFabricPage());
}

void Quilvanix::ShowButtonStyleTab()
{
    if (objectBrowserDock != nullptr)
        ShowObjectBrowserPage(objectBrowserDock->GetButtonHeadStylePage());
}

void Quilvanix::ShowButtonholeStyleTab()
{
    if (objectBrowserDock != nullptr)
        ShowObjectBrowserPage(objectBrowserDock->GetButtonHoleStylePage());
}

void Quilvanix::ShowGradingTab()
{
    if (objectBrowserDock != nullptr)
        ShowObjectBrowserPage(objectBrowserDock->GetGradingPage());
}

void Quilvanix::ShowStitchBrowserPage()
{
    if (objectBrowserDock != nullptr)
        ShowObjectBrowserPage(objectBrowserDock->GetTopStitchStylePage());
}

void Quilvanix::ShowPuckeringBrowserPage()
{
    if (objectBrowserDock != nullptr)
        ShowObjectBrowserPage(objectBrowserDock->GetPuckeringStylePage());
}

void Quilvanix::ShowGradingBrowserPage()
{
    ShowGradingTab();
}

void Quilvanix::ShowDefaultBrowserPage()
{
    // The same page that CreateObjectBrowserPages selects at the start.
    ShowFabricTab();
}

// Every call makes a new menu owned by the window, so it lives as long as the window unless the
// caller deletes it sooner. styleTarget picks whose look it takes: 3, for example, finds the
// Library dock and copies its style sheet.
QMenu* Quilvanix::CreateContextMenu(const QList<QAction*>& actions, int styleTarget)
{
    auto* menu = new QMenu(this);
    for (QAction* action : actions)
        AddActionToWidget(menu, action);
    QWidget* target = nullptr;
    switch (styleTarget) {
    case 0: target = this; break;
    case 1: target = findChild<KqMainDockWidget*>(kGarmentWindowName); break;
    case 2: target = findChild<KqMainDockWidget*>(kPatternWindowName); break;
    case 3: target = findChild<KqDockWidget*>(kLibraryName); break;
    case 4: target = modularConfiguratorDock; break;
    case 5: target = historyDock; break;
    case 6: target = objectBrowserDock; break;
    case 7: target = propertyEditorDock; break;
    case 8: target = findChild<KqDockWidget*>(kCommentsName); break;
    default: break;
    }
    // An unknown number or a dock that does not exist leaves the target null, and the menu gets
    // neither a style sheet of its own nor the property.
    if (target != nullptr) {
        // A copy taken now; a later change to the target's style sheet does not reach this menu.
        // The property records which object it came from.
        menu->setStyleSheet(target->styleSheet());
        menu->setProperty("styleTarget", target->objectName());
    }
    return menu;
}

} // namespace Quilvane
