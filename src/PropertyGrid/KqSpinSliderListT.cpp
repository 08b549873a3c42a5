/*
 * Instantiates the pattern-list slider row once, for whole-number values.
 */
#include "PropertyGrid/KqSpinSliderListT.h"

namespace Quilvane {

template class KqSpinSliderListT<int>;

} // namespace Quilvane
