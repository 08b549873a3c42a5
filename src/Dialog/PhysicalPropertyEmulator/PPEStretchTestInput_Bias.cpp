/*
 * Sets the stretch panel up for the bias swatch; the name "page_Bias" makes the base class use the
 * bias lists.
 */
#include "Dialog/PhysicalPropertyEmulator/PPEStretchTestInput_Bias.h"

#include "Dialog/PhysicalPropertyEmulator/PPEGuideText.h"

namespace Quilvane {

PPEStretchTestInput_Bias::PPEStretchTestInput_Bias(PPEWizardPage_StretchTest* page) : PPEStretchTestInput(page)
{
    SetDirection(QStringLiteral("page_Bias"), QStringLiteral("Bias"),
                 EmulatorPictureFolder() + QStringLiteral("FabricEmulator_img_emulator_bias.svg"));
}

} // namespace Quilvane
