#pragma once

#include "Simulation/Base/MathTypes.h"

namespace Quilvane {

// Wind parameters of the scene, copied into the solver's parameter block
// every frame. The wind controller refreshes the current direction and
// strength from the saved values; the solver reads only the current ones.
class WindProperty {
public:
    WindProperty();
    virtual ~WindProperty() = default;
    WindProperty(const WindProperty&) = default;
    WindProperty& operator=(const WindProperty&) = default;

    void SetDefaults();

    bool bActive;
    bool bPlanar; // along a direction; else spreading from vPosition
    vec3 vPosition; // wind source, mm
    vec3 vWindDirection; // unit
    float fWindStrength;
    float fDecay;
    float fFrequency; // period of the strength's oscillation; below 0.1 none
    float fTurbulence;
    vec3 vCurrentWindDirection; // applied in the current frame
    float fCurrentWindStrength;
};

} // namespace Quilvane
