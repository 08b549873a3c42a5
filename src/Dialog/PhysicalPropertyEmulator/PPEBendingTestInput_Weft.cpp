#include "Dialog/PhysicalPropertyEmulator/PPEBendingTestInput_Weft.h"

namespace Quilvane {

PPEBendingTestInput_Weft::PPEBendingTestInput_Weft(PPEWizardPage_BendingTest* page) : PPEBendingTestInput(page)
{
    setObjectName(QStringLiteral("PPEBendingTestInput_Weft"));
    SetPictures(QStringLiteral(":/Quilvanix/Resources/Physical Propety Emulator/FabricEmulator_img_step_3_4x3.png"),
                QStringLiteral(":/Quilvanix/Resources/Physical Propety Emulator/FabricEmulator_img_step_3_5x3.png"));
    SetEditNames(QStringLiteral("lineEditInputContactDistanceWeft_Bending"),
                 QStringLiteral("lineEditInputLengthWeft_Bending"));
}

} // namespace Quilvane
