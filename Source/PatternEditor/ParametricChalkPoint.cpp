/*
 * Builds points that remember a surface and a placement index on it; a copy refers to the same
 * surface object.
 */
#include "Source/PatternEditor/ParametricChalkPoint.h"

namespace Quilvane {

ParametricChalkPoint::ParametricChalkPoint(Element* surface, const vec2& position, int placementIndex,
                                           bool handleFlag, int kind)
    : Point(position, false, kind), surface(surface), placementIndex(placementIndex)
{
    // The caller's flag is not among the arguments given to Point, so it is applied here.
    SetHandleShared(handleFlag);
}

ParametricChalkPoint::ParametricChalkPoint(const ParametricChalkPoint& other)
    : Point(other), surface(other.surface), placementIndex(other.placementIndex)
{
}

ParametricChalkPoint::~ParametricChalkPoint() = default;

} // namespace Quilvane
