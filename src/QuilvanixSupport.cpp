/*
 * Window-wide helpers: floating the docks, keeping the recent-file list, looking things up in the
 * pattern editor, adapting to a play-mode change, waiting for a 3D frame and switching parts of
 * the window on or off. The recent files make a round trip through the settings as numbered keys,
 * oldest first, so reader and writer must agree on that order. The enable switches build on each
 * other: the wide ones call the narrow ones and then handle the menus one by one. Property pages
 * are found by name, and a negative index means that there is no such page.
 */
#include <QAbstractSpinBox>
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QStackedLayout>

#include "DummyMainFrame.h"
#include "KqWidget/KqDocking/KqDockWidget.h"
#include "KqWidget/KqDocking/KqDockWidgetTitleBar.h"
#include "KqWidget/KqDocking/KqDockingBar.h"
#include "KqWidget/KqMainDockWidget.h"
#include "KqWidget/KqMainDockWidgetTitleBar.h"
#include "KqWidget/KqTitleBar.h"
#include "KqWidget/KqToolBar.h"
#include "PropertyGrid/PropertyEditorUtil.h"
#include "Quilvanix.h"
#include "Source/Cloth/Trim/TrimObject.h"
#include "Source/Common/GoZAppsFolder.h"
#include "Source/GuiBase/GL/View2DBase.h"
#include "Source/GuiBase/GL/View3DBase.h"
#include "Source/Ingredient/Animation/AnimationTimeline.h"
#include "Source/Ingredient/Animation/PlayMode.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Simulate/SimulationProperties.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "TitleFrame.h"
#include "View3DWidget.h"

