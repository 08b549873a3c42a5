/*
 * Tests the Quilvanix window in its role as a ChromeHost: how it becomes the installed host, how
 * title bar buttons reach a TitleFrame through it, and how it keeps docks, dock actions and
 * docking bars in step. Each test builds its own window, changes a dock or emits a signal, then
 * reads the result back from the window, the dock or the action. Dock visibility and folding are
 * stored per play mode, so the tests ask the Library singleton for the mode first. The dock tests
 * that need a full set of docks call BuildDocksAsTheLayoutDoes before touching them.
 */
#include <gtest/gtest.h>

#include <memory>

#include <QAction>
#include <QMenu>
#include <QToolButton>

#include "DummyMainFrame.h"
#include "FormActionHelpers.h"
#include "KqWidget/ChromeHost.h"
#include "KqWidget/KqDocking/KqDockWidget.h"
#include "KqWidget/KqDocking/KqDockingBar.h"
#include "KqWidget/KqDocking/ObjectBrowserDockWidget.h"
#include "KqWidget/KqMainDockWidget.h"
#include "KqWidget/KqTitleBar.h"
#include "Quilvanix.h"
#include "QuilvanixDocksStandIn.h"
#include "Source/Ingredient/Animation/PlayMode.h"
#include "Source/Ingredient/Library/Library.h"
#include "TitleFrame.h"

using namespace Quilvane;

namespace {

// The play mode as the plain int under which docks store their visible and docking flags.
int Mode()
{
    return static_cast<int>(Library::GetInstance()->GetPlayMode());
}

// How often the action toggled since the counter was made.
struct ToggleCounter {
    int count = 0;
    explicit ToggleCounter(QAction* action)
    {
        // The action is sender and context object, so the connection lasts as long as the action,
        // while the lambda holds this. Keep the counter in place and alive for as long as the
        // action may toggle.
        QObject::connect(action, &QAction::toggled, action, [this] { ++count; });
    }
};

// Searches the title bar's children at any depth by object name. A name that matches nothing gives
// null, which is why the test asserts MaxButton before clicking it.
QToolButton* TitleButton(TitleFrame& frame, const char* name)
{
    return frame.GetTitleBar()->findChild<QToolButton*>(QLatin1String(name));
}

} // namespace

TEST(QuilvanixChromeHost, TheWindowIsTheInstalledHostWhileItExists)
{
    // Needs that no earlier test in this process left a window alive, or the null check after the
    // inner scope would mean nothing.
    ASSERT_EQ(ChromeHost::GetInstalled(), nullptr);
    {
        Quilvanix window;
        // The cast selects the ChromeHost base, whose address may differ from that of the window
        // object.
        EXPECT_EQ(ChromeHost::GetInstalled(), static_cast<ChromeHost*>(&window));
        // The title bar's menu style reaches the window as a widget.
        EXPECT_EQ(dynamic_cast<QWidget*>(ChromeHost::GetInstalled()), &window);
        // The docks made by the layout took the window as their host.
        for (KqDockWidget* dock : window.GetDockWidgets())
            EXPECT_EQ(dock->GetMainWindow(), static_cast<ChromeHost*>(&window)) << dock->objectName().toStdString();
    }
    EXPECT_EQ(ChromeHost::GetInstalled(), nullptr);

    // A later window stays the host when an earlier one goes.
    auto first = std::make_unique<Quilvanix>();
    Quilvanix second;
    // By now second has taken over the host role, so the destructor of first may clear the
    // installed pointer only if it still names first.
    first.reset();
    EXPECT_EQ(ChromeHost::GetInstalled(), static_cast<ChromeHost*>(&second));
}

