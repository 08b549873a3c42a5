#pragma once

#include "Source/Ingredient/Element.h"

namespace Quilvane {

// A trim placed on the garment; the garment container holds and deletes it.
class TrimObject : public Element {
public:
    static constexpr const char* kGarmentListKey = "listTrimObject";

    TrimObject() = default;
    ~TrimObject() override = default;
};

} // namespace Quilvane
