#pragma once

#include "Dialog/PhysicalPropertyEmulator/PPEWizardPage.h"
#include "ui_PPEWizardPage_ComputeEnd.h"

namespace Quilvane {

// Page 8: the computation has finished; Next leads to the texture page.
class PPEWizardPage_ComputeEnd : public PPEWizardPage, private Ui::PPEWizardPage_ComputeEnd {
    Q_OBJECT
public:
    explicit PPEWizardPage_ComputeEnd(PPEMainWidget* owner);
    ~PPEWizardPage_ComputeEnd() override;
};

} // namespace Quilvane
