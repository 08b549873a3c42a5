#pragma once

#include <QLoggingCategory>

// The log categories of the windows, widgets and tools, and of the program's
// entry, which has no header of its own.
namespace Quilvane {

Q_DECLARE_LOGGING_CATEGORY(lcGui)
Q_DECLARE_LOGGING_CATEGORY(lcProgram)

} // namespace Quilvane
