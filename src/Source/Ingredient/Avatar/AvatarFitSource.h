#pragma once

#include "Source/Ingredient/SceneGraph/CameraFitSource.h"

namespace Quilvane {

// The camera fits' view of the avatars: the box of every avatar root of the
// Library's avatar manager at the time of the fit.
class AvatarFitSource : public CameraFitSource {
public:
    bool ExtendFitBox(Items items, vec3& minimum, vec3& maximum, float& distance) override;
    // The centre of the avatars' box; the origin without avatars.
    vec3 GetCenter() const override;
};

} // namespace Quilvane
