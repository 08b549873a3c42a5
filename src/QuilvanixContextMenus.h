#pragma once

#include <QAction>
#include <QMenu>
#include <QString>

#include "Quilvanix.h"

namespace Quilvane {

// The context menus the constructor makes, parent the main window; a
// menu of a feature that is off is null.
struct Quilvanix::ContextMenus {
    QMenu* baseLineMenu3D = nullptr;
    QMenu* linePointMenu3D = nullptr;
    QMenu* sceneMenu3D = nullptr;
    QMenu* compactSceneMenu3D = nullptr;
    QMenu* patternMenu3D = nullptr;
    QMenu* compactPatternMenu3D = nullptr;
    QMenu* patternStateMenu3D = nullptr;
    QMenu* buttonMenu3D = nullptr;
    QMenu* avatarMenu = nullptr;
    QMenu* sceneMenu2D = nullptr;
    QMenu* patternMenu2D = nullptr;
    QMenu* fabricMenu2D = nullptr;
    QMenu* graphicMenu2D = nullptr;
    QMenu* transformMenu2D = nullptr;
    QMenu* segmentMenu2D = nullptr;
    QMenu* pinMenu3D = nullptr;
    QMenu* clothPointMenu3D = nullptr;
    QMenu* firstDeleteMenu = nullptr;
    QMenu* seamLineMenu3D = nullptr;
    QMenu* trimMenu3D = nullptr;
    QMenu* perpendicularLineMenu = nullptr;
    QMenu* pointMenu2D = nullptr;
    QMenu* lineMenu2D = nullptr;
    QMenu* seamLineMenu2D = nullptr;
    QMenu* refreshedMenu = nullptr;
    QMenu* secondDeleteMenu = nullptr;
    QMenu* avatarTapeMenu = nullptr;
    QMenu* filteredEmptyMenu = nullptr;
    QMenu* lineTackMenu = nullptr;
    QMenu* cameraMenu = nullptr;
    QMenu* thirdDeleteMenu = nullptr;
    QMenu* garmentMeasureMenu = nullptr;
    QMenu* symmetricGarmentMeasureMenu = nullptr;
    QMenu* fourthDeleteMenu = nullptr;
    QMenu* windMenu = nullptr;
    QMenu* annotationMenu = nullptr;
    QMenu* firstSeamLineMenu = nullptr;
    QMenu* secondSeamLineMenu = nullptr;
    QMenu* thirdSeamLineMenu = nullptr;
    QMenu* gradedSizeMenu = nullptr;
    QMenu* gradingRuleMenu = nullptr;
    // Submenus shared by several menus or shown on their own.
    QMenu* pinSubmenu = nullptr;
    QMenu* removeSteamSubmenu = nullptr;
    QMenu* alignBindSubmenu = nullptr;
    QMenu* distributeBindSubmenu = nullptr;
    QMenu* orderSubmenu = nullptr;
    QMenu* tileSubmenu = nullptr;
};

// The context menus that the tool bars and command groups of the layout
// make empty and the constructor fills; each may be null.
struct Quilvanix::BuilderContextMenus {
    QMenu* pipingMenu = nullptr;
    QMenu* zipperMenu = nullptr;
    QMenu* seamTapeMenu = nullptr;
    QMenu* topstitchLineMenu = nullptr;
    QMenu* topstitchLinesMenu = nullptr;
    QMenu* puckeringLineMenu = nullptr;
    QMenu* puckeringLinesMenu = nullptr;
    QMenu* sketchPasteMenu = nullptr;
    QMenu* sketchMenu = nullptr;
    QMenu* sketchLineMenu = nullptr;
    QMenu* sketchPointMenu = nullptr;
    QMenu* traceMenu2D = nullptr;
};

// The windows whose scale a context menu takes (the style sources of the
// docks).
inline constexpr int kScale3D = 1;
inline constexpr int kScale2D = 2;
inline constexpr int kScaleObjectBrowser = 6;

// Entry changes that skip an entry or submenu a switch left out.
inline void SetMenuVisible(QMenu* menu, bool visible)
{
    if (menu != nullptr)
        menu->menuAction()->setVisible(visible);
}

inline void SetActionText(QAction* action, const QString& text)
{
    if (action != nullptr)
        action->setText(text);
}

} // namespace Quilvane
