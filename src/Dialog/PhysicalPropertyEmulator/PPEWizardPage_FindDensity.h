#pragma once

#include "Dialog/PhysicalPropertyEmulator/PPEWizardPage.h"

class QEvent;

namespace Quilvane {

// Page 3: the weight of the three swatches together (g) and the fabric's
// thickness (mm).
class PPEWizardPage_FindDensity : public PPEWizardPage {
    Q_OBJECT
public:
    explicit PPEWizardPage_FindDensity(PPEMainWidget* owner);
    ~PPEWizardPage_FindDensity() override;

    void ResetPage() override;
    bool IsPageComplete() override;
    void EnterPage() override;
    void CommitPage() override;
    void GetWeightAndThickness(double& thickness, double& weight) const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace Quilvane
