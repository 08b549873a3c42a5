#include "Source/Ingredient/Action/AvatarWindowToolFactory.h"

#include "Source/GuiBase/AvatarWindowCameraAction.h"

namespace Quilvane {

AvatarWindowAction* AvatarWindowToolFactory::Create(const View3DBase::EditModeTool& tool, View3DBase* view)
{
    if (view == nullptr || tool.toolClass == View3DBase::ToolClass::None)
        return nullptr;
    // Waits for the modes' own tools: until they exist every mode navigates
    // the camera, which they all derive from.
    return new AvatarWindowCameraAction(view->GetCurrentCamera(), view->GetSimulationRoot());
}

void AvatarWindowToolFactory::InstallInView3D()
{
    View3DBase::SetToolFactory(&AvatarWindowToolFactory::Create);
}

} // namespace Quilvane
