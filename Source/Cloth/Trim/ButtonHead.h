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

    // The pattern the first anchor lies on; null without one.
    IPatternPiece* GetAnchorLine() const override { return GetFirstAnchorLine(); }
    // With a point, the first anchor moves there; then, when the anchor is
    // valid, the button's mesh moves so that its centre sits on the anchor's
    // point of the cloth.
    void ApplyStyleMesh(const ParametricPoint* point) override;
    void UpdateAnchorMeasures() override { ButtonBase::UpdateAnchorMeasures(); }
};

} // namespace Quilvane
