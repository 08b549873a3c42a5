#pragma once

namespace Quilvane {

// The base of 2D tools that draw a ghost of what they would make under the
// cursor. A tool without a ghost keeps these empty behaviours.
class PatternWindowGhostBase {
public:
    virtual ~PatternWindowGhostBase();
    // Whether a ghost is shown now.
    virtual bool HasGhost() const { return false; }
    // Forgets the ghost (the tool was reset or the view left).
    virtual void ClearGhost() {}
};

} // namespace Quilvane
