#pragma once

#include <vector>

#include "Simulation/Base/MathTypes.h"

namespace Quilvane {

class DXFPolyline;

// The points of a DXF polyline as a shape takes them: positions, kinds and,
// when every point has the same number, the per-size positions.
struct DXFShapePoints {
    std::vector<vec2> positions;
    std::vector<int> kinds;
    std::vector<std::vector<vec2>> sizePositions;
    bool closed = false;

    // One per-size list per point.
    bool HasSizes() const { return !sizePositions.empty() && sizePositions.size() == positions.size(); }
};

// The file's closing rule: when the first and last points lie within 0.1 the
// line is closed and the repeated last point is dropped, unless its kind is 1
// or 3 (it then belongs to a curve's handles). The first point becomes a
// corner, and so does the last point of a line that stays open.
DXFShapePoints TakeDXFShapePoints(const DXFPolyline& polyline);

// The same for an outline, which is always closed; the points are turned so
// that a corner comes first.
DXFShapePoints TakeDXFOutlinePoints(const DXFPolyline& polyline);

} // namespace Quilvane
