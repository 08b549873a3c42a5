#include <QAction>
#include <QMenu>
#include <QSignalBlocker>

#include <algorithm>
#include <utility>
#include <vector>

#include "FormActionHelpers.h"
#include "KqWidget/KqMainDockWidget.h"
#include "KqWidget/KqToolBar.h"
#include "Quilvanix.h"
#include "QuilvanixContextMenus.h"
#include "Source/Cloth/ClothController.h"
#include "Source/Cloth/Trim/Piping.h"
#include "Source/Cloth/Trim/TrimObject.h"
#include "Source/GuiBase/AvatarWindowPickingBase.h"
#include "Source/GuiBase/GL/View3DBase.h"
#include "Source/GuiBase/View3DToolMode.h"
#include "Source/Ingredient/Animation/PlayMode.h"
#include "Source/Ingredient/Animation/WindController.h"
#include "Source/Ingredient/Element/UtilityForLinkedPrimitive.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/GraphicOption.h"
#include "Source/Ingredient/SceneGraph/SceneGraph.h"
#include "Source/Ingredient/Simulate/ClothControllerDisplayState.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Editor/SketchEditor.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"

namespace Quilvane {

namespace {

void SetText(QAction* action, const QString& text)
{
    if (action != nullptr)
        action->setText(text);
}

// Entries of the 3D pattern section of the context menus.
QString Indented(const QString& text)
{
    return QStringLiteral("    ") + text;
}

int CurrentMode()
{
    return static_cast<int>(Library::GetInstance()->GetPlayMode());
}

bool HasSymmetricPartner(Pattern* pattern)
{
    return GetSymmetryTwin<Pattern>(pattern, true) != nullptr;
}

// Whether the second lies in the first one's instance ring.
bool AreInstances(Pattern* first, Pattern* second)
{
    std::vector<Pattern*> family;
    GetInstanceTwins<Pattern>(first, family);
    return family.size() > 1 && std::find(family.begin() + 1, family.end(), second) != family.end();
}

std::vector<Pattern*> SelectedClothPatterns(ClothController& cloth)
{
    std::vector<Pattern*> selected;
    for (Shape2D* shape : std::as_const(cloth).GetPatterns())
        if (auto* pattern = dynamic_cast<Pattern*>(shape); pattern != nullptr && pattern->IsSelected())
            selected.push_back(pattern);
    return selected;
}

} // namespace

void Quilvanix::OnUpdateMenu()
{
    Library* library = Library::GetInstance();
    PatternEditor* editor = library->GetPatternEditor();
    View3DBase* view = Get3DView();
    const int mode = CurrentMode();

    SetActionChecked(action_AvatarStyle, IsAvatarEditorShown());

    std::vector<Pattern*> selected;
    if (editor != nullptr)
        editor->GetSelectedPatterns(selected);
    const bool anySelected = !selected.empty();
    SetText(action_EditCopy, anySelected ? Indented(tr("Copy")) : tr("Copy"));
    SetText(action_EditPaste, anySelected ? Indented(tr("Paste")) : tr("Paste"));
    SetText(action_EditMirrorPaste, anySelected ? Indented(tr("Mirror Paste")) : tr("Mirror Paste"));

    // The entry names what it would do to the first selected avatar;
    // without one it offers to deactivate.
    const std::vector<AvatarRoot*> avatars = CollectSelectedAvatarsOnce();
    SetText(actionActivate_Avatar,
            avatars.empty() || IsAvatarRootActive(avatars.front()) ? tr("Deactivate Avatar") : tr("Activate Avatar"));

    // In the sketch mode the sketch editor's tool shows as current.
    const SketchEditor* sketch = library->GetPlayMode() == PlayModeSketch ? library->GetCurrentSketchEditor() : nullptr;
    const int sketchMode = sketch != nullptr ? sketch->GetEditMode() : 0;
    const std::pair<QAction*, int> sketchTools[] = {
        {actionPoly_Pen, 24}, {actionFree_Pen, 25}, {actionComment, 26}, {action_SketchEdit, 27}};
    for (const auto& [action, toolMode] : sketchTools)
        SetActionChecked(action, sketchMode == toolMode);

    // The wind has no display object: "actionShow_Wind" keeps its mark.
    if (auto* wind = dynamic_cast<WindController*>(library->GetWindController()))
        SetActionChecked(actionActivate_Wind, wind->IsActivated());
    // The scene cameras have no shown state: "actionShow_Camera" keeps its
    // mark.

    if (SceneGraph* scene = view != nullptr ? Get3DSceneGraph() : nullptr; scene != nullptr && menuCamera_Properties) {
        std::vector<Camera*> cameras;
        scene->GetCameras(cameras);
        if (menuCamera_Properties->actions().size() != static_cast<qsizetype>(cameras.size()))
            RebuildCameraPropertiesMenu();
    }

    const GraphicOption* graphics = GraphicOption::GetInstance();
    SetActionEnabled(action_ShowShadow, graphics->GetUseShader());
    SetActionChecked(action_ShowShadow, graphics->GetViewShadow());
    if (const SceneGraph* scene = view != nullptr ? Get3DSceneGraph() : nullptr)
        SetActionChecked(actionShow_Light, scene->IsShowLights());
    // The entries of the 3D view's double-sided switch, the cloth patterns'
    // shown-in-3D state, the piping display and the avatar's display modes
    // keep their marks and texts: nothing here reads those states.
    if (view != nullptr)
        SetActionChecked(action_Show_3D_Grid, view->IsGridShown());

    if (editor != nullptr) {
        bool patterns = false;
        for (Shape2D* shape : editor->GetPatterns())
            patterns = patterns || dynamic_cast<Pattern*>(shape) != nullptr;
        // A trim file holds one 3D trim.
        SetActionEnabled(action_FileSaveTrim, !editor->GetKindItems<TrimObject>().empty());
        SetActionEnabled(action_FileLoadTrim, patterns);
    }
    SetActionEnabled(actionAnimation_Video_Capture, mode == PlayModeAnimation);

    if (editor != nullptr) {
        SetActionChecked(action_ShowLineLength, editor->GetViewSwitch(PatternEditor::kShowLineLengths));
        SetActionChecked(actionShow_Seam_Line_Length, editor->GetViewSwitch(PatternEditor::kShowSeamLineLengths));
        SetActionChecked(actionShow_CutLine_2D, editor->GetViewSwitch(PatternEditor::kShowCutLines2D));
        SetActionChecked(action_Show_Reference_Line, editor->GetViewSwitch(PatternEditor::kShowReferenceLines));
        // The editor has no other display options: their marks stay.
    }

    {
        const ClothControllerDisplayState& display = library->GetClothDisplayState();
        int renderMode = display.GetClothRenderMode();
        // 7 draws in the mode kept beside it.
        if (renderMode == 7)
            renderMode = display.GetRenderModeBeforeFitMap();
        QAction* const byMode[] = {action_ClothThick, action_ClothTexture, action_ClothFill, actionTransparent_Surface,
                                   action_ClothWireFrame};
        if (renderMode >= 0 && renderMode <= 4)
            SetActionChecked(byMode[renderMode], true);
    }

    SyncDockWidgetActions();
    SyncSideDockActions(true);

    if (view != nullptr) {
        const int gizmo = view->GetGizmoType();
        QAction* const byGizmo[] = {action_World_Coordinate_Gizmo, action_Screen_Coordinate_Gizmo,
                                    action_Local_Coordinate_Gizmo};
        SetActionChecked(gizmo >= 0 && gizmo <= 2 ? byGizmo[gizmo] : actionScale_Gizmo, true);
    }
    if (editor != nullptr)
        SetActionChecked(action_ActivateSnapping, editor->IsShapeSnappingOn());

    OnUpdateCloneMenu();
    if (editor != nullptr)
        UpdateLockActions();
    // The program has no UV editor tool, modular design structure or seam
    // tape of the 2D pick: their entries keep their states.

    if (library->GetClothController() != nullptr) {
        UpdateSelectedPatternActions();
        if (!UpdateButtonContextTexts())
            UpdatePatternSectionTexts();
    } else {
        SetText(actionActivate_Pattern_with_Seam_Lines, Indented(tr("Deactivate (Pattern Only)")));
        SetText(actionDeactivate_Pattern_with_Sewings, Indented(tr("Deactivate (Pattern && Sewing)")));
        if (mode != PlayModeAnimation) {
            SetActionShown(actionActivate_Pattern_with_Seam_Lines, true);
            SetActionShown(actionDeactivate_Pattern_with_Sewings, true);
        }
        SetText(actionFreeze_Only_Pattern, Indented(tr("Freeze")));
    }

    if (editor != nullptr && library->GetPatternEditorMode() != 22) {
        SetActionShown(actionCutPattern2D, true);
        SetActionShown(actionCutAndSewPattern2D, true);
    }
    contextMenuEnabled = true;
}

void Quilvanix::UpdatePatternSectionTexts()
{
    auto* cloth = dynamic_cast<ClothController*>(Library::GetInstance()->GetClothController());
    if (cloth == nullptr)
        return;
    const int mode = CurrentMode();
    const std::vector<Pattern*> selected = SelectedClothPatterns(*cloth);
    if (selected.empty()) {
        SetText(actionArrange_to_Plane, Indented(tr("Flat")));
        SetText(actionPattern_Strengthen, Indented(tr("Strengthen")));
        SetText(actionFreeze_Only_Pattern, Indented(tr("Freeze")));
        SetText(action_Quadrangulate_Selected, Indented(tr("Quadrangulate")));
        SetText(action_Triangulate_Selected, Indented(tr("Triangulate")));
        SetText(actionActivate_Pattern_with_Seam_Lines, Indented(tr("Deactivate (Pattern Only)")));
        SetText(actionDeactivate_Pattern_with_Sewings, Indented(tr("Deactivate (Pattern && Sewing)")));
        if (mode != PlayModeAnimation) {
            SetActionShown(actionActivate_Pattern_with_Seam_Lines, true);
            SetActionShown(actionDeactivate_Pattern_with_Sewings, true);
        }
        return;
    }
    // The element the 3D tools picked decides (a piping by its pattern);
    // without one the first selected pattern does.
    const Pattern* picked = selected.front();
    View3DBase* view = Get3DView();
    if (const AvatarWindowPickingBase* picking = view != nullptr ? view->GetPickingTool() : nullptr) {
        Element* focus = picking->GetFocusElement();
        if (const auto* piping = dynamic_cast<const Piping*>(focus))
            picked = piping->GetPattern() != nullptr ? piping->GetPattern() : picked;
        else if (const auto* pattern = dynamic_cast<const Pattern*>(focus))
            picked = pattern;
    }
    if (picked->IsActive()) {
        SetText(actionActivate_Pattern_with_Seam_Lines, Indented(tr("Deactivate (Pattern Only)")));
        SetText(actionDeactivate_Pattern_with_Sewings, Indented(tr("Deactivate (Pattern && Sewing)")));
        if (mode != PlayModeAnimation) {
            SetActionShown(actionActivate_Pattern_with_Seam_Lines, true);
            SetActionShown(actionDeactivate_Pattern_with_Sewings, true);
        }
    } else {
        SetText(actionActivate_Pattern_with_Seam_Lines, Indented(tr("Activate")));
        SetActionShown(actionActivate_Pattern_with_Seam_Lines, true);
        SetActionShown(actionDeactivate_Pattern_with_Sewings, false);
    }
    SetText(actionFreeze_Only_Pattern, Indented(picked->IsFrozen() ? tr("Unfreeze") : tr("Freeze")));
    SetActionShown(actionFreeze_Only_Pattern, true);
    SetText(action_Quadrangulate_Selected, Indented(tr("Quadrangulate")));
    SetText(action_Triangulate_Selected, Indented(tr("Triangulate")));
    // The entries of the pattern's arrangement form, strengthen and solidify
    // states, the partial selection of cloth points (roll up) and the pins of
    // the selection stay as they are: nothing here reads those states.

    // Only for the update that precedes a context menu: a piping names
    // the entries without the section's blanks.
    if (!contextMenuEnabled &&
        (picked->IsPipingPattern() || Library::GetInstance()->GetCurrent3DTool() == Tool3DEditPiping)) {
        SetText(actionActivate_Pattern_with_Seam_Lines, picked->IsActive() ? tr("Deactivate") : tr("Activate"));
        SetText(actionFreeze_Only_Pattern, picked->IsFrozen() ? tr("Unfreeze") : tr("Freeze"));
        SetText(action_Quadrangulate_Selected, tr("Quadrangulate"));
        SetText(action_Triangulate_Selected, tr("Triangulate"));
    }
}

void Quilvanix::OnUpdateCloneMenu()
{
    PatternEditor* editor = Library::GetInstance()->GetPatternEditor();
    QMenu* menu = contextMenus->patternMenu2D;
    if (editor == nullptr || menu == nullptr)
        return;
    std::vector<Pattern*> selected;
    for (Shape2D* shape : editor->GetPatterns())
        if (auto* pattern = dynamic_cast<Pattern*>(shape); pattern != nullptr && pattern->IsSelected())
            selected.push_back(pattern);
    bool blocked = selected.empty();
    for (size_t i = 0; i < selected.size() && !blocked; ++i) {
        blocked = HasSymmetricPartner(selected[i]);
        for (size_t j = i + 1; j < selected.size() && !blocked; ++j)
            blocked = AreInstances(selected[i], selected[j]);
    }
    if (blocked) {
        for (QAction* action : {action_EditSymmetricPaste, action_EditInstanceMirrorPaste})
            if (action != nullptr)
                menu->removeAction(action);
        return;
    }
    // Inserting an entry that is already there moves it: the order holds.
    if (action_EditInstancePaste == nullptr || !menu->actions().contains(action_EditInstancePaste))
        return;
    if (action_EditInstanceMirrorPaste != nullptr)
        menu->insertAction(action_EditInstancePaste, action_EditInstanceMirrorPaste);
    if (action_EditSymmetricPaste != nullptr && action_EditInstanceMirrorPaste != nullptr)
        menu->insertAction(action_EditInstanceMirrorPaste, action_EditSymmetricPaste);
}

void Quilvanix::OnUpdateSewingMenu()
{
    Library* library = Library::GetInstance();
    PatternEditor* editor = library->GetPatternEditor();
    if (editor == nullptr)
        return;
    bool allShown = true;
    bool allActive = true;
    bool anySelected = false;
    bool selectedActive = true;
    bool selectedShown = true;
    bool anyManyToMany = false;
    bool anyOneToOne = false;
    for (SeamLinePairGroup* group : editor->GetSeamLinePairGroups()) {
        if (group == nullptr)
            continue;
        allShown = allShown && group->IsShown();
        allActive = allActive && group->IsActive();
        if (!group->IsSelected())
            continue;
        anySelected = true;
        selectedActive = selectedActive && group->IsActive();
        selectedShown = selectedShown && group->IsShown();
        const size_t first = group->GetSideLines(0).size();
        const size_t second = group->GetSideLines(1).size();
        anyManyToMany = anyManyToMany || first >= 2 || second >= 2;
        anyOneToOne = anyOneToOne || (first == 1 && second == 1);
    }
    SetActionShown(actionSplit_M_to_N_Sewing, anySelected && anyManyToMany && !anyOneToOne);

    if (library->GetPatternEditorMode() == 11 && anySelected) {
        for (QAction* action :
             {actionActivate_Seam_Line, actionDeactivate_Seam_Line, actionShow_Seam_Line, actionHide_Seam_Line})
            SetActionEnabled(action, true);
        SetActionShown(actionDeactivate_Seam_Line, selectedActive);
        SetActionShown(actionActivate_Seam_Line, !selectedActive);
        SetActionShown(actionHide_Seam_Line, selectedShown);
        SetActionShown(actionShow_Seam_Line, !selectedShown);
    } else {
        SetActionShown(actionActivate_Seam_Line, false);
        SetActionShown(actionShow_Seam_Line, false);
        SetActionShown(actionDeactivate_Seam_Line, true);
        SetActionShown(actionHide_Seam_Line, true);
        for (QAction* action :
             {actionActivate_Seam_Line, actionDeactivate_Seam_Line, actionShow_Seam_Line, actionHide_Seam_Line})
            SetActionEnabled(action, false);
    }
    // With no group at all there is nothing to activate or show.
    const bool anyGroup = !editor->GetSeamLinePairGroups().empty();
    SetActionEnabled(actionActivate_All_Seam_Line2D, anyGroup && !allActive);
    SetActionEnabled(actionShow_All_Seam_Lines, anyGroup && !allShown);

    // The editor has no merge-by-seam-line check: the merge action is shown,
    // and offered only without a selected M:N sewing.
    SetActionShown(actionMergePattern2DBySeamLine, true);
    SetActionEnabled(actionMergePattern2DBySeamLine, !anyManyToMany);
}

void Quilvanix::OnUpdateToolBarMenu()
{
    SyncToolBarActions();
    const int mode = CurrentMode();
    for (const auto& [toolBarName, actionName] : GetToolBarTogglePairs()) {
        const KqToolBar* toolBar = GetToolBar(toolBarName);
        auto* action = findChild<QAction*>(actionName);
        if (toolBar == nullptr || action == nullptr)
            continue;
        // The modes the tool bar was built for, not where it happens to show.
        SetActionShown(action, toolBar->GetModes().contains(mode));
    }
}

void Quilvanix::OnUpdateDisplayWindowMenu()
{
    const int mode = CurrentMode();
    for (QAction* action : std::as_const(mainDockActions)) {
        if (action == nullptr)
            continue;
        const QObject* dock = action->parent();
        if (dock == Get3DWindowDock())
            SetActionShown(action, mode != PlayModePhysicalPropertyEmulator);
        else if (dock == Get2DWindowDock())
            SetActionShown(action,
                           mode == PlayModeSimulation || mode == PlayModePlacementOnFabric || mode == PlayModeUVEditor);
        else if (dock == colorwayListDock)
            SetActionShown(action, mode == PlayModeColorway);
        else
            SetActionShown(action, false);
    }
    SyncDockWidgetActions();
}

} // namespace Quilvane
