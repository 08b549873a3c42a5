// Building the 2D measures of points and lines: rays from the item straight
// up, left, down and right to the outline of the owning pattern.

#include "Source/PatternEditor/Shape/Measure2D.h"

#include "Simulation/Base/PlaneGeometry.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/LineHelpers.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Shape/Shape2D.h"

namespace Quilvane {

namespace {

using LineDetail::kLargeFloat;
using LineDetail::Map2D;

// Directions in code order: up, left, down, right.
const vec2 kSteps[4] = {vec2(0.0f, 1.0f), vec2(-1.0f, 0.0f), vec2(0.0f, -1.0f), vec2(1.0f, 0.0f)};

// The owner pattern with its inverse world matrix, for the inside and
// outside tests of pattern-window points.
struct PatternTest {
    const Shape2D* pattern = nullptr;
    mat3 inverse{};

    explicit PatternTest(const Shape2D* shape)
    {
        pattern = shape ? shape->GetOwnerPattern() : nullptr;
        if (pattern)
            inverse = pattern->GetInverseWorldMatrix();
    }
    bool IsInside(const vec2& p) const { return pattern->IsPointInside(Map2D(inverse, p)); }
    bool IsOutside(const vec2& p) const { return pattern->IsPointStrictlyOutside(Map2D(inverse, p)); }
    // The crossing in direction i, or the origin itself without one.
    vec2 Cast(const vec2& origin, int i) const
    {
        vec2 hit = origin;
        Measure2D::CastRayToOutline(pattern, origin, origin + kSteps[i], hit);
        return hit;
    }
    bool Cast(const vec2& origin, int i, vec2& hit) const
    {
        return Measure2D::CastRayToOutline(pattern, origin, origin + kSteps[i], hit);
    }
};

} // namespace

bool Measure2D::CastRayToOutline(const Shape2D* shape, const vec2& origin, const vec2& through, vec2& hit)
{
    if (!shape)
        return false;
    const mat3 world = shape->GetWorldMatrix();
    // Of all crossings the nearest: on a concave outline the first line in
    // order that the ray crosses need not be the outline the item faces.
    float best = kLargeFloat;
    bool found = false;
    auto consider = [&](const vec2& a, const vec2& b, bool acceptOrigin) {
        float s = 0.0f;
        float t = 0.0f;
        if (!RayRayIntersectParams2D(origin, through, a, b, s, t))
            return;
        const bool ahead = acceptOrigin ? s >= 0.0f : s > 0.0f;
        if (ahead && t >= 0.0f && t <= 1.0f && s < best) {
            best = s;
            found = true;
        }
    };
    for (const Line* line : shape->GetLineList()) {
        if (!line)
            continue;
        if (line->GetType() == 0) {
            const Point* start = line->GetStartPoint();
            const Point* end = line->GetEndPoint();
            if (start && end)
                consider(Map2D(world, start->GetPosition2D()), Map2D(world, end->GetPosition2D()), false);
            continue;
        }
        const std::vector<Point*>& samples = line->GetCurvePoints();
        for (size_t i = 0; i + 1 < samples.size(); ++i)
            consider(Map2D(world, samples[i]->GetPosition2D()), Map2D(world, samples[i + 1]->GetPosition2D()), true);
    }
    if (found)
        hit = origin + (through - origin) * best;
    return found;
}

void Measure2D::BuildForPoint(const Shape2D* shape, const vec2& point, bool all)
{
    ResetBuild(point);
    const PatternTest test(shape);
    if (!test.pattern || test.IsOutside(point))
        return;
    for (bool& flag : outFlags)
        flag = false;
    for (int i = 0; i < 4; ++i) {
        if (!all && !centerFlags[i])
            continue;
        AddCenterPair(i, point, test.Cast(point, i));
    }
}

void Measure2D::BuildForLine(const Shape2D* shape, const Line* line, bool all)
{
    ResetBuild(vec2(0.0f, 0.0f));
    if (!shape || !line)
        return;
    for (bool& flag : outFlags)
        flag = false;
    const PatternTest test(shape);
    if (!test.pattern)
        return;
    const mat3 world = shape->GetWorldMatrix();
    const vec2 middle = Map2D(world, line->EvaluateAt(0.5f));
    anchor = middle;

    if (line->GetType() == 0) {
        if (test.IsOutside(middle))
            return;
        for (int i = 0; i < 4; ++i) {
            if (!all && !centerFlags[i])
                continue;
            AddCenterPair(i, middle, test.Cast(middle, i));
        }
        return;
    }

    std::vector<vec2> samples;
    for (const Point* sample : line->GetCurvePoints()) {
        const vec2 p = Map2D(world, sample->GetPosition2D());
        if (test.IsInside(p))
            samples.push_back(p);
    }
    for (int i = 0; i < 4; ++i) {
        if (!all && !centerFlags[i])
            continue;
        // A direction that no sample reaches gets a measure of length 0 at
        // the midpoint rather than another direction's.
        vec2 start = middle;
        vec2 end = middle;
        float best = kLargeFloat;
        for (const vec2& p : samples) {
            vec2 hit = p;
            if (!test.Cast(p, i, hit))
                continue;
            const float d = Vec2Distance(p, hit);
            if (d < best) {
                best = d;
                start = p;
                end = hit;
            }
        }
        if (test.IsOutside(start))
            continue;
        AddCenterPair(i, start, end);
    }
}

} // namespace Quilvane
