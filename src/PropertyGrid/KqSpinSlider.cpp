#include "PropertyGrid/KqSpinSlider.h"

namespace Quilvane {

namespace SpinSliderDetail {

int PageStep(int minimum, int maximum)
{
    // In 64 bits, so that the widest int range does not overflow.
    return static_cast<int>((static_cast<long long>(maximum) - minimum) / 10);
}

} // namespace SpinSliderDetail

} // namespace Quilvane
