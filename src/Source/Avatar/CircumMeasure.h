#pragma once

#include "Source/Avatar/Measure.h"

namespace Quilvane {

// A circumference measure: its path closes back to the first point.
class CircumMeasure : public Measure {
public:
    using Measure::Measure;
    uint32_t GetMeasureType() const override { return kCircumMeasure; }
    bool IsClosedPath() const override { return true; }
};

} // namespace Quilvane
