#pragma once

#include "Dialog/PhysicalPropertyEmulator/PPEWizardPage.h"
#include "ui_PPEWizardPage_Overview.h"

namespace Quilvane {

// Page 0: what the fabric kit holds and the six steps of the wizard; it takes
// no input.
class PPEWizardPage_Overview : public PPEWizardPage, private Ui::PPEWizardPage_Overview {
    Q_OBJECT
public:
    explicit PPEWizardPage_Overview(PPEMainWidget* owner);
    ~PPEWizardPage_Overview() override;

    void ResetPage() override;
    bool IsPageComplete() override;
    void EnterPage() override;
    void CommitPage() override;
};

} // namespace Quilvane
