#pragma once

#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Shape/Shape2D.h"

namespace QuilvanixTest {

// Where a point of the shape lies in the pattern window.
inline Quilvane::vec2 World(const Quilvane::Shape2D& shape, const Quilvane::Point* point)
{
    const Quilvane::mat3 m = shape.GetWorldMatrix();
    const Quilvane::vec2& q = point->GetPosition2D();
    return Quilvane::vec2(m[0] * q.x + m[3] * q.y + m[6], m[1] * q.x + m[4] * q.y + m[7]);
}

} // namespace QuilvanixTest
