#include "Dialog/DialogImportOBJ.h"

namespace Quilvane {

DialogImportOBJ::~DialogImportOBJ() = default;

} // namespace Quilvane
