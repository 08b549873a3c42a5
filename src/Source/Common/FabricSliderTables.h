#pragma once

#include <QString>

// The slider scale of fabric physical properties. The property pages show
// stretch, shear, bending, buckling, damping, density, friction and pressure
// as slider positions (0 to 100, pressure -100 to 100), while the solver's
// values span up to five orders of magnitude; each property kind maps a
// position to a value by its own piecewise-linear table, coarse at the low
// end and growing tenfold from one segment to the next.
//
// Kinds and units of the value:
//   0 Stretch-Weft, 1 Stretch-Warp, 2 Shear (g/s²);
//   3 Bending-Weft, 4 Bending-Warp, 15 on the bending table (g·mm²/s²/rad);
//   5, 6 buckling ratio (0 to 1); 7, 8 buckling stiffness, 12 friction
//   (factors); 9 internal damping (factor); 10 density (g/mm²); 11 density
//   (g/m²); 13 pressure (g/mm/s²); 14 linear ×0.2.

namespace Quilvane {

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
