#pragma once

// Small helpers shared by the Line sources; not part of the Line interface.

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "Simulation/Base/MathTypes.h"
#include "Simulation/Base/MatrixMath.h"
#include "Simulation/Base/VectorMath.h"

namespace Quilvane {

class Shape2D;

namespace LineDetail {

// The source path that assertions of the Line sources report.
inline const char* const kSource = "Source/PatternEditor/Line";

constexpr float kTiny = 1e-5f;
constexpr float kLargeFloat = 3.4028235e38f;

// A 2D position through a 3×3 affine transform (column-major).
inline vec2 Map2D(const mat3& m, const vec2& p)
{
    return vec2(m[0] * p.x + m[3] * p.y + m[6], m[1] * p.x + m[4] * p.y + m[7]);
}

// A unit vector by the Vec2Normalize rule: (1, 0) when not longer than 1e-5.
inline vec2 Unit(vec2 v)
{
    Vec2Normalize(v);
    return v;
}

// A line parameter clamped to [0, 1]; NaN gives 0.
inline float Clamp01(float t)
{
    if (!(t >= 0.0f))
        return 0.0f;
    return t > 1.0f ? 1.0f : t;
}

inline float Dot(const vec2& a, const vec2& b)
{
    return a.x * b.x + a.y * b.y;
}
inline float Cross(const vec2& a, const vec2& b)
{
    return a.x * b.y - a.y * b.x;
}

// Integer part of v clamped to [lo, hi]; NaN gives lo. Counts computed from
// positions out of a file must never reach an undefined conversion.
inline int64_t ClampToCount(float v, int64_t lo, int64_t hi)
{
    if (!(v >= static_cast<float>(lo)))
        return lo;
    if (v >= static_cast<float>(hi))
        return hi;
    return static_cast<int64_t>(v);
}

// Angle between two vectors in degrees, folded into [0, 180].
inline float AngleBetweenDegrees(const vec2& a, const vec2& b)
{
    const vec2 ua = Unit(a);
    const vec2 ub = Unit(b);
    float d = Vec2AngleDegrees(ub.x, ub.y) - Vec2AngleDegrees(ua.x, ua.y);
    d = std::fabs(d);
    if (d > 360.0f)
        return 0.0f;
    if (d > 180.0f)
        d = 360.0f - d;
    return d;
}

// The axis-aligned box of a polyline, for cheap rejection before pairwise
// segment tests. A box with a non-finite corner rejects nothing.
struct PolylineBox {
    vec2 min{kLargeFloat, kLargeFloat};
    vec2 max{-kLargeFloat, -kLargeFloat};

    explicit PolylineBox(const std::vector<vec2>& points)
    {
        for (const vec2& p : points) {
            min.x = p.x < min.x ? p.x : min.x;
            min.y = p.y < min.y ? p.y : min.y;
            max.x = p.x > max.x ? p.x : max.x;
            max.y = p.y > max.y ? p.y : max.y;
        }
    }
    bool IsFinite() const { return Quilvane::IsFinite(min) && Quilvane::IsFinite(max); }
    float Extent() const { return std::fmax(max.x - min.x, max.y - min.y); }
    // True only when the boxes, each grown by margin, are certainly apart.
    bool IsApartFrom(const PolylineBox& other, float margin) const
    {
        if (!IsFinite() || !other.IsFinite() || !std::isfinite(margin))
            return false;
        return min.x - margin > other.max.x || other.min.x - margin > max.x || min.y - margin > other.max.y ||
               other.min.y - margin > max.y;
    }
};

// The position of a shape among the shape children of its parent pattern;
// −1 when it is not one (ParametricLineRecord.cpp).
int IndexAmongChildShapes(const Shape2D* pattern, const Shape2D* shape);
// The pattern's shape child at that position; null when there is none.
Shape2D* ChildShapeAt(const Shape2D* pattern, int wanted);

} // namespace LineDetail
} // namespace Quilvane