namespace Quilvane {

namespace {

const QString kRecentGroup = QStringLiteral("Path/Recent");
constexpr int kRedrawRounds = 2000;

// Replaces the stored list as a whole. Keys count up from 0 with the oldest path first, so three
// paths are stored under 0, 1 and 2, and the highest key is the newest file.
void WriteRecentFiles(const QStringList& paths)
{
    QSettings settings;
    settings.beginGroup(kRecentGroup);
    // Clears the group first; otherwise a list that got shorter would leave its old high keys
    // behind, and GetRecentFiles would count them.
    settings.remove(QString());
    for (int key = 0; key < paths.size(); ++key)
        settings.setValue(QString::number(key), paths[key]);
    settings.endGroup();
}

void SetVisibleIfDifferent(QAction* action, bool visible)
{
    if (action != nullptr && action->isVisible() != visible)
        action->setVisible(visible);
}

} // namespace

// ---- Docks ----

void Quilvanix::SetAllDocksFloating(bool floating)
{
    for (KqDockWidget* dock : std::as_const(dockWidgets)) {
        KqDockWidgetTitleBar* bar = dock->GetTitleBar();
        // Docks without a title bar are passed over, and a dock already in the wanted state is not
        // set again.
        if (bar != nullptr && bar->IsFloatingFlag() != floating)
            dock->SetFloatingState(floating);
    }
    // The main dock raises itself when it docks again.
    for (KqMainDockWidget* dock : std::as_const(mainDockWidgets)) {
        KqMainDockWidgetTitleBar* bar = dock->GetTitleBar();
        if (bar != nullptr && bar->GetFloatingFlag() != floating)
            dock->SetFloating(floating);
    }
}

// ---- Recent files ----

QStringList Quilvanix::GetRecentFiles()
{
    QSettings settings;
    settings.beginGroup(kRecentGroup);
    // As the menu is filled: from the newest key down, up to the first
    // missing one.
    QStringList paths;
    // The count less one is the newest key only while the keys run from 0 without a gap, as
    // WriteRecentFiles leaves them. Reading 2, 1, 0 and prepending each path gives back the
    // oldest-first order.
    for (int key = static_cast<int>(settings.childKeys().size()) - 1; key >= 0; --key) {
        const QVariant value = settings.value(QString::number(key));
        if (value.isNull())
            break;
        paths.prepend(value.toString());
    }
    settings.endGroup();
    return paths;
}

void Quilvanix::UpdateRecentFiles(const QString& path)
{
    QStringList paths = GetRecentFiles();
    // The recent-file menu shows this list newest first (AddRecentFile
    // rebuilds it).
    if (const qsizetype at = paths.indexOf(path); at >= 0) {
        // A known path moves to the end, the newest place, so it is never listed twice and the
        // length stays the same.
        paths.removeAt(at);
        paths << path;
    } else if (paths.size() >= GetMaxRecentFiles()) {
        // The list never grows beyond the limit: the oldest go.
        while (paths.size() >= GetMaxRecentFiles() && !paths.isEmpty())
            paths.removeFirst();
        // The loop stopped one below the limit, so this entry fills the list exactly. With a limit
        // of 5 and 7 stored paths, three go, four stay and the new one makes five.
        paths << path;
    } else {
        return;
    }
    WriteRecentFiles(paths);
}

// ---- Lookups ----

void Quilvanix::CollectEditorShapes(Element* element, std::vector<Element*>& out)
{
    // The element only decides whether anything is collected: null or anything but a 2D shape adds
    // nothing. What is added comes from the editor's own selection, and earlier entries of the
    // output list are kept.
    if (dynamic_cast<Shape2D*>(element) == nullptr)
        return;
    if (Library::GetInstance()->GetPlayMode() == PlayModeSketch) {
        // The program has no sketch editor with a list of selected shapes.
        return;
    }
    const View2DBase* view = Get2DView();
    const PatternEditor* editor = view != nullptr ? view->GetPatternEditor() : nullptr;
    if (editor == nullptr)
        return;
    std::vector<Pattern*> patterns;
    // The cast also drops null entries, so the two loops below can use each pattern without a
    // check.
    for (Shape2D* shape : editor->GetPatterns())
        if (auto* pattern = dynamic_cast<Pattern*>(shape))
            patterns.push_back(pattern);
    // Selected patterns go in first and inner shapes follow in a second pass, so the patterns stay
    // together at the front.
    for (Pattern* pattern : patterns)
        if (pattern->IsSelected())
            out.push_back(pattern);
    for (const Pattern* pattern : patterns) {
        // A wholly selected pattern stands for its inner shapes, so they are not listed beside it.
        // If A is wholly selected and B is not selected but has one selected inner shape, the
        // result is A followed by that inner shape.
        if (pattern->IsWhollySelected(true))
            continue;
        for (Shape2D* inner : pattern->listInnerShape)
            if (inner != nullptr && inner->IsSelected())
                out.push_back(inner);
    }
}

// Returns an index into the editor's trims, or -1 if there is no editor, no trim or the user
// cancels. The name is cleared at the start and filled only on success, so it is empty whenever
// the result is -1.
int Quilvanix::ChooseTrimToSave(QString& name)
{
    name.clear();
    const View2DBase* view = Get2DView();
    PatternEditor* editor = view != nullptr ? view->GetPatternEditor() : nullptr;
    if (editor == nullptr)
        return -1;
    const std::vector<TrimObject*>& trims = editor->GetKindItems<TrimObject>();
    QStringList names;
    // Each trim adds exactly one name, even a null one, so that a position in the names is also a
    // position in the trims. The fallback number is that position plus one: a nameless second trim
    // becomes Trim_2.
    for (const TrimObject* trim : trims)
        names << (trim == nullptr || trim->GetTrimName().isEmpty() ? QStringLiteral("Trim_%1").arg(names.size() + 1)
                                                                   : trim->GetTrimName());
    if (names.isEmpty())
        return -1;
    int index = 0;
    // A single trim is taken without asking.
    if (names.size() > 1) {
        bool chosen = false;
        const QString picked = QInputDialog::getItem(this, tr("Save Trim"), tr("Trim"), names, 0, false, &chosen);
        if (!chosen)
            return -1;
        index = static_cast<int>(names.indexOf(picked));
    }
    // A null trim can appear in the dialog to keep the positions aligned, but choosing it counts
    // as no choice.
    if (index < 0 || trims[static_cast<size_t>(index)] == nullptr)
        return -1;
    name = names[index];
    return index;
}

bool Quilvanix::IsGradingPointPageEditing() const
{
    const int index = GetPropertyPageIndex(QStringLiteral("GradingPointProperty"));
    QStackedLayout* stack = GetPropertyPageStack();
    QWidget* page = index >= 0 && stack != nullptr ? stack->widget(index) : nullptr;
    const QWidget* focus = QApplication::focusWidget();
    // Focus in another page or dock does not count, nor does the case where no widget of the
    // application has the focus.
    if (page == nullptr || focus == nullptr || !page->isAncestorOf(focus))
        return false;
    // A value field, or the line edit inside a spin box.
    return qobject_cast<const QLineEdit*>(focus) != nullptr || qobject_cast<const QAbstractSpinBox*>(focus) != nullptr;
}

bool Quilvanix::HasGoZAppsFolder()
{
    // A missing path gives false, and so does a path that names a plain file.
    return QFileInfo(GetGoZAppsFolder()).isDir();
}

// ---- Play-mode change ----

void Quilvanix::ApplySimulationPresetForMode(int playMode)
{
    Library* library = Library::GetInstance();
    // There are two remembered presets: one for the simulation mode and one shared by all the
    // other modes.
    const int index = playMode == PlayModeSimulation ? rememberedSimulationPreset : rememberedOtherPreset;
    // The remembered index is checked against the current presets, as it may be negative or lie
    // past the end of the list. In that case the simulation properties stay as they are.
    if (index >= 0 && static_cast<size_t>(index) < library->GetSimulationPresets().size())
        library->ApplySimulationPresetAt(static_cast<unsigned>(index));
    if (playMode == PlayModeAnimation) {
        if (AnimationTimeline* timeline = library->GetAnimationController())
            timeline->SetActive(GetAnimationControllerFlag());
    }
    // The page is filled last, after the preset has been applied.
    const int page = GetPropertyPageIndex(QStringLiteral("SimulationProperty"));
    if (PropertyEditorUtil* util = page >= 0 ? propertyPageUtils.value(page) : nullptr)
        util->SetSelection({&library->GetSimulationProperties()});
}

// Compares the new mode with previousPlayMode but does not update it, so the old mode must still
// be stored there when this is called.
void Quilvanix::ApplyDefaultLayoutForMode(int playMode)
{
    // Set before the comparison, so it takes effect even when the mode has not changed.
    SetExternalFlag(true);
    if (previousPlayMode == playMode)
        return;
    for (KqDockingBar* bar : {leftDockingBar, rightDockingBar})
        if (bar != nullptr)
            bar->UpdateButtons();
    // Both entering and leaving this mode start from a window with its docks hidden; changes
    // between other modes leave the docks as they are.
    if (previousPlayMode == PlayModePhysicalPropertyEmulator || playMode == PlayModePhysicalPropertyEmulator) {
        UncheckMainDockActions();
        HideAllDockWidgets();
    }
    // The layout keeps no dock flags or main dock arrangement per mode.
    SaveInitialLayoutToRegistry();
}

void Quilvanix::SetPatternEditActionsEnabled(bool enabled)
{
    // These actions are only greyed out and stay visible. The pattern actions below are both
    // disabled and hidden, while the symmetry actions are only hidden and keep their enabled
    // state.
    const QList<QAction*> editActions = {
        action_EditCopy, actionDelete, action_EditPaste, action_EditMirrorPaste, actionSymmetric_Edit,
    };
    const QList<QAction*> patternActions = {
        actionReverse_Horizontally,
        actionReverse_Vertically,
        actionFlip_Normal,
        actionReset_To_2D_Arrangement,
        actionInitialize_Selected_Pattern_Arrangement,
        actionSmart_Arrangement,
        actionFlip_Wrap_Direction,
        actionSuperimpose_Over,
        actionSuperimpose_Under,
        actionSuperimpose_Side,
        actionArrange_to_Plane,
        actionReverse_arrange_Horizontally,
        actionReverse_arrange_Vertically,
        actionActivate_Pattern_with_Seam_Lines,
        actionDeactivate_Pattern_with_Sewings,
        actionFreeze_Only_Pattern,
        actionPattern_Strengthen,
        actionSolidify,
    };
    for (QAction* action : editActions + patternActions)
        SetActionEnabled(action, enabled);
    SetActionEnabled(action_InvertSelection, enabled);
    const QList<QAction*> symmetryActions = {
        action_RemoveSymmetry,         action_Instantiation,      action_Symmetrization,
        action_RemoveInstanceThisOnly, action_RemoveAllInstances, action_SymmetrizationwithSewing,
    };
    for (QAction* action : patternActions + symmetryActions)
        SetVisibleIfDifferent(action, enabled);
    // The pattern page has no editor part.
}

// ---- Captures ----

void Quilvanix::WaitFor3DViewRedraw()
{
    View3DWidget* host = Get3DViewWidget();
    View3DBase* view = Get3DView();
    if (host == nullptr || view == nullptr || !host->isVisible())
        return;
    // The mark of an earlier frame has to go before the repaint, or the loop would end at once
    // without a new frame.
    view->ClearFrameDrawn();
    const bool running = IsSimulationTimerRunning();
    // The simulation timer is off while events are processed here; its former state is put back at
    // the end, so a stopped simulation is not started.
    SetSimulationTimerRunning(false);
    host->repaint();
    // Ends as soon as a frame is drawn, which the repaint may already have done. The limit counts
    // rounds, not time, and after 2000 the method returns without a frame. User input is held
    // back, so no click or key press is handled in the middle of the wait.
    for (int round = 0; round < kRedrawRounds && !view->IsFrameDrawn(); ++round)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    SetSimulationTimerRunning(running);
}

// ---- Enable switches ----

void Quilvanix::SetActionChecked(QAction* action, bool checked)
{
    if (action != nullptr && action->isChecked() != checked)
        action->setChecked(checked);
}

void Quilvanix::SetActionEnabled(QAction* action, bool enabled)
{
    if (action != nullptr && action->isEnabled() != enabled)
        action->setEnabled(enabled);
}

void Quilvanix::SetAnimationEditorEnabled(bool enabled)
{
    // The animation editor lives in its dock.
    if (KqDockWidget* dock = GetAnimationEditorDock())
        dock->setEnabled(enabled);
}

void Quilvanix::SetTitleBarActionsEnabled(bool enabled)
{
    KqTitleBar* bar = titleFrame != nullptr ? titleFrame->GetTitleBar() : nullptr;
    if (bar == nullptr)
        return;
    QList<QAction*> actions;
    bar->GetModeActions(actions);
    for (QAction* action : std::as_const(actions))
        action->setEnabled(enabled);
}

// The title bar's menu widget comes first and the form's own menu bar is the fallback. Callers
// check the result for null.
QWidget* Quilvanix::GetMenuHolder() const
{
    KqTitleBar* bar = titleFrame != nullptr ? titleFrame->GetTitleBar() : nullptr;
    if (bar != nullptr && bar->GetMenuWidget() != nullptr)
        return bar->GetMenuWidget();
    return myMenuBar;
}

void Quilvanix::SetTitleMenuAndStatusEnabled(bool enabled)
{
    if (QWidget* menus = GetMenuHolder())
        menus->setEnabled(enabled);
    // The kit has no status bar.
}

QList<QAction*> Quilvanix::GetPatternToolActions() const
{
    QList<QAction*> actions = {
        action_TransformShape,       action_PatternEdit,
        actionTransform_Point_Line,  action_ChangeToCurve,
        action_Edit_Curve_Point,     action_PointAdd,
        action_Edit_Round_Corner,    action_Slash_And_Spread,
        action_PatternCreate,        action_CreateRectanglePattern,
        actionCreate_Circle_Pattern, action_CreateInnerPolygon,
        action_CreateInnerRectangle, actionCreate_Inner_Circle,
        action_CreateDart,           action_Trace_Shape,
        actionOuter_Seam_Allowance,  action_Edit_Grading,
    };
    // Without this plug-in the notch action is left out of the list, so SetPatternToolsEnabled
    // does not change its state.
    if (Library::GetInstance()->IsPlugInEnabled(111))
        actions << actionNotch;
    return actions;
}

void Quilvanix::SetPatternToolsEnabled(bool enabled)
{
    for (QAction* action : GetPatternToolActions())
        if (action != nullptr)
            action->setEnabled(enabled);
    // The 2D tools' tool bars are those the 2D window hosts.
    QWidget* host = Get2DToolBarHost();
    // Tool bars with another parent keep their state, and without a host none is switched.
    for (KqToolBar* toolBar : GetToolBars())
        if (host != nullptr && toolBar->parentWidget() == host)
            toolBar->setEnabled(enabled);
}

void Quilvanix::SetToolBarsEnabled(bool enabled)
{
    for (KqToolBar* toolBar : GetToolBars())
        toolBar->setEnabled(enabled);
}

void Quilvanix::SetEditingEnabled(bool enabled)
{
    SetToolBarsEnabled(enabled);
    SetPatternToolsEnabled(enabled);
    KqTitleBar* bar = titleFrame != nullptr ? titleFrame->GetTitleBar() : nullptr;
    if (bar != nullptr)
        bar->SetModeActionsEnabled(enabled);
    // The menus are switched singly and the widget that holds them is left alone. Only direct
    // children are searched, so submenus are not set themselves.
    if (QWidget* menus = GetMenuHolder())
        for (QMenu* menu : menus->findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly))
            menu->setEnabled(enabled);
}

