/*
 * Intersects a ray with a triangle, measures an endless line against a segment, lays a triangle
 * flat in 2D and snaps barycentric weights. The functions share no state and hand results back
 * through references. Near-zero lengths take branches of their own before any division.
 */
#include "Simulation/RayGeometry.h"

#include <algorithm>
#include <cmath>

#include "Simulation/VectorMath.h"

namespace Quilvane {

bool RayTriangleIntersectPoints(const vec3& c0, const vec3& c1, const vec3& c2, const vec3& origin,
                                const vec3& direction, float& u, float& v, float& t)
{
    const vec3 e1 = c1 - c0;
    const vec3 e2 = c2 - c0;
    const vec3 p = Vec3Cross(direction, e2);
    const float det = Vec3Dot(e1, p);
    // Negated so that NaN is turned away too; either sign of det passes, so both faces can be hit.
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
    // The outputs are written only past this test. t counts in lengths of direction: with (0, 0,
    // 2), a plane 10 ahead gives 5.
    if (!(hitT >= 0.0f))
        return false;
    u = hitU;
    v = hitV;
    t = hitT;
    return true;
}

float LineSegmentDistance3D(const vec3& origin, const vec3& direction, const vec3& a, const vec3& b, float& s,
                            float& e)
{
    const vec3 d = b - a;
    const vec3 w = origin - a;
    const float dd = Vec3Dot(direction, direction);
    const float ee = Vec3Dot(d, d);
    const float de = Vec3Dot(direction, d);
    const float dw = Vec3Dot(direction, w);
    const float ew = Vec3Dot(d, w);
    // Equals dd * ee * sin² of the angle between them, which is why the parallel test scales by dd
    // * ee.
    const float denominator = dd * ee - de * de;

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

// Puts p0 at the origin, p1 on +x and p2 at y ≥ 0, whichever way the triangle faces: (0,0,0),
// (3,0,0), (1,0,2) become (0,0), (3,0), (1,2).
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
        y = Vec3Cross(n, x);
    }
    q0 = vec2(0.0f, 0.0f);
    q1 = vec2(length, 0.0f);
    q2 = vec2(Vec3Dot(r, x), Vec3Dot(r, y));
}

// Each weight snaps alone and the sum is not restored: at tolerance 0.01, (0.98, 0.015, 0.005)
// becomes (0.98, 0.015, 0).
void BarycentricSnap(float tolerance, vec3& weights)
{
    for (float* w : {&weights.x, &weights.y, &weights.z}) {
        if (std::fabs(*w) <= tolerance)
            *w = 0.0f;
        else if (std::fabs(*w - 1.0f) <= tolerance)
            *w = 1.0f;
    }
}

} // namespace Quilvane
