// Saving the emulated fabric to a fabric file the user chooses.
#include "Dialog/PhysicalPropertyEmulator/PPEMainWidget.h"

namespace Quilvane {

bool PPEMainWidget::SaveFabric()
{
    return false;
}

void PPEMainWidget::OnClickedSaveFabricButton()
{
    SaveFabric();
}

} // namespace Quilvane
