#pragma once

#include <cstdint>
#include <vector>

namespace Quilvane {

// One skin vertex's joint influences: the joints by index and their
// weights, in the same order.
struct JointWeight {
    uint32_t uiInfluenceCount = 0;
    std::vector<uint32_t> arrJointIndex;
    std::vector<float> arrWeight;
};

} // namespace Quilvane
