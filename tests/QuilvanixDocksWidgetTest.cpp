#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QTabWidget>

#include "Dialog/DialogColorwayList.h"
#include "Dialog/PhysicalPropertyEmulator/PPEMainWidget.h"
#include "FormActionHelpers.h"
#include "KqWidget/KqDocking/KqDockWidget.h"
#include "KqWidget/KqDocking/KqDockingBar.h"
#include "KqWidget/KqDocking/ObjectBrowserDockWidget.h"
#include "KqWidget/KqMainDockWidget.h"
#include "QuilvanixDocksStandIn.h"
#include "Source/Ingredient/Animation/PlayMode.h"
#include "Source/Ingredient/Library/Library.h"

using namespace Quilvane;

namespace {

// A window with its docks, as the layout builder leaves it.
struct DockedWindow {
    // Constructed before the constructor body runs, so the docks are added to a complete window.
    // They are its descendants and are deleted with it at the end of the test.
    Quilvanix window;
    DockedWindow() { QuilvanixTest::BuildDocksAsTheLayoutDoes(window); }
};

// Searches the window's own list and not the widget tree, so it finds a dock only if the list was
// filled after the dock was made. Returns null otherwise.
KqDockWidget* FindSideDock(Quilvanix& window, const QString& name)
{
    for (KqDockWidget* dock : window.GetDockWidgets())
        if (dock->objectName() == name)
            return dock;
    return nullptr;
}

// A side dock the test adds, or the window's own one of that name.
KqDockWidget* AddSideDock(Quilvanix& window, const QString& name, Qt::DockWidgetArea area)
{
    // Searches the widget tree, so a dock that is not listed yet is found as well. The area is
    // used only for a new dock; an existing one stays where it is. Callers have to refill the
    // lists before building actions.
    if (KqDockWidget* existing = window.findChild<KqDockWidget*>(name))
        return existing;
    auto* dock = new KqDockWidget(name, &window);
    window.GetSideDockHost()->addDockWidget(area, dock);
    return dock;
}

// The menu entries as the user reads them: separators as "|", others by
// their text.
QStringList EntryTexts(const QList<QAction*>& entries)
{
    // A separator, a title and an empty title become "|", the title and an empty string, so a
    // whole block of the menu can be compared in one step, order included.
    QStringList texts;
    for (const QAction* entry : entries)
        texts << (entry->isSeparator() ? QStringLiteral("|") : entry->text());
    return texts;
}

} // namespace

