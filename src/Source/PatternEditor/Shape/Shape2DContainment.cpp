// Geometric questions about a shape's outline: containment of points and
// shapes, orientation, crossings and touches with other shapes and
// polylines, and fold-backs between neighbouring lines. Nothing here
// changes the shape.

#include <algorithm>
#include <cmath>
#include <memory>

#include <QString>

#include "Simulation/Base/MatrixMath.h"
#include "Simulation/Base/PlaneGeometry.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/Common/KqAssert.h"
#include "Source/Common/MessageBoxHelpers.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "Source/PatternEditor/Shape/Shape2DHelpers.h"

namespace Quilvane {

using namespace ShapeDetail;

namespace {

// In SingleLineCrossesShape this is a margin on line parameters, which run from 0 to 1, whereas
// the constants below are compared with distances.
constexpr float kLineIntersection = 1e-5f;
constexpr float kOnOutline = 0.001f;
constexpr float kNear = 0.1f;
constexpr float kLineEndNear = 0.25f;
constexpr float kPickedEndNear = 0.55f;
// Two quadratic curves whose ends and handles lie this close fold back.
constexpr float kQuadraticFold = 0.55f;
// The longest step taken along each arm of a corner when IsOutlineCounterClockwise places its
// probe point.
constexpr float kProbeOffset = 0.5f;
// Outline positions closer than this to the previous one are skipped by the
// corner search.
constexpr float kCornerStep = 0.1f;

// The defining points of a line: its start point and its curve points.
void AppendDefiningPoints(const Line* line, std::vector<vec2>& out)
{
    // Index 0 is the start point, and the curve points follow from 1 to count. The end point is
    // left out because the next line's start supplies it, so a caller that chains lines has to add
    // the last end itself.
    const unsigned int count = line->GetCurvePointCount();
    for (unsigned int i = 0; i <= count; ++i) {
        if (const Point* point = line->GetPoint(i))
            out.push_back(point->GetPosition2D());
    }
}

} // namespace

// The normals must point outwards, and only the sign of the product counts, so they need not have
// unit length. A point exactly on an edge gives 0 and is outside.
bool IsPointInsideQuad(const vec2 corners[4], const vec2 normals[4], const vec2& point)
{
    for (int k = 0; k < 4; ++k) {
        if (!(Dot(point - corners[k], normals[k]) < 0.0f))
            return false;
    }
    return true;
}

// The point is in the shape's own coordinates. Parity counts how often a ray crosses the outline,
// which has a meaning only for a closed one, so an open outline contains nothing.
bool Shape2D::IsPointInside(const vec2& p) const
{
    if (listLine.empty() || !listLine.IsClosed())
        return false;
    return IsInsideByRayParity(p, [this](auto&& visit) {
        for (const Line* line : listLine)
            ForEachPolylinePiece(line, visit);
    });
}

// Finds the corner of the outline closest to a right angle, where the turn can be read most
// reliably. A window of three successive positions slides along the outline, and the sharpest turn
// so far is kept in out. On failure the user gets a message box, so this is more than a silent
// query.
bool Shape2D::FindProbeCorner(CornerCandidate& out) const
{
    kqAssert(listLine.IsClosed(), kSource, __LINE__);
    vec2 window[3];
    size_t count = 0;
    float best = 10.0f;
    auto offer = [&](const vec2& position) {
        // The end of one line and the start of the next are the same place. Dropping positions
        // this close keeps such repeats, and tiny steps, from forming arms of almost no length.
        if (count == 0 || Vec2Distance(position, window[count - 1]) >= kCornerStep) {
            if (count == 3) {
                window[0] = window[1];
                window[1] = window[2];
                count = 2;
            }
            window[count++] = position;
        }
        if (count < 3)
            return;
        // This is the absolute cosine of the angle at the middle position: 0 for a right angle,
        // and 1 both for a straight run and for a full fold-back.
        const float score = std::fabs(Dot(Unit(window[0] - window[1]), Unit(window[2] - window[1])));
        if (score < best) {
            best = score;
            out.previous = window[0];
            out.corner = window[1];
            out.next = window[2];
        }
    };
    // A curved line offers its samples and a straight one its two ends, so the search follows the
    // drawn course.
    for (const Line* line : listLine) {
        const std::vector<Point*>& samples = line->GetCurvePoints();
        if (line->GetType() != 0 && !samples.empty()) {
            for (const Point* sample : samples)
                offer(sample->GetPosition2D());
        } else {
            if (line->GetStartPoint())
                offer(line->GetStartPoint()->GetPosition2D());
            if (line->GetEndPoint())
                offer(line->GetEndPoint()->GetPosition2D());
        }
    }
    // A score of 1 means that no usable turn was found, and the initial 10 is left when fewer than
    // three separate positions exist.
    if (best < 1.0f)
        return true;
    ShowMessageBox(QStringLiteral(
        "Some patterns have invalid shape. Please check whether there is an extremely flat pattern or inner shape"));
    return false;
}

// Reads the turn at one corner and checks with a probe whether that corner is convex. For the
// corner (0, 0), (10, 0), (10, 10) of a square the cross product is 100 and the probe (9.5, 0.5)
// lies inside, so the answer is true. False is also returned for an empty or open outline and when
// no corner is found.
bool Shape2D::IsOutlineCounterClockwise(bool world) const
{
    if (listLine.empty() || !listLine.IsClosed())
        return false;
    CornerCandidate corner;
    if (!FindProbeCorner(corner))
        return false;
    vec2 p0 = corner.previous;
    vec2 p1 = corner.corner;
    vec2 p2 = corner.next;
    // Half an arm is the limit on short arms, so that the probe does not run past a neighbouring
    // position.
    const float a = std::fmin(0.5f * Vec2Distance(p0, p1), kProbeOffset);
    const float b = std::fmin(0.5f * Vec2Distance(p2, p1), kProbeOffset);
    const vec2 probe = p1 + Unit(p0 - p1) * a + Unit(p2 - p1) * b;
    const bool inside = IsPointInside(probe);
    // The probe was tested in local coordinates, where IsPointInside works. Only the corner is
    // mapped, so a mirroring world matrix reverses the sign of the cross product and with it the
    // result.
    if (world) {
        const mat3 m = GetWorldMatrix();
        p0 = Map2D(m, p0);
        p1 = Map2D(m, p1);
        p2 = Map2D(m, p2);
    }
    const float cross = (p1.x - p0.x) * (p2.y - p0.y) - (p1.y - p0.y) * (p2.x - p0.x);
    // At a convex corner the turn is that of the whole outline. At a reflex corner the probe falls
    // outside and the turn is the opposite, so the answer is reversed.
    return cross > 0.0f ? inside : !inside;
}

bool Shape2D::IsOutlineOrientedLocal() const
{
    return IsOutlineCounterClockwise(false);
}
bool Shape2D::IsOutlineOrientedWorld() const
{
    return IsOutlineCounterClockwise(true);
}

float Shape2D::DistanceToOutline(const vec2& point) const
{
    return listLine.ClosestPointOnOutline(point, GetWorldMatrix());
}

bool Shape2D::ContainsShape(const Shape2D* other, const mat3& otherMatrix) const
{
    if (!other || other->listPoint.empty())
        return false;
    const vec2 first = Map2D(GetInverseWorldMatrix(), Map2D(otherMatrix, other->listPoint.front()->GetPosition2D()));
    if (!IsPointInside(first))
        return false;
    return !OutlinesIntersectUnder(other, other->GetWorldMatrix());
}

// The matrix for other is given by the caller, so a placement can be tried before it is applied.
// Each line is tested against each line of the other, and a shape lying inside without crossing
// gives false.
bool Shape2D::OutlinesIntersectUnder(const Shape2D* other, const mat3& otherMatrix) const
{
    if (!other)
        return false;
    const mat3 world = GetWorldMatrix();
    for (const Line* mine : listLine) {
        for (const Line* theirs : other->listLine) {
            if (mine->IntersectsLineWithin(theirs, world, otherMatrix, kLineIntersection))
                return true;
        }
    }
    return false;
}

bool Shape2D::OutlinesIntersect(const Shape2D* other) const
{
    return other && OutlinesIntersectUnder(other, other->GetWorldMatrix());
}

bool Shape2D::IsDisjointFromUnder(const Shape2D* other, const mat3& otherMatrix) const
{
    if (!other)
        return true;
    const mat3 inverse = GetInverseWorldMatrix();
    for (const Point* point : other->listPoint) {
        if (IsPointInside(Map2D(inverse, Map2D(otherMatrix, point->GetPosition2D()))))
            return false;
    }
    // Points alone do not settle it: a long bar laid across this shape may cross it with its
    // corners all outside.
    return !OutlinesIntersectUnder(other, otherMatrix);
}

bool Shape2D::IsDisjointFrom(const Shape2D* other) const
{
    return !other || IsDisjointFromUnder(other, other->GetWorldMatrix());
}

// The points that define the other outline are tested one by one, and a single one inside or
// within 0.001 of this outline is enough.
bool Shape2D::OverlapsOrTouchesShape(const Shape2D* other, const mat3& otherMatrix) const
{
    if (!other || other->listPoint.empty())
        return false;
    std::vector<vec2> points;
    for (const Line* line : other->listLine)
        AppendDefiningPoints(line, points);
    // On an open outline the last end is not the start of a following line, so it has to be added
    // here.
    if (!other->listLine.empty() && !other->listLine.IsClosed() && other->listLine.back()->GetEndPoint())
        points.push_back(other->listLine.back()->GetEndPoint()->GetPosition2D());
    const mat3 inverse = GetInverseWorldMatrix();
    for (const vec2& point : points) {
        const vec2 local = Map2D(inverse, Map2D(otherMatrix, point));
        if (IsPointInside(local) || DistanceToOutline(local) < kOnOutline)
            return true;
    }
    return false;
}

// Runs three tests from cheap to costly in the shape's own coordinates: the points, the midpoints
// of the pieces, and the distance of the points to the outline's lines.
bool Shape2D::IsTouchedByPolyline(const std::vector<vec2>& worldPoints) const
{
    if (listLine.empty())
        return false;
    const mat3 inverse = GetInverseWorldMatrix();
    std::vector<vec2> local;
    local.reserve(worldPoints.size());
    for (const vec2& point : worldPoints)
        local.push_back(Map2D(inverse, point));
    for (const vec2& point : local) {
        if (IsPointInside(point))
            return true;
    }
    // The midpoint catches a piece whose ends both lie outside. For a square from 0 to 10, the
    // piece from (-5, 5) to (15, 5) has its midpoint at (5, 5).
    for (size_t i = 1; i < local.size(); ++i) {
        if (IsPointInside((local[i - 1] + local[i]) * 0.5f))
            return true;
    }
    for (const Line* line : listLine) {
        if (!line->GetStartPoint() || !line->GetEndPoint())
            continue;
        const vec2 a = line->GetStartPoint()->GetPosition2D();
        const vec2 b = line->GetEndPoint()->GetPosition2D();
        for (const vec2& point : local) {
            // The distance is taken to the straight chord between the line's ends, also for a
            // curved line.
            if (PointSegmentDistance2D(a, b, point) < kNear)
                return true;
        }
    }
    return false;
}

// The given lines belong to other and are placed by its world matrix. A line counts if it crosses
// this outline or if one of its ends comes within 0.25 of it, which catches lines that stop just
// short.
bool Shape2D::LinesCrossOutline(const Shape2D* other, const std::vector<Line*>& lines) const
{
    if (!other)
        return false;
    const mat3 world = GetWorldMatrix();
    const mat3 otherWorld = other->GetWorldMatrix();
    std::vector<const Point*> ends;
    // Adjoining lines share an end point, so each point is kept once and its distance is measured
    // once.
    auto remember = [&ends](const Point* point) {
        if (point && std::find(ends.begin(), ends.end(), point) == ends.end())
            ends.push_back(point);
    };
    for (const Line* given : lines) {
        if (!given)
            continue;
        remember(given->GetStartPoint());
        remember(given->GetEndPoint());
        for (const Line* mine : listLine) {
            if (given->IntersectsLineWithin(mine, otherWorld, world, kLineIntersection))
                return true;
        }
    }
    // Takes a point from the other shape's coordinates through the world into this shape's own.
    const mat3 toLocal = Mat3Multiply(GetInverseWorldMatrix(), otherWorld);
    for (const Point* point : ends) {
        if (DistanceToOutline(Map2D(toLocal, point->GetPosition2D())) < kLineEndNear)
            return true;
    }
    return false;
}

bool Shape2D::SingleLineCrossesShape(const Shape2D* other) const
{
    kqAssert(listLine.size() == 1, kSource, __LINE__);
    if (listLine.size() != 1 || !other)
        return false;
    const Line* single = listLine.front();
    if (!single->GetStartPoint() || !single->GetEndPoint())
        return false;
    const mat3 world = GetWorldMatrix();
    const mat3 otherWorld = other->GetWorldMatrix();
    const vec2 chordStart = Map2D(world, single->GetStartPoint()->GetPosition2D());
    const vec2 chordEnd = Map2D(world, single->GetEndPoint()->GetPosition2D());
    auto nearEnd = [](float v) {
        return std::fabs(v) <= kLineIntersection || std::fabs(v - 1.0f) <= kLineIntersection;
    };

    // The chord as a line of its own, in world coordinates.
    Point a(chordStart, false);
    // Both points are declared before the line that refers to them, so they are destroyed after
    // it.
    Point b(chordEnd, false);
    Line chord(&a, &b, false, ElementOrigin());
    for (const Line* line : other->listLine) {
        if (line->GetType() == 3) {
            const PointList& handles = line->GetControlPoints();
            if (handles.size() != 2 || !line->GetStartPoint() || !line->GetEndPoint())
                continue;
            const vec2 polygon[4] = {Map2D(otherWorld, line->GetStartPoint()->GetPosition2D()),
                                     Map2D(otherWorld, handles[0]->GetPosition2D()),
                                     Map2D(otherWorld, handles[1]->GetPosition2D()),
                                     Map2D(otherWorld, line->GetEndPoint()->GetPosition2D())};
            for (int leg = 0; leg < 3; ++leg) {
                float s = 0.0f;
                float t = 0.0f;
                if (SegmentSegmentIntersectParams2D(chordStart, chordEnd, polygon[leg], polygon[leg + 1], s, t) &&
                    (nearEnd(s) || nearEnd(t)))
                    return true;
            }
            continue;
        }
        LineParameterSet parameters;
        chord.IntersectWithLine(line, Mat3Identity(), otherWorld, parameters);
        for (float parameter : parameters) {
            // A hit at parameter 0 or 1 is an end of the chord resting on the outline, which does
            // not count as crossing it.
            if (!nearEnd(parameter))
                return true;
        }
    }
    return false;
}

bool Shape2D::SharesOutlinePoint(const Shape2D* other) const
{
    if (!other)
        return false;
    const mat3 world = GetWorldMatrix();
    const mat3 otherWorld = other->GetWorldMatrix();
    for (const Point* mine : listPoint) {
        const vec2 p = Map2D(world, mine->GetPosition2D());
        for (const Point* theirs : other->listPoint) {
            if (Vec2Distance(p, Map2D(otherWorld, theirs->GetPosition2D())) < kOnOutline)
                return true;
        }
    }
    return false;
}

// Compares each line with the one after it in the list; the last line is not compared with the
// first. Two lines of type 1 are judged by ends and handles, and other pairs by their defining
// points unless one is of type 1 or 3.
bool Shape2D::HasFoldBackBetweenLines() const
{
    for (size_t j = 0; j + 1 < listLine.size(); ++j) {
        const Line* first = listLine[j];
        const Line* second = listLine[j + 1];
        const int a = first->GetType();
        const int b = second->GetType();
        if (a == 1 && b == 1) {
            if (!first->GetStartPoint() || !first->GetEndPoint() || !second->GetStartPoint() ||
                !second->GetEndPoint() || first->GetControlPoints().empty() || second->GetControlPoints().empty())
                continue;
            auto near = [](const Point* p, const Point* q) {
                return Vec2Distance(p->GetPosition2D(), q->GetPosition2D()) < kQuadraticFold;
            };
            // A curve that returns along its neighbour ends where the neighbour starts, so the
            // ends are compared crosswise.
            if (near(first->GetStartPoint(), second->GetEndPoint()) &&
                near(first->GetEndPoint(), second->GetStartPoint()) &&
                near(first->GetControlPoints()[0], second->GetControlPoints()[0]))
                return true;
            continue;
        }
        if (a == 1 || a == 3 || b == 1 || b == 3)
            continue;
        std::vector<vec2> sequence;
        AppendDefiningPoints(first, sequence);
        AppendDefiningPoints(second, sequence);
        if (second->GetEndPoint())
            sequence.push_back(second->GetEndPoint()->GetPosition2D());
        for (size_t i = 2; i < sequence.size(); ++i) {
            const vec2& p = sequence[i - 2];
            const vec2& q = sequence[i - 1];
            const vec2& r = sequence[i];
            // A fold shows when the third point falls back onto the first piece, or the first onto
            // the second piece. With p (0, 0), q (10, 0) and r (5, 0.05), r lies 0.05 from the
            // first piece and the test hits.
            if (PointSegmentDistance2D(p, q, r) < kNear || PointSegmentDistance2D(q, r, p) < kNear)
                return true;
        }
    }
    return false;
}

// Looks at each pair of lines once. Two starts within 0.1 are enough for a hit, while the distance
// from a start to the other line is tested only between nearly straight lines, because a chord
// says little about a curve.
bool Shape2D::HasCloseOutlinePoints() const
{
    const size_t n = listLine.size();
    for (size_t i = 0; i < n; ++i) {
        const Line* first = listLine[i];
        if (!first->GetStartPoint() || !first->GetEndPoint())
            continue;
        for (size_t j = i + 1; j < n; ++j) {
            const Line* second = listLine[j];
            if (!second->GetStartPoint() || !second->GetEndPoint())
                continue;
            const vec2 a = first->GetStartPoint()->GetPosition2D();
            const vec2 c = second->GetStartPoint()->GetPosition2D();
            if (Vec2Distance(a, c) < kNear)
                return true;
            if (!first->IsNearlyStraight() || !second->IsNearlyStraight())
                continue;
            const vec2 b = first->GetEndPoint()->GetPosition2D();
            const vec2 d = second->GetEndPoint()->GetPosition2D();
            // Lines that meet at an end are tested only for the far end folding back onto the other.
            if (Vec2Distance(b, c) < kNear) {
                // The shared corner has distance 0 to both lines and would always hit, so only the
                // end away from it is measured.
                if (PointSegmentDistance2D(c, d, a) < kNear)
                    return true;
            } else if (Vec2Distance(a, d) < kNear) {
                if (PointSegmentDistance2D(a, b, c) < kNear)
                    return true;
            } else if (PointSegmentDistance2D(c, d, a) < kNear || PointSegmentDistance2D(a, b, c) < kNear) {
                return true;
            }
        }
    }
    return false;
}

bool Shape2D::IsPointOnOutline(const vec2& point) const
{
    return DistanceToOutline(point) < kOnOutline;
}

bool Shape2D::IsPointNearOutline(const vec2& point, float distance) const
{
    return DistanceToOutline(point) < distance;
}

// A point within 0.001 of the outline counts as on it, and so is neither strictly outside nor
// dependent on what the parity test says there.
bool Shape2D::IsPointStrictlyOutside(const vec2& point) const
{
    return !IsPointInside(point) && DistanceToOutline(point) >= kOnOutline;
}

bool Shape2D::HasOutlinePointAt(const vec2& point) const
{
    const Point* nearest = listPoint.FindNearest(point);
    return nearest && Vec2Distance(nearest->GetPosition2D(), point) < kNear;
}

// An empty list is filled with the picked start point, and the caller sees that entry afterwards.
// Without a picked line there is no end to be near, so the answer is true.
bool Shape2D::IsAwayFromPickedLineEnds(std::vector<vec2>& worldPoints) const
{
    kqAssert(pickedLine != nullptr, kSource, __LINE__);
    if (!pickedLine)
        return true;
    if (worldPoints.empty())
        worldPoints.push_back(pickedPointStart);
    const mat3 world = GetWorldMatrix();
    for (const vec2& point : worldPoints) {
        for (const Point* end : {pickedLine->GetStartPoint(), pickedLine->GetEndPoint()}) {
            if (end && Vec2Distance(point, Map2D(world, end->GetPosition2D())) < kPickedEndNear)
                return false;
        }
    }
    return true;
}

// The point comes in local coordinates and is overwritten with its world position, mirrored about
// the world's y axis if asked, even when there is no match. The axes are compared separately, so
// an offset of (0.08, 0.08) passes although its length is about 0.113.
bool Shape2D::MatchesWorldPoint(vec2& point, const vec2& worldPoint, bool mirror) const
{
    point = Map2D(GetWorldMatrix(), point);
    if (mirror)
        point.x = -point.x;
    return std::fabs(worldPoint.x - point.x) <= kNear && std::fabs(worldPoint.y - point.y) <= kNear;
}

bool Shape2D::OutlineCrossesShape(const Shape2D* other) const
{
    if (!other)
        return false;
    const mat3 world = GetWorldMatrix();
    for (const Line* line : listLine) {
        LineParameterSet parameters;
        line->IntersectWithShapeOutline(other, world, parameters);
        if (!parameters.empty())
            return true;
    }
    return false;
}

bool Shape2D::OutlineTouchesItself() const
{
    const size_t n = listLine.size();
    const bool closed = listLine.IsClosed();
    const mat3 world = GetWorldMatrix();
    for (size_t i = 0; i < n; ++i) {
        // Neighbouring lines share a point and would always touch, so the partner starts two
        // places on. For the same reason a closed outline skips the first line with the last: with
        // four lines, 0-2 and 1-3 remain.
        for (size_t j = i + 2; j < n; ++j) {
            if (closed && i == 0 && j + 1 == n)
                continue;
            if (listLine[i]->TouchesLine(listLine[j], world, world))
                return true;
        }
    }
    return false;
}

bool Shape2D::OutlineTouchesShape(const Shape2D* other) const
{
    if (!other)
        return false;
    const mat3 world = GetWorldMatrix();
    const mat3 otherWorld = other->GetWorldMatrix();
    for (const Line* mine : listLine) {
        for (const Line* theirs : other->listLine) {
            if (mine->TouchesLine(theirs, world, otherWorld))
                return true;
        }
    }
    return false;
}

// Both ends are in world coordinates, which is why the probe line goes in with the identity
// matrix. The crossing is the set's first parameter evaluated on the probe, and out is left as it
// was when nothing is crossed.
bool Shape2D::FindFirstOutlineCrossing(const vec2& from, const vec2& to, vec2& out) const
{
    Point start(from, false);
    Point end(to, false);
    Line probe(&start, &end, false, ElementOrigin());
    LineParameterSet set;
    probe.IntersectWithShapeOutline(this, Mat3Identity(), set);
    if (set.empty())
        return false;
    out = probe.EvaluateAt(*set.begin());
    return true;
}

} // namespace Quilvane
