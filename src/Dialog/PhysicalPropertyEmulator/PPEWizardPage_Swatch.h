#pragma once

#include "Dialog/PhysicalPropertyEmulator/PPEWizardPage.h"

class QEvent;

namespace Quilvane {

// Page 2: cutting the weft, warp and bias swatches, and their size (220 or 120
// by 30 mm, stored as the swatch length 200 or 100).
class PPEWizardPage_Swatch : public PPEWizardPage {
    Q_OBJECT
public:
    explicit PPEWizardPage_Swatch(PPEMainWidget* owner);
    ~PPEWizardPage_Swatch() override;

    void ResetPage() override;
    bool IsPageComplete() override;
    void EnterPage() override;
    void CommitPage() override;
    void GetSwatchLength(double& millimetres) const override;

public Q_SLOTS:
    void OnIndexChangedSquare(int index);
    void OnIndexChangedRectangle(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace Quilvane
