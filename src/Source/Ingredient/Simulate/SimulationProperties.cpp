/*
 * Sets the default simulation values and applies a requested thread count. A request passes
 * through the OpenMP run time first, and the count read back from it is what the record stores and
 * the cloth controller receives.
 */
#include "Source/Ingredient/Simulate/SimulationProperties.h"

#include <algorithm>

#include <omp.h>

#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Simulate/Controller.h"

namespace Quilvane {

SimulationProperties::SimulationProperties()
    : presetName(QStringLiteral("Normal"))
    , timeStep(1.0f / 30.0f)
    , subStepCount(1)
{
    SetName(QStringLiteral("Simulation Property"));
}

SimulationProperties::~SimulationProperties() = default;

unsigned SimulationProperties::SetThreadCount(unsigned n)
{
    const unsigned processors = static_cast<unsigned>(std::max(omp_get_num_procs(), 1));
    // With 8 processors, 0 becomes 1 and 20 becomes 8.
    n = std::clamp(n, 1u, processors);
    omp_set_num_threads(static_cast<int>(n));
    threadCount = static_cast<unsigned>(std::max(omp_get_max_threads(), 1));
    if (Controller* cloth = Library::GetInstance()->GetClothController())
        cloth->SetSolverThreadCount(threadCount);
    return threadCount;
}

unsigned SimulationProperties::GetDefaultThreadCount()
{
    // A single processor halves to 0, hence the lower bound.
    return static_cast<unsigned>(std::max(omp_get_num_procs() / 2, 1));
}

} // namespace Quilvane
