#include "QtView2D.h"

namespace Quilvane {

void QtView2D::UpdateCursor(int /*cursorId*/) {}

} // namespace Quilvane
