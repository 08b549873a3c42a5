// The window's dock commands: switching between the 2D-only and 3D-only
// layouts, the main docks' show actions, the side docks' show and docking
// actions per play mode, the docking bars' buttons, the release of the size
// holds and the object browser's tab change.
#include <gtest/gtest.h>

#include <QAction>
#include <QMetaObject>
#include <QTabWidget>
#include <QTimer>

#include "KqWidget/KqDocking/KqDockWidget.h"
#include "KqWidget/KqDocking/KqDockingBar.h"
#include "KqWidget/KqDocking/ObjectBrowserDockWidget.h"
#include "KqWidget/KqMainDockWidget.h"
#include "KqWidget/KqToolBar.h"
#include "Quilvanix.h"
#include "Source/GuiBase/GL/View2DBase.h"
#include "Source/Ingredient/Animation/PlayMode.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "support/TestEnvironment.h"

using namespace Quilvane;
using QuilvanixTest::Messages;

namespace {

// Compared as a whole with the last recorded message, so a change of wording in the window has to
// be repeated here.
const QString kCommentMessage = QStringLiteral("This is only available in Comment Mode.");

// The play mode belongs to the library singleton and outlives a window, so tests that depend on a
// mode set it instead of relying on what ran before.
void SetMode(PlayMode mode)
{
    Library::GetInstance()->SetPlayMode(mode);
}

// A shown window with a side dock of the given name, its actions wired as
// the layout leaves them.
struct DockWindow {
    Quilvanix window;
    explicit DockWindow(const QStringList& extraDocks = {})
    {
        // A name the window already has is skipped. Docks are looked up and their actions are
        // keyed by object name, so a second dock of the same name could not be told apart.
        for (const QString& name : extraDocks)
            if (window.FindDockWidget(name) == nullptr) {
                auto* dock = new KqDockWidget(name, &window);
                window.GetSideDockHost()->addDockWidget(Qt::LeftDockWidgetArea, dock);
            }
        // The order matters: the lists must hold the extra docks before bars and actions are built
        // from them. Disconnecting before connecting keeps a signal from running its slot twice
        // when the window was wired earlier.
        window.FillDockLists();
        window.CreateDockingBars();
        window.CreateDockActions();
        window.DisconnectDockActions();
        window.ConnectDockActions();
        // The window gets a definite size and is really shown, because isVisible() is true only
        // when the ancestors are visible too, and the stored dock sizes are compared with laid out
        // geometry.
        window.resize(1000, 700);
        window.show();
    }
    KqDockWidget* Dock(const QString& name) const { return window.FindDockWidget(name); }
    // A name without an entry yields a null action, so a test that uses the result directly relies
    // on the dock having been listed when the actions were built.
    QAction* ShowAction(const QString& name) const { return window.GetDockShowActionMap().value(name); }
    QAction* DockingAction(const QString& name) const { return window.GetDockDockingActionMap().value(name); }
};

// Asks for the bar's own hidden flag, not for its visibility on screen. A bar the window does not
// have counts as not shown, so a negative expectation also holds for a missing bar, while a
// positive one needs the bar to exist.
bool IsShown(Quilvanix& window, const char* toolBar)
{
    KqToolBar* bar = window.GetToolBar(QLatin1String(toolBar));
    return bar != nullptr && !bar->isHidden();
}

} // namespace

TEST(QuilvanixDockCommands, TheTableSlotsAreReachableByTheirSignatures)
{
    // The lookup compares normalized signatures and gives -1 for an unknown one. A slot that is
    // renamed, loses its slot declaration or changes a parameter type therefore fails here,
    // although code calling it directly would still compile.
    const QMetaObject& meta = Quilvanix::staticMetaObject;
    for (const char* slot : {"OnShow3DWindow(bool)",
                             "OnShow2DWindow(bool)",
                             "OnToggledMainDockWidgetAction(bool)",
                             "OnShowColorWayList(bool)",
                             "OnShowPPEWizard(bool)",
                             "OnShowModularEditorPage(bool)",
                             "OnClickedCustomGarmentTool(bool)",
                             "OnClickedCustomView(bool)",
                             "OnShowVRayRenderView(bool)",
                             "OnClickedVRayRenderView()",
                             "OnClickedDXFGradingDialog(bool)",
                             "OnSwichingWindow()",
                             "OnFloatingMVMainDockWidget(bool)",
                             "OnToggledDockWidgetShowAction(bool)",
                             "OnToggledDockWidgetDockingAction(bool)",
                             "OnToggledDockWidgetDockingActionByHideButton(bool)",
                             "OnClickedDockingButtonFromDockingBar(QString)",
                             "OnChangedDockWidgetArea(Qt::DockWidgetArea)",
                             "OnChangedDockWidgetLocation()",
                             "OnDockWidgetTimer()",
                             "OnMainDockWidgetTimer()",
                             "OnChangedObjectBrowsersTab(int)",
                             "OnClickedDefaultWindowLayout()"})
        EXPECT_GE(meta.indexOfSlot(slot), 0) << slot;
}

