#pragma once

#include <algorithm>

#include "Source/Avatar/Measure.h"

namespace Quilvane {

// A height measure: its value is the vertical (y) extent of its points.
class HeightMeasure : public Measure {
public:
    using Measure::Measure;
    uint32_t GetMeasureType() const override { return kHeightMeasure; }
    void Update() override
    {
        Measure::Update();
        if (pointPositions.empty())
            return;
        const auto [low, high] = std::minmax_element(pointPositions.begin(), pointPositions.end(),
                                                     [](const vec3& a, const vec3& b) { return a.y < b.y; });
        value = high->y - low->y;
    }
};

} // namespace Quilvane
