/*
 * Picks the two lines of an outline that meet at one corner and measures limits around them. The
 * corner is settled first, then the line that ends there and the line that starts there, then two
 * figures: the shorter length of a pair of lines and the farthest reach of the outline from a
 * reference point. In edit mode the pair and the reference move outward from the corner.
 */
#include <algorithm>
#include <cmath>

#include "Simulation/Base/VectorMath.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/LineList.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Shape/Shape2D.h"

namespace Quilvane {

// Only the return value tells whether the outputs hold: first and second can already be set when a
// missing end point makes it return false.
bool Shape2D::FindDartSegments(Line*& first, Line*& second, float& shorter, float& farthest, bool edit) const
{
    first = nullptr;
    second = nullptr;
    shorter = 0.0f;
    farthest = 0.0f;
    const LineList& lines = GetLineList();
    const size_t count = lines.size();
    if (count < 2)
        return false;
    // The corner is the picked point, else where the outline closes.
    const Point* corner = pickedPoint;
    if (!corner && lines[count - 1] && lines[0] && lines[count - 1]->GetEndPoint() == lines[0]->GetStartPoint())
        corner = lines[0]->GetStartPoint();
    if (!corner)
        return false;
    size_t firstIndex = count;
    size_t secondIndex = count;
    for (size_t i = 0; i < count; ++i) {
        const Line* line = lines[i];
        if (!line)
            continue;
        if (line->GetEndPoint() == corner && firstIndex == count)
            firstIndex = i;
        if (line->GetStartPoint() == corner && secondIndex == count)
            secondIndex = i;
    }
    // Equal indices mean one line that starts and ends at the corner, which gives no pair.
    if (firstIndex == count || secondIndex == count || firstIndex == secondIndex)
        return false;
    first = lines[firstIndex];
    second = lines[secondIndex];
    if (!first->GetStartPoint() || !second->GetEndPoint())
        return false;

    const mat3 world = GetWorldMatrix();
    vec2 reference = corner->GetPosition2D();
    if (edit) {
        const Line* before = lines[(firstIndex + count - 1) % count];
        const Line* after = lines[(secondIndex + 1) % count];
        if (!before || !after)
            return false;
        shorter = std::min(before->GetLength(world), after->GetLength(world));
        const vec2 a = first->GetStartPoint()->GetPosition2D();
        const vec2 b = second->GetEndPoint()->GetPosition2D();
        reference = vec2((a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f);
    } else {
        shorter = std::min(first->GetLength(world), second->GetLength(world));
    }
    for (const Line* line : lines) {
        if (!line)
            continue;
        // Ten samples a line are enough for a limit the user types under.
        for (int k = 0; k <= 10; ++k) {
            const vec2 p = line->EvaluateAt(static_cast<float>(k) / 10.0f);
            farthest = std::max(farthest, std::hypot(p.x - reference.x, p.y - reference.y));
        }
    }
    return true;
}

} // namespace Quilvane
