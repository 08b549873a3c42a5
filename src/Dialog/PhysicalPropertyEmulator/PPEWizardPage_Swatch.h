#pragma once

#include <vector>

#include "Dialog/PhysicalPropertyEmulator/PPEWizardPage.h"
#include "ui_PPEWizardPage_Swatch.h"

class QEvent;
class QLabel;

namespace Quilvane {

class PhysicalProperty_RawData;

// Page 2: cutting the weft, warp and bias swatches, and their size (220 or 120
// by 30 mm, stored as the swatch length 200 or 100).
class PPEWizardPage_Swatch : public PPEWizardPage, private Ui::PPEWizardPage_Swatch {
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

private:
    void InitStyle();

    // The long side of each swatch picture, weft, warp, bias.
    std::vector<QLabel*> lengthLabels;
    // The 30 mm side, in the same order.
    std::vector<QLabel*> widthLabels;
    // Inside the fabric the wizard owns; rebound at every reset.
    PhysicalProperty_RawData* rawData = nullptr;
};

} // namespace Quilvane
