#include "Dialog/PhysicalPropertyEmulator/PPEWizardPage_FindDensity.h"

#include <QEvent>

namespace Quilvane {

PPEWizardPage_FindDensity::PPEWizardPage_FindDensity(PPEMainWidget* owner) : PPEWizardPage(owner) {}

PPEWizardPage_FindDensity::~PPEWizardPage_FindDensity() = default;

void PPEWizardPage_FindDensity::ResetPage() {}

bool PPEWizardPage_FindDensity::IsPageComplete()
{
    return true;
}

void PPEWizardPage_FindDensity::EnterPage() {}

void PPEWizardPage_FindDensity::CommitPage() {}

void PPEWizardPage_FindDensity::GetWeightAndThickness(double& /*thickness*/, double& /*weight*/) const {}

bool PPEWizardPage_FindDensity::eventFilter(QObject* watched, QEvent* event)
{
    return PPEWizardPage::eventFilter(watched, event);
}

} // namespace Quilvane
