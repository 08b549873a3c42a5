#pragma once

#include "Source/Avatar/Measure.h"

namespace Quilvane {

// A measure along its points, open at both ends.
class TapeMeasure : public Measure {
public:
    using Measure::Measure;
    uint32_t GetMeasureType() const override { return kTapeMeasure; }
};

} // namespace Quilvane
