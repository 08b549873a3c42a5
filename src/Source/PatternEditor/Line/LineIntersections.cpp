// Crossings of a line with other lines, outlines, rays and infinite lines,
// the split parameters placed around a sharp corner, and corner offsets.

#include <algorithm>
#include <cmath>

#include <QtGlobal>

#include "Simulation/Base/PlaneGeometry.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/LineHelpers.h"
#include "Source/PatternEditor/Line/LineList.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Shape/Shape2D.h"

namespace Quilvane {

using namespace LineDetail;

namespace {

constexpr float kRadToDeg = 180.0f / 3.1415927f;

} // namespace

void Line::AddToParameterSet(LineParameterSet& set, float t)
{
    // NaN compares false with everything and would upset the order of the set.
    if (std::isnan(t))
        return;
    // Finds the first entry not below t - 1e-5; if it is also not above t + 1e-5, the value is
    // already there. With 0.5 in the set, 0.500005 is dropped and the earlier entry stays.
    const auto near = set.lower_bound(t - kTiny);
    if (near != set.end() && *near <= t + kTiny)
        return;
    set.insert(t);
}

void Line::IntersectWithLine(const Line* other, const mat3& transformA, const mat3& transformB,
                             LineParameterSet& set) const
{
    if (!other)
        return;
    const bool chordA = UsesChord();
    // A curve left without samples has no polyline of its own; its chord
    // stands in so that a damaged document still gets an answer.
    if ((chordA && iLineType != 0) || (other->UsesChord() && other->iLineType != 0))
        qCWarning(lcModel, "Line crossing with a curve without samples uses its chord");
    std::vector<vec2> a, b;
    BuildPolyline(transformA, a);
    other->BuildPolyline(transformB, b);
    // Segment parameters are accepted up to 1e-5 beyond the segment ends.
    const PolylineBox boxA(a);
    const PolylineBox boxB(b);
    // Each line may overshoot by 1e-5 of a segment, which along either axis is at most 1e-5 of its
    // box's extent. Twice that share of the larger extent covers both lines, and the added
    // constant leaves a margin for boxes without size.
    if (boxA.IsApartFrom(boxB, 2e-5f * std::fmax(boxA.Extent(), boxB.Extent()) + 1e-6f))
        return;
    for (size_t j = 0; j + 1 < a.size(); ++j) {
        for (size_t k = 0; k + 1 < b.size(); ++k) {
            float s = 0.0f;
            float u = 0.0f;
            if (!SegmentSegmentIntersectParams2D(a[j], a[j + 1], b[k], b[k + 1], s, u))
                continue;
            float t = s;
            // Turns the position within a segment into a parameter of the whole curve. If the
            // segment runs from 0.4 to 0.6 and s is 0.25, t is 0.45. On a chord s already is the
            // line's parameter.
            if (!chordA)
                t = CumulativeAt(j) + (CumulativeAt(j + 1) - CumulativeAt(j)) * s;
            // Snaps hits at the ends to exactly 0 or 1, so that later comparisons with the ends
            // hold.
            if (t >= -kTiny && t <= kTiny)
                t = 0.0f;
            else if (t >= 1.0f - kTiny && t <= 1.0f + kTiny)
                t = 1.0f;
            AddToParameterSet(set, t);
        }
    }
}

void Line::IntersectWithLines(const LineList& lines, const mat3& transformA, const mat3& transformB,
                              LineParameterSet& set) const
{
    // All lines add to one set, so a crossing at a corner shared by two of them is entered once.
    for (const Line* line : lines)
        IntersectWithLine(line, transformA, transformB, set);
}

void Line::IntersectWithShapeOutline(const Shape2D* shape, const mat3& transformA, LineParameterSet& set) const
{
    if (!shape)
        return;
    // The outline is taken in world coordinates, so transformA must bring this line into the world
    // frame as well.
    IntersectWithLines(shape->GetLineList(), transformA, shape->GetWorldMatrix(), set);
}

bool Line::RayCrossing(const vec2& origin, const vec2& through, vec2& out) const
{
    // The second point gives only the direction, and hits beyond it count. With origin (0, 0),
    // through (2, 0) and s equal to 3, the hit is (6, 0).
    const vec2 direction = through - origin;
    if (iLineType == 0) {
        float s = 0.0f;
        float u = 0.0f;
        if (!LineLineIntersectParams2D(origin, through, StartPosition(), EndPosition(), s, u))
            return false;
        if (s >= -kTiny && u >= -kTiny && u <= 1.0f) {
            out = origin + direction * s;
            return true;
        }
        return false;
    }
    bool found = false;
    float best = 0.0f;
    for (size_t i = 1; i < sampledPoints.size(); ++i) {
        float s = 0.0f;
        float u = 0.0f;
        if (!LineLineIntersectParams2D(origin, through, sampledPoints[i - 1]->GetPosition2D(),
                                       sampledPoints[i]->GetPosition2D(), s, u))
            continue;
        if (!(s >= 0.0f && u >= 0.0f && u <= 1.0f))
            continue;
        const vec2 candidate = origin + direction * s;
        const float g = Vec2Distance(candidate, origin);
        // A hit at the origin itself is the curve the ray starts from.
        if (g > 0.1f && (!found || g < best)) {
            found = true;
            best = g;
            out = candidate;
        }
    }
    return found;
}

bool Line::LineCrossing(const vec2& p, const vec2& q, vec2& out) const
{
    if (iLineType == 0)
        return RayRayIntersection2D(StartPosition(), EndPosition(), p, q, out);
    bool found = false;
    float best = 0.0f;
    for (size_t i = 1; i < sampledPoints.size(); ++i) {
        const vec2 a = sampledPoints[i - 1]->GetPosition2D();
        const vec2 b = sampledPoints[i]->GetPosition2D();
        vec2 x(0.0f, 0.0f);
        if (!LineLineIntersection2D(a, b, p, q, x))
            continue;
        // Both lines are treated as endless, so the crossing may lie outside its segment. The one
        // closest to its own segment wins, and a curve that the line misses can still give a point
        // on the extension of a segment.
        const float d = PointSegmentDistance2D(a, b, x);
        if (!found || d < best) {
            found = true;
            best = d;
            out = x;
        }
    }
    return found;
}

bool Line::AddSplitParametersNearPoint(int k, float tA, float tB, LineParameterSet& set) const
{
    // The point needs a neighbour on each side, which holds from 1 up to the number of curve
    // points.
    if (k <= 0 || k > static_cast<int>(GetCurvePointCount()))
        return false;
    const Point* previous = GetPoint(static_cast<unsigned int>(k - 1));
    const Point* current = GetPoint(static_cast<unsigned int>(k));
    const Point* next = GetPoint(static_cast<unsigned int>(k + 1));
    if (!previous || !current || !next)
        return false;
    vec2 np(0.0f, 0.0f), nk(0.0f, 0.0f), nn(0.0f, 0.0f);
    float tPrev = 0.0f, tK = 0.0f, tNext = 0.0f;
    GetNearestPoint(previous->GetPosition2D(), np, tPrev);
    GetNearestPoint(current->GetPosition2D(), nk, tK);
    GetNearestPoint(next->GetPosition2D(), nn, tNext);

    int sharp = -1;
    FindSharpestSample((tPrev + tK) / 2.0f, (tK + tNext) / 2.0f, sharp);
    // Angle of the corner between its two neighbours: 180 for a straight run and small for a sharp
    // turn. For (0, 0), (1, 0), (2, 0) the vectors are (1, 0) and (-1, 0), which gives 180.
    const float theta = AngleBetweenDegrees(nk - np, nk - nn);
    if (sharp < 1)
        return false;

    const float w = CumulativeAt(static_cast<size_t>(sharp));
    const bool backward = tB <= tA;
    // New parameters go into an open window that reaches from tA to halfway between the sharpest
    // sample and the neighbour on the far side. The order of tA and tB decides which side that is.
    float lo = backward ? (w + tPrev) / 2.0f : tA;
    float hi = backward ? tA : (w + tNext) / 2.0f;
    const float c = backward ? tNext - tA : tA - tPrev;
    float d = std::fabs(tA - w);
    // Too little room on the near side of tA, compared with its distance to the corner, ends the
    // call before anything is added.
    if (c < 0.25f * d)
        return false;
    // tB cuts the window short, and the neighbour's parameter moves with it so that the later room
    // checks also stop at tB.
    if (backward && lo < tB) {
        tPrev = tB;
        lo = tB;
    } else if (!backward && hi > tB) {
        tNext = tB;
        hi = tB;
    }
    auto inside = [&](float t) { return lo < t && t < hi; };
    auto addInside = [&](float t) {
        if (inside(t))
            AddToParameterSet(set, t);
    };
    addInside(w);

    const float h = CumulativeAt(1) - CumulativeAt(0);
    const float f = theta < 90.0f ? 0.3f * d : 0.5f * d;
    // With d = 0.1, a 60 degree corner and h = 0.02, f is 0.03 and g stays 0.03, giving w ± 0.03
    // and then w ± 0.06. With h = 0.04, g is 0.05 instead.
    float g = h > f ? 0.5f * d : f;
    if (h < d) {
        const int repeats = theta < 90.0f ? 2 : 1;
        for (int r = 0; r < repeats; ++r) {
            addInside(w - g);
            addInside(w + g);
            g *= 2.0f;
        }
    } else if (d < std::fabs(tK - w)) {
        AddToParameterSet(set, tK);
        d = std::fabs(tK - w);
    } else {
        d = h;
    }

    float lower = w - d;
    float upper = w + d;
    const float kParam = backward ? lower : upper;
    const float j = backward ? lower - tPrev : tNext - upper;
    // The parameter on the far side is added only if more than twice the spacing is left before
    // the neighbour.
    if (j > 2.0f * d)
        addInside(kParam);

    const float m = backward ? lower - lo : hi - upper;
    // Steps that double from 0 would never reach the window's edge.
    if (d < m && d > 0.0f) {
        // The spacing doubles outwards from the corner. With d = 0.01 and m = 0.05 the tries are w
        // ± 0.02, ± 0.04 and ± 0.08, and those outside the window are dropped.
        float n = d;
        do {
            lower -= n;
            upper += n;
            addInside(lower);
            addInside(upper);
            n *= 2.0f;
        } while (n < m);
    }

    const float rest = backward ? lo - tPrev : tNext - hi;
    // The midpoint is a last resort for an empty set; entries the caller had already put in also
    // prevent it.
    if (set.empty() && rest > 0.5f * d)
        AddToParameterSet(set, (tA + tB) / 2.0f);
    return true;
}

bool CornerOffset2D(const vec2& a, const vec2& b, bool orientation, vec2& w, vec2& projection)
{
    const vec2 ua = Unit(a);
    const vec2 ub = Unit(b);
    // Rounding can push the product of two unit vectors just past 1, where acos would give NaN.
    const float alpha = std::acos(std::clamp(Dot(ua, ub), -1.0f, 1.0f));
    const float sine = std::sin(alpha);
    // Parallel directions have no finite offset; the cap applies at once.
    w = sine > kTiny ? ub * (1.0f / sine) : ub * 2.0f;
    const float length = Vec2Length(w);
    // The cap takes effect below 30 and above 150 degrees, where 1 / sin exceeds 2.
    if (length > 2.0f)
        w = w * (2.0f / length);
    // The part of w along the first direction. What remains across it has length 1 until the cap
    // shortens w: at 60 degrees w is about 1.155 long and its projection about 0.577.
    projection = ua * Dot(ua, w);
    const float degrees = alpha * kRadToDeg;
    // Tells whether the doubled angle, taken on the side that orientation picks, is more than a
    // half turn. At 60 degrees that is 120 and false with orientation set, 240 and true without.
    return (orientation ? 2.0f * degrees : 360.0f - 2.0f * degrees) > 180.0f;
}

// Follows the same rule as CornerOffset2D with vectors in space, so a change to the cap or the
// angle test belongs in both.
bool CornerOffset3D(const vec3& a, const vec3& b, bool orientation, vec3& w, vec3& projection)
{
    const vec3 ua = Vec3Normalized(a);
    const vec3 ub = Vec3Normalized(b);
    const float alpha = std::acos(std::clamp(Vec3Dot(ua, ub), -1.0f, 1.0f));
    const float sine = std::sin(alpha);
    w = sine > kTiny ? ub * (1.0f / sine) : ub * 2.0f;
    const float length = Vec3Length(w);
    if (length > 2.0f)
        w = w * (2.0f / length);
    projection = ua * Vec3Dot(ua, w);
    const float degrees = alpha * kRadToDeg;
    return (orientation ? 2.0f * degrees : 360.0f - 2.0f * degrees) > 180.0f;
}

} // namespace Quilvane
