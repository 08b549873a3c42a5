// The 3D window's smart arrangement: the selected patterns laid rigidly
// beside the patterns they are sewn to.

#include "QtView3D.h"

namespace Quilvane {

void QtView3D::OnSmartArrangement()
{
    // The arrangement records the whole cloth shape first, labelled by the
    // action, as the other arrangement commands do.
    WithSenderLabel(sender(), [this] { ResetArrangement(true, Smart); });
}

} // namespace Quilvane
