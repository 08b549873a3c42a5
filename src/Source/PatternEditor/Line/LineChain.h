#pragma once

#include <vector>

#include "Simulation/Base/MathTypes.h"

namespace Quilvane {

class Line;
class Point;

// One traced loop in model coordinates: a point kind and a handle-shared
// flag per point (one flag per line walked, so one per point only when no
// line has control points).
struct TracedPolygon {
    std::vector<vec2> points;
    std::vector<int> kinds;
    std::vector<bool> flags;
};

// An ordered run of lines, one closed loop or one open chain, in which
// consecutive lines meet at an end. Each line carries the world matrix of
// its shape: lines of different shapes meet where their ends lie together.
class LineChain {
public:
    // Ends closer than this meet.
    static constexpr float kJoinDistance = 0.1f;

    LineChain(std::vector<Line*> lines, std::vector<mat3> matrices);

    size_t Size() const { return lines.size(); }
    Line* LineAt(size_t index) const { return lines[index]; }
    vec2 StartOf(size_t index) const;
    vec2 EndOf(size_t index) const;

    // Appends what line index adds to the polygon: walked forward its start
    // and inner control points, backward its end and the control points in
    // reverse; its last point is left to the next line. forward is the
    // previous line's direction in and this line's out.
    void AppendLinePoints(size_t index, TracedPolygon& polygon, bool& forward, bool openChain) const;

    static bool Meet(const vec2& a, const vec2& b);

private:
    vec2 World(size_t index, const Point* point) const;

    std::vector<Line*> lines;
    std::vector<mat3> matrices;
};

} // namespace Quilvane
