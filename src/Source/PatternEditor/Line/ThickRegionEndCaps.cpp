/*
 * Decides where the two ends of a band are cut and hands both cuts to TrimEnds. ComputeEndCaps
 * extends band edges until they cross outline lines, ComputeCornerEndCaps crosses the edges with
 * the neighbouring line's direction at the corner, and ComputeLineEndCaps reuses a vertex the band
 * already has on the end line. Each fills one EndCap per end, in which a null edge leaves that end
 * alone. They work on the finished edge chain and its vertices, so these must be built first;
 * without edges, a line or a shape they return and change nothing.
 */
#include <algorithm>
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

// Serves two tests: a crossing must lie farther than this from the edge's far end, and two cuts
// closer together than this count as one.
constexpr float kCapClearance = 0.55f;
// Degrees, exclusive: a corner of 175 or more is treated as straight and gets no cap.
constexpr float kStraightCorner = 175.0f;

// Where one end of the band is cut: the edge that becomes the end one, the
// new end point and the direction of the cap there; no edge leaves the end.
struct EndCap {
    ThickRegionEdge* edge = nullptr;
    // Point and direction are set together with edge, so they mean something only when edge is not
    // null.
    vec2 point;
    vec2 direction;
};

void TrimEndsAt(ThickRegion& region, const EndCap& start, const EndCap& end)
{
    // Both ends go in one call, with a null edge for an end that stays; when neither end has a
    // cut, TrimEnds is not called at all.
    if (start.edge != nullptr || end.edge != nullptr)
        region.TrimEnds(start.edge, end.edge, start.point, end.point, start.direction, end.direction);
}

vec2 PositionOfPoint(const Point* point)
{
    // A null point reads as the origin, which looks like a real position, so a caller that must
    // tell the two apart has to test the pointer first, as ForEachPiece does.
    return point != nullptr ? point->GetPosition2D() : vec2(0.0f, 0.0f);
}

// The point of the outline line next to its start (atStart) or its end: the
// second (or second-to-last) curve point, or the other end of a straight line.
vec2 NextPointFromEnd(const Line* line, bool atStart)
{
    const std::vector<Point*>& samples = line->GetCurvePoints();
    // With exactly two samples, size() - 2 is 0, so the point next to the end is the first sample.
    // A curve with fewer samples is treated like a straight line.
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
        // Writing k + 1 < size() avoids subtracting from an unsigned size; four samples give three
        // pieces.
        for (size_t k = 0; k + 1 < samples.size(); ++k)
            visit(Map(world, PositionOfPoint(samples[k])), Map(world, PositionOfPoint(samples[k + 1])));
        return;
    }
    // A line lacking either end point yields no piece, rather than one drawn to the origin.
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
    // A thick line that runs against the outline meets the outline's lines in reverse, so what
    // lies before its start is the next line in the list, not the previous one.
    const bool forward = line->GetDirection();
    if (atStart)
        return forward ? lines.GetPreviousLine(line->GetStartLine()) : lines.GetNextLine(line->GetStartLine());
    return forward ? lines.GetNextLine(line->GetEndLine()) : lines.GetPreviousLine(line->GetEndLine());
}

bool StartsAtLineEnd(const ThickParametricLine* line)
{
    // Ratios follow the outline line's own direction, so a backward band starts at the line's end
    // when its ratio is 1. The comparison is exact: a start at 0.001 is not at the line's end and
    // gets no cap from the callers that test this.
    return line->GetDirection() ? line->GetStartRatio() == 0.0f : line->GetStartRatio() == 1.0f;
}

bool EndsAtLineEnd(const ThickParametricLine* line)
{
    return line->GetDirection() ? line->GetEndRatio() == 1.0f : line->GetEndRatio() == 0.0f;
}

} // namespace

// Walks inward from the chosen end and returns the first edge that has an end inside the shape or
// crosses its outline. If all edges are outside, or the outline is open and has no inside, the
// outermost edge is returned. The result is null only for an empty chain.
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
        // Both ends can be outside while the middle passes through the shape, so the outline is
        // tested too. The visitor cannot stop ForEachPiece early; the short circuit merely skips
        // the remaining intersection tests.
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

