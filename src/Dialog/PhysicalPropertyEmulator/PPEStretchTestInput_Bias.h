#pragma once

#include "Dialog/PhysicalPropertyEmulator/PPEStretchTestInput.h"

namespace Quilvane {

// The stretch test's input of the bias swatch.
class PPEStretchTestInput_Bias : public PPEStretchTestInput {
    Q_OBJECT
public:
    explicit PPEStretchTestInput_Bias(PPEWizardPage_StretchTest* page);
};

} // namespace Quilvane
