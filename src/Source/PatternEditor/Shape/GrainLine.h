#pragma once

#include "Simulation/Base/MathTypes.h"
#include "Source/Ingredient/Element/Element.h"

namespace Quilvane {

class KqVariantMap;

// The grain-line element drawn on a pattern: a segment in the pattern's
// frame. Assignment copies the element values and every grain-line value.
class GrainLine : public Element {
public:
    GrainLine();
    GrainLine(const GrainLine& other) = default;
    GrainLine& operator=(const GrainLine& other) = default;
    ~GrainLine() override = default;

    // Keys "qsName", "v2Start", "v2End", "bShown".
    void Save(KqVariantMap& map) override;
    // Non-finite points are refused; absent keys leave their fields.
    void Load(const KqVariantMap& map) override;

    // The arrow for the drawing: the centre (x mirrored when flipped), the
    // shaft of half length turned by angle degrees from the y axis, the head
    // 0.3 × half length back from the tip and half that wide on each side.
    void SetCenter(const vec2& centre) { v2Center = centre; }
    void ComputeArrow(float angleDegrees);

    vec2 v2Start{0.0f, -50.0f};
    vec2 v2End{0.0f, 50.0f};
    bool bShown = true;
    // Display only (not saved).
    vec2 v2Center{0.0f, 0.0f};
    // From the display setting "Grainline_Gizmo_Length" when made.
    float fHalfLength;
    bool bFlipped = false;
    vec2 v2ArrowTail{0.0f, -50.0f};
    vec2 v2ArrowTip{0.0f, 50.0f};
    vec2 v2ArrowHeadLeft{0.0f, 0.0f};
    vec2 v2ArrowHeadRight{0.0f, 0.0f};
};

} // namespace Quilvane
