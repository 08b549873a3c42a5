#include "Source/GuiBase/Action.h"

namespace Quilvane {

// Out of line, so that the virtual table has one home.
Action::~Action() = default;

} // namespace Quilvane
