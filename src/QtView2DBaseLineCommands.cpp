// The base-line commands of the 2D window.

#include "QtView2D.h"

namespace Quilvane {

void QtView2D::OnDeleteAllBaseLines()
{
    // Base lines are deleted one selection at a time (Delete); the menu's
    // "Delete All Baselines" leaves them all in place.
}

} // namespace Quilvane
