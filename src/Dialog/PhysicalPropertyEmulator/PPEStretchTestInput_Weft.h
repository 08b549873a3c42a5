#pragma once

#include "Dialog/PhysicalPropertyEmulator/PPEStretchTestInput.h"

namespace Quilvane {

// The stretch test's input of the weft swatch.
class PPEStretchTestInput_Weft : public PPEStretchTestInput {
    Q_OBJECT
public:
    explicit PPEStretchTestInput_Weft(PPEWizardPage_StretchTest* page);
};

} // namespace Quilvane
