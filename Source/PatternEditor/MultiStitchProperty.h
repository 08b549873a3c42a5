#pragma once

#include "Source/Ingredient/Element.h"

namespace Quilvane {

// A multi-stitch preset: several stitch lines drawn as one topstitch. Made
// empty, then read from its preset file through Element::LoadPreset, which
// the stitch code overrides.
class MultiStitchProperty : public Element {
public:
    MultiStitchProperty() = default;
};

} // namespace Quilvane
