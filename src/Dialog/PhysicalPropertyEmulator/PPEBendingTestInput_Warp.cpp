/*
 * Sets up the warp variant of the bending input: the base panel does the work, and the constructor
 * only gives it its object name, pictures and edit names.
 */
#include "Dialog/PhysicalPropertyEmulator/PPEBendingTestInput_Warp.h"

#include "Dialog/PhysicalPropertyEmulator/PPEGuideText.h"

namespace Quilvane {

PPEBendingTestInput_Warp::PPEBendingTestInput_Warp(PPEWizardPage_BendingTest* page) : PPEBendingTestInput(page)
{
    setObjectName(QStringLiteral("PPEBendingTestInput_Warp"));
    SetPictures(EmulatorPictureFolder() + QStringLiteral("FabricEmulator_img_step_3_4x3.png"),
                EmulatorPictureFolder() + QStringLiteral("FabricEmulator_img_step_3_5x3.png"));
    // These names decide which raw-data fields the base class fills.
    SetEditNames(QStringLiteral("lineEditInputContactDistanceWarp_Bending"),
                 QStringLiteral("lineEditInputLengthWarp_Bending"));
}

} // namespace Quilvane
