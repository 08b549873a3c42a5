#pragma once

#include <vector>

#include "Simulation/Base/MathTypes.h"
#include "Source/Ingredient/Element/ElementOrigin.h"

namespace Quilvane {

// One point of an imported outline: its position and one position per
// grading size.
struct ImportedPointRecord {
    vec2 position{0.0f, 0.0f};
    std::vector<vec2> sizePositions;
};

// One line of an imported outline, as the importers hand it over: where it
// came from, its line type, and its points in order (the first stands for
// the line's start point, the others for the points after it).
struct ImportedLineRecord {
    ElementOrigin origin;
    int iLineType = 0;
    std::vector<ImportedPointRecord> points;
};

} // namespace Quilvane
