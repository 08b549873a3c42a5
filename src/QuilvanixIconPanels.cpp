// The icon panels over the 3D window, built from the window's display
// actions: what of the garment and the avatar is shown, the maps, the two
// rendering-style groups and the one-on-one view's buttons.
#include <algorithm>
#include <iterator>

#include <QAction>
#include <QMenu>

#include "KqGraphicsItem/BasePanel.h"
#include "KqGraphicsItem/CheckIconPanel.h"
#include "KqGraphicsItem/GroupIconPanel.h"
#include "KqWidget/KqDocking/KqDockWidget.h"
#include "KqWidget/KqMainDockWidget.h"
#include "QtView3D.h"
#include "Quilvanix.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/ColorAndStyleSheet.h"
#include "View3DWidget.h"

namespace Quilvane {

namespace {

// These three numbers are plug-in switches for Library::IsPlugInEnabled: the first decides whether
// the one-on-one buttons are made, the second adds a garment icon, the third lets
// IsModularDesignDockShown look at its docks.
constexpr int kOneOnOneFeature = 62;
constexpr int kPuckeringFeature = 89;
constexpr int kModularDesignFeature = 37;
constexpr double kPanelMargin = 10.0;
// An icon that lists no size is drawn at this width.
constexpr int kDefaultOneOnOneIconWidth = 30;

// The actions that exist; a panel without any is not made.
QList<QAction*> Existing(QList<QAction*> actions)
{
    // A name that no action carries gives null, and those entries drop out here while the rest
    // keep their order. The list is taken by value, so the caller's own list stays as it was.
    actions.removeAll(nullptr);
    return actions;
}

// A menu without actions makes no group.
QMenu* WithActions(QMenu* menu)
{
    return menu != nullptr && !menu->actions().isEmpty() ? menu : nullptr;
}

// Takes the width of the first size the icon lists. A missing action counts as an icon without
// sizes, so the caller can compute positions without testing the action first.
int FirstIconWidth(const QAction* action)
{
    const QList<QSize> sizes = action != nullptr ? action->icon().availableSizes() : QList<QSize>();
    return sizes.isEmpty() ? kDefaultOneOnOneIconWidth : sizes.front().width();
}

} // namespace

// Distance from the top of one panel row to the next. Only the icon height follows the dock's
// scale, and both parts are cut to whole pixels separately: height 25, scale 1.5 and spacing 5
// give 37 + 5 = 42. Without a dock the scale is 1.
int Quilvanix::GetViewIconPanelPitch() const
{
    const ColorAndStyleSheet* style = ColorAndStyleSheet::GetInstance();
    const KqMainDockWidget* dock = Get3DWindowDock();
    const float scale = dock != nullptr ? dock->GetScaleFactor() : 1.0f;
    return static_cast<int>(style->baseIconHeight * scale) + static_cast<int>(style->baseIconSpacing);
}

void Quilvanix::CreateViewIconPanels()
{
    QtView3D* view = view3DWidget != nullptr ? view3DWidget->GetScene() : nullptr;
    if (view == nullptr)
        return;
    // The old panels go before new ones are added, because this method builds the whole set anew.
    view->DeleteOverlayPanels();
    const Library* library = Library::GetInstance();
    // The actions are looked up by object name at run time. Renaming one in the form raises no
    // build error; its icon just drops out through Existing().
    auto action = [this](const char* name) { return findChild<QAction*>(QLatin1String(name)); };

    if (library->IsPlugInEnabled(kOneOnOneFeature)) {
        const double width = view3DWidget->width();
        const int iconWidth = FirstIconWidth(exitOneOnOneModeAction);
        // Both buttons are placed from the right edge, using the widget's width at this moment.
        // With a width of 800 and icons 30 wide, the exit button starts at 765 and the open button
        // at 735, directly to its left.
        BasePanel* exitPanel = view->AddCheckIconPanel(view, Existing({exitOneOnOneModeAction}), width - iconWidth - 5,
                                                       kPanelMargin, false, 0, 2);
        BasePanel* openPanel = view->AddCheckIconPanel(view, Existing({openOneOnOneAction}), width - 2 * iconWidth - 5,
                                                       kPanelMargin, false, 0, 2);
        // Shown only while the one-on-one view is open.
        for (BasePanel* panel : {exitPanel, openPanel})
            if (panel != nullptr) {
                panel->SetHeadVisible(false);
                panel->SetIconsActive(false);
            }
        view->SetOneOnOneIconPanels(exitPanel, openPanel);
    }

    QList<QAction*> garment = {action("actionCloth_Icon"),         action("action_ShowCloth"),
                               action("action_ShowClothSeamLine"), action("actionShow_Internal_Lines"),
                               action("action_Show_BasePolyLine"), action("actionShow_CutLine_3D_Pattern"),
                               action("actionShow_Seam_Spring"),   action("action_ShowClothFixedPoint"),
                               action("action_ShowButton"),        action("action_ShowAllPiping"),
                               action("actionShow_Bond_Skive")};
    // The list order is the icon order handed to the panel, so this optional icon has to be
    // appended before the measurements icon to stand in front of it.
    if (library->IsPlugInEnabled(kPuckeringFeature))
        garment.append(action("actionShow_Puckering"));
    garment.append(action("actionShow_Garment_Measurements"));
    view->SetMainIconPanel(QtView3D::GarmentIconPanel,
                           view->AddCheckIconPanel(view, Existing(garment), kPanelMargin, kPanelMargin, false, 0, 0));

    const int pitch = GetViewIconPanelPitch();
    // Row 0 is the garment panel above, placed by the bare margin. With a pitch of 42, rows 1 to 4
    // start at 52, 94, 136 and 178. The row numbers are fixed, so a panel that is not made leaves
    // its row empty instead of moving the others up.
    auto row = [pitch](int index) { return QPointF(kPanelMargin, index * pitch + kPanelMargin); };
    auto checkPanel = [view, &row](const QList<QAction*>& actions, int index, int kind) {
        return view->AddCheckIconPanel(view, Existing(actions), row(index).x(), row(index).y(), false, 0, kind);
    };
    const QList<QAction*> avatar = {action("actionAvatar_Icon"),
                                    action("action_AvatarHide"),
                                    action("action_ShowArrangement"),
                                    action("action_ShowPan"),
                                    action("actionX_Ray"),
                                    action("actionShow_Measure"),
                                    action("action_Show_Avatar_Tape"),
                                    action("actionShow_CutLine_3D_Avatar")};
    view->SetMainIconPanel(QtView3D::AvatarIconPanel, checkPanel(avatar, 1, 1));
    // The form's own menus: the title frame takes the menu bar out of the
    // window's children.
    view->SetMainIconPanel(
        QtView3D::GarmentStylePanel,
        view->AddGroupIconPanel(view, WithActions(menu_Display_3DGarment_Rendering_Style), row(2), false, 0));
    const QList<QAction*> maps = {action("actionFitmap_Icon"), action("action_ClothPressure"),
                                  action("actionStrain_Map"), action("actionFit_Map"),
                                  action("action_ShowContactPoint")};
    view->SetMainIconPanel(QtView3D::MapIconPanel, checkPanel(maps, 3, 0));
    view->SetMainIconPanel(
        QtView3D::AvatarStylePanel,
        view->AddGroupIconPanel(view, WithActions(menu_Display_Avatar_Rendering_Style), row(4), false, 1));
}

void Quilvanix::SetViewOverlaysVisible(bool visible)
{
    if (QtView3D* view = view3DWidget != nullptr ? view3DWidget->GetScene() : nullptr)
        view->SetMainOverlayPanelsVisible(visible);
}

// False whenever the plug-in switch is off, whatever the docks do. Otherwise one visible dock is
// enough, and a dock that was never created counts as not shown.
bool Quilvanix::IsModularDesignDockShown() const
{
    if (!Library::GetInstance()->IsPlugInEnabled(kModularDesignFeature))
        return false;
    const QWidget* docks[] = {modularConfiguratorDock, blockEditorDock};
    return std::any_of(std::begin(docks), std::end(docks),
                       [](const QWidget* dock) { return dock != nullptr && dock->isVisible(); });
}

} // namespace Quilvane
