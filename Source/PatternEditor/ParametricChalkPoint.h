#pragma once

#include "Source/PatternEditor/Point.h"

namespace Quilvane {

// A point placed on a 3D surface (a chalk line drawn on the avatar or on
// another solid). A line whose start point is a chalk point is a chalk line:
// its sampled points and its intermediate points are chalk points on the
// same surface. The surface is not owned.
class ParametricChalkPoint : public Point {
public:
    // placementIndex −1 when the point has no placement on the surface yet.
    ParametricChalkPoint(Element* surface, const vec2& position, int placementIndex, bool handleFlag, int kind);
    ParametricChalkPoint(const ParametricChalkPoint& other);
    ~ParametricChalkPoint() override;

    Element* GetMeshOwner() const override { return surface; }
    int GetPlacementIndex() const { return placementIndex; }

private:
    Element* surface = nullptr;
    int placementIndex = -1;
};

} // namespace Quilvane
