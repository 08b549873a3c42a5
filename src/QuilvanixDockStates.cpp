/*
 * Keeps menu actions in step with what they stand for: dock visibility, the current button, the
 * selected patterns and the scene's cameras. State flows from the docks, the library and the
 * editor into the actions, so check marks are set with signals blocked and do not trigger the dock
 * commands. The current play mode decides which dock actions are offered at all. The functions
 * read the state afresh on each call and have to be called again after it changes.
 */
#include <QAction>
#include <QMenu>
#include <QSignalBlocker>

#include <vector>

#include "CommandSlot.h"
#include "FormActionHelpers.h"
#include "KqWidget/KqDocking/KqDockWidget.h"
#include "KqWidget/KqMainDockWidget.h"
#include "Quilvanix.h"
#include "Source/Cloth/ClothController.h"
#include "Source/Cloth/Trim/ButtonHead.h"
#include "Source/GuiBase/AvatarWindowPickingBase.h"
#include "Source/GuiBase/GL/View3DBase.h"
#include "Source/GuiBase/View3DToolMode.h"
#include "Source/Ingredient/Action/AvatarWindowEditButtonAction.h"
#include "Source/Ingredient/Animation/PlayMode.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "Source/Ingredient/SceneGraph/SceneGraph.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Pattern/Pattern.h"

