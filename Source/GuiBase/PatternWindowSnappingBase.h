#pragma once

#include "Simulation/Base/MathTypes.h"

namespace Quilvane {

class Editor2D;

// The base of 2D tools whose points snap (to points, lines, the grid) and
// the keeper of the 2D grid's switches. The view snaps the model point of a
// press and of a move through SnapModelPoint before the tool sees it; the
// base leaves the point where it is.
class PatternWindowSnappingBase {
public:
    PatternWindowSnappingBase();
    virtual ~PatternWindowSnappingBase();
    virtual vec2 SnapModelPoint(const vec2& modelPoint) { return modelPoint; }

    // Grid snapping.
    bool IsGridOn() const { return gridOn; }
    void SetGridOn(bool on) { gridOn = on; }
    // The grid is drawn.
    bool IsGridShown() const { return gridShown; }
    void SetGridShown(bool on) { gridShown = on; }
    // The grid step in millimetres: 10 by default, 25.4 with the inch unit.
    float GetSnapDistance() const { return snapDistance; }
    void SetSnapDistance(float distance) { snapDistance = distance; }
    bool IsSmartGuideSnappingOn() const { return smartGuideSnapping; }
    void SetSmartGuideSnappingOn(bool on) { smartGuideSnapping = on; }

    // Each coordinate rounded to the nearest multiple of the snap distance,
    // halves away from zero; a step that is not positive leaves the point.
    vec2 SnapToGrid(const vec2& point) const;
    // The point moved onto the nearest smart guide after the guide took the
    // editor's state; without guides the point stays.
    virtual vec2 SnapToSmartGuide(Editor2D* editor, const vec2& point);

private:
    bool gridOn = false;
    bool gridShown = false;
    float snapDistance;
    bool smartGuideSnapping = false;
};

} // namespace Quilvane
