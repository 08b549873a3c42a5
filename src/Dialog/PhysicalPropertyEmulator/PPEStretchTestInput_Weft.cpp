#include "Dialog/PhysicalPropertyEmulator/PPEStretchTestInput_Weft.h"

namespace Quilvane {

PPEStretchTestInput_Weft::PPEStretchTestInput_Weft(PPEWizardPage_StretchTest* page) : PPEStretchTestInput(page)
{
    SetDirection(
        QStringLiteral("page_Weft"), QStringLiteral("Weft"),
        QStringLiteral(":/Quilvanix/Resources/Physical Propety Emulator/FabricEmulator_img_emulator_weft.svg"));
}

} // namespace Quilvane
