#include "Dialog/DialogImportOBJ.h"

namespace Quilvane {

} // namespace Quilvane
