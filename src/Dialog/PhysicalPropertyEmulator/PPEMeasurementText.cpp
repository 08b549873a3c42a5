#include "Dialog/PhysicalPropertyEmulator/PPEMeasurementText.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "PropertyGrid/KqNumberFieldT.h"

namespace Quilvane {

double ReadMeasurementText(const QString& text)
{
    const std::optional<double> value = NumberField::ParseTypedNumber(text);
    return value.value_or(0.0);
}

QString FormatMeasurementText(double value, int decimals)
{
    if (!std::isfinite(value))
        return {};
    return QString::number(value, 'f', std::max(decimals, 0));
}

} // namespace Quilvane
