/*
 * Turns a DXF polyline into parallel lists of positions, kinds and per-size positions from which a
 * shape can be built. TakePoints copies and filters the points, then the two public functions
 * settle closure: TakeDXFShapePoints for lines that may stay open, TakeDXFOutlinePoints for
 * outlines that must close and start at a corner. An index means the same point in each filled
 * list, so a removal or a rotation has to be applied to all of them.
 */
#include "Source/PatternEditor/Pattern/DXFPieceOutline.h"

#include <algorithm>
#include <cmath>

#include "Simulation/Base/VectorMath.h"
#include "Source/DXF/DXFPolyline.h"

namespace Quilvane {

namespace {

constexpr float kCloseDistance = 0.1f;

DXFShapePoints TakePoints(const DXFPolyline& polyline)
{
    DXFShapePoints taken;
    const std::vector<DXFPoint>& points = polyline.GetPoints();
    size_t sizes = points.empty() ? 0 : points.front().GetGradePositions().size();
    for (const DXFPoint& point : points) {
        const vec2& p = point.GetPosition();
        // A point the file left without a position is no point of a shape.
        if (!std::isfinite(p.x) || !std::isfinite(p.y))
            continue;
        taken.positions.push_back(p);
        taken.kinds.push_back(point.GetKind());
        // One mismatch sets the count to 0, and it stays 0 for the rest of the loop. Counts of 3,
        // 3 and 2 end at 0, so the whole per-size list is cleared below.
        if (point.GetGradePositions().size() != sizes)
            sizes = 0;
        taken.sizePositions.push_back(point.GetGradePositions());
    }
    if (sizes == 0)
        taken.sizePositions.clear();
    taken.closed = polyline.GetClosedFlag();
    return taken;
}

void DropPoint(DXFShapePoints& taken, size_t index)
{
    taken.positions.erase(taken.positions.begin() + static_cast<std::ptrdiff_t>(index));
    taken.kinds.erase(taken.kinds.begin() + static_cast<std::ptrdiff_t>(index));
    if (!taken.sizePositions.empty())
        taken.sizePositions.erase(taken.sizePositions.begin() + static_cast<std::ptrdiff_t>(index));
}

void ApplyClosingRule(DXFShapePoints& taken)
{
    const size_t n = taken.positions.size();
    if (n == 0)
        return;
    taken.kinds.front() = 0;
    if (n >= 2 && Vec2Distance(taken.positions.back(), taken.positions.front()) < kCloseDistance) {
        taken.closed = true;
        const int lastKind = taken.kinds.back();
        if (lastKind != 1 && lastKind != 3)
            DropPoint(taken, n - 1);
    }
    if (!taken.closed && !taken.kinds.empty())
        taken.kinds.back() = 0;
}

} // namespace

DXFShapePoints TakeDXFShapePoints(const DXFPolyline& polyline)
{
    DXFShapePoints taken = TakePoints(polyline);
    // A two-point line is never closed.
    if (taken.positions.size() <= 2)
        taken.closed = false;
    // Counted before the closing rule, which can set the flag and drop a point: two points 0.05
    // apart become one, and the flag must still be cleared.
    const size_t before = taken.positions.size();
    ApplyClosingRule(taken);
    if (before == 2)
        taken.closed = false;
    return taken;
}

DXFShapePoints TakeDXFOutlinePoints(const DXFPolyline& polyline)
{
    DXFShapePoints taken = TakePoints(polyline);
    const size_t n = taken.positions.size();
    if (n >= 2 && Vec2Distance(taken.positions.back(), taken.positions.front()) < kCloseDistance) {
        const int lastKind = taken.kinds.back();
        if (lastKind != 1 && lastKind != 3)
            DropPoint(taken, n - 1);
    }
    taken.closed = true;
    // Searched after the drop, since erasing would invalidate the iterator. Kinds 2, 3, 0, 1 give
    // a shift of 2 and become 0, 1, 2, 3; with no corner at all the order stays and the first
    // point is made one.
    const auto corner = std::find(taken.kinds.begin(), taken.kinds.end(), 0);
    if (corner != taken.kinds.end() && corner != taken.kinds.begin()) {
        const auto shift = corner - taken.kinds.begin();
        // The iterator belongs to the kinds, so the other lists turn by its offset.
        std::rotate(taken.positions.begin(), taken.positions.begin() + shift, taken.positions.end());
        std::rotate(taken.kinds.begin(), corner, taken.kinds.end());
        if (!taken.sizePositions.empty())
            std::rotate(taken.sizePositions.begin(), taken.sizePositions.begin() + shift, taken.sizePositions.end());
    } else if (corner == taken.kinds.end() && !taken.kinds.empty()) {
        taken.kinds.front() = 0;
    }
    return taken;
}

} // namespace Quilvane
