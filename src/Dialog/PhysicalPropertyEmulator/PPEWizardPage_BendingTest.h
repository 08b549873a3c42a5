#pragma once

#include <vector>

#include "Dialog/PhysicalPropertyEmulator/PPEWizardPage.h"
#include "ui_PPEWizardPage_BendingTest.h"

namespace Quilvane {

class PPEBendingTestInput;

// Page 4: the bending test's contact distance and length, weft then warp as two
// sub-pages.
class PPEWizardPage_BendingTest : public PPEWizardPage, private Ui::PPEWizardPage_BendingTest {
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

private:
    void InitStyle();
    void CreateInputs();
    // 0 weft, 1 warp: lights its label, names it in the title and shows
    // its input; any other index only empties the title's brackets.
    void ShowDirection(int direction);
    PPEBendingTestInput* CurrentInput() const;

    // Weft, then warp; pages of the input stack.
    std::vector<PPEBendingTestInput*> inputs;
    PPEBendingTestInput* weftInput = nullptr;
    PPEBendingTestInput* warpInput = nullptr;
};

} // namespace Quilvane
