/*
 * Sets the stretch panel up for the warp swatch; the name "page_Warp" makes the base class use the
 * warp lists.
 */
#include "Dialog/PhysicalPropertyEmulator/PPEStretchTestInput_Warp.h"

#include "Dialog/PhysicalPropertyEmulator/PPEGuideText.h"

namespace Quilvane {

PPEStretchTestInput_Warp::PPEStretchTestInput_Warp(PPEWizardPage_StretchTest* page) : PPEStretchTestInput(page)
{
    SetDirection(QStringLiteral("page_Warp"), QStringLiteral("Warp"),
                 EmulatorPictureFolder() + QStringLiteral("FabricEmulator_img_emulator_warp.svg"));
}

} // namespace Quilvane
