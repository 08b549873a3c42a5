// Checking the places where a shape's picked line is to be split.

#include "Simulation/Base/VectorMath.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/LineHelpers.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Shape/Shape2D.h"

namespace Quilvane {

namespace {

// World millimetres between a new point and the ends of its line.
constexpr float kLeastSplitDistance = 0.55f;

} // namespace

vec2 Shape2D::GetPickedPosition() const
{
    return pickedLine ? pickedLine->EvaluateAt(pickedLineParam) : vec2(0.0f, 0.0f);
}

bool Shape2D::CheckSplitPositions(std::vector<vec2>& positions) const
{
    if (!pickedLine || !pickedLine->GetStartPoint() || !pickedLine->GetEndPoint())
        return false;
    if (positions.empty())
        positions.push_back(GetPickedPosition());
    const mat3 world = GetWorldMatrix();
    const vec2 start = LineDetail::Map2D(world, pickedLine->GetStartPoint()->GetPosition2D());
    const vec2 end = LineDetail::Map2D(world, pickedLine->GetEndPoint()->GetPosition2D());
    for (const vec2& position : positions) {
        const vec2 at = LineDetail::Map2D(world, position);
        if (Vec2Distance(at, start) < kLeastSplitDistance || Vec2Distance(at, end) < kLeastSplitDistance)
            return false;
    }
    return true;
}

} // namespace Quilvane
