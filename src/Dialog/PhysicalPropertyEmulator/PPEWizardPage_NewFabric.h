#pragma once

#include <QString>

#include "Dialog/PhysicalPropertyEmulator/PPEWizardPage.h"
#include "ui_PPEWizardPage_NewFabric.h"

namespace Quilvane {

// Page 1: the fabric's name and kind. The name shows as plain text; the kind
// keeps the default angles 0 and 0.
class PPEWizardPage_NewFabric : public PPEWizardPage, private Ui::PPEWizardPage_NewFabric {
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
    // The name the page shows.
    QString GetShownFabricName() const;
};

} // namespace Quilvane
