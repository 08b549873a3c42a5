#pragma once

#include "Simulation/MathTypes.h"
#include "Source/Ingredient/Instance.h"
#include "Source/Ingredient/Symmetry.h"
#include "Source/Ingredient/Transformer2D.h"
#include "Source/PatternEditor/LineList.h"
#include "Source/PatternEditor/PointList.h"

namespace Quilvane {

// A flat shape: its outline points and lines in outline order, each held
// through a working list and an owning store, placed in its parent's frame
// by its 2D matrix. Mirrored shapes pair through Symmetry, instance copies
// ring through Instance.
class Shape2D : public Symmetry, public Instance, public Transformer2D {
public:
    Shape2D();
    Shape2D(const Shape2D&) = delete;
    Shape2D& operator=(const Shape2D&) = delete;
    // Deletes what the stores hold (the lines first, then the points) and
    // leaves its ring and its symmetric pair.
    ~Shape2D() override;

    PointList& GetPointList() { return listPoint; }
    const PointList& GetPointList() const { return listPoint; }
    LineList& GetLineList() { return listLine; }
    const LineList& GetLineList() const { return listLine; }
    PointList& GetPointStore() { return pointStore; }
    LineList& GetLineStore() { return lineStore; }

    // Appends a point to the outline list and to the store.
    Point* AppendOutlinePoint(Point* point);
    // Appends a line to the outline list and to the store.
    Line* AppendOutlineLine(Line* line);

    // Resamples every outline line and refreshes the outline parameters and
    // cumulative lengths under the world matrix.
    void RefreshLines();

    // The first crossing (from `from`) of the segment from–to, in world
    // coordinates, with the outline. False, with out unchanged, when the
    // segment does not reach the outline.
    bool FindFirstOutlineCrossing(const vec2& from, const vec2& to, vec2& out) const;

private:
    PointList listPoint{false};
    PointList pointStore{true};
    LineList listLine{&listPoint};
    LineList lineStore{true};
};

} // namespace Quilvane
