#pragma once

#include "Source/Ingredient/SceneGraph/CameraFitSource.h"

namespace Quilvane {

// The camera fits' view of the simulated garment: whichever cloth controller
// the Library holds at the time of the fit, so that a replaced garment needs
// no new installation.
class ClothFitSource : public CameraFitSource {
public:
    bool ExtendFitBox(Items items, vec3& minimum, vec3& maximum, float& distance) override;
    vec3 GetCenter() const override;
};

} // namespace Quilvane
