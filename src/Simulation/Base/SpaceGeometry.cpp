/*
 * Answers point, segment and triangle queries in space, mostly as barycentric weights or fractions
 * along a segment. IntersectSegmentTriangle finds where the segment meets the plane and leaves the
 * inside test to BarycentricInTriangle. The functions that return bool write their outputs after
 * their last rejection, so false leaves the caller's values unchanged. Many tests are negated
 * comparisons, which makes NaN fail them.
 */
#include "Simulation/Base/SpaceGeometry.h"

#include <cmath>

#include "Simulation/Base/VectorMath.h"

namespace Quilvane {

void ClampBarycentric(float& w0, float& w1, float& w2)
{
    // `!(w > 0)` also catches NaN, which must not reach a position.
    const float a = !(w0 > 0.0f) ? 0.0f : w0;
    const float b = !(w1 > 0.0f) ? 0.0f : w1;
    const float c = !(w2 > 0.0f) ? 0.0f : w2;
    const float sum = a + b + c;
    // An infinite sum is also sent to the centre, since dividing by it would lose the weights.
    // Otherwise (−0.2, 0.5, 0.7) becomes about (0, 0.417, 0.583).
    if (!(sum > 0.0f) || !(sum < 3.4028235e38f)) {
        w0 = w1 = w2 = 1.0f / 3.0f;
        return;
    }
    w0 = a / sum;
    w1 = b / sum;
    w2 = c / sum;
}

vec3 ClosestPointOnSegment3D(const vec3& a, const vec3& b, const vec3& p, float& s)
{
    const vec3 d = b - a;
    const float len2 = Vec3Dot(d, d);
    if (!(len2 > 0.0f)) {
        s = 0.0f;
        return a;
    }
    // The projection is clamped to the ends: from (0,0,0) to (4,0,0), the point (5,1,0) gives
    // 1.25, so s is 1 and b's position is returned.
    float t = Vec3Dot(p - a, d) / len2;
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    s = t;
    return a + d * t;
}

bool BarycentricInTriangle(const vec3& a, const vec3& b, const vec3& c, const vec3& p, float& wb, float& wc)
{
    vec3 u = b - a;
    vec3 v = c - a;
    const float lengthU = Vec3Length(u);
    const float lengthV = Vec3Length(v);
    if (!(lengthU >= 1e-6f) || !(lengthV >= 1e-6f))
        return false;
    u = vec3(u.x / lengthU, u.y / lengthU, u.z / lengthU);
    v = vec3(v.x / lengthV, v.y / lengthV, v.z / lengthV);
    const float cs = Vec3Dot(u, v);
    // This is the squared sine of the angle at a and the determinant of the system solved below.
    const float sine2 = 1.0f - cs * cs;
    if (!(std::fabs(sine2) >= 1e-4f))
        return false;
    const vec3 d = p - a;
    const float m = Vec3Dot(u, d);
    const float k = Vec3Dot(v, d);
    // Dividing by the side length turns a distance along the side into a weight. For a = (0,0,0),
    // b = (2,0,0), c = (0,4,0), p = (1,1,7) the weights are 0.5 and 0.25; the height 7 drops out.
    const float b0 = (m - k * cs) / sine2 / lengthU;
    const float c0 = (k - m * cs) / sine2 / lengthV;
    if (!(b0 >= 0.0f) || !(c0 >= 0.0f) || !(b0 + c0 <= 1.0f))
        return false;
    wb = b0;
    wc = c0;
    return true;
}

namespace {

// Segments shorter than this (mm) have no useful closest point or crossing.
constexpr float kShortestSegment = 0.1f;

} // namespace

bool ClosestPointsOfSegments(const vec3& p0, const vec3& p1, const vec3& q0, const vec3& q1, float& s, float& t,
                             vec3& direction, float& distance)
{
    vec3 u = p1 - p0;
    vec3 v = q1 - q0;
    const float lengthU = Vec3Normalize(u);
    const float lengthV = Vec3Normalize(v);
    const float cs = Vec3Dot(u, v);
    if (!(std::fabs(cs) <= 0.99999f) || !(lengthU >= kShortestSegment) || !(lengthV >= kShortestSegment))
        return false;
    const vec3 w = p0 - q0;
    const float d = Vec3Dot(u, w);
    const float e = Vec3Dot(v, w);
    const float denominator = 1.0f - cs * cs;
    // sc and tc are distances along the unit directions, so they are compared with the lengths
    // here and become fractions at the end. Points beyond an end are rejected, not clamped.
    const float sc = (cs * e - d) / denominator;
    const float tc = (e - cs * d) / denominator;
    if (!(sc >= 0.0f && sc <= lengthU && tc >= 0.0f && tc <= lengthV))
        return false;
    direction = (p0 + u * sc) - (q0 + v * tc);
    distance = Vec3Normalize(direction);
    s = sc / lengthU;
    t = tc / lengthV;
    return true;
}

bool IntersectSegmentTriangle(const vec3& x0, const vec3& x1, const vec3& x2, const vec3& n, const vec3& p,
                              const vec3& q, float& w1, float& w2, float& t)
{
    // u0 and u1 are signed heights over the plane. Heights 2 and −1 cross at 2/3 of the way from p
    // to q.
    const float u0 = Vec3Dot(n, p - x0);
    const float u1 = Vec3Dot(n, q - x0);
    if ((u0 > 0.0f && u1 > 0.0f) || (u0 < 0.0f && u1 < 0.0f) || !(std::fabs(u1 - u0) >= 1e-6f))
        return false;
    const float at = -u0 / (u1 - u0);
    if (!(std::fabs(at - 1.0f) >= 1e-5f) || !(std::fabs(at) >= 1e-5f))
        return false;
    if (!(Vec3Length(x1 - x0) >= kShortestSegment) || !(Vec3Length(x2 - x0) >= kShortestSegment))
        return false;
    const vec3 crossing = p + (q - p) * at;
    if (!BarycentricInTriangle(x0, x1, x2, crossing, w1, w2))
        return false;
    t = at;
    return true;
}

} // namespace Quilvane
