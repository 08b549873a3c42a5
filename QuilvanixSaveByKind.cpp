#include "Quilvanix.h"

namespace Quilvane {

void Quilvanix::RegisterSaveWriters() {}

} // namespace Quilvane
