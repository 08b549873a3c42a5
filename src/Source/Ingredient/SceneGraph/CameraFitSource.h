#pragma once

#include "Simulation/Base/MathTypes.h"

namespace Quilvane {

// What the scene's camera fits ask of the simulated garment (the cloth
// controller) and of the avatars (the avatar manager). Each side installs its
// source on the scene graph when it exists; a scene without one fits nothing
// of that side.
class CameraFitSource {
public:
    enum class Items {
        PatternsAndTrims, // cloth: every simulated pattern and trim
        Patterns, // cloth: the patterns with an active render mesh outside blocks of kind 2 and 4
        SelectedTrims, // cloth: trims with a selected part
        ShownTrims, // cloth: trims whose mesh shape has its element flag set
        AvatarRoots, // avatars: every avatar root
    };

    virtual ~CameraFitSource() = default;

    // Grows the box (minimum, maximum corners in mm) by the items and returns
    // true; false, leaving both untouched, when there are none. distance
    // receives the viewing distance those items report (the avatars start
    // from 3000 and keep the smallest).
    virtual bool ExtendFitBox(Items items, vec3& minimum, vec3& maximum, float& distance) = 0;
    // The avatars' centre, which the shadow light and the showcase camera aim
    // at; the origin by default.
    virtual vec3 GetCenter() const { return vec3(0.0f, 0.0f, 0.0f); }
};

} // namespace Quilvane
