#include "Dialog/PhysicalPropertyEmulator/PPEWizardPage_Progress.h"

namespace Quilvane {

PPEWizardPage_Progress::PPEWizardPage_Progress(PPEMainWidget* owner) : PPEWizardPage(owner) {}

PPEWizardPage_Progress::~PPEWizardPage_Progress() = default;

void PPEWizardPage_Progress::ResetPage() {}

void PPEWizardPage_Progress::SetProgress(const QString& /*text*/, int /*percent*/) {}

} // namespace Quilvane
