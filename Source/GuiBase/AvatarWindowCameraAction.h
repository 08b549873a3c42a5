#pragma once

#include "Source/GuiBase/AvatarWindowAction.h"

namespace Quilvane {

// The camera navigation of the 3D window: orbit about the camera's pivot,
// pan and zoom by the view-control bindings, with axis locks, 45 degree
// snapping of a locked orbit and a pause of a slow simulation while the
// user navigates. Nearly every 3D tool derives from it and acts only on the
// events it leaves unfinished.
class AvatarWindowCameraAction : public AvatarWindowAction {
public:
    AvatarWindowCameraAction(Camera* camera, Transformer3D* root);
    ~AvatarWindowCameraAction() override;
};

} // namespace Quilvane
