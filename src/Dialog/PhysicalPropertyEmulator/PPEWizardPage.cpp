/*
 * Provides neutral defaults for the wizard's page operations, so that a concrete page overrides
 * just the ones it has a use for.
 */
#include "Dialog/PhysicalPropertyEmulator/PPEWizardPage.h"

namespace Quilvane {

PPEWizardPage::PPEWizardPage(PPEMainWidget* pageOwner)
    : QWidget(nullptr)
    , KqResizingWidgetInterface(this)
    , owner(pageOwner)
{
    // Lets a click beside an edit move the focus to the page, so the edit gets its focus-out.
    setFocusPolicy(Qt::StrongFocus);
}

PPEWizardPage::~PPEWizardPage() = default;

void PPEWizardPage::ResetPage() {}

bool PPEWizardPage::IsPageComplete()
{
    return true;
}

void PPEWizardPage::EnterPage() {}

void PPEWizardPage::CommitPage() {}

void PPEWizardPage::SetFabricName(QString /*name*/) {}

// The outputs stay untouched here and in the getters below, so a caller has to initialise them
// before asking.
void PPEWizardPage::GetFabricTypeAngles(double& /*first*/, double& /*second*/) const {}

void PPEWizardPage::GetSwatchLength(double& /*millimetres*/) const {}

void PPEWizardPage::GetWeightAndThickness(double& /*thickness*/, double& /*weight*/) const {}

void PPEWizardPage::GetBendingMeasurements(double& /*weftLength*/, double& /*weftContact*/, double& /*warpLength*/,
                                           double& /*warpContact*/) const
{
}

void PPEWizardPage::GetStretchMeasurements(std::vector<std::map<float, float>>& /*forceToLength*/) const {}

void PPEWizardPage::SetProgress(const QString& /*text*/, int /*percent*/) {}

void PPEWizardPage::SetSubPageIndex(int /*index*/) {}

int PPEWizardPage::GetSubPageIndex() const
{
    // An index of 0 would claim a first sub-page.
    return -1;
}

int PPEWizardPage::GetSubPageCount() const
{
    return -1;
}

} // namespace Quilvane
