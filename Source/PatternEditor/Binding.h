#pragma once

#include "Source/Ingredient/Element.h"

namespace Quilvane {

// A binding trim; the garment container holds and deletes it.
class Binding : public Element {
public:
    Binding() = default;
    ~Binding() override = default;
};

} // namespace Quilvane
