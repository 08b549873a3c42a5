#pragma once

namespace Quilvane {

// The outline-edge graph of the sewn patterns, built from the current cloth
// for binding and piping; the Library owns the one it holds.
class MergedGraph {
public:
    virtual ~MergedGraph() = default;
};

} // namespace Quilvane
