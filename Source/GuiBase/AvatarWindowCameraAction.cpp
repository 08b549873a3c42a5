/*
 * Passes the camera and root to the base action and adds no state.
 */
#include "Source/GuiBase/AvatarWindowCameraAction.h"

namespace Quilvane {

AvatarWindowCameraAction::AvatarWindowCameraAction(Camera* camera, Transformer3D* root)
    : AvatarWindowAction(camera, root)
{
}

AvatarWindowCameraAction::~AvatarWindowCameraAction() = default;

} // namespace Quilvane
