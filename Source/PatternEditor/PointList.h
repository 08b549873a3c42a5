#pragma once

#include "Simulation/MathTypes.h"
#include "Source/Ingredient/SuperVector.h"
#include "Source/PatternEditor/Point.h"

namespace Quilvane {

class Shape2D;

// The ordered container of points: a shape's outline points, a line's
// control points, a temporary selection. Whether it owns (deletes) its
// points is its owner's choice, given at construction.
class PointList : public SuperVector<Point*> {
public:
    explicit PointList(bool ownsItems = false) : SuperVector<Point*>(ownsItems) {}

    // Every point's list index becomes its position in this list.
    void UpdatePointIndices();
    bool Contains(const Point* point) const;
    // The nearest point (the earlier one on ties); null for an empty list.
    Point* FindNearest(const vec2& position) const;
    // Every point's size positions become count copies of its position.
    void ResetSizePositions(unsigned int count);

    // Appends the mirror image of source across the line through axisOrigin
    // along axisDirection, taken in the shape's world frame and mapped back
    // into its own; the size positions are mirrored the same way. The new
    // point takes the source's bHandleShared on itself and its twins.
    Point* AppendMirrored(const Shape2D* shape, const Point* source, const vec2& axisDirection,
                          const vec2& axisOrigin, int kind, bool selected);
};

} // namespace Quilvane