TEST(QuilvanixDocks, SideDocksHaveTheirNamesTitlesAreasAndModeDefaults)
{
    DockedWindow docked;
    Quilvanix& window = docked.window;
    QMainWindow* host = window.GetSideDockHost();
    // Both docks share these defaults, so they run through the same checks. What differs, such as
    // the wider minimum of the property editor, is checked after the loop.
    for (const QString& name : {QStringLiteral("Object Browser"), QStringLiteral("Property Editor")}) {
        SCOPED_TRACE(name.toStdString());
        KqDockWidget* dock = FindSideDock(window, name);
        ASSERT_NE(dock, nullptr);
        EXPECT_EQ(dock->windowTitle(), name);
        EXPECT_EQ(dock->GetTitle(), name);
        EXPECT_EQ(host->dockWidgetArea(dock), Qt::RightDockWidgetArea);
        EXPECT_EQ(dock->allowedAreas(), Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
        // Open in every mode but the emulator's, never collapsed, 300 wide.
        for (int mode = 0; mode <= 8; ++mode) {
            EXPECT_EQ(dock->IsVisibleInMode(mode), mode != PlayModePhysicalPropertyEmulator) << mode;
            EXPECT_FALSE(dock->GetDockingInfo(mode)) << mode;
            EXPECT_EQ(dock->GetSize(mode), QSize(300, 0)) << mode;
        }
    }
    EXPECT_EQ(window.GetObjectBrowserDock(), FindSideDock(window, QStringLiteral("Object Browser")));
    // The window is never shown here, so isVisible() would be false for each dock. isHidden()
    // tells whether the dock itself was hidden.
    EXPECT_FALSE(window.GetObjectBrowserDock()->isHidden());
    KqDockWidget* propertyEditor = window.GetPropertyEditorDock();
    // The minimum of 310 is wider than the 300 stored for each mode. It holds only as built;
    // settling the dock sizes later replaces the base width with the stored one.
    EXPECT_EQ(propertyEditor->minimumWidth(), 310);
    EXPECT_EQ(propertyEditor->baseSize(), QSize(310, 0));
    ASSERT_NE(propertyEditor->widget(), nullptr);
    EXPECT_EQ(propertyEditor->widget()->objectName(), QStringLiteral("PropertyEditorContents"));
    EXPECT_FALSE(propertyEditor->widget()->isHidden());
    EXPECT_TRUE(propertyEditor->widget()->windowFlags().testFlag(Qt::FramelessWindowHint));
}

TEST(QuilvanixDocks, RedockingTheGarmentWindowFreesItsSizeAndKeepsItsGeometry)
{
    DockedWindow docked;
    Quilvanix& window = docked.window;
    auto* garment = window.findChild<KqMainDockWidget*>(QStringLiteral("3D Garment Window"));
    ASSERT_NE(garment, nullptr);
    // As a capture dialog leaves it.
    garment->setFixedSize(640, 480);
    garment->setAllowedAreas(Qt::NoDockWidgetArea);
    const QRect geometry(10, 20, 800, 600);
    window.RedockGarmentWindow(geometry, false);
    // The dock's own layout bounds what it reports; it is no longer fixed.
    EXPECT_LT(garment->minimumWidth(), 640);
    EXPECT_LT(garment->minimumHeight(), 480);
    EXPECT_GT(garment->maximumWidth(), 640);
    EXPECT_GT(garment->maximumHeight(), 480);
    EXPECT_EQ(garment->allowedAreas(), Qt::AllDockWidgetAreas);
    // With false as the second argument the dock ends up docked, yet the rectangle passed in is
    // still kept as its normal geometry.
    EXPECT_FALSE(garment->isFloating());
    EXPECT_EQ(garment->GetNormalGeometry(), geometry);
}

TEST(QuilvanixDocks, DocksWhoseContentsDoNotExistAreAbsent)
{
    DockedWindow docked;
    Quilvanix& window = docked.window;
    EXPECT_EQ(window.GetHistoryDock(), nullptr);
    EXPECT_EQ(window.GetModularConfiguratorDock(), nullptr);
    EXPECT_EQ(window.GetBlockEditorDock(), nullptr);
    // Also searched by object name in the widget tree, in case a dock was built without being
    // remembered by its getter.
    for (const char* name : {"History", "Modular Configurator", "Modular_Editor_Page"})
        EXPECT_EQ(window.findChild<QDockWidget*>(QLatin1String(name)), nullptr) << name;
}

TEST(QuilvanixDocks, TheEmulatorWizardStandsHiddenInAFixedLeftDock)
{
    DockedWindow docked;
    Quilvanix& window = docked.window;
    // The layout makes the dock only under the emulator's switch (68).
    if (window.GetPPEWizardDock() == nullptr)
        window.CreatePPEWizardDock();
    KqMainDockWidget* dock = window.GetPPEWizardDock();
    ASSERT_NE(dock, nullptr);
    // A second call makes no second dock.
    window.CreatePPEWizardDock();
    EXPECT_EQ(window.GetPPEWizardDock(), dock);
    EXPECT_EQ(dock->objectName(), QStringLiteral("PPEWizard_DockWidget"));
    EXPECT_EQ(window.findChild<QDockWidget*>(QStringLiteral("PPEWizard_DockWidget")), dock);
    EXPECT_TRUE(dock->isHidden());
    // Without features the user can neither close, move nor float the dock; showing and hiding it
    // is left to the window.
    EXPECT_EQ(dock->features(), QDockWidget::NoDockWidgetFeatures);
    EXPECT_EQ(dock->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
    EXPECT_EQ(dock->sizePolicy().verticalPolicy(), QSizePolicy::Expanding);
    auto* host = qobject_cast<QMainWindow*>(dock->parentWidget());
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->dockWidgetArea(dock), Qt::LeftDockWidgetArea);
    PPEMainWidget* wizard = window.GetPPEMainWidgetOrNull();
    ASSERT_NE(wizard, nullptr);
    EXPECT_EQ(dock->widget(), wizard);
    EXPECT_EQ(window.GetPPEMainWidget(), wizard);
    // No fabric until the mode is entered.
    EXPECT_EQ(window.GetEmulatorFabric(), nullptr);
    wizard->StartNewFabric();
    EXPECT_EQ(window.GetEmulatorFabric(), wizard->GetFabric());
    EXPECT_NE(window.GetEmulatorFabric(), nullptr);
}

TEST(QuilvanixDocks, TheColorwayEditorStandsHiddenInItsDock)
{
    DockedWindow docked;
    Quilvanix& window = docked.window;
    KqMainDockWidget* dock = window.GetColorwayListDock();
    ASSERT_NE(dock, nullptr);
    EXPECT_EQ(dock->objectName(), QStringLiteral("Colorway List"));
    EXPECT_TRUE(dock->isHidden());
    ASSERT_NE(window.GetColorwayList(), nullptr);
    // Only the ancestry is required, because the editor may sit inside a container instead of
    // being the dock's direct widget.
    EXPECT_TRUE(dock->isAncestorOf(window.GetColorwayList()));
}

TEST(QuilvanixDocks, DockListsFollowChildOrder)
{
    DockedWindow docked;
    Quilvanix& window = docked.window;
    // The lists must match the widget tree in both content and order. Code that walks them, such
    // as the building of the main dock entries, inherits that order.
    EXPECT_EQ(window.GetDockWidgets(), window.findChildren<KqDockWidget*>());
    EXPECT_EQ(window.GetMainDockWidgets(), window.findChildren<KqMainDockWidget*>());
    // Made first, the object browser comes before the property editor.
    const QList<KqDockWidget*>& docks = window.GetDockWidgets();
    // Compares positions only, so other docks may stand between or around the two without breaking
    // the test.
    EXPECT_LT(docks.indexOf(window.GetObjectBrowserDock()), docks.indexOf(window.GetPropertyEditorDock()));
    EXPECT_GE(window.GetMainDockWidgets().size(), 2);
}

TEST(QuilvanixDocks, ObjectBrowserPagesFollowTheConfiguredSwitches)
{
    DockedWindow docked;
    ObjectBrowserDockWidget* browser = docked.window.GetObjectBrowserDock();
    QTabWidget* tabs = docked.window.GetObjectBrowserTabWidget();
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->objectName(), QStringLiteral("tabWidgetSelection"));
    // Switches 40 and 38 on, 72 and 103 off.
    QStringList texts;
    // Texts and names are collected by the same index, which ties each title to its page: the tab
    // "Button", for instance, belongs to the page "tabButtonHeadStyle".
    QStringList names;
    for (int index = 0; index < tabs->count(); ++index) {
        texts << tabs->tabText(index);
        names << tabs->widget(index)->objectName();
    }
    EXPECT_EQ(texts, QStringList({"Scene", "Fabric", "Button", "Buttonhole", "Topstitch"}));
    EXPECT_EQ(names,
              QStringList({"tabScene", "tabFabric", "tabButtonHeadStyle", "tabButtonHoleStyle", "tabTopStitchStyle"}));
    // A page whose switch is off is not created at all, and neither is its layout. Code that fills
    // these pages has to check for null.
    EXPECT_EQ(browser->GetPuckeringStylePage(), nullptr);
    EXPECT_EQ(browser->GetPuckeringStyleLayout(), nullptr);
    EXPECT_EQ(browser->GetGradingPage(), nullptr);
    // The pages end on the fabric tab.
    EXPECT_EQ(tabs->currentWidget(), browser->GetFabricPage());
}

