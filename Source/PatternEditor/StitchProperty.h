#pragma once

#include "Source/Ingredient/Element.h"

namespace Quilvane {

// A stitch preset (".STP"); the stitch code gives it its values and images.
class StitchProperty : public Element {
public:
    StitchProperty() = default;
};

} // namespace Quilvane
