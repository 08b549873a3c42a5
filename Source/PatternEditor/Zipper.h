#pragma once

#include "Source/Ingredient/Element.h"

namespace Quilvane {

// A zipper trim; the garment container holds and deletes it.
class Zipper : public Element {
public:
    Zipper() = default;
    ~Zipper() override = default;
};

} // namespace Quilvane
