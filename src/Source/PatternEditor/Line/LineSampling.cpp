// Sampling a line's curve into a polyline: the adaptive sample count, the
// Bezier and spline samplers, lengths of sampled curves, approximation by a
// curve through points, chalk points, and the rebuild of the sampled points
// by line type.

#include <algorithm>
#include <cmath>

#include <QtGlobal>

#include "Simulation/Base/PlaneGeometry.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/LineHelpers.h"
#include "Source/PatternEditor/Line/ParametricChalkPoint.h"
#include "Source/PatternEditor/Line/Point.h"

namespace Quilvane {

using namespace LineDetail;

namespace {

// One arc sample per 2 mm; an arc longer than 10 m (a stray control point
// far outside the chord) keeps this many so that sampling stays bounded.
constexpr int64_t kMaxArcSamples = 5000;
// Beyond this SubdivideSegment stops stepping: a tiny spacing on a long
// segment (or a step lost in float rounding) must not run unbounded.
constexpr size_t kMaxSubdivisionPoints = 100000;
// Doubling the approximation list further than this would outgrow memory.
constexpr unsigned int kMaxApproximationRefinements = 16;
// Three arc points whose turn has a sine below this are taken as collinear:
// the arc is then a line of any practical purpose, or a circle of enormous
// radius through a point outside the chord.
constexpr float kCollinearSine = 1e-4f;

vec2 CubicBezier(const vec2& p0, const vec2& p1, const vec2& p2, const vec2& p3, float t)
{
    const float s = 1.0f - t;
    return p0 * (s * s * s) + p1 * (3.0f * t * s * s) + p2 * (3.0f * t * t * s) + p3 * (t * t * t);
}

vec2 QuadraticBezier(const vec2& p0, const vec2& p1, const vec2& p2, float t)
{
    const float s = 1.0f - t;
    return p0 * (s * s) + p1 * (2.0f * t * s) + p2 * (t * t);
}

vec2 HermiteSpan(const vec2& p, const vec2& d, const vec2& a, const vec2& b, float t)
{
    return p + d * ((3.0f - 2.0f * t) * t * t) + a * (t * (t - 1.0f) * (t - 1.0f)) + b * (t * t * (t - 1.0f));
}

float PolylineLength(const std::vector<vec2>& positions)
{
    float length = 0.0f;
    for (size_t i = 1; i < positions.size(); ++i)
        length += Vec2Distance(positions[i - 1], positions[i]);
    return length;
}

} // namespace

unsigned int Line::ComputeSampleCount(const vec2& p0, const vec2& p1, const vec2& p2, const vec2& p3)
{
    if (Vec2Distance(p3, p0) < 1.0f)
        return 2;
    const float kappa = (std::fabs(SignedCurvature2D(p0, p1, p2)) + std::fabs(SignedCurvature2D(p1, p2, p3))) / 2.0f;
    const float length = Vec2Distance(p1, p0) + Vec2Distance(p2, p1) + Vec2Distance(p3, p2);
    if (!(kappa >= 0.0001f))
        return static_cast<unsigned int>(ClampToCount(length / 50.0f, 2, 30));

    // The area between an arc of this length and curvature and its inscribed
    // polygon of m chords falls with m; the bisection finds the first m that
    // brings it to 0.1 mm² or below.
    const float theta = length * kappa;
    const float sector = theta / (2.0f * kappa * kappa);
    int a = 1;
    int b = 30;
    while (b - a >= 2) {
        const int m = (a + b) / 2;
        const float error =
            sector - std::sin(theta / static_cast<float>(m)) * (static_cast<float>(m) / 2.0f) / (kappa * kappa);
        if (error > 0.1f)
            a = m;
        else
            b = m;
    }
    return static_cast<unsigned int>(a + 1);
}

void Line::SampleCurvePositions(const std::vector<vec2>& positions, std::vector<vec2>& out, bool bezierMode)
{
    if (bezierMode) {
        if (positions.size() < 4)
            return;
        const vec2& p0 = positions[0];
        const vec2& p1 = positions[1];
        const vec2& p2 = positions[2];
        const vec2& p3 = positions[3];
        const unsigned int n =
            ComputeSampleCount(CubicBezier(p0, p1, p2, p3, 0.0f), CubicBezier(p0, p1, p2, p3, 1.0f / 3.0f),
                               CubicBezier(p0, p1, p2, p3, 2.0f / 3.0f), CubicBezier(p0, p1, p2, p3, 1.0f));
        out.push_back(p0);
        for (unsigned int i = 1; i < n; ++i)
            out.push_back(CubicBezier(p0, p1, p2, p3, static_cast<float>(i) / static_cast<float>(n - 1)));
        return;
    }

    if (positions.size() < 3)
        return;
    std::vector<vec2> chords, startTangents, endTangents;
    SplineCoefficients(positions, chords, startTangents, endTangents);
    out.push_back(positions[0]);
    for (size_t i = 0; i < chords.size(); ++i) {
        const vec2& p = positions[i];
        const vec2& d = chords[i];
        const vec2& a = startTangents[i];
        const vec2& b = endTangents[i];
        const unsigned int n = ComputeSampleCount(HermiteSpan(p, d, a, b, 0.0f), HermiteSpan(p, d, a, b, 1.0f / 3.0f),
                                                  HermiteSpan(p, d, a, b, 2.0f / 3.0f), HermiteSpan(p, d, a, b, 1.0f));
        for (unsigned int j = 1; j + 1 < n; ++j)
            out.push_back(HermiteSpan(p, d, a, b, static_cast<float>(j) / static_cast<float>(n - 1)));
        // The span ends on the next given point itself, not on P + (Q − P)
        // rounded, so the curve passes through its points exactly.
        if (n > 1)
            out.push_back(positions[i + 1]);
    }
}

float Line::GetBezierLength(const vec2& p0, const vec2& p1, const vec2& p2, const vec2& p3)
{
    std::vector<vec2> samples;
    SampleCurvePositions({p0, p1, p2, p3}, samples, true);
    return PolylineLength(samples);
}

float Line::GetCurveLengthThrough(const std::vector<vec2>& positions)
{
    if (positions.size() < 3)
        return PolylineLength(positions);
    std::vector<vec2> samples;
    SampleCurvePositions(positions, samples, false);
    return PolylineLength(samples);
}

void Line::ApproximateBySpline(const mat3& forward, const mat3& inverse, float tolerance, unsigned int maxRefinements,
                               PointList& out) const
{
    const float target = GetLength(forward);
    const unsigned int limit = std::min(maxRefinements, kMaxApproximationRefinements);
    unsigned int count = 2;
    unsigned int refinements = 0;
    std::vector<vec2> list;
    for (;;) {
        list.clear();
        list.push_back(Map2D(forward, StartPosition()));
        for (unsigned int i = 1; i < count; ++i)
            list.push_back(Map2D(forward, EvaluateAt(static_cast<float>(i) / static_cast<float>(count))));
        list.push_back(Map2D(forward, EndPosition()));
        const float difference = std::fabs(target - GetCurveLengthThrough(list));
        if (difference < tolerance)
            break;
        ++refinements;
        count *= 2;
        if (refinements > limit)
            break;
    }
    out.clear();
    for (size_t i = 1; i + 1 < list.size(); ++i)
        out.push_back(new Point(Map2D(inverse, list[i]), false, 2));
}

void Line::RebuildChalkPoints(float spacing)
{
    chalkPoints.clear();
    Element* surface = startPoint ? startPoint->GetMeshOwner() : nullptr;
    if (!surface)
        return;
    std::vector<vec2> positions;
    SubdivideSegment(StartPosition(), EndPosition(), spacing, positions);
    for (const vec2& position : positions)
        chalkPoints.push_back(std::make_unique<ParametricChalkPoint>(surface, position, -1, false, 2));
}

void SubdivideSegment(const vec2& from, const vec2& to, float step, std::vector<vec2>& out)
{
    const float length = Vec2Distance(from, to);
    if (!(step > 0.0f) || !std::isfinite(step) || !std::isfinite(length)) {
        qCWarning(lcModel, "Segment subdivision with step %g over length %g gives its ends only",
                  static_cast<double>(step), static_cast<double>(length));
        out.push_back(from);
        out.push_back(to);
        return;
    }
    const float increment = step / length;
    float t = 0.0f;
    size_t added = 0;
    do {
        out.push_back(from + (to - from) * t);
        t += increment;
        ++added;
    } while (t < 1.0f && added < kMaxSubdivisionPoints);
    out.push_back(to);
}

void Line::SampleCurve()
{
    switch (iLineType) {
    case 0: ClearSampledPoints(); break;
    case 1: {
        if (listPoint.empty()) {
            ClearSampledPoints();
            break;
        }
        const vec2 p0 = StartPosition();
        const vec2 p1 = listPoint[0]->GetPosition2D();
        const vec2 p2 = EndPosition();
        const unsigned int n =
            ComputeSampleCount(QuadraticBezier(p0, p1, p2, 0.0f), QuadraticBezier(p0, p1, p2, 1.0f / 3.0f),
                               QuadraticBezier(p0, p1, p2, 2.0f / 3.0f), QuadraticBezier(p0, p1, p2, 1.0f));
        ClearSampledPoints();
        std::vector<vec2> positions;
        for (unsigned int k = 0; k < n; ++k)
            positions.push_back(QuadraticBezier(p0, p1, p2, static_cast<float>(k) / static_cast<float>(n - 1)));
        CreateSampledPoints(positions);
        break;
    }
    case 2: {
        ClearSampledPoints();
        std::vector<vec2> positions;
        positions.push_back(StartPosition());
        for (Point* point : listPoint)
            positions.push_back(point->GetPosition2D());
        positions.push_back(EndPosition());
        // A last control point exactly on the end ends the curve there.
        if (positions.size() > 2 && !listPoint.empty()) {
            const vec2 last = listPoint.back()->GetPosition2D();
            const vec2 end = EndPosition();
            if (last.x == end.x && last.y == end.y)
                positions.pop_back();
        }
        if (positions.size() < 3) {
            cumulativeLengths.clear();
            break;
        }
        std::vector<vec2> samples;
        SampleCurvePositions(positions, samples, false);
        CreateSampledPoints(samples);
        break;
    }
    case 3: SampleBezier(); break;
    case 4: SampleArc(); break;
    default: break;
    }
}

void Line::SampleBezier()
{
    const size_t stored = listPoint.size();
    if (stored == 2) {
        ClearSampledPoints();
        std::vector<vec2> samples;
        SampleCurvePositions(
            {StartPosition(), listPoint[0]->GetPosition2D(), listPoint[1]->GetPosition2D(), EndPosition()}, samples,
            true);
        CreateSampledPoints(samples);
        return;
    }
    cumulativeLengths.clear();
    ClearSampledPoints();
    const size_t v = stored + 2;
    if (v == 2)
        return;
    auto position = [&](size_t index) {
        // An index past the last point (a segment left without its final
        // handle) stays on the end point instead of wrapping to the start.
        const Point* point = GetPointRaw(static_cast<unsigned int>(std::min(index, v - 1)));
        return point ? point->GetPosition2D() : vec2(0.0f, 0.0f);
    };
    std::vector<vec2> samples{StartPosition()};
    for (size_t s = 0; s < v / 3; ++s) {
        std::vector<vec2> segment;
        SampleCurvePositions({position(3 * s), position(3 * s + 1), position(3 * s + 2), position(3 * s + 3)}, segment,
                             true);
        samples.insert(samples.end(), segment.begin() + 1, segment.end());
    }
    CreateSampledPoints(samples);
}

void Line::SampleArc()
{
    const vec2 s = StartPosition();
    const vec2 e = EndPosition();
    ClearSampledPoints();
    if (listPoint.empty()) {
        CreateSampledPoints({s, e});
        return;
    }
    const vec2 c = listPoint[0]->GetPosition2D();
    const float d = (c.x - s.x) * (c.y - e.y) - (c.x - e.x) * (c.y - s.y);
    const float spread = Vec2Distance(c, s) * Vec2Distance(c, e);
    if (!std::isfinite(d) || std::fabs(d) < kTiny || std::fabs(d) <= kCollinearSine * spread) {
        CreateSampledPoints({s, e});
        return;
    }

    // Circumcentre relative to the control point; 2d is twice the signed area.
    const vec2 a = s - c;
    const vec2 b = e - c;
    const float a2 = a.x * a.x + a.y * a.y;
    const float b2 = b.x * b.x + b.y * b.y;
    const vec2 centre = c + vec2((b.y * a2 - a.y * b2) / (2.0f * d), (a.x * b2 - b.x * a2) / (2.0f * d));
    const float radius = Vec2Distance(c, centre);
    if (!IsFinite(centre) || !std::isfinite(radius)) {
        CreateSampledPoints({s, e});
        return;
    }

    const vec2 us = Unit(s - centre);
    const vec2 uc = Unit(c - centre);
    const vec2 ue = Unit(e - centre);
    const float angleS = Vec2AngleDegrees(us.x, us.y);
    const float angleC = Vec2AngleDegrees(uc.x, uc.y);
    const float angleE = Vec2AngleDegrees(ue.x, ue.y);
    const bool anticlockwise = Cross(Unit(c - s), Unit(e - c)) >= 0.0f;
    float sweep = std::fabs(angleS - angleE);
    if (anticlockwise) {
        if (!(angleS < angleC && angleC < angleE))
            sweep = 360.0f - sweep;
    } else {
        if (!(angleS >= angleC && angleC >= angleE))
            sweep = 360.0f - sweep;
    }

    const int64_t n = ClampToCount(sweep * kPi / 180.0f * radius * 0.5f, 0, kMaxArcSamples);
    if (n == 0)
        return;
    const float step = (anticlockwise ? 1.0f : -1.0f) * sweep / static_cast<float>(n) * kPi / 180.0f;
    std::vector<vec2> samples;
    samples.reserve(static_cast<size_t>(n) + 1);
    for (int64_t i = 0; i < n; ++i) {
        const float angle = step * static_cast<float>(i);
        const float cs = std::cos(angle);
        const float sn = std::sin(angle);
        samples.push_back(centre + vec2(us.x * cs - us.y * sn, us.x * sn + us.y * cs) * radius);
    }
    samples.push_back(e);
    CreateSampledPoints(samples);
}

} // namespace Quilvane
