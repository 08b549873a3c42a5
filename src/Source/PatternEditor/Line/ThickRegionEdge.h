#pragma once

#include <cstdint>
#include <list>

#include "Simulation/Base/MathTypes.h"

namespace Quilvane {

class Line;

// One edge of a band's outline chain. The indices name positions in the
// region's vertex vector (or in a builder's source points while it works).
struct ThickRegionEdge {
    ThickRegionEdge(int32_t start, int32_t end, Line* line);
    ThickRegionEdge(int32_t start, int32_t end, const vec2& normal, Line* line);

    int32_t startIndex = -1;
    int32_t endIndex = -1;
    // Unit direction toward which the band is offset from this edge.
    vec2 normal{0.0f, 0.0f};
    // Inserted by a builder to close a corner or a junction.
    bool isCornerEdge = false;
    // The bridging edge at an outer seam-allowance junction.
    bool isJunctionEdge = false;
    Line* outlineLine = nullptr;
};

// The band's edge chain in line order; the list owns its records.
using ThickRegionEdgeList = std::list<ThickRegionEdge*>;

} // namespace Quilvane
