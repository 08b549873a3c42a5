#pragma once

// The vertex animation of an imported scene archive: for every skin
// controller whose shape came from the archive, the samples of its mesh and
// of the mesh's parent transform resampled on a uniform grid of the frame
// rate into one deformable-body animation of the controller's mesh.

#include <cstdint>
#include <vector>

#include "Simulation/Base/MathTypes.h"

namespace Quilvane {

class AlembicArchiveContext;
class SkinController;

// Reads the animations after ImportAlembic on the same context. A frame
// rate of 0 is refused with a log line; static meshes (fewer than two
// samples in the mesh and its transform) are passed over. With moveGarment
// the simulated pieces follow the first vertex of each animated mesh.
void ImportAlembicAnimation(AlembicArchiveContext& context, const std::vector<SkinController*>& controllers,
                            uint32_t framesPerSecond, bool moveGarment);
// out = a + (b - a) * weight per point, over the shorter of the two lists.
void InterpolateSamplePositions(const AlembicArchiveContext& context, float weight, const std::vector<vec3>& a,
                                const std::vector<vec3>& b, std::vector<vec3>& out);
// 0 when a and b in single precision lie within 1e-5, else 2 when a > b and
// 1 when a < b.
int CompareSampleTime(double a, double b);

} // namespace Quilvane