// Treats p to s as an endless line and returns its crossing with the listed outline lines that is
// nearest to s, along with the outline piece hit. The output arguments are written only when a
// crossing is accepted, so they must not be read after a false result.
bool ThickRegion::FindOutlineCrossing(const std::vector<int>& outlineLineIndices, const mat3& world,
                                      const mat3& inverseWorld, const vec2& p, const vec2& s, vec2& crossing,
                                      vec2& pieceStart, vec2& pieceEnd) const
{
    const Shape2D* shape = line != nullptr ? line->GetShape() : nullptr;
    if (outlineLineIndices.empty() || shape == nullptr)
        return false;
    const LineList& lines = shape->GetLineList();
    const bool closed = lines.IsClosed();
    // The outline test works in the shape's own space, so the world position s is mapped back
    // first. For an open outline this stays false and the side test below is skipped.
    const bool sInside = closed && shape->IsPointInside(Map(inverseWorld, s));
    bool found = false;
    float best = std::numeric_limits<float>::max();
    for (int index : outlineLineIndices) {
        // ComputeEndCaps stores neighbour indices without checking them, so one that is out of
        // range is dropped here.
        if (index < 0 || static_cast<size_t>(index) >= lines.size() || lines[static_cast<size_t>(index)] == nullptr)
            continue;
        ForEachPiece(lines[static_cast<size_t>(index)], world, [&](const vec2& a, const vec2& b) {
            float along = 0.0f;
            float onPiece = 0.0f;
            if (!LineLineIntersectParams2D(p, s, a, b, along, onPiece))
                return;
            // The crossing must lie on the outline piece, within tolerance, but may lie beyond s.
            // Writing the second test as a negated comparison also rejects a NaN parameter.
            if (onPiece < -kCoincident || onPiece > 1.00001f || !(along > -kCoincident))
                return;
            // The parameter is 0 at p and 1 at s. If s is inside, the edge has to grow to reach
            // the outline; if outside, it has to shrink. With p (0, 0), s (10, 0) inside and
            // crossings at 0.8 and 1.3, the first is refused and the second gives (13, 0), 3 away
            // from s. Exactly 1 is accepted either way.
            if (closed && along != 1.0f && (sInside ? !(along > 1.0f) : !(along < 1.0f)))
                return;
            const vec2 x = p + (s - p) * along;
            // A crossing this close to p would leave almost nothing of the edge, or lie at its far
            // end.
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
    // Cleared before the loop test and the index checks, so a band that gets no cut keeps zero
    // caps and not those of an earlier run.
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
    // Only a puckering band is tested along its outer side; for other kinds the zero width leaves
    // the edges where they are.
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
                // Wraps a closed outline in both directions: with four lines, index 4 becomes 0
                // and -1 becomes 3.
                i = (i + count) % count;
            }
            if (i == endIndex || i == startIndex)
                break;
            startLines.push_back(i);
        }
        endLines = startLines;
    }

    // One end: of the edges' outer sides pushed out by the width, the one
    // crossing the outline lines beyond that end nearest the end's reference.
    auto capAcross = [&](bool atStart, vec2& reference) {
        EndCap cap;
        ThickRegionEdge* endEdge = FindEndEdgeInsideShape(atStart);
        KQ_ASSERT(endEdge != nullptr);
        // Set before the search because the caller needs it afterwards to compare the two cuts.
        reference = vertices[atStart ? endEdge->startIndex : endEdge->endIndex]->position;
        float best = std::numeric_limits<float>::max();
        for (ThickRegionEdge* edge : edges) {
            // Against a single neighbouring line only the end edge may be cut; otherwise any edge
            // of the chain may become the new end.
            if (adjacentLineOnly && edge != endEdge)
                continue;
            // With normal (0, 1) and width 2, an edge from (0, 0) to (10, 0) is tested as (0, 2)
            // to (10, 2).
            const vec2 s = vertices[edge->startIndex]->position + edge->normal * width;
            const vec2 e = vertices[edge->endIndex]->position + edge->normal * width;
            vec2 x, a, b;
            // The far vertex goes in as p and the one facing the band's end as s, so the search
            // runs outward at both ends.
            if (!FindOutlineCrossing(atStart ? startLines : endLines, world, inverse, atStart ? e : s, atStart ? s : e,
                                     x, a, b))
                continue;
            const float d = Distance(vertices[atStart ? edge->startIndex : edge->endIndex]->position, reference);
            // Strictly less, so of equally near edges the first in the chain wins.
            if (d < best) {
                best = d;
                cap.edge = edge;
                cap.point = x;
                cap.direction = Unit(atStart && !forward ? a - b : b - a);
            }
        }
        return cap;
    };

    EndCap start;
    EndCap end;
    vec2 startReference, endReference;
    if (line->GetExtendStart() && !skipStart && StartsAtLineEnd(line))
        start = capAcross(true, startReference);
    if (line->GetExtendEnd() && !skipEnd && EndsAtLineEnd(line))
        end = capAcross(false, endReference);
    // Two cuts at practically the same spot would leave no band between them, so the one farther
    // from its own reference is dropped; on a tie the end cut goes.
    if (!adjacentLineOnly && start.edge != nullptr && end.edge != nullptr &&
        Distance(start.point, end.point) < kCapClearance) {
        if (Distance(start.point, startReference) > Distance(end.point, endReference))
            start.edge = nullptr;
        else
            end.edge = nullptr;
    }
    // The crossing was found on the side pushed out by the width; moving it back by the same
    // amount puts the point on the line of the edge itself.
    if (puckering) {
        if (start.edge != nullptr)
            start.point -= start.edge->normal * width;
        if (end.edge != nullptr)
            end.point -= end.edge->normal * width;
    }
    TrimEndsAt(*this, start, end);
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
    auto capAt = [&](bool atStart, bool mirror) {
        EndCap cap;
        const Line* own = atStart ? line->GetStartLine() : line->GetEndLine();
        const Line* neighbour = NeighbouringLine(line, atStart);
        if (own == nullptr || neighbour == nullptr)
            return cap;
        // Walking forward the start corner is the start line's first point.
        const bool cornerAtOwnStart = atStart == forward;
        // Taken from the end line, so the corner is the start line's first point for a forward
        // band and its last for a backward one; at the band's end it is the other way round.
        const vec2 g = Map(world, PositionOfPoint(cornerAtOwnStart ? own->GetStartPoint() : own->GetEndPoint()));
        const vec2 k = Map(world, NextPointFromEnd(own, cornerAtOwnStart));
        // The neighbour touches the corner with its opposite end, hence the negated flag.
        vec2 f = Map(world, NextPointFromEnd(neighbour, !cornerAtOwnStart));
        const bool fromOwn = atStart ? agrees : !agrees;
        // Swapping the arguments turns an angle of 90 into 270, so the order decides which side of
        // the corner is measured. The 270 then fails the test below and the end stays uncut.
        const float angle = fromOwn ? AngleFromTo(k - g, f - g) : AngleFromTo(f - g, k - g);
        if (!(angle < kStraightCorner))
            return cap;
        // Reverses the part of f - g that runs along the end line and keeps the part across it.
        // With g (0, 0), k (1, 0) and f (3, 4), f becomes (-3, 4).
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
            // The cutting line starts at f and runs through g without limit, so crossings behind f
            // are refused.
            if (!LineLineIntersectParams2D(f, g, a, b, along, onEdge) || along < -kCoincident)
                continue;
            // onEdge is 0 at the edge's far vertex and 1 at the one facing the band's end. The end
            // edge has no upper limit and may be lengthened to meet the cutting line; other edges
            // must be hit within their own length.
            if (edge == endEdge ? onEdge < -kCoincident : (onEdge < 0.0f || onEdge > 1.0f))
                continue;
            const float d = Distance(atStart ? s : e, reference);
            if (d < best) {
                best = d;
                cap.edge = edge;
                cap.point = f + (g - f) * along;
                // The cap points from the cut to the thick line's own end position.
                cap.direction = Unit(target - cap.point);
            }
        }
        return cap;
    };

    EndCap start;
    EndCap end;
    if (capStart && StartsAtLineEnd(line))
        start = capAt(true, mirrorStart);
    if (capEnd && EndsAtLineEnd(line))
        end = capAt(false, mirrorEnd);
    TrimEndsAt(*this, start, end);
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
    // One end: the end point of the edge on the end line, its direction
    // toward the line's end (from the far point on a junction edge) or
    // along a corner edge.
    auto capOn = [&](ThickRegionEdge* edge, bool atStart) {
        const vec2 own = vertices[atStart ? edge->startIndex : edge->endIndex]->position;
        const vec2 other = vertices[atStart ? edge->endIndex : edge->startIndex]->position;
        const vec2 target = Map(world, atStart ? line->GetStartPosition() : line->GetEndPosition());
        EndCap cap;
        cap.edge = edge;
        cap.point = own;
        // The junction flag is tested first, so it decides for an edge that carries both flags.
        if (edge->isJunctionEdge)
            cap.direction = Unit(target - other);
        else if (edge->isCornerEdge)
            cap.direction = Unit(own - other);
        else
            cap.direction = Unit(target - own);
        return cap;
    };
    EndCap start;
    EndCap end;
    if (startEdgeWanted) {
        // Several edges can belong to one outline line. Searching from the front here and from the
        // back for the end picks the outermost one; if none matches, that end is left uncut.
        auto it = std::find_if(edges.begin(), edges.end(),
                               [&](const ThickRegionEdge* edge) { return edge->outlineLine == line->GetStartLine(); });
        if (it != edges.end())
            start = capOn(*it, true);
    }
    if (endEdgeWanted) {
        auto it = std::find_if(edges.rbegin(), edges.rend(),
                               [&](const ThickRegionEdge* edge) { return edge->outlineLine == line->GetEndLine(); });
        if (it != edges.rend())
            end = capOn(*it, false);
    }
    TrimEndsAt(*this, start, end);
}

} // namespace Quilvane