TEST(QuilvanixDocks, ObjectBrowserTabsWithAllOrNoneOfItsSwitches)
{
    struct Case {
        bool on;
        QStringList texts;
        int current;
    };
    // The index counts the tabs from zero: with all switches on, 3 is "Buttonhole" after "Scene",
    // "Fabric" and "Button". With all of them off, the current tab is 0, "Scene".
    const Case cases[] = {
        {true, {"Scene", "Fabric", "Button", "Buttonhole", "Topstitch", "Puckering", "Grading"}, 3},
        {false, {"Scene", "Fabric"}, 0},
    };
    Library::GetInstance()->InitPlugIns(1);
    for (const Case& c : cases) {
        // The dock reads the switches while it builds its tabs, so all four must be set before it
        // is constructed. Changing them later would not be seen by this test.
        for (int number : {38, 40, 72, 103})
            Library::GetInstance()->SetPlugInEnabled(number, c.on);
        // Built without a window and anew in each round, so the tabs of one case cannot carry over
        // into the next.
        ObjectBrowserDockWidget browser(QStringLiteral("Object Browser"), nullptr);
        QTabWidget* tabs = browser.GetTabWidget();
        QStringList texts;
        for (int index = 0; index < tabs->count(); ++index)
            texts << tabs->tabText(index);
        EXPECT_EQ(texts, c.texts);
        EXPECT_EQ(tabs->currentIndex(), c.current);
        EXPECT_EQ(browser.GetSceneLayout()->contentsMargins(), QMargins(10, 12, 0, 0));
        EXPECT_EQ(browser.GetFabricLayout()->contentsMargins(), QMargins(10, 15, 0, 0));
        EXPECT_EQ(browser.GetGradingLayout() != nullptr, c.on);
    }
}

