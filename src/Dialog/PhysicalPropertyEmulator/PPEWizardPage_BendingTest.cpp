#include "Dialog/PhysicalPropertyEmulator/PPEWizardPage_BendingTest.h"

namespace Quilvane {

PPEWizardPage_BendingTest::PPEWizardPage_BendingTest(PPEMainWidget* owner) : PPEWizardPage(owner) {}

PPEWizardPage_BendingTest::~PPEWizardPage_BendingTest() = default;

void PPEWizardPage_BendingTest::ResetPage() {}

bool PPEWizardPage_BendingTest::IsPageComplete()
{
    return true;
}

void PPEWizardPage_BendingTest::EnterPage() {}

void PPEWizardPage_BendingTest::CommitPage() {}

void PPEWizardPage_BendingTest::GetBendingMeasurements(double& /*weftLength*/, double& /*weftContact*/,
                                                       double& /*warpLength*/, double& /*warpContact*/) const
{
}

void PPEWizardPage_BendingTest::SetSubPageIndex(int /*index*/) {}

int PPEWizardPage_BendingTest::GetSubPageIndex() const
{
    return -1;
}

int PPEWizardPage_BendingTest::GetSubPageCount() const
{
    return -1;
}

} // namespace Quilvane
