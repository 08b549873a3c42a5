#pragma once

namespace Quilvane {

// Length unit codes: 0 metre, 1 foot, 2 inch, 3 centimetre, any other
// (4) millimetre.

// The value in from-units expressed in to-units, in single precision.
float ConvertLengthUnit(float value, int fromUnit, int toUnit);

// Millimetres per unit of the code (1 for a code outside the table).
float MillimetresPerUnit(int unit);

} // namespace Quilvane
