#include "PropertyGrid/KqDoubleSpinbox.h"

#include <cmath>

#include <QCoreApplication>
#include <QString>

#include "Source/Common/MessageBoxHelpers.h"

namespace Quilvane {

namespace DoubleSpinboxDetail {

double WheelStepped(double value, double singleStep, int notches)
{
    const float step = static_cast<float>(singleStep * notches);
    return static_cast<double>(static_cast<float>(value) + step);
}

bool ShowsValue(double shown, double value, int decimals)
{
    if (std::isnan(value) || std::isnan(shown))
        return std::isnan(value) && std::isnan(shown);
    // Both written as the field writes them, so that a float value and the
    // double the field holds compare at the shown precision.
    const int shownDecimals = decimals < 0 ? 0 : decimals;
    return QString::number(shown, 'f', shownDecimals) == QString::number(value, 'f', shownDecimals);
}

void ShowZeroRefused()
{
    ShowMessageBox(QCoreApplication::translate("KqDoubleSpinbox", "Input a value higher than 0."));
}

} // namespace DoubleSpinboxDetail

} // namespace Quilvane
