/*
 * Builds the outline of an outer seam allowance as offset edge chains and reshapes the corners
 * where two outline lines meet. The region's own line is offset together with any joined
 * neighbour, in walking order, into the shared edge list; the chains are then joined, merged,
 * capped and trimmed. Edges refer to vertices by index, so moving a vertex moves every edge that
 * shares it. The two junction methods edit that list in place and hand back updated iterators,
 * because the edges they were given may have been deleted.
 */
#include <cmath>
#include <limits>

#include "Simulation/Base/VectorMath.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Line/ThickParametricLine.h"
#include "Source/PatternEditor/Line/ThickRegion.h"
#include "Source/PatternEditor/Line/ThickRegionGeometry.h"
#include "Source/PatternEditor/Shape/Shape2D.h"

namespace Quilvane {

using namespace ThickRegionDetail;

namespace {

// Types 3 to 7 bring in the neighbour's chain. Type 8 is not among them: beside a neighbour it
// stays 8 and adds nothing, without one it becomes 0.
bool IsJoinedType(int type)
{
    return type >= 3 && type <= 7;
}

// A missing point counts as the origin.
vec2 PositionOfPoint(const Point* point)
{
    return point != nullptr ? point->GetPosition2D() : vec2(0.0f, 0.0f);
}

} // namespace

void ThickRegion::BuildOuterSeamAllowance()
{
    if (line == nullptr || line->GetShape() == nullptr)
        return;
    // Cleared first, so a build that ends early leaves no caps from an earlier one.
    startCap = vec2(0.0f, 0.0f);
    endCap = vec2(0.0f, 0.0f);

    // One line's offset chain appended to the region's edges.
    auto addPart = [this](ThickParametricLine* owner, float offset) {
        if (!std::isfinite(offset))
            return;
        // The source polyline belongs to this lambda and is freed below on both paths; only the
        // offset edges stay in the region.
        ThickRegionEdgeList sourceEdges;
        ThickRegionVertexList sourcePoints;
        CollectLinePolyline(owner, sourceEdges, sourcePoints, false);
        // Edges without length go first, since they have no direction to take a normal from; the
        // offset steps then rely on those normals.
        DropDegenerateEdges(sourceEdges, sourcePoints);
        if (!sourceEdges.empty()) {
            ComputeEdgeNormals(owner, sourceEdges, sourcePoints);
            RemoveCollapsingEdges(sourceEdges, sourcePoints, offset);
            AddOffsetEdges(sourceEdges, sourcePoints, offset);
        }
        for (ThickRegionEdge* edge : sourceEdges)
            delete edge;
        for (ThickRegionVertex* point : sourcePoints)
            delete point;
    };

    // An end with a neighbour joins it (a free-end type becomes 3); an end
    // without one is free (a joined type becomes 0). Types outside 0 to 9
    // stay as they are and add nothing.
    auto settle = [&](int type, ThickParametricLine* neighbour, bool& free, bool& mirrored) {
        free = false;
        mirrored = false;
        if (neighbour != nullptr) {
            if (type >= 0 && type <= 2)
                type = 3;
            if (IsJoinedType(type))
                addPart(neighbour, SingleRegionOffset(neighbour));
        } else {
            // For example, type 5 without a neighbour becomes 0 and the end is free, while type 1
            // stays 1 and the end is not free.
            if (type >= 3 && type <= 8)
                type = 0;
            if (type == 0 || type == 2) {
                free = true;
                mirrored = type == 2;
            }
        }
        return type;
    };

    ThickParametricLine* before = StartNeighbour(line);
    ThickParametricLine* after = EndNeighbour(line);
    bool startFree = false, startType2 = false, endFree = false, endType2 = false;
    // The call order sets the edge order: settling the start adds the neighbour before, then comes
    // the line itself, then settling the end adds the neighbour after.
    const int a = settle(line->GetStartOuterSeamAllowanceType(), before, startFree, startType2);
    addPart(line, GetOffset());
    const int b = settle(line->GetEndOuterSeamAllowanceType(), after, endFree, endType2);
    // The settled types are written back before joining because the junction methods read them
    // from the line.
    line->SetStartOuterSeamAllowanceType(a);
    line->SetEndOuterSeamAllowanceType(b);

    if (edges.empty())
        return;
    JoinOffsetEdges();
    MergeShortEdges();
    ComputeLineEndCaps(before != nullptr, after != nullptr);
    ComputeCornerEndCaps(startFree, endFree, startType2, endType2);
    SplitAtSelfIntersections();
    RemoveEdgesNearOutline();
}

// Ends one band at the extension of the other's outline line and closes the gap with a new edge.
// It expects t's edge to end and u's edge to start at the corner. Returning false means that
// nothing was changed.
bool ThickRegion::CutCornerAtLineJunction(ThickRegionEdgeList::iterator& t, ThickRegionEdgeList::iterator& u)
{
    if (!IsOuterSeamAllowance() || line == nullptr || line->GetShape() == nullptr)
        return false;
    if (t == edges.end() || u == edges.end() || *t == *u)
        return false;
    ThickRegionEdge* et = *t;
    ThickRegionEdge* eu = *u;
    Line* lt = et->outlineLine;
    Line* lu = eu->outlineLine;
    if (lt == nullptr || lu == nullptr || lt == lu)
        return false;
    // The closing edge of a cut corner is not cut again.
    if (et->isCornerEdge || eu->isCornerEdge)
        return false;
    // Exactly one of the two lines must be a junction line; which one it is selects the start or
    // the end type.
    const bool j = IsJunctionLine(lt, true);
    if (j == IsJunctionLine(lu, true))
        return false;
    const int m = j ? line->GetStartOuterSeamAllowanceType() : line->GetEndOuterSeamAllowanceType();
    if (m < 4 || m > 7)
        return false;

    const Shape2D* shape = line->GetShape();
    // Both arms point away from the corner, and the outline's orientation decides which one the
    // angle is measured from. A straight continuation measures 180 and is not cut.
    const vec2 dt = vertices[et->startIndex]->position - vertices[et->endIndex]->position;
    const vec2 du = vertices[eu->endIndex]->position - vertices[eu->startIndex]->position;
    const float turn = shape->IsOutlineOrientedWorld() ? AngleFromTo(du, dt) : AngleFromTo(dt, du);
    if (turn >= 180.0f)
        return false;

    // Types 4 and 6 extend t's line and cut u's band; 5 and 7 do the opposite. Types 4 and 5 also
    // square the corner further down.
    const bool forward = m == 4 || m == 6;
    Line* extended = forward ? lt : lu;
    Line* cut = forward ? lu : lt;
    const vec2 corner = forward ? vertices[eu->startIndex]->position : vertices[et->endIndex]->position;

    // The ray along the extended line toward the corner.
    const mat3 world = shape->GetWorldMatrix();
    const std::vector<Point*>& samples = extended->GetCurvePoints();
    const bool curve = extended->GetType() != 0 && samples.size() >= 2;
    vec2 from;
    vec2 to;
    // The walking direction tells which end of the extended line lies at the corner. A curve uses
    // the sample next to that end, so the ray follows its end direction and not its chord.
    if (forward == line->GetDirection()) {
        to = PositionOfPoint(extended->GetEndPoint());
        from = curve ? PositionOfPoint(samples[samples.size() - 2]) : PositionOfPoint(extended->GetStartPoint());
    } else {
        to = PositionOfPoint(extended->GetStartPoint());
        from = curve ? PositionOfPoint(samples[1]) : PositionOfPoint(extended->GetEndPoint());
    }
    from = Map(world, from);
    to = Map(world, to);
    if (shape->IsOutlineOrientedLocal())
        std::swap(from, to);

    const auto nextToCorner = forward ? u : t;
    auto best = edges.end();
    vec2 bestPoint;
    float bestDistance = std::numeric_limits<float>::max();
    for (auto it = edges.begin(); it != edges.end(); ++it) {
        const ThickRegionEdge* edge = *it;
        if (edge->outlineLine != cut)
            continue;
        // After the swap b is the end nearer the corner in both cases, so s runs from 0 at the far
        // end to 1 at the corner side.
        vec2 a = vertices[edge->startIndex]->position;
        vec2 b = vertices[edge->endIndex]->position;
        if (forward)
            std::swap(a, b);
        float r = 0.0f;
        float s = 0.0f;
        if (!LineLineIntersectParams2D(from, to, a, b, r, s))
            continue;
        // The edge at the corner may be prolonged past it, so s above 1 is accepted there; other
        // edges must really be crossed.
        const bool adjacent = it == nextToCorner;
        const bool qualifies = adjacent ? s >= -kCoincident : (s >= 0.0f && s <= 1.0f);
        if (!qualifies)
            continue;
        // For the edge at the corner b is the corner itself, so d is 0 and no other edge can come
        // closer.
        const float d = Distance(b, corner);
        if (d < bestDistance) {
            bestDistance = d;
            best = it;
            bestPoint = from + (to - from) * r;
        }
        if (adjacent)
            break;
    }
    if (best == edges.end())
        return false;

    // Cut the other band at the crossing; a vertex the extended band's edge
    // shares is not moved with it.
    auto moveVertex = [this](int32_t& index, int32_t shared, const vec2& position) {
        if (index == shared) {
            auto* vertex = new ThickRegionVertex();
            vertex->position = position;
            // A vertex's index must equal its place in the list, since edges look it up that way.
            vertex->index = static_cast<int32_t>(vertices.size());
            vertices.push_back(vertex);
            index = vertex->index;
        } else {
            vertices[index]->position = position;
        }
    };
    // Removes the cut band's edges between corner and crossing. With edges c0, c1, c2 and the
    // crossing on c1, forward deletes c0 and trims the start of c1; otherwise c1's end is trimmed
    // and c2 is deleted.
    bool deleting = forward;
    for (auto it = edges.begin(); it != edges.end();) {
        ThickRegionEdge* edge = *it;
        if (edge->outlineLine != cut) {
            ++it;
            continue;
        }
        if (it == best) {
            if (forward) {
                moveVertex(edge->startIndex, et->endIndex, bestPoint);
                u = it;
                break;
            }
            moveVertex(edge->endIndex, eu->startIndex, bestPoint);
            t = it;
            deleting = true;
            ++it;
            continue;
        }
        if (deleting) {
            delete edge;
            it = edges.erase(it);
            continue;
        }
        ++it;
    }
    // Read again, as the cut edge at the corner may have just been deleted.
    et = *t;
    eu = *u;

    auto* closing = new ThickRegionEdge(et->endIndex, eu->startIndex, extended);
    closing->isCornerEdge = true;
    if (m == 4 || m == 5) {
        // Square corner: the extended band's end moves out to meet the
        // perpendicular from the cut point.
        const ThickRegionEdge* last = forward ? et : eu;
        // With a band edge from (0, 10) to (100, 10), normal (0, 1) and cut point (110, 30), the
        // end moves to (110, 10). If the rays do not meet, the end stays and the closing edge is
        // slanted.
        const vec2 w = forward ? vertices[eu->startIndex]->position : vertices[et->endIndex]->position;
        const vec2 n = Unit(-last->normal);
        const int32_t pIndex = forward ? last->endIndex : last->startIndex;
        const vec2 p = vertices[pIndex]->position;
        const vec2 q = vertices[forward ? last->startIndex : last->endIndex]->position;
        vec2 meet;
        if (RayRayIntersection2D(w, w + n * 0.5f, p, p + (p - q) * 0.5f, meet))
            vertices[pIndex]->position = meet;
    }
    // Taken only now, because squaring may have moved the closing edge's start or end.
    vec2 normal = SegmentNormal2D(vertices[closing->startIndex]->position, vertices[closing->endIndex]->position);
    if (FlipsOnPlainShape(line))
        normal = -normal;
    SetEdgeNormalToward(*closing, normal);
    edges.insert(u, closing);

    // The caller goes on from the closing edge, whose corner flag keeps it from being cut again.
    t = std::next(t);
    const auto after = std::next(t);
    if (after != edges.end())
        u = after;
    return true;
}

// Connects the chains of two lines, trying in turn a crossing, a meeting point of the prolonged
// edges and a bridging edge.
bool ThickRegion::JoinAtLineJunction(ThickRegionEdgeList::iterator& t, ThickRegionEdgeList::iterator& u)
{
    if (!IsOuterSeamAllowance() || line == nullptr)
        return false;
    if (t == edges.end() || u == edges.end() || *t == *u)
        return false;
    Line* lt = (*t)->outlineLine;
    Line* lu = (*u)->outlineLine;
    if (lt == lu)
        return false;
    const bool j = IsJunctionLine(lt, false);
    if (j == IsJunctionLine(lu, false))
        return false;
    const int f = j ? line->GetStartOuterSeamAllowanceType() : line->GetEndOuterSeamAllowanceType();
    if (!IsJoinedType(f))
        return false;

    // Earlier and later edges of the two parts that cross join there.
    for (auto p = u; p != edges.end() && (*p)->outlineLine == lu; ++p) {
        const vec2 ps = vertices[(*p)->startIndex]->position;
        const vec2 pe = vertices[(*p)->endIndex]->position;
        // Walks back from t for each later edge of u's line, so loops that overlap by several
        // edges are found too.
        for (auto q = t;; --q) {
            if ((*q)->outlineLine != lt)
                break;
            vec2 crossing;
            if (SegmentSegmentIntersection2D(vertices[(*q)->startIndex]->position, vertices[(*q)->endIndex]->position,
                                             ps, pe, crossing)) {
                // Both edges are pointed at a common vertex instead of moving their old ones,
                // which other edges may use. If t1 crosses u1 in t0, t1, t2, u0, u1, then t2 and
                // u0 are deleted.
                const int32_t index = FindOrAddVertex(crossing, vertices)->index;
                (*p)->startIndex = index;
                (*q)->endIndex = index;
                for (auto between = std::next(q); between != p;) {
                    delete *between;
                    between = edges.erase(between);
                }
                t = q;
                u = p;
                return true;
            }
            // Stepping back from the first element is undefined, so the walk stops here.
            if (q == edges.begin())
                break;
        }
    }

    ThickRegionEdge* et = *t;
    ThickRegionEdge* eu = *u;
    const vec2 ts = vertices[et->startIndex]->position;
    const vec2 te = vertices[et->endIndex]->position;
    const vec2 us = vertices[eu->startIndex]->position;
    const vec2 ue = vertices[eu->endIndex]->position;
    vec2 meet;
    // Each ray starts at its edge's far end and runs through the junction end, so the edges are
    // prolonged toward each other.
    if (RayRayIntersection2D(ts, ts + Unit(te - ts) * 0.1f, ue, ue + Unit(us - ue) * 0.1f, meet)) {
        const int32_t index = FindOrAddVertex(meet, vertices)->index;
        et->endIndex = index;
        eu->startIndex = index;
        return true;
    }
    // Without a meeting point, as with parallel edges, a bridge fills the gap. Its corner flag
    // keeps CutCornerAtLineJunction from cutting it, and t moves onto it while u stays.
    auto* junction = new ThickRegionEdge(et->endIndex, eu->startIndex, lt);
    junction->isCornerEdge = true;
    junction->isJunctionEdge = true;
    SetEdgeNormalToward(*junction, Unit(et->normal + eu->normal));
    t = edges.insert(u, junction);
    return true;
}

} // namespace Quilvane
