#pragma once

#include <vector>

#include "Source/DXF/DXFPoint.h"

namespace Quilvane {

// One mark per vertex of the run (true: drop). The first vertex stays; a
// vertex closer than tolerance to the last kept one is dropped, except that
// the run's last vertex is never dropped (the last kept one goes instead,
// unless it is the first), and of two vertices that are both not removable
// the last kept one goes unless it holds. Without thinTwoVertexRuns a run of
// exactly two vertices stays whole.
std::vector<bool> MarkCloseDXFPoints(const std::vector<DXFPoint>& run, float tolerance, bool thinTwoVertexRuns);

// Reclassifies gentle turn points as curve points, then thins every run of
// curve points between two turn points with MarkCloseDXFPoints. kept
// receives the turn points (kind 0) and the kept run vertices (kind 2) in
// order, dropMask one mark per input vertex (turn points false). True.
bool ThinDXFCurveRuns(const std::vector<DXFPoint>& vertices, std::vector<DXFPoint>& kept, std::vector<bool>& dropMask,
                      bool closedOutline, float tolerance, bool thinTwoVertexRuns);

} // namespace Quilvane
