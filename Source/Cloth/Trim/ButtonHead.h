#pragma once

#include "Source/Cloth/Trim/ButtonBase.h"
#include "Source/PatternEditor/Pattern.h"

namespace Quilvane {

// One button sewn onto the garment: a small pattern piece of its own whose
// mesh is given (never refined), carrying the button's sewing areas.
class ButtonHead : public Pattern, public ButtonBase {
public:
    ButtonHead();

    bool IsCurvedPattern() const override { return true; }
    bool IsButtonHeadPattern() const override { return true; }
    // Both corners of the bounds become the first anchor's position when
    // the button has an anchor on a pattern.
    void CollapseBoundsToAnchor() override;
};

} // namespace Quilvane
