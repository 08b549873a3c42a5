#pragma once

#include "Simulation/PhysicalProperty.h"

namespace Quilvane {

// The fabric emulator's bending test laid out for the cloth solver: a strip
// of the swatch width clamped level at its root, its free part as long as the
// measured bending length B, hanging under gravity. The horizontal reach of
// its tip is the contact distance A that the test device reads where the tip
// meets the ground.
class FabricTestStrip {
public:
    // A fitted bending stiffness reproduces the measured contact distance
    // within the larger of these; the screen test and the model test use
    // the same bound.
    static constexpr float kReachToleranceRatio = 0.05f;
    static constexpr float kReachToleranceMillimetres = 1.0f;
    static float ReachTolerance(float contactDistance);

    // A refined stretch stiffness pulls a weft or warp strip to the measured
    // length within the larger of these: the ruler reads whole millimetres,
    // and the settled strip scatters by a few per cent.
    static constexpr float kExtensionToleranceRatio = 0.05f;
    static constexpr float kExtensionToleranceMillimetres = 0.1f;
    static float ExtensionTolerance(float extension);

    // The bending stiffness range the fit searches; the fabric sliders
    // reach well inside it.
    static constexpr float kLowestBending = 1.0f;
    static constexpr float kHighestBending = 1.0e7f;

    // The tip's horizontal distance from the clamp (mm) once the strip has
    // settled, with the property's density, stretch and shear and the given
    // bending stiffness in both directions; NaN when the solver refuses the
    // strip or does not settle to finite positions.
    static float SimulateReach(float bendingLength, float width, const PhysicalProperty& property, float bending);
    // The stretch test laid out for the solver: a strip of the gauge length
    // and width whose pattern runs along the weft (direction 0), the warp
    // (1) or the bias (2), held along its top edge and pulled down along its
    // bottom edge by the force (kgf), without gravity on the cloth. The
    // extension (mm) once it has settled; NaN when the solver fails.
    static float SimulateExtension(float gaugeLength, float width, const PhysicalProperty& property, int direction,
                                   float forceKgf);
    // The bending stiffness whose strip reaches the contact distance, found
    // by bisection on the logarithm of the stiffness (the reach grows with
    // it); NaN when no stiffness of the range comes within the tolerance or
    // the solver fails.
    static float FitBending(float bendingLength, float contactDistance, float width, const PhysicalProperty& property);
};

} // namespace Quilvane
