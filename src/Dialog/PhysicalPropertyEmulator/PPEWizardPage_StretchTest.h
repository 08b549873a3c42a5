#pragma once

#include <map>
#include <vector>

#include "Dialog/PhysicalPropertyEmulator/PPEWizardPage.h"
#include "ui_PPEWizardPage_StretchTest.h"

namespace Quilvane {

class PPEStretchTestInput;

// Page 5: the stretch test's length and force pairs, weft, warp and bias as
// three sub-pages.
class PPEWizardPage_StretchTest : public PPEWizardPage, private Ui::PPEWizardPage_StretchTest {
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

private:
    void InitStyle();
    void CreateInputs();
    // 0 weft, 1 warp, 2 bias: lights its label, names it in the title and
    // shows its input; any other index only empties the title's brackets.
    void ShowDirection(int direction);
    PPEStretchTestInput* CurrentInput() const;

    // Weft, warp, bias; pages of the input stack.
    std::vector<PPEStretchTestInput*> inputs;
};

} // namespace Quilvane
