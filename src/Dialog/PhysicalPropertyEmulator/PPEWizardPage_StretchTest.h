#pragma once

#include <map>
#include <vector>

#include "Dialog/PhysicalPropertyEmulator/PPEWizardPage.h"

namespace Quilvane {

// Page 5: the stretch test's length and force pairs, weft, warp and bias as
// three sub-pages.
class PPEWizardPage_StretchTest : public PPEWizardPage {
    Q_OBJECT
public:
    explicit PPEWizardPage_StretchTest(PPEMainWidget* owner);
    ~PPEWizardPage_StretchTest() override;

    void ResetPage() override;
    bool IsPageComplete() override;
    void EnterPage() override;
    void CommitPage() override;
    void GetStretchMeasurements(std::vector<std::map<float, float>>& forceToLength) const override;
    void SetSubPageIndex(int index) override;
    int GetSubPageIndex() const override;
    int GetSubPageCount() const override;
};

} // namespace Quilvane
