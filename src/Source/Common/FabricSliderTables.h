#pragma once

#include <QString>

// The slider scale of fabric physical properties. The property pages show
// stretch, shear, bending, buckling, damping, density, friction and pressure
// as slider positions (0 to 100, pressure -100 to 100), while the solver's
// values span up to five orders of magnitude; each property kind maps a
// position to a value by its own piecewise-linear table, coarse at the low
// end and growing tenfold from one segment to the next.

namespace Quilvane {

// The property kind a slider carries, with the unit of its table's values.
enum FabricSliderKind : int {
    kSliderNone = -1, // no table: every value 0
    kSliderStretchWeft = 0, // g/s²
    kSliderStretchWarp = 1, // g/s²
    kSliderShear = 2, // g/s²
    kSliderBendingWeft = 3, // g·mm²/s²/rad
    kSliderBendingWarp = 4, // g·mm²/s²/rad
    kSliderBucklingRatioWeft = 5, // ratio, 0 to 1
    kSliderBucklingRatioWarp = 6, // ratio, 0 to 1
    kSliderBucklingStiffnessWeft = 7, // factor
    kSliderBucklingStiffnessWarp = 8, // factor
    kSliderInternalDamping = 9, // factor
    kSliderSolverDensity = 10, // g/mm²
    kSliderDensity = 11, // g/m²
    kSliderFriction = 12, // factor
    kSliderPressure = 13, // g/mm/s²
    kSliderLinearFifth = 14, // the position × 0.2
    kSliderSolidifyStrength = 15, // on the bending table, g·mm²/s²/rad
};

// The solver value of a slider position for the kind; 0 for a kind outside
// 0 to 15. Positions past a table's ends take its end values, except for
// the linear kinds (5 to 9, 12, 14), which follow the position unclamped.
float PhysicalPropertyFromUIValue(int value, int kind);

// The slider position of a solver value for the kind (segment ends map back
// onto the breakpoints of the forward tables); 0 for a kind outside 0 to 15
// and for a NaN value.
int PhysicalPropertyToUIValue(float value, int kind);

// The translated name under which a simulation preset is listed:
// "Complete", "Complete (Nonlinear)" for "Nonlinear", "Normal", else
// "Custom"; names compare exactly.
QString GetSimulationPresetDisplayName(const QString& presetName);

} // namespace Quilvane
