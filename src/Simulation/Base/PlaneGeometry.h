#pragma once

// Small questions about points, segments and lines in the plane. The
// tolerances are part of the editor's behaviour: they decide when two
// pattern lines count as crossing or touching. A segment A–B is
// parameterised A + s·(B − A), s from 0 at A to 1 at B; lines and rays given
// by two points the same way.

#include <vector>

#include "Simulation/Base/MathTypes.h"

namespace Quilvane {

// b − tol ≤ a ≤ b + tol.
inline bool NearlyEqual(float a, float b, float tol)
{
    return b - tol <= a && a <= b + tol;
}

// The point of segment A–B nearest to P, and its parameter s in [0, 1]. A
// segment not longer than 1e-5 uses the direction (1, 0); on a segment of no
// length at all the parameter is 0 or 1, never 0/0.
vec2 ClosestPointOnSegment2D(const vec2& a, const vec2& b, const vec2& p, float& s);
// |P − ClosestPointOnSegment2D(A, B, P)|.
float PointSegmentDistance2D(const vec2& a, const vec2& b, const vec2& p);
// The foot of P on the line through A along d (d normalised by the
// Vec2Normalize rule).
vec2 ProjectPointOnLine2D(const vec2& a, const vec2& d, const vec2& p);

// The parameters (s, t) with P1 + s·(P2 − P1) = Q1 + t·(Q2 − Q1). False for
// directions parallel within 1e-5 radians and for a cross product of the
// unnormalised directions below 1e-5 in size (which also rejects very short
// segments); s and t are then left as they were.
bool LineLineIntersectParams2D(const vec2& p1, const vec2& p2, const vec2& q1, const vec2& q2, float& s, float& t);
// On success the meeting point P1 + s·(P2 − P1).
bool LineLineIntersection2D(const vec2& p1, const vec2& p2, const vec2& q1, const vec2& q2, vec2& out);
// As the line forms, true only when s ≥ −1e-5 and t ≥ −1e-5; the point is
// written only then.
bool RayRayIntersectParams2D(const vec2& p1, const vec2& p2, const vec2& q1, const vec2& q2, float& s, float& t);
bool RayRayIntersection2D(const vec2& p1, const vec2& p2, const vec2& q1, const vec2& q2, vec2& out);
// As the line forms, true only when both parameters lie in
// [−1e-5, 1.00001]; the parameters are written whenever the lines meet.
bool SegmentSegmentIntersectParams2D(const vec2& p1, const vec2& p2, const vec2& q1, const vec2& q2, float& s,
                                     float& t);
// The smallest of the distances of Q1 and Q2 from P1P2 and of P1 and P2 from
// Q1Q2; crossing segments are not detected (their value is positive).
float SegmentSegmentDistance2D(const vec2& p1, const vec2& p2, const vec2& q1, const vec2& q2);

// Whether segment A–B meets the axis-aligned square of half side halfSize
// about centre (its border included).
bool SegmentCrossesSquare2D(const vec2& a, const vec2& b, const vec2& centre, float halfSize);

// Barycentric weights (u, v, w) of P in triangle A, B, C, with
// P = u·A + v·B + w·C; also outside the triangle, where a weight is
// negative. False, with (1, 0, 0), for a degenerate triangle: an edge
// shorter than 1e-6, the two edges from A so nearly parallel that
// 1 − cos² < 1e-4, or corners that are not finite.
bool BarycentricWeights2D(const vec2& a, const vec2& b, const vec2& c, const vec2& p, vec3& weights);

// Signed curvature 1/R of the circle through three consecutive points:
// positive for a left turn, 0 when two consecutive points coincide (within
// 1e-5) or the three are collinear.
float SignedCurvature2D(const vec2& a, const vec2& b, const vec2& c);

// One edge A–B against the ray from P towards decreasing x: true when the
// edge crosses it. Sets touched (never clears it) when an end lies exactly
// at P's height.
bool CrossesHorizontalRay(const vec2& a, const vec2& b, const vec2& p, bool& touched);
// The same with x and y exchanged: the ray from P towards decreasing y.
bool CrossesVerticalRay(const vec2& a, const vec2& b, const vec2& p, bool& touched);

// Even-odd test of P against a closed outline given as pieces:
// forEachPiece(visit) calls visit(a, b) for every piece A–B. The horizontal
// ray decides unless an end lies at P's height; then the vertical ray does.
template <class ForEachPiece>
bool IsInsideByRayParity(const vec2& p, ForEachPiece forEachPiece)
{
    bool touched = false;
    unsigned int crossings = 0;
    forEachPiece([&](const vec2& a, const vec2& b) {
        if (CrossesHorizontalRay(a, b, p, touched))
            ++crossings;
    });
    if (!touched)
        return crossings % 2 == 1;
    bool ignored = false;
    crossings = 0;
    forEachPiece([&](const vec2& a, const vec2& b) {
        if (CrossesVerticalRay(a, b, p, ignored))
            ++crossings;
    });
    return crossings % 2 == 1;
}

// The C1 interpolating spline through n ≥ 3 points: for span i the chord
// d_i = P_{i+1} − P_i, the start tangent a_i and the end tangent b_i of
//   S_i(t) = P_i + (3 − 2t)t²·d_i + t(t − 1)²·a_i + t²(t − 1)·b_i.
// The tangents solve the chord-length-weighted tridiagonal system by ten
// Jacobi sweeps. Fewer than three points leave the out lists empty.
void SplineCoefficients(const std::vector<vec2>& points, std::vector<vec2>& chords, std::vector<vec2>& startTangents,
                        std::vector<vec2>& endTangents);

} // namespace Quilvane
