#pragma once

#include "Simulation/Base/MathTypes.h"
#include "Source/PatternEditor/Line/ParametricPoint.h"
#include "Source/PatternEditor/Pattern/Pattern.h"

namespace QuilvanixTest {

// The point of the pattern at a position of its own frame, found on its 2D
// mesh.
inline Quilvane::ParametricPoint PointOn(Quilvane::Pattern& pattern, const Quilvane::vec2& local)
{
    Quilvane::ParametricPoint point;
    point.SetPattern(&pattern);
    point.SetLocalPosition(local);
    point.Relocate();
    return point;
}

} // namespace QuilvanixTest
