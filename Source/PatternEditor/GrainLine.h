#pragma once

#include "Simulation/MathTypes.h"
#include "Source/Ingredient/Element.h"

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

    vec2 v2Start{0.0f, -50.0f};
    vec2 v2End{0.0f, 50.0f};
    bool bShown = true;
};

} // namespace Quilvane
