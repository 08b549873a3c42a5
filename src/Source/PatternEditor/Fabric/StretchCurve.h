#pragma once

#include <vector>

#include "Simulation/PhysicalProperty.h"

namespace Quilvane {

// One direction of the fabric emulator's stretch test: the measured points
// turned into the solver's units, the stiffness fitted to them and the
// stiffness curve over the length ratio that reproduces them.
class StretchCurve {
public:
    // Force per millimetre of swatch width (g·mm/s² per mm) at a strain
    // (extension over the gauge length), in rising strain.
    struct Point {
        float strain = 0.0f;
        float stress = 0.0f;
    };

    bool IsEmpty() const { return points.empty(); }
    // Back to the empty record, its memory released.
    void Clear();
    // The stress the solver's membrane gives at the strain: it takes the
    // curve's ratio at the current length ratio (linear between the points)
    // as a secant, so the stress is stiffness × ratio × strain.
    float StressAt(float strain) const;

    std::vector<Point> points;
    // The swatch between the clamps (mm).
    float gaugeLength = 0.0f;
    float width = 0.0f;
    float stiffness = 0.0f;
    std::vector<NonlinearStiffness> curve;
};

} // namespace Quilvane
