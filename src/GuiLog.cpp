/*
 * Defines the storage behind both log categories, once per program.
 */
#include "GuiLog.h"

namespace Quilvane {

Q_LOGGING_CATEGORY(lcGui, "quilvanix.gui")
Q_LOGGING_CATEGORY(lcProgram, "quilvanix.program")

} // namespace Quilvane
