#pragma once

#include <cstdint>

namespace Quilvane {

// Two points on seam lines that the sewing treats as sewn together although
// no mesh vertex lies there: each is a line (by element ID) and a parameter
// along it.
class VirtualSeamPointPair {
public:
    VirtualSeamPointPair() = default;
    virtual ~VirtualSeamPointPair() = default;

    uint32_t uiLineID[2] = {0, 0};
    float fParameter[2] = {0.0f, 0.0f};
};

} // namespace Quilvane
