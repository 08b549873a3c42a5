#pragma once

#include "Dialog/PhysicalPropertyEmulator/PPEWizardPage.h"

class QEvent;
class QPaintEvent;

namespace Quilvane {

// Page 6: every stored measurement in one table, corrected in place and checked
// as a whole before the computation.
class PPEWizardPage_VerifyData : public PPEWizardPage {
    Q_OBJECT
public:
    explicit PPEWizardPage_VerifyData(PPEMainWidget* owner);
    ~PPEWizardPage_VerifyData() override;

    void ResetPage() override;
    bool IsPageComplete() override;
    void EnterPage() override;
    void CommitPage() override;

public Q_SLOTS:
    void OnEditingFinished();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

} // namespace Quilvane
