#include "Source/GuiBase/PatternWindowPickingBase.h"

namespace Quilvane {

PatternWindowPickingBase::~PatternWindowPickingBase() = default;

} // namespace Quilvane