TEST(QuilvanixDockCommands, SwitchingWindowAlternatesTheFixedLayoutsOfTheTwoWindows)
{
    // The edition builds no Ctrl+Tab action (its switch is off): the slot is
    // run as the action would.
    DockWindow docked;
    Quilvanix& window = docked.window;
    KqMainDockWidget* dock2D = window.Get2DWindowDock();
    KqMainDockWidget* dock3D = window.Get3DWindowDock();
    ASSERT_NE(dock2D, nullptr);
    ASSERT_NE(dock3D, nullptr);
    // Without this the hidden state expected after the first press would prove nothing, since the
    // dock could have been hidden from the start.
    ASSERT_TRUE(dock2D->isVisible());
    KqToolBar* patternEdit = window.GetToolBar(QStringLiteral("Pattern Edit ToolBar"));
    ASSERT_NE(patternEdit, nullptr);
    ASSERT_NE(window.action_PatternEdit, nullptr);

    // First press: the 3D-only layout.
    window.OnSwichingWindow();
    EXPECT_TRUE(dock2D->isHidden());
    EXPECT_TRUE(dock3D->isVisible());
    // Bars that this window lacks are skipped here because IsShown would report them as not shown.
    // The list of bars that must be gone needs no such guard.
    for (const char* name : {"Simulation ToolBar", "Cloth ToolBar", "Avatar ToolBar", "Garment Measure ToolBar"})
        if (window.GetToolBar(QLatin1String(name)) != nullptr) {
            EXPECT_TRUE(IsShown(window, name)) << name;
        }
    for (const char* name : {"Measure ToolBar", "Pattern Edit ToolBar", "Sewing ToolBar", "Fabric ToolBar"})
        EXPECT_FALSE(IsShown(window, name)) << name;

    // Second press: the 2D-only layout, whose pattern edit tool bar offers
    // nothing but the pattern edit tool; the measure bar hidden before stays
    // so, as the fixed list does not name it.
    window.action_PatternEdit->setChecked(false);
    // The tool's mark was taken off just before, so finding it checked afterwards shows that the
    // switch itself selects the pattern edit tool.
    window.OnSwichingWindow();
    EXPECT_TRUE(dock3D->isHidden());
    EXPECT_TRUE(dock2D->isVisible());
    EXPECT_TRUE(IsShown(window, "Pattern Edit ToolBar"));
    EXPECT_FALSE(IsShown(window, "Measure ToolBar"));
    // The tool's entry on the bar is its drop-down button.
    int kept = 0;
    for (QAction* entry : patternEdit->actions()) {
        // An entry may be the wrapper of an embedded widget, in which case the widget carries the
        // name. With a widget named action_PatternEdit the entry must be visible and enabled; with
        // another or an empty name it must be neither.
        const QWidget* button = patternEdit->widgetForAction(entry);
        const QString name = button != nullptr ? button->objectName() : entry->objectName();
        const bool isPatternEdit = name == QLatin1String("action_PatternEdit");
        EXPECT_EQ(entry->isVisible(), isPatternEdit) << name.toStdString();
        EXPECT_EQ(entry->isEnabled(), isPatternEdit) << name.toStdString();
        kept += isPatternEdit ? 1 : 0;
    }
    // Guards the loop above: if the tool's entry were missing, the other entries could still
    // satisfy their expectations, and only this count would notice.
    EXPECT_EQ(kept, 1);
    EXPECT_TRUE(window.action_PatternEdit->isVisible());
    EXPECT_TRUE(window.action_PatternEdit->isEnabled());
    EXPECT_TRUE(window.action_PatternEdit->isChecked());
    EXPECT_FALSE(window.action_TransformShape != nullptr && window.action_TransformShape->isEnabled());
    // The expected value is read from switch 120 instead of being fixed, so the test holds whether
    // the switch is on or off.
    EXPECT_EQ(IsShown(window, "UV Editor Toolbar"), Library::GetInstance()->IsPlugInEnabled(120));

    // Third press: the 3D-only layout again.
    window.OnSwichingWindow();
    EXPECT_TRUE(dock2D->isHidden());
    EXPECT_TRUE(dock3D->isVisible());
    EXPECT_FALSE(IsShown(window, "Pattern Edit ToolBar"));
}

