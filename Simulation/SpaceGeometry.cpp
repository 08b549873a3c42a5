/*
 * Brings barycentric weights and a segment parameter into range, with fallbacks where a sum or
 * length cannot divide.
 */
#include "Simulation/SpaceGeometry.h"

#include "Simulation/VectorMath.h"

namespace Quilvane {

void ClampBarycentric(float& w0, float& w1, float& w2)
{
    // `!(w > 0)` also catches NaN, which must not reach a position.
    const float a = !(w0 > 0.0f) ? 0.0f : w0;
    const float b = !(w1 > 0.0f) ? 0.0f : w1;
    const float c = !(w2 > 0.0f) ? 0.0f : w2;
    const float sum = a + b + c;
    // An infinite sum would turn the weights into 0 or NaN, so it ends at the centre too.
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
    // Also true for a NaN length, which then yields A.
    if (!(len2 > 0.0f)) {
        s = 0.0f;
        return a;
    }
    float t = Vec3Dot(p - a, d) / len2;
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    s = t;
    return a + d * t;
}

} // namespace Quilvane
