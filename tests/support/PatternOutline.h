#pragma once

// What a pattern's outline shows: its corners and its notches.

#include <cstddef>
#include <vector>

#include "Simulation/Base/MathTypes.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Shape/Shape2D.h"

namespace QuilvanixTest {

// The outline in world coordinates, start points only (curve points left out).
inline std::vector<Quilvane::vec2> OutlineCorners(const Quilvane::Pattern& pattern)
{
    std::vector<Quilvane::vec2> points;
    std::vector<int> kinds;
    pattern.GetOutlinePolyline(points, kinds);
    std::vector<Quilvane::vec2> corners;
    for (size_t i = 0; i < points.size(); ++i) {
        if (kinds[i] == 0)
            corners.push_back(points[i]);
    }
    return corners;
}

// The notches on all the shape's lines.
inline size_t NotchCount(const Quilvane::Shape2D& shape)
{
    size_t count = 0;
    for (const Quilvane::Line* line : shape.GetLineList())
        count += line->GetNotches().size();
    return count;
}

} // namespace QuilvanixTest
