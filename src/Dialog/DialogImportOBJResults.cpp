#include "Dialog/DialogImportOBJ.h"

namespace Quilvane {

void DialogImportOBJ::OnReject() {}

void DialogImportOBJ::OnSetValue() {}

void DialogImportOBJ::OnLoadtypeChanged() {}

} // namespace Quilvane
