/*
 * Defines the logging category object that the header only declares.
 */
#include "Simulation/SolverLog.h"

namespace Quilvane {

Q_LOGGING_CATEGORY(lcSolver, "quilvanix.solver")

} // namespace Quilvane
