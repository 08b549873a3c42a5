/*
 * Prepares the right-click menus of the 3D view: each method sets the shared actions from the
 * selection, the active tool and the cloth controller, then passes its menu to PopUpContextMenu
 * with kScale3D. Animation mode swaps the scene and pattern menus for compact ones and hides the
 * editing entries of the trim menus. Button and line tack clicks fall back to a general menu when
 * nothing of their kind is selected. Entries that a method doesn't set keep the state left by
 * earlier code, so state that depends on the click has to be set before the menu opens.
 */
#include <vector>

#include <QAction>
#include <QMenu>

#include "Quilvanix.h"
#include "QuilvanixContextMenus.h"
#include "Source/Avatar/Avatar.h"
#include "Source/Cloth/ClothController.h"
#include "Source/Cloth/Trim/ButtonHead.h"
#include "Source/Cloth/Trim/ButtonHole.h"
#include "Source/Cloth/Trim/ButtonItem.h"
#include "Source/Ingredient/Action/AvatarWindowEditButtonAction.h"
#include "Source/Ingredient/Avatar/AvatarRoot.h"
#include "Source/Ingredient/Element/SelectedElement.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/MatMesh.h"
#include "Source/Ingredient/Transform/Transformer3D.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/TackLinePair.h"
#include "Source/PatternEditor/Shape/Pin.h"

