#pragma once

// Figures of a draped garment for the tests that drape through the window:
// where the patterns' outlines lie, how far their sewn sides stay apart and
// how deep the cloth reaches into the body.

#include <vector>

#include "Simulation/Base/VectorMath.h"

namespace Quilvane {
class Pattern;
class Point;
class Shape2D;
class SkinController;
} // namespace Quilvane

namespace QuilvanixTest {

// A point of the pattern's outline in world millimetres of the 2D window.
Quilvane::vec2 WorldPoint(const Quilvane::Shape2D& shape, const Quilvane::Point* point);
// The outline corners of a pattern in world millimetres.
std::vector<Quilvane::vec2> Corners(const Quilvane::Shape2D& shape);

// The distance of p to the segment a–b; along gets where the nearest point
// lies on it (0 at a, 1 at b).
float DistanceToSegment(const Quilvane::vec2& p, const Quilvane::vec2& a, const Quilvane::vec2& b,
                        float* along = nullptr);

// The 3D positions of the pattern's mesh vertices that lie on the 2D
// segment of its rest shape, ordered along it.
std::vector<Quilvane::vec3> VerticesAlong(const Quilvane::Pattern& pattern, const Quilvane::vec2& a,
                                          const Quilvane::vec2& b);

// The largest distance from a vertex of one sewn side to the other side's
// polyline, both ways; the largest float when a side has no segment.
float SeamGap(const std::vector<Quilvane::vec3>& one, const std::vector<Quilvane::vec3>& other);

// The least signed distance of the points to the skin's surface: negative
// for a point inside the body.
float LeastSignedDistance(Quilvane::SkinController& skin, const std::vector<Quilvane::vec3>& points);

// The largest distance a point moved from one set of positions to the other;
// the largest float when they differ in count.
float LargestMove(const std::vector<Quilvane::vec3>& from, const std::vector<Quilvane::vec3>& to);

// The cloth positions of the patterns, one after the other.
std::vector<Quilvane::vec3> ClothPositions(const std::vector<const Quilvane::Pattern*>& patterns);

} // namespace QuilvanixTest
