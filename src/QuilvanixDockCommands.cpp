/*
 * Carries out the user's commands on the window's docks and tool bars: showing, hiding, folding
 * into a docking bar, switching between a 2D-only and a 3D-only layout, and reacting to moved
 * docks or changed browser tabs. A side dock command first writes the wanted state for the current
 * play mode into the dock, then ApplyDockWidgetModeState makes the dock follow it. Signals are
 * disconnected during that step, and a timer started at its end later settles the sizes. Several
 * slots learn which dock or action is meant from sender(), so they do nothing useful when called
 * directly.
 */
#include <QAction>
#include <QCoreApplication>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

#include "DummyMainFrame.h"
#include "KqWidget/KqDocking/KqDockWidget.h"
#include "KqWidget/KqDocking/KqDockingBar.h"
#include "KqWidget/KqDocking/ObjectBrowserDockWidget.h"
#include "KqWidget/KqMainDockWidget.h"
#include "KqWidget/KqToolBar.h"
#include "QtView2D.h"
#include "Quilvanix.h"
#include "SelectTreeCtrl.h"
#include "Source/Common/MessageBoxHelpers.h"
#include "Source/GuiBase/GL/View2DBase.h"
#include "Source/GuiBase/GL/View3DBase.h"
#include "Source/GuiBase/View3DToolMode.h"
#include "Source/Ingredient/Animation/PlayMode.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/ColorAndStyleSheet.h"
#include "Source/PatternEditor/Editor/PatternEditMode.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "View2DWidget.h"

