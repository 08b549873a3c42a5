#pragma once

#include "Source/Ingredient/Element.h"

namespace Quilvane {

// A measurement taken on the 3D garment; the garment container holds and deletes it.
class GarmentMeasure : public Element {
public:
    GarmentMeasure() = default;
    ~GarmentMeasure() override = default;

    // The plane a measure cuts the garment with, and whether it is drawn;
    // the measure kinds that have one answer for it.
    virtual bool HasMeasuringPlane() const { return false; }
    virtual bool IsMeasuringPlaneShown() const { return false; }
    virtual void SetMeasuringPlaneShown(bool /*shown*/) {}
};

} // namespace Quilvane