TEST(QuilvanixDocks, WindowMenuListsMainDocksThenShowThenDockingActions)
{
    DockedWindow docked;
    Quilvanix& window = docked.window;
    // Docks of both sides, one without a title, added after the builder.
    KqDockWidget* library = AddSideDock(window, QStringLiteral("Library"), Qt::LeftDockWidgetArea);
    // This constructor takes no name, so the dock keeps an empty title. The object name is still
    // required, because it is the key under which the actions are stored.
    auto* untitled = new KqDockWidget(&window);
    untitled->setObjectName(QStringLiteral("aUntitled"));
    window.GetSideDockHost()->addDockWidget(Qt::LeftDockWidgetArea, untitled);
    // The form may not have made the menu or the default layout action. Both are needed: the menu
    // receives the entries, and the action marks the place in front of which they are inserted.
    if (window.menu_Display_Window == nullptr)
        window.menu_Display_Window = new QMenu(&window);
    if (window.action_Window_Default_Layout == nullptr)
        window.action_Window_Default_Layout = new QAction(QStringLiteral("Default Layout"), &window);
    window.menu_Display_Window->addAction(window.action_Window_Default_Layout);
    window.FillDockLists();
    window.CreateDockingBars();
    window.CreateMainDockActions();
    window.CreateDockActions();
    window.ConnectDockActions();

    // The show and docking groups are sorted by object name, while the main docks above them keep
    // the order of their list. The names are therefore sorted separately here.
    QStringList dockNames;
    for (KqDockWidget* dock : window.GetDockWidgets())
        dockNames << dock->objectName();
    std::sort(dockNames.begin(), dockNames.end());
    QStringList expected;
    // The two main windows are expected under fixed texts. Other main docks appear under whatever
    // window title they carry.
    for (KqMainDockWidget* dock : window.GetMainDockWidgets())
        expected << (dock->objectName() == QLatin1String("3D Garment Window")   ? QStringLiteral("3D Garment Window")
                     : dock->objectName() == QLatin1String("2D Pattern Window") ? QStringLiteral("2D Pattern Window")
                                                                                : dock->windowTitle());
    // Each of the two groups starts with a separator and a heading, followed by one entry per side
    // dock in the sorted order.
    expected << QStringLiteral("|") << QStringLiteral("Open / Close");
    for (const QString& name : dockNames)
        expected << window.GetDockShowActionMap().value(name)->text();
    expected << QStringLiteral("|") << QStringLiteral("Show / Hide");
    for (const QString& name : dockNames)
        expected << window.GetDockDockingActionMap().value(name)->text();

    const QList<QAction*> entries = window.menu_Display_Window->actions();
    // The block is measured backwards from the default layout action, since other entries may
    // precede it. If twelve entries are expected and the action is at index 14, the block covers
    // the indices 2 to 13.
    const qsizetype end = entries.indexOf(window.action_Window_Default_Layout);
    ASSERT_GE(end, expected.size());
    const QList<QAction*> block = entries.mid(end - expected.size(), expected.size());
    EXPECT_EQ(EntryTexts(block), expected);
    // Upper case sorts before lower case: "Library" before "aUntitled".
    EXPECT_LT(dockNames.indexOf(QStringLiteral("Library")), dockNames.indexOf(QStringLiteral("aUntitled")));
    for (QAction* entry : block)
        if (entry->text() == QLatin1String("Open / Close") || entry->text() == QLatin1String("Show / Hide")) {
            // The headings are ordinary actions that act as labels, so they are disabled to keep
            // the user from triggering them.
            EXPECT_FALSE(entry->isEnabled());
        }

    // The untitled dock has its actions but no button on either bar.
    EXPECT_EQ(window.GetDockShowActionMap().value(QStringLiteral("aUntitled"))->text(), QString());
    // The text is the title plus a suffix. With an empty title only the suffix remains, including
    // its leading space.
    EXPECT_EQ(window.GetDockDockingActionMap().value(QStringLiteral("aUntitled"))->text(), QStringLiteral(" (Show)"));
    EXPECT_EQ(window.GetLeftDockingBar()->FindDockingButton(QStringLiteral("aUntitled")), nullptr);
    // The button exists on both bars although the dock sits on the left, so a change of side does
    // not depend on a button being created first.
    EXPECT_NE(window.GetLeftDockingBar()->FindDockingButton(QStringLiteral("Library")), nullptr);
    EXPECT_NE(window.GetRightDockingBar()->FindDockingButton(QStringLiteral("Library")), nullptr);
    // Only the library's docking action has a shortcut.
    for (QAction* action : window.GetDockDockingActionMap())
        EXPECT_EQ(action->shortcut(), action == window.GetDockDockingActionMap().value(QStringLiteral("Library"))
                                          ? QKeySequence(QStringLiteral("Y"))
                                          : QKeySequence())
            << action->objectName().toStdString();
    EXPECT_EQ(library->objectName(), QStringLiteral("Library"));

    // A second build replaces the entries instead of adding to them.
    window.CreateMainDockActions();
    window.CreateDockActions();
    EXPECT_EQ(window.menu_Display_Window->actions().size(), entries.size());
}

