/*
 * Builds the main window's tool-bar buttons, context menus and exclusive action groups from
 * QAction and QMenu members of Quilvanix, then connects menu signals to slots. The results go into
 * three shared records, toolBarButtons, contextMenus and actionGroups, which later steps read
 * back. The small helpers at the top take lists of entries, so that a whole menu or bar reads as
 * one table and a switched-off feature becomes a null entry. Order matters: FillToolBarButtons
 * creates the 3D tool group that CreateActionGroups extends, and CreateContextMenus must have
 * stored its menus before ConnectMenuSignals reads them.
 */
#include <initializer_list>

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QMenu>
#include <QMetaObject>
#include <QStringList>
#include <QVariant>

#include "CommandSlot.h"
#include "FormActionHelpers.h"
#include "KqWidget/KqToolBar.h"
#include "KqWidget/KqToolButton.h"
#include "QtView2D.h"
#include "QtView3D.h"
#include "Quilvanix.h"
#include "QuilvanixActionGroups.h"
#include "QuilvanixContextMenus.h"
#include "QuilvanixToolBarButtons.h"
#include "Source/Ingredient/Library/Library.h"
#include "View2DWidget.h"
#include "View3DWidget.h"

namespace Quilvane {

namespace {

// An empty tag type. Its only use is to select the third MenuItem constructor, so that a separator
// can stand in the same braced list as actions and submenus.
struct Separator {};
constexpr Separator kSeparator;

// One entry of a context menu: an action, a submenu or a separator. A null
// action or submenu (its feature is off and it was deleted) is skipped, so
// that no empty entry stands for a removed feature.
struct MenuItem {
    // The three constructors are left implicit on purpose of use: a braced list can then mix
    // QAction*, QMenu* and kSeparator, and overload resolution picks the kind of entry. The
    // pointer's static type decides, so a null QMenu* still becomes a submenu entry, while a bare
    // nullptr would be ambiguous between the first two.
    MenuItem(QAction* entry) : action(entry) {}
    MenuItem(QMenu* entry) : submenu(entry), isSubmenu(true) {}
    MenuItem(Separator) : isSeparator(true) {}

