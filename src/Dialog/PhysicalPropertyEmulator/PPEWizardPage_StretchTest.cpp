#include "Dialog/PhysicalPropertyEmulator/PPEWizardPage_StretchTest.h"

namespace Quilvane {

PPEWizardPage_StretchTest::PPEWizardPage_StretchTest(PPEMainWidget* owner) : PPEWizardPage(owner) {}

PPEWizardPage_StretchTest::~PPEWizardPage_StretchTest() = default;

void PPEWizardPage_StretchTest::ResetPage() {}

bool PPEWizardPage_StretchTest::IsPageComplete()
{
    return true;
}

void PPEWizardPage_StretchTest::EnterPage() {}

void PPEWizardPage_StretchTest::CommitPage() {}

void PPEWizardPage_StretchTest::GetStretchMeasurements(std::vector<std::map<float, float>>& /*forceToLength*/) const {}

void PPEWizardPage_StretchTest::SetSubPageIndex(int /*index*/) {}

int PPEWizardPage_StretchTest::GetSubPageIndex() const
{
    return -1;
}

int PPEWizardPage_StretchTest::GetSubPageCount() const
{
    return -1;
}

} // namespace Quilvane
