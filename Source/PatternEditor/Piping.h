#pragma once

#include "Source/Ingredient/Element.h"

namespace Quilvane {

// A piping trim along pattern lines; the garment container holds and deletes it.
class Piping : public Element {
public:
    Piping() = default;
    ~Piping() override = default;
};

} // namespace Quilvane
