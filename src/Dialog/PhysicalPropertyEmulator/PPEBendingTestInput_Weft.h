#pragma once

#include "Dialog/PhysicalPropertyEmulator/PPEBendingTestInput.h"

namespace Quilvane {

// The bending test's input of the weft swatch.
class PPEBendingTestInput_Weft : public PPEBendingTestInput {
    Q_OBJECT
public:
    explicit PPEBendingTestInput_Weft(PPEWizardPage_BendingTest* page);
};

} // namespace Quilvane