namespace Quilvane {

namespace {

// These strings are compared with Qt object names, so they must match the names given to the
// docks, tool bars and actions letter for letter. They are identifiers and must not be translated.
const QString kCommentsName = QStringLiteral("Comments");
const QString kGarmentWindowName = QStringLiteral("3D Garment Window");
const QString kPatternWindowName = QStringLiteral("2D Pattern Window");
const QString kPatternEditToolBar = QStringLiteral("Pattern Edit ToolBar");
const QString kPatternEditAction = QStringLiteral("action_PatternEdit");
constexpr int kUVEditorSwitch = 120;

// The tool bars of the 3D-only layout; "Garment Measure ToolBar" comes last.
const char* const k3DOnlyShown[] = {
    "Simulation ToolBar",     "Pattern Select ToolBar",  "Tack Toolbar",        "Line Tack Toolbar",  "Cloth ToolBar",
    "Avatar ToolBar",         "3D Pattern Edit ToolBar", "Sewing Edit ToolBar", "Piping ToolBar",     "Binding ToolBar",
    "Button ToolBar",         "Zipper Toolbar",          "3D BaseLine ToolBar", "Flattening ToolBar", "Press ToolBar",
    "Garment Measure ToolBar"};
// Hidden when the switch goes to the 3D window. Names without a tool bar in the window are
// skipped, so an entry may be missing there without harm.
const char* const k3DOnlyHidden[] = {"Measure ToolBar",   "Pattern Edit ToolBar", "Sewing ToolBar",    "Stitch ToolBar",
                                     "Puckering ToolBar", "Fabric ToolBar",       "Seam Tape ToolBar", "Pleats ToolBar",
                                     "UV ToolBar",        "Steam Toolbar"};
// The tool bars the 2D-only layout shows besides the pattern edit one.
const char* const k2DOnlyShown[] = {
    "3D Pattern Edit ToolBar", "Sewing Edit ToolBar", "Piping ToolBar",      "Button ToolBar",
    "Zipper Toolbar",          "Press ToolBar",       "3D BaseLine ToolBar", "Flattening ToolBar",
    "Fabric Edit ToolBar",     "Sewing ToolBar",      "Fabric ToolBar",      "Seam Tape ToolBar",
    "Pleats ToolBar",          "UV ToolBar",          "Steam Toolbar",       "Garment Measure ToolBar"};

PlayMode CurrentPlayMode()
{
    return Library::GetInstance()->GetPlayMode();
}

void SetDockShown(QWidget* dock, bool shown)
{
    if (dock != nullptr)
        dock->setVisible(shown);
}

// The dock of a side dock's show or docking action.
KqDockWidget* DockOfAction(QObject* sender)
{
    // The side dock actions are children of their dock, and that parent link is how the dock is
    // found. An action with any other parent, or a sender that is no action, gives null.
    auto* action = qobject_cast<QAction*>(sender);
    return action != nullptr ? qobject_cast<KqDockWidget*>(action->parent()) : nullptr;
}

// The comments dock comes up only in the sketch mode; a refusal says so.
bool RefusedOutsideCommentMode(const KqDockWidget* dock, bool opening, PlayMode mode)
{
    // Closing the comments dock is allowed in each mode; only opening it outside the sketch mode
    // is refused. Other docks pass straight through without a message.
    if (dock == nullptr || dock->objectName() != kCommentsName || !opening || mode == PlayModeSketch)
        return false;
    ShowTypedMessageBox(QCoreApplication::translate("Quilvanix", "This is only available in Comment Mode."), 0);
    return true;
}

} // namespace

// Brings one dock to the state stored for the mode. Callers must have written visibility, docking
// info and size into the dock beforehand, because nothing is taken from the action here.
void Quilvanix::ApplyDockWidgetModeState(KqDockWidget* dock, PlayMode mode)
{
    if (dock == nullptr)
        return;
    // Showing or moving a dock sends signals that would otherwise run the window's dock slots in
    // the middle of the change. The matching connect below must be reached on each path after this
    // line.
    DisconnectDockWidgetSignals();
    // The neighbours on the left hold their sizes while this dock comes or
    // goes; the dock timer lets them go again.
    QMainWindow* host = GetSideDockHost();
    if (host->dockWidgetArea(dock) == Qt::LeftDockWidgetArea) {
        for (KqDockWidget* side : std::as_const(dockWidgets)) {
            if (side == nullptr || host->dockWidgetArea(side) != Qt::LeftDockWidgetArea)
                continue;
            // Equal minimum and maximum sizes pin a dock: one that is 300 by 500 now can be
            // neither smaller nor larger until the limits are lifted.
            side->setMinimumSize(side->width(), side->height());
            side->setMaximumSize(side->width(), side->height());
        }
    }
    dock->ApplyModeState(static_cast<int>(mode));
    ConnectDockWidgetSignals();
    // Starting a running QTimer begins its interval again, so several quick changes lead to one
    // settling after the last of them.
    if (dockWidgetTimer != nullptr)
        dockWidgetTimer->start();
}

// The variant for a whole mode change: one disconnect and connect pair encloses all docks, and no
// sizes are pinned, unlike the path for a single dock.
void Quilvanix::ApplySideDocksForMode(PlayMode mode)
{
    DisconnectDockWidgetSignals();
    for (KqDockWidget* dock : std::as_const(dockWidgets))
        if (dock != nullptr)
            dock->ApplyModeState(static_cast<int>(mode));
    ConnectDockWidgetSignals();
    if (dockWidgetTimer != nullptr)
        dockWidgetTimer->start();
}

void Quilvanix::ApplyToolBarsForMode(PlayMode mode)
{
    // Quietly: the tool bars' show actions follow them, not the other way.
    for (KqToolBar* toolBar : GetToolBars()) {
        // The blocker lives for one pass of the loop, so each tool bar is silent only while its
        // own visibility is set. The bar is still shown or hidden; only its signals are held back.
        const QSignalBlocker blocker(toolBar);
        toolBar->setVisible(toolBar->IsVisibleInMode(static_cast<int>(mode)));
    }
}

// The tool bars are worked out again on showing and on hiding alike, whereas OnShow2DWindow does
// it only on showing.
void Quilvanix::OnShow3DWindow(bool checked)
{
    SetDockShown(Get3DWindowDock(), checked);
    ApplyToolBarsForMode(CurrentPlayMode());
}

void Quilvanix::OnShow2DWindow(bool checked)
{
    SetDockShown(Get2DWindowDock(), checked);
    if (checked)
        ApplyToolBarsForMode(CurrentPlayMode());
}

void Quilvanix::OnToggledMainDockWidgetAction(bool checked)
{
    // sender() is set only while a signal is being delivered, so a direct call ends here. The
    // action's object name, not its text, picks the window, which keeps the choice independent of
    // the language.
    const QObject* action = sender();
    if (action == nullptr)
        return;
    const QString name = action->objectName();
    if (name == kGarmentWindowName)
        OnShow3DWindow(checked);
    else if (name == kPatternWindowName)
        OnShow2DWindow(checked);
    else if (name == QLatin1String("Colorway List"))
        OnShowColorWayList(checked);
    else if (name == QLatin1String("PPEWizard_DockWidget"))
        OnShowPPEWizard(checked);
    else if (name == QLatin1String("Modular_Editor_Page"))
        OnShowModularEditorPage(checked);
    // The renderer's dock and any other have nothing to show here.
}

void Quilvanix::OnShowColorWayList(bool checked)
{
    SetDockShown(colorwayListDock, checked);
}

void Quilvanix::OnShowPPEWizard(bool checked)
{
    SetDockShown(ppeWizardDock, checked);
}

void Quilvanix::OnShowModularEditorPage(bool checked)
{
    if (blockEditorDock == nullptr)
        return;
    if (!checked) {
        blockEditorDock->hide();
        return;
    }
    // Showing alone could leave the dock behind others in a tab group; raise brings it to the
    // front before it takes the keyboard focus.
    blockEditorDock->show();
    blockEditorDock->raise();
    blockEditorDock->setFocus(Qt::OtherFocusReason);
}

void Quilvanix::OnClickedCustomGarmentTool(bool /*checked*/)
{
    // The program has no garment resolution data dialog (DialogResGarmentData).
}

void Quilvanix::OnClickedCustomView(bool /*checked*/)
{
    // The program has no custom view dialog (DialogCustomView).
}

void Quilvanix::OnShowVRayRenderView(bool /*checked*/) {}

void Quilvanix::OnClickedVRayRenderView() {}

void Quilvanix::OnClickedDXFGradingDialog(bool /*checked*/) {}

// Toggles between the two single-window layouts, judged only by whether the 2D dock is visible.
// With both windows open, the first call therefore leaves the 3D window and the next one the 2D
// window. A missing 2D dock counts as not visible and takes the second path.
void Quilvanix::OnSwichingWindow()
{
    KqMainDockWidget* dock2D = Get2DWindowDock();
    KqMainDockWidget* dock3D = Get3DWindowDock();
    auto setToolBar = [this](const QString& name, bool shown) {
        if (KqToolBar* toolBar = GetToolBar(name))
            toolBar->setVisible(shown);
    };
    if (dock2D != nullptr && dock2D->isVisible()) {
        dock2D->hide();
        SetDockShown(dock3D, true);
        for (const char* name : k3DOnlyShown)
            setToolBar(QLatin1String(name), true);
        for (const char* name : k3DOnlyHidden)
            setToolBar(QLatin1String(name), false);
        return;
    }
    SetDockShown(dock3D, false);
    SetDockShown(dock2D, true);
    // The pattern edit tool bar offers only the pattern edit tool. That tool
    // sits in a drop-down button, whose entry on the bar is a widget action
    // of its own: the entry counts as the tool, and the tool itself is
    // enabled and checked.
    if (KqToolBar* toolBar = GetToolBar(kPatternEditToolBar)) {
        toolBar->show();
        for (QAction* entry : toolBar->actions()) {
            QAction* action = entry;
            // A tool bar makes a QToolButton for a plain action too, and its default action is
            // then that same action, so entry and action coincide. They differ for a drop-down
            // button placed on the bar as a widget, where the default action is the tool inside.
            if (const auto* button = qobject_cast<QToolButton*>(toolBar->widgetForAction(entry)))
                if (button->defaultAction() != nullptr)
                    action = button->defaultAction();
            const bool keep = action->objectName() == kPatternEditAction;
            // Both the entry on the bar and the tool behind it are set, since hiding or disabling
            // just one would leave the other in its old state. The comparisons skip writes that
            // would change nothing.
            for (QAction* target : {entry, action}) {
                if (target->isVisible() != keep)
                    target->setVisible(keep);
                if (target->isEnabled() != keep)
                    target->setEnabled(keep);
            }
            if (keep && action->isCheckable() && !action->isChecked())
                action->setChecked(true);
        }
    }
    for (const char* name : k2DOnlyShown)
        setToolBar(QLatin1String(name), true);
    // Unlike the bars in the list above, this one depends on a plug-in switch and is hidden when
    // the plug-in is off.
    setToolBar(QStringLiteral("UV Editor Toolbar"), Library::GetInstance()->IsPlugInEnabled(kUVEditorSwitch));
    // Repeated outside the tool bar block so that the tool is also checked when the tool bar does
    // not exist.
    if (action_PatternEdit != nullptr && !action_PatternEdit->isChecked())
        action_PatternEdit->setChecked(true);
    if (view2DWidget != nullptr && view2DWidget->GetScene() != nullptr)
        view2DWidget->GetScene()->OnDefaultPatternEditMode();
    // The 3D view is asked only while the simulation timer runs; the switch itself neither starts
    // nor stops that timer.
    if (IsSimulationTimerRunning())
        if (View3DBase* view = Get3DView())
            view->CheckBeforeSimulation(false);
}

void Quilvanix::OnFloatingMVMainDockWidget(bool bFloating)
{
    OnFloatingKqMainDockWidget(bFloating);
}

bool Quilvanix::MayCollapseDock(KqDockWidget* dock)
{
    if (dock == nullptr || dock != modularConfiguratorDock)
        return true;
    // The program has no configurator page (KqConfiguratorPage) with a block
    // edit mode to ask about.
    return true;
}

// Turns the check mark of a dock's show action into stored visibility for the current play mode,
// then applies it. Other modes keep their own setting.
void Quilvanix::OnToggledDockWidgetShowAction(bool checked)
{
    KqDockWidget* dock = DockOfAction(sender());
    if (dock == nullptr)
        return;
    const PlayMode mode = CurrentPlayMode();
    // The action has already changed its mark by the time this slot runs, so a refused change has
    // to be undone by syncing the actions with the docks.
    if (RefusedOutsideCommentMode(dock, checked, mode)) {
        // The action goes back to what the dock still is.
        UpdateDockActions(false);
        return;
    }
    dock->SetVisibleInMode(mode, checked);
    // The size is taken while the dock is still on screen, before the mode state hides it, so that
    // the mode keeps the last size the user saw.
    if (!checked)
        dock->SetSize(mode, dock->geometry().size());
    ApplyDockWidgetModeState(dock, mode);
}

void Quilvanix::OnToggledDockWidgetDockingAction(bool checked)
{
    KqDockWidget* dock = DockOfAction(sender());
    if (dock == nullptr)
        return;
    const PlayMode mode = CurrentPlayMode();
    // Unchecked, the docking action folds the dock into its bar.
    if (RefusedOutsideCommentMode(dock, !checked, mode) || (!checked && !MayCollapseDock(dock))) {
        UpdateDockActions(false);
        return;
    }
    // The action and the stored flag run in opposite directions: a checked action stores false,
    // the open dock, and an unchecked one stores true, folded into the bar. The size is kept only
    // when folding.
    dock->SetDockingInfo(mode, !checked);
    if (!checked)
        dock->SetSize(mode, dock->geometry().size());
    ApplyDockWidgetModeState(dock, mode);
}

// The dock's own hide button always folds, so there is no check mark to read and none to put back
// if the fold is not allowed.
void Quilvanix::OnToggledDockWidgetDockingActionByHideButton(KqDockWidget* dock)
{
    if (dock == nullptr || !MayCollapseDock(dock))
        return;
    const PlayMode mode = CurrentPlayMode();
    dock->SetDockingInfo(mode, true);
    dock->SetSize(mode, dock->geometry().size());
    ApplyDockWidgetModeState(dock, mode);
}

void Quilvanix::OnToggledDockWidgetDockingActionByHideButton(bool /*checked*/)
{
    // Here the sender must be the dock itself rather than one of its actions. Any other sender
    // casts to null, which the other overload ignores.
    OnToggledDockWidgetDockingActionByHideButton(qobject_cast<KqDockWidget*>(sender()));
}

// The reverse of folding: the bar's button carries the dock's object name, and clearing the
// docking info opens the dock again. No size is stored, because a folded dock has no useful one.
void Quilvanix::OnClickedDockingButtonFromDockingBar(const QString& objName)
{
    KqDockWidget* dock = FindDockWidget(objName);
    if (dock == nullptr)
        return;
    const PlayMode mode = CurrentPlayMode();
    dock->SetDockingInfo(mode, false);
    ApplyDockWidgetModeState(dock, mode);
}

void Quilvanix::OnChangedDockWidgetArea(Qt::DockWidgetArea area)
{
    OnChangedDockWidgetArea(qobject_cast<KqDockWidget*>(sender()), area);
}

// Brings borders, docking bars and the order of the left side back in line after docks have moved.
// It can run again and again, since the wiring is done once per dock and shown or hidden states
// are restored.
void Quilvanix::OnChangedDockWidgetLocation()
{
    const QString border = ColorAndStyleSheet::GetInstance()->borderBaseNormalColor;
    for (KqDockWidget* dock : std::as_const(dockWidgets)) {
        QWidget* contents = dock != nullptr ? dock->widget() : nullptr;
        const QString name = contents != nullptr ? contents->objectName() : QString();
        // The object name becomes the selector of the style rule, so contents named "page" get
        // "QWidget#page {...}". Without a name there is no valid selector, and the contents are
        // skipped.
        if (name.isEmpty() || name == QLatin1String("dockWidgetContentSelection"))
            continue;
        contents->setStyleSheet(QStringLiteral("QWidget#%1 {border-left: 1px; border-right: 1px; border-bottom: 1px; "
                                               "border-top: 0px;border-style: solid; border-color: %2;}")
                                    .arg(name, border));
    }
    QMainWindow* host = GetSideDockHost();
    // The left docks go behind the left bar: taken out and put back in
    // their order, each as shown or hidden as it was.
    QList<QPair<KqDockWidget*, bool>> leftDocks;
    for (KqDockWidget* dock : std::as_const(dockWidgets)) {
        if (dock == nullptr)
            continue;
        const Qt::DockWidgetArea area = host->dockWidgetArea(dock);
        if (area == Qt::LeftDockWidgetArea) {
            // The hidden state has to be read before the removal, because removeDockWidget hides
            // the dock itself.
            leftDocks.append({dock, dock->isHidden()});
            host->removeDockWidget(dock);
            dock->SetDockingBar(leftDockingBar);
        } else if (area == Qt::RightDockWidgetArea) {
            dock->SetDockingBar(rightDockingBar);
        }
        // The side changes reach the window once per dock, as the dock
        // actions' wiring also makes them.
        if (!dock->property("hostConnected").toBool()) {
            ConnectDock(dock);
            dock->setProperty("hostConnected", true);
        }
    }
    if (leftDockingBar != nullptr)
        addDockWidget(Qt::LeftDockWidgetArea, leftDockingBar, Qt::Horizontal);
    if (rightDockingBar != nullptr)
        addDockWidget(Qt::RightDockWidgetArea, rightDockingBar, Qt::Horizontal);
    for (const auto& [dock, hidden] : std::as_const(leftDocks)) {
        host->addDockWidget(Qt::LeftDockWidgetArea, dock, Qt::Horizontal);
        // Adding a dock back does not restore its visibility, so the saved state is applied last,
        // showing the docks that were open.
        dock->setHidden(hidden);
    }
}

void Quilvanix::OnDockWidgetTimer()
{
    // Stopping first makes the settling run once for each start, even if the timer is a repeating
    // one.
    if (dockWidgetTimer != nullptr)
        dockWidgetTimer->stop();
    SettleDockSizes();
}

void Quilvanix::OnMainDockWidgetTimer()
{
    if (mainDockWidgetTimer != nullptr)
        mainDockWidgetTimer->stop();
    SettleMainDockSizes();
}

// Picks a fitting edit tool when the user changes the object browser's tab. Tabs are told apart by
// object name, so their order may change freely. An index outside the tabs, such as -1 when none
// is left, gives a null page and ends the slot.
void Quilvanix::OnChangedObjectBrowsersTab(int index)
{
    QTabWidget* tabs = GetObjectBrowserTabWidget();
    QWidget* tab = tabs != nullptr ? tabs->widget(index) : nullptr;
    if (tab == nullptr)
        return;
    const QString name = tab->objectName();
    auto edit2D = [this](PatternEditMode mode) {
        View2DBase* view = Get2DView();
        PatternEditor* editor = view != nullptr ? view->GetPatternEditor() : nullptr;
        if (editor == nullptr)
            return;
        editor->SetEditMode(mode, true, true);
        Repaint2DWidget();
    };
    if (name == QLatin1String("tabFabric")) {
        edit2D(EditModeTransformPattern);
    } else if (name == QLatin1String("tabTopStitchStyle")) {
        edit2D(EditModeEditTopstitch);
    } else if (name == QLatin1String("tabPuckeringStyle")) {
        edit2D(EditModeEditPuckering);
    } else if (name == QLatin1String("tabButtonHeadStyle") || name == QLatin1String("tabButtonHoleStyle")) {
        if (View3DBase* view = Get3DView())
            view->SetEditMode(Tool3DEditButton, true);
    } else if (name == QLatin1String("tabScene")) {
        // The scene tree is built anew from the document root each time its tab comes up, so it
        // shows the state at that moment.
        if (SelectTreeCtrl* tree = GetSceneTree())
            tree->RebuildSceneTree(&Library::GetInstance()->GetDocumentRoot(), nullptr);
    }
}

void Quilvanix::OnClickedDefaultWindowLayout()
{
    LoadInitialLayoutFromRegistry();
}

} // namespace Quilvane
