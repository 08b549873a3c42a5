/*
 * Numbers the application's modes with fixed values; 7 is not assigned, so the range has a gap.
 */
#pragma once

namespace Quilvane {

// The application's current mode.
enum PlayMode : int {
    PlayModeAnimation = 0,
    PlayModeSimulation = 1,
    PlayModeSketch = 2,
    PlayModePlacementOnFabric = 3,
    PlayModeColorway = 4,
    PlayModePhysicalPropertyEmulator = 5,
    PlayModeModularDesign = 6,
    PlayModeUVEditor = 8,
};

} // namespace Quilvane
