#include "Dialog/PhysicalPropertyEmulator/PPEWizardPage_Swatch.h"

#include <QEvent>

namespace Quilvane {

PPEWizardPage_Swatch::PPEWizardPage_Swatch(PPEMainWidget* owner) : PPEWizardPage(owner) {}

PPEWizardPage_Swatch::~PPEWizardPage_Swatch() = default;

void PPEWizardPage_Swatch::ResetPage() {}

bool PPEWizardPage_Swatch::IsPageComplete()
{
    return true;
}

void PPEWizardPage_Swatch::EnterPage() {}

void PPEWizardPage_Swatch::CommitPage() {}

void PPEWizardPage_Swatch::GetSwatchLength(double& /*millimetres*/) const {}

void PPEWizardPage_Swatch::OnIndexChangedSquare(int /*index*/) {}

void PPEWizardPage_Swatch::OnIndexChangedRectangle(int /*index*/) {}

bool PPEWizardPage_Swatch::eventFilter(QObject* watched, QEvent* event)
{
    return PPEWizardPage::eventFilter(watched, event);
}

} // namespace Quilvane
