#include "Source/Common/LengthUnit.h"

namespace Quilvane {

float MillimetresPerUnit(int unit)
{
    switch (unit) {
    case kUnitMetre: return 1000.0f;
    case kUnitFoot: return 304.8f;
    case kUnitInch: return 25.4f;
    case kUnitCentimetre: return 10.0f;
    default: return 1.0f;
    }
}

float ConvertLengthUnit(float value, int fromUnit, int toUnit)
{
    return value * MillimetresPerUnit(fromUnit) / MillimetresPerUnit(toUnit);
}

} // namespace Quilvane
