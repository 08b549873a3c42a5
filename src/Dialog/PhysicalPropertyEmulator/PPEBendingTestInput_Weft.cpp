/*
 * Sets up the weft variant of the bending input: the base panel does the work, and the constructor
 * only gives it its object name, pictures and edit names.
 */
#include "Dialog/PhysicalPropertyEmulator/PPEBendingTestInput_Weft.h"

#include "Dialog/PhysicalPropertyEmulator/PPEGuideText.h"

namespace Quilvane {

PPEBendingTestInput_Weft::PPEBendingTestInput_Weft(PPEWizardPage_BendingTest* page) : PPEBendingTestInput(page)
{
    setObjectName(QStringLiteral("PPEBendingTestInput_Weft"));
    SetPictures(EmulatorPictureFolder() + QStringLiteral("FabricEmulator_img_step_3_4x3.png"),
                EmulatorPictureFolder() + QStringLiteral("FabricEmulator_img_step_3_5x3.png"));
    // These names decide which raw-data fields the base class fills.
    SetEditNames(QStringLiteral("lineEditInputContactDistanceWeft_Bending"),
                 QStringLiteral("lineEditInputLengthWeft_Bending"));
}

} // namespace Quilvane
