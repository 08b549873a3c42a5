#include "Source/GuiBase/AvatarWindowAction.h"

namespace Quilvane {

// Out of line, so that the virtual table has one home.
AvatarWindowAction::~AvatarWindowAction() = default;

} // namespace Quilvane