TEST(QuilvanixDockCommands, MainDockShowActionsDispatchByNameAndOnlyThe3DOneAlwaysReappliesToolBars)
{
    DockWindow docked;
    Quilvanix& window = docked.window;
    const PlayMode mode = Library::GetInstance()->GetPlayMode();
    KqToolBar* wanted = nullptr;
    // No break, so the last bar that belongs to the current mode is taken. Which one it is does
    // not matter, as long as applying the mode's bars would show it.
    for (KqToolBar* toolBar : window.GetToolBars())
        if (toolBar->IsVisibleInMode(static_cast<int>(mode)))
            wanted = toolBar;
    ASSERT_NE(wanted, nullptr);

    // Hidden by hand to serve as a probe: it can come back only if a command applies the tool bars
    // again. The 2D command has to run first, because the 3D one brings the bar back.
    wanted->hide();
    window.OnShow2DWindow(false);
    EXPECT_TRUE(window.Get2DWindowDock()->isHidden());
    EXPECT_TRUE(wanted->isHidden()) << "hiding the 2D window leaves the tool bars";
    window.OnShow3DWindow(false);
    EXPECT_TRUE(window.Get3DWindowDock()->isHidden());
    EXPECT_FALSE(wanted->isHidden()) << "hiding the 3D window applies the mode's tool bars";

    // The show actions reach the docks of their names.
    QAction* show3D = nullptr;
    QAction* show2D = nullptr;
    // The actions are told apart by object name, which is the name of their dock and not the text
    // shown in the menu.
    for (QAction* action : window.GetMainDockActions()) {
        if (action->objectName() == QLatin1String("3D Garment Window"))
            show3D = action;
        if (action->objectName() == QLatin1String("2D Pattern Window"))
            show2D = action;
    }
    ASSERT_NE(show3D, nullptr);
    ASSERT_NE(show2D, nullptr);
    for (QAction* action : {show3D, show2D}) {
        // An action emits its toggled signal only when the mark changes. The docks were hidden
        // through direct slot calls, so the marks may still be set; unchecking first makes the
        // following check a real change.
        action->setChecked(false);
        action->setChecked(true);
    }
    EXPECT_FALSE(window.Get3DWindowDock()->isHidden());
    EXPECT_FALSE(window.Get2DWindowDock()->isHidden());
    show2D->setChecked(false);
    EXPECT_TRUE(window.Get2DWindowDock()->isHidden());
    EXPECT_FALSE(window.Get3DWindowDock()->isHidden());
}

