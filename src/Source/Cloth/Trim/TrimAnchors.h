#pragma once

#include "Simulation/Base/MathTypes.h"

namespace Quilvane {

class Element;

// The anchor points of a trim element, in the element's own frame: for a
// button head the points of the last outline line of its shape, with the
// button's placement; for any other shape its outline points (the placement
// stays). Null and a count of 0 for an element without such points. The
// points stay valid until the next call.
const vec3* GetTrimAnchorPoints(const Element* element, int& count, mat4& placement);

// Makes GetTrimAnchorPoints the main frame's trim anchor source.
void InstallTrimAnchorSource();

} // namespace Quilvane