TEST(QuilvanixDocks, DockActionsTakeNamesAndMarksFromTheModeFlags)
{
    DockedWindow docked;
    Quilvanix& window = docked.window;
    KqDockWidget* library = AddSideDock(window, QStringLiteral("Library"), Qt::LeftDockWidgetArea);
    window.FillDockLists();
    window.CreateDockActions();
    for (KqDockWidget* dock : window.GetDockWidgets()) {
        const QString name = dock->objectName();
        SCOPED_TRACE(name.toStdString());
        QAction* show = window.GetDockShowActionMap().value(name);
        QAction* docking = window.GetDockDockingActionMap().value(name);
        ASSERT_NE(show, nullptr);
        ASSERT_NE(docking, nullptr);
        EXPECT_EQ(show->objectName(), QStringLiteral("Action Show ") + name);
        EXPECT_EQ(docking->objectName(), QStringLiteral("Action Docking ") + name);
        EXPECT_EQ(show->text(), dock->GetTitle());
        EXPECT_EQ(docking->text(), dock->GetTitle() + QStringLiteral(" (Show)"));
        EXPECT_TRUE(show->isCheckable());
        EXPECT_TRUE(docking->isCheckable());
        // The dock owns its actions, so they go when it is deleted. The maps only watch them and
        // must cope with entries that turn null.
        EXPECT_EQ(show->parent(), dock);
        // The marks are those of the current mode.
        const int mode = static_cast<int>(Library::GetInstance()->GetPlayMode());
        EXPECT_EQ(show->isChecked(), dock->IsVisibleInMode(mode));
        // Checked means not collapsed, the reverse of the stored docking info. Mixing the two up
        // would fold a dock when the user asks to see it.
        EXPECT_EQ(docking->isChecked(), !dock->GetDockingInfo(mode));
    }
    // The library is collapsed in mode 0: its docking action is unchecked.
    EXPECT_FALSE(window.GetDockDockingActionMap().value(library->objectName())->isChecked());
    EXPECT_TRUE(window.GetDockShowActionMap().value(library->objectName())->isChecked());
    for (QAction* action : window.GetMainDockActions()) {
        EXPECT_TRUE(action->isCheckable());
        // The parent of a main dock action is its dock, and both carry the same object name.
        // Commands can thus find the dock by the name of the action.
        EXPECT_EQ(action->objectName(), action->parent()->objectName());
    }
}

