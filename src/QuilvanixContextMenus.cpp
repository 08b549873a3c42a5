/*
 * Opens the right-click menus of the 3D and 2D windows at a point the caller gives. A handler that
 * shows a menu takes one that already exists, adjusts the text, check marks or visibility of its
 * entries where the clicked item calls for it, and passes it to PopUpContextMenu, which scales it
 * like a dock and opens it without waiting. The Fill functions put entries into a menu instead,
 * and RunContextMenu waits for the user and returns the chosen action. The actions are members of
 * the main window, so a state set for one popup lasts until something sets it again.
 */
#include <QAction>
#include <QMenu>
#include <QPoint>

#include "KqWidget/KqMainDockWidget.h"
#include "Quilvanix.h"
#include "QuilvanixContextMenus.h"
#include "Source/Cloth/Trim/Zipper.h"
#include "Source/Cloth/Trim/ZipperSlider.h"
#include "Source/Common/ResizingWidget/KqResizingWidgetInterface.h"
#include "Source/Ingredient/Animation/WindController.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Pattern/Pattern.h"

namespace Quilvane {

namespace {

// Adding an existing action does not hand it over to the menu, so one action can stand in several
// menus. A null action is skipped and the remaining entries keep their order.
void AddIfPresent(QMenu* menu, QAction* action)
{
    if (menu != nullptr && action != nullptr)
        menu->addAction(action);
}

// One selected side is enough. A side without a teeth pattern counts as not selected.
bool IsTapeSelected(const Zipper& zipper)
{
    for (int side = 0; side < Zipper::kSideCount; ++side) {
        const Pattern* tape = zipper.GetTeethPattern(side);
        if (tape != nullptr && tape->IsSelected())
            return true;
    }
    return false;
}

} // namespace

// The scale comes from the dock that styleSource names, one of the kScale constants. If no
// resizing widget is found for that dock, the menu keeps its present style and can still be
// opened.
void Quilvanix::ScaleMenuLike(QMenu* menu, int styleSource)
{
    if (menu == nullptr)
        return;
    QWidget* dock = GetStyleSourceDock(styleSource);
    if (KqResizingWidget* resizer = KqResizingWidgetInterface::GetResizingWidget(dock))
        resizer->ApplyScaledMenuStyle(menu);
}

// Takes a null menu as a request to do nothing, so callers can pass a getter's result unchecked.
// Scaling comes first because popup works out the size and position from the style in force. The
// point is in global screen coordinates, and popup returns at once, so the menu must outlive this
// call.
void Quilvanix::PopUpContextMenu(QMenu* menu, int styleSource, int x, int y)
{
    if (menu == nullptr)
        return;
    ScaleMenuLike(menu, styleSource);
    menu->popup(QPoint(x, y));
}

// Returns the chosen action, or null when the user dismisses the menu. When contextMenuAnswer is
// set, it is called in place of opening the menu and its result stands as the choice. No scaling
// happens here; a caller that wants it has to call ScaleMenuLike first.
QAction* Quilvanix::RunContextMenu(QMenu& menu, int x, int y)
{
    const QPoint position(x, y);
    if (contextMenuAnswer)
        return contextMenuAnswer(menu, position);
    return menu.exec(position);
}

// ---- 3D window ----

void Quilvanix::ShowZipperContextMenu3D(int x, int y, Zipper* zipper)
{
    QMenu* menu = GetZipperMenu();
    if (menu == nullptr)
        return;
    // The next menu-state update labels the activation entries for this
    // trim.
    contextMenuEnabled = false;
    // A null zipper counts as having nothing selected: the reverse entry shows and both slider
    // entries are hidden.
    const bool tapeSelected = zipper != nullptr && IsTapeSelected(*zipper);
    const bool sliderSelected = zipper != nullptr && zipper->IsSliderSelected();
    const ZipperSlider* slider = zipper != nullptr ? zipper->GetSlider() : nullptr;
    if (action_FlipNormalZipper != nullptr)
        action_FlipNormalZipper->setText(tapeSelected ? tr("Flip Normal (Right-Clicked)") : tr("Flip Normal"));
    SetActionVisible(action_ReverseZipupDirectionZipper, !sliderSelected);
    if (action_ShowZipperSlider != nullptr) {
        // The text names what a click will do, so a visible slider gives "Hide Slider". A missing
        // slider counts as hidden.
        const bool shown = slider != nullptr && slider->IsShown();
        action_ShowZipperSlider->setText(shown ? tr("Hide Slider") : tr("Show Slider"));
    }
    SetActionVisible(action_ShowZipperSlider, sliderSelected);
    SetActionVisible(action_Reset_Slider_Arrangement, sliderSelected);
    PopUpContextMenu(menu, kScale3D, x, y);
}

void Quilvanix::ShowTrimContextMenu3D(int x, int y, Element* trim)
{
    QMenu* menu = contextMenus->trimMenu3D;
    if (menu == nullptr)
        return;
    // Has to run before the changes below, or the refresh could overwrite them.
    OnUpdateMenu();
    // The refresh may have named the selection in these two.
    if (action_EditCopy != nullptr)
        action_EditCopy->setText(tr("Copy"));
    if (action_EditPaste != nullptr)
        action_EditPaste->setText(tr("Paste"));
    SetActionVisible(actionUnglue, trim != nullptr && trim->IsGlued());
    PopUpContextMenu(menu, kScale3D, x, y);
}

void Quilvanix::ShowCameraContextMenu3D(int x, int y)
{
    // The camera menu sits in the object browser's camera list.
    PopUpContextMenu(contextMenus->cameraMenu, kScaleObjectBrowser, x, y);
}

void Quilvanix::ShowWindContextMenu3D(int x, int y)
{
    QMenu* menu = contextMenus->windMenu;
    if (menu == nullptr)
        return;
    if (actionActivate_Wind != nullptr) {
        Controller* controller = Library::GetInstance()->GetWindController();
        const auto* wind = dynamic_cast<const WindController*>(controller);
        // The cast gives null both for a missing controller and for one of another type. Only a
        // WindController is asked IsActivated; another controller falls back to IsActive, and no
        // controller at all leaves the entry unchecked.
        const bool on = wind != nullptr ? wind->IsActivated() : controller != nullptr && controller->IsActive();
        actionActivate_Wind->setChecked(on);
    }
    PopUpContextMenu(menu, kScale3D, x, y);
}

void Quilvanix::ShowTextureEditContextMenu(int which, int x, int y)
{
    QMenu* menu = nullptr;
    // Only 1 to 4 name a menu; other values show nothing. A getter may still return null, which
    // PopUpContextMenu ignores.
    switch (which) {
    case 1: menu = GetSketchPasteMenu(); break;
    case 2: menu = GetSketchMenu(); break;
    case 3: menu = GetSketchLineMenu(); break;
    case 4: menu = GetSketchPointMenu(); break;
    default: return;
    }
    PopUpContextMenu(menu, kScale3D, x, y);
}

void Quilvanix::ShowContextMenu3D46(int x, int y)
{
    PopUpContextMenu(contextMenus->garmentMeasureMenu, kScale3D, x, y);
}

void Quilvanix::ShowContextMenu3D47(int x, int y)
{
    PopUpContextMenu(contextMenus->symmetricGarmentMeasureMenu, kScale3D, x, y);
}

// ---- 2D window ----

void Quilvanix::ShowContextMenu2DType26(int /*x*/, int /*y*/) {}

void Quilvanix::ShowContextMenu2DType27(int x, int y)
{
    PopUpContextMenu(GetTopStitchLinesMenu(), kScale2D, x, y);
}

void Quilvanix::ShowContextMenu2DType63(int x, int y)
{
    PopUpContextMenu(GetPuckeringLinesMenu(), kScale2D, x, y);
}

void Quilvanix::ShowContextMenu2DType32(int x, int y)
{
    QMenu* menu = GetTraceMenu2D();
    if (menu == nullptr || Library::GetInstance()->GetPatternEditor() == nullptr)
        return;
    // The pattern editor cannot tell whether the traced selection can be
    // cut, so the cut entries stay hidden.
    SetActionVisible(actionCutPattern2D, false);
    SetActionVisible(actionCutAndSewPattern2D, false);
    PopUpContextMenu(menu, kScale2D, x, y);
}

void Quilvanix::ShowContextMenu2DType56(int x, int y)
{
    PopUpContextMenu(GetUVGuideFitMenu(), kScale2D, x, y);
}

void Quilvanix::ShowContextMenu2DType57(int x, int y)
{
    PopUpContextMenu(GetUVGuideLockMenu(), kScale2D, x, y);
}

void Quilvanix::ShowContextMenu45(int x, int y)
{
    PopUpContextMenu(contextMenus->firstDeleteMenu, kScale2D, x, y);
}

void Quilvanix::ShowUVContextMenu2D(int x, int y)
{
    BuildUVEditorContextMenu();
    PopUpContextMenu(GetUVEditorMenu(), kScale2D, x, y);
}

void Quilvanix::BuildUVEditorContextMenu()
{
    if (Library::GetInstance()->GetPatternEditor() == nullptr)
        return;
    // The program has no UV editor tool whose selected items would give the
    // count for FillUVEditorContextMenu: the menu keeps what it holds.
}

// Rebuilds the menu from nothing, so entries of an earlier call do not pile up. A count of 0 gives
// the three general UV entries, 1 gives the two reflect entries, and 2 or more puts the Align
// submenu ahead of those two.
void Quilvanix::FillUVEditorContextMenu(int selectedCount)
{
    QMenu* menu = GetUVEditorMenu();
    if (menu == nullptr)
        return;
    menu->clear();
    if (selectedCount >= 2)
        AddAlignMenu(menu);
    if (selectedCount <= 0) {
        AddIfPresent(menu, action_Fit_UV_to_unified);
        AddIfPresent(menu, action_Set_UV_from_PatternEditor);
        AddIfPresent(menu, action_Show_Mesh_UVEditor);
    } else {
        AddIfPresent(menu, action_ReflectLR);
        AddIfPresent(menu, action_ReflectUD);
    }
}

void Quilvanix::AddAlignMenu(QMenu* menu)
{
    if (menu == nullptr)
        return;
    // The submenu is new on each call and belongs to the given menu. The order of the list below
    // is the order of its entries.
    QMenu* align = menu->addMenu(tr("Align"));
    for (QAction* action : {action_LeftAlign, action_CenterAlign, action_RightAlign, action_TopAlign,
                            action_MiddleAlign, action_BottomAlign})
        AddIfPresent(align, action);
}

// Appends to the menu without clearing it, so the caller should pass an empty one. The returned
// pointers let the caller recognise the two entries created here; they belong to the menu and are
// valid only as long as it lives. The snap entry is made only when nothing is selected.
Quilvanix::PlacementMenuEntries Quilvanix::FillPlacementContextMenu(QMenu& menu, int selectedCount, bool gridShown,
                                                                    bool snapOn)
{
    PlacementMenuEntries entries;
    entries.reset = menu.addAction(tr("Reset to Default Arrangement"));
    if (selectedCount <= 0) {
        if (actionShow_PrintLayout_Grid != nullptr) {
            // This action is shared with the main window, so its check mark is brought in line
            // with gridShown before it is shown. The snap entry below is made for this menu alone.
            actionShow_PrintLayout_Grid->setChecked(gridShown);
            menu.addAction(actionShow_PrintLayout_Grid);
        }
        entries.snap = menu.addAction(tr("Snap to Texture Grid"));
        entries.snap->setCheckable(true);
        entries.snap->setChecked(snapOn);
        menu.addSeparator();
        // The display entries of the 2D window's own menu.
        AddIfPresent(&menu, actionShow_Outer_Seam_Allowance);
        AddIfPresent(&menu, actionShow_Pattern_Name);
        AddIfPresent(&menu, actionShow_Annotation);
        AddIfPresent(&menu, actionShow_Base_Line);
        AddIfPresent(&menu, action_ShowLineLength);
        AddIfPresent(&menu, actionShow_GrainLine);
        if (Library::GetInstance()->IsPlugInEnabled(82))
            AddIfPresent(&menu, action_Show2DMeasure);
        AddIfPresent(&menu, action_Show_Reference_Line);
        menu.addSeparator();
        AddIfPresent(&menu, actionRefresh_Textures);
    } else {
        menu.addSeparator();
        QMenu* rotate = menu.addMenu(tr("Rotate"));
        for (QAction* action :
             {actionTurn_Right_in_45, actionTurn_Right_in_90, actionTurn_Left_in_45, actionTurn_Left_in_90})
            AddIfPresent(rotate, action);
        // Rotating works on a single pattern, while aligning needs at least two: a count of 1
        // gives Rotate only, a count of 3 gives both.
        if (selectedCount >= 2)
            AddAlignMenu(&menu);
    }
    menu.addSeparator();
    // Closes the menu in both cases: with a count of 0 it offers all patterns, from 1 on the
    // selected ones.
    AddIfPresent(&menu,
                 selectedCount <= 0 ? actionShow_All_Patterns_in_Window : actionShow_Selected_Patterns_in_Window);
    return entries;
}

void Quilvanix::ShowArrangementContextMenu2D(int /*x*/, int /*y*/)
{
    if (Library::GetInstance()->GetPatternEditor() == nullptr)
        return;
    // The program has no placement-on-fabric tool whose fabric tab, grid and
    // snap flags and selected patterns would fill the menu
    // (FillPlacementContextMenu): no menu shows.
}

// Only appends, and skips an action that is null, so an empty menu stays empty when both are
// missing.
void Quilvanix::FillSteamContextMenu(QMenu& menu)
{
    AddIfPresent(&menu, actionRemove_Steam_On_Selected_Pattern);
    AddIfPresent(&menu, actionRemove_All_Steam);
}

void Quilvanix::ShowBrushContextMenu2D(int /*x*/, int /*y*/)
{
    if (Library::GetInstance()->GetPatternEditor() == nullptr)
        return;
    // The program has no steam brush tool to hold an element picked at the
    // press (for the menu of FillSteamContextMenu): the 2D window's own menu
    // shows (ShowDefaultContextMenu2D).
}

} // namespace Quilvane
