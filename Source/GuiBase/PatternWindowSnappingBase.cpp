#include "Source/GuiBase/PatternWindowSnappingBase.h"

namespace Quilvane {

PatternWindowSnappingBase::~PatternWindowSnappingBase() = default;

} // namespace Quilvane
