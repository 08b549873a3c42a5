#include "Quilvanix.h"

namespace Quilvane {

void Quilvanix::BuildCommandGroup(int) {}

} // namespace Quilvane
