// The main window's snapshot and multiview dialog of the 3D window.
#include "Quilvanix.h"

namespace Quilvane {

// The program has no multiview dialog.
void Quilvanix::CreateMultiviewDialog() {}

} // namespace Quilvane