TEST(QuilvanixDocks, EveryStepToleratesAMissingWindowMenu)
{
    DockedWindow docked;
    Quilvanix& window = docked.window;
    // The window's own pointer is passed and must be null afterwards, which the last check of the
    // test confirms. The steps in between have to test it before use.
    DeleteFormMenu(window.menu_Display_Window);
    window.CreateMainDockActions();
    window.CreateDockActions();
    window.ConnectDockActions();
    // Actions are made even without a menu to put them in. The map is keyed by object name, so
    // equal sizes also mean that no two side docks share a name.
    EXPECT_EQ(window.GetDockShowActionMap().size(), window.GetDockWidgets().size());
    EXPECT_EQ(window.GetMainDockActions().size(), window.GetMainDockWidgets().size());
    // These calls have no expectations of their own; it is enough that they return without
    // touching the missing menu. The connections are made a second time on purpose of covering
    // that path as well.
    window.HideAllDockWidgets();
    window.ConnectDockActions();
    window.UncheckMainDockActions();
    window.SettleDockSizes();
    window.SettleMainDockSizes();
    window.ShowFabricTab();
    window.ShowGradingTab();
    EXPECT_EQ(window.menu_Display_Window, nullptr);
}

TEST(QuilvanixDocks, DockActionsReachTheirSlotsAfterAReconnect)
{
    DockedWindow docked;
    Quilvanix& window = docked.window;
    window.DisconnectDockActions();
    window.ConnectDockActions();
    // Reads the slot names recorded on an action as not found. An action without the property
    // gives an empty list, which counts as fully connected.
    auto missing = [](QAction* action) { return action->property("missingCommandSlot").toStringList(); };
    for (QAction* action : window.GetDockShowActionMap())
        EXPECT_TRUE(missing(action).isEmpty()) << action->objectName().toStdString();
    for (QAction* action : window.GetDockDockingActionMap())
        EXPECT_TRUE(missing(action).isEmpty()) << action->objectName().toStdString();
    for (QAction* action : window.GetMainDockActions())
        EXPECT_TRUE(missing(action).isEmpty()) << action->objectName().toStdString();
}

TEST(QuilvanixDocks, HidingAllDocksLeavesTheBarsEmptyAndUncheckingClearsMainDockMarks)
{
    DockedWindow docked;
    Quilvanix& window = docked.window;
    window.HideAllDockWidgets();
    for (KqDockWidget* dock : window.GetDockWidgets())
        EXPECT_TRUE(dock->isHidden()) << dock->objectName().toStdString();
    // With the docks hidden there is nothing left for the bars to offer, so they are hidden too
    // and take no room at the window's edges.
    EXPECT_TRUE(window.GetLeftDockingBar()->isHidden());
    EXPECT_TRUE(window.GetRightDockingBar()->isHidden());
    EXPECT_EQ(window.GetLeftDockingBar()->windowTitle(), QStringLiteral("Left Docking Bar"));
    EXPECT_EQ(window.GetRightDockingBar()->objectName(), QStringLiteral("rightDockingBar"));
    // Checked first, so that the unchecking below has something to clear for each main dock,
    // whatever its mark was after the build.
    for (QAction* action : window.GetMainDockActions())
        action->setChecked(true);
    window.UncheckMainDockActions();
    for (QAction* action : window.GetMainDockActions())
        EXPECT_FALSE(action->isChecked());
}

