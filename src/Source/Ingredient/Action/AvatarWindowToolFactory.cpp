/*
 * Turns an edit mode's tool class into a new 3D view tool, and registers that function with the
 * view as its tool maker. The view passes itself in, and the tool is built on its current camera
 * and simulation root.
 */
#include "Source/Ingredient/Action/AvatarWindowToolFactory.h"

#include "Source/GuiBase/AvatarWindowCameraAction.h"
#include "Source/Ingredient/Action/AvatarWindowEditButtonAction.h"
#include "Source/Ingredient/Action/AvatarWindowLockAction.h"
#include "Source/Ingredient/Action/AvatarWindowMoveObjectAction.h"

namespace Quilvane {

AvatarWindowAction* AvatarWindowToolFactory::Create(const View3DBase::EditModeTool& tool, View3DBase* view)
{
    if (view == nullptr || tool.toolClass == View3DBase::ToolClass::None)
        return nullptr;
    // Both are read once, at creation: a tool is handed the camera and root that the view has at
    // this moment, which may differ from those of an earlier tool.
    Camera* camera = view->GetCurrentCamera();
    Transformer3D* root = view->GetSimulationRoot();
    switch (tool.toolClass) {
    // The move mode's gizmo starts in the view's remembered space.
    case View3DBase::ToolClass::MoveObject: return new AvatarWindowMoveObjectAction(camera, root, tool.argument);
    case View3DBase::ToolClass::Lock: return new AvatarWindowLockAction(camera, root);
    case View3DBase::ToolClass::EditButton: return new AvatarWindowEditButtonAction(camera, root, tool.argument);
    // The other modes navigate the camera, which their tools derive from.
    default: return new AvatarWindowCameraAction(camera, root);
    }
}

void AvatarWindowToolFactory::InstallInView3D()
{
    View3DBase::SetToolFactory(&AvatarWindowToolFactory::Create);
}

} // namespace Quilvane
