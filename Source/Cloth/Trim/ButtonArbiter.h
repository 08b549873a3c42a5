#pragma once

#include "Source/Ingredient/Element.h"

namespace Quilvane {

// Keeps the buttons and buttonholes of a garment paired; the garment container holds and deletes it.
class ButtonArbiter : public Element {
public:
    static constexpr const char* kGarmentListKey = "listButtonArbiter";

    ButtonArbiter() = default;
    ~ButtonArbiter() override = default;
};

} // namespace Quilvane
