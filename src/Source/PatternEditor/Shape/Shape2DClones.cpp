// Whether two shapes have the same outline, as the link of instances and of
// symmetric twins asks: the links pair points and lines index by index, so
// the outlines must match in list order.

#include <algorithm>
#include <cmath>

#include "Source/PatternEditor/Line/LineHelpers.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Shape/Shape2D.h"

namespace Quilvane {

namespace {

vec2 WorldPosition(const Shape2D& shape, const Point* point)
{
    return LineDetail::Map2D(shape.GetWorldMatrix(), point->GetPosition2D());
}

// The list must not be empty, since the sum is divided by its size; HasSameOutlineAs returns
// before calling this for an empty outline.
vec2 MeanWorldPosition(const Shape2D& shape, const PointList& points)
{
    double x = 0.0;
    double y = 0.0;
    for (const Point* point : points) {
        const vec2 position = WorldPosition(shape, point);
        x += position.x;
        y += position.y;
    }
    const double count = static_cast<double>(points.size());
    return vec2(static_cast<float>(x / count), static_cast<float>(y / count));
}

} // namespace

// Positions are compared relative to each outline's mean point, so a shifted copy matches while a
// rotated or scaled one does not. The lines enter by their number alone.
bool Shape2D::HasSameOutlineAs(const Shape2D& other, bool mirrored) const
{
    const PointList& own = GetPointList();
    const PointList& theirs = other.GetPointList();
    if (own.empty() || own.size() != theirs.size() || GetLineList().size() != other.GetLineList().size())
        return false;

    const vec2 ownCentre = MeanWorldPosition(*this, own);
    const vec2 theirCentre = MeanWorldPosition(other, theirs);
    float extent = 0.0f;
    for (const Point* point : own) {
        const vec2 position = WorldPosition(*this, point);
        extent = std::max({extent, std::fabs(position.x - ownCentre.x), std::fabs(position.y - ownCentre.y)});
    }
    // The tolerance grows with the outline's reach from its centre: a reach of 100 allows 0.2,
    // while a reach of 3 would give 0.006 and is raised to 0.01.
    const float tolerance = std::max(0.01f, 2.0e-3f * extent);
    for (size_t i = 0; i < own.size(); ++i) {
        const vec2 a = WorldPosition(*this, own[i]);
        const vec2 b = WorldPosition(other, theirs[i]);
        // Mirroring flips the sign of the x distance from the centre. A point at x 12 around a
        // centre at 10 gives -2 and so matches a twin point 2 to the left of its own centre.
        const float ax = mirrored ? ownCentre.x - a.x : a.x - ownCentre.x;
        if (std::fabs(ax - (b.x - theirCentre.x)) > tolerance ||
            std::fabs((a.y - ownCentre.y) - (b.y - theirCentre.y)) > tolerance)
            return false;
    }
    return true;
}

} // namespace Quilvane