TEST(QuilvanixChromeHost, TitleBarButtonsDriveTheTitleFrameOnce)
{
    TitleFrame frame;
    Quilvanix window(nullptr, &frame);
    frame.setGeometry(50, 40, 520, 360);
    frame.show();
    ASSERT_NE(TitleButton(frame, "MaxButton"), nullptr);

    // Once through the host: the frame's own answer stays out, or the second
    // call would restore at once.
    TitleButton(frame, "MaxButton")->click();
    EXPECT_TRUE(frame.IsFrameMaximized());
    EXPECT_TRUE(window.IsFrameMaximized());
    TitleButton(frame, "MaxButton")->click();
    EXPECT_FALSE(frame.IsFrameMaximized());
    EXPECT_FALSE(window.IsFrameMaximized());

    TitleButton(frame, "CloseButton")->click();
    EXPECT_FALSE(frame.isVisible());
    // Locals are destroyed in reverse order, so the window goes before the frame. Clearing the
    // link here keeps the frame from outliving the window it points to.
    frame.SetMainWindow(nullptr);
}

// Calls each frame operation on a window that was given no TitleFrame. The checks at the end show
// that none of them fell back to acting on the window itself, which stays open and neither
// maximized nor minimized.
TEST(QuilvanixChromeHost, WithoutATitleFrameTheFrameOperationsDoNothing)
{
    Quilvanix window;
    window.show();
    window.ShowMaxRestore();
    window.ShowFrameMinimized();
    window.ToolButtonClicked(nullptr);
    window.ShareButtonClicked(nullptr);
    window.CloseFrame();
    EXPECT_FALSE(window.IsFrameMaximized());
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(window.isMinimized());
}

TEST(QuilvanixChromeHost, DockingBarsDocksAndDockActionsAreTheWindows)
{
    Quilvanix window;
    QuilvanixTest::BuildDocksAsTheLayoutDoes(window);
    ChromeHost& host = window;
    ASSERT_NE(host.GetLeftDockingBar(), nullptr);
    EXPECT_EQ(host.GetLeftDockingBar()->objectName(), QStringLiteral("leftDockingBar"));
    EXPECT_EQ(host.GetRightDockingBar()->objectName(), QStringLiteral("rightDockingBar"));
    // Comparing lists also compares order, so the host must return the docks in the order in which
    // findChildren meets them.
    EXPECT_EQ(host.GetDockWidgets(), window.findChildren<KqDockWidget*>());
    EXPECT_EQ(host.GetMainDockWidgets(), window.findChildren<KqMainDockWidget*>());
    // Without a dock the loop below would check nothing and first() would read from an empty list.
    ASSERT_FALSE(host.GetDockWidgets().isEmpty());

    // One action of each kind per side dock, parented to it.
    const QList<QAction*> show = host.GetDockShowActions();
    const QList<QAction*> docking = host.GetDockDockingActions();
    ASSERT_EQ(show.size(), host.GetDockWidgets().size());
    ASSERT_EQ(docking.size(), host.GetDockWidgets().size());
    for (KqDockWidget* dock : host.GetDockWidgets()) {
        EXPECT_EQ(host.FindDockWidget(dock->objectName()), dock);
        // Both maps are keyed by the dock's object name. A missing key gives a default value,
        // which would not match an action of the list.
        EXPECT_TRUE(show.contains(window.GetDockShowActionMap().value(dock->objectName()).data()));
        EXPECT_TRUE(docking.contains(window.GetDockDockingActionMap().value(dock->objectName()).data()));
    }

    // A deleted dock takes its actions out of the lists.
    KqDockWidget* gone = host.GetDockWidgets().first();
    delete gone;
    // The list in show was copied before the deletion, so its size is still the old count: with
    // five side docks before, four actions must remain.
    EXPECT_EQ(host.GetDockShowActions().size(), show.size() - 1);
    EXPECT_FALSE(host.GetDockDockingActions().contains(nullptr));
}

