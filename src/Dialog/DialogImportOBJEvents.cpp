#include "Dialog/DialogImportOBJ.h"

namespace Quilvane {

void DialogImportOBJ::UpdateFrameObjectInnerState() {}

} // namespace Quilvane
