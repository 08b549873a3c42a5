#pragma once

#include <cstdint>
#include <vector>

namespace Quilvane {

class Measure2D;
class Shape2D;

// A 2D measure that the selection designates for a shape, named by the
// element IDs of what holds it, so that an undo record finds the very same
// measure again whatever is selected by then.
struct MeasureTarget {
    enum class Owner { ButtonArea, Hole, Shape, Line, Point };
    Owner owner = Owner::Shape;
    // The button, hole, shape, line or point that holds the measure.
    uint32_t elementId = 0;
    // The shape a shape's, line's or point's measure is built for.
    uint32_t shapeId = 0;
    // The sewing area of a button.
    int areaIndex = -1;

    bool operator==(const MeasureTarget& other) const
    {
        return owner == other.owner && elementId == other.elementId && shapeId == other.shapeId &&
               areaIndex == other.areaIndex;
    }
};

// In the order Shape2D::IsMeasureDirectionShown reads them; empty without a
// pattern editor.
std::vector<MeasureTarget> CollectMeasureTargets(Shape2D& shape);
// The measure, or null when its holder no longer exists.
Measure2D* FindMeasureTarget(const MeasureTarget& target);
// Sets the flag of the code and rebuilds the measure's drawing; false when
// the holder no longer exists.
bool SetMeasureTargetFlag(const MeasureTarget& target, int code, bool shown);

} // namespace Quilvane
