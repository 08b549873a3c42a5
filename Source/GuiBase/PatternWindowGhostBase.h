#pragma once

#include <cstdint>
#include <vector>

#include "Simulation/Base/MathTypes.h"

namespace Quilvane {

// The base of 2D tools that draw a ghost of what they would make under the
// cursor: the ghost polyline (points in millimetres with a type each: 0 a
// corner, 2 a corner added with Control held, 3 a curve control point) and
// the current (pointer) point. The 2D editor reads and edits it through its
// ghost accessors.
class PatternWindowGhostBase {
public:
    virtual ~PatternWindowGhostBase();

    // Whether a ghost is shown now: the polyline holds a point.
    virtual bool HasGhost() const { return !ghostPoints.empty(); }
    // Forgets the ghost (the tool was reset or the view left).
    virtual void ClearGhost() { ClearPoints(); }

    std::vector<vec2>& GetGhostPoints() { return ghostPoints; }
    const std::vector<vec2>& GetGhostPoints() const { return ghostPoints; }
    std::vector<int32_t>& GetGhostPointTypes() { return ghostPointTypes; }
    const std::vector<int32_t>& GetGhostPointTypes() const { return ghostPointTypes; }
    const vec2& GetCurrentPoint() const { return currentPoint; }
    void SetCurrentPoint(const vec2& point) { currentPoint = point; }
    // Empties the points and their types.
    void ClearPoints()
    {
        ghostPoints.clear();
        ghostPointTypes.clear();
    }

    // The last point follows the pointer (the ghost shows the segment being
    // drawn with its length).
    bool GetLastPointFollowsPointer() const { return lastPointFollowsPointer; }
    void SetLastPointFollowsPointer(bool on) { lastPointFollowsPointer = on; }

private:
    std::vector<vec2> ghostPoints;
    std::vector<int32_t> ghostPointTypes;
    vec2 currentPoint{0.0f, 0.0f};
    bool lastPointFollowsPointer = false;
};

} // namespace Quilvane
