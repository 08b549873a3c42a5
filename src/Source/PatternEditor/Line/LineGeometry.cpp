// Geometric tests on a line's polyline: bounds, ray crossings, closeness to
// points and parameters, straightness, touching, overlapping and crossing
// other lines, and crossing itself.

#include <algorithm>
#include <cmath>

#include <QtGlobal>

#include "Simulation/Base/PlaneGeometry.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/LineHelpers.h"
#include "Source/PatternEditor/Line/Point.h"

namespace Quilvane {

using namespace LineDetail;

namespace {

// Distances are compared with these limits after any transform the method applies, so a scaling
// transform changes what counts as close.
constexpr float kTouch = 0.1f;
constexpr float kNearPoint = 0.55f;

// cross(u, d) = d.y·u.x − d.x·u.y: the side of u relative to direction d.
inline float Side(const vec2& u, const vec2& d)
{
    return d.y * u.x - d.x * u.y;
}

} // namespace

// A curve with fewer than two samples has no segment of its own, so it falls back to the straight
// piece between its ends.
bool Line::UsesChord() const
{
    return iLineType == 0 || sampledPoints.size() < 2;
}

// The result has at least two points, either the chord or the samples, and the tests that compute
// size() - 2 depend on that. Samples are read without a null check, so none may be null.
void Line::BuildPolyline(const mat3& transform, std::vector<vec2>& out) const
{
    out.clear();
    if (UsesChord()) {
        out.push_back(Map2D(transform, StartPosition()));
        out.push_back(Map2D(transform, EndPosition()));
        return;
    }
    out.reserve(sampledPoints.size());
    for (const Point* point : sampledPoints)
        out.push_back(Map2D(transform, point->GetPosition2D()));
}

void Line::GetBoundingBox(vec2& min, vec2& max, const mat3& transform, const vec2& p, const vec2& q, bool substitute,
                          bool swap) const
{
    // The corners start inside out so that the first folded position sets both of them.
    min = vec2(kLargeFloat, kLargeFloat);
    max = vec2(-kLargeFloat, -kLargeFloat);
    auto fold = [&](const vec2& local) {
        const vec2 w = Map2D(transform, local);
        min.x = std::min(min.x, w.x);
        min.y = std::min(min.y, w.y);
        max.x = std::max(max.x, w.x);
        max.y = std::max(max.y, w.y);
    };
    // With substitute set, the line's own positions are not read and the box is that of p and q
    // after the transform. Otherwise it covers the ends and the curve points, not the samples.
    const vec2& forStart = swap ? p : q;
    const vec2& forOthers = swap ? q : p;
    fold(substitute ? forStart : StartPosition());
    fold(substitute ? forOthers : EndPosition());
    const unsigned int n = GetCurvePointCount();
    for (unsigned int i = 0; i < n; ++i)
        fold(substitute ? forOthers : listPoint[i]->GetPosition2D());
}

unsigned int Line::CountHorizontalCrossings(const vec2& p, bool& touched) const
{
    std::vector<vec2> polyline;
    // The polyline stays in the line's own frame, so p must be given in that frame too.
    BuildPolyline(Mat3Identity(), polyline);
    unsigned int count = 0;
    for (size_t i = 1; i < polyline.size(); ++i) {
        // The touched flag is handed on from segment to segment and is not cleared here; the
        // caller sets its first value.
        if (CrossesHorizontalRay(polyline[i - 1], polyline[i], p, touched))
            ++count;
    }
    return count;
}

unsigned int Line::CountVerticalCrossings(const vec2& p, bool& touched) const
{
    std::vector<vec2> polyline;
    BuildPolyline(Mat3Identity(), polyline);
    unsigned int count = 0;
    for (size_t i = 1; i < polyline.size(); ++i) {
        if (CrossesVerticalRay(polyline[i - 1], polyline[i], p, touched))
            ++count;
    }
    return count;
}

bool Line::IsNearEndPoint(const vec2& position) const
{
    return IsNearStart(position) || IsNearEnd(position);
}
bool Line::IsNearEnd(const vec2& position) const
{
    return Vec2Distance(position, EndPosition()) < kTouch;
}
bool Line::IsNearStart(const vec2& position) const
{
    return Vec2Distance(position, StartPosition()) < kTouch;
}

// Measures against every point of the line, ends included, whereas IsParameterNearEndPoint asks
// about the two ends alone.
bool Line::IsParameterNearPoint(const mat3& transform, float t) const
{
    const vec2 at = Map2D(transform, EvaluateAt(t));
    const unsigned int count = GetPointCount();
    for (unsigned int i = 0; i < count; ++i) {
        const Point* point = GetPoint(i);
        if (point && Vec2Distance(Map2D(transform, point->GetPosition2D()), at) < kNearPoint)
            return true;
    }
    return false;
}

bool Line::IsParameterNearEndPoint(const mat3& transform, float t) const
{
    const vec2 at = Map2D(transform, EvaluateAt(t));
    return Vec2Distance(Map2D(transform, StartPosition()), at) < kNearPoint ||
           Vec2Distance(Map2D(transform, EndPosition()), at) < kNearPoint;
}

bool Line::IsNearlyStraight() const
{
    if (iLineType == 0 || sampledPoints.empty())
        return true;
    const vec2 a = StartPosition();
    const vec2 b = EndPosition();
    for (const Point* point : sampledPoints) {
        // Written as a negated comparison so that a NaN distance counts as not straight. The
        // distance is to the segment, not to its endless line: with ends (0, 0) and (10, 0), a
        // sample at (10.5, 0) is 0.5 away and the answer is false.
        if (!(PointSegmentDistance2D(a, b, point->GetPosition2D()) <= kTouch))
            return false;
    }
    return true;
}

// Maps only this line's ends, so p and q must already be in the target frame, and a curve is
// judged by its chord. Just the four distances from an end to the opposite segment are tested: (0,
// 0)-(10, 0) and (5, -5)-(5, 5) cross, but each end is 5 away, so the answer is false.
bool Line::TouchesSegment(const vec2& p, const vec2& q, const mat3& transform) const
{
    const vec2 a = Map2D(transform, StartPosition());
    const vec2 b = Map2D(transform, EndPosition());
    return PointSegmentDistance2D(a, b, p) < kTouch || PointSegmentDistance2D(a, b, q) < kTouch ||
           PointSegmentDistance2D(p, q, a) < kTouch || PointSegmentDistance2D(p, q, b) < kTouch;
}

bool Line::ContainsEndsOf(const Line* other) const
{
    if (!other)
        return false;
    // Both lines are read untransformed, which makes the answer meaningful for lines in the same
    // frame. This line is again judged by its chord.
    const vec2 a = StartPosition();
    const vec2 b = EndPosition();
    return PointSegmentDistance2D(a, b, other->StartPosition()) < kTouch &&
           PointSegmentDistance2D(a, b, other->EndPosition()) < kTouch;
}

bool Line::OverlapsLine(const Line* other, const mat3& transform) const
{
    if (!other)
        return false;
    int run = 0;
    for (const Point* sample : other->sampledPoints) {
        // The transform must bring the other line's samples into this line's own frame, since
        // GetNearestPoint searches there.
        const vec2 position = Map2D(transform, sample->GetPosition2D());
        vec2 nearest = position;
        float t = 0.0f;
        GetNearestPoint(position, nearest, t);
        if (Vec2Distance(nearest, position) < kTouch) {
            // Three close samples in a row are needed, and one that is farther away starts the
            // count again. A line with fewer than three samples is therefore not reported as
            // overlapping.
            if (++run > 2)
                return true;
        } else {
            run = 0;
        }
    }
    return false;
}

bool Line::IntersectsLine(const Line* other, const mat3& transformA, const mat3& transformB) const
{
    return IntersectsLineWithin(other, transformA, transformB, kTiny);
}

bool Line::IntersectsLineWithin(const Line* other, const mat3& transformA, const mat3& transformB,
                                float tolerance) const
{
    if (!other)
        return false;
    // A curve left without samples is tested on its chord.
    if (UsesChord() != (iLineType == 0) || other->UsesChord() != (other->iLineType == 0))
        qCWarning(lcModel, "Line intersection test on a curve without samples uses its chord");
    std::vector<vec2> a, b;
    BuildPolyline(transformA, a);
    other->BuildPolyline(transformB, b);
    // Lines whose boxes lie further apart than the tolerance can neither come
    // within it nor cross.
    if (PolylineBox(a).IsApartFrom(PolylineBox(b), tolerance))
        return false;

    auto sharedAt = [](const Point* point, const Line* line) {
        return point && (point == line->startPoint || point == line->endPoint);
    };
    // Index of the last segment: five positions make segments 0 to 3. BuildPolyline gives at least
    // two positions, so the subtraction cannot wrap around.
    const size_t lastA = a.size() - 2;
    const size_t lastB = b.size() - 2;
    for (size_t i = 0; i + 1 < a.size(); ++i) {
        // A segment at a shared end point is left out, or two lines meeting at a corner would
        // count as intersecting. Two straight lines that share a corner have one segment each, so
        // nothing is left to test and the answer is false.
        if ((i == 0 && sharedAt(startPoint, other)) || (i == lastA && sharedAt(endPoint, other)))
            continue;
        const vec2 dA = Unit(a[i + 1] - a[i]);
        for (size_t j = 0; j + 1 < b.size(); ++j) {
            if ((j == 0 && sharedAt(other->startPoint, this)) || (j == lastB && sharedAt(other->endPoint, this)))
                continue;
            if (SegmentSegmentDistance2D(a[i], a[i + 1], b[j], b[j + 1]) < tolerance)
                return true;
            const vec2 dB = Unit(b[j + 1] - b[j]);
            // Each segment's ends must lie on opposite sides of the other. For (0, 0)-(10, 0) and
            // (5, -5)-(5, 5) the sides are 5 and -5, then -5 and 5, so both products are -25 and
            // the segments cross. Unit directions make each side a distance that does not depend
            // on the length of the segment it is measured from.
            if (Side(b[j] - a[i], dA) * Side(b[j + 1] - a[i], dA) < -kTiny &&
                Side(a[i] - b[j], dB) * Side(a[i + 1] - b[j], dB) < -kTiny)
                return true;
        }
    }
    return false;
}

bool Line::IsSelfIntersecting() const
{
    const size_t n = sampledPoints.size();
    if (iLineType == 0 || n < 2)
        return false;
    // Closed means one shared point object; two separate points at the same position do not count.
    const bool closed = startPoint && startPoint == endPoint;
    auto at = [&](size_t i) { return sampledPoints[i]->GetPosition2D(); };
    for (size_t i = 0; i + 1 < n; ++i) {
        // Adjacent segments share a sample and would report a hit, so the partner starts two
        // further on. In a closed line the first and last segments are adjacent as well: with five
        // samples the pairs are (0, 2), (0, 3) and (1, 3), and (0, 3) is dropped.
        for (size_t j = i + 2; j + 1 < n; ++j) {
            if (closed && i == 0 && j == n - 2)
                continue;
            float s = 0.0f;
            float t = 0.0f;
            if (SegmentSegmentIntersectParams2D(at(i), at(i + 1), at(j), at(j + 1), s, t))
                return true;
        }
    }
    return false;
}

// Tests the positions of each polyline against the segments of the other, both ways. Two lines
// that cross with all their positions farther than the limit from the other line are not reported;
// IntersectsLine is the test for crossings.
bool Line::TouchesLine(const Line* other, const mat3& transformA, const mat3& transformB) const
{
    if (!other)
        return false;
    std::vector<vec2> a, b;
    BuildPolyline(transformA, a);
    other->BuildPolyline(transformB, b);
    if (PolylineBox(a).IsApartFrom(PolylineBox(b), kTouch))
        return false;
    const size_t lastA = a.size() - 2;
    const size_t lastB = b.size() - 2;

    // The end point (if any) a polyline position stands for.
    auto endAt = [](const Line* line, size_t position, size_t count) -> const Point* {
        if (position == 0)
            return line->startPoint;
        if (position == count - 1)
            return line->endPoint;
        return nullptr;
    };
    // A shared end point is not tested against the other line's segment at it.
    auto skip = [](const Point* point, const Line* segmentLine, size_t segment, size_t lastSegment) {
        // The exception covers just the segment that ends in the shared point. The same point is
        // still tested against the other segments, so a line that comes back to its corner is
        // found.
        return point && ((point == segmentLine->startPoint && segment == 0) ||
                         (point == segmentLine->endPoint && segment == lastSegment));
    };
    for (size_t i = 0; i + 1 < a.size(); ++i) {
        const Point* a0 = endAt(this, i, a.size());
        const Point* a1 = endAt(this, i + 1, a.size());
        for (size_t j = 0; j + 1 < b.size(); ++j) {
            const Point* b0 = endAt(other, j, b.size());
            const Point* b1 = endAt(other, j + 1, b.size());
            if (!skip(b0, this, i, lastA) && PointSegmentDistance2D(a[i], a[i + 1], b[j]) < kTouch)
                return true;
            if (!skip(b1, this, i, lastA) && PointSegmentDistance2D(a[i], a[i + 1], b[j + 1]) < kTouch)
                return true;
            if (!skip(a0, other, j, lastB) && PointSegmentDistance2D(b[j], b[j + 1], a[i]) < kTouch)
                return true;
            if (!skip(a1, other, j, lastB) && PointSegmentDistance2D(b[j], b[j + 1], a[i + 1]) < kTouch)
                return true;
        }
    }
    return false;
}

} // namespace Quilvane