TEST(QuilvanixDocks, SettlingSizesGivesSideDocksTheirWidthAndFreesMainDocks)
{
    DockedWindow docked;
    Quilvanix& window = docked.window;
    // A library dock without its browser takes its stored width.
    KqDockWidget* library = AddSideDock(window, QStringLiteral("Library"), Qt::LeftDockWidgetArea);
    // With its browser inside, the library dock may need another width. The stored width is
    // compared only when that content is absent.
    const bool hasBrowser = library->findChild<QWidget*>(QStringLiteral("LibraryContents")) != nullptr;
    window.FillDockLists();
    // An artificial minimum that settling must remove. Left in place, it would keep the user from
    // making the main docks smaller than 500 by 500.
    for (KqMainDockWidget* dock : window.GetMainDockWidgets())
        dock->setMinimumSize(500, 500);
    window.SettleDockSizes();
    window.SettleMainDockSizes();
    EXPECT_EQ(window.GetObjectBrowserDock()->minimumSize(), QSize(300, 0));
    // The property editor was built with a base width of 310. Settling replaces it with the 300
    // stored for the mode and leaves the maximum at Qt's default, so the dock can still be
    // widened.
    EXPECT_EQ(window.GetPropertyEditorDock()->baseSize(), QSize(300, 0));
    EXPECT_EQ(window.GetPropertyEditorDock()->maximumSize(), QSize(16777215, 16777215));
    if (!hasBrowser) {
        EXPECT_EQ(library->minimumWidth(), library->GetSize(PlayModeAnimation).width());
    }
    for (KqMainDockWidget* dock : window.GetMainDockWidgets())
        EXPECT_EQ(dock->minimumSize(), QSize(0, 0)) << dock->objectName().toStdString();
}

TEST(QuilvanixDocks, BrowserTabsAreSelectedByName)
{
    DockedWindow docked;
    Quilvanix& window = docked.window;
    ObjectBrowserDockWidget* browser = window.GetObjectBrowserDock();
    window.ShowButtonStyleTab();
    // The expected pages come from the browser's getters and not from tab indices, since the
    // indices shift with the configured switches.
    EXPECT_EQ(window.GetObjectBrowserTabWidget()->currentWidget(), browser->GetButtonHeadStylePage());
    window.ShowButtonholeStyleTab();
    EXPECT_EQ(window.GetObjectBrowserTabWidget()->currentWidget(), browser->GetButtonHoleStylePage());
    // No grading page in the configured state: the selection stays.
    window.ShowGradingTab();
    EXPECT_EQ(window.GetObjectBrowserTabWidget()->currentWidget(), browser->GetButtonHoleStylePage());
    window.ShowFabricTab();
    EXPECT_EQ(window.GetObjectBrowserTabWidget()->currentWidget(), browser->GetFabricPage());
}

TEST(QuilvanixDocks, ContextMenusTakeTheActionsInOrderAndTheTargetsStyle)
{
    DockedWindow docked;
    Quilvanix& window = docked.window;
    auto* first = new QAction(QStringLiteral("first"), &window);
    auto* second = new QAction(QStringLiteral("second"), &window);
    // A recognisable style on the property editor dock, used at the end to show that a menu takes
    // over the text of its target's style sheet.
    window.GetPropertyEditorDock()->setStyleSheet(QStringLiteral("QWidget {color: red;}"));
    struct Case {
        int target;
        QString styledLike;
    };
    // The target number selects the dock whose style the menu takes: 7 and 6 lead to docks that
    // exist here. For the others no dock is found, and the menu is still created, only without a
    // style target.
    const Case cases[] = {
        {7, QStringLiteral("Property Editor")},
        {6, QStringLiteral("Object Browser")},
        {4, QString()}, // no configurator
        {5, QString()}, // no history
        {9, QString()},
        {-1, QString()},
    };
    for (const Case& c : cases) {
        QMenu* menu = window.CreateContextMenu({first, nullptr, second}, c.target);
        EXPECT_EQ(menu->parent(), &window);
        // The null between the two actions is dropped without leaving a gap, so callers may pass
        // actions that the form does not have.
        EXPECT_EQ(menu->actions(), QList<QAction*>({first, second})) << c.target;
        EXPECT_EQ(menu->property("styleTarget").toString(), c.styledLike) << c.target;
        // The menu is a child of the window and would otherwise stay until the window goes, so the
        // caller deletes it after use.
        delete menu;
    }
    // An empty action list still yields a menu, so the result can be used here without a check.
    EXPECT_EQ(window.CreateContextMenu({}, 7)->styleSheet(), QStringLiteral("QWidget {color: red;}"));
}

