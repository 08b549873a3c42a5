#pragma once

#include "Dialog/PhysicalPropertyEmulator/PPEStretchTestInput.h"

namespace Quilvane {

// The stretch test's input of the warp swatch.
class PPEStretchTestInput_Warp : public PPEStretchTestInput {
    Q_OBJECT
public:
    explicit PPEStretchTestInput_Warp(PPEWizardPage_StretchTest* page);
};

} // namespace Quilvane