TEST(QuilvanixChromeHost, DockActionsFollowTheModeQuietly)
{
    Quilvanix window;
    QuilvanixTest::BuildDocksAsTheLayoutDoes(window);
    KqDockWidget* dock = window.GetDockWidgets().first();
    QAction* show = window.GetDockShowActionMap().value(dock->objectName());
    QAction* docking = window.GetDockDockingActionMap().value(dock->objectName());
    ASSERT_NE(show, nullptr);
    ASSERT_NE(docking, nullptr);
    const int mode = Mode();
    ToggleCounter showToggles(show);
    ToggleCounter dockingToggles(docking);

    // Running true and then false means the second pass has to reverse the marks, whatever state
    // the actions started in.
    for (bool state : {true, false}) {
        dock->SetVisibleInMode(mode, state);
        // The docking flag is true when the dock is folded into its bar, so it gets the inverse.
        // For state true the dock is visible and not folded, and both actions must be checked.
        dock->SetDockingInfo(mode, !state);
        window.UpdateDockActions(true);
        EXPECT_EQ(show->isChecked(), state);
        EXPECT_EQ(docking->isChecked(), state);
    }
    // The marks moved without running the dock commands.
    EXPECT_EQ(showToggles.count, 0);
    // A plain setChecked() that changes the mark emits toggled, so a count of zero shows that the
    // update kept the signal from the listeners.
    EXPECT_EQ(dockingToggles.count, 0);

    // The dock menu shows the refreshed actions.
    dock->SetVisibleInMode(mode, true);
    QMenu menu;
    // The last pass left show unchecked and UpdateDockActions has not run since, so the mark
    // tested below must come from FillDockMenu itself.
    window.FillDockMenu(menu);
    EXPECT_TRUE(menu.actions().contains(show));
    EXPECT_TRUE(menu.actions().contains(docking));
    EXPECT_TRUE(show->isChecked());
}

TEST(QuilvanixChromeHost, StyleSourcesAreTheNamedDocks)
{
    Quilvanix window;
    QuilvanixTest::BuildDocksAsTheLayoutDoes(window);
    struct Case {
        int source;
        QWidget* dock;
    };
    // Sources 1 to 8 name a dock; 0, 9 and -1 lie outside that range and must give null. Entries 0
    // to 9 stand at the index equal to their source number, which the asserts below rely on.
    const Case cases[] = {
        {0, nullptr},
        {1, window.findChild<KqMainDockWidget*>(QStringLiteral("3D Garment Window"))},
        {2, window.findChild<KqMainDockWidget*>(QStringLiteral("2D Pattern Window"))},
        {3, window.findChild<KqDockWidget*>(QStringLiteral("Library"))},
        {4, window.GetModularConfiguratorDock()},
        {5, window.GetHistoryDock()},
        {6, window.GetObjectBrowserDock()},
        {7, window.GetPropertyEditorDock()},
        {8, window.findChild<KqDockWidget*>(QStringLiteral("Comments"))},
        {9, nullptr},
        {-1, nullptr},
    };
    // If a lookup by name failed, the expected dock would be null and could match a null answer,
    // so three of the docks are checked to exist.
    ASSERT_NE(cases[1].dock, nullptr);
    ASSERT_NE(cases[2].dock, nullptr);
    ASSERT_NE(cases[6].dock, nullptr);
    for (const Case& c : cases)
        EXPECT_EQ(window.GetStyleSourceDock(c.source), c.dock) << c.source;
}

TEST(QuilvanixChromeHost, AClosedMainDockCanBeReopened)
{
    Quilvanix window;
    QuilvanixTest::BuildDocksAsTheLayoutDoes(window);
    window.show();
    KqMainDockWidget* dock = window.Get2DWindowDock();
    ASSERT_NE(dock, nullptr);
    QAction* action = nullptr;
    // A main dock's action is recognised by its parent, which is the dock itself.
    for (QAction* candidate : window.GetMainDockActions())
        if (candidate != nullptr && candidate->parent() == dock)
            action = candidate;
    ASSERT_NE(action, nullptr);
    ASSERT_TRUE(dock->isVisible());

    // While the display menu cannot open it again, the close gives it back.
    const bool menuReopens = !action->property("missingCommandSlot").isValid();
    // Calls the slot by name through the meta-object system, so it runs without a real click and
    // needs no public access.
    QMetaObject::invokeMethod(dock, "OnClickedCloseButton");
    // With the property set on the action, menuReopens is false and the dock must still be visible
    // and checked after the close. Without it, both must be false.
    EXPECT_EQ(dock->isVisible(), !menuReopens);
    EXPECT_EQ(action->isChecked(), !menuReopens);

    // With a working show command the close stands and the mark follows.
    action->setProperty("missingCommandSlot", QVariant());
    // Setting an invalid QVariant has just removed the property. The first close may have hidden
    // the dock, so it is shown again before the second one.
    dock->show();
    // Made after show(), so that toggles caused by the reopening are not counted.
    ToggleCounter toggles(action);
    QMetaObject::invokeMethod(dock, "OnClickedCloseButton");
    EXPECT_FALSE(dock->isVisible());
    EXPECT_FALSE(action->isChecked());
    EXPECT_EQ(toggles.count, 0);
}

