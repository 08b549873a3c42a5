#pragma once

#include <vector>

#include "Simulation/Base/MathTypes.h"
#include "Source/DXF/DXFPolyline.h"

namespace Quilvane {

// Joins two open polylines whose ends meet (closer than 0.1). A pair that
// closes into a loop appends the loop (closed, of the given layer and tag)
// to out and sets closedLoop; a pair that only chains moves p's vertices
// into q and empties p. False when no ends meet (nothing changes).
bool JoinDXFPolylinePair(DXFPolyline& p, DXFPolyline& q, std::vector<DXFPolyline>& out, uint32_t layer, uint32_t tag,
                         bool& closedLoop);

// Every vertex but the first of each polyline that lies closer than 0.1 to
// one of the markers becomes a curve point.
void MarkDXFCurvePoints(std::vector<DXFPolyline>& list, const std::vector<vec2>& markers);

// Every vertex closer than 1e-5 to one of the markers, and the ends of every
// polyline, become turn points; nothing without markers.
void MarkDXFTurnPoints(std::vector<DXFPolyline>& list, const std::vector<vec2>& markers);

} // namespace Quilvane
