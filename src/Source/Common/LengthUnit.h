#pragma once

namespace Quilvane {

// Length unit codes; any code outside them counts as millimetres.
enum LengthUnitCode : int {
    kUnitMetre = 0,
    kUnitFoot = 1,
    kUnitInch = 2,
    kUnitCentimetre = 3,
    kUnitMillimetre = 4,
};

// The value in from-units expressed in to-units, in single precision.
float ConvertLengthUnit(float value, int fromUnit, int toUnit);

// Millimetres per unit of the code (1 for a code outside the table).
float MillimetresPerUnit(int unit);

} // namespace Quilvane
