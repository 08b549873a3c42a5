#pragma once

#include "Quilvanix.h"

namespace Quilvane {

// The exclusive groups of tool and option actions, parent the main window.
struct Quilvanix::ActionGroups {
    QActionGroup* tools3D = nullptr;
    QActionGroup* garmentRenderingStyle = nullptr;
    QActionGroup* avatarRenderingStyle = nullptr;
    QActionGroup* lights = nullptr;
    QActionGroup* gizmoCoordinates = nullptr;
    QActionGroup* tools2D = nullptr;
    QActionGroup* languages = nullptr;
    QActionGroup* simulationQuality = nullptr;
};

} // namespace Quilvane
