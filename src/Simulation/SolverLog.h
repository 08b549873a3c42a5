#pragma once

#include <QLoggingCategory>

// The log category of the cloth solver.
namespace Quilvane {

Q_DECLARE_LOGGING_CATEGORY(lcSolver)

} // namespace Quilvane
