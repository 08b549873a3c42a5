#include "Dialog/PhysicalPropertyEmulator/PPEStretchTestInput_Bias.h"

namespace Quilvane {

PPEStretchTestInput_Bias::PPEStretchTestInput_Bias(PPEWizardPage_StretchTest* page) : PPEStretchTestInput(page)
{
    SetDirection(
        QStringLiteral("page_Bias"), QStringLiteral("Bias"),
        QStringLiteral(":/Quilvanix/Resources/Physical Propety Emulator/FabricEmulator_img_emulator_bias.svg"));
}

} // namespace Quilvane
