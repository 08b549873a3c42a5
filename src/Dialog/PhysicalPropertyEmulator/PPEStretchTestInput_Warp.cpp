#include "Dialog/PhysicalPropertyEmulator/PPEStretchTestInput_Warp.h"

namespace Quilvane {

PPEStretchTestInput_Warp::PPEStretchTestInput_Warp(PPEWizardPage_StretchTest* page) : PPEStretchTestInput(page)
{
    SetDirection(
        QStringLiteral("page_Warp"), QStringLiteral("Warp"),
        QStringLiteral(":/Quilvanix/Resources/Physical Propety Emulator/FabricEmulator_img_emulator_warp.svg"));
}

} // namespace Quilvane
