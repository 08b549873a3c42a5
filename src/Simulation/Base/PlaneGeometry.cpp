/*
 * Answers distance, projection, crossing and containment questions in the plane, and computes
 * spline tangents. Line, ray and segment intersections and the curvature share one solver,
 * LineLineIntersectParams2D; the segment distances rest on ClosestPointOnSegment2D. Nothing is
 * kept between calls, and a false return may still have changed a reference argument.
 */
#include "Simulation/Base/PlaneGeometry.h"

#include <algorithm>
#include <cmath>

#include "Simulation/Base/VectorMath.h"

namespace Quilvane {

namespace {

constexpr float kTiny = 1e-5f;

inline float Dot(const vec2& a, const vec2& b)
{
    return a.x * b.x + a.y * b.y;
}

// A unit direction, (1, 0) for a vector not longer than 1e-5.
inline vec2 UnitOrX(const vec2& v)
{
    vec2 u = v;
    Vec2Normalize(u);
    return u;
}

} // namespace

vec2 ClosestPointOnSegment2D(const vec2& a, const vec2& b, const vec2& p, float& s)
{
    // h is a length along the unit direction, so it is compared with e, not with 1. A = (0, 0), B
    // = (4, 0), P = (3, 5) give e = 4, h = 3, s = 0.75 and the point (3, 0).
    const vec2 ab = b - a;
    const float e = Vec2Length(ab);
    const vec2 u = e > kTiny ? vec2(ab.x / e, ab.y / e) : vec2(1.0f, 0.0f);
    const float h = Dot(p - a, u);
    if (h < 0.0f) {
        s = 0.0f;
        return a;
    }
    if (h > e) {
        s = 1.0f;
        return b;
    }
    // A point level with a segment of no length lies at its start (not 0/0).
    s = e > 0.0f ? h / e : 0.0f;
    return a + u * h;
}

float PointSegmentDistance2D(const vec2& a, const vec2& b, const vec2& p)
{
    float s = 0.0f;
    return Vec2Distance(p, ClosestPointOnSegment2D(a, b, p, s));
}

vec2 ProjectPointOnLine2D(const vec2& a, const vec2& d, const vec2& p)
{
    const vec2 u = UnitOrX(d);
    return a + u * Dot(p - a, u);
}

bool LineLineIntersectParams2D(const vec2& p1, const vec2& p2, const vec2& q1, const vec2& q2, float& s, float& t)
{
    const vec2 d1 = p2 - p1;
    const vec2 d2 = q2 - q1;
    // With unit directions the first test depends on the angle alone. A direction of no length
    // becomes (1, 0) and may pass it, but the second test then rejects it because c is 0.
    const vec2 u1 = UnitOrX(d1);
    const vec2 u2 = UnitOrX(d2);
    if (std::fabs(u2.y * u1.x - u2.x * u1.y) < kTiny)
        return false;
    const float c = d2.y * d1.x - d2.x * d1.y;
    if (std::fabs(c) < kTiny)
        return false;
    const vec2 w = q1 - p1;
    // Crossing w = s·d1 − t·d2 with d2 removes t, and with d1 removes s. Lines (0, 0)–(4, 0) and
    // (1, −1)–(1, 3) give c = 16, s = t = 4/16, and meet at (1, 0).
    s = (w.x * d2.y - w.y * d2.x) / c;
    t = (w.x * d1.y - w.y * d1.x) / c;
    return true;
}

bool LineLineIntersection2D(const vec2& p1, const vec2& p2, const vec2& q1, const vec2& q2, vec2& out)
{
    float s = 0.0f;
    float t = 0.0f;
    if (!LineLineIntersectParams2D(p1, p2, q1, q2, s, t))
        return false;
    out = p1 + (p2 - p1) * s;
    return true;
}

bool RayRayIntersectParams2D(const vec2& p1, const vec2& p2, const vec2& q1, const vec2& q2, float& s, float& t)
{
    // s and t stay overwritten even when a meeting point behind a start makes the result false.
    if (!LineLineIntersectParams2D(p1, p2, q1, q2, s, t))
        return false;
    return s >= -kTiny && t >= -kTiny;
}

bool RayRayIntersection2D(const vec2& p1, const vec2& p2, const vec2& q1, const vec2& q2, vec2& out)
{
    float s = 0.0f;
    float t = 0.0f;
    if (!RayRayIntersectParams2D(p1, p2, q1, q2, s, t))
        return false;
    out = p1 + (p2 - p1) * s;
    return true;
}

bool SegmentSegmentIntersectParams2D(const vec2& p1, const vec2& p2, const vec2& q1, const vec2& q2, float& s, float& t)
{
    if (!LineLineIntersectParams2D(p1, p2, q1, q2, s, t))
        return false;
    return t >= -kTiny && t <= 1.00001f && s >= -kTiny && s <= 1.00001f;
}

float SegmentSegmentDistance2D(const vec2& p1, const vec2& p2, const vec2& q1, const vec2& q2)
{
    // Segments that do not cross are closest at an end of one of them, so four end-to-segment
    // distances suffice.
    float d = PointSegmentDistance2D(p1, p2, q1);
    d = std::min(d, PointSegmentDistance2D(p1, p2, q2));
    d = std::min(d, PointSegmentDistance2D(q1, q2, p1));
    d = std::min(d, PointSegmentDistance2D(q1, q2, p2));
    return d;
}

// The centre is where the perpendicular bisectors of AB and BC meet. Points (1, 0), (0, 1), (−1,
// 0) give centre (0, 0), r = 1 and turn = 2, hence +1.
float SignedCurvature2D(const vec2& a, const vec2& b, const vec2& c)
{
    const vec2 ab = b - a;
    const vec2 bc = c - b;
    const float lab = Vec2Length(ab);
    const float lbc = Vec2Length(bc);
    if (!(lab >= kTiny) || !(lbc >= kTiny))
        return 0.0f;
    const vec2 m1 = (a + b) * 0.5f;
    const vec2 m2 = (b + c) * 0.5f;
    const vec2 u = UnitOrX(ab);
    const vec2 v(bc.x / lbc, bc.y / lbc);
    const vec2 n1(-u.y, u.x);
    const vec2 n2(-v.y, v.x);
    float s = 0.0f;
    float t = 0.0f;
    // The unit normals let the angle between the chords decide failure, however short the chords
    // are.
    if (!LineLineIntersectParams2D(m1, m1 + n1, m2, m2 + n2, s, t))
        return 0.0f;
    const vec2 centre = m1 + n1 * s;
    const float r = Vec2Distance(a, centre);
    if (!(r > 0.0f))
        return 0.0f;
    const float turn = ab.x * bc.y - ab.y * bc.x;
    return turn >= 0.0f ? 1.0f / r : -1.0f / r;
}

bool CrossesHorizontalRay(const vec2& a, const vec2& b, const vec2& p, bool& touched)
{
    const float da = a.y - p.y;
    const float db = b.y - p.y;
    // Recorded before the early returns, so a horizontal edge at P's height is reported too.
    if (da == 0.0f || db == 0.0f)
        touched = true;
    if (da == db)
        return false;
    // An end at P's height counts as below, so an outline passing through that height at a shared
    // corner is counted once, not twice.
    const bool aBelow = da <= 0.0f;
    const bool bBelow = db <= 0.0f;
    if (aBelow == bBelow)
        return false;
    // Compares the edge's x at P's height: A = (0, −1), B = (4, 3), P = (2, 0) give 0 + 1/4 · 4 =
    // 1, which is less than 2.
    return a.x - da / (db - da) * (b.x - a.x) < p.x;
}

bool CrossesVerticalRay(const vec2& a, const vec2& b, const vec2& p, bool& touched)
{
    return CrossesHorizontalRay(vec2(a.y, a.x), vec2(b.y, b.x), vec2(p.y, p.x), touched);
}

bool SegmentCrossesSquare2D(const vec2& a, const vec2& b, const vec2& centre, float halfSize)
{
    // Liang-Barsky clipping of the segment against the square.
    float t0 = 0.0f;
    float t1 = 1.0f;
    const float d[2] = {b.x - a.x, b.y - a.y};
    const float lower[2] = {centre.x - halfSize - a.x, centre.y - halfSize - a.y};
    const float upper[2] = {centre.x + halfSize - a.x, centre.y + halfSize - a.y};
    for (int axis = 0; axis < 2; ++axis) {
        // Without movement along this axis the segment is inside or outside the band for its whole
        // length, and there is nothing to divide by.
        if (d[axis] == 0.0f) {
            if (lower[axis] > 0.0f || upper[axis] < 0.0f)
                return false;
            continue;
        }
        float near = lower[axis] / d[axis];
        float far = upper[axis] / d[axis];
        if (near > far)
            std::swap(near, far);
        // [t0, t1] is the part inside the bands tested so far. From (−3, 0) to (3, 0), half side 1
        // about the origin, x leaves [1/3, 2/3].
        t0 = std::max(t0, near);
        t1 = std::min(t1, far);
        if (t0 > t1)
            return false;
    }
    return true;
}

bool BarycentricWeights2D(const vec2& a, const vec2& b, const vec2& c, const vec2& p, vec3& weights)
{
    weights = vec3(1.0f, 0.0f, 0.0f);
    const vec2 e0(b.x - a.x, b.y - a.y);
    const vec2 e1(c.x - a.x, c.y - a.y);
    const vec2 e2(p.x - a.x, p.y - a.y);
    const float d00 = e0.x * e0.x + e0.y * e0.y;
    const float d11 = e1.x * e1.x + e1.y * e1.y;
    const float bcx = c.x - b.x;
    const float bcy = c.y - b.y;
    if (std::sqrt(d00) < 1e-6f || std::sqrt(d11) < 1e-6f || std::sqrt(bcx * bcx + bcy * bcy) < 1e-6f)
        return false;
    const float d01 = e0.x * e1.x + e0.y * e1.y;
    // Squaring makes edges pointing in opposite ways fail like parallel ones. The limit also keeps
    // the denominator, d00·d11·(1 − cos²), away from 0.
    const float cosine2 = (d01 * d01) / (d00 * d11);
    // Written so that a NaN (a corner not finite) fails too.
    if (!(1.0f - cosine2 >= 1e-4f))
        return false;
    const float d20 = e2.x * e0.x + e2.y * e0.y;
    const float d21 = e2.x * e1.x + e2.y * e1.y;
    const float denominator = d00 * d11 - d01 * d01;
    // Solves P − A = v·e0 + w·e1 after dotting it with e0 and e1. A = (0, 0), B = (4, 0), C = (0,
    // 2), P = (1, 1) give v = 16/64, w = 32/64, u = 0.25.
    const float v = (d11 * d20 - d01 * d21) / denominator;
    const float w = (d00 * d21 - d01 * d20) / denominator;
    weights = vec3(1.0f - v - w, v, w);
    return true;
}

void SplineCoefficients(const std::vector<vec2>& points, std::vector<vec2>& chords, std::vector<vec2>& startTangents,
                        std::vector<vec2>& endTangents)
{
    // points must not be one of the out lists, which are emptied before it is read.
    chords.clear();
    startTangents.clear();
    endTangents.clear();
    const size_t n = points.size();
    if (n < 3)
        return;

    const size_t spans = n - 1;
    chords.resize(spans);
    std::vector<float> lengths(spans);
    for (size_t i = 0; i < spans; ++i) {
        chords[i] = points[i + 1] - points[i];
        lengths[i] = Vec2Length(chords[i]);
    }
    // k_i = |d_i| / |d_{i+1}|; the last is 1. A chord of (nearly) zero length
    // counts as uniform spacing instead of dividing by zero.
    std::vector<float> k(spans, 1.0f);
    for (size_t i = 0; i + 1 < spans; ++i) {
        if (lengths[i] > kTiny && lengths[i + 1] > kTiny)
            k[i] = lengths[i] / lengths[i + 1];
    }

    // Tridiagonal rows: lower·m_{i−1} + diag·m_i + upper·m_{i+1} = rhs.
    std::vector<float> lower(n, 0.0f), diag(n, 0.0f), upper(n, 0.0f);
    std::vector<vec2> rhs(n);
    // The first and last rows set the second derivative to zero at the two ends of the curve.
    diag[0] = 2.0f;
    upper[0] = k[0];
    rhs[0] = chords[0] * 3.0f;
    for (size_t i = 1; i + 1 < n; ++i) {
        // Inner rows match second derivatives measured per chord length. Chords of length 4, 2, 2
        // give kp = 2 and k_i = 1, so the row is 1, 12, 4.
        const float kp = k[i - 1];
        lower[i] = 1.0f;
        diag[i] = 2.0f * kp * (1.0f + kp);
        upper[i] = kp * kp * k[i];
        rhs[i] = (chords[i] * (kp * kp) + chords[i - 1]) * 3.0f;
    }
    lower[n - 1] = 1.0f;
    diag[n - 1] = 2.0f;
    rhs[n - 1] = chords[n - 2] * 3.0f;

    std::vector<vec2> m(n);
    for (size_t i = 0; i < n; ++i)
        m[i] = rhs[i] * (1.0f / diag[i]);
    std::vector<vec2> next(n);
    // Each sweep reads only the previous m, hence the second buffer, and carries influence one
    // point further.
    for (int sweep = 0; sweep < 10; ++sweep) {
        for (size_t i = 0; i < n; ++i) {
            vec2 r = rhs[i];
            if (i > 0)
                r -= m[i - 1] * lower[i];
            if (i + 1 < n)
                r -= m[i + 1] * upper[i];
            next[i] = r * (1.0f / diag[i]);
        }
        m.swap(next);
    }

    startTangents.resize(spans);
    endTangents.resize(spans);
    for (size_t i = 0; i < spans; ++i) {
        startTangents[i] = m[i];
        // m is scaled to the span it starts; k_i rescales it to the span it ends.
        endTangents[i] = m[i + 1] * k[i];
    }
}

} // namespace Quilvane