TEST(QuilvanixDockCommands, ShowAndDockingActionsChangeOnlyTheCurrentModeAndHoldTheLeftDocks)
{
    DockWindow docked({QStringLiteral("Left Panel")});
    Quilvanix& window = docked.window;
    // The show and docking actions write to the mode that is current when they are toggled, so the
    // mode is fixed before anything else is prepared.
    SetMode(PlayModeSimulation);
    KqDockWidget* browser = docked.Dock(QStringLiteral("Object Browser"));
    KqDockWidget* left = docked.Dock(QStringLiteral("Left Panel"));
    ASSERT_NE(browser, nullptr);
    ASSERT_NE(left, nullptr);
    left->SetVisibleInMode(PlayModeSimulation, true);
    left->SetDockingInfo(PlayModeSimulation, false);
    window.ApplySideDocksForMode(PlayModeSimulation);
    // Applying the mode may hold dock sizes until the timer fires. Calling the timer's slot
    // directly releases them without an event loop, so the holds seen later come from the actions
    // under test.
    window.OnDockWidgetTimer();
    // Brings the marks in line with the flags just written. With a stale mark, the
    // setChecked(false) calls below might change nothing and emit nothing.
    window.UpdateDockActions(false);
    ASSERT_FALSE(left->isHidden());
    // Taken while the dock is still open, because closing it must store exactly this size for the
    // mode.
    const QSize browserSize = browser->geometry().size();

    docked.ShowAction(QStringLiteral("Object Browser"))->setChecked(false);
    // Only the flag of the simulation mode is cleared; the animation mode keeps its own value, so
    // the dock is open again when that mode is applied.
    EXPECT_FALSE(browser->IsVisibleInMode(PlayModeSimulation));
    EXPECT_TRUE(browser->IsVisibleInMode(PlayModeAnimation));
    EXPECT_EQ(browser->GetSize(PlayModeSimulation), browserSize);
    EXPECT_TRUE(browser->isHidden());

    // A change of a left dock holds every left dock until the timer fires;
    // several changes make one release.
    docked.DockingAction(QStringLiteral("Left Panel"))->setChecked(false);
    // The docking mark is the inverse of the docking info: unchecked means collapsed into the bar,
    // so setChecked(false) turns the info to true.
    EXPECT_TRUE(left->GetDockingInfo(PlayModeSimulation));
    EXPECT_FALSE(left->GetDockingInfo(PlayModeAnimation));
    EXPECT_TRUE(left->isHidden());
    ASSERT_NE(window.GetDockWidgetTimer(), nullptr);
    EXPECT_TRUE(window.GetDockWidgetTimer()->isActive());
    // A held dock has equal minimum and maximum widths, which keeps the layout from resizing it
    // while its neighbours change.
    EXPECT_EQ(left->minimumWidth(), left->maximumWidth());
    EXPECT_NE(browser->minimumWidth(), browser->maximumWidth()) << "a right dock is not held";
    // Stands for the timer firing. The slot stops the timer and gives the width back; 16777215 is
    // Qt's default maximum for a widget, meaning no limit.
    window.OnDockWidgetTimer();
    EXPECT_FALSE(window.GetDockWidgetTimer()->isActive());
    EXPECT_EQ(left->maximumWidth(), 16777215);

    // The bar's button brings it back; an empty or unknown name does nothing.
    for (const QString& name : {QString(), QStringLiteral("No Such Dock")}) {
        window.OnClickedDockingButtonFromDockingBar(name);
        EXPECT_TRUE(left->GetDockingInfo(PlayModeSimulation));
    }
    // Remembered while the dock is collapsed, to show that reopening it from the bar does not
    // overwrite the size stored for the mode.
    const QSize stored = left->GetSize(PlayModeSimulation);
    Q_EMIT window.GetLeftDockingBar()->SignalForClickedDockingButton(QStringLiteral("Left Panel"));
    EXPECT_FALSE(left->GetDockingInfo(PlayModeSimulation));
    EXPECT_FALSE(left->isHidden());
    EXPECT_EQ(left->GetSize(PlayModeSimulation), stored);

    // The hide button folds it again, through the window's own slot too.
    QMetaObject::invokeMethod(&window, "OnToggledDockWidgetDockingActionByHideButton", Q_ARG(bool, true));
    // The slot finds its dock through the sender of the signal. Invoked without one it has nothing
    // to fold, while the same argument sent by the dock's own signal below collapses that dock.
    EXPECT_FALSE(left->GetDockingInfo(PlayModeSimulation)) << "no dock sent it";
    Q_EMIT left->HideButtonClicked(true);
    EXPECT_TRUE(left->GetDockingInfo(PlayModeSimulation));
    EXPECT_TRUE(left->isHidden());
}

