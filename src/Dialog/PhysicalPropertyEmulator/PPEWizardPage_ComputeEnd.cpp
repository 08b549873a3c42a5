#include "Dialog/PhysicalPropertyEmulator/PPEWizardPage_ComputeEnd.h"

namespace Quilvane {

PPEWizardPage_ComputeEnd::PPEWizardPage_ComputeEnd(PPEMainWidget* owner) : PPEWizardPage(owner) {}

PPEWizardPage_ComputeEnd::~PPEWizardPage_ComputeEnd() = default;

} // namespace Quilvane
