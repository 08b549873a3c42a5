#pragma once

#include <QLoggingCategory>

// The log category of the OpenGL drawing.
namespace Quilvane {

Q_DECLARE_LOGGING_CATEGORY(lcRender)

} // namespace Quilvane
