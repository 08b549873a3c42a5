/*
 * Sets the stretch panel up for the weft swatch; the name "page_Weft" makes the base class use the
 * weft lists.
 */
#include "Dialog/PhysicalPropertyEmulator/PPEStretchTestInput_Weft.h"

#include "Dialog/PhysicalPropertyEmulator/PPEGuideText.h"

namespace Quilvane {

PPEStretchTestInput_Weft::PPEStretchTestInput_Weft(PPEWizardPage_StretchTest* page) : PPEStretchTestInput(page)
{
    SetDirection(QStringLiteral("page_Weft"), QStringLiteral("Weft"),
                 EmulatorPictureFolder() + QStringLiteral("FabricEmulator_img_emulator_weft.svg"));
}

} // namespace Quilvane
