#pragma once

#include "Simulation/Base/MathTypes.h"

namespace Quilvane {

class ParametricLineGroup;

// The frame of a zipper tape (a group of outline lines) on the draped cloth
// at group ratio r (clamped to [0, 1]): the 3D place on the pattern mesh, the
// direction of the mesh edge there (tangent) and the normal. On an outline
// edge (one triangle) the normal lies in the cloth and points away from the
// pattern, across the edge; on an inner edge it is the surface normal of the
// two triangles; with no triangle on the edge it is zero. False, outputs
// untouched, when the ratio's place is not on a pattern mesh (an empty group,
// ratios out of step with the lines, a line without mesh points).
bool GetTapeFrameAtRatio(const ParametricLineGroup& tape, float r, vec3& position, vec3& normal, vec3& tangent);

} // namespace Quilvane
