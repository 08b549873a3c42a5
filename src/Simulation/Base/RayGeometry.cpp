/*
 * Solves ray, line and segment questions against triangles and lays a triangle out in its own
 * plane. Both ray tests report a hit as the weights of the second and third corner plus a ray
 * parameter. RayMeshTriangleIntersect fetches its corners through the index array and passes its
 * weights through BarycentricSnap, so a point just outside an edge still counts. No state is kept
 * between calls.
 */
#include "Simulation/Base/RayGeometry.h"

#include <algorithm>
#include <cmath>

#include "Simulation/Base/VectorMath.h"

namespace Quilvane {

bool RayTriangleIntersectPoints(const vec3& c0, const vec3& c1, const vec3& c2, const vec3& origin,
                                const vec3& direction, float& u, float& v, float& t)
{
    const vec3 e1 = c1 - c0;
    const vec3 e2 = c2 - c0;
    const vec3 p = Vec3Cross(direction, e2);
    // This is the volume spanned by both edges and the direction, so the threshold below scales
    // with triangle size and direction length. The negated comparison also rejects NaN.
    const float det = Vec3Dot(e1, p);
    if (!(std::fabs(det) > 1e-12f))
        return false;
    const float inverse = 1.0f / det;
    const vec3 s = origin - c0;
    const float hitU = Vec3Dot(s, p) * inverse;
    if (hitU < 0.0f || hitU > 1.0f)
        return false;
    const vec3 q = Vec3Cross(s, e1);
    const float hitV = Vec3Dot(direction, q) * inverse;
    if (hitV < 0.0f || hitU + hitV > 1.0f)
        return false;
    const float hitT = Vec3Dot(e2, q) * inverse;
    if (!(hitT >= 0.0f))
        return false;
    // The outputs are written after the last test, so a miss leaves the caller's values alone.
    // With corners (0,0,0), (1,0,0), (0,1,0), origin (0.25,0.25,1) and direction (0,0,−1), det is
    // 1 and u = v = 0.25, t = 1.
    u = hitU;
    v = hitV;
    t = hitT;
    return true;
}

bool RayMeshTriangleIntersect(const vec3* positions, const uint32_t* indices, uint32_t triangle, const vec3& origin,
                              const vec3& direction, float& s, float& t, float& rayParameter)
{
    // Widening before the multiplication keeps 3·triangle from wrapping at 32 bits.
    const size_t at = 3 * static_cast<size_t>(triangle);
    const vec3 a = positions[indices[at]];
    const vec3 e1 = positions[indices[at + 1]] - a;
    const vec3 e2 = positions[indices[at + 2]] - a;
    const vec3 c = Vec3Cross(e1, e2);
    const float area2 = Vec3Length(c);
    if (!(area2 >= 0.01f))
        return false;
    const vec3 n = c * (1.0f / area2);
    const float approach = Vec3Dot(n, direction);
    if (!(std::fabs(approach) > 1e-5f))
        return false;
    const float r = Vec3Dot(n, a - origin) / approach;
    // Written before the test for hits behind the origin, so a caller can read a negative value
    // after a false return.
    rayParameter = r;
    if (!(r >= 0.0f))
        return false;
    // Plane coordinates of the hit along e1 and e2 by the areas it spans.
    const vec3 d = origin + direction * r - a;
    vec3 w(Vec3Dot(n, Vec3Cross(d, e2)) / area2, Vec3Dot(n, Vec3Cross(e1, d)) / area2, 0.0f);
    w.z = 1.0f - w.x - w.y;
    // A weight of −0.000004 becomes 0 here and passes the sign test below, while −0.00002 stays
    // negative and misses.
    BarycentricSnap(1e-5f, w);
    // The third weight, snapped with the others, decides s + t ≤ 1.
    if (!(w.x >= 0.0f && w.y >= 0.0f && w.z >= 0.0f))
        return false;
    s = w.x;
    t = w.y;
    return true;
}

float LineSegmentDistance3D(const vec3& origin, const vec3& direction, const vec3& a, const vec3& b, float& s, float& e)
{
    const vec3 d = b - a;
    const vec3 w = origin - a;
    const float dd = Vec3Dot(direction, direction);
    const float ee = Vec3Dot(d, d);
    const float de = Vec3Dot(direction, d);
    const float dw = Vec3Dot(direction, w);
    const float ew = Vec3Dot(d, w);
    const float denominator = dd * ee - de * de;

    // Degenerate inputs come first because the general case divides by dd and by a denominator
    // that vanishes with either length. With both lengths zero the result is the distance from
    // origin to a.
    if (ee < 1e-12f) {
        e = 0.0f;
        s = dd > 1e-12f ? -dw / dd : 0.0f;
    } else if (dd < 1e-12f) {
        s = 0.0f;
        e = std::clamp(ew / ee, 0.0f, 1.0f);
    } else {
        // Parallel: any segment point pairs with the line; take the start.
        e = denominator > 1e-12f * dd * ee ? std::clamp((dd * ew - de * dw) / denominator, 0.0f, 1.0f) : 0.0f;
        // The line point nearest to the chosen segment point.
        s = (Vec3Dot(direction, (a + d * e) - origin)) / dd;
    }
    const vec3 gap = (origin + direction * s) - (a + d * e);
    return Vec3Length(gap);
}

void LineLineClosestParams3D(const vec3& p, const vec3& d, const vec3& q, const vec3& e, float out[2])
{
    const float b = Vec3Dot(d, e);
    if (std::fabs(b) > 0.99999f) {
        out[0] = out[1] = 3.4028235e38f;
        return;
    }
    // With unit directions the general 2×2 solution has 1 − b² as its determinant. For p =
    // (0,0,0), d = (1,0,0), q = (2,3,1), e = (0,1,0) the result is (2, −3).
    const vec3 w = p - q;
    const float dw = Vec3Dot(d, w);
    const float ew = Vec3Dot(e, w);
    const float denominator = 1.0f - b * b;
    out[0] = (b * ew - dw) / denominator;
    out[1] = (ew - b * dw) / denominator;
}

void FlattenTriangle(const vec3& p0, const vec3& p1, const vec3& p2, vec2& q0, vec2& q1, vec2& q2)
{
    vec3 x = p1 - p0;
    const float length = Vec3Length(x);
    x = length < 1e-5f ? vec3(1.0f, 0.0f, 0.0f) : x * (1.0f / length);
    const vec3 r = p2 - p0;
    vec3 n = Vec3Cross(x, r);
    const float normalLength = Vec3Length(n);
    vec3 y;
    if (normalLength < 1e-5f) {
        y = vec3(0.0f, 1.0f, 0.0f);
    } else {
        n = n * (1.0f / normalLength);
        // n × x points to the side of the edge where p2 lies, so q2.y is not negative and the flat
        // triangle keeps one winding. Corners (0,0,0), (3,0,0), (1,0,2) give (0,0), (3,0), (1,2).
        y = Vec3Cross(n, x);
    }
    q0 = vec2(0.0f, 0.0f);
    q1 = vec2(length, 0.0f);
    q2 = vec2(Vec3Dot(r, x), Vec3Dot(r, y));
}

void BarycentricSnap(float tolerance, vec3& weights)
{
    // Weights are snapped one by one and not rescaled, so their sum may differ from 1 by a few
    // tolerances.
    for (float* w : {&weights.x, &weights.y, &weights.z}) {
        if (std::fabs(*w) <= tolerance)
            *w = 0.0f;
        else if (std::fabs(*w - 1.0f) <= tolerance)
            *w = 1.0f;
    }
}

} // namespace Quilvane