TEST(QuilvanixDocks, ADeletedDockTakesItsActionsAlong)
{
    DockedWindow docked;
    Quilvanix& window = docked.window;
    auto* dock = AddSideDock(window, QStringLiteral("Temporary"), Qt::LeftDockWidgetArea);
    window.FillDockLists();
    window.CreateDockActions();
    ASSERT_NE(window.GetDockShowActionMap().value(QStringLiteral("Temporary")), nullptr);
    delete dock;
    // The actions were children of the deleted dock. The map watches them, so the entry is still
    // there but its pointer has turned null instead of dangling.
    EXPECT_EQ(window.GetDockShowActionMap().value(QStringLiteral("Temporary")), nullptr);
    EXPECT_EQ(window.GetDockDockingActionMap().value(QStringLiteral("Temporary")), nullptr);
    // The next build lets go of the dead entries instead of deleting them.
    window.FillDockLists();
    window.CreateDockActions();
    // Asks for the key itself, because value() gives null both for a dead entry and for a missing
    // one.
    EXPECT_FALSE(window.GetDockShowActionMap().contains(QStringLiteral("Temporary")));
}

TEST(QuilvanixDocks, WithoutSideDocksTheMenuHasNoOpenCloseOrShowHideGroup)
{
    // The side docks leave the window's tree for the test and go after it.
    std::vector<QPointer<KqDockWidget>> removed;
    {
        DockedWindow docked;
        Quilvanix& window = docked.window;
        if (window.menu_Display_Window == nullptr)
            window.menu_Display_Window = new QMenu(&window);
        if (window.action_Window_Default_Layout == nullptr)
            window.action_Window_Default_Layout = new QAction(QStringLiteral("Default Layout"), &window);
        window.menu_Display_Window->addAction(window.action_Window_Default_Layout);
        for (KqDockWidget* dock : window.findChildren<KqDockWidget*>()) {
            // Without a parent the dock is no longer found when the lists are filled, and the
            // window does not delete it any more. The test takes over the ownership, hence the
            // list of guarded pointers outside the block.
            dock->setParent(nullptr);
            removed.emplace_back(dock);
        }
        window.FillDockLists();
        // Asserted before the actions are built, because the expectations on the maps and the menu
        // are meaningful only without side docks.
        ASSERT_TRUE(window.GetDockWidgets().isEmpty());
        window.CreateMainDockActions();
        window.CreateDockActions();
        window.ConnectDockActions();
        EXPECT_TRUE(window.GetDockShowActionMap().isEmpty());
        EXPECT_TRUE(window.GetDockDockingActionMap().isEmpty());

        const QList<QAction*> entries = window.menu_Display_Window->actions();
        const qsizetype end = entries.indexOf(window.action_Window_Default_Layout);
        const qsizetype mainDocks = window.GetMainDockActions().size();
        ASSERT_GE(end, mainDocks + 1);
        QStringList expected;
        for (QAction* action : window.GetMainDockActions())
            expected << action->text();
        expected << QStringLiteral("|");
        // One separator closes the group of main docks even when no group follows. With four main
        // docks and the default layout action at index 5, the entries 0 to 4 are compared: four
        // titles and the separator.
        EXPECT_EQ(EntryTexts(entries.mid(end - mainDocks - 1, mainDocks + 1)), expected);
        // Searches the whole menu, so a heading left over from the first build would be found
        // outside the compared block as well.
        for (QAction* entry : entries)
            EXPECT_TRUE(entry->text() != QLatin1String("Open / Close") &&
                        entry->text() != QLatin1String("Show / Hide"));
    }
    // Runs after the window is gone. A dock that was deleted in the meantime has become a null
    // pointer here, and deleting null does nothing.
    for (const QPointer<KqDockWidget>& dock : removed)
        delete dock.data();
}
