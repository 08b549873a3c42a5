#pragma once

#include <QLoggingCategory>

// The log category of the document: elements, patterns, sewing, fabrics, trims,
// avatars, and their readers and writers.
namespace Quilvane {

Q_DECLARE_LOGGING_CATEGORY(lcModel)

} // namespace Quilvane