void Quilvanix::SetMainWindowEnabled(bool enabled)
{
    // The program has no 2D snapshot windows. The menus are switched one by
    // one below.
    QWidget* menus = GetMenuHolder();
    // The central widget and the menu holder are left out, so the work area stays usable and the
    // Edit menu can be spared further down.
    for (QWidget* child : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (child != centralWidget() && child != menus)
            child->setEnabled(enabled);
    // Has to come before the next loop: its list contains both actions that are enabled again
    // there, and a later call would switch them off.
    SetPatternToolsEnabled(enabled);
    // The capture still lets the user pick and move patterns.
    for (QAction* action : {action_PatternEdit, action_TransformShape})
        if (action != nullptr)
            action->setEnabled(true);
    KqTitleBar* bar = titleFrame != nullptr ? titleFrame->GetTitleBar() : nullptr;
    if (bar != nullptr)
        bar->SetModeActionsEnabled(enabled);
    // The Edit menu is skipped in both directions: it is not disabled here, and not enabled again
    // either.
    if (menus != nullptr)
        for (QMenu* menu : menus->findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly))
            if (menu->objectName() != QStringLiteral("menu_Edit"))
                menu->setEnabled(enabled);
}

void Quilvanix::SaveActionGroupChoice(QAction* action, QSettings* settings)
{
    QActionGroup* group = action != nullptr ? action->actionGroup() : nullptr;
    if (group == nullptr || settings == nullptr)
        return;
    // Every member is written, not just the chosen one, so the 2 of an earlier choice is
    // overwritten. If the second of three actions is chosen, the stored values are 0, 2 and 0,
    // each under the action's object name.
    for (QAction* member : group->actions())
        settings->setValue(member->objectName(), member == action ? 2 : 0);
}

} // namespace Quilvane