namespace Quilvane {

namespace {

// The dock actions' own slots move the docks; a mark that only follows a
// dock must not run them.
void CheckQuietly(QAction* action, bool checked)
{
    if (action == nullptr || action->isChecked() == checked)
        return;
    const QSignalBlocker blocker(action);
    action->setChecked(checked);
}

// Docks keep their settings per mode under a plain int, so the enum is converted once here.
int CurrentPlayMode()
{
    return static_cast<int>(Library::GetInstance()->GetPlayMode());
}

// Known by object name or by title, whichever the panel was given.
bool IsNamed(const KqDockWidget* dock, QLatin1String name)
{
    return dock->objectName() == name || dock->GetTitle() == name;
}

bool IsAnimationEditor(const KqDockWidget* dock)
{
    return IsNamed(dock, QLatin1String("Animation Editor"));
}

bool IsComments(const KqDockWidget* dock)
{
    return IsNamed(dock, QLatin1String("Comments"));
}

} // namespace

// Writes marks, visibility and texts of each side dock's show and docking actions from the dock's
// state in the current mode. The dock is found as the parent of the show action, and its docking
// action through the same map key.
void Quilvanix::SyncSideDockActions(bool indent)
{
    // The two maps are keyed alike; a dock that lost one of its actions
    // leaves the lists unpaired, and then nothing is written.
    if (dockShowActions.size() != dockDockingActions.size())
        return;
    const int mode = CurrentPlayMode();
    const QString prefix = indent ? QStringLiteral("    ") : QString();
    for (auto it = dockShowActions.cbegin(); it != dockShowActions.cend(); ++it) {
        QAction* show = it.value();
        auto* dock = show != nullptr ? qobject_cast<KqDockWidget*>(show->parent()) : nullptr;
        if (dock == nullptr)
            continue;
        const QString title = dock->GetTitle();
        CheckQuietly(show, dock->IsVisibleInMode(mode));
        if (IsAnimationEditor(dock))
            SetActionShown(show, mode == PlayModeAnimation);
        else if (IsComments(dock))
            SetActionShown(show, mode == PlayModeSketch);
        // Outside the name checks above: the history dock keeps its entry in the sketch mode, but
        // it cannot be used there.
        if (dock == historyDock)
            SetActionEnabled(show, mode != PlayModeSketch);
        // The text is always built from the dock's title, never from the old text, so repeated
        // calls do not pile up indents. A dock titled "History" gives "    History" and "
        // History (Show)" when indented.
        show->setText(prefix + title);

        QAction* docking = dockDockingActions.value(it.key());
        if (docking == nullptr || docking->parent() != dock)
            continue;
        // Docking info true means folded into the bar, so the mark is its opposite: checked stands
        // for an open dock.
        CheckQuietly(docking, !dock->GetDockingInfo(mode));
        // Relies on the show action's mark set above; a dock that is not shown in this mode cannot
        // be folded or opened.
        SetActionEnabled(docking, show->isChecked());
        if (IsAnimationEditor(dock))
            SetActionShown(docking, false);
        else if (IsComments(dock))
            SetActionShown(docking, mode == PlayModeSketch);
        docking->setText(prefix + title + tr(" (Show)"));
    }
}

void Quilvanix::SyncDockWidgetActions()
{
    for (QAction* action : std::as_const(mainDockActions)) {
        auto* dock = action != nullptr ? qobject_cast<QWidget*>(action->parent()) : nullptr;
        if (dock == nullptr)
            continue;
        // isHidden tells whether the dock itself was hidden. isVisible would also be false while
        // the main window is not on screen, and would clear the marks then.
        CheckQuietly(action, !dock->isHidden());
        if (dock == colorwayListDock)
            SetActionShown(action, CurrentPlayMode() == PlayModeColorway);
    }
}

// Returns false, with all texts untouched, when there is no editor or when no button is current
// outside the button tool. With the button tool active it returns true even if no button is found,
// and then hides the two pattern entries.
bool Quilvanix::UpdateButtonContextTexts()
{
    Library* library = Library::GetInstance();
    PatternEditor* editor = library->GetPatternEditor();
    if (editor == nullptr)
        return false;
    const bool editingButtons = library->GetCurrent3DTool() == Tool3DEditButton;
    Pattern* button = nullptr;
    View3DBase* view = Get3DView();
    AvatarWindowAction* current = view != nullptr ? view->GetCameraAction() : nullptr;
    // Without a 3D view current is null, both casts fail, and the search goes on with the
    // selection.
    if (auto* buttonTool = dynamic_cast<AvatarWindowEditButtonAction*>(current)) {
        // The button-editing tool's current button.
        button = dynamic_cast<ButtonHead*>(buttonTool->GetCurrentItem().item);
    } else if (auto* picking = dynamic_cast<AvatarWindowPickingBase*>(current)) {
        auto* picked = dynamic_cast<Pattern*>(picking->GetFocusElement());
        if (picked != nullptr && picked->IsButtonHead())
            button = picked;
    }
    // Without a current button the first selected shown button of the
    // editor stands for it.
    if (button == nullptr && !editingButtons)
        return false;
    // Reached only with the button tool active. The first match in the editor's order wins, so
    // with several selected buttons the texts describe just one of them.
    if (button == nullptr) {
        std::vector<Pattern*> buttons;
        editor->CollectButtonHeads(buttons);
        for (Pattern* candidate : buttons)
            if (candidate != nullptr && candidate->IsSelected() && candidate->IsVisible()) {
                button = candidate;
                break;
            }
    }
    if (button == nullptr) {
        SetActionShown(actionActivate_Pattern_with_Seam_Lines, false);
        SetActionShown(actionFreeze_Only_Pattern, false);
    } else {
        // The text names what a click would do, not the present state: an active button offers
        // "Deactivate", a frozen one "Unfreeze".
        if (actionActivate_Pattern_with_Seam_Lines != nullptr)
            actionActivate_Pattern_with_Seam_Lines->setText(button->IsActive() ? tr("Deactivate") : tr("Activate"));
        if (actionFreeze_Only_Pattern != nullptr)
            actionFreeze_Only_Pattern->setText(button->IsFrozen() ? tr("Unfreeze") : tr("Freeze"));
        SetActionShown(actionActivate_Pattern_with_Seam_Lines, button->IsVisible());
        SetActionShown(actionFreeze_Only_Pattern, button->IsVisible());
    }
    if (action_EditCopy != nullptr)
        action_EditCopy->setText(tr("Copy"));
    if (action_EditPaste != nullptr)
        action_EditPaste->setText(tr("Paste"));
    if (action_EditMirrorPaste != nullptr)
        action_EditMirrorPaste->setText(tr("Mirror Paste (Position Only)"));
    return true;
}

void Quilvanix::UpdateArrangementActions(bool enable)
{
    for (QAction* action :
         {actionReset_To_2D_Arrangement, actionInitialize_Selected_Pattern_Arrangement, actionSmart_Arrangement})
        SetActionEnabled(action, enable);
}

// Arranging is offered as soon as one pattern is both active and not frozen. Three patterns, two
// frozen and one inactive, turn it off; freeing one active pattern turns it on. An empty list or a
// missing cloth controller leaves it on. Selection is not looked at here.
void Quilvanix::UpdateSelectedPatternActions()
{
    bool movable = true;
    if (auto* cloth = dynamic_cast<ClothController*>(Library::GetInstance()->GetClothController())) {
        const PatternList& patterns = std::as_const(*cloth).GetPatterns();
        movable = patterns.empty();
        for (Shape2D* shape : patterns) {
            auto* pattern = dynamic_cast<Pattern*>(shape);
            if (pattern != nullptr && !pattern->IsFrozen() && pattern->IsActive())
                movable = true;
        }
    }
    UpdateArrangementActions(movable);
}

void Quilvanix::RebuildCameraPropertiesMenu()
{
    SceneGraph* scene = Get3DView() != nullptr ? Get3DSceneGraph() : nullptr;
    if (scene == nullptr || menuCamera_Properties == nullptr)
        return;
    // The entries are children of the window, not of the menu, so clear would only take them out
    // and leave them alive. deleteLater also allows a rebuild while one of them is still
    // delivering its signal.
    for (QAction* entry : menuCamera_Properties->actions())
        entry->deleteLater();
    menuCamera_Properties->clear();
    std::vector<Camera*> cameras;
    scene->GetCameras(cameras);
    for (const Camera* camera : cameras) {
        if (camera == nullptr)
            continue;
        auto* entry = new QAction(camera->GetName(), this);
        menuCamera_Properties->addAction(entry);
        // All entries lead to the same slot, which receives no argument about the camera.
        ConnectCommandSlot(entry, "triggered()", this, QUILVANIX_COMMAND_SLOT(Quilvanix, OnCameraProperty, ()));
    }
}

void Quilvanix::SetIconsVisibleInMenus()
{
    SyncMenuIconVisibility();
}

// Works in one direction only: a call can show the entry but not hide it, unlike
// SetRemoveAllBlockTemplatesVisible, which takes the wanted state.
void Quilvanix::ShowExportBOMAction()
{
    SetActionVisible(actionExport_BOM, true);
}

void Quilvanix::ShowPythonActions()
{
    SetActionVisible(actionPythonForTz, true);
    SetActionVisible(action_Python_Script_File, true);
}

void Quilvanix::SetRemoveAllBlockTemplatesVisible(bool visible)
{
    SetRemoveAllBlockTemplateVisible(visible);
}

} // namespace Quilvane
