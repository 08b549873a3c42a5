#include "PropertyGrid/KqDoubleSpinSlider.h"

#include <cmath>

#include <QLocale>

namespace Quilvane {

namespace DoubleSpinSliderDetail {

QString RealText(double value, int decimals)
{
    return QString::number(value, 'f', decimals < 0 ? 0 : decimals);
}

std::optional<double> ParseRealText(const QString& text, int kind)
{
    if (kind < kSliderStretchWeft || kind > kSliderFriction)
        return NumberField::ParseTypedNumber(text);
    // No group separators either: "1,500" is refused, not read as 1500.
    QLocale locale = QLocale::c();
    locale.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double value = locale.toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(value) || value < 0.0)
        return std::nullopt;
    return value;
}

} // namespace DoubleSpinSliderDetail

} // namespace Quilvane
