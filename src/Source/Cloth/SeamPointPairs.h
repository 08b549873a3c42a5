#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "Simulation/Base/MathTypes.h"

namespace Quilvane {

class Pattern;
class SeamLinePair;

// The seam points of a pattern paired with the points they are sewn to: own
// and partner positions on the 3D meshes, index k of one belonging with
// index k of the other.
struct SeamPointPairs {
    // The points one seam-line pair gave: [begin, end) of own and partner,
    // sewn to the partner pattern. Pairs that gave none have no run.
    struct Run {
        Pattern* partner = nullptr;
        size_t begin = 0;
        size_t end = 0;
    };
    std::vector<vec3> own;
    std::vector<vec3> partner;
    std::vector<Run> runs;
};

// Which seam points take part.
struct SeamPointGathering {
    // Only pairs with the pattern on one side and another pattern on the
    // other; otherwise the pattern's side is taken to be the second unless
    // it is the first, and any partner counts.
    bool ownSideOnly = false;
    // Partners the test refuses give nothing; without one every partner
    // gives its points.
    std::function<bool(const Pattern&)> acceptsPartner;
    // Seam points outside either 3D mesh are left out, the own points read
    // from the pattern's position array; otherwise every point is read
    // through the patterns' mesh queries.
    bool withinMeshes = false;
};

// The seam points of the pattern on the pairs, pair by pair in order, each
// pair's points in seam order up to the shorter side's count.
SeamPointPairs GatherSeamPointPairs(const Pattern& pattern, const std::vector<SeamLinePair*>& pairs,
                                    const SeamPointGathering& gathering);

} // namespace Quilvane
