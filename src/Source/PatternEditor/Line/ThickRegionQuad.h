#pragma once

#include <cstdint>
#include <vector>

#include "Simulation/Base/MathTypes.h"

namespace Quilvane {

class Shape2D;

// One quad of a band. Corners in band order: start of the first long side,
// start of the second, end of the second, end of the first.
struct ThickRegionQuad {
    std::vector<vec2> corners;
    // One per corner.
    std::vector<vec2> texCoords;
    // 0 a body quad; 1 and 2 start caps; 3 and 4 end caps.
    int32_t endCode = 0;
    // A body quad whose end side was squared off instead of mitred.
    bool flag = false;

    // Whether the quad lies at least partly on the shape (pattern space).
    bool QuadTouchesShape(const Shape2D* shape, bool flag) const;
};

} // namespace Quilvane
