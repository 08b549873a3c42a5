#include "Dialog/PhysicalPropertyEmulator/PPEWizardPage_Overview.h"

namespace Quilvane {

PPEWizardPage_Overview::PPEWizardPage_Overview(PPEMainWidget* owner) : PPEWizardPage(owner) {}

PPEWizardPage_Overview::~PPEWizardPage_Overview() = default;

void PPEWizardPage_Overview::ResetPage() {}

bool PPEWizardPage_Overview::IsPageComplete()
{
    return true;
}

void PPEWizardPage_Overview::EnterPage() {}

void PPEWizardPage_Overview::CommitPage() {}

} // namespace Quilvane
