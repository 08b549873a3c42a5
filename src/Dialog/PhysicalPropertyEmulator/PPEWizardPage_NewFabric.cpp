#include "Dialog/PhysicalPropertyEmulator/PPEWizardPage_NewFabric.h"

namespace Quilvane {

PPEWizardPage_NewFabric::PPEWizardPage_NewFabric(PPEMainWidget* owner) : PPEWizardPage(owner) {}

PPEWizardPage_NewFabric::~PPEWizardPage_NewFabric() = default;

void PPEWizardPage_NewFabric::ResetPage() {}

bool PPEWizardPage_NewFabric::IsPageComplete()
{
    return true;
}

void PPEWizardPage_NewFabric::EnterPage() {}

void PPEWizardPage_NewFabric::CommitPage() {}

void PPEWizardPage_NewFabric::SetFabricName(QString /*name*/) {}

void PPEWizardPage_NewFabric::GetFabricTypeAngles(double& /*first*/, double& /*second*/) const {}

} // namespace Quilvane
