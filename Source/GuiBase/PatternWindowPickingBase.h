#pragma once

namespace Quilvane {

// The base of 2D tools that pick what lies under the cursor. A tool without
// picks keeps these empty behaviours.
class PatternWindowPickingBase {
public:
    virtual ~PatternWindowPickingBase();
    // Forgets the hovered item.
    virtual void ClearPickHover() {}
};

} // namespace Quilvane
