#pragma once

#include "Simulation/Base/MathTypes.h"

namespace Quilvane {

// The base of 2D tools whose points snap (to points, lines, the grid). The
// view snaps the model point of a press and of a move through it before the
// tool sees it; the base leaves the point where it is.
class PatternWindowSnappingBase {
public:
    virtual ~PatternWindowSnappingBase();
    virtual vec2 SnapModelPoint(const vec2& modelPoint) { return modelPoint; }
};

} // namespace Quilvane
