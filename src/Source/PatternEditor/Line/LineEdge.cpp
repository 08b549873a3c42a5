/*
 * Builds the straight pieces of a pattern line and answers questions about them through the line
 * they came from. Distances along the outline are measured by turning line parameters into outline
 * parameters and asking the list for the distance between them. Neighbouring lines are reached
 * through the list and the stored index, so both must still match the line. Shared corners are
 * recognised by the same point object, not by equal positions. Points and lines are held by plain
 * pointers and are changed in place, so edges that share a line see each other's changes.
 */
#include "Source/PatternEditor/Line/LineEdge.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/LineHelpers.h"
#include "Source/PatternEditor/Line/LineList.h"
#include "Source/PatternEditor/Line/Point.h"

namespace Quilvane {

namespace {

float Distance(const vec2& a, const vec2& b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

Line* EntryAt(LineList* list, uint32_t index, Line* fallback)
{
    // A null list or an index past its end gives the fallback, so the list is not read out of
    // range.
    return list && index < list->size() ? (*list)[index] : fallback;
}

vec2 PositionOf(const Point* point)
{
    // A null point counts as the shape's origin, which Map2D then sends to the translation part of
    // the transform.
    return point ? point->GetPosition2D() : vec2(0.0f, 0.0f);
}

// The line's parameter of the point nearest to the position; 0 when the
// line writes none.
float NearestParameter(const Line& line, const vec2& position)
{
    vec2 nearest(0.0f, 0.0f);
    float parameter = 0.0f;
    line.GetNearestPoint(position, nearest, parameter);
    return parameter;
}

bool IsEndOf(const Point* point, const Line* line)
{
    return point && line && (point == line->GetStartPoint() || point == line->GetEndPoint());
}

} // namespace

// The end points come from sourceLine, but the line that later calls read and change is the list's
// entry at index. The stored ends are evaluated at tStart and tEnd, so for a piece such as 0.2 to
// 0.5 they differ from the positions of startPoint and endPoint.
LineEdge::LineEdge(Shape2D* ownerShape, Line* sourceLine, float tStart, float tEnd, LineList* list, uint32_t index,
                   int32_t id, const mat3& transform)
    : Edge(vec2(0.0f, 0.0f), vec2(0.0f, 0.0f), id, true)
    , startPoint(sourceLine ? sourceLine->GetStartPoint() : nullptr)
    , endPoint(sourceLine ? sourceLine->GetEndPoint() : nullptr)
    , line(EntryAt(list, index, sourceLine))
    , lineList(list)
    , owner(ownerShape)
    , uiLineIndex(index)
    , fStartParam(tStart)
    , fEndParam(tEnd)
    , m3Transform(transform)
    , bStartIsLineStart(true)
    , bEndIsLineEnd(true)
    , bCheckStart(true)
    , bCheckEnd(true)
{
    if (sourceLine) {
        v2Start = LineDetail::Map2D(transform, sourceLine->EvaluateAt(tStart));
        v2End = LineDetail::Map2D(transform, sourceLine->EvaluateAt(tEnd));
    }
}

LineEdge::LineEdge(Shape2D* ownerShape, Point* start, Point* end, float startValue, float endValue,
                   bool startIsLineStart, bool endIsLineEnd, LineList* list, uint32_t index, int32_t id,
                   const mat3& transform, bool outline, bool checkStart, bool checkEnd)
    : Edge(LineDetail::Map2D(transform, PositionOf(start)), LineDetail::Map2D(transform, PositionOf(end)), id, outline)
    , startPoint(start)
    , endPoint(end)
    , line(EntryAt(list, index, nullptr))
    , lineList(list)
    , owner(ownerShape)
    , uiLineIndex(index)
    , fStartParam(startValue)
    , fEndParam(endValue)
    , m3Transform(transform)
    , bStartIsLineStart(startIsLineStart)
    , bEndIsLineEnd(endIsLineEnd)
    , bCheckStart(checkStart)
    , bCheckEnd(checkEnd)
{
}

vec2 LineEdge::Transformed(const Point* point) const
{
    return LineDetail::Map2D(m3Transform, PositionOf(point));
}

float LineEdge::OutlineDistance(float a, float b) const
{
    // Without a list there is no outline to measure along, so the plain difference of the two
    // parameters is used.
    return lineList ? std::fabs(lineList->SignedDistance(a, b)) : std::fabs(b - a);
}

void LineEdge::AddPointOnLine(Point* point, float tolerance)
{
    if (!point || !line)
        return;
    // One flag is enough to have the point checked against both ends of the line, first by
    // identity and then by distance.
    if (bStartIsLineStart || bEndIsLineEnd) {
        if (IsEndOf(point, line))
            return;
        const vec2 p = point->GetPosition2D();
        for (const Point* end : {line->GetStartPoint(), line->GetEndPoint()}) {
            if (end && Distance(p, end->GetPosition2D()) <= tolerance)
                return;
        }
    }
    PointList& onLine = line->GetPointsOnLine();
    if (std::find(onLine.begin(), onLine.end(), point) != onLine.end())
        return;
    // The list is ordered by nearest parameter, which is worked out afresh for each entry because
    // the points do not store it.
    const float u = NearestParameter(*line, point->GetPosition2D());
    size_t at = 0;
    for (size_t i = 0; i < onLine.size(); ++i) {
        // The new point goes after the last entry whose parameter is not greater than its own, so
        // equal parameters keep their order of arrival. With entries at 0.2, 0.5 and 0.8, a new
        // point at 0.5 gets index 2. Null entries are passed over.
        if (onLine[i] && u >= NearestParameter(*line, onLine[i]->GetPosition2D()))
            at = i + 1;
    }
    onLine.insert(onLine.begin() + static_cast<std::ptrdiff_t>(at), point);
}

void LineEdge::AddLineVertexParameter(float t)
{
    if (line)
        line->GetVirtualSeamParameters().push_back(t);
}

void LineEdge::ReplacePoint(std::vector<LineEdge>& edges, Point* newPoint, Point* oldPoint)
{
    if (!oldPoint || !newPoint)
        return;
    // The ids are gathered in a set before anything changes, so an edge listed twice, or this edge
    // when the point lists it too, is handled once and appended once.
    std::set<uint32_t> ids(oldPoint->GetSegmentIndices().begin(), oldPoint->GetSegmentIndices().end());
    // A negative id is no index into edges; cast to unsigned it would become a huge number.
    if (iId >= 0)
        ids.insert(static_cast<uint32_t>(iId));
    for (uint32_t id : ids) {
        if (id >= edges.size())
            continue;
        LineEdge& edge = edges[id];
        if (edge.startPoint == oldPoint) {
            // The line's own end follows only when the edge's end is also the line's end. A piece
            // that ends inside the line changes its own point and leaves the line's end alone.
            if (edge.bStartIsLineStart && edge.line)
                edge.line->SetStartPoint(newPoint);
            edge.startPoint = newPoint;
        } else if (edge.endPoint == oldPoint) {
            if (edge.bEndIsLineEnd && edge.line)
                edge.line->SetEndPoint(newPoint);
            edge.endPoint = newPoint;
        }
        if (!edge.line)
            continue;
        const size_t controls = edge.line->GetControlPoints().size();
        for (unsigned int i = 0; i < controls; ++i) {
            // The slot is taken by reference so that the assignment changes the line's control
            // point list itself.
            Point*& slot = edge.line->GetControlPointSlot(i);
            if (slot == oldPoint)
                slot = newPoint;
        }
        for (Point*& onLine : edge.line->GetPointsOnLine()) {
            if (onLine == oldPoint)
                onLine = newPoint;
        }
    }
    std::vector<uint32_t>& newIds = newPoint->GetSegmentIndices();
    newIds.insert(newIds.end(), ids.begin(), ids.end());
}

bool LineEdge::IsNearLineEnd(bool atStart, float t, float tolerance) const
{
    if (!line)
        return false;
    const float u = line->ToOutlineParameter(t);
    return OutlineDistance(u, line->ToOutlineParameter(atStart ? 0.0f : 1.0f)) <= tolerance;
}

bool LineEdge::IsNearLineVertex(float t, float tolerance) const
{
    if (!line)
        return false;
    const float u = line->ToOutlineParameter(t);
    if (OutlineDistance(u, line->ToOutlineParameter(0.0f)) <= tolerance ||
        OutlineDistance(u, line->ToOutlineParameter(1.0f)) <= tolerance)
        return true;
    for (float vertex : line->GetVirtualSeamParameters()) {
        if (OutlineDistance(u, line->ToOutlineParameter(vertex)) <= tolerance)
            return true;
    }
    return false;
}

bool LineEdge::FindNearestLineVertex(float t, float tolerance, float& out) const
{
    if (!line)
        return false;
    const float u = line->ToOutlineParameter(t);
    const float toStart = OutlineDistance(u, line->ToOutlineParameter(0.0f));
    const float toEnd = OutlineDistance(u, line->ToOutlineParameter(1.0f));
    // On a tie between the two ends the end of the line wins, and an interior vertex must be
    // strictly nearer to replace either. The value is written even when the answer is false: with
    // the start 3 away, the end 5, a vertex at 0.4 only 2 away and a tolerance of 1, out becomes
    // 0.4 and the result is false.
    out = toStart < toEnd ? 0.0f : 1.0f;
    float best = std::min(toStart, toEnd);
    for (float vertex : line->GetVirtualSeamParameters()) {
        const float d = OutlineDistance(u, line->ToOutlineParameter(vertex));
        if (d < best) {
            best = d;
            out = vertex;
        }
    }
    return best <= tolerance;
}

Point* LineEdge::FindNearbyPoint(const vec2& position, float tolerance) const
{
    Point* best = nullptr;
    // Starting at the tolerance lets one comparison serve both as the limit and as the search for
    // the nearest; a point exactly at the tolerance is refused.
    float bestDistance = tolerance;
    const auto consider = [&](Point* point) {
        if (!point)
            return;
        const float d = Distance(position, point->GetPosition2D());
        if (d < bestDistance) {
            bestDistance = d;
            best = point;
        }
    };
    consider(startPoint);
    consider(endPoint);
    if (line) {
        // The two extra indices are the line's start and end points, which the curve point count
        // leaves out.
        const unsigned int count = line->GetCurvePointCount() + 2;
        for (unsigned int i = 0; i < count; ++i)
            consider(line->GetPoint(i));
    }
    // Points lying on the line are a second choice. With a tolerance of 5, an end point 4 away is
    // returned even if a point on the line is only 1 away.
    if (best || !line)
        return best;
    for (Point* point : line->GetPointsOnLine())
        consider(point);
    return best;
}

bool LineEdge::SharesLineEndWith(const LineEdge& other) const
{
    if (!line || !other.line)
        return false;
    for (const Point* end : {line->GetStartPoint(), line->GetEndPoint()}) {
        if (IsEndOf(end, other.line))
            return true;
    }
    return false;
}

Point* LineEdge::JointPoint(const LineEdge& other, float t) const
{
    if (!line)
        return nullptr;
    bool atStart;
    // In an outline of two lines both ends may be shared with the other line, so identity cannot
    // tell the joints apart. The edge parameter nearer to t decides instead, and a tie goes to the
    // end.
    if (lineList && lineList->size() == 2)
        atStart = std::fabs(t - fStartParam) < std::fabs(t - fEndParam);
    else
        atStart = IsEndOf(line->GetStartPoint(), other.line);
    // When the line's start is not an end of the other line, the end point is the answer, without
    // a test that it is shared.
    return atStart ? line->GetStartPoint() : line->GetEndPoint();
}

bool LineEdge::StartsAtJoint(const LineEdge& other, float t) const
{
    return line && JointPoint(other, t) == line->GetStartPoint();
}

vec2 LineEdge::GetJointPosition(const LineEdge& other, float t) const
{
    return Transformed(JointPoint(other, t));
}

void LineEdge::GetSpan(bool withPrevious, Point*& first, Point*& last, bool& lastLineMissing) const
{
    Line* before = lineList ? lineList->GetPreviousLineByIndex(uiLineIndex) : nullptr;
    Line* after = lineList ? lineList->GetNextLineByIndex(uiLineIndex) : nullptr;
    // For lines P0-P1, P1-P2 and P2-P3, the middle one spans P0 to P2 with its previous line and
    // P1 to P3 with its next. A missing first line shows only as a null first point; the flag
    // reports the last line alone.
    const Line* firstLine = withPrevious ? before : line;
    const Line* lastLine = withPrevious ? line : after;
    first = firstLine ? firstLine->GetStartPoint() : nullptr;
    last = lastLine ? lastLine->GetEndPoint() : nullptr;
    lastLineMissing = lastLine == nullptr;
}

bool LineEdge::AreSpanEndsFartherThan(bool withPrevious, const vec2& position, const vec2& reference) const
{
    // The position and the reference must be in the transformed frame, because the span's ends are
    // mapped before they are compared with them.
    const float d = Distance(position, reference);
    Point* first = nullptr;
    Point* last = nullptr;
    bool lastLineMissing = false;
    GetSpan(withPrevious, first, last, lastLineMissing);
    // The first end must be strictly farther than the reference, while the last may be equally
    // far. A missing end at the front is not held against the span.
    if (first && Distance(Transformed(first), position) <= d)
        return false;
    if (lastLineMissing)
        return true;
    return Distance(Transformed(last), position) >= d;
}

bool LineEdge::TouchesSpanOf(const LineEdge& other, bool otherWithPrevious) const
{
    if (!line)
        return false;
    Point* first = nullptr;
    Point* last = nullptr;
    bool missing = false;
    other.GetSpan(otherWithPrevious, first, last, missing);
    // Only the outer ends of the other span count; the joint between its two lines is not
    // compared.
    for (const Point* end : {line->GetStartPoint(), line->GetEndPoint()}) {
        if (end && (end == first || end == last))
            return true;
    }
    return false;
}

bool LineEdge::SpansShareEnd(bool withPrevious, const LineEdge& other, bool otherWithPrevious) const
{
    Point* ownEnds[2] = {nullptr, nullptr};
    Point* otherEnds[2] = {nullptr, nullptr};
    bool missing = false;
    GetSpan(withPrevious, ownEnds[0], ownEnds[1], missing);
    other.GetSpan(otherWithPrevious, otherEnds[0], otherEnds[1], missing);
    for (const Point* end : ownEnds) {
        // The null check keeps two absent neighbours from matching each other as a shared end.
        if (end && (end == otherEnds[0] || end == otherEnds[1]))
            return true;
    }
    return false;
}

} // namespace Quilvane
