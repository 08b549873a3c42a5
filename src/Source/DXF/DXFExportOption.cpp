#include "Source/DXF/DXFExportOption.h"

namespace Quilvane {

void DXFExportOption::ReadPreferenceSettings() {}

} // namespace Quilvane
