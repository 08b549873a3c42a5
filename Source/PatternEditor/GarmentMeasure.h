#pragma once

#include "Source/Ingredient/Element.h"

namespace Quilvane {

// A measurement taken on the 3D garment; the garment container holds and deletes it.
class GarmentMeasure : public Element {
public:
    GarmentMeasure() = default;
    ~GarmentMeasure() override = default;
};

} // namespace Quilvane
