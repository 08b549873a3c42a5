#include "PropertyGrid/KqDoubleSpinSlider.h"

#include <cmath>
#include <limits>

#include <QLocale>

namespace Quilvane {

namespace DoubleSpinSliderDetail {

namespace {

bool IsPhysicalKind(int kind)
{
    return kind >= kSliderStretchWeft && kind <= kSliderFriction;
}

} // namespace

QString RealText(double value, int decimals)
{
    return QString::number(value, 'f', decimals < 0 ? 0 : decimals);
}

std::optional<double> ParseRealText(const QString& text, int kind)
{
    if (!IsPhysicalKind(kind))
        return NumberField::ParseTypedNumber(text);
    // One decimal separator, either one, and nothing read as a group
    // separator: "1,500.0" and "1.500,0" are refused rather than guessed.
    QString plain = text.trimmed();
    if (plain.count(QLatin1Char(',')) + plain.count(QLatin1Char('.')) > 1)
        return std::nullopt;
    plain.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = QLocale::c().toDouble(plain, &ok);
    if (!ok || !std::isfinite(value) || value < 0.0)
        return std::nullopt;
    return value;
}

bool OnScale(double value, int kind, int topPosition)
{
    if (!IsPhysicalKind(kind))
        return true;
    // Compared as the float the fabric stores, so that a typed "0.01" meets
    // the top of a scale whose end is 0.01f.
    if (!(std::fabs(value) <= static_cast<double>(std::numeric_limits<float>::max())))
        return false;
    const float stored = static_cast<float>(value);
    return stored >= PhysicalPropertyFromUIValue(0, kind) && stored <= PhysicalPropertyFromUIValue(topPosition, kind);
}

} // namespace DoubleSpinSliderDetail

} // namespace Quilvane
