#pragma once

#include <vector>

#include "Dialog/PhysicalPropertyEmulator/PPEWizardPage.h"
#include "ui_PPEWizardPage_FindDensity.h"

class QEvent;
class QLineEdit;

namespace Quilvane {

class PhysicalProperty_RawData;

// Page 3: the weight of the three swatches together (g) and the fabric's
// thickness (mm).
class PPEWizardPage_FindDensity : public PPEWizardPage, private Ui::PPEWizardPage_FindDensity {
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

private:
    void InitStyle();

    // Thickness, then weight; form children.
    std::vector<QLineEdit*> lineEdits;
    // Inside the fabric the wizard owns; rebound at every reset.
    PhysicalProperty_RawData* rawData = nullptr;
};

} // namespace Quilvane
