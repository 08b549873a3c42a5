// The property computation run: the measurements of the fabric's raw data
// handed to the pattern editor's stretch and bending computations.
#include "Dialog/PhysicalPropertyEmulator/PPEMainWidget.h"

#include <map>
#include <vector>

#include "Simulation/PhysicalProperty.h"

namespace Quilvane {

bool PPEMainWidget::ComputePhysicalProperty()
{
    return false;
}

std::vector<std::map<float, float>> PPEMainWidget::BuildStretchMaps(const PhysicalProperty_RawData& /*rawData*/)
{
    return {};
}

void PPEMainWidget::PrintStiffness() const {}

} // namespace Quilvane
