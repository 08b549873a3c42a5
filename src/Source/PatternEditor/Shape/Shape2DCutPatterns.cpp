// Splitting a pattern outline in two along a cut polyline.
#include <algorithm>
#include <cmath>
#include <vector>

#include "Source/PatternEditor/Shape/Shape2D.h"

namespace Quilvane {

namespace {

// Hits closer than this along the outline count as one, and a cut end this
// near the outline reaches it.
constexpr double kTouch = 0.5;
constexpr double kEps = 1e-9;

struct P {
    double x, y;
};

P Of(const vec2& v)
{
    return {v.x, v.y};
}
P Minus(P a, P b)
{
    return {a.x - b.x, a.y - b.y};
}
double Cross(P a, P b)
{
    return a.x * b.y - a.y * b.x;
}
double Dot(P a, P b)
{
    return a.x * b.x + a.y * b.y;
}
double Dist(P a, P b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}
P Lerp(P a, P b, double t)
{
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

bool IsControl(int kind)
{
    return kind == 1 || kind == 3;
}

// Parameters of the crossing of ab and cd, both in [0, 1]; false when the
// segments are parallel or miss.
bool Cross2(P a, P b, P c, P d, double& t, double& u)
{
    const P r = Minus(b, a);
    const P s = Minus(d, c);
    const double denom = Cross(r, s);
    if (std::fabs(denom) < kEps)
        return false;
    // From a + t*r = c + u*s, crossing both sides with s or r leaves one unknown each. For
    // (0,0)-(10,0) against (4,-5)-(4,5) denom is 100, t = 40/100 = 0.4 and u = 50/100 = 0.5.
    t = Cross(Minus(c, a), s) / denom;
    u = Cross(Minus(c, a), r) / denom;
    return t >= -kEps && t <= 1.0 + kEps && u >= -kEps && u <= 1.0 + kEps;
}

// Distance of p from segment ab and the parameter of its foot.
double SegmentDistance(P p, P a, P b, double& u)
{
    const P ab = Minus(b, a);
    const double len2 = Dot(ab, ab);
    u = len2 > kEps ? std::clamp(Dot(Minus(p, a), ab) / len2, 0.0, 1.0) : 0.0;
    return Dist(p, Lerp(a, b, u));
}

// Even-odd test: p is inside when a ray towards +x crosses an odd number of edges. The unequal y
// comparison skips horizontal edges, so the division is never by zero. An empty polygon gives
// false.
bool Inside(const std::vector<P>& polygon, P p)
{
    bool in = false;
    for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const P& a = polygon[i];
        const P& b = polygon[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            in = !in;
    }
    return in;
}

double Area(const std::vector<vec2>& points)
{
    double twice = 0.0;
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++)
        twice += double(points[j].x) * points[i].y - double(points[i].x) * points[j].y;
    return twice / 2.0;
}

// One meeting of cut and outline, placed on both by index plus fraction: along 2.5 is halfway
// through the third cut segment. That makes hits sortable along the cut and comparable around the
// outline.
struct Hit {
    double along = 0.0; // cut segment index plus parameter
    double outline = 0.0; // outline edge index plus parameter
    int edge = 0;
    P at{0.0, 0.0};
};

} // namespace

// Returns 0 with both pieces filled, otherwise empty pieces and a code: 5 for too few points or
// fewer than two hits, 6 for a cut that crosses itself, 7 for a split it declines. The inputs must
// not alias pieces, which are cleared before the inputs are read. cutStart may be null, else it
// needs room for two indices.
int Shape2D::SplitPolygonAlongPolyline(const std::vector<vec2>& outline, const std::vector<int>& outlineKinds,
                                       const std::vector<vec2>& cut, const std::vector<int>& cutKinds,
                                       std::vector<vec2> (&pieces)[2], std::vector<int> (&pieceKinds)[2],
                                       size_t* cutStart)
{
    for (int k = 0; k < 2; ++k) {
        pieces[k].clear();
        pieceKinds[k].clear();
    }
    const size_t n = outline.size();
    const size_t m = cut.size();
    if (n < 3 || m < 2)
        return 5;
    auto outlineKind = [&](size_t i) { return i < outlineKinds.size() ? outlineKinds[i] : 0; };
    auto cutKind = [&](size_t i) { return i < cutKinds.size() ? cutKinds[i] : 0; };
    std::vector<P> poly;
    for (const vec2& v : outline)
        poly.push_back(Of(v));
    std::vector<P> line;
    for (const vec2& v : cut)
        line.push_back(Of(v));

    // Starting at i + 2 leaves out the neighbour, which always shares a vertex. Meetings at
    // segment ends do not count as self-crossing.
    for (size_t i = 0; i + 1 < m; ++i)
        for (size_t j = i + 2; j + 1 < m; ++j) {
            double t = 0.0, u = 0.0;
            if (Cross2(line[i], line[i + 1], line[j], line[j + 1], t, u) && t > kEps && t < 1.0 - kEps && u > kEps &&
                u < 1.0 - kEps)
                return 6;
        }

    std::vector<Hit> hits;
    for (size_t i = 0; i + 1 < m; ++i)
        for (size_t e = 0; e < n; ++e) {
            double t = 0.0, u = 0.0;
            if (!Cross2(line[i], line[i + 1], poly[e], poly[(e + 1) % n], t, u))
                continue;
            t = std::clamp(t, 0.0, 1.0);
            u = std::clamp(u, 0.0, 1.0);
            hits.push_back({double(i) + t, double(e) + u, int(e), Lerp(line[i], line[i + 1], t)});
        }
    // Ends that stop just short of the outline reach it.
    for (size_t end : {size_t(0), m - 1}) {
        // Only edges nearer than kTouch qualify, and the nearest wins. The hit sits on the outline
        // rather than at the cut end; if the cut also crossed there, the merge below folds the
        // two.
        double best = kTouch;
        Hit touch;
        bool found = false;
        for (size_t e = 0; e < n; ++e) {
            double u = 0.0;
            const double d = SegmentDistance(line[end], poly[e], poly[(e + 1) % n], u);
            if (d < best) {
                best = d;
                found = true;
                touch = {end == 0 ? 0.0 : double(m - 1), double(e) + u, int(e), Lerp(poly[e], poly[(e + 1) % n], u)};
            }
        }
        if (found)
            hits.push_back(touch);
    }
    // Merging compares each hit with the last kept one only, so the hits must be in order along
    // the cut. A cut through a corner meets two edges at one place and becomes a single hit.
    std::sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) { return a.along < b.along; });
    std::vector<Hit> distinct;
    for (const Hit& hit : hits)
        if (distinct.empty() || Dist(distinct.back().at, hit.at) >= kTouch)
            distinct.push_back(hit);
    if (distinct.size() < 2)
        return 5;
    if (distinct.size() > 2)
        return 7;
    const Hit& first = distinct[0];
    const Hit& last = distinct[1];

    // Only straight outline edges and straight cut segments are split here:
    // a split through a curve's control polygon would bend the curve.
    for (const Hit* hit : {&first, &last}) {
        const size_t e = size_t(hit->edge);
        const double u = hit->outline - double(e);
        // A cut through a corner divides no edge, so curves beside it stay whole; only a corner
        // that is itself a control point is refused.
        const bool atCorner =
            (u < kEps && !IsControl(outlineKind(e))) || (u > 1.0 - kEps && !IsControl(outlineKind((e + 1) % n)));
        if (!atCorner && (IsControl(outlineKind(e)) || IsControl(outlineKind((e + 1) % n))))
            return 7;
        // An end hit can have along = m - 1, which starts no segment; with m = 4, along 3 becomes
        // segment 2 with t = 1.
        const size_t i = std::min(size_t(hit->along), m - 2);
        const double t = hit->along - double(i);
        if (t > kEps && t < 1.0 - kEps && (IsControl(cutKind(i)) || IsControl(cutKind(i + 1))))
            return 7;
    }

    // The cut between the two hits, which must run inside the outline.
    std::vector<size_t> inner;
    // Vertices at the hits are left out because the hit points stand in for them; tails beyond the
    // hits drop away too.
    for (size_t i = 0; i < m; ++i)
        if (double(i) > first.along + kEps && double(i) < last.along - kEps)
            inner.push_back(i);
    {
        std::vector<P> path{first.at};
        for (size_t i : inner)
            path.push_back(line[i]);
        path.push_back(last.at);
        for (size_t k = 0; k + 1 < path.size(); ++k)
            if (!Inside(poly, Lerp(path[k], path[k + 1], 0.5)))
                return 7;
    }

    // Piece 0 runs the outline from the first hit to the last and the cut
    // back; piece 1 the outline on from the last hit and the cut forward.
    auto walk = [&](const Hit& from, const Hit& to, std::vector<vec2>& points, std::vector<int>& kinds) {
        points.push_back(vec2(float(from.at.x), float(from.at.y)));
        kinds.push_back(0);
        // Distance forward around the outline, wrapping past the last edge: with n = 4, from 3.5
        // to 1.25 gives 1.75, so corners 0 (offset 0.5) and 1 (offset 1.5) are copied and corner 2
        // (offset 2.5) ends the loop.
        double span = std::fmod(to.outline - from.outline + double(n), double(n));
        if (span < kEps)
            span = double(n);
        for (size_t step = 1; step <= n; ++step) {
            const size_t index = (size_t(std::floor(from.outline)) + step) % n;
            double offset = std::fmod(double(index) - from.outline + double(n), double(n));
            if (offset < kEps)
                offset += double(n);
            if (offset >= span - kEps)
                break;
            // Corners within 0.005 of a hit are already present as that hit point, so copying them
            // would double a vertex.
            if (Dist(poly[index], from.at) < kTouch * 0.01 || Dist(poly[index], to.at) < kTouch * 0.01)
                continue;
            points.push_back(outline[index]);
            kinds.push_back(outlineKind(index));
        }
        points.push_back(vec2(float(to.at.x), float(to.at.y)));
        kinds.push_back(0);
    };
    walk(first, last, pieces[0], pieceKinds[0]);
    // Taken before the cut points are appended: the last point so far is the hit where the cut
    // side of the piece begins.
    if (cutStart)
        cutStart[0] = pieces[0].size() - 1;
    for (auto it = inner.rbegin(); it != inner.rend(); ++it) {
        pieces[0].push_back(cut[*it]);
        pieceKinds[0].push_back(cutKind(*it));
    }
    walk(last, first, pieces[1], pieceKinds[1]);
    if (cutStart)
        cutStart[1] = pieces[1].size() - 1;
    for (size_t i : inner) {
        pieces[1].push_back(cut[i]);
        pieceKinds[1].push_back(cutKind(i));
    }
    // A piece under 0.25 in area, or with too few points, voids both, so the caller gets two
    // pieces or none.
    for (int k = 0; k < 2; ++k)
        if (pieces[k].size() < 3 || std::fabs(Area(pieces[k])) < kTouch * kTouch) {
            for (int c = 0; c < 2; ++c) {
                pieces[c].clear();
                pieceKinds[c].clear();
            }
            return 7;
        }
    return 0;
}

// True only when every point passes the even-odd test. No points, or fewer than three corners,
// gives false; points exactly on an edge may go either way.
bool Shape2D::PolygonHoldsAll(const std::vector<vec2>& polygon, const std::vector<vec2>& points)
{
    if (polygon.size() < 3 || points.empty())
        return false;
    std::vector<P> poly;
    for (const vec2& v : polygon)
        poly.push_back(Of(v));
    for (const vec2& v : points)
        if (!Inside(poly, Of(v)))
            return false;
    return true;
}

} // namespace Quilvane
