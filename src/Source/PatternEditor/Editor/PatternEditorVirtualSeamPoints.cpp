// The places where two lines of one pattern meet (touching ends, crossings,
// curve samples close to another line) become break parameters of both
// lines and a pair that ties the two line positions to one mesh vertex.

#include <cmath>
#include <unordered_set>
#include <vector>

#include "Simulation/Base/PlaneGeometry.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/LineEdge.h"
#include "Source/PatternEditor/Line/LineHelpers.h"
#include "Source/PatternEditor/Line/LineList.h"
#include "Source/PatternEditor/Line/SegmentSet.h"
#include "Source/PatternEditor/Mesh/EdgeVoxel.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/SeamLinePair.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "Source/PatternEditor/Sewing/SeamLinePairList.h"
#include "Source/PatternEditor/Sewing/VirtualSeamPoint.h"

namespace Quilvane {

namespace {

// The distance within which a line end or a curve sample counts as lying on another piece. The two
// end scans also use it as their reach when they look for a vertex or an end near a place on a
// line.
constexpr float kTouch = 0.5f;
constexpr float kCoincident = 0.00001f;
// Equals kTouch times the square root of two: a point 0.5 away from each of two lines that meet at
// a right angle is 0.7071 away from their corner.
constexpr float kJunctionReach = 0.70710677f;

float Distance(const vec2& a, const vec2& b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

// The pattern itself comes first, then its holes, then the other inner shapes. BuildEdges numbers
// the pieces in this order, so it also decides which lines are scanned first and receive their
// breaks first.
std::vector<Shape2D*> ShapesOf(Pattern& pattern)
{
    std::vector<Shape2D*> shapes{&pattern};
    for (Shape2D* inner : pattern.listInnerShape) {
        if (inner && inner->IsHole())
            shapes.push_back(inner);
    }
    for (Shape2D* inner : pattern.listInnerShape) {
        if (inner && !inner->IsHole())
            shapes.push_back(inner);
    }
    return shapes;
}

// Empties what an earlier build left behind. The lines hold the same pair pointers as the pattern
// without owning them, so their lists must be cleared in the same call, or they would keep
// pointers to deleted pairs.
void ClearBreaks(Pattern& pattern)
{
    if (pattern.listVirtualSeamPointPair) {
        // Working on a copy lets the pattern's list be emptied before the first pair is deleted.
        const std::vector<VirtualSeamPointPair*> pairs(*pattern.listVirtualSeamPointPair);
        pattern.listVirtualSeamPointPair->clear();
        for (VirtualSeamPointPair* pair : pairs)
            delete pair;
    } else {
        // AddPair pushes into this list without a null test, so it must exist from here on.
        pattern.listVirtualSeamPointPair = new std::vector<VirtualSeamPointPair*>();
    }
    for (Shape2D* shape : ShapesOf(pattern)) {
        for (Line* line : shape->GetLineList()) {
            line->GetVirtualSeamParameters().clear();
            line->GetVirtualSeamPointPairs().clear();
        }
    }
}

// One piece per straight line, one per pair of samples of a curve.
std::vector<LineEdge> BuildEdges(Pattern& pattern)
{
    std::vector<LineEdge> edges;
    for (Shape2D* shape : ShapesOf(pattern)) {
        // The outline and the holes both count as boundary. The scans skip a meeting of two
        // boundary pieces, so ties arise only where at least one inner, non-hole line takes part.
        const bool boundary = shape == &pattern || shape->IsHole();
        const mat3 world = shape->GetWorldMatrix();
        LineList& lines = shape->GetLineList();
        for (uint32_t index = 0; index < lines.size(); ++index) {
            Line* line = lines[index];
            if (!line)
                continue;
            const auto add = [&](Point* a, Point* b, float ta, float tb, bool first, bool last) {
                // The current size of the vector becomes the piece's number, equal to its index.
                // AddSamplePoints depends on that when it fetches the previous piece, so the
                // vector must not be reordered or filtered afterwards.
                edges.emplace_back(shape, a, b, ta, tb, first, last, &lines, index, static_cast<int32_t>(edges.size()),
                                   world, boundary, first, last);
            };
            const std::vector<Point*>& samples = line->GetCurvePoints();
            // A curve with fewer than two samples has no pieces of its own and is treated as the
            // straight piece between its end points.
            if (line->GetType() == 0 || samples.size() < 2) {
                add(line->GetStartPoint(), line->GetEndPoint(), 0.0f, 1.0f, true, true);
                continue;
            }
            // Five samples give four pieces, k = 0 to 3. Only k = 0 carries the line's start and
            // only k = 3, where k + 2 == 5, its end; the joints between them are inner samples.
            const size_t n = samples.size();
            for (size_t k = 0; k + 1 < n; ++k)
                add(samples[k], samples[k + 1], line->GetCumulativeLength(static_cast<int>(k)),
                    line->GetCumulativeLength(static_cast<int>(k + 1)), k == 0, k + 2 == n);
        }
    }
    return edges;
}

// The grid refers to pieces by their index in the vector and files each under its bounding box, so
// it is valid only as long as the vector keeps its order.
void BuildGrid(std::vector<LineEdge>& edges, EdgeVoxel& grid)
{
    grid.Init(static_cast<int>(2 * edges.size()), 10);
    grid.SetCellSize(Edge::GetMeanBoxSize(edges, kTouch));
    grid.InsertSegmentEdges(edges,
                            [](const LineEdge& edge) { return vec4(edge.fMinX, edge.fMinY, edge.fMaxX, edge.fMaxY); });
}

bool BoxHolds(const Edge& edge, const vec2& p)
{
    return p.x >= edge.fMinX && p.x <= edge.fMaxX && p.y >= edge.fMinY && p.y <= edge.fMaxY;
}

// The comparisons include equality, so boxes that merely touch still overlap, as do the boxes
// without height or width that axis-parallel pieces can have.
bool BoxesOverlap(const Edge& a, const Edge& b)
{
    return a.fMinX <= b.fMaxX && b.fMinX <= a.fMaxX && a.fMinY <= b.fMaxY && b.fMinY <= a.fMaxY;
}

// The line parameter at a piece parameter.
float LineParameter(const LineEdge& edge, float t)
{
    // The stored end values are returned as they are, without arithmetic, so that two neighbouring
    // pieces give the same float at their common sample. SameSide compares parameters exactly and
    // relies on such equal values.
    if (t <= 0.0f)
        return edge.fStartParam;
    if (t >= 1.0f)
        return edge.fEndParam;
    // A piece that runs from 0.25 to 0.5 on its line gives 0.375 for t = 0.5.
    return edge.fStartParam + t * (edge.fEndParam - edge.fStartParam);
}

// The line is evaluated in its shape's own coordinates, so the result needs the piece's transform
// before it can be compared with the piece ends.
vec2 WorldAt(const LineEdge& edge, float parameter)
{
    return LineDetail::Map2D(edge.m3Transform, edge.line->EvaluateAt(parameter));
}

bool SameSide(const VirtualSeamPoint& a, const VirtualSeamPoint& b)
{
    return a.GetShape() == b.GetShape() && a.GetLine() == b.GetLine() && a.GetParameter() == b.GetParameter();
}

// Either order: a line end next to an outline corner is tied from its own
// scan and again from the corner's, with the sides swapped.
bool HasPair(Line* line, const VirtualSeamPointPair& pair)
{
    for (const VirtualSeamPointPair* held : line->GetVirtualSeamPointPairs()) {
        if (!held)
            continue;
        if ((SameSide(held->point0, pair.point0) && SameSide(held->point1, pair.point1)) ||
            (SameSide(held->point0, pair.point1) && SameSide(held->point1, pair.point0)))
            return true;
    }
    return false;
}

// The pattern owns the pair; the lines list it unless told to skip one
// already holding an equal pair.
void AddPair(Pattern& pattern, const VirtualSeamPoint& first, const VirtualSeamPoint& second, bool skipDuplicates)
{
    auto* pair = new VirtualSeamPointPair();
    pair->point0 = first;
    pair->point1 = second;
    pattern.listVirtualSeamPointPair->push_back(pair);
    Line* a = first.GetLine();
    Line* b = second.GetLine();
    // The pattern already has the pair at this point, so returning early loses nothing. One equal
    // pair on either line keeps the new one out of both lists, while the pattern's list may hold
    // equal pairs.
    if (skipDuplicates && (HasPair(a, *pair) || HasPair(b, *pair)))
        return;
    a->GetVirtualSeamPointPairs().push_back(pair);
    b->GetVirtualSeamPointPairs().push_back(pair);
}

// One piece found near a line end: its index in the piece vector, the nearest place on it, how far
// that is from the end, and the parameter of the place on the whole line rather than on the piece.
// A marked candidate belongs to a shape that this end has finished with.
struct Candidate {
    size_t edge;
    vec2 closest;
    float distance;
    float parameter;
    bool marked = false;
};

// The pieces of other lines near one line end of edge i; `pairs` selects
// the pair scan's side test and drops the break filter.
std::vector<Candidate> CollectCandidates(const std::vector<LineEdge>& edges, const EdgeVoxel& grid, size_t i,
                                         bool atStart, bool pairs)
{
    std::vector<Candidate> out;
    const LineEdge& edge = edges[i];
    const vec2 p = atStart ? edge.v2Start : edge.v2End;
    grid.ForEachEntryAt(p, edges.size(), [&](uint32_t h) {
        const LineEdge& other = edges[h];
        if ((edge.bOutline && other.bOutline) || !other.line || !BoxHolds(other, p) ||
            other.TouchesSpanOf(edge, atStart))
            return true;
        // Written as a negation so that a distance that is not a number is rejected too.
        if (!(PointSegmentDistance2D(other.v2Start, other.v2End, p) <= kTouch))
            return true;
        float t = 0.0f;
        const vec2 c = ClosestPointOnSegment2D(other.v2Start, other.v2End, p, t);
        const float onLine = LineParameter(other, t);
        vec2 sidePoint = c;
        // The pair scan ties to an existing vertex, so the side test must be made at that vertex
        // and not at the nearest place. The break scan instead drops a place that already has a
        // vertex within reach, since it needs no new break.
        if (pairs) {
            float nearest = 0.0f;
            if (other.FindNearestLineVertex(onLine, kTouch, nearest))
                sidePoint = WorldAt(other, nearest);
        } else if (other.IsNearLineVertex(onLine, kTouch)) {
            return true;
        }
        if (!edge.AreSpanEndsFartherThan(atStart, sidePoint, p))
            return true;
        // Only the nearer end of the other line is looked at: 0.3 checks its start, 0.5 and above
        // its end. If that end is one this piece shares, the two lines are joined there already
        // and need no tie.
        const bool nearLineStart = onLine < 0.5f;
        if (other.IsNearLineEnd(nearLineStart, onLine, kTouch) && other.SpansShareEnd(nearLineStart, edge, atStart))
            return true;
        out.push_back({h, c, Distance(c, p), onLine});
        return true;
    });
    return out;
}

// Of equally distant candidates the first found wins. Once all are marked the result is
// candidates.size(), which ends the loops in both end scans.
size_t NearestUnmarked(const std::vector<Candidate>& candidates)
{
    size_t best = candidates.size();
    for (size_t k = 0; k < candidates.size(); ++k) {
        if (!candidates[k].marked && (best == candidates.size() || candidates[k].distance < candidates[best].distance))
            best = k;
    }
    return best;
}

// The first other unmarked candidate on a line that shares an end with the
// chosen one's line, whose shared point lies on this end's side and near
// it; candidates.size() for none.
size_t FindJunction(const std::vector<LineEdge>& edges, const std::vector<Candidate>& candidates, size_t chosen,
                    const LineEdge& edge, bool atStart, const vec2& p)
{
    const LineEdge& near = edges[candidates[chosen].edge];
    for (size_t k = 0; k < candidates.size(); ++k) {
        const LineEdge& other = edges[candidates[k].edge];
        if (k == chosen || candidates[k].marked || other.line == near.line || !near.line->SharesEndPoint(other.line))
            continue;
        // The place is measured at the joint of the two lines, not at either candidate's nearest
        // place, because the question is whether the line end sits at their corner.
        const vec2 x = near.GetJointPosition(other, candidates[chosen].parameter);
        if (edge.AreSpanEndsFartherThan(atStart, x, p) && Distance(x, p) <= kJunctionReach)
            return k;
    }
    return candidates.size();
}

// Retires the whole shape of the chosen candidate, itself included. This makes the loops of the
// end scans finish, and it ties a line end to a shape only around the nearest piece, not to each
// piece of it within reach.
void MarkShape(const std::vector<LineEdge>& edges, std::vector<Candidate>& candidates, size_t chosen)
{
    const Shape2D* shape = edges[candidates[chosen].edge].owner;
    for (Candidate& candidate : candidates) {
        if (edges[candidate.edge].owner == shape)
            candidate.marked = true;
    }
}

bool IsFarBeyond(float d1, float d2)
{
    return d1 < kCoincident || d2 / d1 >= 2.0f;
}

// Calls atEnd for the two ends of each line and skips the inner samples of curves. The single
// piece of a straight line is therefore visited twice, first for its start and then for its end.
template <class AtEnd>
void ForEachLineEnd(const std::vector<LineEdge>& edges, AtEnd atEnd)
{
    for (size_t i = 0; i < edges.size(); ++i) {
        if (edges[i].bStartIsLineStart)
            atEnd(i, true);
        if (edges[i].bEndIsLineEnd)
            atEnd(i, false);
    }
}

// Gives a line a break where the end of another line touches it. Near a corner of two lines no
// break is added unless one line is clearly closer, since the corner is a vertex already. New
// breaks count as vertices for the ends scanned later, which keeps breaks from piling up at one
// place.
void AddEndBreaks(std::vector<LineEdge>& edges, const EdgeVoxel& grid)
{
    ForEachLineEnd(edges, [&](size_t i, bool atStart) {
        const LineEdge& edge = edges[i];
        const vec2 p = atStart ? edge.v2Start : edge.v2End;
        std::vector<Candidate> candidates = CollectCandidates(edges, grid, i, atStart, false);
        for (size_t j = NearestUnmarked(candidates); j < candidates.size(); j = NearestUnmarked(candidates)) {
            const size_t k = FindJunction(edges, candidates, j, edge, atStart, p);
            if (k == candidates.size() || IsFarBeyond(candidates[j].distance, candidates[k].distance))
                edges[candidates[j].edge].AddLineVertexParameter(candidates[j].parameter);
            MarkShape(edges, candidates, j);
        }
    });
}

// Ties each line end to what it touches. It must run after AddEndBreaks, because the ties go to
// vertices that the lines already have and this scan adds none.
void AddEndPairs(Pattern& pattern, std::vector<LineEdge>& edges, const EdgeVoxel& grid)
{
    ForEachLineEnd(edges, [&](size_t i, bool atStart) {
        const LineEdge& edge = edges[i];
        const vec2 p = atStart ? edge.v2Start : edge.v2End;
        const VirtualSeamPoint end(edge.owner, edge.line, atStart ? edge.fStartParam : edge.fEndParam);
        std::vector<Candidate> candidates = CollectCandidates(edges, grid, i, atStart, true);
        for (size_t j = NearestUnmarked(candidates); j < candidates.size(); j = NearestUnmarked(candidates)) {
            const LineEdge& near = edges[candidates[j].edge];
            const float b = candidates[j].parameter;
            const size_t k = FindJunction(edges, candidates, j, edge, atStart, p);
            // A place close to an end of its own line is taken as the corner itself, so with a
            // junction found the distance ratio is not considered.
            const bool awayFromEnds = !near.IsNearLineEnd(true, b, kTouch) && !near.IsNearLineEnd(false, b, kTouch);
            if (k == candidates.size() ||
                (awayFromEnds && IsFarBeyond(candidates[j].distance, candidates[k].distance))) {
                // The two scans filter their candidates differently, so the
                // break scan may have left this one without a break: no pair.
                float onBreak = 0.0f;
                // The pair takes the vertex's parameter rather than the measured one, so that it
                // names a place where the line is really broken.
                if (near.FindNearestLineVertex(b, kTouch, onBreak))
                    AddPair(pattern, end, VirtualSeamPoint(near.owner, near.line, onBreak), true);
            } else {
                // At a corner the line end is tied to both lines that meet there, each at its own
                // joint end, 0 for a start and 1 for an end. The two pairs together bring all
                // three lines to one vertex.
                const LineEdge& other = edges[candidates[k].edge];
                AddPair(pattern, end,
                        VirtualSeamPoint(near.owner, near.line, near.StartsAtJoint(other, b) ? 0.0f : 1.0f), true);
                AddPair(pattern, end,
                        VirtualSeamPoint(other.owner, other.line,
                                         other.StartsAtJoint(near, candidates[k].parameter) ? 0.0f : 1.0f),
                        true);
            }
            MarkShape(edges, candidates, j);
        }
    });
}

// visit(q, c) once for every pair of pieces that may meet: not both on the
// boundary, boxes overlapping, lines neither the same nor sharing an end.
template <class Visit>
void ForEachMeetingPair(std::vector<LineEdge>& edges, const EdgeVoxel& grid, Visit visit)
{
    // The marks of an earlier scan would make pairs look visited, so each walk starts from -1.
    for (LineEdge& edge : edges)
        edge.iVisit = -1;
    grid.ForEachLaterEdgeInCells(edges, [&](LineEdge& first, LineEdge& second, size_t q) {
        // Two pieces that share several cells come up once per cell. After piece 7 has met piece 3
        // it carries the mark 3 and is skipped for the rest of that round, but piece 4 can still
        // meet it, since 3 < 4. The mark is set before the box test, so a rejected pair is not
        // tested again either.
        if ((first.bOutline && second.bOutline) || second.iVisit >= static_cast<int32_t>(q))
            return true;
        second.iVisit = static_cast<int32_t>(q);
        if (first.line && second.line && BoxesOverlap(first, second) && !first.SharesLineEndWith(second))
            visit(first, second);
        return true;
    });
}

void AddCrossings(Pattern& pattern, std::vector<LineEdge>& edges, const EdgeVoxel& grid)
{
    constexpr float kReach = kJunctionReach + kCoincident;
    ForEachMeetingPair(edges, grid, [&](LineEdge& q, LineEdge& c) {
        float s = 0.0f;
        float t = 0.0f;
        if (!SegmentSegmentIntersectParams2D(q.v2Start, q.v2End, c.v2Start, c.v2End, s, t))
            return;
        const float onQ = LineParameter(q, s);
        const float onC = LineParameter(c, t);
        // A crossing near a vertex of either line is left alone, which covers places the end scans
        // have handled as well as earlier crossings.
        if (q.IsNearLineVertex(onQ, kReach) || c.IsNearLineVertex(onC, kReach))
            return;
        // Both breaks are added at once so that the following crossings see them in the vertex
        // test above.
        q.AddLineVertexParameter(onQ);
        c.AddLineVertexParameter(onC);
        AddPair(pattern, VirtualSeamPoint(q.owner, q.line, onQ), VirtualSeamPoint(c.owner, c.line, onC), false);
    });
}

void AddSamplePoints(Pattern& pattern, std::vector<LineEdge>& edges, const EdgeVoxel& grid)
{
    // Sample contacts are kept a mesh edge length away from existing vertices, not just the touch
    // distance, because a curve running along another line can offer many of them.
    const float tolerance = pattern.GetEdgeLength();
    ForEachMeetingPair(edges, grid, [&](LineEdge& q, LineEdge& c) {
        // Two straight lines have no inner samples, and AddCrossings has dealt with them.
        if (q.line->GetType() == 0 && c.line->GetType() == 0)
            return;
        // S, an inner sample of piece own, against the other piece.
        const auto test = [&](LineEdge& own, bool atStart, LineEdge& other) {
            // Real line ends belong to the end scans.
            if (atStart ? own.bStartIsLineStart : own.bEndIsLineEnd)
                return;
            const vec2 s = atStart ? own.v2Start : own.v2End;
            if (!(PointSegmentDistance2D(other.v2Start, other.v2End, s) <= kTouch))
                return;
            float t = 0.0f;
            const vec2 closest = ClosestPointOnSegment2D(other.v2Start, other.v2End, s, t);
            const float toS = Distance(s, closest);
            // Keeps only the sample nearest to the contact. For a piece start with neighbours at
            // 0.4 and 0.3 from the closest place, a distance of 0.2 passes. A tie with the sample
            // before it fails and a tie with the one after it passes, so two equal neighbours do
            // not both count.
            if (own.iId > 0) {
                const LineEdge& previous = edges[static_cast<size_t>(own.iId - 1)];
                // The piece before this one in the vector may be the last of another line, so the
                // line and the shared sample point are checked first.
                if (previous.line == own.line && previous.endPoint == own.startPoint &&
                    !(Distance(previous.v2Start, closest) > toS))
                    return;
            }
            if (atStart && Distance(own.v2End, closest) < toS)
                return;
            const float onOwn = atStart ? own.fStartParam : own.fEndParam;
            const float onOther = LineParameter(other, t);
            if (own.IsNearLineVertex(onOwn, tolerance) || other.IsNearLineVertex(onOther, tolerance))
                return;
            own.AddLineVertexParameter(onOwn);
            other.AddLineVertexParameter(onOther);
            // The pair lists q's side first, whichever piece the sample came from.
            const bool ownIsQ = &own == &q;
            AddPair(pattern, VirtualSeamPoint(q.owner, q.line, ownIsQ ? onOwn : onOther),
                    VirtualSeamPoint(c.owner, c.line, ownIsQ ? onOther : onOwn), false);
        };
        // The order matters: a break added by one test is a vertex for the next, so a later sample
        // within the tolerance is dropped.
        test(c, true, q);
        test(c, false, q);
        test(q, true, c);
        test(q, false, c);
    });
}

} // namespace

// Rebuilds the breaks and pairs of the given patterns in three passes: clear all, enter the seam
// ends, then scan each pattern by itself. The clearing must be complete before the seams are
// entered, because one seam pair can reach lines of two patterns and a later clearing would wipe
// its breaks.
void PatternEditor::BuildVirtualSeamPoints(const std::vector<Pattern*>& patterns,
                                           const std::vector<SeamLinePairGroup*>& groups)
{
    for (Pattern* pattern : patterns) {
        if (pattern)
            ClearBreaks(*pattern);
    }
    for (SeamLinePairGroup* group : groups) {
        if (!group)
            continue;
        for (SeamLinePair* pair : group->GetSeamLinePairs()) {
            for (int side = 0; side < 2; ++side) {
                const SeamLine& seam = pair->GetSide(side);
                // Both ends of a sewn span become breaks before any scan runs, so the scans find
                // them as vertices and tie to them instead of adding another break close by.
                if (Line* line = seam.GetStartLine())
                    line->GetVirtualSeamParameters().push_back(seam.GetStartRatio());
                if (Line* line = seam.GetEndLine())
                    line->GetVirtualSeamParameters().push_back(seam.GetEndRatio());
            }
        }
    }
    for (Pattern* pattern : patterns) {
        if (!pattern)
            continue;
        std::vector<LineEdge> edges = BuildEdges(*pattern);
        if (edges.empty())
            continue;
        EdgeVoxel grid;
        BuildGrid(edges, grid);
        // The end scans come first so that line ends take precedence; crossings and then curve
        // samples fill in only where no vertex is near yet.
        AddEndBreaks(edges, grid);
        AddEndPairs(*pattern, edges, grid);
        AddCrossings(*pattern, edges, grid);
        AddSamplePoints(*pattern, edges, grid);
    }
}

// Each pattern first computes its own counts; only then can the segment sets even them out, since
// sewn segments may lie on different patterns.
void PatternEditor::DistributeSegmentPoints(const std::vector<Pattern*>& patterns)
{
    for (Pattern* pattern : patterns) {
        if (pattern)
            pattern->ComputeSegmentPointCounts();
    }
    // Sewn segments are meshed alike only with equal counts.
    for (SegmentSet* set : segmentSets) {
        if (set && !set->IsEmpty())
            set->EqualiseMeshPointCounts();
    }
}

} // namespace Quilvane
