/*
 * Defines the ghost base's virtual destructor, so tools can be deleted through it.
 */
#include "Source/GuiBase/PatternWindowGhostBase.h"

namespace Quilvane {

PatternWindowGhostBase::~PatternWindowGhostBase() = default;

} // namespace Quilvane