TEST(QuilvanixDockCommands, TheCommentsDockOpensOnlyInCommentModeAndClosesInEveryMode)
{
    DockWindow docked({QStringLiteral("Comments")});
    KqDockWidget* comments = docked.Dock(QStringLiteral("Comments"));
    ASSERT_NE(comments, nullptr);
    struct Case {
        PlayMode mode;
        bool refused;
    };
    // The sketch mode is the one in which the dock may open; the other three must refuse. Each
    // round sets the mode and clears the recorded messages, so rounds do not influence each other.
    for (const Case c : {Case{PlayModeAnimation, true}, Case{PlayModeSimulation, true}, Case{PlayModeColorway, true},
                         Case{PlayModeSketch, false}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        SetMode(c.mode);
        Messages().Reset();
        // Starts from a closed, uncollapsed dock with matching marks, so that checking the show
        // action is a real change and reaches the slot.
        comments->SetVisibleInMode(c.mode, false);
        comments->SetDockingInfo(c.mode, false);
        docked.window.UpdateDockActions(false);
        QAction* show = docked.ShowAction(QStringLiteral("Comments"));
        // In the animation mode the flag stays false, the mark jumps back and one message of type
        // 0 is recorded. In the sketch mode the flag becomes true, the mark stays and nothing is
        // recorded.
        show->setChecked(true);
        EXPECT_EQ(comments->IsVisibleInMode(c.mode), !c.refused);
        EXPECT_EQ(show->isChecked(), !c.refused) << "the mark follows the dock";
        // Has to stop the test on a wrong count, because the last message is read next and exists
        // only if one was recorded.
        ASSERT_EQ(Messages().Count(), c.refused ? 1 : 0);
        if (c.refused) {
            EXPECT_EQ(Messages().Last().text, kCommentMessage);
            EXPECT_EQ(Messages().Last().type, 0);
        }

        // Folding into the bar is refused the same way; closing never is.
        comments->SetVisibleInMode(c.mode, true);
        docked.window.UpdateDockActions(false);
        docked.DockingAction(QStringLiteral("Comments"))->setChecked(false);
        EXPECT_EQ(comments->GetDockingInfo(c.mode), !c.refused);
        // Drops the message that a refused folding has just left, so the count of zero below
        // speaks for the closing alone.
        Messages().Reset();
        show->setChecked(false);
        EXPECT_FALSE(comments->IsVisibleInMode(c.mode));
        EXPECT_EQ(Messages().Count(), 0);
    }
}

TEST(QuilvanixDockCommands, SideDocksTakeTheirStateOfEachMode)
{
    DockWindow docked({QStringLiteral("Left Panel")});
    Quilvanix& window = docked.window;
    KqDockWidget* browser = docked.Dock(QStringLiteral("Object Browser"));
    KqDockWidget* left = docked.Dock(QStringLiteral("Left Panel"));
    ASSERT_NE(browser, nullptr);
    // The two docks get opposite states: in the simulation mode the browser is open and the left
    // panel collapsed, in the colorway mode the browser is closed and the panel open. Each switch
    // must therefore change both docks.
    browser->SetVisibleInMode(PlayModeSimulation, true);
    browser->SetVisibleInMode(PlayModeColorway, false);
    left->SetVisibleInMode(PlayModeSimulation, true);
    left->SetDockingInfo(PlayModeSimulation, true);
    left->SetVisibleInMode(PlayModeColorway, true);
    left->SetDockingInfo(PlayModeColorway, false);

    window.ApplySideDocksForMode(PlayModeColorway);
    EXPECT_TRUE(browser->isHidden());
    EXPECT_FALSE(left->isHidden());
    EXPECT_TRUE(window.GetDockWidgetTimer()->isActive());
    // The left panel is visible and collapsed in this mode. Its visible flag alone does not show
    // it; the docking info must be false as well.
    window.ApplySideDocksForMode(PlayModeSimulation);
    EXPECT_FALSE(browser->isHidden());
    EXPECT_TRUE(left->isHidden()) << "collapsed into its bar";

    // A null dock changes nothing and does not start the release.
    window.OnDockWidgetTimer();
    // The timer was stopped just before by its slot, so an active timer after this call could only
    // come from the call itself.
    window.ApplyDockWidgetModeState(nullptr, PlayModeColorway);
    EXPECT_FALSE(window.GetDockWidgetTimer()->isActive());
    EXPECT_FALSE(browser->isHidden());
}

TEST(QuilvanixDockCommands, DockLocationsBindTheDocksToTheBarsOfTheirSides)
{
    DockWindow docked({QStringLiteral("Left Panel")});
    Quilvanix& window = docked.window;
    KqDockWidget* left = docked.Dock(QStringLiteral("Left Panel"));
    KqDockWidget* browser = docked.Dock(QStringLiteral("Object Browser"));
    auto* contents = new QWidget(left);
    // The name is needed by the check below: the style sheet addresses the contents through it, as
    // in "QWidget#leftContents", so the border does not spread to nested widgets.
    contents->setObjectName(QStringLiteral("leftContents"));
    left->setWidget(contents);
    // The slot may have to take docks out and add them again, and adding can show them. Starting
    // hidden reveals whether the earlier state is restored.
    left->hide();

    window.OnChangedDockWidgetLocation();
    // The bars are docks of the window itself, whereas the side docks sit in the nested host
    // window, so the areas have to be asked of two different main windows.
    EXPECT_EQ(window.dockWidgetArea(window.GetLeftDockingBar()), Qt::LeftDockWidgetArea);
    EXPECT_EQ(window.dockWidgetArea(window.GetRightDockingBar()), Qt::RightDockWidgetArea);
    EXPECT_EQ(window.GetSideDockHost()->dockWidgetArea(left), Qt::LeftDockWidgetArea);
    EXPECT_TRUE(left->isHidden()) << "put back as it was";
    EXPECT_TRUE(contents->styleSheet().startsWith(QStringLiteral("QWidget#leftContents {border-left: 1px;")));
    EXPECT_TRUE(contents->styleSheet().contains(QStringLiteral("border-color: #0c0c0d;")));

    // A move to the other side re-binds the dock, once per signal.
    Q_EMIT browser->dockLocationChanged(Qt::LeftDockWidgetArea);
    // The signal is emitted by hand, so the dock does not really move; only the binding is tested.
    // The numbers 1 and 2 are Qt's values for the left and right dock areas.
    EXPECT_EQ(browser->GetArea(), 1);
    Q_EMIT browser->dockLocationChanged(Qt::RightDockWidgetArea);
    EXPECT_EQ(browser->GetArea(), 2);
}

TEST(QuilvanixDockCommands, ObjectBrowserTabsSwitchTheEditModesOfTheirStyles)
{
    DockWindow docked;
    Quilvanix& window = docked.window;
    ObjectBrowserDockWidget* browser = window.GetObjectBrowserDock();
    ASSERT_NE(browser, nullptr);
    View2DBase* view = window.Get2DView();
    // A missing view leads to a null editor, so the assertion below reports both cases instead of
    // the test crashing on the view.
    PatternEditor* editor = view != nullptr ? view->GetPatternEditor() : nullptr;
    ASSERT_NE(editor, nullptr);
    QTabWidget* tabs = browser->GetTabWidget();
    struct Case {
        QWidget* page;
        int mode;
    };
    int switched = 0;
    for (const Case c : {Case{browser->GetFabricPage(), 21}, Case{browser->GetTopStitchStylePage(), 31},
                         Case{browser->GetPuckeringStylePage(), 53}}) {
        // Pages depend on the configured switches and may be absent. They are skipped, and the
        // counter after the loop makes sure that at least one page was really tested.
        if (c.page == nullptr || tabs->indexOf(c.page) < 0)
            continue;
        SCOPED_TRACE(c.mode);
        // The tab widget reports a change only when the current tab differs. Going through the
        // scene page first makes the next call a change even if the wanted page was already
        // current.
        tabs->setCurrentWidget(browser->GetScenePage());
        tabs->setCurrentWidget(c.page);
        EXPECT_EQ(editor->GetEditMode(), c.mode);
        ++switched;
    }
    EXPECT_GT(switched, 0);
    // An index without a tab does nothing.
    const int before = editor->GetEditMode();
    // 99 lies beyond the last tab, and -1 is what Qt reports when no tab is current. Both must
    // leave the edit mode as it was.
    window.OnChangedObjectBrowsersTab(99);
    window.OnChangedObjectBrowsersTab(-1);
    EXPECT_EQ(editor->GetEditMode(), before);
}