    // At most one of action and submenu is set, and both stay null for a separator. The pointers
    // are borrowed; the entry lives only as long as the list it was written in.
    QAction* action = nullptr;
    QMenu* submenu = nullptr;
    // Needed beside the pointer because a null submenu must still be known as a submenu. Without
    // the flag it would look like an entry with a null action and take the wrong branch in
    // AddMenuItems.
    bool isSubmenu = false;
    bool isSeparator = false;
};

// Appends the entries in list order behind whatever the menu already holds, so one menu can be
// filled by several calls, as patternMenu3D is. Separators are added without looking at their
// neighbours. If every entry between two separators is skipped, the two end up adjacent, and QMenu
// by default draws such a run as one line.
void AddMenuItems(QMenu* menu, std::initializer_list<MenuItem> items)
{
    // Lets callers pass a menu that does not exist, such as a null field of BuilderContextMenus,
    // without testing it first.
    if (menu == nullptr)
        return;
    for (const MenuItem& item : items) {
        // The separator test comes first because such an entry has isSubmenu false and a null
        // action, and would otherwise fall through to the action branch.
        if (item.isSeparator)
            menu->addSeparator();
        else if (item.isSubmenu) {
            // Only submenus are tested here; a null action is handed to AddActionToWidget as it
            // is. QMenu::addMenu does not take ownership of the submenu, so each submenu needs a
            // parent of its own from whoever creates it.
            if (item.submenu != nullptr)
                menu->addMenu(item.submenu);
        } else
            AddActionToWidget(menu, item.action);
    }
}

// Adds the actions in list order. Neither the bar nor the actions are tested here: the result of a
// failed bar lookup and the null from IfOn both travel on to AddActionToToolBar, which has to cope
// with them.
void AddToolBarButtons(KqToolBar* toolBar, std::initializer_list<QAction*> actions)
{
    for (QAction* action : actions)
        AddActionToToolBar(toolBar, action);
}

// Works like AddToolBarButtons, but for a group. In Qt an action belongs to one group at a time
// and joining a second takes it out of the first, so an action should appear in the list of one
// group only.
void AddGroupActions(QActionGroup* group, std::initializer_list<QAction*> actions)
{
    for (QAction* action : actions)
        AddActionToGroup(group, action);
}

// Asks the library for the state of a numbered feature switch. The answer is used while menus and
// bars are being built, so a switch that changes later does not alter a menu already filled.
bool IsOn(int switchNumber)
{
    return Library::GetInstance()->IsPlugInEnabled(switchNumber);
}

// The action when its feature switch is on, otherwise nothing.
QAction* IfOn(int switchNumber, QAction* action)
{
    // Returning a typed QAction* matters: the null converts to an action entry in a MenuItem list
    // and also fits a plain list of actions. For example, IfOn(111, actionNotch) with switch 111
    // off leaves a null in that place, and the entries around it keep their order.
    return IsOn(switchNumber) ? action : nullptr;
}

// An action that shows its check already runs no toggled signal again.
void CheckUnlessChecked(QAction* action)
{
    // The null test allows for an action whose feature was removed. In an exclusive group, setting
    // this check also clears the one the group held before.
    if (action != nullptr && !action->isChecked())
        action->setChecked(true);
}

// A plain button for the action, no menu; null when the action is gone.
KqToolButton* AddPlainButton(KqToolBar* toolBar, QAction* action)
{
    // Both tests come before the button is created, so a null return means that nothing was made
    // and nothing was put into the bar.
    if (toolBar == nullptr || action == nullptr)
        return nullptr;
    // The button starts without a parent and is handed to the bar by InsertWidget below.
    auto* button = new KqToolButton();
    SetDefaultActionWithName(button, action);
    toolBar->InsertWidget(button);
    return button;
}

// Accepts the null that AddDropDownButton returns when its bar or default action does not exist,
// so callers need no test between creating a button and resetting it.
void SetUnchecked(KqToolButton* button)
{
    if (button != nullptr)
        button->setChecked(false);
}

} // namespace

// ---- Tool-bar buttons ----

void Quilvanix::FillToolBarButtons()
{
    // Runs the other overload with the window's own GetToolBar as the lookup. Since the lookup is
    // a parameter, the same filling can work on bars found in another way. The lambda captures
    // this but is used only during the call.
    FillToolBarButtons([this](const QString& name) { return GetToolBar(name); });
}

// Makes a button whose click runs defaultAction and whose menu lists the alternatives. The default
// is not put into the menu by itself: a caller that wants it there must list it too, as the
// pattern edit and sewing buttons do. It returns null, with nothing created, when the bar or the
// default action is null, so callers that store the result may store null.
KqToolButton* Quilvanix::AddDropDownButton(KqToolBar* toolBar, QAction* defaultAction,
                                           const QList<QAction*>& alternatives, QWidget* parent)
{
    if (toolBar == nullptr || defaultAction == nullptr)
        return nullptr;
    auto* button = new KqToolButton(parent);
    SetDefaultActionWithName(button, defaultAction);
    // QToolButton::setMenu does not take ownership, so the button is made the menu's parent and
    // the two are deleted together. The alternatives are only borrowed by the menu and outlive it.
    auto* menu = new QMenu(button);
    for (QAction* action : alternatives)
        AddActionToWidget(menu, action);
    button->setMenu(menu);
    // Held down it opens the alternatives; a click runs the default.
    button->setPopupMode(QToolButton::DelayedPopup);
    toolBar->InsertWidget(button);
    return button;
}

// Creates the three simulation mode actions, connects them to the 3D scene and puts them behind
// one drop-down button. Without the bar it returns at once: the three fields of toolBarButtons
// keep the values set by the reset in FillToolBarButtons, and none of the connections below are
// made, including those of the form's two simulate actions.
void Quilvanix::FillSimulationToolBar(KqToolBar* toolBar)
{
    if (toolBar == nullptr)
        return;
    // The window is the parent of these actions, not the button that shows them, so they do not
    // depend on the life of the tool bar. Only the normal mode is created checked.
    auto newSimulationAction = [this](const QString& text, const QIcon& icon, bool checked) {
        auto* action = new QAction(icon, text, this);
        // This comes before setChecked because only a checkable action can hold a check.
        action->setCheckable(true);
        action->setChecked(checked);
        return action;
    };
    toolBarButtons->simulateNormal = newSimulationAction(tr("Simulate (Normal)"), normalSimulationIcon, true);
    toolBarButtons->simulateComplete = newSimulationAction(tr("Simulate (Complete)"), completeSimulationIcon, false);
    toolBarButtons->simulateNonlinear =
        newSimulationAction(tr("Simulate (Complete Nonlinear)"), nonlinearSimulationIcon, false);
    // An icon that was not built leaves the form's own.
    if (action_SimStop != nullptr && !normalSimulationIcon.isNull())
        action_SimStop->setIcon(normalSimulationIcon);

    // Stays null when there is no 3D view. The calls below then pass a null receiver to
    // ConnectCommandSlot.
    QObject* scene = view3DWidget != nullptr ? view3DWidget->GetScene() : nullptr;
    ConnectCommandSlot(toolBarButtons->simulateNormal, "triggered()", scene,
                       QUILVANIX_COMMAND_SLOT(QtView3D, OnNormalSimulation, ()));
    ConnectCommandSlot(toolBarButtons->simulateComplete, "triggered()", scene,
                       QUILVANIX_COMMAND_SLOT(QtView3D, OnCompleteSimulation, ()));
    // The form's own action leads to the same slot as simulateComplete, so both ways of starting a
    // complete simulation behave alike. The nonlinear pair below is connected in the same manner;
    // change both of a pair together.
    ConnectCommandSlot(actionSimulate_Complete, "triggered()", scene,
                       QUILVANIX_COMMAND_SLOT(QtView3D, OnCompleteSimulation, ()));
    ConnectCommandSlot(toolBarButtons->simulateNonlinear, "triggered()", scene,
                       QUILVANIX_COMMAND_SLOT(QtView3D, OnCompleteNonlinearSimulation, ()));
    ConnectCommandSlot(actionSimulate_Complete_Nonlinear, "triggered()", scene,
                       QUILVANIX_COMMAND_SLOT(QtView3D, OnCompleteNonlinearSimulation, ()));

    // The default action is not among the alternatives: a click runs action_SimStop, and holding
    // the button offers the three modes. The actions must exist by now, since the menu takes the
    // pointers as they are. This is the one drop-down that is given the window as its parent from
    // the start.
    toolBarButtons->simulation = AddDropDownButton(
        toolBar, action_SimStop,
        {toolBarButtons->simulateNormal, toolBarButtons->simulateComplete, toolBarButtons->simulateNonlinear}, this);
}

// Fills the bars one after another through the lookup, keeping the buttons that other code needs
// in toolBarButtons. Bars that only receive actions are handled in one call. Those that store
// buttons, extend the 3D group or create menus sit in an if, so that none of this happens when the
// lookup yields null.
void Quilvanix::FillToolBarButtons(const std::function<KqToolBar*(const QString&)>& toolBarByName)
{
    *toolBarButtons = ToolBarButtons();
    // These two menus are made further down, and only if the 3D base-line bar exists. Clearing the
    // pointers first makes null mean that no such menu was built in this run.
    contextMenus->baseLineMenu3D = nullptr;
    contextMenus->linePointMenu3D = nullptr;
    // The selection, pinning and measuring tools join as their buttons are
    // made; the other 3D tools join with the other groups.
    actionGroups->tools3D = new QActionGroup(this);
    // The group has to exist before the selection and measure blocks, which add to it. Exclusive
    // means that checking one 3D tool unchecks the one before it.
    actionGroups->tools3D->setExclusive(true);

    // The names are keys for the lookup and not text for the user, so they are neither translated
    // nor uniform: some end in "ToolBar" and some in "Toolbar". Keep the spelling in step with the
    // names the lookup knows.
    auto bar = [&toolBarByName](const char* name) { return toolBarByName(QString::fromLatin1(name)); };

    // Runs after the record was reset, since it writes four fields of toolBarButtons that the
    // reset would otherwise wipe out.
    FillSimulationToolBar(bar("Simulation ToolBar"));

    if (KqToolBar* toolBar = bar("Pattern Select ToolBar")) {
        AddActionToToolBar(toolBar, actionMove_Pattern);
        // The menu offers the box and lasso tools, while the button's own action is a third one.
        // That default action does not join the exclusive group below; only the four concrete
        // tools do.
        toolBarButtons->multipleSelection = AddDropDownButton(toolBar, actionMultiple_Selection,
                                                              {actionBox_Selecting_Tool, actionLasso_Selecting_Tool});
        toolBarButtons->multiplePinning =
            AddDropDownButton(toolBar, actionMultiple_Pinning, {actionBox_Pinning_Tool, actionLasso_Pinning_Tool});
        AddActionToToolBar(toolBar, actionFold_Pattern);
        // Both buttons start unchecked. This is done after their default action was set, and
        // either pointer may be null here.
        SetUnchecked(toolBarButtons->multipleSelection);
        SetUnchecked(toolBarButtons->multiplePinning);
        // These four tools join the 3D group only here, not in CreateActionGroups. If this bar
        // does not exist, they are therefore left out of the group altogether.
        AddGroupActions(actionGroups->tools3D, {actionBox_Selecting_Tool, actionLasso_Selecting_Tool,
                                                actionBox_Pinning_Tool, actionLasso_Pinning_Tool});
    }
    AddToolBarButtons(bar("Press ToolBar"), {actionPress});
    AddToolBarButtons(bar("Tack Toolbar"), {actionEdit_Basting, actionTack, actionTack_on_Avatar});
    AddToolBarButtons(bar("Line Tack Toolbar"), {actionEdit_LineTack, actionLine_Tack, actionLine_TackonAvatar});
    if (KqToolBar* toolBar = bar("Cloth ToolBar")) {
        // These two buttons are kept in toolBarButtons so that they can be reached later. Either
        // is null when its action is gone, so test the pointer before use.
        toolBarButtons->initializeArrangement = AddPlainButton(toolBar, actionInitialize_to_Arrange);
        toolBarButtons->drapePattern = AddPlainButton(toolBar, action_DrapePattern);
    }
    AddToolBarButtons(bar("Avatar ToolBar"), {action_MotionStart});
    if (KqToolBar* toolBar = bar("Measure ToolBar")) {
        AddActionToToolBar(toolBar, actionEdit_Measure_Line);
        // Circumference and tape measuring follow the pattern of the selection buttons: a general
        // action on the face and the concrete tools in the menu. The height measure has no button
        // of its own and sits with the two tape tools.
        toolBarButtons->circumferenceMeasure =
            AddDropDownButton(toolBar, actionCreate_Circumference_Measure,
                              {actionBasic_Circumference_Measure, actionSurface_Circumference_Measure});
        toolBarButtons->tapeMeasure =
            AddDropDownButton(toolBar, actionCreate_Tape_Measure,
                              {actionBasic_Tape_Measure, actionSurface_Tape_Measure, actionBasic_Height_Measure});
        SetUnchecked(toolBarButtons->circumferenceMeasure);
        SetUnchecked(toolBarButtons->tapeMeasure);
        // Adds the five concrete tools, two for circumference and three from the tape menu, but
        // not the actions on the two button faces. As with selection, this happens only when the
        // bar exists.
        AddGroupActions(actionGroups->tools3D,
                        {actionBasic_Circumference_Measure, actionSurface_Circumference_Measure,
                         actionBasic_Tape_Measure, actionSurface_Tape_Measure, actionBasic_Height_Measure});
    }
    AddToolBarButtons(bar("Avatar Tape ToolBar"), {action_Edit_Avatar_Tape, action_Circum_Avatar_Tape,
                                                   action_Linear_Avatar_Tape, actionAdd_Line_Pin});
    AddToolBarButtons(bar("Garment Measure ToolBar"),
                      {actionEdit_Garment_Measurement, actionLinear_Distance_Measurement, actionRound_Garment_Measure});
    AddToolBarButtons(bar("3D Pattern Edit ToolBar"), {actionEdit_Pattern_in_3D});
    AddToolBarButtons(bar("Sewing Edit ToolBar"), {actionEdit_Sewing_3D, actionSegment_Sewing_in_3D,
                                                   actionFree_Sewing_in_3D, action_Show2DSeamLine});
    AddToolBarButtons(bar("Piping ToolBar"), {action_EditPiping_3D, actionCreate_Piping_3D});
    AddToolBarButtons(bar("Binding ToolBar"), {actionEdit_Binding, actionCreate_Binding});
    AddToolBarButtons(bar("Button ToolBar"),
                      {actionEdit_Button_Button_Hole, actionCreate_Button, actionCreate_ButtonHole, actionButton_Lock});
    AddToolBarButtons(bar("Zipper Toolbar"), {action_CreateZipper});
    AddToolBarButtons(bar("Fabric Edit ToolBar"),
                      {actionEdit_Grainline_3D, action_Transform_Graphic, actionCreate_Print_Overlay_3D});
    if (KqToolBar* toolBar = bar("3D BaseLine ToolBar")) {
        AddToolBarButtons(toolBar, {actionEdit_Cut_Line_on_Pattern, actionDraw_Cut_Line_on_Pattern});
        // Ties the menus for 3D lines to the presence of this bar. CreateContextMenus does not
        // make them, so without the bar both pointers stay null from the reset above.
        CreateBaseLineMenus3D();
    }
    AddToolBarButtons(bar("Flattening ToolBar"),
                      {actionEdit_Cut_Line_on_Avatar, actionDraw_Cut_Line_on_Avatar, actionFlattening});
    if (KqToolBar* toolBar = bar("Pattern Edit ToolBar")) {
        AddActionToToolBar(toolBar, action_TransformShape);
        // action_PatternEdit is both the default and the first alternative, so the held-down menu
        // shows the full choice of two tools and not just the other one.
        toolBarButtons->patternEdit =
            AddDropDownButton(toolBar, action_PatternEdit, {action_PatternEdit, actionTransform_Point_Line});
        // Switches 111 and 109 each decide one entry. With 111 off, the fourth place holds null in
        // place of actionNotch, and the corner tool still comes after the point tool in the order
        // of the bar.
        AddToolBarButtons(toolBar, {action_ChangeToCurve, action_Edit_Curve_Point, action_PointAdd,
                                    IfOn(111, actionNotch), action_Edit_Round_Corner, action_Slash_And_Spread,
                                    action_PatternCreate, action_CreateRectanglePattern, actionCreate_Circle_Pattern,
                                    action_CreateInnerPolygon, action_CreateInnerRectangle, actionCreate_Inner_Circle,
                                    action_CreateDart, action_Trace_Shape, IfOn(109, actionOuter_Seam_Allowance)});
    }
    AddToolBarButtons(bar("Pleats ToolBar"), {action_Pleats_Fold, action_Pleats_Sewing});
    AddToolBarButtons(bar("UV ToolBar"), {actionEdit_UV, actionShow_UVGuide});
    AddToolBarButtons(bar("Block Toolbar"), {action_Show_Block_Sewing});
    if (KqToolBar* toolBar = bar("Sewing ToolBar")) {
        AddActionToToolBar(toolBar, action_SeamModify);
        // As with pattern editing, each sewing button lists its default action again beside the
        // 1-to-N variant, so that the menu offers both.
        toolBarButtons->segmentSewing =
            AddDropDownButton(toolBar, actionSegment_Sewing, {actionSegment_Sewing, action1_to_N_Segment_Sewing});
        toolBarButtons->freeSewing =
            AddDropDownButton(toolBar, actionFree_Sewing, {actionFree_Sewing, action1_to_N_Free_Sewing});
        // action_Show2DSeamLine also sits in the "Sewing Edit ToolBar". It is one QAction in two
        // bars, so its checked and enabled state is shared between them.
        AddToolBarButtons(toolBar, {action_Show2DSeamLine, actionCheck_Sewing_Length});
    }
    AddToolBarButtons(bar("Seam Tape ToolBar"), {action_Edit_Seam_Taping});
    AddToolBarButtons(bar("Steam Toolbar"), {actionSteam});
    AddToolBarButtons(bar("Stitch ToolBar"), {actionEdit_Stitch, actionSegment_Stitching, actionFree_Stitching,
                                              actionSeamLine_Stitching, actionShow_Stitch_Lines});
    AddToolBarButtons(bar("Puckering ToolBar"), {actionEdit_Puckering, actionSegment_Puckering,
                                                 actionSeam_Line_Puckering, actionShow_2D_Puckerings});
    // action_Transform_Graphic is likewise shared, here with the "Fabric Edit ToolBar"; enabling
    // or disabling it affects both places.
    AddToolBarButtons(bar("Fabric ToolBar"), {action_EditGrainLine, action_Transform_Graphic, action_InsertPrintTexture,
                                              actionTexture_Snapshot_2D, action_ShowPatternTexture});
    AddToolBarButtons(bar("Sublayer ToolBar"), {actionSet_Sublayer});
    AddToolBarButtons(bar("Annotation ToolBar"), {action_Select_And_Move_Annotation, action_Add_Annotation,
                                                  action_Add_PatternSymbol, actionShow_Annotation});
    AddToolBarButtons(bar("Capture ToolBar"), {actionLoad_Background_Texture, actionCapture_3D_Cloth_Window});
    AddToolBarButtons(bar("Garment Resolution Toolbar"),
                      {action_HR_Garment_Tool, action_LR_Garment_Tool, action_CR_Garment_Tool});
    AddToolBarButtons(bar("Grading ToolBar"), {action_Edit_Grading, action_Show_Grading});
}

// ---- Context menus ----

QMenu* Quilvanix::NewContextMenu(bool filtered)
{
    // The new menu is empty and belongs to the window, so no caller has to delete it.
    auto* menu = new QMenu(this);
    // With filtered set, Qt hands the menu's events to this window's eventFilter before the menu
    // itself sees them. Changing the flag for a menu therefore changes whether that filter can
    // react to it.
    if (filtered)
        menu->installEventFilter(this);
    return menu;
}

// Builds the menu for a line drawn in 3D and the smaller one for its points. It is called from
// FillToolBarButtons and not from CreateContextMenus, so these two menus are ready earlier than
// the others. Neither passes its events through the window's filter.
void Quilvanix::CreateBaseLineMenus3D()
{
    contextMenus->baseLineMenu3D = NewContextMenu(false);
    AddMenuItems(contextMenus->baseLineMenu3D,
                 {actionDelete, kSeparator, actionAddStraightPointOn3DLine, actionAddCurvePointOn3DLine, kSeparator,
                  actionSetStraightOnFlattening, kSeparator, actionCutPatternRemoveSymmetry3D,
                  actionCutAndSewPatternRemoveSymmetry3D, kSeparator,
                  actionTrace_CutLine_as_Internal_Shape_RemoveSymmetry,
                  action_Convert_CutLine_to_InternalShape_RemoveSymmetry, kSeparator, actionSymmetricInstanceText3D,
                  actionCutPattern3D, actionCutAndSewPattern3D, kSeparator, actionTrace_CutLine_as_Internal_Shape,
                  action_Convert_CutLine_to_InternalShape});
    contextMenus->linePointMenu3D = NewContextMenu(false);
    // Both entries also appear in the line menu above. The actions are shared and not copied, so
    // their text and enabled state are the same in both menus.
    AddMenuItems(contextMenus->linePointMenu3D, {actionAddStraightPointOn3DLine, actionAddCurvePointOn3DLine});
}

// Walks a small table with one row for each action: the old action is deleted, a new one takes its
// place in the member, and its triggered signal is connected to the 2D scene. It must run before
// CreateSmallContextMenus, which puts the current values of both members into seamLineMenu2D.
void Quilvanix::ReplaceSeamLineActions()
{
    // The form's two actions give way to new ones of the same names, so
    // that only these sit in the seam-line menu and reach the 2D window.
    const struct {
        // A reference to the member pointer, not a copy. Assigning through it in the loop changes
        // the member of Quilvanix itself, which works although the table is const, because
        // constness does not reach through a reference.
        QAction*& action;
        const char* objectName;
        // Holds the untranslated source text. QT_TRANSLATE_NOOP only marks the string for the
        // translation tools; the lookup itself happens in the loop.
        const char* text;
        CommandSlot slot;
    } replacements[] = {
        {actionAdd_Point_Split_Line_On_Start_Point, "actionAdd_Point_Split_Line_On_Start_Point",
         QT_TRANSLATE_NOOP("QuilvanixClass", "Add Point to Pattern on Start"),
         QUILVANIX_COMMAND_SLOT(QtView2D, OnAddPointSplitLineOnStartPoint, ())},
        {actionAdd_Point_Split_Line_On_End_Point, "actionAdd_Point_Split_Line_On_End_Point",
         QT_TRANSLATE_NOOP("QuilvanixClass", "Add Point to Pattern on End"),
         QUILVANIX_COMMAND_SLOT(QtView2D, OnAddPointSplitLineOnEndPoint, ())},
    };
    // As with the 3D scene, this is null when there is no 2D view, and is passed on as the
    // receiver in that state.
    QObject* scene = view2DWidget != nullptr ? view2DWidget->GetScene() : nullptr;
    for (const auto& replacement : replacements) {
        // Must come before the assignment below: afterwards the member points to the new action,
        // and the old one could no longer be reached through it.
        DeleteFormAction(replacement.action);
        // Uses the context "QuilvanixClass", the one named in the table's marks. A plain tr()
        // would search under this class's own context and not find texts filed there, so the two
        // must be changed together.
        replacement.action = new QAction(QCoreApplication::translate("QuilvanixClass", replacement.text), this);
        replacement.action->setObjectName(QString::fromLatin1(replacement.objectName));
        ConnectCommandSlot(replacement.action, "triggered()", scene, replacement.slot);
    }
}

// Builds the menus of the 3D window, all of them with the window's event filter. Submenus are
// filled before the menus that contain them are put together, because a list entry takes the
// pointer's value at that moment; one still unset would not show up later.
void Quilvanix::Create3DContextMenus()
{
    ContextMenus& menus = *contextMenus;
    menus.sceneMenu3D = NewContextMenu(true);
    AddMenuItems(menus.sceneMenu3D, {action_CamFront,
                                     actionFront_Left,
                                     action_CamBack,
                                     action_CamLeft,
                                     action_CamRight,
                                     actionFront_Right,
                                     actionCam_Top,
                                     actionCam_Bottom,
                                     actionCustom_View,
                                     kSeparator,
                                     menu_Preferences_Gizmo,
                                     kSeparator,
                                     action_Format_Background,
                                     kSeparator,
                                     action_EditPaste,
                                     action_EditMirrorPaste,
                                     kSeparator,
                                     actionShow_All_Patterns,
                                     action_ShowAll3DPipings,
                                     actionShow_All_Trims,
                                     actionShow_All_Avatars,
                                     action_ShowShadow,
                                     kSeparator,
                                     actionRefresh_Textures,
                                     kSeparator,
                                     menuCamera_Properties,
                                     actionSet_Simulation_Property,
                                     actionPattern_Editor_Property,
                                     kSeparator,
                                     actionZoom_Extents_All_3D});

    // The shorter form of sceneMenu3D. It leaves out the two paste actions, the show-all entries
    // for pipings, trims and avatars, and the pattern editor property. The rest are the same
    // action objects in the same order, so an entry meant for both menus has to be added to both
    // lists.
    menus.compactSceneMenu3D = NewContextMenu(true);
    AddMenuItems(menus.compactSceneMenu3D, {action_CamFront,
                                            actionFront_Left,
                                            action_CamBack,
                                            action_CamLeft,
                                            action_CamRight,
                                            actionFront_Right,
                                            actionCam_Top,
                                            actionCam_Bottom,
                                            actionCustom_View,
                                            kSeparator,
                                            menu_Preferences_Gizmo,
                                            kSeparator,
                                            action_Format_Background,
                                            kSeparator,
                                            actionShow_All_Patterns,
                                            action_ShowShadow,
                                            kSeparator,
                                            actionRefresh_Textures,
                                            kSeparator,
                                            menuCamera_Properties,
                                            actionSet_Simulation_Property,
                                            kSeparator,
                                            actionZoom_Extents_All_3D});

    // One "Pin" submenu serves the three pattern menus.
    menus.pinSubmenu = new QMenu(tr("Pin"), this);
    // Its parent is the window and not one of the pattern menus. addMenu leaves ownership alone,
    // and a submenu owned by one of the three would disappear from the other two when that one is
    // deleted.
    AddMenuItems(menus.pinSubmenu, {actionAttach_All_Pins_to_Avatar, actionDetach_All_Pins_from_Avatar,
                                    actionRemove_All_Pins, actionRemove_All_Pins_on_Selected_Patterns});
    // Filled in two or three steps, since AddMenuItems appends: the editing part with "Pin", then
    // "Remove Steam" if it is switched on, then the arrangement part. The order of these calls is
    // the order on screen.
    menus.patternMenu3D = NewContextMenu(true);
    AddMenuItems(menus.patternMenu3D,
                 {action_3DGarment_Pattern_Menu, action_EditCopy, action_EditPaste, action_EditMirrorPaste, kSeparator,
                  actionActivate_Pattern_with_Seam_Lines, actionDeactivate_Pattern_with_Sewings,
                  actionFreeze_Only_Pattern, actionPattern_Strengthen, actionSolidify, action_Quadrangulate_Selected,
                  action_Triangulate_Selected, actionFlip_Normal, kSeparator, menus.pinSubmenu});
    // Cleared first, so that after a run with switch 73 off the field is null and does not keep an
    // earlier submenu.
    menus.removeSteamSubmenu = nullptr;
    if (IsOn(73)) {
        menus.removeSteamSubmenu = new QMenu(tr("Remove Steam"), this);
        AddMenuItems(menus.removeSteamSubmenu, {actionRemove_Steam_On_Selected_Pattern, actionRemove_All_Steam});
        // The separator is added together with the submenu, and the next part starts with a
        // separator of its own. With the switch on the menu reads Pin, line, Remove Steam, line,
        // arrangement; with it off it reads Pin, line, arrangement. One line remains in either
        // case.
        AddMenuItems(menus.patternMenu3D, {kSeparator, menus.removeSteamSubmenu});
    }
    AddMenuItems(menus.patternMenu3D, {kSeparator,
                                       action_3DGarment_Arrangement_Menu,
                                       actionReset_To_2D_Arrangement,
                                       actionInitialize_Selected_Pattern_Arrangement,
                                       actionSmart_Arrangement,
                                       actionReverse_Horizontally,
                                       actionReverse_Vertically,
                                       menu_3DGarment_Reverse_Arrange,
                                       actionFlip_Wrap_Direction,
                                       kSeparator,
                                       actionSuperimpose_Over,
                                       actionSuperimpose_Under,
                                       actionSuperimpose_Side,
                                       kSeparator,
                                       actionHide_Pattern,
                                       actionShow_All_Patterns,
                                       actionRefresh_Textures,
                                       kSeparator,
                                       actionZoom_to_Selected,
                                       actionZoom_Extents_All_3D});

    // The reduced pattern menu has no editing or arrangement entries. It does offer
    // action_ShowShadow, which the full pattern menu lacks, so it is not a pure subset.
    menus.compactPatternMenu3D = NewContextMenu(true);
    AddMenuItems(menus.compactPatternMenu3D,
                 {menus.pinSubmenu, kSeparator, actionHide_Pattern, actionShow_All_Patterns, action_ShowShadow,
                  kSeparator, actionRefresh_Textures, kSeparator, actionZoom_to_Selected, actionZoom_Extents_All_3D});

    // Every entry here also occurs in patternMenu3D. What remains is pattern state, pins,
    // visibility and zoom; copying, pasting and arranging are left out.
    menus.patternStateMenu3D = NewContextMenu(true);
    AddMenuItems(menus.patternStateMenu3D,
                 {action_3DGarment_Pattern_Menu, actionActivate_Pattern_with_Seam_Lines,
                  actionDeactivate_Pattern_with_Sewings, actionFreeze_Only_Pattern, actionPattern_Strengthen,
                  kSeparator, menus.pinSubmenu, kSeparator, actionHide_Pattern, actionShow_All_Patterns,
                  actionRefresh_Textures, kSeparator, actionZoom_to_Selected, actionZoom_Extents_All_3D});

    // Created before its two submenus because it is their parent. Unlike "Pin", they are used in
    // this menu alone, so they can be deleted along with it.
    menus.buttonMenu3D = NewContextMenu(true);
    menus.alignBindSubmenu = new QMenu(tr("Align Bind Position"), menus.buttonMenu3D);
    AddMenuItems(menus.alignBindSubmenu, {action_LeftAlign, action_CenterAlign, action_RightAlign, kSeparator,
                                          action_TopAlign, action_MiddleAlign, action_BottomAlign});
    menus.distributeBindSubmenu = new QMenu(tr("Distribute Bind Position"), menus.buttonMenu3D);
    AddMenuItems(menus.distributeBindSubmenu, {action_HorizontallyDistribute, action_VerticallyDistribute});
    // Adding the submenus comes last, once both have been created and filled; they stand at the
    // end of the button menu.
    AddMenuItems(menus.buttonMenu3D,
                 {actionResetButtonPosition3D, action_EditCopy, action_EditPaste, action_EditMirrorPaste, actionDelete,
                  actionDuplicate_To_Symmetric_Pattern_Head_to_Head, actionDuplicate_To_Symmetric_Pattern_Head_to_Hole,
                  kSeparator, actionActivate_Pattern_with_Seam_Lines, actionFreeze_Only_Pattern, kSeparator,
                  actionSetSewingLayers, actionFlipButton, menus.alignBindSubmenu, menus.distributeBindSubmenu});

    menus.avatarMenu = NewContextMenu(true);
    AddMenuItems(menus.avatarMenu, {actionDelete_Avatar, action_DeleteAllAvatars, actionDelete_Scene_Prop,
                                    actionDelete_Accessories, kSeparator, actionMove_Avatar, actionReset_Joint,
                                    actionActivate_Avatar, kSeparator, actionHide_Avatar, actionShow_All_Avatars,
                                    kSeparator, actionShow_All_Patterns, actionRefresh_Textures});
}

// Builds the larger menus of the 2D window. In contrast to those of the 3D window, none of them
// sends its events through the window's filter. The pattern, graphic, transform and segment menus
// share one submenu, which is therefore made before the first of them.
void Quilvanix::Create2DContextMenus()
{
    ContextMenus& menus = *contextMenus;
    menus.sceneMenu2D = NewContextMenu(false);
    // Four switches, 109, 28, 82 and 114, each control a single entry through IfOn, so the list
    // stays in one piece. The last group also holds actionPattern_Editor_Property, which has no
    // switch, so the separator before it still introduces an entry when 114 is off.
    AddMenuItems(menus.sceneMenu2D, {action_EditPaste,
                                     action_EditMirrorPaste,
                                     kSeparator,
                                     action_PatternLock,
                                     action_InnerShapeLock,
                                     actionLock_All_Graphic,
                                     kSeparator,
                                     actionRefresh_Textures,
                                     action_Delete_All_Base_Lines,
                                     action_All_Overlapping_Points,
                                     action_RemoveAllBlockTemplate,
                                     action_Optimize_Curve_Fit,
                                     actionRemove_All_Steam,
                                     kSeparator,
                                     action_Smart_Guide,
                                     action_ActivateSnapping,
                                     action_ActivateGrid,
                                     kSeparator,
                                     actionShow_Pattern_Name,
                                     IfOn(109, actionShow_Outer_Seam_Allowance),
                                     actionShow_Annotation,
                                     actionShow_Base_Line,
                                     IfOn(28, actionShow_Symmetric_Instance),
                                     action_ShowLineLength,
                                     actionShow_UVGuide,
                                     actionShow_GrainLine,
                                     IfOn(82, action_Show2DMeasure),
                                     action_Show_Reference_Line,
                                     actionShow_CutLine_2D,
                                     kSeparator,
                                     IfOn(114, action2D_Background),
                                     actionPattern_Editor_Property,
                                     kSeparator,
                                     actionShow_All_Patterns_in_Window});

    // One "Order" submenu serves the pattern, graphic, transform and
    // segment menus.
    menus.orderSubmenu = new QMenu(tr("Order"), this);
    // Owned by the window for the same reason as "Pin": four menus show this one object, and none
    // of them may take it along when it is deleted.
    AddMenuItems(menus.orderSubmenu,
                 {action_Bring_Forward, action_Bring_To_Front, action_Send_Backward, action_Send_To_Back});

    menus.patternMenu2D = NewContextMenu(false);
    // The pointer is kept only in this local variable. The submenu stays alive because the pattern
    // menu is its parent, and it can later be reached only through that menu.
    auto* patternSelectAll = new QMenu(tr("Select All with Same Property"), menus.patternMenu2D);
    AddMenuItems(patternSelectAll, {actionSelectAll_Particle_Distance, actionSelectAll_Layer, actionSelectAll_Fabric});
    // The submenus of this list must be complete in the sense that their pointers are set:
    // patternSelectAll and the order submenu are both created above it. Actions shared with the 3D
    // pattern menu, such as actionFreeze_Only_Pattern, are the same objects there.
    AddMenuItems(menus.patternMenu2D, {patternSelectAll,
                                       kSeparator,
                                       actionAssign_To_New_Fabric,
                                       kSeparator,
                                       actionDelete,
                                       action_EditCopy,
                                       action_EditPaste,
                                       action_EditMirrorPaste,
                                       action_InvertSelection,
                                       kSeparator,
                                       action_2D_Pattern_Clone_Menu,
                                       action_EditSymmetricPaste,
                                       action_EditInstanceMirrorPaste,
                                       action_EditInstancePaste,
                                       kSeparator,
                                       action_2D_Linked_Editing,
                                       action_SymmetrizationwithSewing,
                                       action_Symmetrization,
                                       action_Instantiation,
                                       kSeparator,
                                       action_Remove_Linked_Editing,
                                       kSeparator,
                                       action_Clone_As_Internal_Polygon,
                                       action_Copy_As_Internal_Polygon_With_Offset,
                                       action_ExtrudeLine,
                                       kSeparator,
                                       actionLayer_Pattern_Cloning,
                                       actionLayer_Clone_Under,
                                       kSeparator,
                                       action_Clone_As_Reference_Line,
                                       action_Delete_Reference_Line,
                                       kSeparator,
                                       action_ContextMenu2DPattern_3DPattern_Menu,
                                       actionActivate_Pattern_with_Seam_Lines,
                                       actionDeactivate_Pattern_with_Sewings,
                                       actionFreeze_Only_Pattern,
                                       actionPattern_Strengthen,
                                       actionSolidify,
                                       kSeparator,
                                       menus.orderSubmenu,
                                       menu_2DPattern_Rotate,
                                       menu_2DPattern_Align,
                                       menu_2DPattern_Distribute,
                                       action_ReflectLR,
                                       action_ReflectUD,
                                       kSeparator,
                                       actionHide_Pattern,
                                       kSeparator,
                                       actionShow_Selected_Patterns_in_Window});

    menus.fabricMenu2D = NewContextMenu(false);
    // The title ends in a full stop here and in the segment and seam-line menus, but not in the
    // pattern menu. For tr() these are two different source texts with separate translations, so a
    // change to one does not carry over to the other.
    auto* fabricSelectAll = new QMenu(tr("Select All with Same Property."), menus.fabricMenu2D);
    AddMenuItems(fabricSelectAll, {actionSelectAll_Fabric});
    AddMenuItems(menus.fabricMenu2D,
                 {fabricSelectAll, actionAssign_To_New_Fabric, actionReset_Fabric, actionReset_Fabric_Angle, kSeparator,
                  actionAlign_Grain_X_Axis, actionAlign_Grain_Y_Axis, kSeparator, actionDelete_Texture, kSeparator,
                  action_Flip_Texture_Horizontally, action_Flip_Texture_Vertically, kSeparator,
                  actionShow_Selected_Patterns_in_Window});

    menus.graphicMenu2D = NewContextMenu(false);
    // Kept in the record, unlike the select-all submenus, so other code can reach it directly. The
    // graphic menu still owns it.
    menus.tileSubmenu = new QMenu(tr("Tile"), menus.graphicMenu2D);
    AddMenuItems(menus.tileSubmenu,
                 {actionRepeat_Original, actionRepeat_XAxis, actionRepeat_YAxis, actionRepeat_Pattern});
    AddMenuItems(menus.graphicMenu2D,
                 {actionDelete, action_EditCopy, action_EditPaste, action_EditMirrorPaste,
                  action_DuplicateToSymmetricPattern, kSeparator, menus.orderSubmenu, menu_2DPattern_Rotate,
                  menu_2DPattern_Align, menu_2DPattern_Distribute, menus.tileSubmenu, action_ReflectLR,
                  action_ReflectUD, kSeparator, actionConfine_Graphic_to_Pattern_Outline, kSeparator,
                  actionShow_Selected_Patterns_in_Window});

    // Lists the turns by 45 and 90 as entries of their own, where the pattern, graphic and segment
    // menus use menu_2DPattern_Rotate. A new rotation entry may thus need adding in both places.
    menus.transformMenu2D = NewContextMenu(false);
    AddMenuItems(menus.transformMenu2D, {actionDelete,
                                         kSeparator,
                                         action_EditCopy,
                                         action_EditPaste,
                                         action_EditMirrorPaste,
                                         action_DuplicateToSymmetricPattern,
                                         kSeparator,
                                         menus.orderSubmenu,
                                         kSeparator,
                                         actionTurn_Right_in_45,
                                         actionTurn_Right_in_90,
                                         actionTurn_Left_in_45,
                                         actionTurn_Left_in_90,
                                         action_ReflectLR,
                                         action_ReflectUD,
                                         kSeparator,
                                         action_Rotate_XAxis,
                                         action_Rotate_YAxis,
                                         action_Rotate_Parallel,
                                         kSeparator,
                                         actionShow_Selected_Patterns_in_Window});

    menus.segmentMenu2D = NewContextMenu(false);
    auto* segmentSelectAll = new QMenu(tr("Select All with Same Property."), menus.segmentMenu2D);
    AddMenuItems(segmentSelectAll, {actionSelectAllShape_Fold_Strength, actionSelectAllShape_Fold_Angle,
                                    actionSelectAllShape_Fold_Rendering});
    // Switch 102 controls the offset along the curve, here and again in lineMenu2D. The offset
    // without that switch, action_Copy_As_Internal_Polygon_With_Offset, is offered in either case,
    // so the group never becomes empty.
    AddMenuItems(menus.segmentMenu2D, {segmentSelectAll,
                                       kSeparator,
                                       actionDelete,
                                       action_EditCopy,
                                       action_EditPaste,
                                       action_EditMirrorPaste,
                                       action_InvertSelection,
                                       kSeparator,
                                       action_AddPoint_at_Intersection,
                                       actionChange_Length,
                                       action_Clone_As_Pattern,
                                       action_Copy_As_Internal_Polygon_With_Offset,
                                       IfOn(102, action_Offset_as_Internal_Line_along_Curve),
                                       actionSwapSelectedLine,
                                       kSeparator,
                                       action_Convert_to_Hole,
                                       action_Convert_to_InternalShape,
                                       action_Convert_to_Baseline,
                                       kSeparator,
                                       actionCutPattern2D,
                                       actionCutAndSewPattern2D,
                                       actionMergePattern2D,
                                       kSeparator,
                                       action_SnapToInnerPoint,
                                       action_SnapToInnerPointAddPoint,
                                       kSeparator,
                                       action_JoinOverlappingPoints,
                                       kSeparator,
                                       menus.orderSubmenu,
                                       menu_2DPattern_Rotate,
                                       menu_2DPattern_Align,
                                       menu_2DPattern_Distribute,
                                       action_ReflectLR,
                                       action_ReflectUD,
                                       kSeparator,
                                       actionShow_Selected_Patterns_in_Window});
}

// Builds the remaining menus for single objects such as pins, points, seam lines, tapes and
// measures. It mixes 3D and 2D menus, so the filter flag differs from menu to menu and should be
// copied with care. Menus behind a switch have their pointer set to null first, and null then
// means that the feature is off.
void Quilvanix::CreateSmallContextMenus()
{
    ContextMenus& menus = *contextMenus;
    menus.pinMenu3D = NewContextMenu(true);
    AddMenuItems(menus.pinMenu3D, {actionRemove_Pin, actionRemove_All_Pins, actionActivate_Pin, actionDeactivate_Pin,
                                   kSeparator, actionAttach_to_Avatar, actionDetach_from_Avatar,
                                   actionAttach_All_Pins_to_Avatar, actionDetach_All_Pins_from_Avatar});
    menus.clothPointMenu3D = NewContextMenu(true);
    AddMenuItems(menus.clothPointMenu3D,
                 {actionCreate_Pin, kSeparator, actionRoll_Up_Horizontally, actionRoll_Up_Vertically});
    // One of four menus that hold nothing but actionDelete. They are separate objects, and the
    // fourth differs from the other three in that its events do not pass through the window's
    // filter.
    menus.firstDeleteMenu = NewContextMenu(true);
    AddMenuItems(menus.firstDeleteMenu, {actionDelete});
    menus.seamLineMenu3D = NewContextMenu(true);
    AddMenuItems(menus.seamLineMenu3D,
                 {actionDelete, actionMergePattern3DBySeamLine, kSeparator, action_Reverse_SeamLine,
                  action_Delete_SeamLine, kSeparator, actionActivate_Seam_Line, actionDeactivate_Seam_Line, kSeparator,
                  actionShow_Seam_Line, actionHide_Seam_Line, actionShow_All_Seam_Lines});
    menus.trimMenu3D = NewContextMenu(true);
    AddMenuItems(menus.trimMenu3D, {actionDelete, action_EditCopy, action_EditPaste, kSeparator, actionUnglue,
                                    kSeparator, actionHide_Trim, actionShow_All_Trims, kSeparator,
                                    actionShow_All_Patterns, actionRefresh_Textures, kSeparator});

    // With switch 117 off this stays null and is still listed in the point and line menus below.
    // There it becomes a submenu entry with a null pointer, which AddMenuItems skips, so neither
    // list needs a test.
    menus.perpendicularLineMenu = nullptr;
    if (IsOn(117)) {
        // Shared by two menus and therefore owned by the window. It has to be filled before
        // pointMenu2D and lineMenu2D, since they are built from the pointer's value.
        menus.perpendicularLineMenu = new QMenu(tr("Add Perpendicular Internal Line"), this);
        AddMenuItems(menus.perpendicularLineMenu,
                     {action_Add_Internal_Line_as_Angle_X_axis, action_Add_Internal_Line_as_Angle_Y_axis,
                      action_Add_Internal_Line_as_Angle_Local});
    }
    menus.pointMenu2D = NewContextMenu(false);
    // Switch 111, which also governs actionNotch in the tool bar, decides on the notch entry here.
    // Switch 108 removes the cut entry, and the other point operations of the same group remain
    // behind the separator.
    AddMenuItems(menus.pointMenu2D,
                 {actionDelete_Point, IfOn(111, actionAdd_Notch), action_Create_OutlineDart, action_DeleteAllCurvePoint,
                  action_ConvertToCubicSpline, menus.perpendicularLineMenu, kSeparator, action_Convert_to_Curve_Point,
                  action_Convert_to_Segment_Point, action_SnapToInnerPoint, action_SnapToInnerPointAddPoint, kSeparator,
                  IfOn(108, actionCut_Internal_Point), action_JoinOverlappingPoints, action_MergeToPoint,
                  action_MergeToAverage, action_IntersectAndMerge, menu_2DPattern_Align, actionAttach_Point});
    menus.lineMenu2D = NewContextMenu(false);
    // Three switches act on this list: 118 for folding a dart, 102 for the offset along a curve
    // and 108 for cutting an internal line. Each covers one entry, and every group keeps at least
    // one entry without a switch, so no group vanishes when they are off.
    AddMenuItems(menus.lineMenu2D, {actionDelete_Line,
                                    action_DeleteAllCurvePoint,
                                    kSeparator,
                                    action_SplitLine,
                                    actionSwapSelectedLine,
                                    action_AddPoint_at_Intersection,
                                    actionChange_Length,
                                    action_ConvertToCubicSpline,
                                    action_Edit_OutlineDart,
                                    menus.perpendicularLineMenu,
                                    IfOn(118, actionFold_Dart),
                                    action_Copy_As_Internal_Polygon_With_Offset,
                                    IfOn(102, action_Offset_as_Internal_Line_along_Curve),
                                    action_ExtrudeLine,
                                    action_Convert_to_Baseline,
                                    kSeparator,
                                    actionCutPattern2D,
                                    actionCutAndSewPattern2D,
                                    actionMergePattern2D,
                                    action_FlipMirror,
                                    kSeparator,
                                    action_SnapToInnerPoint,
                                    action_SnapToInnerPointAddPoint,
                                    kSeparator,
                                    IfOn(108, actionCut_Internal_Line),
                                    action_JoinOverlappingPoints,
                                    kSeparator,
                                    menu_2DPattern_Align,
                                    menuAttach_Pattern});
    menus.seamLineMenu2D = NewContextMenu(false);
    auto* seamSelectAll = new QMenu(tr("Select All with Same Property."), menus.seamLineMenu2D);
    AddMenuItems(seamSelectAll, {actionSelectAllSeam_Fold_Strength, actionSelectAllSeam_Fold_Angle});
    // The two actions that add a point on the start and the end are the ones made by
    // ReplaceSeamLineActions. The list copies the pointers, so replacing the actions after this
    // call would not update the menu.
    AddMenuItems(menus.seamLineMenu2D,
                 {seamSelectAll, kSeparator, action_Reverse_SeamLine, action_Delete_SeamLine, kSeparator,
                  actionMergePattern2DBySeamLine, actionSplit_M_to_N_Sewing, kSeparator,
                  actionAdd_Point_Split_Line_On_Start_Point, actionAdd_Point_Split_Line_On_End_Point, kSeparator,
                  actionActivate_Seam_Line, actionDeactivate_Seam_Line, kSeparator, actionShow_Seam_Line,
                  actionHide_Seam_Line, actionShow_All_Seam_Lines});

    // Refreshed before each showing by the main window's menu update.
    menus.refreshedMenu = NewContextMenu(false);
    menus.secondDeleteMenu = NewContextMenu(true);
    AddMenuItems(menus.secondDeleteMenu, {actionDelete});
    menus.avatarTapeMenu = NewContextMenu(true);
    AddMenuItems(menus.avatarTapeMenu, {actionDelete, action_Update_Avatar_Tape});
    // Receives no entries here, but its events do go to the window's filter, which sets it apart
    // from the two unfilled menus made with false.
    menus.filteredEmptyMenu = NewContextMenu(true);
    menus.lineTackMenu = NewContextMenu(true);
    AddMenuItems(menus.lineTackMenu, {actionDelete, action_LineTackFlip});
    menus.cameraMenu = NewContextMenu(false);
    AddMenuItems(menus.cameraMenu, {setMainCameraAction});
    menus.thirdDeleteMenu = NewContextMenu(true);
    AddMenuItems(menus.thirdDeleteMenu, {actionDelete});
    menus.garmentMeasureMenu = NewContextMenu(true);
    AddMenuItems(menus.garmentMeasureMenu,
                 {actionDelete, kSeparator, actionCut_Garment_Measure, actionCut_Sew_Garment_Measure, kSeparator,
                  actionTrace_as_Internal_Line_Garment_Measure});
    // Repeats the delete and cut entries of garmentMeasureMenu and adds the symmetric variants
    // after actionSymmetricInstanceText3D. The tracing entry is present only in its symmetric
    // form, so this is not simply the other menu with more added.
    menus.symmetricGarmentMeasureMenu = NewContextMenu(true);
    AddMenuItems(menus.symmetricGarmentMeasureMenu,
                 {actionDelete, kSeparator, actionCut_Garment_Measure, actionCut_Sew_Garment_Measure, kSeparator,
                  actionSymmetricInstanceText3D, actionCut_Garment_Measure_Symmetric,
                  actionCut_Sew_Garment_Measure_Symmetric, actionTrace_as_Internal_Line_Garment_Measure_Symmetric});
    menus.fourthDeleteMenu = NewContextMenu(false);
    AddMenuItems(menus.fourthDeleteMenu, {actionDelete});
    menus.windMenu = NewContextMenu(true);
    AddMenuItems(menus.windMenu, {actionActivate_Wind, actionShow_Wind, actionSet_Wind_Property});
    menus.annotationMenu = NewContextMenu(true);
    AddMenuItems(menus.annotationMenu, {action_Delete_Annotation});
    // The first seam-line menu is filled where it is shown.
    menus.firstSeamLineMenu = NewContextMenu(false);
    // The second seam-line menu can delete and reverse, the third can only delete. All three
    // seam-line menus of this group are without the event filter.
    menus.secondSeamLineMenu = NewContextMenu(false);
    AddMenuItems(menus.secondSeamLineMenu, {action_Delete_SeamLine, action_Reverse_SeamLine});
    menus.thirdSeamLineMenu = NewContextMenu(false);
    AddMenuItems(menus.thirdSeamLineMenu, {action_Delete_SeamLine});

    // Null after this method means that switch 103 is off. Code that shows either grading menu has
    // to test the pointer first.
    menus.gradedSizeMenu = nullptr;
    menus.gradingRuleMenu = nullptr;
    if (IsOn(103)) {
        menus.gradedSizeMenu = NewContextMenu(true);
        AddMenuItems(menus.gradedSizeMenu, {action_Remove_Graded_Size, kSeparator, action_Flip_Horizontally_For_Grading,
                                            action_Flip_Vertically_For_Grading});
        menus.gradingRuleMenu = NewContextMenu(true);
        AddMenuItems(menus.gradingRuleMenu, {action_Delete_Grading_Rule, action_Rename_Grading_Rule});
    }
}

// Runs the steps in the order in which their pointers depend on each other. Each call makes a new
// set of menus and overwrites the fields of the record, so any pointer copied from there before is
// out of date afterwards.
void Quilvanix::CreateContextMenus()
{
    // First, because the seam-line menu made by CreateSmallContextMenus must receive the new
    // actions and not the ones that are deleted here.
    ReplaceSeamLineActions();
    Create3DContextMenus();
    Create2DContextMenus();
    CreateSmallContextMenus();
    // These menus are not created here but fetched through getters, so they only need their
    // entries. They do not depend on contextMenus.
    FillBuilderContextMenus(FindBuilderContextMenus());
}

// Collects the menus returned by the twelve getters into one value, so that filling and connecting
// work on the same set. It is called once for each purpose, and the getters must return the same
// menus both times; otherwise the filled menus would not be the connected ones. The pointers are
// borrowed and may be null for filling.
Quilvanix::BuilderContextMenus Quilvanix::FindBuilderContextMenus() const
{
    BuilderContextMenus menus;
    menus.pipingMenu = GetPipingMenu();
    menus.zipperMenu = GetZipperMenu();
    menus.seamTapeMenu = GetSeamTapeMenu();
    menus.topstitchLineMenu = GetTopStitchLineMenu();
    menus.topstitchLinesMenu = GetTopStitchLinesMenu();
    menus.puckeringLineMenu = GetPuckeringLineMenu();
    menus.puckeringLinesMenu = GetPuckeringLinesMenu();
    menus.sketchPasteMenu = GetSketchPasteMenu();
    menus.sketchMenu = GetSketchMenu();
    menus.sketchLineMenu = GetSketchLineMenu();
    menus.sketchPointMenu = GetSketchPointMenu();
    menus.traceMenu2D = GetTraceMenu2D();
    return menus;
}

// Appends entries to menus that already exist, so anything they held before stays in front. Call
// it once for a set of menus: addSeparator creates a new action each time, and a second run would
// add the separators again. Null menus are passed over by AddMenuItems. The piping, zipper and
// seam-tape menus get no entries here.
void Quilvanix::FillBuilderContextMenus(const BuilderContextMenus& menus)
{
    if (IsOn(38))
        AddMenuItems(menus.topstitchLineMenu,
                     {actionSelect_All_TopStitchWithSame, kSeparator, actionAssign_To_New_TopStitchStyle, kSeparator,
                      actionDelete_Stitch_Line});
    AddMenuItems(menus.topstitchLinesMenu, {actionDelete_Stitch_Lines});
    // The braces matter: switch 72 covers both puckering menus, whereas the if for switch 38 above
    // covers the single-line menu only.
    if (IsOn(72)) {
        AddMenuItems(menus.puckeringLineMenu,
                     {actionSelect_All_PuckeringWithSame, kSeparator, actionAssign_To_New_PuckeringStyle, kSeparator,
                      actionDelete_Puckering_Line});
        AddMenuItems(menus.puckeringLinesMenu, {actionDelete_Puckering_Lines});
    }
    AddMenuItems(menus.sketchPasteMenu, {action_EditPaste, action_EditMirrorPaste});
    AddMenuItems(menus.sketchMenu, {actionDelete_Sketch, action_EditCopy, action_EditPaste, action_EditMirrorPaste});
    AddMenuItems(menus.sketchLineMenu, {actionDelete_Line_Sketch});
    AddMenuItems(menus.sketchPointMenu, {actionDelete_Point_Sketch});
    AddMenuItems(menus.traceMenu2D,
                 {actionCreate_Trace_Pattern, actionCreate_Trace_Inner_Shape, action_Trace_as_Internal_Lines_Shapes,
                  kSeparator, actionCutPattern2D, actionCutAndSewPattern2D});
}

// ---- Menu signals ----

void Quilvanix::ConnectBuilderMenuSignals(const BuilderContextMenus& menus)
{
    // Only four of the twelve builder menus are refreshed before they open. The other eight are
    // shown with the state their actions have at that moment.
    for (QMenu* menu : {menus.pipingMenu, menus.zipperMenu, menus.traceMenu2D, menus.seamTapeMenu})
        ConnectSignalSlot(menu, "aboutToShow()", this, QUILVANIX_COMMAND_SLOT(Quilvanix, OnUpdateMenu, ()));
}

// Connects the menus to their update slots. The pointers are read once, so a menu created after
// this call, or one that replaces a stored menu, gets no connection. Signals are given as text and
// must match Qt's signatures exactly; the compiler does not check that part.
void Quilvanix::ConnectMenuSignals()
{
    const ContextMenus& menus = *contextMenus;
    // aboutToShow comes just before a menu appears, which gives OnUpdateMenu the chance to set its
    // entries right in time. The slot takes no argument, so it is not told through the call which
    // of these context and menu-bar menus is opening.
    for (QMenu* menu : {menus.patternMenu3D, menus.compactPatternMenu3D, menus.patternStateMenu3D, menus.pinMenu3D,
                        menus.sceneMenu3D, menus.compactSceneMenu3D, menus.refreshedMenu, menus.buttonMenu3D,
                        menus.sceneMenu2D, menu_3DCloth, menu_3DAvatar, menu_2D, menu_Setting, menu_File, menu_Edit,
                        menuMaterials, menuPreferences, menuDisplay, menus.clothPointMenu3D})
        ConnectSignalSlot(menu, "aboutToShow()", this, QUILVANIX_COMMAND_SLOT(Quilvanix, OnUpdateMenu, ()));
    // Uses the same set as CreateContextMenus did, fetched anew through the getters, and leads to
    // the same slot as the list above.
    ConnectBuilderMenuSignals(FindBuilderContextMenus());
    for (QMenu* menu : {menu_Sewing, menuSewing, menu_Display_Sewing})
        ConnectSignalSlot(menu, "aboutToShow()", this, QUILVANIX_COMMAND_SLOT(Quilvanix, OnUpdateSewingMenu, ()));
    for (QMenu* menu : {menu_Display_3DToolbars, menu_Display_2DToolbars})
        ConnectSignalSlot(menu, "aboutToShow()", this, QUILVANIX_COMMAND_SLOT(Quilvanix, OnUpdateToolBarMenu, ()));
    ConnectSignalSlot(menu_Display_Window, "aboutToShow()", this,
                      QUILVANIX_COMMAND_SLOT(Quilvanix, OnUpdateDisplayWindowMenu, ()));
    // QMenu's own triggered signal covers the actions of the whole menu and passes along the
    // chosen one. A single connection per menu is thus enough, and actions added to it later are
    // covered too.
    for (QMenu* menu : {menuAnimation, menuSketch})
        ConnectSignalSlot(menu, "triggered(QAction*)", this,
                          QUILVANIX_COMMAND_SLOT(Quilvanix, OnAutoChangeMode, (QAction*)));
    // The second connection for the same signal: sceneMenu2D is also in the first list. Qt calls
    // slots in the order they were connected, so OnUpdateMenu runs before On2DMenuShow.
    // On2DMenuHide is the counterpart for closing, so keep the two together.
    ConnectSignalSlot(menus.sceneMenu2D, "aboutToShow()", this, QUILVANIX_COMMAND_SLOT(Quilvanix, On2DMenuShow, ()));
    ConnectSignalSlot(menus.sceneMenu2D, "aboutToHide()", this, QUILVANIX_COMMAND_SLOT(Quilvanix, On2DMenuHide, ()));
}

// ---- Action groups ----

void Quilvanix::CreateActionGroups()
{
    // Each group belongs to the window and is exclusive before it gets its actions, so at most one
    // of them is meant to be checked at a time. Checks made after the actions have joined are kept
    // consistent by the group, which is why the defaults below are set after each newGroup call.
    auto newGroup = [this](std::initializer_list<QAction*> actions) {
        auto* group = new QActionGroup(this);
        group->setExclusive(true);
        AddGroupActions(group, actions);
        return group;
    };
    ActionGroups& groups = *actionGroups;
    groups.garmentRenderingStyle = newGroup(
        {action_ClothThick, action_ClothTexture, action_ClothFill, actionTransparent_Surface, action_ClothWireFrame});
    // Textured cloth is the starting style. If the action is checked already, nothing happens and
    // no toggled signal is sent.
    CheckUnlessChecked(action_ClothTexture);
    groups.avatarRenderingStyle = newGroup({action_AvatarFill, action_AvatarOnlyFill, action_AvatarWireFrame});
    CheckUnlessChecked(action_AvatarFill);
    // Neither the lights nor the gizmo coordinates below are given a default here; whatever check
    // their actions bring along stays.
    groups.lights = newGroup({actionLight0, actionLight1, actionLight2, actionLight3});
    groups.gizmoCoordinates = newGroup({action_World_Coordinate_Gizmo, action_Local_Coordinate_Gizmo,
                                        action_Screen_Coordinate_Gizmo, actionScale_Gizmo});
    // Holds the 2D tools only. Display switches from the same bars, such as action_Show2DSeamLine
    // or actionShow_UVGuide, are left out: in an exclusive group, checking one of them would
    // uncheck the current tool. The 3D tools have a separate group, so one tool of each kind can
    // be checked at the same time.
    groups.tools2D = newGroup({action_TransformShape,
                               action_PatternEdit,
                               actionTransform_Point_Line,
                               action_Edit_Curve_Point,
                               action_PatternCreate,
                               action_CreateRectanglePattern,
                               actionCreate_Circle_Pattern,
                               action_Trace_Shape,
                               actionOuter_Seam_Allowance,
                               actionCreate_Inner_Circle,
                               action_CreateDart,
                               action_PointAdd,
                               IfOn(111, actionNotch),
                               action_Edit_Round_Corner,
                               actionSegment_Sewing,
                               action1_to_N_Segment_Sewing,
                               action_SeamModify,
                               action_ChangeToCurve,
                               actionFree_Sewing,
                               action1_to_N_Free_Sewing,
                               action_EditGrainLine,
                               action_Transform_Graphic,
                               action_Pleats_Fold,
                               action_Pleats_Sewing,
                               actionEdit_UV,
                               action_CreateInnerPolygon,
                               action_CreateInnerRectangle,
                               actionEdit_Stitch,
                               actionFree_Stitching,
                               actionSegment_Stitching,
                               actionSeamLine_Stitching,
                               actionEdit_Puckering,
                               actionSegment_Puckering,
                               actionSeam_Line_Puckering,
                               actionSet_Sublayer,
                               action_Select_And_Move_Annotation,
                               action_Add_Annotation,
                               action_Add_PatternSymbol,
                               action_Edit_Seam_Taping,
                               action_Slash_And_Spread,
                               action_Edit_Grading});
    // The 2D window starts with pattern editing. The check is set after the tools have joined, so
    // the group releases another tool that was current before.
    if (action_PatternEdit != nullptr)
        action_PatternEdit->setChecked(true);
    // English first; the saved language is checked afterwards.
    groups.languages =
        newGroup({actionEnglish, actionKorean, actionArabic, actionChinese, actionJapanese, actionFrench, actionRussian,
                  actionTurkish, actionPortuguese_Brazil, actionSpanish, actionItalian, actionTaiwan});
    // When the saved language is checked later, the exclusive group takes the check away from
    // English by itself.
    CheckUnlessChecked(actionEnglish);
    // The group normally comes from FillToolBarButtons with the selection, pinning and measure
    // tools already in it. Only if none exists yet is an empty one made here. Running
    // FillToolBarButtons afterwards would replace the pointer with a new group, and the tools
    // added below would stay in the old one.
    if (groups.tools3D == nullptr)
        groups.tools3D = newGroup({});
    // Extends the group and does not replace it. With both the selection and the measure bar
    // present, the four and five tools from there and these 17 give 26 tools that exclude each
    // other, provided none of the actions is null. No 3D tool is checked here.
    AddGroupActions(groups.tools3D,
                    {actionMove_Pattern, actionCreate_Print_Overlay_3D, actionPress, actionEdit_Basting, actionTack,
                     actionTack_on_Avatar, actionGlue, actionCreate_Piping_3D, action_EditPiping_3D,
                     actionEdit_Button_Button_Hole, actionCreate_Button, actionCreate_ButtonHole, actionButton_Lock,
                     actionDefine_as_a_Preset_Button, actionEdit_Garment_Measurement, actionLinear_Distance_Measurement,
                     actionRound_Garment_Measure});
    groups.simulationQuality = newGroup({actionNormal_Simulation, actionComplete_Simulation, actionBest_Simulation});
    // Normal quality is the default, in line with the normal mode that FillSimulationToolBar
    // creates checked. These are different action objects, though, and no connection between the
    // two sets is made here.
    CheckUnlessChecked(actionNormal_Simulation);
}

} // namespace Quilvane
