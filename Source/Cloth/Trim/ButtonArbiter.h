#pragma once

#include "Source/Ingredient/Element.h"

namespace Quilvane {

// Keeps the buttons and buttonholes of a garment paired; the garment container holds and deletes it.
class ButtonArbiter : public Element {
public:
    ButtonArbiter() = default;
    ~ButtonArbiter() override = default;
};

} // namespace Quilvane