namespace Quilvane {

namespace {

// State filters of PatternEditor::CollectButtons and CollectButtonHoles
// (ButtonBase::MatchesState): selected items, and items the duplicate
// entries can copy to a symmetric pattern.
constexpr unsigned int kSelectedButtons = 2;
constexpr unsigned int kDuplicableButtons = 4;

bool InAnimationMode()
{
    return Library::GetInstance()->GetPlayMode() == PlayModeAnimation;
}

// Null when the library has no controller or one of another type; the callers here test for that.
ClothController* CurrentCloth()
{
    return dynamic_cast<ClothController*>(Library::GetInstance()->GetClothController());
}

void SetMenuTitle(QMenu* menu, const QString& title)
{
    if (menu != nullptr)
        menu->setTitle(title);
}

} // namespace

void Quilvanix::ShowSceneContextMenu3D(int x, int y)
{
    PopUpContextMenu(InAnimationMode() ? contextMenus->compactSceneMenu3D : contextMenus->sceneMenu3D, kScale3D, x, y);
}

// Both flags are phrased as negatives and are inverted before use. Entries that don't apply are
// greyed out here, not hidden, so the menu keeps its layout.
void Quilvanix::ShowPatternContextMenu3D(int x, int y, bool notOnArrangementPoint, bool noActivePattern)
{
    for (QAction* action : {actionArrange_to_Plane, actionReverse_arrange_Horizontally,
                            actionReverse_arrange_Vertically, actionFlip_Wrap_Direction})
        SetActionEnabled(action, !notOnArrangementPoint);
    // Superimposing needs a selected sewn pattern; without a cloth controller the three entries
    // are greyed out.
    const ClothController* cloth = CurrentCloth();
    const bool sewn = cloth != nullptr && cloth->HasSelectedSewnPattern();
    for (QAction* action : {actionSuperimpose_Over, actionSuperimpose_Under, actionSuperimpose_Side})
        SetActionEnabled(action, sewn);
    UpdateArrangementActions(!noActivePattern);
    PopUpContextMenu(InAnimationMode() ? contextMenus->compactPatternMenu3D : contextMenus->patternMenu3D, kScale3D, x,
                     y);
}

// Only noActivePattern matters here: it greys out the three arrangement entries, and the menu is
// the same in animation mode.
void Quilvanix::ShowCurvedPatternContextMenu3D(int x, int y, bool /*notOnArrangementPoint*/, bool noActivePattern)
{
    for (QAction* action :
         {actionReset_To_2D_Arrangement, actionInitialize_Selected_Pattern_Arrangement, actionSmart_Arrangement})
        SetActionEnabled(action, !noActivePattern);
    PopUpContextMenu(contextMenus->patternStateMenu3D, kScale3D, x, y);
}

// from3D matters only when neither a button nor a buttonhole is selected: it then picks the scene
// menu of the 3D view or the default menu of the 2D view. With a selection, both views get the
// same button menu.
void Quilvanix::ShowButtonContextMenu(int x, int y, bool from3D)
{
    PatternEditor* editor = Library::GetInstance()->GetPatternEditor();
    if (editor == nullptr)
        return;
    std::vector<ButtonHead*> buttons;
    std::vector<ButtonHole*> holes;
    editor->CollectButtons(buttons, kSelectedButtons);
    editor->CollectButtonHoles(holes, kSelectedButtons);
    if (buttons.empty() && holes.empty()) {
        if (from3D)
            ShowSceneContextMenu3D(x, y);
        else
            ShowDefaultContextMenu2D(x, y);
        return;
    }
    // Buttonholes alone have no 3D position to reset and nothing to flip.
    SetActionVisible(actionResetButtonPosition3D, !buttons.empty());
    SetActionVisible(actionFlipButton, !buttons.empty());

    // The button edit tool may not be active. The duplicable list then stays empty, which hides
    // both duplicate entries, and the submenu titles keep their last text.
    AvatarWindowEditButtonAction* tool = AvatarWindowEditButtonAction::GetCurrent();
    std::vector<ButtonHead*> duplicable;
    if (tool != nullptr)
        editor->CollectButtons(duplicable, kDuplicableButtons);
    SetActionVisible(actionDuplicate_To_Symmetric_Pattern_Head_to_Head, !duplicable.empty());
    SetActionVisible(actionDuplicate_To_Symmetric_Pattern_Head_to_Hole, !duplicable.empty());

    // Both submenus depend on the distribute test, the stricter-looking true form of the query, so
    // they appear and disappear together.
    const bool alignable = editor->CanAlignOrDistribute(true);
    SetMenuVisible(contextMenus->alignBindSubmenu, alignable);
    SetMenuVisible(contextMenus->distributeBindSubmenu, alignable);

    if (tool != nullptr) {
        // The kind of the tool's current item chooses the wording. On a button the entry offers a
        // buttonhole as the copy; on anything else, including no item, it offers a button and the
        // titles speak of the bind position.
        const bool onButton = dynamic_cast<ButtonHead*>(tool->GetCurrentItem().item) != nullptr;
        SetMenuTitle(contextMenus->alignBindSubmenu, onButton ? tr("Align") : tr("Align Bind Position"));
        SetMenuTitle(contextMenus->distributeBindSubmenu, onButton ? tr("Distribute") : tr("Distribute Bind Position"));
        SetActionText(actionDuplicate_To_Symmetric_Pattern_Head_to_Hole,
                      onButton ? tr("Duplicate as Buttonhole to Symmetric Pattern")
                               : tr("Duplicate as Button to Symmetric Pattern"));
    }
    PopUpContextMenu(contextMenus->buttonMenu3D, kScale3D, x, y);
}

void Quilvanix::ShowPinContextMenu(int x, int y)
{
    std::vector<Pin*> pins;
    if (const ClothController* cloth = CurrentCloth())
        cloth->CollectSelectedPins(pins);
    if (!pins.empty()) {
        // The first pin speaks for the whole selection: if it is attached, only Detach shows, even
        // if the second one is loose. With no selected pin both entries keep their last
        // visibility.
        const bool attached = pins.front()->IsAttached();
        SetActionVisible(actionAttach_to_Avatar, !attached);
        SetActionVisible(actionDetach_from_Avatar, attached);
    }
    PopUpContextMenu(contextMenus->pinMenu3D, kScale3D, x, y);
}

// Shared by piping and binding. Only piping asks for the mesh entries; for binding the
// quadrangulate and triangulate actions are left untouched.
void Quilvanix::ShowTrimLineContextMenu(QMenu* menu, bool withMeshEntries, int x, int y)
{
    // The next menu-state update labels the activation entries for the
    // clicked trim.
    contextMenuEnabled = false;
    // Animation mode hides the editing entries but the menu still opens. Passing true otherwise
    // matters as well, since it brings back entries hidden by an earlier click during animation.
    const bool editable = !InAnimationMode();
    for (QAction* action : {action_DeletePiping, actionActivate_Pattern_with_Seam_Lines,
                            actionDeactivate_Pattern_with_Sewings, actionFreeze_Only_Pattern})
        SetActionVisible(action, editable);
    if (withMeshEntries) {
        SetActionVisible(action_Quadrangulate_Selected, editable);
        SetActionVisible(action_Triangulate_Selected, editable);
    }
    PopUpContextMenu(menu, kScale3D, x, y);
}

void Quilvanix::ShowPipingContextMenu(int x, int y)
{
    ShowTrimLineContextMenu(GetPipingMenu(), true, x, y);
}

void Quilvanix::ShowBindingContextMenu(int x, int y)
{
    ShowTrimLineContextMenu(GetBindingMenu(), false, x, y);
}

void Quilvanix::ShowClothSurfaceContextMenu(int x, int y)
{
    PopUpContextMenu(contextMenus->clothPointMenu3D, kScale3D, x, y);
}

void Quilvanix::ShowAvatarContextMenu(int x, int y)
{
    QMenu* menu = contextMenus->avatarMenu;
    if (menu == nullptr)
        return;
    const std::vector<AvatarRoot*> avatars = CollectSelectedAvatarsOnce();
    // The first selected avatar decides the text for all of them. No selection reads Deactivate
    // Avatar, as an active first avatar does; only an inactive first one gives Activate Avatar.
    // The empty test has to come first because front() is invalid on an empty vector.
    SetActionText(actionActivate_Avatar, avatars.empty() || IsAvatarRootActive(avatars.front())
                                             ? tr("Deactivate Avatar")
                                             : tr("Activate Avatar"));
    // Only the first selected element is looked at. If it is not a mesh with a 3D transformer, the
    // accessory entry keeps the visibility it had.
    std::vector<SelectedElement> selected;
    Library::GetInstance()->CollectSelectedElements(selected);
    if (!selected.empty())
        if (const auto* mesh = dynamic_cast<const MatMesh*>(selected.front().GetElement()))
            if (const Transformer3D* carrier = mesh->GetTransformer3D())
                SetActionVisible(actionDelete_Accessories, carrier->IsAccessory());
    PopUpContextMenu(menu, kScale3D, x, y);
    // The menu paints in the event loop, so texts set now are in place
    // before it first shows.
    UpdateAvatarMenuTexts();
}

void Quilvanix::UpdateAvatarMenuTexts()
{
    // The text names what the click will do, so one hidden avatar is enough for Show All Avatars.
    // Without a scene nothing counts as hidden and the text is Hide All Avatars.
    if (actionShow_All_Avatars != nullptr) {
        const auto* scene = dynamic_cast<const Avatar*>(Library::GetInstance()->GetAvatar());
        const bool anyHidden = scene != nullptr && !scene->AreAllAvatarRootsVisible();
        actionShow_All_Avatars->setText(anyHidden ? tr("Show All Avatars") : tr("Hide All Avatars"));
    }
    // The 2D pattern menu labels this same action, so it is set again here. Without a cloth
    // controller the text stays as it was.
    if (const ClothController* cloth = CurrentCloth(); cloth != nullptr && actionShow_All_Patterns != nullptr) {
        // The same patterns the entry's command shows or hides.
        actionShow_All_Patterns->setText(cloth->AreAllPatternsShown() ? tr("Hide All 3D Patterns")
                                                                      : tr("Show All 3D Patterns"));
    }
}

// Opens as built, with no state set for the click, like the seam line, chalk, tape and measure
// menus below.
void Quilvanix::ShowGraphicContextMenu3D(int x, int y)
{
    PopUpContextMenu(contextMenus->thirdDeleteMenu, kScale3D, x, y);
}

void Quilvanix::ShowReservedContextMenu3D(int /*x*/, int /*y*/) {}

void Quilvanix::ShowEmptyContextMenu3D(int x, int y)
{
    PopUpContextMenu(contextMenus->filteredEmptyMenu, kScale3D, x, y);
}

void Quilvanix::ShowSeamLineContextMenu3D(int x, int y)
{
    PopUpContextMenu(contextMenus->seamLineMenu3D, kScale3D, x, y);
}

void Quilvanix::ShowChalkShapeContextMenu(int x, int y)
{
    PopUpContextMenu(contextMenus->secondDeleteMenu, kScale3D, x, y);
}

void Quilvanix::ShowAvatarTapeContextMenu(int x, int y)
{
    PopUpContextMenu(contextMenus->avatarTapeMenu, kScale3D, x, y);
}

void Quilvanix::ShowGarmentMeasureContextMenu(int x, int y)
{
    PopUpContextMenu(contextMenus->garmentMeasureMenu, kScale3D, x, y);
}

void Quilvanix::ShowCutLineContextMenu(int /*x*/, int /*y*/)
{
    const Library* library = Library::GetInstance();
    const int kind = library->GetCutLineToolKind();
    if (library->GetPatternEditor() == nullptr || (kind != 1 && kind != 2))
        return;
    // The menu's entries follow the cut-line edit tool's single selected
    // item; without that tool there is no item to show them for.
}

void Quilvanix::ShowCutLineDrawingContextMenu(int x, int y)
{
    PopUpContextMenu(contextMenus->linePointMenu3D, kScale3D, x, y);
}

// Without an editor nothing opens. With no line tack selected the click counts as one on the
// scene, whose method also picks the compact menu in animation mode.
void Quilvanix::ShowLineTackContextMenu(int x, int y)
{
    const PatternEditor* editor = Library::GetInstance()->GetPatternEditor();
    if (editor == nullptr)
        return;
    std::vector<TackLinePair*> tacks;
    editor->CollectSelectedLineTacks(tacks);
    if (tacks.empty())
        ShowSceneContextMenu3D(x, y);
    else
        PopUpContextMenu(contextMenus->lineTackMenu, kScale3D, x, y);
}

} // namespace Quilvane
