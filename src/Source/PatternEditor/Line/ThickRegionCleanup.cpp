/*
 * Cleans up the chain of offset edges that forms the side of a band along an outline. Edges refer
 * to shared vertices by index, so each pass rewires indices or swaps edges in the owning list and
 * leaves old vertices in place. The passes drop edges that vanish under the offset, merge very
 * short ones, split at self-crossings, remove pieces too close to the outline and round the
 * corners. Normals tell which side of an edge the band lies on, so every pass that moves an end
 * derives the normal again toward the old side. RemoveEdgesNearOutline must fill the curve grids
 * before IsClearOfOutline can use them.
 */
#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "Simulation/Base/VectorMath.h"
#include "Source/Common/KqAssert.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/LineList.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Line/ThickParametricLine.h"
#include "Source/PatternEditor/Line/ThickRegion.h"
#include "Source/PatternEditor/Line/ThickRegionGeometry.h"
#include "Source/PatternEditor/Mesh/EdgeVoxel.h"
#include "Source/PatternEditor/Shape/Shape2D.h"

namespace Quilvane {

using namespace ThickRegionDetail;

namespace {

// Serves twice: edges shorter than this are merged, and the same amount is taken off the clearance
// before testing an edge against the outline.
constexpr float kShortEdge = 0.1f;
// RoundCorners bridges two consecutive edges only when their ends lie farther apart than this.
constexpr float kGap = 1.0f;
// The share of the shorter neighbouring edge that a rounded corner may use up, so that each edge
// keeps some length.
constexpr float kFilletLimit = 0.9f;

vec2 PositionOf(const ThickRegionVertexList& points, int32_t index)
{
    return points[static_cast<size_t>(index)]->position;
}

// The outline lines the thick line spans, from its start line to its end
// line in its direction; every line for a whole loop or when neither end
// line lies on the shape.
std::vector<Line*> SpannedOutlineLines(const ThickParametricLine* line)
{
    // A missing line or shape gives an empty list, so callers simply find nothing to test.
    std::vector<Line*> out;
    const Shape2D* shape = line != nullptr ? line->GetShape() : nullptr;
    if (shape == nullptr)
        return out;
    const LineList& lines = shape->GetLineList();
    const int count = static_cast<int>(lines.size());
    const int start = lines.IndexOf(line->GetStartLine());
    const int end = lines.IndexOf(line->GetEndLine());
    // Without a start on the shape there is nowhere to begin the walk, so all lines are taken. A
    // start without an end is still walked, until the lines run out.
    if (line->IsWholeLoop(false) || (start < 0 && end < 0) || start < 0) {
        out.assign(lines.begin(), lines.end());
        return out;
    }
    const bool closed = lines.IsClosed();
    const int step = line->GetDirection() ? 1 : -1;
    int i = start;
    // The visit count bounds the walk, since an end line that is not on the shape never matches.
    // On a closed shape of 4 lines, from 3 to 1 in forward direction, the result is 3, 0, 1.
    for (int visited = 0; visited < count; ++visited) {
        out.push_back(lines[static_cast<size_t>(i)]);
        if (i == end)
            break;
        i += step;
        if (i < 0 || i >= count) {
            if (!closed)
                break;
            // Adding count first keeps the remainder positive: a backward step from 0 gives -1,
            // which becomes count - 1.
            i = (i + count) % count;
        }
    }
    return out;
}

// The clearance of the band from its outline lines.
float OutlineClearance(const ThickRegion& region)
{
    // An outer seam allowance takes its clearance from its own width. Other bands use the offset,
    // whose sign the callers drop with fabs.
    if (region.IsOuterSeamAllowance()) {
        const float* width = region.GetOwnedWidth();
        return width != nullptr ? *width : 0.0f;
    }
    return region.GetOffset();
}

} // namespace

// Makes the normal perpendicular to the edge as its vertices stand now, choosing the side that
// direction points to. For an edge from (0,0) to (2,0) the candidate is (0,1); a direction of
// (0,-1) flips it to (0,-1). At a dot product of zero the left-hand candidate stays. Call it after
// changing startIndex or endIndex, because it reads both positions.
void ThickRegion::SetEdgeNormalToward(ThickRegionEdge& edge, const vec2& direction) const
{
    const vec2 d = Unit(direction);
    const vec2 s = vertices[edge.startIndex]->position;
    const vec2 e = vertices[edge.endIndex]->position;
    vec2 n = Unit(vec2(-(e.y - s.y), e.x - s.x));
    if (Dot(n, d) < 0.0f)
        n = -n;
    edge.normal = n;
}

// Finds edges that shrink to nothing when the chain is moved by offset, and deletes them. Each end
// travels along the averaged normal of the two edges meeting there; if the two paths cross, the
// edge has turned inside out before reaching the offset. The neighbours are not joined up again
// here, so the chain may have gaps afterwards.
void ThickRegion::RemoveCollapsingEdges(ThickRegionEdgeList& sourceEdges, ThickRegionVertexList& sourcePoints,
                                        float offset)
{
    if (sourceEdges.size() < 2)
        return;
    const bool loop = IsWholeLoop();
    // All edges are judged against the untouched chain, so removing one does not change the
    // normals used for the next.
    const std::vector<ThickRegionEdge*> list(sourceEdges.begin(), sourceEdges.end());
    const size_t n = list.size();
    std::vector<bool> marked(n, false);
    for (size_t i = 0; i < n; ++i) {
        // At the end of an open chain the missing neighbour counts as zero, so that end moves
        // straight along the edge's own normal.
        vec2 before(0.0f, 0.0f);
        vec2 after(0.0f, 0.0f);
        if (i > 0)
            before = list[i - 1]->normal;
        else if (loop)
            before = list[n - 1]->normal;
        if (i + 1 < n)
            after = list[i + 1]->normal;
        else if (loop)
            after = list[0]->normal;
        const vec2 ns = Unit(before + list[i]->normal);
        const vec2 ne = Unit(list[i]->normal + after);
        const vec2 s = PositionOf(sourcePoints, list[i]->startIndex);
        const vec2 e = PositionOf(sourcePoints, list[i]->endIndex);
        vec2 crossing;
        // Example: an edge from (0,0) to (1,0) with normal (0,1), between normals (1,0) and
        // (-1,0), has ends moving diagonally toward each other. With offset 1 the paths cross at
        // (0.5,0.5) and the edge goes; with offset 0.5 they stop short of each other and it stays.
        if (SegmentSegmentIntersection2D(s, s + ns * offset, e, e + ne * offset, crossing))
            marked[i] = true;
    }
    // Walking from the back keeps the iterator in step with k: erase returns the element after the
    // removed one, and the next decrement lands on the edge before it.
    auto it = sourceEdges.end();
    for (size_t k = n; k-- > 0;) {
        --it;
        if (marked[k]) {
            delete *it;
            it = sourceEdges.erase(it);
        }
    }
}

// Removes edges shorter than 0.1 by stretching the neighbours over the hole, so the chain stays
// connected. At least one edge is kept, and the last edge of an open chain is not merged. Normals
// of stretched neighbours are derived again, as their direction changes slightly.
void ThickRegion::MergeShortEdges()
{
    const bool loop = IsWholeLoop();
    auto it = edges.begin();
    while (it != edges.end() && edges.size() > 1) {
        const auto next = std::next(it);
        if (!loop && next == edges.end())
            break;
        ThickRegionEdge* edge = *it;
        const vec2 s = vertices[edge->startIndex]->position;
        const vec2 e = vertices[edge->endIndex]->position;
        // Written as a negation so that a distance that is not a number counts as long enough and
        // the edge is left alone.
        if (!(Distance(s, e) < kShortEdge)) {
            ++it;
            continue;
        }
        // In a loop the first and last edges are neighbours. In an open chain the first edge has
        // no edge before it, which the first branch below handles.
        ThickRegionEdge* before = it != edges.begin() ? *std::prev(it) : (loop ? edges.back() : nullptr);
        ThickRegionEdge* after = next != edges.end() ? *next : (loop ? edges.front() : nullptr);
        // Attached by the shared vertex, or by a vertex at the same place.
        auto same = [this](int32_t a, int32_t b) {
            return a == b || Distance(vertices[a]->position, vertices[b]->position) <= kCoincident;
        };
        const bool beforeAttached = before != nullptr && same(before->endIndex, edge->startIndex);
        const bool afterAttached = after != nullptr && same(after->startIndex, edge->endIndex);
        // The old normals are kept as side references, since the new ones can only be computed
        // after the ends have moved.
        const vec2 beforeNormal = before != nullptr ? before->normal : vec2(0.0f, 0.0f);
        const vec2 afterNormal = after != nullptr ? after->normal : vec2(0.0f, 0.0f);
        ThickRegionEdge* changedBefore = nullptr;
        ThickRegionEdge* changedAfter = nullptr;
        // At the open start, the next edge takes over the start vertex, so the chain still begins
        // at the same place.
        if (before == nullptr) {
            after->startIndex = edge->startIndex;
            changedAfter = after;
        } else if (beforeAttached && afterAttached) {
            // With both neighbours attached they meet halfway: ends at (0,0) and (0.08,0) give a
            // joint at (0.04,0), so neither side takes the whole shift.
            const int32_t middle = FindOrAddVertex((s + e) * 0.5f, vertices)->index;
            before->endIndex = middle;
            after->startIndex = middle;
            changedBefore = before;
            changedAfter = after;
        } else if (beforeAttached) {
            // Only the edge before is attached, so it reaches to the far end of the removed edge
            // and the end on the detached side stays where it was.
            before->endIndex = edge->endIndex;
            changedBefore = before;
        } else if (afterAttached) {
            after->startIndex = edge->startIndex;
            changedAfter = after;
        } else {
            // A chain broken here was made by a builder, not by the user.
            KQ_ASSERT(false);
            ++it;
            continue;
        }
        if (changedBefore != nullptr)
            SetEdgeNormalToward(*changedBefore, beforeNormal);
        if (changedAfter != nullptr)
            SetEdgeNormalToward(*changedAfter, afterNormal);
        delete edge;
        // The iterator now stands on the following edge, which is measured with its new start and
        // may be merged in turn.
        it = edges.erase(it);
    }
}

// Cuts edges wherever the chain crosses or touches itself, so that later steps can judge each
// piece by itself. A grid limits the pairs to compare. Cut points are first gathered per edge and
// applied only at the end, because the search relies on list positions and bounds staying as they
// were.
void ThickRegion::SplitAtSelfIntersections()
{
    const size_t n = edges.size();
    // Fewer than three edges hold no pair that is two positions apart, and closer pairs are not
    // compared.
    if (n < 3)
        return;
    const std::vector<ThickRegionEdge*> list(edges.begin(), edges.end());
    std::vector<vec2> minima;
    std::vector<vec2> maxima;
    const float cellSize = CollectEdgeBounds(minima, maxima, 0.50001f);
    KQ_ASSERT(minima.size() == n && maxima.size() == n);
    EdgeVoxel grid;
    grid.Init(static_cast<int>(std::min<size_t>(2 * n, INT32_MAX)), 10);
    grid.SetCellSize(cellSize);
    grid.InsertBoxes(static_cast<uint32_t>(n), minima.data(), maxima.data());

    // One list of cut points per original edge, indexed like list. Duplicates and disorder are
    // fine here, as SplitEdgeAtPoints sorts the points and drops repeats.
    std::vector<std::vector<vec2>> splits(n);
    auto near = [](const vec2& a, const vec2& b) { return Distance(a, b) <= kCoincident; };
    auto onSegment = [](const vec2& p, const vec2& a, const vec2& b) {
        return PointSegmentDistance2D(a, b, p) <= kCoincident;
    };
    // Splits edge `target`, from a to b, at the ends of another edge that lie on it.
    auto splitAtEndsOn = [&](size_t target, ThickRegionVertex* start, ThickRegionVertex* end, const vec2& a,
                             const vec2& b) {
        // Both ends are tested before anything is returned, since an edge lying along the target
        // can touch it with both.
        const bool startOn = onSegment(start->position, a, b);
        const bool endOn = onSegment(end->position, a, b);
        if (startOn) {
            splits[target].push_back(start->position);
            start->flag = 1;
        }
        if (endOn) {
            splits[target].push_back(end->position);
            end->flag = 1;
        }
        return startOn || endOn;
    };
    for (size_t i = 0; i < n; ++i) {
        ThickRegionVertex* vs = vertices[list[i]->startIndex];
        ThickRegionVertex* ve = vertices[list[i]->endIndex];
        int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        grid.GetCellCoordinates(minima[i], x0, y0);
        grid.GetCellCoordinates(maxima[i], x1, y1);
        // An edge spans several cells, and different cells may share a bucket, so the same
        // candidate can turn up repeatedly.
        std::unordered_set<uint32_t> seen;
        for (int32_t cx = x0; cx <= x1; ++cx) {
            for (int32_t cy = y0; cy <= y1; ++cy) {
                const uint32_t bucket = grid.GetBucketIndex(cx, cy);
                const uint32_t* entries = grid.GetBucket(bucket);
                const uint32_t count = grid.GetBucketSize(bucket);
                for (uint32_t k = 0; k < count; ++k) {
                    const uint32_t j = entries[k];
                    // Skips the edge itself and its direct neighbours, which share a vertex by
                    // design. The first and last edge of a loop pass this test and are caught by
                    // the shared-end test below.
                    if (j >= n || (j > i ? j - i : i - j) < 2 || !seen.insert(j).second)
                        continue;
                    ThickRegionVertex* ws = vertices[list[j]->startIndex];
                    ThickRegionVertex* we = vertices[list[j]->endIndex];
                    const vec2 s = vs->position, e = ve->position, s2 = ws->position, e2 = we->position;
                    if (near(s, s2) || near(s, e2) || near(e, s2) || near(e, e2)) {
                        // Edges that only meet at a point stay whole.
                        if (near(s, s2))
                            vs->flag = ws->flag = 1;
                        if (near(s, e2))
                            vs->flag = we->flag = 1;
                        if (near(e, s2))
                            ve->flag = ws->flag = 1;
                        if (near(e, e2))
                            ve->flag = we->flag = 1;
                        continue;
                    }
                    // An edge touching the other with an end splits the other there.
                    if (splitAtEndsOn(j, vs, ve, s2, e2) || splitAtEndsOn(i, ws, we, s, e))
                        continue;
                    vec2 crossing;
                    // Only edge i receives the crossing. When the outer loop reaches j, the same
                    // pair comes up with the roles swapped and j gets its own cut.
                    if (SegmentSegmentIntersection2D(s, e, s2, e2, crossing))
                        splits[i].push_back(crossing);
                }
            }
        }
    }
    // SplitEdgeAtPoints leaves the iterator on the last piece of the edge, so one increment
    // reaches the next original edge and k stays aligned with it.
    size_t k = 0;
    for (auto it = edges.begin(); it != edges.end() && k < n; ++it, ++k)
        SplitEdgeAtPoints(splits[k], it);
}

// Replaces one edge by a run of pieces through the given points, each with the same normal and
// outline line. Points at 7 and 3 on an edge of length 10 are sorted to 3, 7 and give pieces 0-3,
// 3-7 and 7-10. The old edge is deleted, and position ends on the last piece, as the old iterator
// is no longer valid.
void ThickRegion::SplitEdgeAtPoints(const std::vector<vec2>& points, ThickRegionEdgeList::iterator& position)
{
    if (points.empty() || position == edges.end())
        return;
    ThickRegionEdge* edge = *position;
    const vec2 start = vertices[edge->startIndex]->position;
    std::vector<std::pair<float, vec2>> sorted;
    sorted.reserve(points.size());
    for (const vec2& p : points)
        sorted.emplace_back(Distance(start, p), p);
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

    // Every piece is inserted before this same iterator, which puts them in order. It needs a list
    // whose iterators survive insertion.
    auto where = edges.erase(position);
    ThickRegionEdgeList::iterator last = edges.end();
    int32_t previous = edge->startIndex;
    bool first = true;
    float previousDistance = 0.0f;
    for (const auto& [distance, p] : sorted) {
        if (!first && distance == previousDistance)
            continue;
        first = false;
        previousDistance = distance;
        ThickRegionVertex* vertex = FindOrAddVertex(p, vertices);
        // A point that resolves to the previous vertex, such as one at the start, would give an
        // edge of no length.
        if (vertex->index == previous)
            continue;
        vertex->flag = 1;
        last = edges.insert(where, new ThickRegionEdge(previous, vertex->index, edge->normal, edge->outlineLine));
        previous = vertex->index;
    }
    // If the last cut already is the end vertex, no closing piece is needed.
    if (previous != edge->endIndex)
        last = edges.insert(where, new ThickRegionEdge(previous, edge->endIndex, edge->normal, edge->outlineLine));
    // No piece was made, which happens when start and end are one vertex. The edge is put back so
    // that position still refers to a valid element.
    if (last == edges.end())
        last =
            edges.insert(where, new ThickRegionEdge(edge->startIndex, edge->endIndex, edge->normal, edge->outlineLine));
    delete edge;
    position = last;
}

// Deletes the edges that come closer to the outline than the band's clearance allows, as happens
// where the offset folds back in tight bends. Corner edges are exempt. Nothing reconnects the
// chain here.
void ThickRegion::RemoveEdgesNearOutline()
{
    const float d = OutlineClearance(*this);
    // Nothing can come closer than a clearance of 0.1 or less.
    if (!std::isfinite(d) || std::fabs(d) - kShortEdge <= 0.0f || line == nullptr || line->GetShape() == nullptr)
        return;
    const mat3 world = line->GetShape()->GetWorldMatrix();
    // The grids are built once, before the edges are walked, because every call of
    // IsClearOfOutline looks them up. Lines of type 0 are tested by their two end points and need
    // none.
    for (Line* outline : SpannedOutlineLines(line)) {
        if (outline != nullptr && outline->GetType() != 0)
            outline->BuildEdgeGrid(2.0f * std::fabs(d), world);
    }
    for (auto it = edges.begin(); it != edges.end();) {
        ThickRegionEdge* edge = *it;
        if (!edge->isCornerEdge &&
            !IsClearOfOutline(vertices[edge->startIndex]->position, vertices[edge->endIndex]->position)) {
            delete edge;
            it = edges.erase(it);
        } else {
            ++it;
        }
    }
}

// Tells whether the segment from p to q, in world coordinates, keeps its distance from all spanned
// outline lines. With a clearance of 3 the limit is 2.9, so an edge lying right at the clearance
// passes despite rounding. Without a usable limit or shape it answers true, which makes the caller
// keep the edge.
bool ThickRegion::IsClearOfOutline(const vec2& p, const vec2& q) const
{
    const float f = std::fabs(OutlineClearance(*this)) - kShortEdge;
    if (!(f > 0.0f) || line == nullptr || line->GetShape() == nullptr)
        return true;
    const mat3 world = line->GetShape()->GetWorldMatrix();
    for (const Line* outline : SpannedOutlineLines(line)) {
        if (outline == nullptr)
            continue;
        if (outline->GetType() == 0) {
            if (outline->GetStartPoint() == nullptr || outline->GetEndPoint() == nullptr)
                continue;
            // Outline points are stored in shape coordinates and must be mapped before they are
            // compared with the band.
            const vec2 a = Map(world, outline->GetStartPoint()->GetPosition2D());
            const vec2 b = Map(world, outline->GetEndPoint()->GetPosition2D());
            if (SegmentDistance2D(p, q, a, b) < f)
                return false;
            continue;
        }
        const std::vector<Point*>& samples = outline->GetCurvePoints();
        if (samples.size() < 2)
            continue;
        // Piece k runs from sample k to k + 1, so k must stay below the number of samples minus
        // one.
        auto pieceIsNear = [&](uint32_t k) {
            const vec2 a = Map(world, samples[k]->GetPosition2D());
            const vec2 b = Map(world, samples[k + 1]->GetPosition2D());
            return SegmentDistance2D(p, q, a, b) < f;
        };
        const EdgeVoxel& grid = outline->GetEdgeGrid();
        const uint32_t pieces = static_cast<uint32_t>(samples.size() - 1);
        // With no grid built for this curve, every piece is tested; the answer is the same, only
        // slower.
        if (grid.GetBucketCount() == 0) {
            for (uint32_t k = 0; k < pieces; ++k) {
                if (pieceIsNear(k))
                    return false;
            }
            continue;
        }
        int32_t px = 0, py = 0, qx = 0, qy = 0;
        grid.GetCellCoordinates(p, px, py);
        grid.GetCellCoordinates(q, qx, qy);
        std::unordered_set<uint32_t> seen;
        // The range is one cell wider on each side, because a piece can be too near without
        // sharing a cell with the segment.
        for (int32_t cx = std::min(px, qx) - 1; cx <= std::max(px, qx) + 1; ++cx) {
            for (int32_t cy = std::min(py, qy) - 1; cy <= std::max(py, qy) + 1; ++cy) {
                const uint32_t bucket = grid.GetBucketIndex(cx, cy);
                const uint32_t* entries = grid.GetBucket(bucket);
                const uint32_t count = grid.GetBucketSize(bucket);
                for (uint32_t k = 0; k < count; ++k) {
                    const uint32_t piece = entries[k];
                    // The bound also protects the read of sample piece + 1. The set stops a piece
                    // from being measured again when it is listed in several cells.
                    if (piece >= pieces || !seen.insert(piece).second)
                        continue;
                    if (pieceIsNear(piece))
                        return false;
                }
            }
        }
    }
    return true;
}

// Replaces sharp corners of curved stitches by arcs of four short edges, then closes the wider
// gaps that are left. In a loop the corner between the last and first edge is treated as well.
void ThickRegion::RoundCorners()
{
    if ((kind != ThickRegionKind::Stitch && kind != ThickRegionKind::StitchNormalMap) || line == nullptr ||
        !line->GetCurved() || edges.size() < 2)
        return;
    const bool loop = IsWholeLoop();
    const float radius = CurveRadius(line);
    const float almostStraight = std::cos(170.0f * static_cast<float>(M_PI) / 180.0f);
    auto lineOf = [](const ThickRegionEdge* a, const ThickRegionEdge* b) {
        return a->outlineLine == b->outlineLine ? a->outlineLine : nullptr;
    };

    for (auto it = edges.begin(); it != edges.end(); ++it) {
        auto next = std::next(it);
        if (next == edges.end()) {
            if (!loop)
                break;
            next = edges.begin();
        }
        ThickRegionEdge* a = *it;
        ThickRegionEdge* b = *next;
        if (a == b)
            break;
        const vec2 as = vertices[a->startIndex]->position, ae = vertices[a->endIndex]->position;
        const vec2 bs = vertices[b->startIndex]->position, be = vertices[b->endIndex]->position;
        const vec2 da = Unit(ae - as);
        const vec2 db = Unit(be - bs);
        const float c = Dot(db, -da);
        // Here c is the cosine of the angle between the edges seen from the corner: -1 is straight
        // on, 0 a right angle. Bends of ten degrees or less are skipped.
        if (c <= almostStraight)
            continue;
        // The square root is the tangent of half the corner angle, so t is how far the arc starts
        // from the corner. A right angle gives t = radius; 60 degrees gives c = 0.5 and about 1.73
        // times the radius.
        float t = radius / std::sqrt((1.0f - c) / (1.0f + c));
        // Lengths are read from the current vertices, so an edge already trimmed at its other
        // corner offers only what is left of it. This also bounds an infinite t.
        t = std::min(t, kFilletLimit * std::min(Distance(as, ae), Distance(bs, be)));
        if (!std::isfinite(t) || !(t > 0.0f))
            continue;
        const vec2 p1 = ae - da * t;
        const vec2 p2 = bs + db * t;
        vec2 centre;
        if (!LineLineIntersection2D(p1, p1 + a->normal, p2, p2 + b->normal, centre)) {
            // The corner keeps its mitre.
            WarnOncePerCommand("ThickRegion::RoundCorners",
                               QStringLiteral("Stitch might appear in wrong shape around the corners of patterns. "
                                              "Please adjust the offset value of the Stitch Style."));
            continue;
        }
        const float r = std::max(Distance(p1, centre), Distance(p2, centre));
        vec2 bisector = a->normal + b->normal;
        // The arc must bulge away from its centre. If the centre lies ahead along both normals,
        // their sum points toward it and is reversed. For edges along +x then +y with normals
        // (0,1) and (-1,0), radius 1 and corner (0,0), the centre is (-1,1) and the arc's middle
        // lands at (-0.29,0.29).
        if (std::fabs(Cross(a->normal, b->normal)) > 0.001f) {
            float lambda = 0.0f;
            float mu = 0.0f;
            if (LineLineIntersectParams2D(p1, p1 + a->normal, p2, p2 + b->normal, lambda, mu) && lambda > 0.0f &&
                mu > 0.0f)
                bisector = -bisector;
        }
        bisector = Unit(bisector);
        const vec2 u1 = Unit(p1 - centre);
        const vec2 u2 = Unit(p2 - centre);
        // Adding a unit end direction to the unit bisector halves the angle between them, so the
        // five points lie at even angular steps. The outer two are the exact trim points, which
        // keeps the arc joined to both edges.
        const vec2 arc[5] = {p1, centre + Unit(u1 + bisector) * r, centre + bisector * r,
                             centre + Unit(u2 + bisector) * r, p2};
        int32_t index[5];
        for (int k = 0; k < 5; ++k)
            index[k] = FindOrAddVertex(arc[k], vertices)->index;
        // Both edges now stop at the arc. Their normals stay valid because they were only
        // shortened along their own direction.
        a->endIndex = index[0];
        b->startIndex = index[4];
        Line* onLine = lineOf(a, b);
        const vec2 toward = a->normal + b->normal;
        // At the wrap from last to first edge the arc belongs at the end of the list, not before
        // the first edge.
        auto where = next == edges.begin() ? edges.end() : next;
        for (int k = 0; k < 4; ++k) {
            auto* edge = new ThickRegionEdge(index[k], index[k + 1], onLine);
            SetEdgeNormalToward(*edge, toward);
            edges.insert(where, edge);
        }
        // The walk goes on with b.
        if (next == edges.begin())
            break;
        // Standing on the last arc edge makes the loop's increment land on b; otherwise the new
        // arc edges would be treated as corners themselves.
        it = std::prev(next);
    }

    // The second pass adds a straight edge wherever consecutive edges are still more than 1.0
    // apart, for example after pieces near the outline were removed.
    for (auto it = edges.begin(); it != edges.end(); ++it) {
        auto next = std::next(it);
        if (next == edges.end()) {
            if (!loop)
                break;
            next = edges.begin();
        }
        ThickRegionEdge* a = *it;
        ThickRegionEdge* b = *next;
        if (a == b)
            break;
        if (Distance(vertices[a->endIndex]->position, vertices[b->startIndex]->position) > kGap) {
            auto* edge = new ThickRegionEdge(a->endIndex, b->startIndex, lineOf(a, b));
            SetEdgeNormalToward(*edge, a->normal + b->normal);
            auto where = next == edges.begin() ? edges.end() : next;
            it = edges.insert(where, edge);
            if (next == edges.begin())
                break;
        }
    }
}

// Appends the four corners of the stitch rectangle over the segment from a to b, without clearing
// the list. With width 2 and n = (0,1), side 0 reaches from -1 to +1 around the line, side 1 from
// 0 to 2, side 2 from 0 to -2, and sides 3 and 4 from 0 to 1. Any other side adds nothing.
void ThickRegion::MakeStitchQuad(const vec2& a, const vec2& b, const vec2& n, std::vector<vec2>& corners) const
{
    const float w = GetWidth();
    switch (side) {
    case 0: corners.insert(corners.end(), {a - n * (w / 2), a + n * (w / 2), b + n * (w / 2), b - n * (w / 2)}); break;
    case 1: corners.insert(corners.end(), {a, a + n * w, b + n * w, b}); break;
    case 2: corners.insert(corners.end(), {a, a - n * w, b - n * w, b}); break;
    case 3:
    case 4: corners.insert(corners.end(), {a, a + n * (w / 2), b + n * (w / 2), b}); break;
    default: break;
    }
}

} // namespace Quilvane
