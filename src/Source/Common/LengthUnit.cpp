#include "Source/Common/LengthUnit.h"

namespace Quilvane {

float MillimetresPerUnit(int unit)
{
    switch (unit) {
    case 0: return 1000.0f;
    case 1: return 304.8f;
    case 2: return 25.4f;
    case 3: return 10.0f;
    default: return 1.0f;
    }
}

float ConvertLengthUnit(float value, int fromUnit, int toUnit)
{
    return value * MillimetresPerUnit(fromUnit) / MillimetresPerUnit(toUnit);
}

} // namespace Quilvane
