#pragma once

namespace Quilvane {

// Marks a 2D tool that picks objects under the pointer.
class PatternWindowPickingBase {
public:
    virtual ~PatternWindowPickingBase();
};

} // namespace Quilvane
