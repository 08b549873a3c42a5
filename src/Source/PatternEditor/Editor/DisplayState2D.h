#pragma once

#include <cstdint>

#include "Simulation/Base/MathTypes.h"

namespace Quilvane {

// The sizes and colours of one kind of outline item (points or lines) in its
// four states, in this order: normal, selected, selecting, selected and
// selecting. Sizes are pixels (point size or line width); colours are RGB in
// [0, 1]. A plain value: copied, changed for one drawing and dropped.
class DisplayStatePointLine {
public:
    enum State { Normal = 0, Selected = 1, Selecting = 2, SelectedAndSelecting = 3, StateCount = 4 };

    DisplayStatePointLine();
    DisplayStatePointLine(const DisplayStatePointLine& other) = default;
    DisplayStatePointLine& operator=(const DisplayStatePointLine& other) = default;
    virtual ~DisplayStatePointLine();

    float fSize[StateCount];
    vec3 v3Color[StateCount];
};

// What a shape hands to the drawing of its outline points and lines.
class DisplayState2D {
public:
    // The flag bit that makes curved lines of types 2 and 4 draw their
    // control points.
    static constexpr int32_t DrawControlPointsFlag = 8;

    DisplayState2D();
    DisplayState2D(const DisplayState2D& other);
    DisplayState2D& operator=(const DisplayState2D& other) = default;
    virtual ~DisplayState2D();

    int32_t iFlags = 0;
    DisplayStatePointLine points;
    DisplayStatePointLine lines;
};

} // namespace Quilvane
