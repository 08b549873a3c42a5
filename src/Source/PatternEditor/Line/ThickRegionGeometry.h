#pragma once

// Plane helpers shared by the band-outline builders of ThickRegion; not part
// of the ThickRegion interface.

#include <cmath>

#include <QString>

#include "Simulation/Base/MathTypes.h"
#include "Simulation/Base/PlaneGeometry.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/PatternEditor/Line/ThickRegionEdge.h"
#include "Source/PatternEditor/Line/ThickRegionVertex.h"

namespace Quilvane {

class Shape2D;
class ThickParametricLine;

namespace ThickRegionDetail {

// Coincidence tolerance of band geometry.
constexpr float kCoincident = 1e-5f;

inline float Dot(const vec2& a, const vec2& b)
{
    return a.x * b.x + a.y * b.y;
}

inline float Cross(const vec2& a, const vec2& b)
{
    return a.x * b.y - a.y * b.x;
}

inline float Distance(const vec2& a, const vec2& b)
{
    return Vec2Length(b - a);
}

// By the Vec2Normalize rule: (1, 0) when not longer than 1e-5.
inline vec2 Unit(vec2 v)
{
    Vec2Normalize(v);
    return v;
}

// The direction from a to b turned a quarter turn clockwise, normalised.
inline vec2 SegmentNormal2D(const vec2& a, const vec2& b)
{
    return Unit(vec2(b.y - a.y, a.x - b.x));
}

// The crossing of two segments whose parameters both lie in
// [−1e-5, 1.00001]; false for parallel segments.
inline bool SegmentSegmentIntersection2D(const vec2& p1, const vec2& p2, const vec2& q1, const vec2& q2, vec2& out)
{
    float s = 0.0f;
    float t = 0.0f;
    if (!SegmentSegmentIntersectParams2D(p1, p2, q1, q2, s, t))
        return false;
    out = p1 + (p2 - p1) * s;
    return true;
}

// cos(π/2) taken to single precision: a tiny positive number, so that an
// exact right angle counts as not acute.
constexpr float kCosRightAngle = 6.123234e-17f;

// The apex nearest x of the two right angles over the segment bd when the
// angle at x is acute; x itself otherwise.
inline vec2 RightAngleCorner2D(const vec2& x, const vec2& b, const vec2& d)
{
    const vec2 toB = Unit(b - x);
    const vec2 toD = Unit(d - x);
    if (!(Dot(toB, toD) > kCosRightAngle))
        return x;
    const vec2 middle = (b + d) * 0.5f;
    const float half = Distance(b, d) * 0.5f;
    const vec2 across = SegmentNormal2D(b, d);
    const vec2 first = middle + across * half;
    const vec2 second = middle - across * half;
    return Distance(first, x) <= Distance(second, x) ? first : second;
}

// The smallest of the four end-to-segment distances of two segments.
inline float SegmentDistance2D(const vec2& p1, const vec2& p2, const vec2& q1, const vec2& q2)
{
    return SegmentSegmentDistance2D(p1, p2, q1, q2);
}

// Degrees from v to w counter-clockwise, in [0, 360).
inline float AngleFromTo(const vec2& v, const vec2& w)
{
    const vec2 a = Unit(v);
    const vec2 b = Unit(w);
    float angle = Vec2AngleDegrees(b.x, b.y) - Vec2AngleDegrees(a.x, a.y);
    if (angle < 0.0f)
        angle += 360.0f;
    return angle;
}

// A 2D position through a 3×3 affine transform (column-major).
inline vec2 Map(const mat3& m, const vec2& p)
{
    return vec2(m[0] * p.x + m[3] * p.y + m[6], m[1] * p.x + m[4] * p.y + m[7]);
}

// What the band builders ask of the owner line (ThickRegionOutline.cpp).
// The line lies on a shape that is not a pattern.
bool OnPlainShape(const ThickParametricLine* line);
// The line's flip counts on a plain shape only.
bool FlipsOnPlainShape(const ThickParametricLine* line);
// The rounding radius of curved bands.
float CurveRadius(const ThickParametricLine* line);
// The outer seam-allowance lines on the outline lines before the line's
// start line and after its end line, when one lies on that end's line.
ThickParametricLine* StartNeighbour(const ThickParametricLine* line);
ThickParametricLine* EndNeighbour(const ThickParametricLine* line);
// The owned width of the line's only band when it has exactly one; else 0.
float SingleRegionOffset(const ThickParametricLine* line);

// Deletes the source edges whose ends coincide within 1e-5: they have no
// direction and so no side.
void DropDegenerateEdges(ThickRegionEdgeList& sourceEdges, const ThickRegionVertexList& sourcePoints);

// Logs the warning once until control returns to the event loop, so that the
// many rebuilds of one command leave one line in the log. Without an
// application object every call logs.
void WarnOncePerCommand(const char* key, const QString& text);

} // namespace ThickRegionDetail
} // namespace Quilvane
