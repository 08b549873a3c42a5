/*
 * Builds the chain of edges that a band is later laid along, starting from the edges of its owner
 * line. BuildBandOutline sets the order: drop edges without length, give the rest normals, shift
 * them by the offset, join and tidy the shifted copies, then round corners and set end caps. The
 * steps pass their result on in `edges` and `vertices`, where an edge names its ends by index.
 * TrimEnds and CollectEdgeBounds work on a chain that already exists.
 */
#include <algorithm>
#include <cmath>

#include <QCoreApplication>
#include <QSet>
#include <QTimer>

#include "Simulation/Base/VectorMath.h"
#include "Source/Common/KqAssert.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/PatternEditor/Line/LineList.h"
#include "Source/PatternEditor/Line/ThickParametricLine.h"
#include "Source/PatternEditor/Line/ThickRegion.h"
#include "Source/PatternEditor/Line/ThickRegionGeometry.h"
#include "Source/PatternEditor/Shape/Shape2D.h"

namespace Quilvane {

using namespace ThickRegionDetail;

namespace ThickRegionDetail {

bool OnPlainShape(const ThickParametricLine* line)
{
    return line != nullptr && line->IsOnPlainShape();
}

bool FlipsOnPlainShape(const ThickParametricLine* line)
{
    return OnPlainShape(line) && line->GetFlip();
}

float CurveRadius(const ThickParametricLine* line)
{
    return line != nullptr ? line->GetCurveRadius() : 0.0f;
}

ThickParametricLine* StartNeighbour(const ThickParametricLine* line)
{
    return line != nullptr ? line->GetStartNeighbour() : nullptr;
}

ThickParametricLine* EndNeighbour(const ThickParametricLine* line)
{
    return line != nullptr ? line->GetEndNeighbour() : nullptr;
}

float SingleRegionOffset(const ThickParametricLine* line)
{
    return line != nullptr ? line->GetSingleRegionOffset() : 0.0f;
}

// The key alone decides whether a warning is dropped: until the event loop runs again, a second
// text under the same key is lost, even if it names another band.
void WarnOncePerCommand(const char* key, const QString& text)
{
    static QSet<QByteArray> given;
    QCoreApplication* app = QCoreApplication::instance();
    // Without an application there is no event loop to clear the set, so the text is logged on
    // every call and no key is stored.
    if (app == nullptr) {
        qCWarning(lcModel).noquote() << text;
        return;
    }
    const QByteArray name(key);
    if (given.contains(name))
        return;
    given.insert(name);
    qCWarning(lcModel).noquote() << text;
    // The command ends when control returns to the event loop.
    QTimer::singleShot(0, app, [name] { given.remove(name); });
}

} // namespace ThickRegionDetail

namespace {

vec2 PositionOf(const ThickRegionVertexList& points, int32_t index)
{
    return points[static_cast<size_t>(index)]->position;
}

} // namespace

// Later edges reuse the side picked by the first one, so neighbouring normals agree. This needs
// edges of non-zero length, which is why BuildBandOutline drops the others first.
void ThickRegion::ComputeEdgeNormals(ThickParametricLine* owner, ThickRegionEdgeList& sourceEdges,
                                     ThickRegionVertexList& sourcePoints)
{
    Shape2D* shape = owner != nullptr ? owner->GetShape() : nullptr;
    KQ_ASSERT(shape != nullptr);
    if (shape == nullptr)
        return;
    const bool closed = shape->GetLineList().IsClosed();
    const mat3 world = shape->GetWorldMatrix();
    const bool plain = OnPlainShape(owner);
    const bool flip = plain && owner->GetFlip();
    const bool bothSides = plain && owner->GetBothSideOnInnerShape();
    const size_t half = sourceEdges.size() / 2;

    bool keep = true;
    size_t i = 0;
    for (ThickRegionEdge* edge : sourceEdges) {
        const vec2 p0 = PositionOf(sourcePoints, edge->startIndex);
        const vec2 p1 = PositionOf(sourcePoints, edge->endIndex);
        vec2 n = SegmentNormal2D(p0, p1);
        // A closed shape is probed 0.01 off the middle of the edge: if that point is inside, the
        // normal already points inward and is kept. An open line has no inside, so the sign of a
        // product of two world matrix entries decides.
        if (i == 0) {
            // The first edge decides the side for the whole chain.
            if (closed)
                keep = IsPointInsideShape((p0 + p1) * 0.5f + n * 0.01f);
            else
                keep = world[0] * world[4] < 0.0f;
        }
        if (!keep)
            n = -n;
        if (flip)
            n = -n;
        // The second half of a both-sides polyline runs over the same points.
        if (bothSides && i >= half)
            n = -n;
        edge->normal = n;
        ++i;
    }
}

// Shifted ends that fall on the same place share one index, which JoinOffsetEdges uses to spot
// edges that already meet. At a bend they part: an offset of 2 moves corner (10, 0) to (10, 2) for
// normal (0, 1) and to (8, 0) for (-1, 0).
void ThickRegion::AddOffsetEdges(const ThickRegionEdgeList& sourceEdges, const ThickRegionVertexList& sourcePoints,
                                 float offset)
{
    for (const ThickRegionEdge* source : sourceEdges) {
        const vec2 a = PositionOf(sourcePoints, source->startIndex) + source->normal * offset;
        const vec2 b = PositionOf(sourcePoints, source->endIndex) + source->normal * offset;
        const int32_t ia = FindOrAddVertex(a, vertices)->index;
        const int32_t ib = FindOrAddVertex(b, vertices)->index;
        edges.push_back(new ThickRegionEdge(ia, ib, source->normal, source->outlineLine));
    }
}

void ThickRegion::BuildBandOutline(ThickRegionEdgeList& sourceEdges, ThickRegionVertexList& sourcePoints)
{
    // An edge of no length has no side; a line of no length leaves no band.
    DropDegenerateEdges(sourceEdges, sourcePoints);
    if (sourceEdges.empty() || line == nullptr || line->GetShape() == nullptr)
        return;
    ComputeEdgeNormals(line, sourceEdges, sourcePoints);
    const float d = GetOffset();
    if (!std::isfinite(d))
        return;
    if (d != 0.0f) {
        RemoveCollapsingEdges(sourceEdges, sourcePoints, d);
        AddOffsetEdges(sourceEdges, sourcePoints, d);
        if (edges.empty())
            return;
        JoinOffsetEdges();
        MergeShortEdges();
        SplitAtSelfIntersections();
        RemoveEdgesNearOutline();
    } else {
        // With no offset the source is copied. DropDegenerateEdges and TrimEnds delete edges
        // through their own lists, so the two lists must not share objects. Indices move past the
        // vertices already present: with base 4, an edge from 0 to 1 becomes 4 to 5.
        KQ_ASSERT(edges.empty());
        const int32_t base = static_cast<int32_t>(vertices.size());
        for (const ThickRegionVertex* point : sourcePoints) {
            auto* copy = new ThickRegionVertex(*point);
            copy->index = base + point->index;
            vertices.push_back(copy);
        }
        for (const ThickRegionEdge* source : sourceEdges) {
            auto* copy = new ThickRegionEdge(*source);
            copy->startIndex += base;
            copy->endIndex += base;
            edges.push_back(copy);
        }
    }
    RoundCorners();
    if (d != 0.0f && (kind == ThickRegionKind::Stitch || kind == ThickRegionKind::WidthBand ||
                      kind == ThickRegionKind::StitchNormalMap))
        ComputeEndCaps(false, false, kind != ThickRegionKind::WidthBand);
    if (kind == ThickRegionKind::Puckering)
        ComputeEndCaps(false, false, true);
}

void ThickRegionDetail::DropDegenerateEdges(ThickRegionEdgeList& sourceEdges, const ThickRegionVertexList& sourcePoints)
{
    for (auto it = sourceEdges.begin(); it != sourceEdges.end();) {
        const ThickRegionEdge* edge = *it;
        if (Distance(PositionOf(sourcePoints, edge->startIndex), PositionOf(sourcePoints, edge->endIndex)) <=
            kCoincident) {
            delete edge;
            it = sourceEdges.erase(it);
        } else {
            ++it;
        }
    }
}

// Walks the chain by pairs, t and its follower u, and tries the joins from best to worst; a
// straight bridge is the last resort. A whole loop adds one closing pair, last edge with first,
// after which the walk stops. That pair skips the two junction calls.
void ThickRegion::JoinOffsetEdges()
{
    if (edges.size() < 2)
        return;
    const bool loop = IsWholeLoop();
    const bool outer = IsOuterSeamAllowance();
    // Edges inserted for the closing pair of a loop go to the back, so the
    // chain keeps its first edge.
    auto insertBefore = [this](ThickRegionEdgeList::iterator u, ThickRegionEdge* edge) {
        return u == edges.begin() ? edges.insert(edges.end(), edge) : edges.insert(u, edge);
    };

    auto t = edges.begin();
    while (t != edges.end()) {
        auto u = std::next(t);
        bool closing = false;
        if (u == edges.end()) {
            if (!loop)
                break;
            u = edges.begin();
            closing = true;
        }
        if (*t == *u)
            break;

        if (!closing && CutCornerAtLineJunction(t, u)) {
            if (t == edges.end())
                break;
            continue;
        }

        ThickRegionEdge* et = *t;
        ThickRegionEdge* eu = *u;
        const vec2 a = vertices[et->startIndex]->position;
        const vec2 b = vertices[et->endIndex]->position;
        const vec2 dPoint = vertices[eu->startIndex]->position;
        const vec2 e = vertices[eu->endIndex]->position;
        // The two edges meet at x.
        auto joinAt = [&](const vec2& x) {
            const int32_t ix = FindOrAddVertex(x, vertices)->index;
            et->endIndex = ix;
            eu->startIndex = ix;
        };

        // Copies of collinear edges already share their point.
        if (et->endIndex == eu->startIndex) {
            if (closing)
                break;
            ++t;
            continue;
        }
        vec2 x;
        // On the inner side of a bend the shifted edges cross, and both are cut back to the
        // crossing. Edges (0, 2) to (10, 2) and (8, 0) to (8, 10) then meet at (8, 2).
        if (SegmentSegmentIntersection2D(a, b, dPoint, e, x)) {
            joinAt(x);
            if (closing)
                break;
            ++t;
            continue;
        }

        // du points backwards out of u, so ahead and back tell how far each edge must grow to
        // reach the common corner. With b = (10, 0), dt = (1, 0), dPoint = (12, 2) and du = (0,
        // -1), s is -1 and both come out as 2: the corner is (12, 0). A negative value would mean
        // cutting an edge, not extending it.
        const vec2 dt = Unit(b - a);
        const vec2 du = Unit(dPoint - e);
        const float s = du.y * dt.x - du.x * dt.y;
        // Both directions have length 1, so s is the sine of the angle between them. Near zero the
        // lines are almost parallel and the divisions would give huge values.
        if (std::fabs(s) > 0.001f) {
            const float ahead = ((dPoint.x - b.x) * du.y - du.x * (dPoint.y - b.y)) / s;
            const float back = -((b.x - dPoint.x) * dt.y - dt.x * (b.y - dPoint.y)) / s;
            if (ahead > 0.0f && back > 0.0f && LineLineIntersection2D(b, b + dt, dPoint, dPoint + du, x)) {
                // A wide angle at x makes a short corner, which is kept. With right-angled corners
                // in use, a narrower one gets two edges through r instead of a long point.
                const bool obtuse = Dot(Unit(b - x), Unit(dPoint - x)) < kCosRightAngle;
                if (!UsesRightAngledCorners() || obtuse) {
                    joinAt(x);
                    if (closing)
                        break;
                    ++t;
                    continue;
                }
                const vec2 r = RightAngleCorner2D(x, b, dPoint);
                const int32_t ir = FindOrAddVertex(r, vertices)->index;
                auto* first = new ThickRegionEdge(et->endIndex, ir, et->outlineLine);
                auto* second = new ThickRegionEdge(ir, eu->startIndex, eu->outlineLine);
                first->isCornerEdge = true;
                second->isCornerEdge = true;
                SetEdgeNormalToward(*first, et->normal);
                SetEdgeNormalToward(*second, eu->normal);
                insertBefore(u, first);
                insertBefore(u, second);
                if (closing)
                    break;
                t = u;
                continue;
            }
        }

        if (!closing && JoinAtLineJunction(t, u)) {
            if (t == edges.end())
                break;
            continue;
        }
        auto* bridge = new ThickRegionEdge(et->endIndex, eu->startIndex, outer ? et->outlineLine : nullptr);
        SetEdgeNormalToward(*bridge, Unit(et->normal + eu->normal));
        insertBefore(u, bridge);
        if (closing)
            break;
        t = u;
    }
}

// A null edge leaves its end untouched. The lambda takes the edges by reference, so a swap at the
// start also corrects the second call: in chain A B C D with firstEdge C and lastEdge B, A is
// dropped, B is met and the two swap, then D is dropped and B C remains.
void ThickRegion::TrimEnds(ThickRegionEdge* firstEdge, ThickRegionEdge* lastEdge, const vec2& newStart,
                           const vec2& newEnd, const vec2& startCapDirection, const vec2& endCapDirection)
{
    if (edges.empty())
        return;
    // Drops the edges beyond `keep` at one end and moves that end of `keep` to
    // the point. Meeting `other` first means the two were given the wrong way
    // round: `other` is then the one kept at this end.
    auto trim = [&](bool atStart, ThickRegionEdge*& keep, ThickRegionEdge*& other, const vec2& point,
                    const vec2& capDirection) {
        const int32_t index = FindOrAddVertex(point, vertices)->index;
        while (edges.size() > 1) {
            ThickRegionEdge* end = atStart ? edges.front() : edges.back();
            if (end == keep)
                break;
            if (end == other) {
                std::swap(keep, other);
                break;
            }
            delete end;
            if (atStart)
                edges.pop_front();
            else
                edges.pop_back();
        }
        (atStart ? keep->startIndex : keep->endIndex) = index;
        SetEdgeNormalToward(*keep, keep->normal);
        (atStart ? startCap : endCap) = capDirection;
    };
    if (firstEdge != nullptr)
        trim(true, firstEdge, lastEdge, newStart, startCapDirection);
    KQ_ASSERT(!edges.empty());
    if (lastEdge != nullptr)
        trim(false, lastEdge, firstEdge, newEnd, endCapDirection);
    KQ_ASSERT(!edges.empty());
}

// Appends one box per edge, in chain order, to whatever the vectors hold, and returns the mean box
// diagonal. The margin counts in it: an edge from (0, 0) to (3, 4) gives 5 with margin 0 and about
// 7.8 with margin 1. An empty chain returns 0.
float ThickRegion::CollectEdgeBounds(std::vector<vec2>& minima, std::vector<vec2>& maxima, float margin) const
{
    if (edges.empty())
        return 0.0f;
    float sum = 0.0f;
    for (const ThickRegionEdge* edge : edges) {
        const vec2 a = vertices[edge->startIndex]->position;
        const vec2 b = vertices[edge->endIndex]->position;
        const vec2 lo(std::min(a.x, b.x) - margin, std::min(a.y, b.y) - margin);
        const vec2 hi(std::max(a.x, b.x) + margin, std::max(a.y, b.y) + margin);
        minima.push_back(lo);
        maxima.push_back(hi);
        sum += Distance(lo, hi);
    }
    return sum / static_cast<float>(edges.size());
}

} // namespace Quilvane
