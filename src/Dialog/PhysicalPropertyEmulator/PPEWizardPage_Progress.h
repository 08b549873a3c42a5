#pragma once

#include <QString>

#include "Dialog/PhysicalPropertyEmulator/PPEWizardPage.h"

namespace Quilvane {

// Page 7: the computation's progress text and bar while it runs.
class PPEWizardPage_Progress : public PPEWizardPage {
    Q_OBJECT
public:
    explicit PPEWizardPage_Progress(PPEMainWidget* owner);
    ~PPEWizardPage_Progress() override;

    void ResetPage() override;
    void SetProgress(const QString& text, int percent) override;
};

} // namespace Quilvane
