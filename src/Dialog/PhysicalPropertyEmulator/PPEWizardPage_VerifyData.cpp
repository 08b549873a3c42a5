#include "Dialog/PhysicalPropertyEmulator/PPEWizardPage_VerifyData.h"

#include <QEvent>
#include <QPaintEvent>

namespace Quilvane {

PPEWizardPage_VerifyData::PPEWizardPage_VerifyData(PPEMainWidget* owner) : PPEWizardPage(owner) {}

PPEWizardPage_VerifyData::~PPEWizardPage_VerifyData() = default;

void PPEWizardPage_VerifyData::ResetPage() {}

bool PPEWizardPage_VerifyData::IsPageComplete()
{
    return true;
}

void PPEWizardPage_VerifyData::EnterPage() {}

void PPEWizardPage_VerifyData::CommitPage() {}

void PPEWizardPage_VerifyData::OnEditingFinished() {}

bool PPEWizardPage_VerifyData::eventFilter(QObject* watched, QEvent* event)
{
    return PPEWizardPage::eventFilter(watched, event);
}

void PPEWizardPage_VerifyData::paintEvent(QPaintEvent* event)
{
    PPEWizardPage::paintEvent(event);
}

} // namespace Quilvane
