#pragma once

#include <QString>

#include "Dialog/PhysicalPropertyEmulator/PPEWizardPage.h"

namespace Quilvane {

// Page 1: the fabric's name and kind.
class PPEWizardPage_NewFabric : public PPEWizardPage {
    Q_OBJECT
public:
    explicit PPEWizardPage_NewFabric(PPEMainWidget* owner);
    ~PPEWizardPage_NewFabric() override;

    void ResetPage() override;
    bool IsPageComplete() override;
    void EnterPage() override;
    void CommitPage() override;
    void SetFabricName(QString name) override;
    void GetFabricTypeAngles(double& first, double& second) const override;
};

} // namespace Quilvane
