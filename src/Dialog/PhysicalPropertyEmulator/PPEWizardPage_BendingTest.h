#pragma once

#include "Dialog/PhysicalPropertyEmulator/PPEWizardPage.h"

namespace Quilvane {

// Page 4: the bending test's contact distance and length, weft then warp as two
// sub-pages.
class PPEWizardPage_BendingTest : public PPEWizardPage {
    Q_OBJECT
public:
    explicit PPEWizardPage_BendingTest(PPEMainWidget* owner);
    ~PPEWizardPage_BendingTest() override;

    void ResetPage() override;
    bool IsPageComplete() override;
    void EnterPage() override;
    void CommitPage() override;
    void GetBendingMeasurements(double& weftLength, double& weftContact, double& warpLength,
                                double& warpContact) const override;
    void SetSubPageIndex(int index) override;
    int GetSubPageIndex() const override;
    int GetSubPageCount() const override;
};

} // namespace Quilvane
