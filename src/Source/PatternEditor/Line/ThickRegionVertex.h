#pragma once

#include <cstdint>
#include <vector>

#include "Simulation/Base/MathTypes.h"

namespace Quilvane {

// One unique point of a band outline; edges that meet at a point share it.
struct ThickRegionVertex {
    vec2 position{0.0f, 0.0f};
    int32_t flag = 0;
    // Its position in the owning vector; -1 in a default record.
    int32_t index = -1;
};

// The vector owns its records.
using ThickRegionVertexList = std::vector<ThickRegionVertex*>;

} // namespace Quilvane
