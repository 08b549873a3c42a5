/*
 * Turns a finished edge chain into the quads that make up a band. BuildBandQuads lays a body quad
 * along each usable edge, adds cap triangles at open ends and hands them to AddQuad, which clips,
 * splits and limits them. BuildStitchQuads instead has LayOutStitchDashes walk the chain and
 * stores one quad per dash. Both append to `quads` without clearing it, and both need edges,
 * normals and vertices to be ready. BuildOutlineShapes runs after them and reads the quads by
 * corner number.
 */
#include <cmath>
#include <iterator>

#include "Simulation/Base/PlaneGeometry.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/Common/KqAssert.h"
#include "Source/PatternEditor/Line/LineHelpers.h"
#include "Source/PatternEditor/Line/ThickParametricLine.h"
#include "Source/PatternEditor/Line/ThickRegion.h"
#include "Source/PatternEditor/Line/ThickRegionGeometry.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "Source/PatternEditor/Stitch/StitchProperty.h"

namespace Quilvane {

using LineDetail::Dot;
using LineDetail::Map2D;
using LineDetail::Unit;

namespace {

// sin(80 degrees): joints that turn further are squared off.
constexpr float kSquareJointSine = 0.98480775f;
// A joint whose direction runs (almost) along its edge would throw the
// corners to infinity; such a joint is squared off as well.
constexpr float kMinJointSine = 1e-3f;

// A dash or gap length from a record: 0, or a finite value of at least the
// smallest band length.
bool IsUsableStep(float length)
{
    return length == 0.0f || (std::isfinite(length) && length >= ThickRegion::kMinBandLength);
}

bool IsZeroVector(const vec2& v)
{
    return v.x == 0.0f && v.y == 0.0f;
}

vec2 PositionOf(const ThickRegionVertexList& points, int32_t index)
{
    if (index < 0 || static_cast<size_t>(index) >= points.size() || points[index] == nullptr)
        return vec2(NAN, NAN);
    return points[index]->position;
}

// The sine of the angle between a joint direction and the edge direction.
float JointSine(const vec2& joint, const vec2& direction)
{
    // Both vectors must have length 1. Rounding can push c * c just over 1, so a negative s2 gives
    // 0 instead of NaN.
    const float c = Dot(joint, direction);
    const float s2 = 1.0f - c * c;
    return s2 > 0.0f ? std::sqrt(s2) : 0.0f;
}

// Cosine of the corner angle at a between the directions to b and to c.
float CornerCosine(const vec2& a, const vec2& b, const vec2& c)
{
    return Dot(Unit(b - a), Unit(c - a));
}

// The parameter on a → b of the point at distance x from the centre c,
// measured forward from the point of the segment nearest c; −1 when the rest
// of the segment is too short. Near the segment the distance runs along it;
// a centre off the segment (beyond a slight bend) measures a chord.
float DistanceParamOnSegment(const vec2& c, const vec2& a, const vec2& b, float x)
{
    // With a = (0, 0), b = (10, 0), c = (4, 0) and x = 3, r is 0.4 and o is 6, so the result is
    // 0.4 + 0.5 * 0.6 = 0.7, the point (7, 0). With c = (-2, 0) and x = 5 the nearest point is a,
    // and (5 - 2) / (12 - 2) = 0.3 gives (3, 0).
    float r = 0.0f;
    const vec2 nearest = ClosestPointOnSegment2D(a, b, c, r);
    const float e = Vec2Distance(c, a);
    const float h = Vec2Distance(c, nearest);
    const float o = Vec2Distance(c, b);
    if (r > 0.0f && r < 1.0f) {
        if (h < 0.1f)
            return x < o ? r + (x / o) * (1.0f - r) : -1.0f;
        if (x <= h)
            return -1.0f;
        if (x < e)
            return r * (x - e) / (h - e);
        if (x < o)
            return r + (1.0f - r) * (x - h) / (o - h);
        return -1.0f;
    }
    if (r == 0.0f)
        return x >= e && x < o ? (x - e) / (o - e) : -1.0f;
    if (r == 1.0f && x == 0.0f)
        return 1.0f;
    return -1.0f;
}

// The piece's side direction: its direction turned counter-clockwise, on the
// side of the edge normal.
vec2 SideDirection(const vec2& start, const vec2& end, const vec2& edgeNormal)
{
    const vec2 d = Unit(end - start);
    vec2 side(-d.y, d.x);
    if (Dot(side, edgeNormal) < 0.0f)
        side = -side;
    return side;
}

void WarnQuadCap(const ThickRegion& region)
{
    ThickRegionDetail::WarnOncePerCommand("ThickRegion quad cap",
                                          QStringLiteral("Band %1 stops at %2 quads; the rest of its line is left bare")
                                              .arg(region.GetName())
                                              .arg(ThickRegion::kMaxQuads));
}

} // namespace

// A quad is tested against the pattern as a whole, before splitting. A body quad longer than ten
// widths is then cut into pieces of five. With width 2 and length 47 the limit is 20: three pieces
// of 10 leave 17, which is stored last.
void ThickRegion::AddQuad(ThickRegionQuad quad, bool, bool split)
{
    KQ_ASSERT(line != nullptr);
    if (line == nullptr || quads.size() >= kMaxQuads)
        return;
    Shape2D* shape = line->GetShape();
    if (clipToPattern && shape != nullptr && line->GetPattern() != nullptr && !quad.QuadTouchesShape(shape, false))
        return;
    if (split && quad.endCode == 0) {
        KQ_ASSERT(quad.corners.size() == 4);
        const float w = GetWidth();
        if (quad.corners.size() == 4 && std::isfinite(w) && w > 0.0f) {
            std::vector<vec2>& c = quad.corners;
            // A relative margin keeps float round-off of the earlier cuts
            // from cutting a piece of exactly ten widths once more.
            const float limit = 10.0f * w * (1.0f + 1e-5f);
            float g = 0.5f * (Vec2Distance(c[3], c[0]) + Vec2Distance(c[2], c[1]));
            while (std::isfinite(g) && g > limit && quads.size() < kMaxQuads) {
                const float m = 5.0f * w / g;
                const vec2 c1 = c[1] + m * (c[2] - c[1]);
                const vec2 c0 = c[0] + m * (c[3] - c[0]);
                // Pieces keep the default flag and endCode. What remains in quad still has the
                // original end side, so a flag set for that end stays with the right piece.
                ThickRegionQuad piece;
                piece.corners = {c[0], c[1], c1, c0};
                quads.push_back(std::move(piece));
                c[0] = c0;
                c[1] = c1;
                g = 0.5f * (Vec2Distance(c[3], c[0]) + Vec2Distance(c[2], c[1]));
            }
            if (quads.size() >= kMaxQuads)
                return;
        }
    }
    quads.push_back(std::move(quad));
}

// Needs the joined chain with its normals and caps. The direction at either end of an edge is the
// cap vector where there is one, otherwise the bisector of the two normals, or the plain normal at
// a joint that is squared off. The corner order must hold, since AddQuad, the cap code and
// BuildOutlineShapes index into it.
void ThickRegion::BuildBandQuads()
{
    if (edges.empty())
        return;
    KQ_ASSERT(line != nullptr);
    if (line == nullptr)
        return;
    const float w = GetWidth();
    if (!std::isfinite(w) || std::fabs(w) < kMinBandLength)
        return;

    const std::vector<ThickRegionEdge*> chain(edges.begin(), edges.end());
    const size_t n = chain.size();
    const bool loop = IsWholeLoop();
    // A curved stitch line keeps its mitred joints even at turns that are squared off elsewhere,
    // so neighbouring quads go on sharing their corners.
    const bool mitred =
        (kind == ThickRegionKind::Stitch || kind == ThickRegionKind::StitchNormalMap) && line->GetCurved();
    const bool mirrored = side == 4 && GetOffset() == 0.0f;

    for (size_t i = 0; i < n; ++i) {
        if (quads.size() >= kMaxQuads) {
            WarnQuadCap(*this);
            return;
        }
        const ThickRegionEdge& t = *chain[i];
        const bool hasBefore = n > 1 && (i > 0 || loop);
        const bool hasAfter = n > 1 && (i + 1 < n || loop);
        const vec2 beforeNormal = hasBefore ? chain[(i + n - 1) % n]->normal : vec2(0.0f, 0.0f);
        const vec2 afterNormal = hasAfter ? chain[(i + 1) % n]->normal : vec2(0.0f, 0.0f);
        const bool capStart = !loop && i == 0 && !IsZeroVector(startCap);
        const bool capEnd = !loop && i + 1 == n && !IsZeroVector(endCap);

        const vec2 a = PositionOf(vertices, t.startIndex);
        const vec2 b = PositionOf(vertices, t.endIndex);
        if (!IsFinite(a) || !IsFinite(b))
            continue;
        const vec2 d = Unit(a - b);
        const vec2 normal = t.normal;
        // Without a neighbour the sum is the edge normal itself. For normals (0, 1) and (1, 0) the
        // bisector stands at 45 degrees with sine 0.707, which is squared off unless mitred. A
        // turn of 10 degrees gives sine 0.996 and stays; 30 degrees gives 0.966 and is squared
        // off.
        vec2 nA = Unit(normal + beforeNormal);
        vec2 nB = Unit(normal + afterNormal);
        float sA = JointSine(nA, d);
        float sB = JointSine(nB, d);

        bool endSquared = false;
        if (!mitred) {
            if (std::fabs(sA) < kSquareJointSine)
                nA = normal, sA = 1.0f;
            if (std::fabs(sB) < kSquareJointSine)
                nB = normal, sB = 1.0f, endSquared = true;
            if (Dot(nA, normal) < 0.0f)
                nA = -nA;
            if (Dot(nB, normal) < 0.0f)
                nB = -nB;
        }
        if (capStart) {
            nA = Unit(startCap);
            if (Dot(nA, normal) < 0.0f)
                nA = -nA;
            sA = JointSine(nA, d);
        }
        if (capEnd) {
            nB = Unit(endCap);
            if (Dot(nB, normal) < 0.0f)
                nB = -nB;
            sB = JointSine(nB, d);
        }
        // Written as a negation so that a NaN sine is caught too; the widths are divided by it
        // next.
        if (!(sA > kMinJointSine))
            nA = normal, sA = 1.0f;
        if (!(sB > kMinJointSine))
            nB = normal, sB = 1.0f;

        // An end is wide when its direction, taken on the normal's side, leans out past the end of
        // the edge. A lean under 0.01, about half a degree, counts as square.
        const bool startWide = std::fabs(Dot(nA, d)) >= 0.01f && Dot(Unit(b - a), nA) < 0.0f;
        const bool endWide = std::fabs(Dot(nB, d)) >= 0.01f && Dot(d, nB) < 0.0f;

        // Dividing by the sine keeps the width measured across the edge at w: with w = 2 and sine
        // 0.5 the slanted side is 4 long, and its part along the normal is 2.
        const float eA = 0.5f * w / sA, eB = 0.5f * w / sB;
        const float fA = w / sA, fB = w / sB;
        ThickRegionQuad body;
        switch (side) {
        case 1: body.corners = {a, a + fA * nA, b + fB * nB, b}; break;
        case 2:
        case 5: body.corners = {a - fA * nA, a, b, b - fB * nB}; break;
        default:
            if (mirrored)
                body.corners = {a + eA * nA, a - eA * nA, b - eB * nB, b + eB * nB};
            else
                body.corners = {a - eA * nA, a + eA * nA, b + eB * nB, b - eB * nB};
            break;
        }
        std::vector<vec2>& c = body.corners;
        const vec2 o = w * normal;

        ThickRegionQuad startQuad, endQuad;
        // Take an edge running right from a = (0, 0), w = 2, normal (0, 1), side 1 and a cap
        // leaning back at 45 degrees. Corner 1 is then (-2, 2), the pointed one. It moves in to
        // (0, 2), and the triangle (0, 0), (-2, 2), (0, 2) becomes the cap. A repeated corner
        // fills the fourth place.
        if (capStart) {
            // The cap takes the triangle beyond the squared start; the
            // sharper corner of the body keeps its place.
            if (CornerCosine(c[1], c[0], c[2]) <= CornerCosine(c[0], c[1], c[3])) {
                const vec2 old = c[0];
                c[0] = c[1] - o;
                startQuad.corners = {old, old, c[1], c[0]};
            } else {
                const vec2 old = c[1];
                c[1] = c[0] + o;
                startQuad.corners = {c[0], old, c[1], c[0]};
            }
            startQuad.endCode = startWide ? 2 : 1;
        }
        if (capEnd) {
            if (CornerCosine(c[3], c[2], c[0]) <= CornerCosine(c[2], c[3], c[1])) {
                const vec2 old = c[2];
                c[2] = c[3] + o;
                endQuad.corners = {c[3], c[2], old, c[3]};
            } else {
                const vec2 old = c[3];
                c[3] = c[2] - o;
                endQuad.corners = {c[3], c[2], c[2], old};
            }
            endQuad.endCode = endWide ? 4 : 3;
        }
        // The order matters: start cap, body, end cap. BuildOutlineShapes takes the first and last
        // quads as the ends of the band.
        if (capStart)
            AddQuad(std::move(startQuad), false, true);
        else if (!mitred)
            body.flag = endSquared;
        AddQuad(std::move(body), false, true);
        if (capEnd)
            AddQuad(std::move(endQuad), false, true);
    }
}

// Keeps p at the last boundary and records dashes and gaps in turn, dash first. On a straight line
// of 11 with dash 3 and gap 2, pieces end at 3, 5, 8 and 10; the remaining 1 is under half a dash,
// so the last gap is stretched to 11. On a line of 12 the remaining 2 become a short dash.
std::vector<ThickRegion::StitchDash> ThickRegion::LayOutStitchDashes(const ThickRegionEdgeList& chain,
                                                                     const ThickRegionVertexList& points,
                                                                     float dashLength, float gapLength)
{
    std::vector<StitchDash> pieces;
    // Two zero lengths would make the walk switch between dash and gap for ever.
    if (chain.empty() || !IsUsableStep(dashLength) || !IsUsableStep(gapLength) ||
        (dashLength == 0.0f && gapLength == 0.0f))
        return pieces;
    // Dashes and gaps alternate, so this bounds the dashes by the quad cap.
    const size_t maxPieces = 2 * kMaxQuads + 2;

    auto record = [&pieces](const vec2& from, const vec2& to, bool dash, const vec2& edgeNormal) {
        pieces.push_back(StitchDash{from, to, SideDirection(from, to, edgeNormal), dash});
    };

    vec2 p = PositionOf(points, chain.front()->startIndex);
    bool dash = true;
    for (auto it = chain.begin(); it != chain.end(); ++it) {
        const ThickRegionEdge& edge = **it;
        const vec2 p0 = PositionOf(points, edge.startIndex);
        const vec2 p1 = PositionOf(points, edge.endIndex);
        const auto next = std::next(it);
        while (pieces.size() < maxPieces) {
            const float length = dash ? dashLength : gapLength;
            if (length == 0.0f) {
                dash = !dash;
                continue;
            }
            const float tau = DistanceParamOnSegment(p, p0, p1, length);
            if (tau >= 0.0f) {
                const vec2 x = p0 + tau * (p1 - p0);
                record(p, x, dash, edge.normal);
                p = x;
                dash = !dash;
                continue;
            }
            bool corner = true;
            if (next != chain.end()) {
                const vec2 q0 = PositionOf(points, (*next)->startIndex);
                const vec2 q1 = PositionOf(points, (*next)->endIndex);
                const vec2 ahead = Unit(q1 - q0);
                const vec2 back = Unit(p0 - p1);
                // A turn of 180 means straight on. For an edge to the right, back is at 180
                // degrees; a follower turned up by 30 gives 30 - 180 + 360 = 210, a corner. Up to
                // 10 degrees off straight, p stays behind and the same step is measured from it on
                // the next edge, so a dash can run across the bend.
                float turn = Vec2AngleDegrees(ahead.x, ahead.y) - Vec2AngleDegrees(back.x, back.y);
                if (turn < 0.0f)
                    turn += 360.0f;
                corner = std::fabs(turn - 180.0f) > 10.0f;
            }
            if (corner) {
                if (Vec2Distance(p, p1) >= 0.5f * length) {
                    record(p, p1, dash, edge.normal);
                    dash = !dash;
                } else if (!pieces.empty()) {
                    StitchDash& last = pieces.back();
                    last.end = p1;
                    last.sideDirection = SideDirection(last.start, last.end, edge.normal);
                }
                p = p1;
            }
            break;
        }
        if (pieces.size() >= maxPieces)
            break;
    }
    return pieces;
}

// Stores dashes directly rather than through AddQuad, so long ones are not split; the quad limit
// and the pattern test are repeated here for that reason.
void ThickRegion::BuildStitchQuads(bool)
{
    if (edges.empty())
        return;
    KQ_ASSERT(stitch != nullptr);
    if (stitch == nullptr)
        return;
    const float w = GetWidth();
    if (!std::isfinite(w) || w < kMinBandLength)
        return;
    const float dashLength = stitch->GetStitchLength() * widthScale;
    const float gapLength = stitch->GetStitchSpace() * widthScale;
    const std::vector<StitchDash> pieces = LayOutStitchDashes(edges, vertices, dashLength, gapLength);

    Shape2D* shape = line != nullptr ? line->GetShape() : nullptr;
    const bool clip = clipToPattern && shape != nullptr && line->GetPattern() != nullptr;
    for (const StitchDash& piece : pieces) {
        if (!piece.isStitch)
            continue;
        if (quads.size() >= kMaxQuads) {
            WarnQuadCap(*this);
            return;
        }
        ThickRegionQuad quad;
        MakeStitchQuad(piece.start, piece.end, piece.sideDirection, quad.corners);
        // A side code without a dash form gives no corners and no quad.
        if (quad.corners.size() != 4)
            continue;
        if (clip && !quad.QuadTouchesShape(shape, false))
            continue;
        quads.push_back(std::move(quad));
    }
}

// Derives one closed and one open shape from the finished quads. For a single quad the ring runs
// through corners 1, 2, 3, 0 and the open shape through 1, 0, 3, 2. Both are made with new and
// handed over through the two vectors. Nothing is added when no quad has four corners.
void ThickRegion::BuildOutlineShapes(std::vector<Shape2D*>& closedShapes, std::vector<Shape2D*>& openShapes) const
{
    std::vector<const ThickRegionQuad*> used;
    for (const ThickRegionQuad& quad : quads) {
        if (quad.corners.size() >= 4)
            used.push_back(&quad);
    }
    if (used.empty())
        return;
    KQ_ASSERT(line != nullptr && line->GetShape() != nullptr && line->GetPattern() != nullptr);
    if (line == nullptr || line->GetShape() == nullptr || line->GetPattern() == nullptr)
        return;

    // The outer side: corner 1 at the start, then corner 0 of every quad
    // that begins away from the last taken start, and the last quad's end.
    std::vector<vec2> open;
    open.push_back(used.front()->corners[1]);
    open.push_back(used.front()->corners[0]);
    vec2 reference = used.front()->corners[1];
    for (size_t i = 1; i < used.size(); ++i) {
        if (Vec2Distance(used[i]->corners[1], reference) > 1.0f) {
            open.push_back(used[i]->corners[0]);
            reference = used[i]->corners[0];
        }
    }
    open.push_back(used.back()->corners[3]);
    open.push_back(used.back()->corners[2]);

    // Around the band: forward along the corner-1 side, back along corner 3.
    std::vector<vec2> closed;
    closed.push_back(used.front()->corners[1]);
    for (size_t i = 1; i < used.size(); ++i) {
        // A start within 0.7 of the last taken point is left out, so very short quads do not crowd
        // the ring with points.
        if (Vec2Distance(used[i]->corners[1], closed.back()) > 0.7f)
            closed.push_back(used[i]->corners[1]);
    }
    closed.push_back(used.back()->corners[2]);
    closed.push_back(used.back()->corners[3]);
    vec2 lastBack = used.back()->corners[3];
    for (size_t i = used.size() - 1; i-- > 0;) {
        if (Vec2Distance(used[i]->corners[3], lastBack) > 0.7f) {
            closed.push_back(used[i]->corners[3]);
            lastBack = used[i]->corners[3];
        }
    }
    closed.push_back(used.front()->corners[0]);

    // Mapping comes after the distance tests, so the limits 1.0 and 0.7 apply before the world
    // matrix scales anything.
    const mat3 world = line->GetShape()->GetWorldMatrix();
    for (vec2& p : open)
        p = Map2D(world, p);
    for (vec2& p : closed)
        p = Map2D(world, p);
    Shape2D* pattern = line->GetPattern();
    closedShapes.push_back(new Shape2D(closed, pattern, true, false, true));
    openShapes.push_back(new Shape2D(open, pattern, false, false, true));
}

} // namespace Quilvane
