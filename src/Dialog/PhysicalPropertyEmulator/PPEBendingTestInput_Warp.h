#pragma once

#include "Dialog/PhysicalPropertyEmulator/PPEBendingTestInput.h"

namespace Quilvane {

// The bending test's input of the warp swatch.
class PPEBendingTestInput_Warp : public PPEBendingTestInput {
    Q_OBJECT
public:
    explicit PPEBendingTestInput_Warp(PPEWizardPage_BendingTest* page);
};

} // namespace Quilvane
