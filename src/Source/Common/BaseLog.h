#pragma once

#include <QLoggingCategory>

// The log category of the base layer (Source/Common, Simulation/Base): files,
// reports, settings, the value map. Rules such as "quilvanix.base.debug=false"
// (QT_LOGGING_RULES) choose what is written.
namespace Quilvane {

Q_DECLARE_LOGGING_CATEGORY(lcBase)

} // namespace Quilvane
