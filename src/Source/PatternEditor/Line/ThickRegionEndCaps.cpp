#include <cmath>
#include <limits>

#include "Simulation/Base/VectorMath.h"
#include "Source/Common/KqAssert.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/LineList.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Line/ThickParametricLine.h"
#include "Source/PatternEditor/Line/ThickRegion.h"
#include "Source/PatternEditor/Line/ThickRegionGeometry.h"
#include "Source/PatternEditor/Shape/Shape2D.h"

namespace Quilvane {

using namespace ThickRegionDetail;

namespace {

constexpr float kCapClearance = 0.55f;
constexpr float kStraightCorner = 175.0f;

vec2 PositionOfPoint(const Point* point)
{
    return point != nullptr ? point->GetPosition2D() : vec2(0.0f, 0.0f);
}

// The point of the outline line next to its start (atStart) or its end: the
// second (or second-to-last) curve point, or the other end of a straight line.
vec2 NextPointFromEnd(const Line* line, bool atStart)
{
    const std::vector<Point*>& samples = line->GetCurvePoints();
    if (line->GetType() != 0 && samples.size() >= 2)
        return PositionOfPoint(atStart ? samples[1] : samples[samples.size() - 2]);
    return PositionOfPoint(atStart ? line->GetEndPoint() : line->GetStartPoint());
}

// The straight pieces of an outline line in world space.
template <class Visit>
void ForEachPiece(const Line* line, const mat3& world, Visit visit)
{
    const std::vector<Point*>& samples = line->GetCurvePoints();
    if (line->GetType() != 0 && samples.size() >= 2) {
        for (size_t k = 0; k + 1 < samples.size(); ++k)
            visit(Map(world, PositionOfPoint(samples[k])), Map(world, PositionOfPoint(samples[k + 1])));
        return;
    }
    if (line->GetStartPoint() != nullptr && line->GetEndPoint() != nullptr)
        visit(Map(world, PositionOfPoint(line->GetStartPoint())), Map(world, PositionOfPoint(line->GetEndPoint())));
}

// The outline line before (atStart) or after the thick line's end line in
// the thick line's direction; null without one.
Line* NeighbouringLine(const ThickParametricLine* line, bool atStart)
{
    const LineList& lines = line->GetShape()->GetLineList();
    if (lines.size() < 2)
        return nullptr;
    const bool forward = line->GetDirection();
    if (atStart)
        return forward ? lines.GetPreviousLine(line->GetStartLine()) : lines.GetNextLine(line->GetStartLine());
    return forward ? lines.GetNextLine(line->GetEndLine()) : lines.GetPreviousLine(line->GetEndLine());
}

bool StartsAtLineEnd(const ThickParametricLine* line)
{
    return line->GetDirection() ? line->GetStartRatio() == 0.0f : line->GetStartRatio() == 1.0f;
}

bool EndsAtLineEnd(const ThickParametricLine* line)
{
    return line->GetDirection() ? line->GetEndRatio() == 1.0f : line->GetEndRatio() == 0.0f;
}

} // namespace

ThickRegionEdge* ThickRegion::FindEndEdgeInsideShape(bool first) const
{
    if (edges.empty())
        return nullptr;
    ThickRegionEdge* fallback = first ? edges.front() : edges.back();
    const Shape2D* shape = line != nullptr ? line->GetShape() : nullptr;
    if (shape == nullptr || !shape->GetLineList().IsClosed())
        return fallback;
    const mat3 world = shape->GetWorldMatrix();
    auto isOutside = [&](const ThickRegionEdge* edge) {
        const vec2 a = vertices[edge->startIndex]->position;
        const vec2 b = vertices[edge->endIndex]->position;
        if (IsPointInsideShape(a) || IsPointInsideShape(b))
            return false;
        bool crosses = false;
        for (const Line* outline : shape->GetLineList()) {
            ForEachPiece(outline, world, [&](const vec2& p, const vec2& q) {
                vec2 x;
                crosses = crosses || SegmentSegmentIntersection2D(a, b, p, q, x);
            });
            if (crosses)
                return false;
        }
        return true;
    };
    if (first) {
        for (ThickRegionEdge* edge : edges) {
            if (!isOutside(edge))
                return edge;
        }
    } else {
        for (auto it = edges.rbegin(); it != edges.rend(); ++it) {
            if (!isOutside(*it))
                return *it;
        }
    }
    return fallback;
}

bool ThickRegion::FindOutlineCrossing(const std::vector<int>& outlineLineIndices, const mat3& world,
                                      const mat3& inverseWorld, const vec2& p, const vec2& s, vec2& crossing,
                                      vec2& pieceStart, vec2& pieceEnd) const
{
    const Shape2D* shape = line != nullptr ? line->GetShape() : nullptr;
    if (outlineLineIndices.empty() || shape == nullptr)
        return false;
    const LineList& lines = shape->GetLineList();
    const bool closed = lines.IsClosed();
    const bool sInside = closed && shape->IsPointInside(Map(inverseWorld, s));
    bool found = false;
    float best = std::numeric_limits<float>::max();
    for (int index : outlineLineIndices) {
        if (index < 0 || static_cast<size_t>(index) >= lines.size() || lines[static_cast<size_t>(index)] == nullptr)
            continue;
        ForEachPiece(lines[static_cast<size_t>(index)], world, [&](const vec2& a, const vec2& b) {
            float along = 0.0f;
            float onPiece = 0.0f;
            if (!LineLineIntersectParams2D(p, s, a, b, along, onPiece))
                return;
            if (onPiece < -kCoincident || onPiece > 1.00001f || !(along > -kCoincident))
                return;
            if (closed && along != 1.0f && (sInside ? !(along > 1.0f) : !(along < 1.0f)))
                return;
            const vec2 x = p + (s - p) * along;
            if (!(Distance(x, p) > kCapClearance))
                return;
            const float d = Distance(x, s);
            if (d < best) {
                best = d;
                found = true;
                crossing = x;
                pieceStart = a;
                pieceEnd = b;
            }
        });
    }
    return found;
}

void ThickRegion::ComputeEndCaps(bool skipStart, bool skipEnd, bool adjacentLineOnly)
{
    if (edges.empty() || line == nullptr || line->GetShape() == nullptr)
        return;
    startCap = vec2(0.0f, 0.0f);
    endCap = vec2(0.0f, 0.0f);
    if (IsWholeLoop())
        return;
    const Shape2D* shape = line->GetShape();
    const LineList& lines = shape->GetLineList();
    const int startIndex = lines.IndexOf(line->GetStartLine());
    const int endIndex = lines.IndexOf(line->GetEndLine());
    if (startIndex < 0 || endIndex < 0)
        return;
    const bool forward = line->GetDirection();
    const bool puckering = kind == ThickRegionKind::Puckering;
    const float width = puckering ? GetWidth() : 0.0f;
    const mat3 world = shape->GetWorldMatrix();
    const mat3 inverse = shape->GetInverseWorldMatrix();

    std::vector<int> startLines;
    std::vector<int> endLines;
    if (adjacentLineOnly) {
        if (Line* before = NeighbouringLine(line, true))
            startLines.push_back(lines.IndexOf(before));
        if (Line* after = NeighbouringLine(line, false))
            endLines.push_back(lines.IndexOf(after));
    } else {
        const int count = static_cast<int>(lines.size());
        const int step = forward ? 1 : -1;
        int i = startIndex;
        for (int visited = 0; visited < count; ++visited) {
            i += step;
            if (i < 0 || i >= count) {
                if (!lines.IsClosed())
                    break;
                i = (i + count) % count;
            }
            if (i == endIndex || i == startIndex)
                break;
            startLines.push_back(i);
        }
        endLines = startLines;
    }

    ThickRegionEdge* startEdge = nullptr;
    ThickRegionEdge* endEdge = nullptr;
    vec2 startPoint, endPoint, startDirection, endDirection;
    vec2 startReference, endReference;

    if (line->GetExtendStart() && !skipStart && StartsAtLineEnd(line)) {
        ThickRegionEdge* e0 = FindEndEdgeInsideShape(true);
        KQ_ASSERT(e0 != nullptr);
        startReference = vertices[e0->startIndex]->position;
        float best = std::numeric_limits<float>::max();
        for (ThickRegionEdge* edge : edges) {
            if (adjacentLineOnly && edge != e0)
                continue;
            vec2 p = vertices[edge->endIndex]->position + edge->normal * width;
            vec2 s = vertices[edge->startIndex]->position + edge->normal * width;
            vec2 x, a, b;
            if (!FindOutlineCrossing(startLines, world, inverse, p, s, x, a, b))
                continue;
            const float d = Distance(vertices[edge->startIndex]->position, startReference);
            if (d < best) {
                best = d;
                startEdge = edge;
                startPoint = x;
                startDirection = Unit(forward ? b - a : a - b);
            }
        }
    }
    if (line->GetExtendEnd() && !skipEnd && EndsAtLineEnd(line)) {
        ThickRegionEdge* e1 = FindEndEdgeInsideShape(false);
        KQ_ASSERT(e1 != nullptr);
        endReference = vertices[e1->endIndex]->position;
        float best = std::numeric_limits<float>::max();
        for (ThickRegionEdge* edge : edges) {
            if (adjacentLineOnly && edge != e1)
                continue;
            vec2 p = vertices[edge->startIndex]->position + edge->normal * width;
            vec2 s = vertices[edge->endIndex]->position + edge->normal * width;
            vec2 x, a, b;
            if (!FindOutlineCrossing(endLines, world, inverse, p, s, x, a, b))
                continue;
            const float d = Distance(vertices[edge->endIndex]->position, endReference);
            if (d < best) {
                best = d;
                endEdge = edge;
                endPoint = x;
                endDirection = Unit(b - a);
            }
        }
    }
    if (!adjacentLineOnly && startEdge != nullptr && endEdge != nullptr &&
        Distance(startPoint, endPoint) < kCapClearance) {
        if (Distance(startPoint, startReference) > Distance(endPoint, endReference))
            startEdge = nullptr;
        else
            endEdge = nullptr;
    }
    if (puckering) {
        if (startEdge != nullptr)
            startPoint = startPoint - startEdge->normal * width;
        if (endEdge != nullptr)
            endPoint = endPoint - endEdge->normal * width;
    }
    if (startEdge != nullptr || endEdge != nullptr)
        TrimEnds(startEdge, endEdge, startPoint, endPoint, startDirection, endDirection);
}

void ThickRegion::ComputeCornerEndCaps(bool capStart, bool capEnd, bool mirrorStart, bool mirrorEnd)
{
    if (edges.empty() || line == nullptr || line->GetShape() == nullptr)
        return;
    if (IsWholeLoop()) {
        startCap = vec2(0.0f, 0.0f);
        endCap = vec2(0.0f, 0.0f);
        return;
    }
    const Shape2D* shape = line->GetShape();
    const mat3 world = shape->GetWorldMatrix();
    const bool forward = line->GetDirection();
    const bool agrees = forward == shape->IsOutlineOrientedWorld();
    const vec2 startReference = vertices[edges.front()->startIndex]->position;
    const vec2 endReference = vertices[edges.back()->endIndex]->position;

    // One end: the corner g where the neighbouring line meets the end line,
    // the next point k of the end line and f of the neighbour.
    struct Cap {
        ThickRegionEdge* edge = nullptr;
        vec2 point;
        vec2 direction;
    };
    auto capAt = [&](bool atStart, bool mirror) {
        Cap cap;
        const Line* own = atStart ? line->GetStartLine() : line->GetEndLine();
        const Line* neighbour = NeighbouringLine(line, atStart);
        if (own == nullptr || neighbour == nullptr)
            return cap;
        // Walking forward the start corner is the start line's first point.
        const bool cornerAtOwnStart = atStart == forward;
        const vec2 g = Map(world, PositionOfPoint(cornerAtOwnStart ? own->GetStartPoint() : own->GetEndPoint()));
        const vec2 k = Map(world, NextPointFromEnd(own, cornerAtOwnStart));
        vec2 f = Map(world, NextPointFromEnd(neighbour, !cornerAtOwnStart));
        const bool fromOwn = atStart ? agrees : !agrees;
        const float angle = fromOwn ? AngleFromTo(k - g, f - g) : AngleFromTo(f - g, k - g);
        if (!(angle < kStraightCorner))
            return cap;
        if (mirror) {
            const vec2 axis = Unit(k - g);
            f = f - axis * (2.0f * Dot(f - g, axis));
        }
        const vec2 reference = atStart ? startReference : endReference;
        const vec2 target = Map(world, atStart ? line->GetStartPosition() : line->GetEndPosition());
        float best = std::numeric_limits<float>::max();
        const ThickRegionEdge* endEdge = atStart ? edges.front() : edges.back();
        for (ThickRegionEdge* edge : edges) {
            const vec2 s = vertices[edge->startIndex]->position;
            const vec2 e = vertices[edge->endIndex]->position;
            const vec2 a = atStart ? e : s;
            const vec2 b = atStart ? s : e;
            float along = 0.0f;
            float onEdge = 0.0f;
            if (!LineLineIntersectParams2D(f, g, a, b, along, onEdge) || along < -kCoincident)
                continue;
            if (edge == endEdge ? onEdge < -kCoincident : (onEdge < 0.0f || onEdge > 1.0f))
                continue;
            const float d = Distance(atStart ? s : e, reference);
            if (d < best) {
                best = d;
                cap.edge = edge;
                cap.point = f + (g - f) * along;
                cap.direction = Unit(target - cap.point);
            }
        }
        return cap;
    };

    Cap start;
    Cap end;
    if (capStart && StartsAtLineEnd(line))
        start = capAt(true, mirrorStart);
    if (capEnd && EndsAtLineEnd(line))
        end = capAt(false, mirrorEnd);
    if (start.edge != nullptr || end.edge != nullptr)
        TrimEnds(start.edge, end.edge, start.point, end.point, start.direction, end.direction);
}

void ThickRegion::ComputeLineEndCaps(bool startEdgeWanted, bool endEdgeWanted)
{
    if (edges.empty() || line == nullptr || line->GetShape() == nullptr)
        return;
    if (IsWholeLoop()) {
        startCap = vec2(0.0f, 0.0f);
        endCap = vec2(0.0f, 0.0f);
        return;
    }
    const mat3 world = line->GetShape()->GetWorldMatrix();
    ThickRegionEdge* startEdge = nullptr;
    ThickRegionEdge* endEdge = nullptr;
    vec2 startPoint, endPoint, startDirection, endDirection;
    if (startEdgeWanted) {
        for (ThickRegionEdge* edge : edges) {
            if (edge->outlineLine != line->GetStartLine())
                continue;
            const vec2 s = vertices[edge->startIndex]->position;
            const vec2 e = vertices[edge->endIndex]->position;
            const vec2 target = Map(world, line->GetStartPosition());
            startEdge = edge;
            startPoint = s;
            if (edge->isJunctionEdge)
                startDirection = Unit(target - e);
            else if (edge->isCornerEdge)
                startDirection = Unit(s - e);
            else
                startDirection = Unit(target - s);
            break;
        }
    }
    if (endEdgeWanted) {
        for (auto it = edges.rbegin(); it != edges.rend(); ++it) {
            ThickRegionEdge* edge = *it;
            if (edge->outlineLine != line->GetEndLine())
                continue;
            const vec2 s = vertices[edge->startIndex]->position;
            const vec2 e = vertices[edge->endIndex]->position;
            const vec2 target = Map(world, line->GetEndPosition());
            endEdge = edge;
            endPoint = e;
            if (edge->isJunctionEdge)
                endDirection = Unit(target - s);
            else if (edge->isCornerEdge)
                endDirection = Unit(e - s);
            else
                endDirection = Unit(target - e);
            break;
        }
    }
    if (startEdge != nullptr || endEdge != nullptr)
        TrimEnds(startEdge, endEdge, startPoint, endPoint, startDirection, endDirection);
}

} // namespace Quilvane