TEST(QuilvanixChromeHost, MainDockWindowLayoutIsKeptAcrossFloating)
{
    Quilvanix window;
    QuilvanixTest::BuildDocksAsTheLayoutDoes(window);
    window.resize(900, 600);
    window.show();
    DummyMainFrame* host = window.GetMainDockHost();
    KqMainDockWidget* dock3D = window.Get3DWindowDock();
    KqMainDockWidget* dock2D = window.Get2DWindowDock();
    ASSERT_NE(host, nullptr);
    ASSERT_NE(dock3D, nullptr);
    ASSERT_NE(dock2D, nullptr);

    // Without a saved layout, docking again restores nothing.
    window.OnFloatingKqMainDockWidget(false);
    EXPECT_TRUE(window.GetSavedMainDockState().isEmpty());

    // Called directly, as if a first dock had begun to float. Both docks are still docked here, so
    // the saved state describes the docked layout.
    window.OnFloatingKqMainDockWidget(true);
    const QByteArray saved = window.GetSavedMainDockState();
    EXPECT_FALSE(saved.isEmpty());
    EXPECT_FALSE(window.GetSavedMainDockGeometry().isEmpty());

    // The second dock floating while the first floats keeps the first save.
    dock3D->setFloating(true);
    // Changes the layout on purpose: a second save would now hold other bytes than the first, and
    // the comparison below would fail.
    host->resizeDocks({dock2D}, {120}, Qt::Horizontal);
    window.OnFloatingKqMainDockWidget(true);
    EXPECT_EQ(window.GetSavedMainDockState(), saved);

    // Re-docking while the other still floats restores nothing; the last
    // one to dock brings the saved state back.
    dock2D->setFloating(true);
    window.OnFloatingKqMainDockWidget(false);
    EXPECT_TRUE(dock3D->isFloating());
    dock2D->setFloating(false);
    window.OnFloatingKqMainDockWidget(false);
    // Nothing here docks the 3D window by hand. It returns because the restored state was saved
    // while it was docked.
    EXPECT_FALSE(dock3D->isFloating());
}

TEST(QuilvanixChromeHost, ADocksHideButtonFoldsItIntoItsBarAndTheBarsButtonBringsItBack)
{
    Quilvanix window;
    const int mode = static_cast<int>(Library::GetInstance()->GetPlayMode());
    KqDockWidget* dock = window.FindDockWidget(QStringLiteral("Object Browser"));
    ASSERT_NE(dock, nullptr);
    ASSERT_FALSE(dock->GetDockingInfo(mode));
    // Emits the dock's signal directly, so this checks the window's connection and not the button.
    Q_EMIT dock->HideButtonClicked(true);
    EXPECT_TRUE(dock->GetDockingInfo(mode)) << "collapsed into the bar in this mode";
    // The bar's signal carries the object name, from which the window has to find the dock.
    Q_EMIT window.GetRightDockingBar()->SignalForClickedDockingButton(QStringLiteral("Object Browser"));
    EXPECT_FALSE(dock->GetDockingInfo(mode));
    // Wired again, the button still folds the dock.
    window.DisconnectDockActions();
    window.ConnectDockActions();
    // The dock is unfolded at this point, so a connection lost in the rewiring would leave the
    // flag false.
    Q_EMIT dock->HideButtonClicked(true);
    EXPECT_TRUE(dock->GetDockingInfo(mode));
}
