#include "Dialog/DialogImportOBJ.h"

namespace Quilvane {

void DialogImportOBJ::OnLoadDefaultSetting() {}
void DialogImportOBJ::OnSaveCurrentRegistry() {}
void DialogImportOBJ::OnLoadCurrentRegistry() {}

} // namespace Quilvane
