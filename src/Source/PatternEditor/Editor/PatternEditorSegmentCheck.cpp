// The last check of a pattern's segment graph before it is meshed: a broken
// boundary refuses the pattern, internal lines are joined to what they end
// on or cross.

#include <cmath>
#include <unordered_set>
#include <vector>

#include <QCoreApplication>

#include "Simulation/Base/PlaneGeometry.h"
#include "Source/Common/KqAssert.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Line/LineList.h"
#include "Source/PatternEditor/Line/Segment.h"
#include "Source/PatternEditor/Line/SegmentEdge.h"
#include "Source/PatternEditor/Line/UBP.h"
#include "Source/PatternEditor/Mesh/EdgeVoxel.h"
#include "Source/PatternEditor/Pattern/Pattern.h"

namespace Quilvane {

namespace {

const char* const kSource = "Source/PatternEditor/PatternEditorSegmentCheck";

// An internal end this close to another piece is joined to it.
constexpr float kJoinTolerance = 0.5f;
// A boundary point this close to another boundary piece lies on it.
constexpr float kOnSegment = 0.00001f;
// A crossing this close to a vertex of a piece reuses that vertex.
constexpr float kCrossingVertex = 0.1f;

float Distance(const vec2& a, const vec2& b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

// Returns null when the edge has no place at its start, so callers have to test the result before
// using it.
UBP* StartVertex(const SegmentEdge& edge)
{
    return edge.startPlace ? edge.startPlace->GetUBP() : nullptr;
}

UBP* EndVertex(const SegmentEdge& edge)
{
    return edge.endPlace ? edge.endPlace->GetUBP() : nullptr;
}

// An index of -1, which marks the end of an open chain, gives null, so callers can pass iPrevId
// and iNextId directly.
const SegmentEdge* EdgeAt(const std::vector<SegmentEdge>& edges, int32_t index)
{
    return index >= 0 && static_cast<size_t>(index) < edges.size() ? &edges[static_cast<size_t>(index)] : nullptr;
}

// The two vertices around one end of an edge: for its start, the previous
// edge's start and the edge's end; for its end, the edge's start and the
// next edge's end.
struct Neighbourhood {
    UBP* vertex[2] = {nullptr, nullptr};

    // A null point is never held, so two empty slots do not make two neighbourhoods look joined at
    // the end of an open chain.
    bool Holds(const UBP* point) const { return point && (point == vertex[0] || point == vertex[1]); }
    bool IsTouchedBy(const SegmentEdge& edge) const { return Holds(StartVertex(edge)) || Holds(EndVertex(edge)); }
    bool Shares(const Neighbourhood& other) const { return Holds(other.vertex[0]) || Holds(other.vertex[1]); }
};

// In a chain A, B, C, D, the edge from B to C has A and C around its start, and B and D around its
// end. The vertex at the end itself is not among them, but the edge and its direct neighbour each
// touch one of the two, which is how they are kept out of the search for near pieces.
Neighbourhood NeighbourhoodOf(const std::vector<SegmentEdge>& edges, const SegmentEdge& edge, bool atStart)
{
    Neighbourhood around;
    if (atStart) {
        const SegmentEdge* previous = EdgeAt(edges, edge.iPrevId);
        around.vertex[0] = previous ? StartVertex(*previous) : nullptr;
        around.vertex[1] = EndVertex(edge);
    } else {
        const SegmentEdge* next = EdgeAt(edges, edge.iNextId);
        around.vertex[0] = StartVertex(edge);
        around.vertex[1] = next ? EndVertex(*next) : nullptr;
    }
    return around;
}

// Outline and holes first (boundary), then the internal shapes; chains of
// closed shapes are rings.
std::vector<SegmentEdge> BuildEdges(Pattern& pattern)
{
    // The order carries meaning later on: when vertices are merged, the one of the lower edge
    // survives, so putting the outline and holes first keeps boundary vertices in place while
    // internal ones move onto them.
    std::vector<std::pair<Shape2D*, bool>> shapes{{&pattern, true}};
    for (Shape2D* inner : pattern.listInnerShape) {
        if (inner && inner->IsHole())
            shapes.emplace_back(inner, true);
    }
    for (Shape2D* inner : pattern.listInnerShape) {
        if (inner && !inner->IsHole())
            shapes.emplace_back(inner, false);
    }
    std::vector<SegmentEdge> edges;
    for (const auto& [shape, boundary] : shapes) {
        const size_t first = edges.size();
        for (Segment* segment : shape->GetSegmentList()) {
            UBPOnSegmentList& places = segment->GetPlaces();
            for (size_t k = 0; k + 1 < places.size(); ++k) {
                const auto id = static_cast<int32_t>(edges.size());
                // A segment with four places gives three edges. The ids run on across the segments
                // of a shape, so the edges on both sides of a segment joint are linked too; the
                // two outer links of the chain are corrected below.
                edges.emplace_back(places[k], places[k + 1], segment, id, id - 1, id + 1, boundary);
            }
        }
        // A shape without edges has no first or last edge to link, and indexing with first would
        // go past the end.
        if (edges.size() == first)
            continue;
        const auto firstId = static_cast<int32_t>(first);
        const auto lastId = static_cast<int32_t>(edges.size() - 1);
        const bool closed = shape->GetLineList().IsClosed();
        edges[first].iPrevId = closed ? lastId : -1;
        edges.back().iNextId = closed ? firstId : -1;
        if (!closed)
            kqAssert(!edges.empty() && edges.size() >= static_cast<size_t>(lastId), kSource, __LINE__);
    }
    return edges;
}

void BuildGrid(std::vector<SegmentEdge>& edges, EdgeVoxel& grid)
{
    // The grid stores edges by their index in the vector, so edges must not be added, removed or
    // reordered while the grid is in use.
    grid.Init(static_cast<int>(2 * edges.size()), 10);
    grid.SetCellSize(Edge::GetMeanBoxSize(edges, kJoinTolerance));
    grid.InsertSegmentEdges(
        edges, [](const SegmentEdge& edge) { return vec4(edge.fMinX, edge.fMinY, edge.fMaxX, edge.fMaxY); });
}

bool BoxHolds(const Edge& edge, const vec2& p)
{
    // The limits count as inside, so a point exactly on the rim of the box is still examined.
    return p.x >= edge.fMinX && p.x <= edge.fMaxX && p.y >= edge.fMinY && p.y <= edge.fMaxY;
}

bool BoxesOverlap(const Edge& a, const Edge& b)
{
    return a.fMinX <= b.fMaxX && b.fMinX <= a.fMaxX && a.fMinY <= b.fMaxY && b.fMinY <= a.fMaxY;
}

// The vertex of the target piece's segment at the point (within the
// tolerance), or a new one placed into that segment, becomes one vertex with
// the end's; the one of the lower edge stays the representative.
void JoinEndpointToEdge(Pattern& pattern, const vec2& point, float tolerance, std::vector<SegmentEdge>& edges,
                        size_t target, size_t current, bool atStart, bool targetPrecedes, bool currentIsBoundary)
{
    SegmentEdge& onto = edges[target];
    UBP* end = atStart ? StartVertex(edges[current]) : EndVertex(edges[current]);
    if (!end || !onto.segment)
        return;
    // With a tolerance of 0.5, a vertex of the target piece 0.3 away from the point is reused and
    // no new one is made. This avoids tiny pieces next to existing vertices.
    UBP* vertex = onto.FindNearestPoint(point, tolerance);
    if (!vertex) {
        vertex = pattern.listUBP->AddPoint(point, onto.segment->GetShape());
        UBP::PlaceBetweenNeighbours(vertex, onto.segment);
        onto.InsertPoint(vertex);
        // When a boundary end is joined to an internal piece, the vertex placed there becomes part
        // of the boundary and has to be marked as such.
        if (currentIsBoundary)
            vertex->SetOnPatternBoundary(true);
        // Merging works on representatives, so the new point is exchanged for its own before it is
        // compared with the end's vertex.
        vertex = vertex->GetRepresentative();
    }
    if (vertex == end)
        return;
    if (targetPrecedes)
        end->MergeInto(vertex);
    else
        vertex->MergeInto(end);
}

// One near piece, with the point on it closest to the end being joined. The flag says that the
// piece comes before the end's own edge in the list and thereby decides whose vertex survives the
// merge.
struct Candidate {
    size_t edge;
    vec2 closest;
    bool precedes;
};

// The near pieces of one edge end in P's bucket; false when a boundary end
// lies on another boundary piece.
bool CollectCandidates(const std::vector<SegmentEdge>& edges, const EdgeVoxel& grid, size_t i, bool atStart,
                       std::vector<Candidate>& out)
{
    const SegmentEdge& edge = edges[i];
    const vec2 p = atStart ? edge.GetStart() : edge.GetEnd();
    UBP* u = atStart ? StartVertex(edge) : EndVertex(edge);
    const Neighbourhood around = NeighbourhoodOf(edges, edge, atStart);
    return grid.ForEachEntryAt(p, edges.size(), [&](uint32_t q) {
        const SegmentEdge& other = edges[q];
        const vec2 a = other.GetStart();
        const vec2 b = other.GetEnd();
        // Two boundary pieces are never joined. They either keep their distance, or the false
        // return ends the search and refuses the pattern. Pieces touching the neighbouring
        // vertices are exempt, since they meet the point as part of the chain.
        if (edge.bOutline && other.bOutline) {
            if (!around.IsTouchedBy(other) && PointSegmentDistance2D(a, b, p) <= kOnSegment)
                return false;
            return true;
        }
        if (!BoxHolds(other, p) || around.IsTouchedBy(other))
            return true;
        // A piece that already holds the vertex needs no joining. The distance test is negated, so
        // a distance that is not a number rules the piece out too.
        if (other.ContainsPoint(u) || !(PointSegmentDistance2D(a, b, p) <= kJoinTolerance))
            return true;
        float t = 0.0f;
        const vec2 c = ClosestPointOnSegment2D(a, b, p, t);
        const bool nearStart = t < 0.5f && Distance(c, a) <= kJoinTolerance;
        const bool nearEnd = t >= 0.5f && Distance(c, b) <= kJoinTolerance;
        // The closest point is near a vertex of the other piece that is one edge away from the
        // same vertex as this end. Joining the two would fold those two edges onto each other, so
        // the piece is passed over.
        if (nearStart && NeighbourhoodOf(edges, other, true).Shares(around))
            return true;
        if (nearEnd && NeighbourhoodOf(edges, other, false).Shares(around))
            return true;
        out.push_back({q, c, q < i});
        return true;
    });
}

// Joins one end of edge i to the nearest candidate piece, or to the vertex
// where it meets another candidate when that corner is hardly farther.
void JoinEnd(Pattern& pattern, std::vector<SegmentEdge>& edges, size_t i, bool atStart,
             const std::vector<Candidate>& candidates)
{
    // The candidate list must not be empty, because its first entry is used without a test. At
    // equal distance the earlier candidate wins.
    const SegmentEdge& edge = edges[i];
    const vec2 p = atStart ? edge.GetStart() : edge.GetEnd();
    size_t nearest = 0;
    for (size_t k = 1; k < candidates.size(); ++k) {
        if (Distance(candidates[k].closest, p) < Distance(candidates[nearest].closest, p))
            nearest = k;
    }
    const float d1 = Distance(candidates[nearest].closest, p);
    const SegmentEdge& target = edges[candidates[nearest].edge];
    const vec2 own = atStart ? edge.GetStart() : edge.GetEnd();
    const vec2 far = atStart ? edge.GetEnd() : edge.GetStart();
    // The neighbour is taken by its place in the list, so it can belong to another shape. It then
    // shares no point with this edge and is dropped.
    const SegmentEdge* beside =
        atStart ? EdgeAt(edges, static_cast<int32_t>(i) - 1) : EdgeAt(edges, static_cast<int32_t>(i) + 1);
    if (beside && !beside->SharesPointWith(edge))
        beside = nullptr;
    bool corner = false;
    vec2 x(0.0f, 0.0f);
    float d2 = 0.0f;
    for (size_t k = 0; k < candidates.size() && !corner; ++k) {
        if (k == nearest || !target.SharesPointWith(edges[candidates[k].edge]))
            continue;
        const vec2 shared = target.GetSharedEndPosition(edges[candidates[k].edge]);
        const float toOwn = Distance(shared, own);
        // The corner must be nearer to this end than to the far end of the edge, and below no
        // nearer to the neighbouring edge's outer end. Otherwise another vertex of the chain would
        // be the better partner for it.
        if (toOwn > Distance(shared, far))
            continue;
        if (beside && toOwn > Distance(shared, atStart ? beside->GetStart() : beside->GetEnd()))
            continue;
        if (Distance(shared, p) > kJoinTolerance)
            continue;
        corner = true;
        x = shared;
        d2 = Distance(candidates[k].closest, p);
    }
    // The second distance belongs to the other candidate piece, not to the corner. With 0.2 to the
    // nearest piece and 0.3 to the other, the ratio is 1.5 and the corner is taken; with 0.45 it
    // is 2.25 and the closest point is used. An end lying practically on the nearest piece stays
    // there, which also keeps the division away from zero.
    const bool toCorner = corner && d1 >= kOnSegment && d2 / d1 < 2.0f;
    JoinEndpointToEdge(pattern, toCorner ? x : candidates[nearest].closest, kJoinTolerance, edges,
                       candidates[nearest].edge, i, atStart, candidates[nearest].precedes, edge.bOutline);
}

// The vertex of a piece at a crossing: an existing one within 0.1 mm, else
// a new one placed into the piece's segment.
UBP* CrossingVertex(Pattern& pattern, SegmentEdge& edge, const vec2& x)
{
    if (UBP* found = edge.FindNearestPoint(x, kCrossingVertex))
        return found;
    // The new point is made in the shape that owns the piece, then placed into its segment and
    // into the edge, so that the segment and the edge both know it.
    UBP* added = pattern.listUBP->AddPoint(x, edge.segment->GetShape());
    UBP::PlaceBetweenNeighbours(added, edge.segment);
    edge.InsertPoint(added);
    return added->GetRepresentative();
}

// False when two boundary pieces cross; crossing internal pieces get one
// shared vertex.
bool ResolveCrossings(Pattern& pattern, std::vector<SegmentEdge>& edges, const EdgeVoxel& grid)
{
    // Visit marks hold the number of the edge a piece was last tested against. They start at -1
    // because 0 is a valid edge number.
    for (SegmentEdge& edge : edges)
        edge.iVisit = -1;
    return grid.ForEachLaterEdgeInCells(edges, [&](SegmentEdge& first, SegmentEdge& second, size_t e) {
        float s = 0.0f;
        float t = 0.0f;
        if (first.bOutline && second.bOutline)
            return first.SharesPointWith(second) ||
                   !SegmentSegmentIntersectParams2D(first.GetStart(), first.GetEnd(), second.GetStart(),
                                                    second.GetEnd(), s, t);
        // Two pieces can share several grid cells. The mark lets a pair through once: piece 7 met
        // from edge 3 is marked 3, and on the next meeting 3 >= 3 skips it. Without it, a crossing
        // would be resolved again in each shared cell.
        if (!BoxesOverlap(first, second) || second.iVisit >= static_cast<int32_t>(e))
            return true;
        second.iVisit = static_cast<int32_t>(e);
        if (first.SharesPointWith(second) || !SegmentSegmentIntersectParams2D(first.GetStart(), first.GetEnd(),
                                                                              second.GetStart(), second.GetEnd(), s, t))
            return true;
        const vec2 a = first.GetStart();
        const vec2 b = first.GetEnd();
        // The crossing is computed along the first piece: from (0, 0) to (8, 4) with s at 0.25 it
        // lies at (2, 1). The same point is used for both pieces, so their vertices coincide.
        const vec2 x(a.x + s * (b.x - a.x), a.y + s * (b.y - a.y));
        UBP* kept = CrossingVertex(pattern, first, x);
        UBP* joined = CrossingVertex(pattern, second, x);
        if (joined != kept)
            joined->MergeInto(kept);
        // Testing the first piece is enough: boundary pieces precede internal ones in the list,
        // and two boundary pieces have already returned above.
        if (first.bOutline) {
            kept->SetOnPatternBoundary(true);
            joined->SetOnPatternBoundary(true);
        }
        return true;
    });
}

QString TooCloseMessage(const Pattern& pattern)
{
    return QCoreApplication::translate(
               "PatternEditor", "Pattern segments are too close. Please move them further apart from each other.") +
           QStringLiteral("Pattern Name: %1").arg(pattern.GetName());
}

QString IntersectingMessage(const Pattern& pattern)
{
    return QCoreApplication::translate(
               "PatternEditor",
               "Pattern outlines are intersecting. Please decrease the Particle Distance of the Pattern.") +
           QStringLiteral(" Pattern Name: %1").arg(pattern.GetName());
}

} // namespace

// Each pattern is handled in two passes: first the ends of its pieces are checked and joined, then
// its crossings are resolved. At the first refused pattern the message is filled and the check
// stops, with the joins made until then left in place. On success the message is not touched.
bool PatternEditor::CheckPatternSegments(const std::vector<Pattern*>& patterns, QString& message)
{
    for (Pattern* pattern : patterns) {
        if (!pattern || pattern->IsCurvedPattern() || !pattern->listUBP)
            continue;
        std::vector<SegmentEdge> edges = BuildEdges(*pattern);
        if (edges.empty())
            continue;
        EdgeVoxel grid;
        BuildGrid(edges, grid);
        // A vertex shared by several ends is looked at once.
        std::unordered_set<const UBP*> visited;
        for (size_t i = 0; i < edges.size(); ++i) {
            for (const bool atStart : {true, false}) {
                const UBP* u = atStart ? StartVertex(edges[i]) : EndVertex(edges[i]);
                if (!u || !visited.insert(u).second)
                    continue;
                std::vector<Candidate> candidates;
                if (!CollectCandidates(edges, grid, i, atStart, candidates)) {
                    message = TooCloseMessage(*pattern);
                    return false;
                }
                if (!candidates.empty())
                    JoinEnd(*pattern, edges, i, atStart, candidates);
            }
        }
        // Crossings are looked for once all ends are joined, so that the merged vertices already
        // count as shared points.
        if (!ResolveCrossings(*pattern, edges, grid)) {
            message = IntersectingMessage(*pattern);
            return false;
        }
    }
    return true;
}

} // namespace Quilvane
