/*
 * Sets the wind's defaults; the direction is normalised before it is copied to the current one, so
 * both start as the same unit vector.
 */
#include "Simulation/WindProperty.h"

#include "Simulation/Base/VectorMath.h"

namespace Quilvane {

WindProperty::WindProperty()
{
    SetDefaults();
}

void WindProperty::SetDefaults()
{
    bActive = false;
    bPlanar = true;
    vPosition = vec3(-700.0f, 1000.0f, 300.0f);
    vWindDirection = vec3(1.0f, 0.0f, -1.0f);
    Vec3Normalize(vWindDirection);
    fWindStrength = 1000.0f;
    fDecay = 0.0f;
    fFrequency = 0.0f;
    fTurbulence = 30.0f;
    vCurrentWindDirection = vWindDirection;
    fCurrentWindStrength = 1000.0f;
}

} // namespace Quilvane
