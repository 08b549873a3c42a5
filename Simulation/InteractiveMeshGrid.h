#pragma once

#include "Simulation/Voxel.h"

namespace Quilvane {

// A grid of an InteractiveMesh: the Voxel, whose fills take the mesh's
// vertex, edge and triangle records by their boxes (vBoxMin, vBoxMax).
class InteractiveMeshGrid : public Voxel {
};

} // namespace Quilvane
