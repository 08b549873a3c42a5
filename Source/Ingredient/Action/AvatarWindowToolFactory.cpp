#include "Source/Ingredient/Action/AvatarWindowToolFactory.h"

#include "Source/GuiBase/AvatarWindowCameraAction.h"
#include "Source/Ingredient/Action/AvatarWindowPickingAction.h"

namespace Quilvane {

AvatarWindowAction* AvatarWindowToolFactory::Create(const View3DBase::EditModeTool& tool, View3DBase* view)
{
    if (view == nullptr || tool.toolClass == View3DBase::ToolClass::None)
        return nullptr;
    Camera* camera = view->GetCurrentCamera();
    Transformer3D* root = view->GetSimulationRoot();
    switch (tool.toolClass) {
    // The move mode selects and drags with the picking tool.
    case View3DBase::ToolClass::MoveObject: return new AvatarWindowPickingAction(camera, root);
    // The other modes navigate the camera, which their tools derive from.
    default: return new AvatarWindowCameraAction(camera, root);
    }
}

void AvatarWindowToolFactory::InstallInView3D()
{
    View3DBase::SetToolFactory(&AvatarWindowToolFactory::Create);
}

} // namespace Quilvane
