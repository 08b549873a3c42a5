#include "PropertyGrid/KqDoubleSpinSlider.h"

namespace Quilvane {

namespace DoubleSpinSliderDetail {

QString RealText(double value, int decimals)
{
    return QString::number(value, 'f', decimals < 0 ? 0 : decimals);
}

} // namespace DoubleSpinSliderDetail

} // namespace Quilvane
