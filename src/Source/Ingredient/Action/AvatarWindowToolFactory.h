#pragma once

#include "Source/GuiBase/GL/View3DBase.h"

namespace Quilvane {

class AvatarWindowAction;

// The tools of the 3D edit modes: the 3D view's mode switch asks here for
// the tool of the new mode.
class AvatarWindowToolFactory {
public:
    // A tool for the view's current camera and scene root, or null without
    // a view or for a mode without a tool class.
    static AvatarWindowAction* Create(const View3DBase::EditModeTool& tool, View3DBase* view);
    // Makes the factory the 3D view's maker of tools; the program installs
    // it at start-up.
    static void InstallInView3D();
};

} // namespace Quilvane
