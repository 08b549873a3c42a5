#pragma once

#include "Dialog/PhysicalPropertyEmulator/PPEWizardPage.h"

namespace Quilvane {

// Page 8: the computation has finished.
class PPEWizardPage_ComputeEnd : public PPEWizardPage {
    Q_OBJECT
public:
    explicit PPEWizardPage_ComputeEnd(PPEMainWidget* owner);
    ~PPEWizardPage_ComputeEnd() override;
};

} // namespace Quilvane
