// Building the 2D measure of an item shape: from a point of the shape to the
// outline of its pattern, and for a closed shape also from its own outline
// to the pattern's.

#include <cmath>

#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/LineHelpers.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Shape/Measure2D.h"
#include "Source/PatternEditor/Shape/Shape2D.h"

namespace Quilvane {

namespace {

using LineDetail::kLargeFloat;
using LineDetail::Map2D;

// Directions in code order: up, left, down, right.
const vec2 kSteps[4] = {vec2(0.0f, 1.0f), vec2(-1.0f, 0.0f), vec2(0.0f, -1.0f), vec2(1.0f, 0.0f)};

float Distance(const vec2& a, const vec2& b)
{
    const vec2 d = b - a;
    return std::sqrt(d.x * d.x + d.y * d.y);
}

} // namespace

// Works in pattern-window coordinates throughout: p arrives in them, outline points are mapped by
// the shape's world matrix, and the two tests map back into the pattern's own space.
void Measure2D::BuildForShapeAt(const Shape2D* shape, const vec2& p, bool all)
{
    // Resetting before the checks means that an early return leaves an empty measure anchored at
    // p, not the previous build's segments.
    ResetBuild(p);
    if (!shape)
        return;
    const Shape2D* pattern = shape->GetOwnerPattern();
    if (!pattern)
        return;
    const mat3 inverse = pattern->GetInverseWorldMatrix();
    auto outside = [&](const vec2& q) { return pattern->IsPointStrictlyOutside(Map2D(inverse, q)); };
    auto inside = [&](const vec2& q) { return pattern->IsPointInside(Map2D(inverse, q)); };
    const bool closed = shape->GetLineList().IsClosed();
    // An open shape is let through even with p off the pattern, because its pairs start at points
    // of its own outline.
    if (closed && outside(p))
        return;
    if (!closed) {
        for (bool& flag : outFlags)
            flag = false;
    }
    const mat3 world = shape->GetWorldMatrix();
    for (int i = 0; i < 4; ++i) {
        const bool center = all || centerFlags[i];
        const bool out = all || outFlags[i];
        if (!center && !out)
            continue;
        if (closed) {
            // The cast writes h1 just when it finds a crossing, so a miss leaves p and gives a
            // pair of length 0.
            vec2 h1 = p;
            CastRayToOutline(pattern, p, p + kSteps[i], h1);
            if (outside(h1))
                h1 = p;
            if (center)
                AddCenterPair(i, p, h1);
            if (out) {
                // Starting from h1 gives an out pair of length 0 when the ray misses the shape's
                // own outline. With p at x = 0, the shape's edge at 10 and the pattern's at 50,
                // the centre pair is 50 long and the out pair 40.
                vec2 h2 = h1;
                CastRayToOutline(shape, p, p + kSteps[i], h2);
                if (outside(h2))
                    h2 = h1;
                AddOutPair(i, h2, h1);
            }
            continue;
        }
        // An open shape has no inside: the measure starts at the outline
        // point that lies nearest to the pattern outline in the direction.
        vec2 bestStart = p;
        vec2 bestEnd = p;
        float best = kLargeFloat;
        // Keeps the candidate with the shortest way to the pattern outline; on a tie the earlier
        // one stays.
        auto offer = [&](const vec2& e) {
            vec2 hit = e;
            if (!CastRayToOutline(pattern, e, e + kSteps[i], hit))
                return;
            const float d = Distance(e, hit);
            if (d < best) {
                best = d;
                bestStart = e;
                bestEnd = hit;
            }
        };
        for (const Line* line : shape->GetLineList()) {
            if (!line)
                continue;
            if (line->GetType() == 0) {
                if (const Point* start = line->GetStartPoint())
                    offer(Map2D(world, start->GetPosition2D()));
                if (const Point* end = line->GetEndPoint())
                    offer(Map2D(world, end->GetPosition2D()));
                continue;
            }
            for (const Point* sample : line->GetCurvePoints()) {
                const vec2 e = Map2D(world, sample->GetPosition2D());
                if (inside(e))
                    offer(e);
            }
        }
        // If no candidate reached the pattern, the start is still p, so this test also decides
        // whether a pair of length 0 is added there.
        if (!outside(bestStart)) {
            AddCenterPair(i, bestStart, bestEnd);
        }
    }
}

void Measure2D::BuildForShapeCenter(Shape2D* shape, bool all)
{
    if (!shape) {
        ResetBuild(vec2(0.0f, 0.0f));
        return;
    }
    // The bounds must be refreshed before their centre is read. They are in the shape's own space,
    // hence the mapping to pattern-window coordinates.
    shape->RefreshBounds(false, false);
    BuildForShapeAt(shape, Map2D(shape->GetWorldMatrix(), shape->GetBounds().GetCenter()), all);
}

} // namespace Quilvane
